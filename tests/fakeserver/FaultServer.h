#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A misbehaving HTTP/1.1 server for transport tests: a raw QTcpServer on 127.0.0.1 (a free port)
// that answers each path in the way the test sets (well, never, cut short or with a redirect) and
// records what reaches it. Unknown paths answer 404 with an empty body. Connections are kept
// open between requests, so a test can see whether the client reuses them.
class FaultServer : public QObject {
    Q_OBJECT
public:
    enum class Fault {
        Answer,            // the status and the whole body
        NeverAnswer,       // reads the request and stays silent, connection open
        CutBody,           // announces `announcedLength` bytes, sends the body, then closes
        Redirect,          // the status with `location` as Location, and an empty body
        Unannounced,       // the status and the body with no Content-Length, ended by closing
        CloseAfterReading, // reads the request whole and closes without a word
        CutStatusLine,     // reads the request whole, sends half a status line and closes
    };
    struct Behaviour {
        Fault fault = Fault::Answer;
        int status = 200;
        QByteArray body;
        QByteArray location;
        qint64 announcedLength = -1;
        QByteArray headers; // further header lines, each ending in "\r\n"
    };

    explicit FaultServer(QObject* parent = nullptr);
    ~FaultServer() override;

    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>", with no trailing "/".
    QString baseUrl() const;

    void setBehaviour(const QString& path, const Behaviour& behaviour);
    void answer(const QString& path, int status, const QByteArray& body);
    void neverAnswer(const QString& path);
    void cutBody(const QString& path, const QByteArray& sent, qint64 announcedLength,
                 const QByteArray& headers = {});
    void redirect(const QString& path, const QByteArray& location, int status = 302);
    void answerUnannounced(const QString& path, const QByteArray& body);
    void closeAfterReading(const QString& path);
    void cutStatusLine(const QString& path);

    // Closes every connection it holds, as a server does with idle ones after its keep-alive
    // time.
    void closeConnections();

    // The headers of the last request received ("accept-encoding", lower case).
    QByteArray lastHeader(const QByteArray& name) const { return m_lastHeaders.value(name); }

    // Connections accepted and request paths received since the last reset.
    int connectionCount() const { return m_connections; }
    const QStringList& requestedPaths() const { return m_paths; }
    // A request as it reached the server, since the last reset.
    struct Received {
        QString path;
        QByteArray method;
        QByteArray contentType;
        QByteArray body;
    };
    QList<Received> receivedAt(const QString& path) const;
    // Forgets behaviours and records; open connections stay open.
    void reset();

Q_SIGNALS:
    void requestReceived(const QString& path);

private:
    void onReadable(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QString& path);

    QTcpServer* m_server;
    QHash<QString, Behaviour> m_behaviours;
    QHash<QTcpSocket*, QByteArray> m_pending;
    int m_connections = 0;
    QStringList m_paths;
    QList<Received> m_received;
    QHash<QByteArray, QByteArray> m_lastHeaders;
};
