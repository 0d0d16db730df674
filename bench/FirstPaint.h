#pragma once

// The first frame of a start, as the start-up benchmark's children report it: the monotonic clock
// when the first paint pass that paints a chosen widget has ended. Needs only Qt Widgets, so that
// the bare windows link nothing else.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>

inline qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints "<what> <monotonic ns>" on the standard output, for the parent to read.
inline void reportMoment(const char* what) {
    std::printf("%s %lld\n", what, static_cast<long long>(monotonicNs()));
    std::fflush(stdout);
}

// Calls `done` once, when the first paint pass that paints a widget that `matches` has ended.
// Watches the whole application, because showing a window may paint it at once, and a window
// covered by opaque children gets no paint event of its own.
class FirstPaint : public QObject {
public:
    static bool anyWidget(QWidget*) { return true; }

    FirstPaint(std::function<bool(QWidget*)> matches, std::function<void()> done)
        : m_matches(std::move(matches)), m_done(std::move(done)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            m_matches(static_cast<QWidget*>(watched))) {
            m_seen = true;
            qApp->removeEventFilter(this);
            // The children paint after their parent in the same pass; a zero timer fires after it.
            QTimer::singleShot(0, this, [this] { m_done(); });
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_matches;
    std::function<void()> m_done;
    bool m_seen = false;
};
