/*
 * Starts another copy of the running executable as a detached process, passing mode, id and JSON
 * as arguments and the screen through the environment.
 */
#include "platform/MultiWindow.h"

#include <QCoreApplication>
#include <QProcess>

namespace MultiWindow {

QStringList arguments(int windowId, const QByteArray& json) {
    return {QString::fromLatin1(kSubWindowMode), QString::number(windowId),
            QString::fromUtf8(json)};
}

bool createWindow(const QByteArray& json, const QString& screen) {
    // Counted per process: the first window opened here gets 1.
    static int lastWindowId = 0;
    // Handed over as one argument of a direct start, never through a shell.
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(arguments(++lastWindowId, json));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits this environment, so a value this process was itself started with must be
    // removed.
    if (screen.isEmpty())
        environment.remove(QLatin1String(kScreenVariable));
    else
        environment.insert(QLatin1String(kScreenVariable), screen);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

} // namespace MultiWindow
