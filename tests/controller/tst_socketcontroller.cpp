/*
 * Checks when SocketController opens, keeps and ends its Socket.IO connection, against a fake
 * server. registerFor puts a controller into the shared Registry, which starts the connection for
 * company level 0 when API_HOST is set; the tests then watch the isConnected flag and what the
 * server received. API_HOST has to be set before registering. Waits with QTRY cover things that
 * must happen, and fixed waits cover those that must not.
 */
#include "TestMain.h"

#include "FakeSocketIoServer.h"
#include "employees/controller/SocketController.h"
#include "platform/Config.h"
#include "platform/Registry.h"

namespace {
// The fixed waits in the closing tests are measured against this timing. With slower values a late
// reconnection could fall outside the wait and the tests would pass without proving anything.
const SocketIoClient::Timing kFast{100, 400, 0.0, 2000};

// The registry takes ownership, so the returned pointer holds until the controller is removed or
// the registry cleared. If one is registered already, put returns that one.
SocketController* registerFor(const QString& userId, int companyLevel) {
    return Registry::instance().put<SocketController>(
        std::make_unique<SocketController>(userId, companyLevel, kFast));
}
} // namespace

class TestSocketController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The registry is shared by the whole process. A controller left from another test would be
    // returned by put and hide the one the test wants.
    void init() { Registry::instance().clear(); }
    void cleanup() { Registry::instance().clear(); }

    void officeUserConnectsUnderItsId() {
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* controller = registerFor(QStringLiteral("7"), 0);
        // Connecting is asynchronous: right after registering the flag must still be false.
        QVERIFY(!controller->isConnected());
        // Subscribed within the registration, so the first connect is seen.
        QTRY_VERIFY(controller->isConnected());
        QCOMPARE(server.count(), 1);
        QCOMPARE(server.last().query(QStringLiteral("userId")), QStringLiteral("7"));
        // "40" is the Socket.IO connect packet: 4 for an Engine.IO message, 0 for connect. Nothing
        // else may have been sent.
        QCOMPARE(server.last().received, QStringList{QStringLiteral("40")});
    }

    // These rows are levels other than 0, so both must stay without a socket.
    void onlyOfficeUsersConnect_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::newRow("customer company") << 1;
        QTest::newRow("unknown level") << 2;
    }
    void onlyOfficeUsersConnect() {
        QFETCH(int, companyLevel);
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* controller = registerFor(QStringLiteral("7"), companyLevel);
        // Something that must not happen can only be checked by waiting; 300 ms gives a wrong
        // connection the time to show.
        QTest::qWait(300);
        QCOMPARE(server.count(), 0);
        QVERIFY(!controller->socket());
        QVERIFY(!controller->isConnected());
    }

    void withoutAServerAddressNothingOpens() {
        Config::setValue(QStringLiteral("API_HOST"), QString());
        auto* controller = registerFor(QStringLiteral("7"), 0);
        QVERIFY(!controller->socket());
        QVERIFY(!controller->isConnected());
    }

    void serverMessagesChangeNothingAndNothingIsSent() {
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* controller = registerFor(QStringLiteral("7"), 0);
        QTRY_VERIFY(controller->isConnected());
        int flagChanges = 0;
        QObject watcher; // ends the connection with this test
        QObject::connect(&controller->isConnected, &RxBase::changed, &watcher,
                         [&] { ++flagChanges; });
        // An event packet is followed by an Engine.IO ping. Once the pong "3" has arrived, the
        // event sent before it on the same connection has been handled too, so the unchanged flag
        // means something.
        server.last().send(QStringLiteral(R"(42["messageToClient",{"regi_id":12}])"));
        server.last().send(QStringLiteral("2"));
        QTRY_COMPARE(server.last().received.size(), 2);
        QCOMPARE(server.last().received, QStringList({"40", "3"})); // the protocol's own only
        QCOMPARE(flagChanges, 0);
        QVERIFY(controller->isConnected());
    }

    void flagFollowsALossAndTheReconnection() {
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* controller = registerFor(QStringLiteral("7"), 0);
        QTRY_VERIFY(controller->isConnected());
        QList<bool> seen;
        QObject watcher; // ends the connection with this test
        QObject::connect(&controller->isConnected, &RxBase::changed, &watcher,
                         [&] { seen << controller->isConnected(); });
        // Aborting drops the connection without a goodbye, as a network loss does. The flag must
        // go false and then true, once each, and the new connection must carry the same user id.
        server.last().socket->abort();
        QTRY_COMPARE(seen, QList<bool>({false, true}));
        QCOMPARE(server.count(), 2);
        QCOMPARE(server.last().query(QStringLiteral("userId")), QStringLiteral("7"));
    }

    void secondRegistrationKeepsTheFirstConnection() {
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* first = registerFor(QStringLiteral("7"), 0);
        QTRY_VERIFY(first->isConnected());
        // A second registration under another id returns the first controller, and the server must
        // still count one connection.
        auto* second = registerFor(QStringLiteral("8"), 0);
        QCOMPARE(second, first);
        QTest::qWait(200);
        QCOMPARE(server.count(), 1);
    }

    void closingTheControllerDisconnectsForGood() {
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* controller = registerFor(QStringLiteral("7"), 0);
        QTRY_VERIFY(controller->isConnected());
        QVERIFY(Registry::instance().remove<SocketController>());
        QTRY_VERIFY(!server.last().isOpen());
        // "41" is the Socket.IO disconnect packet. It has to be the last one received, so the
        // server learns of the end and does not just lose the line.
        QCOMPARE(server.last().received.last(), QStringLiteral("41"));
        QTest::qWait(600); // longer than the reconnection delay
        QCOMPARE(server.count(), 1);
    }

    void closingWhileReconnectingStopsTheAttempts() {
        FakeSocketIoServer server;
        Config::setValue(QStringLiteral("API_HOST"), server.httpUrl());
        auto* controller = registerFor(QStringLiteral("7"), 0);
        QTRY_VERIFY(controller->isConnected());
        server.last().socket->abort();
        // The controller is removed in the gap between the loss and the next attempt, so a pending
        // reconnection has to die with it.
        QTRY_VERIFY(!controller->isConnected());
        QVERIFY(Registry::instance().remove<SocketController>());
        QTest::qWait(600);
        QCOMPARE(server.count(), 1);
    }
};

DD_TEST(TestSocketController)
#include "tst_socketcontroller.moc"
