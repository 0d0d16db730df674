/*
 * Resolves plugin paths against one process-wide folder, guarded by a mutex, and compares a plugin
 * file with its recorded size and checksum.
 */
#include "platform/PluginFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace {
struct Folder {
    QMutex mutex;
    QString path;
};
Folder& chosen() {
    static Folder f;
    return f;
}
} // namespace

namespace PluginFile {

QString folder() {
    Folder& f = chosen();
    QMutexLocker lock(&f.mutex);
    return f.path.isEmpty() ? QCoreApplication::applicationDirPath() : f.path;
}

void setFolder(const QString& path) {
    Folder& f = chosen();
    QMutexLocker lock(&f.mutex);
    f.path = path;
}

QString path(const QString& name) {
    // folder() takes the lock itself and returns a copy, so none is held here. An absolute `name`
    // comes back without the folder.
    return QDir(folder()).filePath(name);
}

QString damage(const QString& path, const Seal& seal) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1 is missing").arg(path);
    // The size is compared first because it needs no reading of the file. A default Seal has size
    // -1, which no file matches.
    if (info.size() != seal.size)
        return QStringLiteral("%1 has %2 bytes, not the %3 it was built with")
            .arg(path)
            .arg(info.size())
            .arg(seal.size);
    QFile file(path);
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !md5.addData(&file))
        return QStringLiteral("%1 cannot be read - %2").arg(path, file.errorString());
    // toHex() gives lowercase digits, so the seal's text must be lowercase too.
    if (md5.result().toHex() != seal.md5Hex)
        return QStringLiteral("%1 is not the file it was built as (checksum)").arg(path);
    return {};
}

} // namespace PluginFile
