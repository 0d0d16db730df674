#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// Where one of the program's plugins is opened from: beside the program, as an installation puts
// it, else where the build put it (for the tests and the benchmarks, which run elsewhere).
inline QString pluginFileBesideProgram(const QString& name, const QString& built) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    return QFileInfo::exists(beside) ? beside : built;
}
