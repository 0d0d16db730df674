#pragma once

#include <QHash>
#include <QString>

// The key/value configuration file read once at start (`assets/config/.env`): KEY=VALUE lines,
// `#` comments and blank lines; spaces and one pair of surrounding quotes are trimmed.
class Config {
public:
    enum class LoadError { None, Missing, Unreadable, Empty };

    // Replaces the loaded values with the file's. A missing, unreadable or empty file leaves the
    // previous values and is reported, so that start-up can tell the user which file is wrong.
    static LoadError load(const QString& path);
    static QHash<QString, QString> parse(const QByteArray& text);

    static QString value(const QString& key, const QString& fallback = {});
    static bool contains(const QString& key);

    // For tests and the demo set-up: replace or adjust the loaded values directly.
    static void setValues(const QHash<QString, QString>& values);
    static void setValue(const QString& key, const QString& value);

private:
    static QHash<QString, QString>& values();
};
