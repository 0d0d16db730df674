#pragma once

#include "platform/HttpResponse.h"

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

// The transport (Qt Network and Qt WebSockets) is a plugin of its own, opened the first time the
// program talks to the server, so that the start never loads those libraries and their TLS,
// Kerberos and proxy dependencies. This is all the program and the plugin share: plain C++ and Qt
// Core types, no symbol of either side. What to ask for, and what to make of the answer
// (redirects, logging, the configuration), stays with the program.

// One request, as it goes out.
struct HttpRequest {
    QByteArray verb;
    QUrl url;
    HeaderList headers;
    QByteArray body;
    int timeoutMs = 30000;    // for the whole transfer
    qint64 maxReplyBytes = 0; // a larger body fails the transfer
    // A body of announced length may be handed over in the buffer the transport received it into
    // (see HttpResponse::bodyStorage) rather than copied out of it.
    bool bodyInPlace = false;
    // A request that changes something on the server: it goes out at most once, on a connection
    // of its own, and the reply says whether it was sent whole (see TransportFailure).
    bool once = false;
};

// One reply, as it came. A redirect is not followed: its address is handed back.
struct HttpHop {
    HttpResponse response;
    QByteArray location; // the Location header, as sent
    qint64 elapsedMs = 0;
};

// One websocket connection, living on the thread that made it.
class WebSocketTransport {
public:
    struct Handlers {
        std::function<void(const QString& message)> text;
        // Refused, failed or lost (or closed by either side): nothing more comes.
        std::function<void(const QString& error)> closed;
    };

    virtual void open(const QUrl& url) = 0;
    // Sent at once when connected, else dropped.
    virtual void sendText(const QString& message) = 0;
    // Calls no handler any more, closes the connection and deletes the transport once control
    // returns to the event loop (it may be releasing itself from one of its own handlers).
    virtual void release() = 0;

protected:
    virtual ~WebSocketTransport() = default;
};

class NetworkPlugin {
public:
    virtual ~NetworkPlugin() = default;
    // Sends `request` and receives its whole reply on the plugin's network thread, which calls
    // `done` once, there.
    virtual void transfer(HttpRequest request, std::function<void(HttpHop)> done) = 0;
    virtual WebSocketTransport* createWebSocket(WebSocketTransport::Handlers handlers) = 0;
    // Makes the default TLS configuration (loading the TLS library) on the calling thread, so
    // that the first secure connection does not wait for it.
    virtual void preloadTls() = 0;
};

#define DD_NETWORK_PLUGIN_IID "com.drabellon.reception.NetworkPlugin/1"
Q_DECLARE_INTERFACE(NetworkPlugin, DD_NETWORK_PLUGIN_IID)
