#pragma once

#include <QObject>
#include <QPointer>

// Raises a controller's busy flag for as long as a coroutine runs and lowers it when the
// coroutine ends, unless the controller was destroyed meanwhile (the flag went with it).
class BusyScope {
public:
    BusyScope(QObject* owner, bool& flag) : m_owner(owner), m_flag(flag) { m_flag = true; }
    ~BusyScope() {
        if (m_owner)
            m_flag = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<QObject> m_owner;
    bool& m_flag;
};
