#include "DemoPresence.h"

#include "DemoData.h"
#include "FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

namespace {
const QString kEnginePath = QStringLiteral("/socket.io/");
const QString kNamespace = QStringLiteral("/");

// An id as the usual server makes them: random, URL-safe.
QString presenceSid() {
    QByteArray bytes(15, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
}

QString compactJson(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A namespace other than the main one is written before the payload, followed by a comma.
QString namespacePrefix(const QString& nsp) {
    return nsp == kNamespace ? QString() : nsp + u',';
}
} // namespace

struct DemoPresence::Peer {
    std::unique_ptr<QWebSocket> socket;
    QString userId;
    bool joined = false;
    QTimer pingTimer;
    QTimer pongTimer;
};

DemoPresence::DemoPresence(FakeServer& server, DemoData& data)
    : DemoPresence(server, data, Timing{}) {}

DemoPresence::DemoPresence(FakeServer& server, DemoData& data, Timing timing)
    : m_server(server), m_data(data), m_timing(timing) {
    // Connecting this signal is what makes the HTTP server hand the websocket upgrades over
    // instead of refusing them.
    connect(&m_server, &FakeServer::newWebSocketConnection, this, &DemoPresence::accept);
}

DemoPresence::~DemoPresence() {
    for (const auto& peer : m_peers)
        if (peer->socket)
            peer->socket->disconnect(this);
}

QStringList DemoPresence::connectedUsers() const {
    QStringList ids;
    for (const auto& peer : m_peers)
        if (peer->joined)
            ids << peer->userId;
    return ids;
}

void DemoPresence::accept() {
    while (m_server.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_server.nextPendingWebSocketConnection();
        if (!socket)
            return;
        const QUrl url = socket->requestUrl();
        const QUrlQuery query(url);
        // Only Engine.IO 4 over a websocket is spoken here, as the program speaks it.
        if (url.path() != kEnginePath ||
            query.queryItemValue(QStringLiteral("EIO")) != QLatin1String("4") ||
            query.queryItemValue(QStringLiteral("transport")) != QLatin1String("websocket")) {
            socket->close(QWebSocketProtocol::CloseCodeProtocolError,
                          QStringLiteral("unsupported transport"));
            socket.release()->deleteLater();
            continue;
        }
        Peer& peer = *m_peers.emplace_back(std::make_unique<Peer>());
        peer.socket = std::move(socket);
        peer.userId = query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded);
        peer.pingTimer.setInterval(m_timing.pingIntervalMs);
        peer.pongTimer.setSingleShot(true);
        peer.pongTimer.setInterval(m_timing.pingTimeoutMs);
        connect(&peer.pingTimer, &QTimer::timeout, this, [this, &peer] { ping(peer); });
        connect(&peer.pongTimer, &QTimer::timeout, this, [this, &peer] { drop(peer); });
        connect(peer.socket.get(), &QWebSocket::textMessageReceived, this,
                [this, &peer](const QString& message) { onMessage(peer, message); });
        connect(peer.socket.get(), &QWebSocket::disconnected, this, [this, &peer] { drop(peer); });
        if (peer.socket->state() != QAbstractSocket::ConnectedState) { // gone before it was seen
            drop(peer);
            continue;
        }

        peer.socket->sendTextMessage(u'0' + compactJson({{"sid", presenceSid()},
                                                         {"upgrades", QJsonArray()},
                                                         {"pingInterval", m_timing.pingIntervalMs},
                                                         {"pingTimeout", m_timing.pingTimeoutMs},
                                                         {"maxPayload", 1000000}}));
        peer.pingTimer.start();
    }
}

void DemoPresence::onMessage(Peer& peer, const QString& message) {
    if (message.isEmpty())
        return;
    switch (message.at(0).unicode()) {
    case '1': // the client closes the transport
        drop(peer);
        return;
    case '2': // a ping of the client's own: answered as the server's are
        peer.socket->sendTextMessage(u'3' + message.mid(1));
        return;
    case '3': // the answer to the server's ping
        peer.pongTimer.stop();
        return;
    case '4':
        onSocketPacket(peer, message.mid(1));
        return;
    default: // upgrade and noop have no use over a websocket
        return;
    }
}

void DemoPresence::onSocketPacket(Peer& peer, const QString& packet) {
    if (packet.isEmpty())
        return;
    const QChar type = packet.at(0);
    QString nsp = kNamespace;
    if (packet.size() > 1 && packet.at(1) == u'/') {
        const qsizetype comma = packet.indexOf(u',', 1);
        nsp = comma < 0 ? packet.mid(1) : packet.mid(1, comma - 1);
    }
    if (type == u'0') { // joining a namespace
        if (nsp != kNamespace) {
            peer.socket->sendTextMessage(QStringLiteral("44") + namespacePrefix(nsp) +
                                         compactJson({{"message", "Invalid namespace"}}));
            return;
        }
        if (peer.joined)
            return;
        peer.joined = true;
        peer.socket->sendTextMessage(QStringLiteral("40") + compactJson({{"sid", presenceSid()}}));
        Q_EMIT logLine(QStringLiteral("Presence: %1 connected").arg(who(peer)));
    } else if (type == u'1' && nsp == kNamespace && peer.joined) { // leaving it
        peer.joined = false;
        Q_EMIT logLine(QStringLiteral("Presence: %1 left").arg(who(peer)));
    }
    // Events: the program sends none, and the server acts on none.
}

void DemoPresence::ping(Peer& peer) {
    if (peer.pongTimer.isActive())
        return; // the last ping is still waiting for its answer
    peer.socket->sendTextMessage(QStringLiteral("2"));
    peer.pongTimer.start();
}

void DemoPresence::drop(Peer& peer) {
    const auto it = std::find_if(m_peers.begin(), m_peers.end(),
                                 [&peer](const auto& p) { return p.get() == &peer; });
    if (it == m_peers.end())
        return;
    // Freed once control is back in the event loop: this may run in a signal of its socket or
    // of one of its timers.
    std::shared_ptr<Peer> gone(std::move(*it));
    m_peers.erase(it);
    gone->pingTimer.stop();
    gone->pongTimer.stop();
    gone->socket->disconnect(this);
    if (gone->socket->state() != QAbstractSocket::UnconnectedState)
        gone->socket->close(QWebSocketProtocol::CloseCodeGoingAway);
    gone->socket.release()->deleteLater();
    if (gone->joined)
        Q_EMIT logLine(QStringLiteral("Presence: %1 left").arg(who(*gone)));
    QTimer::singleShot(0, this, [gone] {});
}

QString DemoPresence::who(const Peer& peer) const {
    // The id comes from the client: only a number is written into the log as it came.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,10}$"));
    if (!number.match(peer.userId).hasMatch())
        return QStringLiteral("a user without a valid id");
    const DemoMember* member = m_data.memberById(peer.userId.toInt());
    return member ? QStringLiteral("%1 (user %2)").arg(member->name, peer.userId)
                  : QStringLiteral("user %1").arg(peer.userId);
}
