#include "platform/MultiWindow.h"

#include <QCoreApplication>
#include <QProcess>

namespace MultiWindow {

QStringList arguments(int windowId, const QByteArray& json) {
    return {QString::fromLatin1(kSubWindowMode), QString::number(windowId),
            QString::fromUtf8(json)};
}

bool createWindow(const QByteArray& json) {
    static int lastWindowId = 0;
    // Handed over as one argument of a direct start, never through a shell.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                   arguments(++lastWindowId, json));
}

} // namespace MultiWindow
