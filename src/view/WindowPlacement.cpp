#include "view/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

QString screenOf(const QWidget* widget) {
    const QScreen* screen = widget ? widget->window()->screen() : nullptr;
    return screen ? screen->name() : QString();
}

void centreOn(QWidget* window, const QString& screen) {
    QScreen* target = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens())
        if (!screen.isEmpty() && s->name() == screen)
            target = s;
    if (!target)
        return;
    const QRect room = target->availableGeometry();
    // The frame is not known before the window is shown: the window's own size is centred.
    const QSize size = window->size();
    const int x = qMax(room.left(), room.center().x() - size.width() / 2);
    const int y = qMax(room.top(), room.center().y() - size.height() / 2);
    window->move(x, y);
}

} // namespace WindowPlacement
