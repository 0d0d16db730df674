#include "view/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstFrame::FirstFrame(QWidget* window, std::function<void()> work)
    : QObject(window), m_window(window), m_work(std::move(work)) {
    // The whole application is watched: a window covered by opaque children gets no paint event
    // of its own.
    qApp->installEventFilter(this);
}

void FirstFrame::after(QWidget* window, std::function<void()> work) {
    new FirstFrame(window, std::move(work));
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        qApp->removeEventFilter(this);
        // The rest of the window paints in the same pass; a zero timer fires after it.
        QTimer::singleShot(0, this, [this] {
            m_work();
            deleteLater();
        });
    }
    return false;
}
