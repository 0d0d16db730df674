/*
 * Keeps the shown titles and the column widths of a grid and carries them to and from QSettings.
 * Construction shows every column at its initial width; loading then overlays what was stored.
 * Choosing and moving columns save at once, which also stores widths set since the last save,
 * while setting a width changes memory only.
 */
#include "platform/GridColumnLayout.h"

#include <QSet>

GridColumnLayout::GridColumnLayout(QList<GridColumn> all, QStringList requiredTitles,
                                   GridPreferenceKeys preferenceKeys)
    : allColumns(std::move(all)), required(std::move(requiredTitles)),
      keys(std::move(preferenceKeys)) {
    QMap<QString, double> initial;
    for (const GridColumn& c : allColumns)
        initial.insert(c.title, c.width);
    // Each title gets an entry here, and load() relies on that: it looks up stored widths only for
    // titles already in this map.
    widths.set(initial);
    shown.set(allTitles());
}

QStringList GridColumnLayout::allTitles() const {
    return GridColumn::titles(allColumns);
}

void GridColumnLayout::choose(const QStringList& titles) {
    // Walking the full list rather than `titles` fixes the order and drops unknown titles: with
    // columns A, B, C and C required, choosing B, A shows A, B, C.
    QStringList chosen;
    for (const QString& title : allTitles())
        if (titles.contains(title) || required.contains(title))
            chosen.append(title);
    shown.set(chosen);
    save();
}

bool GridColumnLayout::move(int from, int to) {
    const int count = int(shown.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return false;
    shown.move(from, to);
    save();
    return true;
}

void GridColumnLayout::setWidth(const QString& title, double width) {
    if (widths.get(title, -1) != width)
        widths.insert(title, width);
}

void GridColumnLayout::save() const {
    if (keys.orderKey.isEmpty())
        return;
    QSettings settings;
    save(settings);
}

void GridColumnLayout::save(QSettings& settings) const {
    if (keys.orderKey.isEmpty())
        return;
    for (auto it = widths.value().cbegin(); it != widths.value().cend(); ++it)
        settings.setValue(settingsKey(keys.widthPrefix, it.key()), it.value());
    settings.setValue(keys.orderKey, shown.value());
}

void GridColumnLayout::load() {
    if (keys.orderKey.isEmpty())
        return;
    const QSettings settings;
    load(settings);
}

void GridColumnLayout::load(const QSettings& settings) {
    if (keys.orderKey.isEmpty())
        return;
    // A copy is edited so that the observable map is set at most once, and a title without a
    // usable stored width keeps its present one.
    QMap<QString, double> read = widths.value();
    for (auto it = read.begin(); it != read.end(); ++it) {
        bool ok = false;
        const double stored = settings.value(settingsKey(keys.widthPrefix, it.key())).toDouble(&ok);
        // A missing key leaves ok false, and a negative width is refused; zero is accepted.
        if (ok && stored >= 0)
            it.value() = stored;
    }
    if (read != widths.value())
        widths.set(read);
    // Without a stored list the shown titles stay as they are; a stored empty list still goes
    // through cleaned(), which adds the required titles.
    if (settings.contains(keys.orderKey))
        shown.set(cleaned(settings.value(keys.orderKey).toStringList()));
}

QString GridColumnLayout::settingsKey(const QString& prefix, const QString& title) {
    QString key = title;
    // '%' must go first, or the '%' of the later codes would be encoded again: "a/b" would end as
    // "a%252Fb" instead of "a%2Fb".
    key.replace(QLatin1Char('%'), QStringLiteral("%25"));
    key.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    key.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return prefix + key;
}

// With A, B, C known and C required, a stored B, X, B becomes B, C.
QStringList GridColumnLayout::cleaned(const QStringList& titles) const {
    const QStringList known = allTitles();
    QStringList kept;
    QSet<QString> seen;
    for (const QString& title : titles)
        if (known.contains(title) && !seen.contains(title)) {
            kept.append(title);
            seen.insert(title);
        }
    for (const QString& title : required)
        if (known.contains(title) && !seen.contains(title))
            kept.append(title);
    return kept;
}
