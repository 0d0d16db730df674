/*
 * Serves HTTP inside the test process from a table of handlers keyed by path, and records what
 * arrives. handleRequest() records the request, has replyFor() compute the reply, then sends it or
 * stores it with its responder as a Held entry. Entries made by holdNext() wait in m_parked for a
 * release call, while those made by holdUntil() wait in m_held until enough requests have come. A
 * reply is computed on arrival, not on release, so a route must be set before the request it is
 * meant for. The two lists and the request log are separate, so clearing the log releases nothing.
 */
#include "FakeServer.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QMetaMethod>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

// Matches the name without regard to case and returns the first hit. A missing header and a header
// with an empty value both come back empty, so a caller cannot tell them apart here.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QList<QPair<QString, QString>> RecordedRequest::form() const {
    QList<QPair<QString, QString>> out;
    // Splitting an empty array yields one empty element, so without this return an empty body
    // would count as one field with an empty name.
    if (body.isEmpty())
        return out;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        auto decode = [](QByteArray b) {
            // "+" turns into a space before the percent codes are decoded, so an encoded plus
            // survives: "a%2Bb+c" becomes "a+b c".
            return QString::fromUtf8(QByteArray::fromPercentEncoding(b.replace('+', ' ')));
        };
        // The first "=" alone separates name from value: "a=b=c" gives "a" and "b=c". A part
        // without "=" becomes a name with an empty value.
        out.append(
            {decode(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
    }
    return out;
}

// With a repeated key the first value sent is returned; a missing key gives an empty string.
QString RecordedRequest::formValue(const QString& key) const {
    for (const auto& [k, v] : form())
        if (k == key)
            return v;
    return {};
}

QStringList RecordedRequest::formKeys() const {
    QStringList keys;
    for (const auto& [k, v] : form())
        keys << k;
    return keys;
}

QJsonDocument RecordedRequest::json() const {
    return QJsonDocument::fromJson(body);
}

QStringList RecordedRequest::jsonKeys() const {
    // Walk the raw text: a string at depth 1 followed by ':' is a top-level key.
    QStringList keys;
    // QJsonObject sorts its keys, which loses the order they were sent in, so the text itself is
    // scanned. {"b":1,"a":{"c":2}} gives b, a; c stands at depth 2 and is left out.
    const QString text = QString::fromUtf8(body);
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u'}' || c == u']') {
            --depth;
        } else if (c == u'"') {
            // A string is read to its closing quote in one go, so braces and colons inside it
            // touch neither the depth nor the key test. A backslash moves on to the next
            // character, so an escaped quote does not end the string.
            qsizetype j = i + 1;
            QString s;
            while (j < text.size() && text.at(j) != u'"') {
                if (text.at(j) == u'\\')
                    ++j;
                if (j < text.size())
                    s += text.at(j);
                ++j;
            }
            // Looks past white space for the ":" that sets a key apart from a string value, which
            // is followed by a comma or a bracket.
            qsizetype k = j + 1;
            while (k < text.size() && text.at(k).isSpace())
                ++k;
            if (depth == 1 && k < text.size() && text.at(k) == u':')
                keys << s;
            // Leaves i on the closing quote; the loop's own step then moves past it.
            i = j;
        }
    }
    return keys;
}

FakeReply FakeReply::json(const QJsonDocument& doc, int status) {
    return {status, doc.toJson(QJsonDocument::Compact), "application/json; charset=utf-8", {}};
}

FakeReply FakeReply::json(const QByteArray& text, int status) {
    return {status, text, "application/json; charset=utf-8", {}};
}

FakeReply FakeReply::text(const QByteArray& text, int status) {
    return {status, text, "text/html; charset=utf-8", {}};
}

namespace {
bool isWebSocketUpgrade(const QHttpServerRequest& request) {
    return request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}
} // namespace

// A request whose answer waits. It owns the responder, so the answer can still be written after
// handleRequest() has returned.
struct FakeServer::Held {
    QString path;
    FakeReply reply;
    QHttpServerResponder responder;
    // The client may have given up on a held request (its time-out): the server then deletes the
    // connection, and the answer has nowhere to go.
    QPointer<QTcpSocket> socket;

    void release() {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            answer(responder, reply);
    }
};

FakeServer::FakeServer(QObject* parent) : QAbstractHttpServer(parent) {}
FakeServer::~FakeServer() = default;

bool FakeServer::start(quint16 port) {
    // listen() returns the port it bound, or 0 on failure, so m_port also serves as the success
    // flag.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

void FakeServer::stop() {
    // Closes the listening sockets but keeps m_port, so baseUrl() still names the address;
    // closedBaseUrl() relies on the port being remembered.
    for (QTcpServer* tcp : servers())
        tcp->close();
}

QString FakeServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString FakeServer::closedBaseUrl() {
    FakeServer closed;
    closed.start();
    const QString url = closed.baseUrl();
    closed.stop();
    return url;
}

void FakeServer::setReply(const QString& path, const FakeReply& reply) {
    m_handlers.insert(path, [reply](const RecordedRequest&) { return reply; });
}

void FakeServer::setReply(const QString& path, int status, const QByteArray& body) {
    setReply(path, FakeReply::json(body, status));
}

void FakeServer::setHandler(const QString& path, Handler handler) {
    m_handlers.insert(path, std::move(handler));
}

void FakeServer::holdUntil(const QString& path, int count) {
    // The count is compared with the recorded requests to the path, so those that came before this
    // call count too unless the log was cleared.
    m_holdCounts.insert(path, count);
}

void FakeServer::holdNext(const QString& path, int count) {
    m_holdNextCounts.insert(path, count);
}

void FakeServer::releaseHeld(const QString& path) {
    std::vector<std::unique_ptr<Held>> ready;
    // The entries move to a local list and their emptied slots are erased before anything is sent,
    // so m_parked holds no null entries while the answers go out.
    for (auto& h : m_parked)
        if (h->path == path)
            ready.push_back(std::move(h));
    std::erase(m_parked, nullptr);
    for (auto& h : ready)
        h->release();
}

void FakeServer::releaseFirstHeld(const QString& path) {
    // Entries are appended as requests arrive, so the first match is the earliest.
    const auto first = std::find_if(m_parked.begin(), m_parked.end(),
                                    [&path](const auto& h) { return h && h->path == path; });
    if (first == m_parked.end())
        return;
    std::unique_ptr<Held> held = std::move(*first);
    m_parked.erase(first);
    held->release();
}

int FakeServer::heldWaiting(const QString& path) const {
    return int(std::count_if(m_parked.begin(), m_parked.end(), [&path](const auto& h) {
        return h && h->path == path && h->socket &&
               h->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

QList<RecordedRequest> FakeServer::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : m_requests)
        if (r.path == path)
            out << r;
    return out;
}

void FakeServer::reset() {
    // Held and parked entries are dropped without release(), so their replies are not sent. The
    // port and the listening sockets stay as they are.
    m_handlers.clear();
    m_holdCounts.clear();
    m_held.clear();
    m_holdNextCounts.clear();
    m_parked.clear();
    m_requests.clear();
}

FakeReply FakeServer::replyFor(const RecordedRequest& request) const {
    const auto it = m_handlers.find(request.path);
    if (it == m_handlers.end())
        return FakeReply{404, {}, "text/plain", {}};
    return it.value()(request);
}

// Writes in the order of an HTTP message: status line, headers, body. Content-Length is taken from
// the body, so a handler need not supply it.
void FakeServer::answer(QHttpServerResponder& responder, const FakeReply& reply) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    for (const auto& [name, value] : reply.extraHeaders)
        responder.writeHeader(name, value);
    responder.writeBody(reply.body);
}

bool FakeServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A websocket upgrade is left unanswered for whoever takes the server's websocket
    // connections: the HTTP server hands over the upgrades that were handled.
    if (isWebSocketUpgrade(request) &&
        isSignalConnected(QMetaMethod::fromSignal(&QAbstractHttpServer::newWebSocketConnection)))
        return true;
    RecordedRequest rec;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        rec.method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        rec.method = "POST";
        break;
    case QHttpServerRequest::Method::Put:
        rec.method = "PUT";
        break;
    case QHttpServerRequest::Method::Delete:
        rec.method = "DELETE";
        break;
    case QHttpServerRequest::Method::Patch:
        rec.method = "PATCH";
        break;
    default:
        rec.method = "OTHER";
        break;
    }
    rec.path = request.url().path();
    rec.query = request.query();
    rec.headers = request.headers();
    rec.body = request.body();
    // Recorded before the handler runs and before the hold check below, whose count therefore
    // includes this request.
    m_requests.append(rec);

    const FakeReply reply = replyFor(rec);
    QHttpServerResponder responder = makeResponder(request, socket);
    const int hold = m_holdCounts.value(rec.path, 0);
    // holdNext() goes before holdUntil() when both are set for a path. Each parked request uses up
    // one of its count, so after holdNext(path, 1) the second request is no longer parked.
    if (m_holdNextCounts.value(rec.path, 0) > 0) {
        m_holdNextCounts[rec.path] -= 1;
        m_parked.push_back(
            std::unique_ptr<Held>(new Held{rec.path, reply, std::move(responder), socket}));
    } else if (hold > 0) {
        m_held.push_back(
            std::unique_ptr<Held>(new Held{rec.path, reply, std::move(responder), socket}));
        // With a count of 2 the first request finds 1 recorded and waits; the second finds 2,
        // removes the hold and releases both. A third then finds no hold and is answered at once.
        if (requestsTo(rec.path).size() >= hold) {
            m_holdCounts.remove(rec.path);
            std::vector<std::unique_ptr<Held>> ready;
            for (auto& h : m_held)
                if (h->path == rec.path)
                    ready.push_back(std::move(h));
            std::erase(m_held, nullptr);
            for (auto& h : ready)
                h->release();
        }
    } else {
        answer(responder, reply);
    }
    // Emitted once the request is recorded and its reply sent or stored, so a listener can already
    // inspect it or release it.
    Q_EMIT requestReceived(rec.path);
    return true;
}

// Empty because handleRequest() returns true on each of its paths, unknown routes included, and so
// leaves no request over.
void FakeServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}
