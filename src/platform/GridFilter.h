#pragma once

// The grid kit: the advanced filter of one column, conditions on the texts its cells show
// (QtCore only). GridSortFilterProxy applies it beside the checked list of values; the header's
// filter pop-up (view/GridFilterPopup.h) edits it.
//
// Contract:
// - A column's kind is read from its texts (kindOf): numbers ("12,500", "3.5"), dates
// ("2026-12-15",
//   "12-15 09:30", "2026-12-15 09:30:00"), times ("09:30", "125:00") or else text. Empty cells do
//   not decide the kind.
// - Texts match case-insensitively: contains, equals, starts with, and the negation of each.
// - Numbers, dates and times compare by value: less (before), greater (after) or between the two
//   bounds, both included. A date or time compares as far as the shorter of the two goes, so
//   "before 2026-12-15" keeps the days before it and "between 12-14 and 12-15" keeps both whole
//   days. A cell that does not read as the column's kind fails such a condition.
// - A condition without a value (or a "between" without both bounds), or whose bound does not
//   read as the column's kind (a date half typed), holds for every row; two
//   conditions combine with "and" or "or"; a filter of no condition with a value is inactive.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class GridValueKind { Text, Number, Date, Time };

enum class GridOperator {
    Contains,
    NotContains,
    Equals,
    NotEquals,
    StartsWith,
    NotStartsWith,
    Less,
    Greater,
    Between,
};

struct GridCondition {
    GridOperator op = GridOperator::Contains;
    QString value;
    QString upper; // the second bound of Between

    // The condition has what it needs to filter.
    bool isSet() const;
    bool matches(const QString& text, GridValueKind kind) const;
    bool operator==(const GridCondition&) const = default;
};

struct GridAdvancedFilter {
    GridValueKind kind = GridValueKind::Text;
    GridCondition first;
    GridCondition second;
    bool matchAll = true; // both conditions ("and"), or either ("or")

    bool isActive() const { return first.isSet() || second.isSet(); }
    bool accepts(const QString& text) const;
    bool operator==(const GridAdvancedFilter&) const = default;

    // The kind of a column whose cells show `texts`.
    static GridValueKind kindOf(const QStringList& texts);
    // The conditions a column of that kind offers, the first being the default.
    static QList<GridOperator> operatorsFor(GridValueKind kind);
};

namespace GridFilterValue {
// What a text compares by in a column of `kind`: the number, or the date's or time's numbers in
// order; none when it does not read as that kind (or the kind is text).
std::optional<QList<double>> key(const QString& text, GridValueKind kind);
} // namespace GridFilterValue
