#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// One cell of a data grid row: the column title it belongs to and the text it shows.
struct GridCell {
    QString name;
    QString value;

    bool operator==(const GridCell&) const = default;
};
using GridRow = QList<GridCell>;

// A data grid's rows as a table model. A row's cells are paired with the columns by position;
// the header shows the column titles. Subclasses decide how the cells look (alignment, row
// background) and whether any cell can be edited.
class GridRowSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridRowSource(QStringList columns, QList<GridRow> rows = {},
                           QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<GridRow>& rows() const { return m_rows; }
    const QStringList& columns() const { return m_columns; }
    // The text of a cell; empty outside the rows or when the row has fewer cells.
    QString cellText(int row, int column) const;
    QString columnName(int column) const { return m_columns.value(column); }

protected:
    // Replaces every row (and the titles) and tells the views to read the model again.
    void resetRows(QStringList columns, QList<GridRow> rows);
    // Replaces one row and tells the views that its cells changed.
    void replaceRow(int row, GridRow cells);
    // The alignment of every cell; centred unless a grid says otherwise.
    virtual Qt::Alignment cellAlignment() const { return Qt::AlignCenter; }
    // Further roles of a cell (background, font); none by default.
    virtual QVariant cellLook(int row, int column, int role) const;

private:
    QStringList m_columns;
    QList<GridRow> m_rows;
};
