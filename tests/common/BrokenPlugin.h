#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTest>

// A plugin file that cannot be opened, for the tests of what the program does without one of its
// plugins: the rows name the ways (no file at all, bytes that are not a library, and the real
// plugin `real` damaged: one byte changed, or cut short), and place() puts the row's file at
// `path` (an empty answer when it could not be written).
namespace BrokenPlugin {

inline void addRows(const QString& real) {
    QTest::addColumn<QByteArray>("pluginBytes");
    QTest::newRow("plugin missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("\x7f"
                                                 "ELF but not really");
    QFile file(real);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(real));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 4096);
    // A changed byte amid the code or its tables: the dynamic loader may well open it, and the
    // program would run damaged code.
    QByteArray changed = bytes;
    changed[changed.size() / 2] = char(~changed.at(changed.size() / 2));
    QTest::newRow("one byte changed") << changed;
    // As an interrupted copy leaves it: the loader maps pages the file no longer has.
    QTest::newRow("cut short") << bytes.left(bytes.size() * 3 / 4);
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
