#include "view/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppPaths::configFile() {
    const QString chosen = qEnvironmentVariable(kConfigFileVariable);
    if (!chosen.isEmpty())
        return chosen;
    return asset(QStringLiteral("assets/config/.env"));
}

QString AppPaths::asset(const QString& relativePath) {
    const QStringList roots = {QCoreApplication::applicationDirPath(), QDir::currentPath(),
                               QStringLiteral(DD_SOURCE_DIR)};
    for (const QString& root : roots) {
        const QString candidate = QDir(root).filePath(relativePath);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(relativePath);
}
