#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTest>

// A plugin file that cannot be opened, for the tests of what the program does without one of its
// plugins: the rows name the two ways (no file at all, or bytes that are not a library), and
// place() puts the row's file at `path` (an empty answer when it could not be written).
namespace BrokenPlugin {

inline void addRows() {
    QTest::addColumn<QByteArray>("pluginBytes");
    QTest::newRow("plugin missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("\x7f"
                                                 "ELF but not really");
}

inline QString place(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    if (bytes.isEmpty())
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace BrokenPlugin
