#pragma once

#include "platform/Rx.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

// The automatic refresh of a list: an interval chosen from a menu (0 seconds is manual), the
// seconds left, and a tick every second. The tick after 0 asks for a refresh (`expired`) and
// counts down again from the interval at once, without waiting for the refresh, so a refresh
// that fails or hangs never stops the countdown: an interval of N seconds refreshes every N + 1
// seconds.
class RefreshCountdown : public QObject {
    Q_OBJECT
public:
    using Choices = QList<QPair<QString, int>>; // label and seconds, in menu order

    explicit RefreshCountdown(Choices choices, QObject* parent = nullptr);

    const Choices choices;
    Rx<int> interval{0};  // seconds; 0 is manual
    Rx<int> remaining{0}; // seconds left until the next refresh

    // (Re)starts the countdown from `interval`; for 0 it stops it.
    void start();
    // One second: counts down, or at zero asks for a refresh and starts over.
    void tick();
    bool isRunning() const { return m_timer.isActive(); }
    // The tick's period in milliseconds (tests slow it down to drive tick() themselves).
    void setTickInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    void stop() { m_timer.stop(); }

Q_SIGNALS:
    void expired();

private:
    QTimer m_timer;
};
