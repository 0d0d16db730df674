#include "platform/GridChange.h"

#include <algorithm>

namespace {
// Adjacent rows in one run each; `rows` ascending.
template <typename Rows> QList<GridChange::Run> runsOf(const Rows& rows) {
    QList<GridChange::Run> runs;
    for (const int row : rows) {
        if (!runs.isEmpty() && runs.last().second + 1 == row)
            runs.last().second = row;
        else
            runs.append({row, row});
    }
    return runs;
}

// Whether each element of `sequence` belongs to one of its longest increasing subsequences: the
// rows that keep their places while the others move round them.
std::vector<bool> inLongestIncreasing(const std::vector<int>& sequence) {
    const size_t n = sequence.size();
    std::vector<int> tails; // per length: the index of the least tail found
    std::vector<int> previous(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), sequence[i],
                             [&](int index, int value) { return sequence[size_t(index)] < value; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(int(i));
        else
            *at = int(i);
    }
    std::vector<bool> kept(n, false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
        kept[size_t(i)] = true;
    return kept;
}

// Turns the runs of `change` into the gathered form; `kept` old rows have a partner.
void gatherRuns(GridChange& change, const std::vector<int>& oldOfNew,
                const std::vector<bool>& partnered, int kept) {
    const int oldCount = change.oldCount;
    const int newCount = change.newCount;
    // First layout: the kept rows in the order of the new list, then the removed rows.
    QList<int> gather(oldCount);
    int place = 0;
    for (const int old : oldOfNew)
        if (old >= 0)
            gather[old] = place++;
    for (int old = 0; old < oldCount; ++old)
        if (!partnered[size_t(old)])
            gather[old] = place++;
    // Second layout: the kept rows, then the new rows below them, each to its row of the new list.
    QList<int> scatter(newCount);
    int keptPlace = 0;
    int freshPlace = kept;
    for (int row = 0; row < newCount; ++row)
        scatter[oldOfNew[size_t(row)] >= 0 ? keptPlace++ : freshPlace++] = row;

    const auto isIdentity = [](const QList<int>& places) {
        for (qsizetype i = 0; i < places.size(); ++i)
            if (places[i] != i)
                return false;
        return true;
    };
    change.moved.clear();
    change.relayout.clear();
    change.gather = isIdentity(gather) ? QList<int>() : gather;
    change.scatter = isIdentity(scatter) ? QList<int>() : scatter;
    change.removed.clear();
    if (kept < oldCount)
        change.removed.append({kept, oldCount - 1});
    change.inserted.clear();
    if (kept < newCount)
        change.inserted.append({kept, newCount - 1});
}
} // namespace

int GridChange::changedRows() const {
    int rows = 0;
    for (const Run& run : changed)
        rows += run.second - run.first + 1;
    return rows;
}

GridChange GridChange::fromPartners(int oldCount, const std::vector<int>& oldOfNew,
                                    const std::vector<int>& changedRows) {
    GridChange change;
    change.oldCount = oldCount;
    change.newCount = int(oldOfNew.size());

    // Removals: old rows without a partner, bottom run first so that each run's rows are still
    // where they were.
    std::vector<bool> partnered(size_t(oldCount), false);
    for (const int old : oldOfNew)
        if (old >= 0)
            partnered[size_t(old)] = true;
    std::vector<int> rank(size_t(oldCount), -1); // an old row's place among the kept rows
    std::vector<int> gone;
    int kept = 0;
    for (int row = 0; row < oldCount; ++row) {
        if (partnered[size_t(row)])
            rank[size_t(row)] = kept++;
        else
            gone.push_back(row);
    }
    change.removed = runsOf(gone);
    std::reverse(change.removed.begin(), change.removed.end());

    // The kept rows in their new order, by their places after the removals.
    std::vector<int> order;
    order.reserve(size_t(kept));
    std::vector<int> fresh;
    for (size_t row = 0; row < oldOfNew.size(); ++row) {
        if (oldOfNew[row] >= 0)
            order.push_back(rank[size_t(oldOfNew[row])]);
        else
            fresh.push_back(int(row));
    }
    const std::vector<bool> stays = inLongestIncreasing(order);
    const int moving = int(std::count(stays.begin(), stays.end(), false));
    if (moving > kMostMoves) {
        change.relayout = QList<int>(kept);
        for (int place = 0; place < kept; ++place)
            change.relayout[order[size_t(place)]] = place;
    } else if (moving > 0) {
        // Each moving row goes right after the row before it in the new order; the rows that stay
        // never move, so each row ends next to its new neighbour and the order comes out right.
        std::vector<int> current(static_cast<size_t>(kept));
        for (int i = 0; i < kept; ++i)
            current[size_t(i)] = i;
        const auto placeOf = [&current](int row) {
            return int(std::find(current.begin(), current.end(), row) - current.begin());
        };
        for (size_t place = 0; place < order.size(); ++place) {
            if (stays[place])
                continue;
            const int from = placeOf(order[place]);
            const int target = place == 0 ? 0 : placeOf(order[place - 1]) + 1;
            if (from == target)
                continue;
            change.moved.append({from, target});
            const int row = current[size_t(from)];
            current.erase(current.begin() + from);
            current.insert(current.begin() + (from < target ? target - 1 : target), row);
        }
    }
    change.inserted = runsOf(fresh);
    change.changed = runsOf(changedRows);
    const qsizetype runs = change.removed.size() + change.inserted.size() + change.moved.size();
    if (runs > kMostRuns)
        gatherRuns(change, oldOfNew, partnered, kept);
    return change;
}
