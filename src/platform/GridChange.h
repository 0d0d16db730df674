#pragma once

// The grid kit: what changed between two lists of rows known by key (QtCore only).
//
// Contract:
// - A row of the new list is the row of the old list with the same key (the k-th row with a key
//   that several rows share is the k-th old row with it). Rows without a partner were inserted or
//   removed; partners whose values differ (by the `same` function given) changed.
// - The change is replayed as row signals in this order: removals (bottom run first), moves (or,
//   when more than kMostMoves rows changed places, one layout change), insertions (top run
//   first), then dataChanged for the changed rows, each run of adjacent rows in one signal.
// - A change scattered over more than kMostRuns runs of removals, insertions and moves is
//   gathered instead: a layout change puts the kept rows in their new order with the removed
//   rows below them, the removed rows go in one run, the new rows come in one run at the bottom,
//   and a second layout change puts them in their places. The rows removed and inserted are
//   exactly the same; what the views pay per run (a sort/filter proxy and a header each walk
//   their whole list on every insert or remove) is paid twice instead of hundreds of times.
// - between() reads only the two lists and the functions given, so it may run on any thread as
//   long as they do not change meanwhile (implicitly shared copies are fine).

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// A key a QVariant id becomes when the diff hashes it (numbers and texts alike).
inline QString gridKey(const QVariant& id) {
    return id.toString();
}
template <typename K> const K& gridKey(const K& key) {
    return key;
}

// One column of a sort and its direction.
struct GridSortKey {
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const GridSortKey&) const = default;
};

struct GridChange {
    using Run = std::pair<int, int>; // first and last row, inclusive

    // More rows than this moving turns the moves into one layout change.
    static constexpr int kMostMoves = 32;
    // More runs of removals, insertions and moves than this are gathered (see above).
    static constexpr int kMostRuns = 32;

    int oldCount = 0;
    int newCount = 0;
    QList<Run> removed;               // old rows, the bottom run first
    QList<std::pair<int, int>> moved; // a row as the list then stands, and beginMoveRows' target
    QList<int> relayout;              // if not empty: each kept row's new place among the kept
    QList<Run> inserted;              // new rows, the top run first
    // A gathered change: if not empty, before the removals, each old row's place in the layout
    // that puts the kept rows in their new order and the removed rows below them.
    QList<int> gather;
    // A gathered change: if not empty, after the insertions (the new rows came at the bottom),
    // each row's place in the new list.
    QList<int> scatter;
    QList<Run> changed; // new rows whose values changed, top run first
    // When the views sort the rows: the rows of the new list in the order `sortedBy` puts them
    // in, worked out with the change, so that the window's thread does not sort them again.
    QList<int> sorted;
    QList<GridSortKey> sortedBy;

    bool isEmpty() const { return !isStructural() && changed.isEmpty(); }
    bool isStructural() const {
        return !removed.isEmpty() || !moved.isEmpty() || !relayout.isEmpty() ||
               !inserted.isEmpty() || !gather.isEmpty() || !scatter.isEmpty();
    }
    // The row of the new list that the row `row` inserted by this change stands for.
    int insertedRow(int row) const { return scatter.isEmpty() ? row : scatter[row]; }
    // How many rows the change names as changed.
    int changedRows() const;

    // The change from `oldCount` rows to the rows of `oldOfNew` (for each new row its partner's
    // old row, or -1 for a new one), `changedRows` being the new rows (ascending) whose values
    // differ from their partner's.
    static GridChange fromPartners(int oldCount, const std::vector<int>& oldOfNew,
                                   const std::vector<int>& changedRows);

    // The change from `before` to `after`, rows known by `key(row)` and equal by `same(a, b)`.
    template <typename T, typename Key, typename Same>
    static GridChange between(const QList<T>& before, const QList<T>& after, const Key& key,
                              const Same& same) {
        using K = std::decay_t<decltype(gridKey(key(std::declval<const T&>())))>;
        const int oldCount = int(before.size());
        QHash<K, int> first; // per key: the first old row not yet given a partner
        first.reserve(oldCount);
        std::vector<int> next(size_t(oldCount), -1); // the next old row with the same key
        for (int row = oldCount - 1; row >= 0; --row) {
            auto it = first.find(gridKey(key(before.at(row))));
            if (it == first.end()) {
                first.insert(gridKey(key(before.at(row))), row);
            } else {
                next[size_t(row)] = *it;
                *it = row;
            }
        }
        std::vector<int> oldOfNew(size_t(after.size()), -1);
        std::vector<int> changedRows;
        for (int row = 0; row < after.size(); ++row) {
            const auto it = first.find(gridKey(key(after.at(row))));
            if (it == first.end() || *it < 0)
                continue;
            const int partner = *it;
            *it = next[size_t(partner)];
            oldOfNew[size_t(row)] = partner;
            if (!same(before.at(partner), after.at(row)))
                changedRows.push_back(row);
        }
        return fromPartners(oldCount, oldOfNew, changedRows);
    }
};
