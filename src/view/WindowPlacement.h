#pragma once

#include <QString>

class QWidget;

// Where top-level windows of the program open.
namespace WindowPlacement {

// The name of the screen that shows `widget`'s window; empty when it is on none.
QString screenOf(const QWidget* widget);
// Places `window` at the centre of the screen named `screen` (the primary screen where no
// screen has that name), inside the screen's free area where it is larger than that.
void centreOn(QWidget* window, const QString& screen);

} // namespace WindowPlacement
