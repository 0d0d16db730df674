/*
 * Opens the folder and file pickers and keeps the last chosen folder in QSettings. Each picker
 * starts at startFolder() and passes its result to remember(), so both share one remembered place.
 */
#include "view/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
constexpr char kLastFolderKey[] = "fileDialogs/lastFolder";
} // namespace

namespace FileDialogs {

QString startFolder() {
    const QString last = QSettings().value(QLatin1String(kLastFolderKey)).toString();
    // A remembered folder may since have been deleted or unplugged; isDir() is then false and the
    // next choice is tried.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void remember(const QString& chosen, bool isFolder) {
    // A cancelled dialog gives an empty path, which must not replace the remembered folder.
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A file "/home/u/a.csv" stores "/home/u"; a chosen folder stores itself.
    QSettings().setValue(QLatin1String(kLastFolderKey),
                         isFolder ? info.absoluteFilePath() : info.absolutePath());
}

QString pickFolder(QWidget* parent, const QString& caption) {
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, startFolder());
    remember(folder, true);
    return folder;
}

QString pickFile(QWidget* parent, const QString& caption, const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(parent, caption, startFolder(), filter);
    remember(file, false);
    return file;
}

} // namespace FileDialogs
