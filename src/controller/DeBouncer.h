#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Runs only the last of a burst of requests, once the burst has been quiet for the delay: a search
// box calls run() on every change and the search starts after typing pauses.
class DeBouncer : public QObject {
    Q_OBJECT
public:
    explicit DeBouncer(int milliseconds = 500, QObject* parent = nullptr);

    // Drops a pending action and schedules this one `milliseconds` from now.
    void run(std::function<void()> action);
    // Drops a pending action.
    void cancel() {
        m_timer.stop();
        m_action = nullptr;
    }
    bool isPending() const { return m_timer.isActive(); }
    int milliseconds() const { return m_timer.interval(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};
