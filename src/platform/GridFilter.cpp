/*
 * Decides whether a cell's text passes a column's one or two conditions. Regular expressions tell
 * whether a text reads as a number, date or time, and kindOf() uses them to pick the column's
 * kind. Ordered conditions turn both the bound and the cell into lists of numbers and compare
 * those, while the other conditions compare the texts themselves. The combined filter asks only
 * the conditions that are set.
 */
#include "platform/GridFilter.h"

#include <QRegularExpression>

namespace {
// The first alternative takes digits grouped in thousands and the second plain digits, so "1,500"
// and "1500" read as numbers but "1,50" does not.
const QRegularExpression& numberPattern() {
    static const QRegularExpression re(
        QStringLiteral("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?$|^-?\\d+(\\.\\d+)?$"));
    return re;
}
const QRegularExpression& datePattern() {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-)?\\d{1,2}-\\d{1,2}( \\d{1,2}:\\d{2}(:\\d{2})?)?$"));
    return re;
}
// Up to three hour digits are allowed, so "125:00" reads as a time.
const QRegularExpression& timePattern() {
    static const QRegularExpression re(QStringLiteral("^\\d{1,3}:\\d{2}(:\\d{2})?$"));
    return re;
}

bool reads(const QString& text, GridValueKind kind) {
    switch (kind) {
    case GridValueKind::Number:
        return numberPattern().match(text).hasMatch();
    case GridValueKind::Date:
        return datePattern().match(text).hasMatch();
    case GridValueKind::Time:
        return timePattern().match(text).hasMatch();
    case GridValueKind::Text:
        return true;
    }
    return false;
}

// Below zero when `a` comes first, as far as the shorter of the two goes.
int compareKeys(const QList<double>& a, const QList<double>& b) {
    // Stopping at the shorter list makes {2026, 12, 15} equal to {2026, 12, 15, 9, 30}. Equality
    // here is therefore not transitive, and the function does not suit sorting.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a.at(i) != b.at(i))
            return a.at(i) < b.at(i) ? -1 : 1;
    return 0;
}

bool isOrdered(GridOperator op) {
    return op == GridOperator::Less || op == GridOperator::Greater || op == GridOperator::Between;
}
} // namespace

std::optional<QList<double>> GridFilterValue::key(const QString& text, GridValueKind kind) {
    const QString trimmed = text.trimmed();
    if (kind == GridValueKind::Text || !reads(trimmed, kind))
        return std::nullopt;
    if (kind == GridValueKind::Number) {
        bool ok = false;
        const double number = QString(trimmed).remove(QLatin1Char(',')).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QList<double>{number};
    }
    QList<double> parts;
    // Only the digit runs count, so the hyphens of a date act as separators and not as signs:
    // "2026-12-15 09:30" gives 2026, 12, 15, 9, 30.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(trimmed); it.hasNext();)
        parts.append(it.next().captured().toDouble());
    return parts;
}

bool GridCondition::isSet() const {
    if (value.trimmed().isEmpty())
        return false;
    return op != GridOperator::Between || !upper.trimmed().isEmpty();
}

// The order of the checks matters: an unset condition or an unreadable bound passes every row, and
// only after that does an unreadable cell fail.
bool GridCondition::matches(const QString& text, GridValueKind kind) const {
    if (!isSet())
        return true;
    if (isOrdered(op)) {
        // A bound that does not (yet) read as the column's kind filters nothing.
        const auto bound = GridFilterValue::key(value, kind);
        const auto top = GridFilterValue::key(upper, kind);
        // `top` may be empty for Less and Greater, which never use it; this check is what allows
        // *top to be read for Between below.
        if (!bound || (op == GridOperator::Between && !top))
            return true;
        const auto cell = GridFilterValue::key(text, kind);
        if (!cell)
            return false;
        if (op == GridOperator::Less)
            return compareKeys(*cell, *bound) < 0;
        if (op == GridOperator::Greater)
            return compareKeys(*cell, *bound) > 0;
        return compareKeys(*cell, *bound) >= 0 && compareKeys(*cell, *top) <= 0;
    }
    const QString wanted = value.trimmed();
    switch (op) {
    case GridOperator::Contains:
        return text.contains(wanted, Qt::CaseInsensitive);
    case GridOperator::NotContains:
        return !text.contains(wanted, Qt::CaseInsensitive);
    case GridOperator::Equals:
        return text.compare(wanted, Qt::CaseInsensitive) == 0;
    case GridOperator::NotEquals:
        return text.compare(wanted, Qt::CaseInsensitive) != 0;
    case GridOperator::StartsWith:
        return text.startsWith(wanted, Qt::CaseInsensitive);
    case GridOperator::NotStartsWith:
        return !text.startsWith(wanted, Qt::CaseInsensitive);
    // The ordered operators have already returned above.
    default:
        return false;
    }
}

// An unset condition matches everything, so asking it under "or" would let every row through; with
// one condition set, only that one is asked. With neither set, the second is asked and accepts.
bool GridAdvancedFilter::accepts(const QString& text) const {
    const bool a = first.isSet();
    const bool b = second.isSet();
    if (a && b) {
        return matchAll ? first.matches(text, kind) && second.matches(text, kind)
                        : first.matches(text, kind) || second.matches(text, kind);
    }
    return (a ? first : second).matches(text, kind);
}

// One text that does not fit rules a kind out: "12,500", "" and "3.5" give Number, while "09:30"
// and "x" give Text.
GridValueKind GridAdvancedFilter::kindOf(const QStringList& texts) {
    for (const GridValueKind kind :
         {GridValueKind::Number, GridValueKind::Date, GridValueKind::Time}) {
        bool any = false;
        bool all = true;
        for (const QString& text : texts) {
            const QString trimmed = text.trimmed();
            if (trimmed.isEmpty())
                continue;
            any = true;
            if (!reads(trimmed, kind)) {
                all = false;
                break;
            }
        }
        // Without `any`, a column of empty cells would count as Number; it falls through to Text
        // instead.
        if (any && all)
            return kind;
    }
    return GridValueKind::Text;
}

QList<GridOperator> GridAdvancedFilter::operatorsFor(GridValueKind kind) {
    if (kind == GridValueKind::Text)
        return {GridOperator::Contains,  GridOperator::NotContains, GridOperator::Equals,
                GridOperator::NotEquals, GridOperator::StartsWith,  GridOperator::NotStartsWith};
    // These are the operators isOrdered() names; matches() compares by value only for those, so
    // the two lists must agree.
    return {GridOperator::Greater, GridOperator::Less, GridOperator::Between};
}
