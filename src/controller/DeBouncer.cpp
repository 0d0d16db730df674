#include "controller/DeBouncer.h"

DeBouncer::DeBouncer(int milliseconds, QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(milliseconds);
    // A coarse timer may fire up to 5 % early; the delay is a promise to the user's typing.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Taken out first: the action may call run() again.
        auto action = std::move(m_action);
        m_action = nullptr;
        if (action)
            action();
    });
}

void DeBouncer::run(std::function<void()> action) {
    m_timer.stop();
    m_action = std::move(action);
    m_timer.start();
}
