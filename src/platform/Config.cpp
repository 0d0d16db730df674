/*
 * Reads KEY=VALUE text into one process-wide map that the static accessors share. `load` parses
 * the file completely before it touches the map, so a failed load changes nothing and a good one
 * replaces all earlier entries.
 */
#include "platform/Config.h"

#include <QFile>

namespace {
QString unquote(QString v) {
    v = v.trimmed();
    // Needs two characters, so a lone quote stays. Spaces inside the quotes survive, as trimming
    // comes first.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}
} // namespace

QHash<QString, QString>& Config::values() {
    static QHash<QString, QString> map;
    return map;
}

QHash<QString, QString> Config::parse(const QByteArray& text) {
    QHash<QString, QString> out;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'\uFEFF'))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" or with nothing before it. Only the first "=" splits: "A=b=c"
        // gives "b=c" for "A".
        if (eq <= 0)
            continue;
        const QString key = unquote(line.left(eq));
        // A repeated key keeps its last value.
        if (!key.isEmpty())
            out.insert(key, unquote(line.mid(eq + 1)));
    }
    return out;
}

Config::LoadError Config::load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return LoadError::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadError::Unreadable;
    const QHash<QString, QString> parsed = parse(file.readAll());
    // A file of comments alone also counts as empty.
    if (parsed.isEmpty())
        return LoadError::Empty;
    values() = parsed;
    return LoadError::None;
}

QString Config::value(const QString& key, const QString& fallback) {
    // A key present with an empty value returns that empty value, not the fallback.
    return values().value(key, fallback);
}

bool Config::contains(const QString& key) {
    return values().contains(key);
}

void Config::setValues(const QHash<QString, QString>& v) {
    values() = v;
}

void Config::setValue(const QString& key, const QString& value) {
    values().insert(key, value);
}
