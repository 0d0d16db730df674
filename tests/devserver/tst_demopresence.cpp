#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "DemoPresence.h"

#include "employees/controller/SocketController.h"
#include "platform/Registry.h"
#include "platform/SocketIoClient.h"

#include <QUrlQuery>
#include <QWebSocket>
#include <memory>
#include <optional>

namespace {
// Pings a tenth of a second apart, each to be answered within a tenth of a second.
const DemoPresence::Timing kQuickPings{100, 100};
const SocketIoClient::Timing kFastClient{100, 400, 0.0, 2000};

SocketIoClient::Options presenceOptions(const QString& server, const QString& userId) {
    SocketIoClient::Options o;
    o.server = QUrl(server);
    o.query = {{QStringLiteral("userId"), userId}};
    o.timing = kFastClient;
    return o;
}
} // namespace

// The office program's presence connection on the demo server, with the program's own client:
// the handshake, the namespace, the pings, and one line when a user comes and one when they go.
class TestDemoPresence : public DemoServerTestBase {
    Q_OBJECT

    std::unique_ptr<DemoPresence> presence;
    QStringList lines;

    QString nameOf(int memberId) const { return data->memberById(memberId)->name; }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startDemo());
        presence = std::make_unique<DemoPresence>(server, *data, kQuickPings);
        connect(presence.get(), &DemoPresence::logLine, this,
                [this](const QString& line) { lines << line; });
    }
    void init() {
        configureForDemo(server.baseUrl());
        lines.clear();
    }
    void cleanup() {
        Registry::instance().clear();
        QTRY_VERIFY(presence->connectedUsers().isEmpty());
    }

    // The office shell's connection joins once and stays while the program runs: the server's
    // pings and the client's answers keep it, and the log holds one line for it.
    void theOfficeUserIsPresentOnceUntilItLeaves() {
        auto* controller = Registry::instance().put<SocketController>(
            std::make_unique<SocketController>(QStringLiteral("2"), 0, kFastClient));
        QTRY_VERIFY(controller->isConnected());
        QCOMPARE(presence->connectedUsers(), QStringList{QStringLiteral("2")});
        const QString connected = QStringLiteral("Presence: %1 (user 2) connected").arg(nameOf(2));
        QCOMPARE(lines, QStringList{connected});

        int drops = 0;
        QObject watcher;
        connect(&controller->isConnected, &RxBase::changed, &watcher, [&] {
            if (!controller->isConnected())
                ++drops;
        });
        // Either side gives up after 200 ms of silence; a second is five rounds of pings.
        QTest::qWait(1000);
        QVERIFY(controller->isConnected());
        QCOMPARE(drops, 0);
        QCOMPARE(lines, QStringList{connected});
        // The handshake is no request of its own: nothing to log, nothing answered 404.
        QVERIFY(server.requestsTo(QStringLiteral("/socket.io/")).isEmpty());

        QVERIFY(Registry::instance().remove<SocketController>());
        QTRY_COMPARE(lines.size(), 2);
        QCOMPARE(lines.last(), QStringLiteral("Presence: %1 (user 2) left").arg(nameOf(2)));
        QVERIFY(presence->connectedUsers().isEmpty());
    }

    // The user is the one the handshake's query names; what the client sends is written into
    // the log only as a number.
    void theUserIsTheOneTheHandshakeNames_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("who");
        QTest::newRow("the administrator") << "1" << QStringLiteral("김관리 (user 1)");
        QTest::newRow("an id no member has") << "999" << QStringLiteral("user 999");
        QTest::newRow("an id with a line of its own")
            << "2\nGET /order/getInfoForDesktop" << QStringLiteral("a user without a valid id");
        QTest::newRow("no id") << "" << QStringLiteral("a user without a valid id");
    }
    void theUserIsTheOneTheHandshakeNames() {
        QFETCH(QString, userId);
        QFETCH(QString, who);
        SocketIoClient client(presenceOptions(server.baseUrl(), userId));
        client.open();
        QTRY_VERIFY(client.isConnected());
        QCOMPARE(presence->connectedUsers(), QStringList{userId});
        client.close();
        QTRY_COMPARE(lines.size(), 2);
        QCOMPARE(lines, (QStringList{QStringLiteral("Presence: %1 connected").arg(who),
                                     QStringLiteral("Presence: %1 left").arg(who)}));
    }

    // The namespace is the path of API_HOST: the demo server's has none, so "/" is joined and
    // any other is refused as the usual server refuses it.
    void onlyTheServersNamespaceIsJoined_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("joins");
        QTest::newRow("no path") << "" << true;
        QTest::newRow("root") << "/" << true;
        QTest::newRow("another namespace") << "/office" << false;
    }
    void onlyTheServersNamespaceIsJoined() {
        QFETCH(QString, path);
        QFETCH(bool, joins);
        SocketIoClient client(presenceOptions(server.baseUrl() + path, QStringLiteral("1")));
        std::optional<QJsonValue> refusal;
        client.on(QStringLiteral("connect_error"),
                  [&refusal](const QJsonValue& v) { refusal = v; });
        client.open();
        if (joins) {
            QTRY_VERIFY(client.isConnected());
            QCOMPARE(presence->connectedUsers(), QStringList{QStringLiteral("1")});
            client.close();
            return;
        }
        QTRY_VERIFY(refusal);
        QCOMPARE(refusal->toObject().value(QStringLiteral("message")).toString(),
                 QStringLiteral("Invalid namespace"));
        QVERIFY(!client.isConnected());
        QVERIFY(presence->connectedUsers().isEmpty());
        QVERIFY(lines.isEmpty());
    }

    // A program that ends without a word is gone with its connection.
    void aProgramThatEndsLeaves() {
        auto client = std::make_unique<SocketIoClient>(
            presenceOptions(server.baseUrl(), QStringLiteral("1")));
        client->open();
        QTRY_VERIFY(client->isConnected());
        client.reset();
        QTRY_COMPARE(lines.size(), 2);
        QCOMPARE(lines.last(), QStringLiteral("Presence: 김관리 (user 1) left"));
        QVERIFY(presence->connectedUsers().isEmpty());
    }

    // A client that joined but answers no ping is let go once the ping's time is up.
    void aClientThatStopsAnsweringIsLetGo() {
        QWebSocket socket;
        QStringList received;
        connect(&socket, &QWebSocket::textMessageReceived, &socket,
                [&socket, &received](const QString& message) {
                    received << message;
                    if (message.startsWith(u'0')) // open: join, and then keep quiet
                        socket.sendTextMessage(QStringLiteral("40"));
                });
        QUrl url(server.baseUrl().replace(QStringLiteral("http:"), QStringLiteral("ws:")) +
                 QStringLiteral("/socket.io/"));
        url.setQuery(QStringLiteral("EIO=4&transport=websocket&userId=1"));
        socket.open(url);
        QTRY_COMPARE(lines.size(), 2);
        QCOMPARE(lines, (QStringList{"Presence: 김관리 (user 1) connected",
                                     "Presence: 김관리 (user 1) left"}));
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(received.contains(QStringLiteral("2")));
        QVERIFY(presence->connectedUsers().isEmpty());
    }
};

DD_TEST(TestDemoPresence)
#include "tst_demopresence.moc"
