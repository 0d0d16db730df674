// Receiving a large order list reply (about 94 MB) through Http, as the order lists are received
// (in the buffer Qt receives them into), from a loopback server, against a plain QTcpSocket
// reading the same bytes from the same server in the same run. Goal: Http takes at most 2 times
// the plain socket. As a second line, the same reply copied out of Qt's blocks, as other replies
// are received.
//
//   bench_download [rounds]    (default 15) the minimum and median of each way, then the ratios
//
// Each round runs both ways in a random order, so that neither always runs on a warm or a cold
// machine; each timing ends when the body is complete and has been released again.

#include "BuildPaths.h"
#include "Interleaved.h"
#include "OrderReplyGenerator.h"

#include "platform/Http.h"
#include "platform/PluginFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kReplyBytes = 94LL * 1000 * 1000;

// A desk order list of about kReplyBytes, from the order reply generator.
QByteArray makeBody() {
    const QByteArray sample = makeDeskListReply(1000);
    const int count = int(kReplyBytes * 1000 / sample.size());
    return makeDeskListReply(count);
}

// Answers every request on a connection with the whole reply, keeping the connection open.
// Runs on a thread of its own, so that neither client shares its event loop with the server.
class LoopbackServer : public QTcpServer {
public:
    explicit LoopbackServer(const QByteArray& body)
        : m_reply("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                  "Content-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto* pending = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
            *pending += socket->readAll();
            qsizetype end;
            while ((end = pending->indexOf("\r\n\r\n")) >= 0) {
                pending->remove(0, end + 4);
                socket->write(m_reply);
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, pending] {
            delete pending;
            socket->deleteLater();
        });
    }

private:
    const QByteArray m_reply;
};

// The least a client can do: send the request, then read the header and the announced number of
// bytes into a buffer reserved for them.
qint64 receiveWithSocket(quint16 port) {
    QTcpSocket socket;
    QEventLoop loop;
    QByteArray head;
    QByteArray body;
    qint64 length = -1;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        socket.write("GET /list HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        if (length < 0) {
            head += socket.readAll();
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const qsizetype at = head.toLower().indexOf("content-length:");
            length = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            body.reserve(length);
            body.append(head.constData() + end + 4, head.size() - end - 4);
        } else {
            const qint64 available = socket.bytesAvailable();
            const qsizetype held = body.size();
            body.resize(held + available);
            body.resize(held + socket.read(body.data() + held, available));
        }
        if (body.size() >= length)
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&] { loop.quit(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    const qint64 received = body.size();
    body = QByteArray();
    return received;
}

// `timeout` List receives the body as the order lists are received, in place; Standard copies it
// out of Qt's blocks as other replies are.
qint64 receiveWithHttp(quint16 port, Http::Timeout timeout) {
    QEventLoop loop;
    qint64 received = -1;
    auto run = [&]() -> QCoro::Task<void> {
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/list").arg(port));
        HttpResponse response = co_await Http::send("GET", url, {}, {}, timeout);
        received = response.isTransportFailure() ? -1 : response.body.size();
        response = HttpResponse();
        loop.quit();
    };
    auto task = run();
    if (received < 0)
        loop.exec();
    return received;
}

} // namespace

int main(int argc, char** argv) {
    // The benchmarks run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(BuildPaths::plugins());
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 15;

    const QByteArray body = makeBody();
    QThread serverThread;
    auto* server = new LoopbackServer(body);
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    const quint16 port = server->serverPort();
    server->moveToThread(&serverThread);
    QObject::connect(&serverThread, &QThread::finished, server, &QObject::deleteLater);
    serverThread.start();

    std::printf("reply: %.1f MB, %d rounds, each way once per round in random order\n",
                body.size() / 1e6, rounds);
    // Each timing ends when the whole body has arrived and has been released again.
    Interleaved timings;
    timings.add("Http", [&] { return receiveWithHttp(port, Http::Timeout::List) == body.size(); });
    timings.add("Http copied",
                [&] { return receiveWithHttp(port, Http::Timeout::Standard) == body.size(); });
    timings.add("QTcpSocket", [&] { return receiveWithSocket(port) == body.size(); });
    if (!timings.run(rounds)) {
        std::fprintf(stderr, "a client did not receive the whole reply\n");
        return 1;
    }
    const Timings &http = timings["Http"], &socket = timings["QTcpSocket"];
    for (const char* way : {"Http", "Http copied", "QTcpSocket"})
        std::printf("%-12s min %8.1f ms   median %8.1f ms\n", way, timings[way].min(),
                    timings[way].median());
    std::printf("Http / QTcpSocket: %.2fx (minimum), %.2fx (median); goal at most 2x\n",
                http.min() / socket.min(), http.median() / socket.median());

    serverThread.quit();
    serverThread.wait();
    return 0;
}
