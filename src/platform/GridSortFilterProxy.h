#pragma once

// The grid kit: sorting and filtering of a GridModel's rows without touching the model
// (QtCore only). GridView::enableSorting() puts one between its model and the view.
//
// Contract:
// - Only the columns named sortable sort; a sort request on any other column is ignored and
//   the rows keep their order.
// - Rows sort as platform/GridSortOrder.h says (the sort key or the text of a cell, stable).
// - Several columns sort together with sortBy(): rows equal in the first key go by the second,
//   and so on, each key in its own direction. sort(column, order) sorts by that column alone.
// - A column filter keeps the rows whose text in that column is one of the allowed texts; an
//   absent filter keeps every row. A column's advanced filter (platform/GridFilter.h) keeps the
//   rows its conditions accept. A row must pass both filters of every column.
// - Map a view row to the model row with mapToSource() (GridView::sourceRow does it).
// - A change of the model's rows reaches the views as ONE layout change, whatever its size and
//   however its rows scatter over the sorted view; persistent indexes (selection, current cell)
//   follow their rows, those of rows that went become invalid. Changed values that leave every
//   shown row in its place reach the views as dataChanged of those rows alone, in runs of the
//   view's rows, so that a view repaints only what it shows of them. A change worked out off the
//   window's thread with the rows already sorted (GridChange::sorted) is not sorted again; a
//   sort of more than kSortedOffThread rows that the model can sort elsewhere
//   (GridModel::sorterOffThread) runs on the lists' thread, and the view keeps the old order
//   until it is done (sortFinished()).

#include "platform/GridFilter.h"
#include "platform/GridModel.h"
#include "platform/GridSortOrder.h"

#include <QAbstractProxyModel>
#include <QCollator>
#include <QPersistentModelIndex>
#include <QSet>
#include <optional>
#include <vector>

class GridSortFilterProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    // Sorts of more rows than this go to the lists' thread where the model allows it.
    static constexpr int kSortedOffThread = 5000;

    explicit GridSortFilterProxy(GridModel* model, QObject* parent = nullptr);

    GridModel* gridModel() const { return m_model; }

    void setSortableTitles(const QStringList& titles);
    bool isSortable(int column) const;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Sorts by the sortable ones of `keys`, the first deciding first; none gives the model's
    // order back.
    void sortBy(const QList<GridSortKey>& keys);
    const QList<GridSortKey>& sortKeys() const { return m_sortKeys; }
    // Whether a sort is being worked out on the lists' thread.
    bool isSorting() const { return m_sortsRunning > 0; }

    // Keeps the rows whose text in `column` is one of `allowed`.
    void setColumnFilter(int column, const QSet<QString>& allowed);
    // Lifts the column's value list only.
    void clearColumnValues(int column);
    QSet<QString> columnFilter(int column) const { return m_filters.value(column); }
    bool hasValueFilter(int column) const { return m_filters.contains(column); }
    // Keeps the rows whose text in `column` the conditions accept; an inactive filter lifts it.
    void setColumnConditions(int column, const GridAdvancedFilter& filter);
    std::optional<GridAdvancedFilter> columnConditions(int column) const;
    // Lifts both filters of the column.
    void clearColumnFilter(int column);
    bool hasColumnFilter(int column) const {
        return m_filters.contains(column) || m_conditions.contains(column);
    }
    // The columns with a filter of either form.
    QSet<int> filteredColumns() const;
    // The distinct texts of a column over every row of the model, sorted.
    QStringList columnValues(int column) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Around the layout change of one change of the model's rows, as GridModel's signals of the
    // same names (a view keeps the row at its top through them).
    void changeStarting();
    void changeFinished();
    // A sort worked out on the lists' thread is shown.
    void sortFinished();

private:
    // What a row sorts by in a column, worked out once per row and kept until the row changes.
    const GridSortValue& valueOf(int sourceRow, int column) const;
    void forgetValues(int first, int last);
    bool acceptsRow(int sourceRow) const;

    // One layout change of the proxy: begin saves the persistent indexes by their model rows,
    // finish maps them to the new rows. Nested begins are one layout change.
    void beginLayout();
    void finishLayout();
    // Every model row in the order of the sort: `sorted` when given (the model's rows sorted
    // already), else sorted here.
    std::vector<int> sortedOrder(std::optional<QList<int>> sorted);
    // The rows of `order` that the filters keep.
    std::vector<int> filteredOf(const std::vector<int>& order) const;
    void setRows(std::vector<int> order, std::vector<int> rows);
    // The rows sorted and filtered, inside a layout change under way.
    void buildRows(std::optional<QList<int>> sorted = std::nullopt);
    // The rows sorted and filtered, in a layout change of their own when the shown rows differ.
    void relayout(std::optional<QList<int>> sorted = std::nullopt);
    void showRows(std::vector<int> order, std::vector<int> rows);
    // Only the filter changed: the sorted order stays.
    void refilter();
    // Sorts here or, for many rows, on the lists' thread.
    void resort();
    // The model's rows changed outside of one of its replays.
    void sourceRowsChanging();
    void sourceRowsChanged();

    GridModel* m_model;
    QCollator m_collator;
    QList<GridSortKey> m_sortKeys;
    QStringList m_sortable;
    QMap<int, QSet<QString>> m_filters;
    QMap<int, GridAdvancedFilter> m_conditions;

    std::vector<int> m_sorted; // every model row, in the sorted order
    std::vector<int> m_rows;   // the shown model rows, in order
    std::vector<int> m_place;  // per model row: its proxy row, -1 when filtered out

    // By column: the sort values of the model's rows worked out so far. They follow their rows
    // through the model's changes, so that a refresh works out only those of new and changed rows.
    mutable QMap<int, std::vector<std::optional<GridSortValue>>> m_values;
    QList<int> m_reordering; // the order the model's next layout change puts its rows in

    int m_layoutDepth = 0;
    bool m_inReplay = false; // between the model's changeStarting and its rows' adoption
    std::optional<QList<int>> m_offered; // the sorted rows of the change being adopted
    int m_rewrittenPending = 0;          // dataChanged signals of a change already sorted for
    QModelIndexList m_savedProxy;
    QList<QPersistentModelIndex> m_savedSource;
    quint64 m_sortCall = 0;
    int m_sortsRunning = 0;
};
