#include "view/WindowPlacement.h"

#include "view/FirstFrame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QRect& assumedFreeArea() {
    static QRect area;
    return area;
}

// The frame the window system draws around `window`: known once the window exists on some
// systems, only once it is shown on others; none until then.
QMargins frameOf(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

namespace WindowPlacement {

namespace {
// Puts `window` with its frame inside `room` by the place of its content, reckoned from the frame
// the window system tells now. A move by the frame's place would take the frame the toolkit
// measured earlier, which may still be none where the window system drew it only after the
// window was shown: the content would then stand at the room's corner and the title bar above
// the screen.
void placeInside(QWidget* window, const QRect& room) {
    if (!room.isValid())
        return;
    const QMargins frame = frameOf(window);
    const QPoint outer = centredIn(window->size().grownBy(frame), room);
    window->setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), window->size()));
}
} // namespace

QString screenOf(const QWidget* widget) {
    const QScreen* screen = widget ? widget->window()->screen() : nullptr;
    return screen ? screen->name() : QString();
}

QRect freeArea(const QString& screen) {
    if (assumedFreeArea().isValid())
        return assumedFreeArea();
    QScreen* target = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (!screen.isEmpty() && s->name() == screen)
            target = s;
    return target ? target->availableGeometry() : QRect();
}

QRect freeAreaOf(const QWidget* widget) {
    return freeArea(screenOf(widget));
}

void assumeFreeArea(const QRect& area) {
    assumedFreeArea() = area;
}

QSize boundedSize(const QSize& wanted, const QRect& room, const QMargins& frame) {
    if (!room.isValid())
        return wanted;
    const QSize inside = room.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    return wanted.boundedTo(inside);
}

QPoint centredIn(const QSize& outer, const QRect& room) {
    const QPoint centred = room.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // Pushed back inside at the far edge first: a window larger than the room keeps its top and
    // left edges, where its title and first controls are, on the screen.
    const int x = qMin(centred.x(), room.left() + room.width() - outer.width());
    const int y = qMin(centred.y(), room.top() + room.height() - outer.height());
    return {qMax(room.left(), x), qMax(room.top(), y)};
}

void centreOn(QWidget* window, const QString& screen) {
    const QRect room = freeArea(screen);
    if (!room.isValid())
        return;
    // Made now, the window has its frame on systems that know it before the window is shown;
    // elsewhere its own size is centred.
    window->winId();
    window->move(centredIn(window->size().grownBy(frameOf(window)), room));
}

bool fitInto(QWidget* window, const QSize& wanted, const QRect& room) {
    // Made now, the window has its frame on systems that know it before the window is shown.
    window->winId();
    const QSize size = boundedSize(wanted, room, frameOf(window));
    window->setMinimumSize(size);
    window->resize(size);
    const bool cut = size != wanted;
    if (cut)
        placeInside(window, room);
    FirstFrame::after(window, [w = QPointer<QWidget>(window), wanted, room] {
        if (w)
            refit(w, wanted, room);
    });
    return cut;
}

bool refit(QWidget* window, const QSize& wanted, const QRect& room) {
    const QMargins frame = frameOf(window);
    const QSize fitting = boundedSize(wanted, room, frame);
    const QRect outer(window->geometry().topLeft() - QPoint(frame.left(), frame.top()),
                      window->size().grownBy(frame));
    if (fitting == window->size() && (!room.isValid() || room.contains(outer)))
        return false;
    window->setMinimumSize(fitting);
    window->resize(fitting);
    placeInside(window, room);
    return true;
}

void fitDialog(QWidget* dialog) {
    const QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    const QRect room = freeAreaOf(parent);
    const QMargins frame = frameOf(parent);
    dialog->setMinimumSize(boundedSize(dialog->minimumSize(), room, frame));
    dialog->resize(boundedSize(dialog->size(), room, frame));
}

} // namespace WindowPlacement
