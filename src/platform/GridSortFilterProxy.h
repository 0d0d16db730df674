#pragma once

// The grid kit: sorting and filtering of a GridModel's rows without touching the model
// (QtCore only). GridView::enableSorting() puts one between its model and the view.
//
// Contract:
// - Only the columns named sortable sort; a sort request on any other column is ignored and
//   the rows keep their order.
// - A column sorts by its GridRole::SortKey where a cell gives one, else by its text; numbers
//   compare as numbers, texts in the locale's order (digits by value); equal rows keep the
//   model's order.
// - Several columns sort together with sortBy(): rows equal in the first key go by the second,
//   and so on, each key in its own direction. sort(column, order) sorts by that column alone.
// - A column filter keeps the rows whose text in that column is one of the allowed texts; an
//   absent filter keeps every row. A column's advanced filter (platform/GridFilter.h) keeps the
//   rows its conditions accept. A row must pass both filters of every column.
// - Map a view row to the model row with mapToSource() (GridView::sourceRow does it).

#include "platform/GridFilter.h"
#include "platform/GridModel.h"

#include <QCollator>
#include <QSet>
#include <QSortFilterProxyModel>
#include <optional>

// One column of a sort and its direction.
struct GridSortKey {
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const GridSortKey&) const = default;
};

class GridSortFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridSortFilterProxy(GridModel* model, QObject* parent = nullptr);

    GridModel* gridModel() const { return m_model; }

    void setSortableTitles(const QStringList& titles);
    bool isSortable(int column) const;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Sorts by the sortable ones of `keys`, the first deciding first; none gives the model's
    // order back.
    void sortBy(const QList<GridSortKey>& keys);
    const QList<GridSortKey>& sortKeys() const { return m_sortKeys; }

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

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // What a row sorts by in the sorted column, worked out once per row and kept until the rows
    // change: a sort compares each row many times.
    struct Key {
        QVariant value;                       // a sort key that is not a text
        std::optional<QCollatorSortKey> text; // a text, in the locale's order
    };
    const Key& keyOf(const QModelIndex& sourceIndex) const;
    // Below zero when `left` sorts before `right` in `column`, above when after.
    int compare(int column, const QModelIndex& left, const QModelIndex& right) const;
    void forgetKeys() const;
    void forgetKeys(int first, int last) const;

    GridModel* m_model;
    QCollator m_collator;
    QList<GridSortKey> m_sortKeys;
    // By column: the keys of the rows worked out so far.
    mutable QMap<int, QList<std::optional<Key>>> m_keys;
    // The order the model's next layout change puts its rows in, when it said so.
    QList<int> m_reordering;
    QStringList m_sortable;
    QMap<int, QSet<QString>> m_filters;
    QMap<int, GridAdvancedFilter> m_conditions;
};
