/*
 * Reads typed numbers strictly: a pattern decides the form first, then the conversion decides the
 * range. readWholeNumber narrows what readWholeAmount accepts.
 */
#include "model/FareNumbers.h"

#include <QRegularExpression>
#include <limits>

std::optional<qint64> readWholeAmount(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    // The pattern sets no limit on length, so the conversion can still overflow:
    // 9223372036854775808 matches but gives none.
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<int> readWholeNumber(const QString& text) {
    const std::optional<qint64> value = readWholeAmount(text);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<QString> readPrice(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^\\+?[0-9]+$"));
    static const QRegularExpression grouped(QStringLiteral("^\\+?[0-9]{1,3}(,[0-9]{3})+$"));
    QString t = text.trimmed();
    if (!plain.match(t).hasMatch() && !grouped.match(t).hasMatch())
        return std::nullopt;
    t.remove(u',');
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok || value > kMostWon)
        return std::nullopt;
    // Writing the number anew drops a plus sign and leading zeros: "+025,000" becomes "25000".
    return QString::number(value);
}
