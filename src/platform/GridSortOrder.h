#pragma once

// The grid kit: how rows sort (QtCore only). One comparison serves the sort of the views
// (GridSortFilterProxy, from the cells a view reads) and the sort of a new list on the lists'
// thread (ListGridModel, from the records), so that both give the same order.
//
// Contract:
// - A cell sorts by its GridRole::SortKey where it gives one, else by its text: texts in the
//   locale's order with digits by value, other values (numbers, times) by QVariant::compare; a
//   text beside a value compares the two cells' shown texts.
// - Rows equal by every key keep their order (the model's): the sort is stable.
// - Each key has its own direction; the first key decides first.
// - sortedRows() reads only what it is given, so it may run on any thread, each with a collator
//   of its own.

#include "platform/GridChange.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// What one cell sorts by, worked out once for a sort.
struct GridSortValue {
    QVariant value;                       // a sort key that is not a text
    std::optional<QCollatorSortKey> text; // a text, in the locale's order
    QString shown;                        // the cell's text, for a text beside a value

    // The sort value of a cell from its GridRole::SortKey (invalid when none) and its text.
    static GridSortValue of(const QVariant& sortKey, const QString& shown,
                            const QCollator& collator);
    // Below zero when `a` sorts before `b`, above when after, zero when equal.
    static int compare(const GridSortValue& a, const GridSortValue& b, const QCollator& collator);
};

namespace GridSortOrder {
// A collator as the grid sorts with: the default locale, digits by value.
QCollator collator();
// The rows 0 .. count-1 in the order of `keys`, where `value(row, column)` is what a cell sorts
// by (called at most once per row and key).
QList<int> sortedRows(int count, const QList<GridSortKey>& keys,
                      const std::function<const GridSortValue&(int row, int column)>& value,
                      const QCollator& collator);
} // namespace GridSortOrder
