#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <vector>

class QHttpServerResponder;

// One request as the fake server received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    // The form fields in the order they were sent, decoded ("+" as space, UTF-8).
    QList<QPair<QString, QString>> form() const;
    QString formValue(const QString& key) const;
    QStringList formKeys() const;
    QJsonDocument json() const;
    // The keys of the body's top-level JSON object in the order they were sent.
    QStringList jsonKeys() const;
};

// What a route answers.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> extraHeaders;

    static FakeReply json(const QJsonDocument& doc, int status = 200);
    static FakeReply json(const QByteArray& text, int status = 200);
    static FakeReply text(const QByteArray& text, int status = 200);
};

// The company server as tests see it: an HTTP server on 127.0.0.1 (a free port) inside the test
// process. Routes answer from fixtures; every request is recorded for the test to inspect.
// Unknown paths answer 404 with an empty body. A websocket upgrade goes, unanswered and
// unrecorded, to whoever is connected to newWebSocketConnection(); without one it gets the 404.
class FakeServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<FakeReply(const RecordedRequest&)>;

    explicit FakeServer(QObject* parent = nullptr);
    ~FakeServer() override;

    // Listens on 127.0.0.1, on a free port unless one is given; false when it cannot.
    bool start(quint16 port = 0);
    // Stops listening, so that its address refuses connections.
    void stop();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>", with no trailing "/".
    QString baseUrl() const;
    // The address of a port that was free a moment ago and refuses connections now.
    static QString closedBaseUrl();

    void setReply(const QString& path, const FakeReply& reply);
    void setReply(const QString& path, int status, const QByteArray& body);
    void setHandler(const QString& path, Handler handler);
    // The handler answering `path` now (none when it has none), so that a test can wrap it.
    Handler handler(const QString& path) const { return m_handlers.value(path); }
    // Holds the replies to `path` until `count` requests to it have arrived, then answers them
    // all, so a test can prove that requests were sent together.
    void holdUntil(const QString& path, int count);
    // Keeps the replies to the next `count` requests to `path` back until releaseHeld(path),
    // while later requests are answered at once, so a test can make an early reply arrive last.
    void holdNext(const QString& path, int count = 1);
    void releaseHeld(const QString& path);
    // Answers only the earliest of the requests to `path` that holdNext() keeps back.
    void releaseFirstHeld(const QString& path);
    // How many requests to `path` held back by holdNext() still have their client waiting; a
    // client that gave up gets no answer when they are released.
    int heldWaiting(const QString& path) const;

    const QList<RecordedRequest>& requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    RecordedRequest lastRequest() const {
        return m_requests.isEmpty() ? RecordedRequest{} : m_requests.last();
    }
    // Forgets the recorded requests (routes stay).
    void clearRequests() { m_requests.clear(); }
    // Forgets routes and requests.
    void reset();

Q_SIGNALS:
    void requestReceived(const QString& path);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Held;
    FakeReply replyFor(const RecordedRequest& request) const;
    static void answer(QHttpServerResponder& responder, const FakeReply& reply);

    quint16 m_port = 0;
    QHash<QString, Handler> m_handlers;
    QHash<QString, int> m_holdCounts;
    std::vector<std::unique_ptr<Held>> m_held;
    QHash<QString, int> m_holdNextCounts;
    std::vector<std::unique_ptr<Held>> m_parked;
    QList<RecordedRequest> m_requests;
};
