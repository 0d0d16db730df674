#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs work once a window has shown its first frame, so that work the first frame does not need
// (a library load on a pool thread, say) does not compete with it for the processor. Showing a
// window does not paint it at once: the paint comes from the event loop, after anything queued
// with a zero timer during the start.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    // Calls `work` once, from the event loop, when the first paint pass that paints a widget of
    // `window` has ended. Nothing is called when the window goes before it is painted.
    static void after(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstFrame(QWidget* window, std::function<void()> work);

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
};
