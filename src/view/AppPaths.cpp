#include "view/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppPaths::configFile() {
    const QString relative = QStringLiteral("assets/config/.env");
    const QStringList roots = {QCoreApplication::applicationDirPath(), QDir::currentPath(),
                               QStringLiteral(DD_SOURCE_DIR)};
    for (const QString& root : roots) {
        const QString candidate = QDir(root).filePath(relative);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}
