/*
 * Drives SocketIoClient over real loopback sockets and checks its URL building, handshake,
 * heartbeat, event delivery, reconnection and shutdown. Most tests start a fake server, point a
 * client with short delays at it, subscribe an EventLog, open the client and then wait with the
 * QTRY macros, which keep the event loop turning. Server settings such as the ping times are
 * changed before open(), because the handshake uses them. The log gives the client's view of what
 * happened, and the server's list of connections and received packets gives the other side. Tests
 * that expect nothing to happen wait for several times the delay in use.
 */
#include "TestMain.h"

#include "FakeSocketIoServer.h"
#include "platform/SocketIoClient.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Short, exact delays so the back-off can be watched within a test.
SocketIoClient::Timing fastTiming(int delayMs = 150, int maxMs = 600, int timeoutMs = 2000) {
    // The zero is the randomisation factor: without it a delay could come out shorter than asked,
    // and the lower bounds checked on the measured gaps would not hold.
    return {delayMs, maxMs, 0.0, timeoutMs};
}

SocketIoClient::Options optionsFor(const QString& server, SocketIoClient::Timing timing,
                                   const QString& userId = QStringLiteral("7")) {
    SocketIoClient::Options o;
    // The path of this URL names the namespace; the path of the socket itself stays at the default
    // in Options.
    o.server = QUrl(server);
    o.query = {{QStringLiteral("userId"), userId}};
    o.timing = timing;
    return o;
}

// Every dispatch of the client's subscribed events, in order.
struct EventLog {
    // Parallel lists: entry i of each describes the same dispatch, so an append to one needs an
    // append to the others.
    QStringList names;
    QList<QJsonValue> data;
    QList<qint64> atMs;

    // The handlers keep this object's address and the clock pointer, so the log must not be copied
    // or moved, nor the clock go away, while the client can still dispatch.
    void watch(SocketIoClient& client, const QStringList& events, const QElapsedTimer* clock) {
        for (const QString& e : events)
            client.on(e, [this, e, clock](const QJsonValue& d) {
                names << e;
                data << d;
                // Without a clock a 0 is stored, which keeps the three lists the same length.
                atMs << (clock ? clock->elapsed() : 0);
            });
    }
    int count(const QString& name) const { return int(names.count(name)); }
    QJsonValue lastOf(const QString& name) const {
        const qsizetype i = names.lastIndexOf(name);
        // Undefined means the event was not dispatched at all, which differs from an event that
        // carried a JSON null.
        return i < 0 ? QJsonValue(QJsonValue::Undefined) : data.at(i);
    }
};

// These come from the client itself, not from server packets; serverCannotFakeTheConnectionEvents
// holds it to that.
const QStringList kStateEvents{QStringLiteral("connect"), QStringLiteral("disconnect"),
                               QStringLiteral("connect_error")};
} // namespace

// The class has no fields: every slot builds its own client, so tests can run alone or in any
// order. Qt Test runs a slot once for each row of the function with the same name plus _data.
class TestSocketIoClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void engineUrl_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("nsp");
        // The scheme turns from http to ws, host and port stay, and the socket path is followed by
        // the protocol's own keys before the caller's.
        QTest::newRow("http, no path") << "http://127.0.0.1:3000"
                                       << "7"
                                       << "ws://127.0.0.1:3000/socket.io/"
                                          "?EIO=4&transport=websocket&userId=7"
                                       << "/";
        // The path /office shows up only as the namespace; the socket URL keeps /socket.io/. https
        // becomes wss.
        QTest::newRow("https with a namespace")
            << "https://127.0.0.1:8443/office"
            << "15"
            << "wss://127.0.0.1:8443/socket.io/?EIO=4&transport=websocket&userId=15"
            << "/office";
        // A lone slash must give the same result as no path at all.
        QTest::newRow("root path") << "http://127.0.0.1:3000/"
                                   << "7"
                                   << "ws://127.0.0.1:3000/socket.io/"
                                      "?EIO=4&transport=websocket&userId=7"
                                   << "/";
        // A value cannot add keys of its own or change on the way.
        QTest::newRow("delimiters in the value")
            << "http://127.0.0.1:3000"
            << "7&admin=1+x"
            << "ws://127.0.0.1:3000/socket.io/"
               "?EIO=4&transport=websocket&userId=7%26admin%3D1%2Bx"
            << "/";
    }
    void engineUrl() {
        QFETCH(QString, server);
        QFETCH(QString, userId);
        QFETCH(QString, url);
        QFETCH(QString, nsp);
        // The client is not opened, so nothing has to listen on these ports. The empty braces
        // leave the timing at its defaults.
        SocketIoClient client(optionsFor(server, {}, userId));
        QCOMPARE(client.engineUrl().toString(QUrl::FullyEncoded), url);
        QCOMPARE(client.nsp(), nsp);
    }

    // The expected values follow from a 1000 ms base and a 5000 ms cap: the base is doubled once
    // per attempt, shifted by the random part, then capped.
    void reconnectionDelay_data() {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("random");
        QTest::addColumn<int>("delay");
        QTest::newRow("first") << 0 << 0.0 << 0.0 << 1000;
        QTest::newRow("doubled") << 1 << 0.0 << 0.0 << 2000;
        QTest::newRow("doubled twice") << 2 << 0.0 << 0.0 << 4000;
        // 1000 * 2^3 is 8000, cut to 5000.
        QTest::newRow("capped") << 3 << 0.0 << 0.0 << 5000;
        // 2^200 does not fit any integer type, so the calculation has to reach the cap without
        // overflowing on the way.
        QTest::newRow("capped far on") << 200 << 0.0 << 0.0 << 5000;
        // The random number picks both the size (random * factor) and the direction (its first
        // decimal digit: even shortens, odd lengthens).
        QTest::newRow("shortened") << 0 << 0.5 << 0.25 << 875;
        // 0.15 * 0.5 * 1000 is a shift of 75 ms, and the first decimal digit 1 is odd, so it is
        // added.
        QTest::newRow("lengthened") << 0 << 0.5 << 0.15 << 1075;
        // The shift is 0.999 * 0.5 * 2000 = 999 ms. The digit 9 is odd, so it is added to 2000 and
        // gives 2999.
        QTest::newRow("at most half shorter") << 1 << 0.5 << 0.999 << 2999;
        // 4000 ms shifted by 0.35 * 0.5 * 4000 = 700 gives 4700, still below the cap.
        QTest::newRow("lengthened, then capped") << 2 << 0.5 << 0.35 << 4700;
        // 8000 + 600 is 8600 before the cap. Capping only before the shift would give 5375 instead
        // of 5000.
        QTest::newRow("cap holds after randomising") << 3 << 0.5 << 0.15 << 5000;
    }
    void reconnectionDelay() {
        QFETCH(int, attempt);
        QFETCH(double, factor);
        QFETCH(double, random);
        QFETCH(int, delay);
        // Only the factor is replaced, so the rows rely on the default base and cap that the next
        // test pins.
        SocketIoClient::Timing t;
        t.randomizationFactor = factor;
        QCOMPARE(SocketIoClient::reconnectionDelay(attempt, t, random), delay);
    }

    void defaultsAreTheUsualClientsDefaults() {
        const SocketIoClient::Timing t;
        QCOMPARE(t.reconnectionDelayMs, 1000);
        QCOMPARE(t.reconnectionDelayMaxMs, 5000);
        QCOMPARE(t.randomizationFactor, 0.5);
        QCOMPARE(t.timeoutMs, 20000);
        QCOMPARE(SocketIoClient::Options().path, QStringLiteral("/socket.io"));
    }

    void handshakeCarriesTheQueryAndJoinsTheNamespace_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("connectPacket");
        // In the packet "40" the 4 is an Engine.IO message and the 0 a Socket.IO connect. A
        // namespace other than the root follows, ended by a comma.
        QTest::newRow("default namespace") << QString() << "40";
        QTest::newRow("namespace from the path") << "/office"
                                                 << "40/office,";
    }
    void handshakeCarriesTheQueryAndJoinsTheNamespace() {
        QFETCH(QString, path);
        QFETCH(QString, connectPacket);
        FakeSocketIoServer server;
        QVERIFY(server.isListening());
        SocketIoClient client(optionsFor(server.httpUrl(path), fastTiming()));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        QTRY_COMPARE(log.count(QStringLiteral("connect")), 1);
        QVERIFY(client.isConnected());
        QCOMPARE(server.count(), 1);
        auto& c = server.last();
        QCOMPARE(c.url.path(), QStringLiteral("/socket.io/"));
        QCOMPARE(c.query(QStringLiteral("userId")), QStringLiteral("7"));
        QCOMPARE(c.query(QStringLiteral("EIO")), QStringLiteral("4"));
        QCOMPARE(c.query(QStringLiteral("transport")), QStringLiteral("websocket"));
        // Comparing the whole list also shows that nothing else was sent before the namespace was
        // joined.
        QCOMPARE(c.received, QStringList{connectPacket});
    }

    void notConnectedUntilTheNamespaceAnswers() {
        FakeSocketIoServer server;
        // With no reply to the connect packet, the websocket is open but the namespace is not
        // joined.
        server.connectReply.clear();
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming()));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        // The condition is evaluated again and again from before the first connection exists, so
        // last() must not be called until count() is above 0.
        QTRY_COMPARE(server.count() > 0 ? server.last().received.size() : 0, 1);
        // Time for a premature connect event to show, yet far below the 2000 ms after which the
        // attempt itself would time out.
        QTest::qWait(100);
        QCOMPARE(client.state(), SocketIoClient::State::Connecting);
        QCOMPARE(log.count(QStringLiteral("connect")), 0);
    }

    void pingIsAnsweredWithPong_data() {
        QTest::addColumn<QString>("ping");
        QTest::addColumn<QString>("pong");
        QTest::newRow("plain") << "2"
                               << "3";
        // Whatever follows the 2 must come back unchanged after the 3.
        QTest::newRow("with payload") << "2probe"
                                      << "3probe";
    }
    void pingIsAnsweredWithPong() {
        QFETCH(QString, ping);
        QFETCH(QString, pong);
        FakeSocketIoServer server;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming()));
        client.open();
        QTRY_VERIFY(client.isConnected());
        server.last().send(ping);
        // Entry 0 is the connect packet, so the pong is the second one received.
        QTRY_COMPARE(server.last().received.size(), 2);
        QCOMPARE(server.last().received.at(1), pong);
    }

    void pingsKeepTheConnectionAlive() {
        FakeSocketIoServer server;
        // The client may hear nothing for interval plus timeout, here 600 ms, before it gives the
        // connection up.
        server.pingIntervalMs = 300;
        server.pingTimeoutMs = 300;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming()));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        QTRY_VERIFY(client.isConnected());
        for (int i = 0; i < 18; ++i) { // 1.8 s, three times the allowed silence
            server.last().send(QStringLiteral("2"));
            QTest::qWait(100);
        }
        QVERIFY(client.isConnected());
        // A drop followed by a quick reconnection would also leave the client connected; the
        // connection count and the missing disconnect event rule that out.
        QCOMPARE(server.count(), 1);
        QCOMPARE(log.count(QStringLiteral("disconnect")), 0);
    }

    // A coarse timer may fire up to 5 % early or late: a server that pings just in time would be
    // dropped, and a mute one found late. Every timer of the connection keeps its time.
    void theConnectionsTimersKeepTheirTime() {
        // The timers are looked up without open(), so nothing is sent to this address.
        SocketIoClient client(optionsFor(QStringLiteral("http://127.0.0.1:9"), fastTiming()));
        const QList<QTimer*> timers = client.findChildren<QTimer*>();
        // findChildren only sees timers parented to the client or its children. A timer added
        // there changes this count, and the loop below then covers it too.
        QCOMPARE(timers.size(), 3);
        for (const QTimer* timer : timers)
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    }

    // The test server lets go of each connection it accepted once the connection ends, and of
    // the rest when it goes.
    void theTestServerKeepsNoSocketItAccepted() {
        // A QPointer turns null when its object is destroyed, which makes the deletion of the
        // server's sockets visible from outside.
        QPointer<QWebSocket> first;
        QPointer<QWebSocket> second;
        {
            FakeSocketIoServer server;
            SocketIoClient client(optionsFor(server.httpUrl(), fastTiming(50)));
            client.open();
            QTRY_VERIFY(client.isConnected());
            first = server.last().socket;
            QVERIFY(first);
            first->abort();
            QTRY_VERIFY(!first);
            QTRY_COMPARE(server.count(), 2);
            // The server counts a connection before the namespace has answered, so count() being 2
            // does not yet mean the client is connected.
            QTRY_VERIFY(client.isConnected());
            second = server.last().socket;
            QVERIFY(second);
            client.close();
        }
        // No waiting here: the event loop does not run between close() and the end of the block,
        // so the server's destructor has to delete the socket itself, not leave it to a deferred
        // deletion.
        QVERIFY(!second);
    }

    void eventsReachTheirSubscribers_data() {
        QTest::addColumn<QString>("packet");
        QTest::addColumn<int>("delivered");
        QTest::addColumn<QString>("data"); // compact JSON of the delivered value
        // 42 is an Engine.IO message holding a Socket.IO event; the array has the event name first
        // and its data second.
        QTest::newRow("object") << R"(42["messageToClient",{"regi_id":12}])" << 1
                                << R"({"regi_id":12})";
        QTest::newRow("text") << R"(42["messageToClient","hello"])" << 1 << R"("hello")";
        // Digits between 42 and the bracket are the acknowledgement id, here 17, and must not
        // disturb the parsing.
        QTest::newRow("with an acknowledgement id")
            << R"(4217["messageToClient","x"])" << 1 << R"("x")";
        QTest::newRow("another event") << R"(42["somethingElse","x"])" << 0 << QString();
        QTest::newRow("another namespace")
            << R"(42/other,["messageToClient","x"])" << 0 << QString();
        QTest::newRow("not JSON") << R"(42["messageToClient",)" << 0 << QString();
        QTest::newRow("no event name") << R"(42[12,"x"])" << 0 << QString();
        // 45 is a binary event, and "1-" announces one attachment. It is dropped whole, so the
        // placeholder object does not reach a subscriber.
        QTest::newRow("binary event")
            << R"(451-["messageToClient",{"_placeholder":true}])" << 0 << QString();
    }
    void eventsReachTheirSubscribers() {
        QFETCH(QString, packet);
        QFETCH(int, delivered);
        QFETCH(QString, data);
        FakeSocketIoServer server;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming()));
        QList<QJsonValue> seen;
        client.on(QStringLiteral("messageToClient"), [&](const QJsonValue& d) { seen << d; });
        client.open();
        QTRY_VERIFY(client.isConnected());
        server.last().send(packet);
        server.last().send(QStringLiteral("2")); // the pong shows the packet was handled
        QTRY_COMPARE(server.last().received.size(), 2);
        QCOMPARE(seen.size(), delivered);
        if (delivered) {
            // QJsonDocument holds only an object or an array, so a bare text is wrapped first.
            // ["hello"] is 9 bytes; taking 7 from index 1 leaves "hello" with its quotes.
            const QJsonArray wrapped{seen.first()};
            const QByteArray json = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
            QCOMPARE(QString::fromUtf8(json.mid(1, json.size() - 2)), data);
        }
        // Packets that are ignored or malformed must not cost the connection.
        QVERIFY(client.isConnected());
    }

    void serverCannotFakeTheConnectionEvents() {
        FakeSocketIoServer server;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming()));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        QTRY_VERIFY(client.isConnected());
        // A well-formed event packet whose name is one of the client's own; a plain dispatch by
        // name would tell subscribers that the connection was lost.
        server.last().send(QStringLiteral(R"(42["disconnect","forged"])"));
        server.last().send(QStringLiteral(R"(42["connect"])"));
        server.last().send(QStringLiteral("2"));
        QTRY_COMPARE(server.last().received.size(), 2);
        QCOMPARE(log.names, QStringList{QStringLiteral("connect")});
        QVERIFY(client.isConnected());
    }

    void lostConnectionIsReopenedAfterTheDelay_data() {
        QTest::addColumn<QString>("loss");
        QTest::newRow("server aborts") << "abort";
        QTest::newRow("server closes the websocket") << "close";
        // The packet "1" is Engine.IO's close, sent while the websocket itself is still open.
        QTest::newRow("engine close packet") << "packet";
        QTest::newRow("pings stop") << "silence";
    }
    void lostConnectionIsReopenedAfterTheDelay() {
        QFETCH(QString, loss);
        FakeSocketIoServer server;
        // The allowed silence becomes 100 + 100 = 200 ms, and the test then sends no ping.
        if (loss == QLatin1String("silence")) {
            server.pingIntervalMs = 100;
            server.pingTimeoutMs = 100;
        }
        QElapsedTimer clock;
        clock.start();
        const int delay = 300;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming(delay)));
        EventLog log;
        log.watch(client, kStateEvents, &clock);
        client.open();
        QTRY_VERIFY(client.isConnected());

        // "silence" matches no branch: doing nothing is the fault.
        if (loss == QLatin1String("abort"))
            server.last().socket->abort();
        else if (loss == QLatin1String("close"))
            server.last().socket->close();
        else if (loss == QLatin1String("packet"))
            server.last().send(QStringLiteral("1"));

        QTRY_COMPARE(log.count(QStringLiteral("disconnect")), 1);
        QVERIFY(!client.isConnected());
        // The last entry is still the disconnect, since the next event cannot come before the 300
        // ms delay is over.
        const qint64 lostAt = log.atMs.last();
        QTRY_COMPARE(log.count(QStringLiteral("connect")), 2);
        const qint64 back = log.atMs.last();
        // Only a lower bound is checked, because a busy machine can make the reconnection later
        // but not earlier.
        QVERIFY2(back - lostAt >= delay, qPrintable(QString::number(back - lostAt)));
        QCOMPARE(server.count(), 2);
        QCOMPARE(server.last().query(QStringLiteral("userId")), QStringLiteral("7"));
        // The old socket must be closed as well, even where the server did not end it, as in the
        // silence row.
        QTRY_VERIFY(!server.at(0).isOpen());
    }

    void failedAttemptsAreRetriedWithGrowingDelays() {
        // A server that accepts the connection and never answers the websocket handshake.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QElapsedTimer clock;
        clock.start();
        QList<qint64> attempts;
        // Sockets taken from the queue stay children of the server, so they remain open and
        // unanswered until it is destroyed.
        QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
            while (silent.hasPendingConnections())
                silent.nextPendingConnection();
            attempts << clock.elapsed();
        });
        // Timeout 100 ms, then delays 150, 300, then capped at 300.
        SocketIoClient client(
            optionsFor(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()),
                       fastTiming(150, 300, 100)));
        EventLog log;
        log.watch(client, kStateEvents, &clock);
        client.open();
        QTRY_VERIFY_WITH_TIMEOUT(attempts.size() >= 6, 15000);
        client.close();
        QCOMPARE(log.count(QStringLiteral("connect")), 0);
        // Six attempts seen by the server mean that at least five earlier ones were given up.
        QVERIFY(log.count(QStringLiteral("connect_error")) >= 5);
        QCOMPARE(log.lastOf(QStringLiteral("connect_error")).toString(), QStringLiteral("timeout"));
        // From each given-up attempt to the next one seen by the server: at least the delay,
        // however late the server gets to see it.
        auto gap = [&](int i) { return attempts[i + 1] - log.atMs[i]; };
        // Entry i of the log is the failure of attempt i, as only connect_error was logged; gap(0)
        // is thus the wait between the first failure and the second attempt.
        QVERIFY2(gap(0) >= 150, qPrintable(QString::number(gap(0))));
        QVERIFY2(gap(1) >= 300, qPrintable(QString::number(gap(1))));
        // Uncapped, this delay would be 2400 ms.
        QVERIFY2(gap(4) < 1500, qPrintable(QString::number(gap(4))));
    }

    void serverThatWasDownIsReachedOnceItIsUp() {
        // Binding to port 0 lets the system pick a free port. The probe then closes, so that
        // connections to it are refused until the real server takes it over.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        SocketIoClient client(
            optionsFor(QStringLiteral("http://127.0.0.1:%1").arg(port), fastTiming(100, 200)));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        // Two failures show that the client goes on retrying after a retry has failed too.
        QTRY_VERIFY(log.count(QStringLiteral("connect_error")) >= 2);
        FakeSocketIoServer server(port);
        QVERIFY(server.isListening());
        QTRY_VERIFY(client.isConnected());
        QCOMPARE(server.last().query(QStringLiteral("userId")), QStringLiteral("7"));
    }

    void serverDisconnectIsNotRetried() {
        FakeSocketIoServer server;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming(100)));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        QTRY_VERIFY(client.isConnected());
        // "41" is a Socket.IO disconnect: the server ends the session on purpose, unlike the
        // losses above, which are followed by a reconnection.
        server.last().send(QStringLiteral("41"));
        QTRY_COMPARE(log.count(QStringLiteral("disconnect")), 1);
        QCOMPARE(log.lastOf(QStringLiteral("disconnect")).toString(),
                 QStringLiteral("io server disconnect"));
        // Five times the reconnection delay, so a retry would have been counted by now.
        QTest::qWait(500);
        QCOMPARE(server.count(), 1);
        QCOMPARE(client.state(), SocketIoClient::State::Disconnected);
    }

    void refusedNamespaceIsReported() {
        FakeSocketIoServer server;
        server.refusal = QStringLiteral(R"({"message":"not authorized"})");
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming(100)));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        QTRY_COMPARE(log.count(QStringLiteral("connect_error")), 1);
        // A refusal hands over the server's JSON object, while an attempt that timed out gives the
        // plain text "timeout". Subscribers have to handle both.
        QCOMPARE(log.lastOf(QStringLiteral("connect_error"))
                     .toObject()
                     .value(QStringLiteral("message"))
                     .toString(),
                 QStringLiteral("not authorized"));
        QTest::qWait(500);
        // A refusal is final like a server disconnect: trying again would only get the same
        // answer.
        QCOMPARE(server.count(), 1);
        QCOMPARE(log.count(QStringLiteral("connect")), 0);
    }

    void closeLeavesTheNamespaceAndStopsReconnecting() {
        FakeSocketIoServer server;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming(100)));
        EventLog log;
        log.watch(client, kStateEvents, nullptr);
        client.open();
        QTRY_VERIFY(client.isConnected());
        client.close();
        // Checked without waiting, so close() must dispatch the event before it returns.
        QCOMPARE(log.names.last(), QStringLiteral("disconnect"));
        QCOMPARE(log.lastOf(QStringLiteral("disconnect")).toString(),
                 QStringLiteral("io client disconnect"));
        QTRY_VERIFY(!server.last().isOpen());
        // The leave packet has to go out before the websocket closes; reading the list only after
        // the close shows that it arrived.
        QCOMPARE(server.last().received.last(), QStringLiteral("41"));
        QTest::qWait(500);
        QCOMPARE(server.count(), 1);
    }

    void closeDuringTheBackOffCancelsTheReconnection() {
        FakeSocketIoServer server;
        SocketIoClient client(optionsFor(server.httpUrl(), fastTiming(300)));
        client.open();
        QTRY_VERIFY(client.isConnected());
        server.last().socket->abort();
        QTRY_VERIFY(!client.isConnected());
        // The client is already disconnected and only the 300 ms timer is pending, so close() must
        // stop that timer even though there is no connection to end.
        client.close();
        QTest::qWait(600);
        QCOMPARE(server.count(), 1);
        QCOMPARE(client.state(), SocketIoClient::State::Disconnected);
    }
};

DD_TEST(TestSocketIoClient)
#include "tst_socketio.moc"
