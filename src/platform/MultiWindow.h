#pragma once

#include <QByteArray>
#include <QStringList>

// Opens further top-level windows of the program: each is a second process of the same
// executable, started with "multi_window", a window id and the JSON argument. The windows share
// nothing after the start.
namespace MultiWindow {

inline constexpr char kSubWindowMode[] = "multi_window";
// The environment variable that names the screen a sub window opens on: the screen of the
// window it was opened from.
inline constexpr char kScreenVariable[] = "RECEPTION_SCREEN";

// The start arguments of a sub window.
QStringList arguments(int windowId, const QByteArray& json);
// Starts a sub window with the argument text, on the screen named `screen` (empty: the process
// decides); false when the process could not be started.
bool createWindow(const QByteArray& json, const QString& screen = QString());

} // namespace MultiWindow
