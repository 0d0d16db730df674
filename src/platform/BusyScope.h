#pragma once

#include "platform/Rx.h"

#include <QPointer>

// An observable busy or loading flag of a controller, raised and lowered only by BusyScope, so
// that no path of an operation (success, failure, time-out, exception) can leave it raised.
// It follows the latest operation: an earlier one ending does not lower it under a later one,
// and the latest ending lowers it (whatever an earlier one still brings back is stale).
class BusyFlag : public RxBase {
public:
    using RxBase::RxBase;

    bool value() const { return m_raised; }
    bool operator()() const { return m_raised; }
    operator bool() const { return m_raised; }

private:
    friend class BusyScope;
    bool m_raised = false;
    quint64 m_latest = 0;
};

// Holds a flag raised for as long as it lives: made at the top of an operation (a coroutine),
// it lowers the flag however the operation ends. A flag that went away with its controller
// meanwhile is left alone.
class BusyScope {
public:
    explicit BusyScope(BusyFlag& flag) : m_flag(&flag), m_operation(++flag.m_latest) {
        if (!flag.m_raised) {
            flag.m_raised = true;
            Q_EMIT flag.changed();
        }
    }
    ~BusyScope() {
        if (m_flag && m_flag->m_latest == m_operation && m_flag->m_raised) {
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
