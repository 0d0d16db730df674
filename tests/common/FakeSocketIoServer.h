#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <list>

// Just enough of a socket.io server on 127.0.0.1 for the client's tests: it sends the Engine.IO
// open packet, answers namespace connects and records what each connection received. The test
// drives the rest (pings, events, drops) through the recorded connections.
class FakeSocketIoServer {
public:
    struct Connection {
        QPointer<QWebSocket> socket;
        QUrl url; // the handshake's request URL, query included
        QStringList received;
        qint64 openedAtMs = 0;
        qint64 closedAtMs = -1;

        bool isOpen() const { return closedAtMs < 0; }
        QString query(const QString& key) const {
            return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
        }
        void send(const QString& packet) {
            if (socket)
                socket->sendTextMessage(packet);
        }
    };

    // What the server does on its own; set before the client connects.
    bool sendOpenPacket = true;
    int pingIntervalMs = 25000;
    int pingTimeoutMs = 20000;
    QString connectReply = QStringLiteral("{\"sid\":\"nsp-sid\"}"); // empty: never answers "40"
    QString refusal; // when set, a namespace connect is refused with this payload

    ~FakeSocketIoServer() {
        for (Connection& c : m_connections)
            delete c.socket;
    }
    FakeSocketIoServer(const FakeSocketIoServer&) = delete;
    FakeSocketIoServer& operator=(const FakeSocketIoServer&) = delete;

    explicit FakeSocketIoServer(quint16 port = 0)
        : m_server(QStringLiteral("fake"), QWebSocketServer::NonSecureMode) {
        m_clock.start();
        m_server.listen(QHostAddress::LocalHost, port);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server,
                         [this] { accept(); });
    }

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // The base address as API_HOST holds it, with an optional path (the namespace).
    QString httpUrl(const QString& path = {}) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
    }
    qint64 nowMs() const { return m_clock.elapsed(); }

    int count() const { return int(m_connections.size()); }
    Connection& at(int i) { return *std::next(m_connections.begin(), i); }
    Connection& last() { return m_connections.back(); }

private:
    void accept() {
        while (QWebSocket* ws = m_server.nextPendingConnection()) {
            Connection& c = m_connections.emplace_back();
            c.socket = ws;
            c.url = ws->requestUrl();
            c.openedAtMs = nowMs();
            QObject::connect(ws, &QWebSocket::textMessageReceived, &m_server,
                             [this, &c](const QString& m) { onMessage(c, m); });
            // A connection that ended is let go; until the server goes, nothing else frees it.
            QObject::connect(ws, &QWebSocket::disconnected, &m_server, [this, &c, ws] {
                if (c.closedAtMs < 0)
                    c.closedAtMs = nowMs();
                ws->deleteLater();
            });
            if (sendOpenPacket)
                c.send(QStringLiteral("0{\"sid\":\"engine-sid\",\"upgrades\":[],"
                                      "\"pingInterval\":%1,\"pingTimeout\":%2,"
                                      "\"maxPayload\":1000000}")
                           .arg(pingIntervalMs)
                           .arg(pingTimeoutMs));
        }
    }
    void onMessage(Connection& c, const QString& message) {
        c.received << message;
        // "40" or "40/nsp," joins a namespace; the reply names the same namespace.
        if (!message.startsWith(QLatin1String("40")))
            return;
        if (!refusal.isEmpty())
            c.send(QStringLiteral("44") + message.mid(2) + refusal);
        else if (!connectReply.isEmpty())
            c.send(message + connectReply);
    }

    QWebSocketServer m_server;
    QElapsedTimer m_clock;
    std::list<Connection> m_connections; // stable addresses for the lambdas above
};
