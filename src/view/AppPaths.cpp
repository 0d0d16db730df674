/*
 * Picks the configuration file's path by trying places in a fixed order.
 */
#include "view/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppPaths::configFile() {
    const QString chosen = qEnvironmentVariable(kConfigFileVariable);
    // A variable set to nothing counts as unset; a named file is returned without checking that it
    // exists.
    if (!chosen.isEmpty())
        return chosen;
    const QString relative = QStringLiteral("assets/config/.env");
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(relative);
    if (QFileInfo::exists(beside))
        return beside;
    const QString working = QDir::current().filePath(relative);
    return QFileInfo::exists(working) ? working : beside;
}
