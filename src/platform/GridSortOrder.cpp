/*
 * Turns cells into comparable values and orders row numbers by them. GridSortValue::of prepares
 * each cell once, sortedRows gathers pointers to those values per key, and its comparator hands
 * pairs to compare until one key differs. The collator that made the text keys should match the
 * one passed for sorting.
 */
#include "platform/GridSortOrder.h"

#include <algorithm>
#include <numeric>
#include <vector>

GridSortValue GridSortValue::of(const QVariant& sortKey, const QString& shown,
                                const QCollator& collator) {
    const QVariant value = sortKey.isValid() ? sortKey : QVariant(shown);
    if (value.typeId() == QMetaType::QString)
        return {{}, collator.sortKey(value.toString()), shown};
    return {value, std::nullopt, shown};
}

int GridSortValue::compare(const GridSortValue& a, const GridSortValue& b,
                           const QCollator& collator) {
    if (a.text && b.text)
        return a.text->compare(*b.text);
    if (a.text || b.text) // a text beside a value: compare what is shown
        return collator.compare(a.shown, b.shown);
    // An unordered result, as for values QVariant cannot compare, yields 0 like equality, so the
    // next key decides.
    const QPartialOrdering order = QVariant::compare(a.value, b.value);
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
}

QCollator GridSortOrder::collator() {
    QCollator collator;
    // Puts "item 9" before "item 10".
    collator.setNumericMode(true);
    return collator;
}

QList<int>
GridSortOrder::sortedRows(int count, const QList<GridSortKey>& keys,
                          const std::function<const GridSortValue&(int row, int column)>& value,
                          const QCollator& collator) {
    std::vector<int> rows(size_t(std::max(0, count)));
    std::iota(rows.begin(), rows.end(), 0);
    if (!keys.isEmpty()) {
        // Each key's values in one array, so that a comparison reads two entries.
        std::vector<std::vector<const GridSortValue*>> values(size_t(keys.size()));
        // Only addresses are kept, so every reference `value` returns must stay valid, unmoved,
        // until the sort ends.
        for (qsizetype k = 0; k < keys.size(); ++k) {
            values[size_t(k)].resize(rows.size());
            for (int row = 0; row < count; ++row)
                values[size_t(k)][size_t(row)] = &value(row, keys.at(k).column);
        }
        std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
            for (qsizetype k = 0; k < keys.size(); ++k) {
                const auto& column = values[size_t(k)];
                const int c =
                    GridSortValue::compare(*column[size_t(left)], *column[size_t(right)], collator);
                // Descending flips the test instead of reversing the result, so ties keep their
                // order: values 2, 1, 2 give rows 0, 2, 1.
                if (c != 0)
                    return keys.at(k).order == Qt::AscendingOrder ? c < 0 : c > 0;
            }
            return false;
        });
    }
    return QList<int>(rows.begin(), rows.end());
}
