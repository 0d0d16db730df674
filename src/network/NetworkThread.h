#pragma once

#include <QThread>

class QNetworkAccessManager;

// The thread every transfer runs on, with one QNetworkAccessManager for the whole run, so that
// connections and TLS sessions are reused. Replies are received there chunk by chunk, so that tens
// of megabytes of a list never pass through the window's thread. The thread ends with the
// application object.
class NetworkThread {
public:
    static NetworkThread& instance();

    // An object living on the thread, to run work through.
    QObject* context() const { return m_context; }
    // Made on first use; only on the network thread.
    QNetworkAccessManager& manager();
    // A further manager, set up as the shared one, with connections of its own; only on the
    // network thread. The caller deletes it.
    QNetworkAccessManager* makeManager();

private:
    NetworkThread();

    QThread m_thread;
    QObject* m_context = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
};
