/*
 * Speaks HTTP/1.1 directly over TCP sockets so that it can break the protocol on purpose.
 * onReadable() gathers bytes per connection in m_pending, cuts whole requests out of them, records
 * each one and passes it to respond(), which looks up the path's Behaviour and writes, stays
 * silent or closes. An entry in m_pending also marks a connection as still in use: the code that
 * closes a connection removes the entry first, and onReadable() checks for it before it reads on.
 */
#include "FaultServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {
QByteArray statusLine(int status) {
    return "HTTP/1.1 " + QByteArray::number(status) + " Fault\r\n";
}
} // namespace

FaultServer::FaultServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // Takes every waiting connection, as several can be queued by the time the slot runs.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            ++m_connections;
            m_pending.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
            // The socket is the sender of this signal, so it is deleted later and not on the spot.
            // Its entry may already be gone when the server did the closing; the removal then does
            // nothing.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

FaultServer::~FaultServer() = default;

bool FaultServer::start() {
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 FaultServer::port() const {
    return m_server->serverPort();
}

QString FaultServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FaultServer::setBehaviour(const QString& path, const Behaviour& behaviour) {
    m_behaviours.insert(path, behaviour);
}

void FaultServer::answer(const QString& path, int status, const QByteArray& body) {
    setBehaviour(path, {Fault::Answer, status, body, {}, -1, {}});
}

void FaultServer::neverAnswer(const QString& path) {
    setBehaviour(path, {Fault::NeverAnswer, 0, {}, {}, -1, {}});
}

void FaultServer::cutBody(const QString& path, const QByteArray& sent, qint64 announcedLength,
                          const QByteArray& headers) {
    // An announced length above the size of `sent` makes the client wait for bytes that do not
    // come: "abc" announced as 10 leaves 7 missing when the connection closes.
    setBehaviour(path, {Fault::CutBody, 200, sent, {}, announcedLength, headers});
}

void FaultServer::redirect(const QString& path, const QByteArray& location, int status) {
    setBehaviour(path, {Fault::Redirect, status, {}, location, -1, {}});
}

void FaultServer::answerUnannounced(const QString& path, const QByteArray& body) {
    setBehaviour(path, {Fault::Unannounced, 200, body, {}, -1, {}});
}

void FaultServer::closeAfterReading(const QString& path) {
    setBehaviour(path, {Fault::CloseAfterReading, 0, {}, {}, -1, {}});
}

void FaultServer::cutStatusLine(const QString& path) {
    setBehaviour(path, {Fault::CutStatusLine, 200, {}, {}, -1, {}});
}

void FaultServer::closeConnections() {
    // The keys are copied and the map emptied first, because disconnecting can emit disconnected()
    // at once, and that handler changes m_pending.
    const QList<QTcpSocket*> open = m_pending.keys();
    m_pending.clear();
    for (QTcpSocket* socket : open)
        socket->disconnectFromHost();
}

void FaultServer::reset() {
    m_behaviours.clear();
    m_paths.clear();
    m_received.clear();
    m_connections = 0;
    // Open connections stay: a client may still hold them for its next request, and cutting
    // them under it would race with that request.
}

QList<FaultServer::Received> FaultServer::receivedAt(const QString& path) const {
    QList<Received> at;
    for (const Received& r : m_received)
        if (r.path == path)
            at << r;
    return at;
}

void FaultServer::onReadable(QTcpSocket* socket) {
    // A request can come in pieces and several can come together, so the bytes are kept between
    // calls and the loop runs until no whole request is left.
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Splitting at "\n" leaves a "\r" at the end of a line; the trimmed() calls below take it
        // off.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        qint64 length = 0;
        QHash<QByteArray, QByteArray> headers;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            headers.insert(name, line.mid(colon + 1).trimmed());
            if (name == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
        // The 4 is the length of the blank line's "\r\n\r\n". With the head ending at 50 and a
        // length of 10, nothing is handled before 64 bytes are in.
        if (buffer.size() < headEnd + 4 + length)
            return;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        // Keeps the path without its query: "/a?b=1" is looked up and recorded as "/a".
        const QString path = requestLine.size() > 1
                                 ? QUrl(QString::fromLatin1(requestLine.at(1))).path()
                                 : QString();
        m_received.append({path, requestLine.value(0), headers.value("content-type"),
                           buffer.mid(headEnd + 4, length)});
        buffer.remove(0, headEnd + 4 + length);
        m_paths << path;
        m_lastHeaders = headers;
        Q_EMIT requestReceived(path);
        respond(socket, path);
        // `buffer` refers into m_pending, so once respond() has removed the entry the loop must
        // not touch it again.
        if (!m_pending.contains(socket))
            return; // closed by the reply
    }
}

void FaultServer::respond(QTcpSocket* socket, const QString& path) {
    // A path with no behaviour set gets a 404 with an empty body, and its connection stays open.
    const Behaviour b = m_behaviours.value(path, Behaviour{Fault::Answer, 404, {}, {}, -1, {}});
    switch (b.fault) {
    case Fault::NeverAnswer:
        return;
    case Fault::CloseAfterReading:
    case Fault::CutStatusLine:
        if (b.fault == Fault::CutStatusLine)
            socket->write("HTTP/1.1 20");
        // The entry goes before the socket closes, which is how onReadable() learns to stop.
        // disconnectFromHost() still sends what was written before it closes.
        m_pending.remove(socket);
        socket->disconnectFromHost();
        return;
    case Fault::Answer:
        socket->write(statusLine(b.status) + "Content-Type: application/json; charset=utf-8\r\n" +
                      b.headers + "Content-Length: " + QByteArray::number(b.body.size()) +
                      "\r\n\r\n" + b.body);
        return;
    case Fault::Redirect:
        socket->write(statusLine(b.status) + "Location: " + b.location +
                      "\r\nContent-Length: 0\r\n\r\n");
        return;
    case Fault::CutBody:
    case Fault::Unannounced: {
        // CutBody states a length that its body need not match. Unannounced states none, so the
        // end of the connection is what ends its body.
        const QByteArray length =
            b.fault == Fault::CutBody
                ? "Content-Length: " + QByteArray::number(b.announcedLength) + "\r\n"
                : QByteArray("Connection: close\r\n");
        socket->write(statusLine(b.status) + "Content-Type: application/json; charset=utf-8\r\n" +
                      b.headers + length + "\r\n" + b.body);
        m_pending.remove(socket);
        socket->disconnectFromHost();
        return;
    }
    }
}
