#pragma once

#include "platform/OffThread.h"

#include <QSemaphore>
#include <QThreadPool>
#include <memory>

// Holds every thread of the lists' pool until it goes, so that work handed to the pool meanwhile
// waits in its queue.
class PoolHeldBusy {
public:
    PoolHeldBusy() {
        QThreadPool* pool = &OffThread::pool();
        m_threads = pool->maxThreadCount();
        QSemaphore started;
        for (int i = 0; i < m_threads; ++i)
            pool->start([&started, gate = m_gate] {
                started.release();
                gate->acquire();
            });
        started.acquire(m_threads);
    }
    // The pool's threads may still be leaving acquire() when this is gone: they share the gate.
    ~PoolHeldBusy() { m_gate->release(m_threads); }
    PoolHeldBusy(const PoolHeldBusy&) = delete;
    PoolHeldBusy& operator=(const PoolHeldBusy&) = delete;

private:
    int m_threads = 0;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
};
