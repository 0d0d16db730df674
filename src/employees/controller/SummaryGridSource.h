#pragma once

#include "controller/ActionOutcome.h"
#include "platform/GridModel.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

// One row of a grid of texts: a record's row (known by the record's id) or a summary row.
struct SummaryGridRow {
    QVariant id;
    QStringList cells;
    bool summary = false;
    bool highlighted = false; // drawn in the view's warning colour
    bool line = false;        // a line of text from its first cell on, aligned left
    bool operator==(const SummaryGridRow&) const = default;
};

// The rows of a billing grid: one row per record, then summary rows that can never be edited.
// A few named columns of the record rows can be edited; what is typed goes to onCellSubmit, whose
// outcome cellSubmitted() tells. Rows are taken by key, so an edit and its reload redraw only
// what changed and the view keeps its current cell.
class SummaryGridSource : public ListGridModel<SummaryGridRow> {
    Q_OBJECT
public:
    SummaryGridSource(QList<GridColumn> columns, QStringList editableTitles,
                      QObject* parent = nullptr);

    // The indexes of the summary rows: always the last ones.
    QList<int> summaryRowIndexes() const;

    // Whether a row is a line of text (the view lets it run across the columns after it).
    bool isLine(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // How a typed cell is pressed: with what makes its save this save (see cellKey) and the
    // send. By default it sends at once; a page sets it to ask before a second copy of a save
    // whose outcome is unknown.
    using Press = std::function<void(const QString& key, std::function<void()> send)>;
    void setPress(Press press) { m_press = std::move(press); }

Q_SIGNALS:
    // A submitted cell was saved, refused or failed; ignored submits are told too.
    void cellSubmitted(const ActionOutcome& outcome);

protected:
    // Shows the record rows (each with its id and whether it is highlighted), then `summary`,
    // whose last `lines` rows are lines of text.
    void showRows(const QList<QStringList>& records, const QList<QVariant>& ids,
                  const QList<bool>& highlighted, const QList<QStringList>& summary, int lines = 0);
    // Saves what was typed into a record row's cell.
    virtual QCoro::Task<ActionOutcome> onCellSubmit(int row, QString title, QString typed) = 0;
    // What makes a save of `typed` into a record row's cell that save.
    virtual QString cellKey(int row, const QString& title, const QString& typed) const = 0;

private:
    QStringList m_editable;
    Press m_press;
};
