#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where top-level windows of the program open, and how large they may be there: never larger,
// frame included, than the free area of their screen (the screen less its taskbar and docks).
namespace WindowPlacement {

// The name of the screen that shows `widget`'s window; empty when it is on none.
QString screenOf(const QWidget* widget);

// The free area of the screen named `screen`, the primary screen where no screen has that name.
QRect freeArea(const QString& screen);
// The free area of the screen that shows `widget`'s window.
QRect freeAreaOf(const QWidget* widget);
// While `area` is valid every screen is taken to have it as its free area, in place of its own:
// the windows are laid out as a screen of that size would show them (the tests look at small
// screens that way). An empty rectangle gives each screen its own again.
void assumeFreeArea(const QRect& area);

// The size of a window that wants `wanted` on a free area `room`, its frame taking `frame` around
// it: the wanted size, cut to what the room holds.
QSize boundedSize(const QSize& wanted, const QRect& room, const QMargins& frame = {});
// Where a window whose frame is `outer` large stands centred in `room`: inside the room, at its
// top or left edge where the window is larger.
QPoint centredIn(const QSize& outer, const QRect& room);

// Places `window` at the centre of the free area of the screen named `screen` (the primary screen
// where no screen has that name).
void centreOn(QWidget* window, const QString& screen);

// Gives `window` its size and minimum size, `wanted`, no larger than `room` holds with the
// window's frame. A window that was cut stands inside the room. Where the frame becomes known
// only once the window is shown, the window is fitted again after its first frame (refit).
// Answers whether the window was cut.
bool fitInto(QWidget* window, const QSize& wanted, const QRect& room);
// Fits a window that wanted `wanted` to `room` again with the frame it has now, where that
// gives it another size than it has or where its frame stands outside the room, and places it
// inside the room then. Answers whether it did.
bool refit(QWidget* window, const QSize& wanted, const QRect& room);

// Cuts a dialog's size and minimum size, as set, to the free area of the screen its parent is on,
// with room for a frame like its parent window's.
void fitDialog(QWidget* dialog);

} // namespace WindowPlacement
