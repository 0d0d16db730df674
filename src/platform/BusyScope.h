#pragma once

#include "platform/Rx.h"

#include <QPointer>

// An observable busy or loading flag of a controller, raised and lowered only by BusyScope, so
// that no path of an operation (success, failure, time-out, exception) can leave it raised.
// By default it follows the latest operation: an earlier one ending does not lower it under a
// later one, and the latest ending lowers it (whatever an earlier one still brings back is
// stale). A flag that holds for any operation stays up until all have ended.
class BusyFlag : public RxBase {
public:
    enum class Holds { Latest, Any };
    explicit BusyFlag(Holds holds = Holds::Latest) : m_holds(holds) {}

    bool value() const { return m_raised; }
    bool operator()() const { return m_raised; }
    operator bool() const { return m_raised; }

private:
    friend class BusyScope;
    const Holds m_holds;
    bool m_raised = false;
    quint64 m_latest = 0;
    int m_running = 0;
};

// Holds a flag raised for as long as it lives: made at the top of an operation (a coroutine),
// it lowers the flag however the operation ends. A flag that went away with its controller
// meanwhile is left alone.
class BusyScope {
public:
    explicit BusyScope(BusyFlag& flag) : m_flag(&flag), m_operation(++flag.m_latest) {
        ++flag.m_running;
        if (!flag.m_raised) {
            flag.m_raised = true;
            Q_EMIT flag.changed();
        }
    }
    ~BusyScope() {
        if (!m_flag)
            return;
        const bool last = --m_flag->m_running == 0;
        const bool ends =
            m_flag->m_holds == BusyFlag::Holds::Any ? last : m_flag->m_latest == m_operation;
        if (ends && m_flag->m_raised) {
            m_flag->m_raised = false;
            Q_EMIT m_flag->changed();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<BusyFlag> m_flag;
    quint64 m_operation;
};
