/*
 * Asks the desktop to show a file or folder and reports only whether the request could be started.
 */
#include "view/FileExplorer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool showFileInExplorer(const QString& path) {
    const QFileInfo file(path);
#ifdef Q_OS_WIN
    return QProcess::startDetached(
        QStringLiteral("explorer.exe"),
        {QStringLiteral("/select,"), QDir::toNativeSeparators(file.absoluteFilePath())});
#else
    // absolutePath() drops the file name, so the folder opens and not the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
#endif
}

bool showFolderInExplorer(const QString& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(folder).absolutePath()));
}
