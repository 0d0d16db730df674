/*
 * Declares a websocket transport that its owner ends with `release`, after which no handler is
 * called and the object deletes itself.
 */
#pragma once

#include "platform/NetworkPlugin.h"

#include <QObject>
#include <QWebSocket>

// A websocket connection through Qt WebSockets.
class QtWebSocketTransport : public QObject, public WebSocketTransport {
public:
    explicit QtWebSocketTransport(Handlers handlers);

    void open(const QUrl& url) override;
    void sendText(const QString& message) override;
    void release() override;

private:
    Handlers m_handlers;
    QWebSocket m_socket;
    bool m_released = false;
};
