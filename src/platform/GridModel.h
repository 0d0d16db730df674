#pragma once

// The grid kit, core half (QtCore only; the view half is view/GridView.h and view/GridDelegate.h).
//
// Contract:
// - A grid has ONE long-lived model for its whole life. When its list changes the model resets
//   (or updates single rows); it is never replaced by a new model, so a view's header state,
//   selection model and connections stay valid.
// - Columns are named (GridColumn: title, default width, alignment) and fixed for the model's
//   life. A grid that lets the user choose, reorder or resize columns keeps that in a
//   GridColumnLayout and the view hides/moves header sections; the model's columns stay put.
// - Cells are computed when a view asks for them, from the record and the column title; nothing
//   is built for rows that are not shown.
// - The core never names a colour. A row gives its state through the roles below; the view's
//   GridDelegate maps them to its palette.
//
// Example (a controller's list shown by a page):
//
//     auto* model = new ListGridModel<GetInfo>(
//         GridColumn::list(controller.columns.value(), controller.columnWidths.value()), parent);
//     model->setText([&controller](const GetInfo& o, const QString& title) {
//         return controller.getValueForColumn(o, title);
//     });
//     model->setRowId([](const GetInfo& o) { return QVariant(o.regi_id); });
//     model->setRole(GridRole::Status, [](const GetInfo& o, const QString&) {
//         return QVariant(o.regi_level);
//     });
//     model->setRole(GridRole::Badge, [](const GetInfo& o, const QString& title) {
//         return title == u"운행상태" ? QVariant(statusLabel(o.regi_level)) : QVariant();
//     });
//     model->follow(controller.filteredInfoList); // resets on every change of the list
//     auto* grid = new GridView(model, page);      // view/GridView.h

#include "platform/Rx.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// One named column: its title (shown in the header and used to compute the cells), the width
// it starts with, and how its cells and header are aligned.
struct GridColumn {
    QString title;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignCenter;

    // Columns for `titles` in their order, each with its entry of `widths` (or the default).
    static QList<GridColumn> list(const QStringList& titles, const QMap<QString, int>& widths,
                                  Qt::Alignment alignment = Qt::AlignCenter);
    // The titles of `columns`, in their order.
    static QStringList titles(const QList<GridColumn>& columns);
    bool operator==(const GridColumn&) const = default;
};

// What a row or a cell tells the view besides its text. Every role may be absent (invalid).
namespace GridRole {
enum : int {
    RowId = Qt::UserRole + 1, // the row's stable id (same on every column); selection follows it
    Status,                   // a status code (text); the delegate maps it to the row's colours
    Badge,                    // on a cell: the label of a status badge, drawn instead of the text
    Emphasis, // on a cell: GridEmphasis flags, drawn in the view's highlight/strong/muted style
    SortKey,  // on a cell: what sorting compares when the text would sort wrongly (numbers, times)
};
} // namespace GridRole

namespace GridEmphasis {
enum Flag : int {
    None = 0,
    Highlight = 1, // the view's warning colour (an overdue time, a missing fare)
    Strong = 2,    // bold
    Muted = 4,     // the view's subdued text colour (a finished order)
};
} // namespace GridEmphasis

// The non-template half: columns, header, the roles every grid shares. Subclasses provide the
// rows; most grids use ListGridModel<T> below.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QList<GridColumn> columns, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    QStringList titles() const;
    QString title(int column) const;
    // The column with that title; -1 when none.
    int columnOf(const QString& title) const;

    // The text a cell shows; empty outside the grid.
    QString cellText(int row, int column) const;
    // The row's id (GridRole::RowId); invalid outside the grid or when the grid has no ids.
    QVariant rowId(int row) const;
    // The first row whose id equals `id`; -1 when none does or `id` is invalid.
    int rowOfId(const QVariant& id) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // A role of a cell inside the grid: Qt::DisplayRole (the text), GridRole::RowId and the
    // other GridRole values. The alignment, tool tip and edit text are answered by data().
    virtual QVariant cell(int row, int column, int role) const = 0;

private:
    QList<GridColumn> m_columns;
};

// A grid over a list of records of type T. Cells are computed on demand by the functions given;
// a role without a function is absent.
template <typename T> class ListGridModel : public GridModel {
public:
    using Text = std::function<QString(const T& record, const QString& title)>;
    using Role = std::function<QVariant(const T& record, const QString& title)>;
    using Id = std::function<QVariant(const T& record)>;

    explicit ListGridModel(QList<GridColumn> columns, QObject* parent = nullptr)
        : GridModel(std::move(columns), parent) {}

    void setText(Text text) { m_text = std::move(text); }
    void setRowId(Id id) { m_id = std::move(id); }
    void setRole(int role, Role value) { m_roles.insert(role, std::move(value)); }

    // Shows `list` now and again after each of its changes (a reset: views keep their header
    // and, through GridView, their selection). Following another list stops following this one.
    void follow(const RxList<T>& list) {
        if (m_followed)
            QObject::disconnect(m_followed, nullptr, this, nullptr);
        m_followed = const_cast<RxList<T>*>(&list);
        QObject::connect(&list, &RxBase::changed, this,
                         [this, l = &list] { setRecords(l->value()); });
        setRecords(list.value());
    }

    // Replaces every row.
    void setRecords(const QList<T>& records) {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    // Replaces one row in place; views redraw it and keep their selection.
    void setRecord(int row, const T& record) {
        if (row < 0 || row >= m_records.size())
            return;
        m_records[row] = record;
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    const QList<T>& records() const { return m_records; }
    // The record of a row; null outside the grid.
    const T* recordAt(int row) const {
        return row >= 0 && row < m_records.size() ? &m_records.at(row) : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_records.size());
    }

protected:
    QVariant cell(int row, int column, int role) const override {
        const T& record = m_records.at(row);
        if (role == Qt::DisplayRole)
            return m_text ? m_text(record, columns().at(column).title) : QString();
        if (role == GridRole::RowId)
            return m_id ? m_id(record) : QVariant();
        const auto it = m_roles.constFind(role);
        return it == m_roles.constEnd() ? QVariant() : (*it)(record, columns().at(column).title);
    }

private:
    QList<T> m_records;
    Text m_text;
    Id m_id;
    QMap<int, Role> m_roles;
    QPointer<QObject> m_followed;
};
