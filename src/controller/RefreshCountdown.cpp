/*
 * Counts down on a timer, one second per tick by default, whose timeouts call tick(); at zero
 * tick() restarts through start().
 */
#include "controller/RefreshCountdown.h"

RefreshCountdown::RefreshCountdown(Choices choices, QObject* parent)
    : QObject(parent), choices(std::move(choices)) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &RefreshCountdown::tick);
}

void RefreshCountdown::start() {
    m_timer.stop();
    if (interval() <= 0)
        return;
    remaining.set(interval());
    m_timer.start();
}

void RefreshCountdown::tick() {
    if (remaining() >= 1) {
        remaining.set(remaining() - 1);
        return;
    }
    m_timer.stop();
    Q_EMIT expired();
    // start() reads `interval` afresh, so an interval set to 0 by a directly connected expired()
    // handler ends the countdown here.
    start();
}
