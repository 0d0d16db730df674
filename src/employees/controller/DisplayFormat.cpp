/*
 * Strips the separators a value already has and sets them anew, so formatting a formatted value
 * changes nothing. Phone numbers and amounts that fit no known form come back without separators.
 */
#include "employees/controller/DisplayFormat.h"

#include <QList>
#include <QLocale>

namespace {
// Cuts after the running sums of all groups but the last, which takes the rest: {3, 4, 4} cuts at
// 3 and 7, so 01012345678 becomes 010-1234-5678. No hyphen is set at the very end, so a half-typed
// "010" stays as it is.
QString grouped(const QString& text, const QList<int>& groups) {
    QString out;
    int boundary = 0;
    QList<int> cuts;
    for (int i = 0; i + 1 < groups.size(); ++i) {
        boundary += groups.at(i);
        cuts.append(boundary);
    }
    for (int i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        if (cuts.contains(i + 1) && i + 1 < text.size())
            out.append(QLatin1Char('-'));
    }
    return out;
}
} // namespace

QString DisplayFormat::phone(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('-'));
    const qsizetype n = t.size();
    if (n > 11)
        return t;
    if (n >= 3 && t.startsWith(QLatin1String("02"))) {
        if (n <= 9)
            return grouped(t, {2, 3, 4});
        if (n == 10)
            return grouped(t, {2, 4, 4});
        return t;
    }
    // Eight digits with these prefixes split in the middle: 15881234 becomes 1588-1234.
    if (n == 8 && (t.startsWith(QLatin1String("15")) || t.startsWith(QLatin1String("16")) ||
                   t.startsWith(QLatin1String("18"))))
        return grouped(t, {4, 4});
    return n <= 10 ? grouped(t, {3, 3, 4}) : grouped(t, {3, 4, 4});
}

QString DisplayFormat::amount(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return t;
    bool ok = false;
    const qint64 number = t.toLongLong(&ok);
    if (!ok)
        return t;
    QLocale c = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options turns 1234567
    // into 1,234,567.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(number);
}

QString DisplayFormat::license(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('-'));
    t = t.left(12);
    if (t.size() > 2)
        t.insert(2, QLatin1Char('-'));
    if (t.size() > 5)
        t.insert(5, QLatin1Char('-'));
    // Positions count the hyphens already inserted: 112233445566 becomes 11-22-334455-66.
    if (t.size() >= 13)
        t.insert(12, QLatin1Char('-'));
    return t;
}
