#include "BrokenPlugin.h"
#include "TestMain.h"

#include "FakeServer.h"
#include "FakeSocketIoServer.h"
#include "platform/Http.h"
#include "platform/NetworkLoader.h"
#include "platform/PluginFile.h"
#include "platform/SocketIoClient.h"
#include "service/FailureMessage.h"

#include <QTemporaryDir>

// The transport is a plugin opened on first use. Where it cannot be opened, every request and
// every connection fails as a value that says why, nothing reaches the server, and the program
// goes on; once the plugin can be opened, requests and the reconnecting socket work again.
class TestNetworkPlugin : public QObject {
    Q_OBJECT
    FakeServer server;
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(server.start());
        QVERIFY(dir.isValid());
    }
    void cleanup() { NetworkLoader::setPluginFileForTesting(QString()); }

    void pluginIsFoundWhereTheBuildPutIt() {
        // The tests say where the build put the plugin.
        QVERIFY2(QFileInfo::exists(NetworkLoader::pluginFile()),
                 qPrintable(NetworkLoader::pluginFile()));
        QVERIFY(NetworkLoader::unavailableReason().isEmpty());
    }

    // An installed program opens its plugins from beside itself, and nowhere else: not from the
    // build tree it was made in.
    void aProgramLooksBesideItselfOnly() {
        const QString testsSay = PluginFile::folder();
        PluginFile::setFolder(QString());
        NetworkLoader::setPluginFileForTesting(QString());
        const QString file = NetworkLoader::pluginFile();
        PluginFile::setFolder(testsSay);
        QCOMPARE(QFileInfo(file).absolutePath(),
                 QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("dd_network.so"));
        QVERIFY(!QFileInfo::exists(file)); // the test program's folder holds no plugin
    }

    void unavailablePluginFailsEveryCallWithTheReason_data() {
        BrokenPlugin::addRows(NetworkLoader::pluginFile());
    }
    void unavailablePluginFailsEveryCallWithTheReason() {
        QFETCH(QByteArray, pluginBytes);
        const QString plugin =
            BrokenPlugin::place(dir.filePath(QStringLiteral("dd_network.so")), pluginBytes);
        QVERIFY(!plugin.isEmpty());
        NetworkLoader::setPluginFileForTesting(plugin);
        server.reset();
        server.setReply(QStringLiteral("/ok"), 200, "{}");
        const QUrl ok(server.baseUrl() + QStringLiteral("/ok"));

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("the network is unavailable"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("GET /ok failed"));
        const HttpResponse failed = await(Http::get(ok));
        QVERIFY(failed.isTransportFailure());
        QCOMPARE(failed.failure, TransportFailure::NotInstalled);
        QVERIFY2(failed.transportError.contains(plugin), qPrintable(failed.transportError));
        QVERIFY(!NetworkLoader::unavailableReason().isEmpty());
        // The user is told that the program's installation is damaged, and which file, not to
        // look at the network.
        const QString said = FailureMessage::reason(ServiceError::of(failed));
        QVERIFY2(said.contains(QStringLiteral("프로그램 설치가 손상되었습니다")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("dd_network.so")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("네트워크")), qPrintable(said));

        // The socket reports each attempt as a failed connection and keeps trying.
        FakeSocketIoServer sockets;
        SocketIoClient::Options options;
        options.server = QUrl(sockets.httpUrl());
        options.timing = {50, 100, 0.0, 2000};
        SocketIoClient client(options);
        QStringList errors;
        client.on(QStringLiteral("connect_error"),
                  [&](const QJsonValue& why) { errors << why.toString(); });
        client.open();
        QTRY_VERIFY(errors.size() >= 2);
        QCOMPARE(errors.first(), QStringLiteral("transport error: the network is unavailable"));
        QCOMPARE(sockets.count(), 0);
        QVERIFY(server.requests().isEmpty());

        // The plugin found again: the next request goes out, and the socket's next attempt
        // connects.
        NetworkLoader::setPluginFileForTesting(QString());
        QCOMPARE(await(Http::get(ok)).status, 200);
        QTRY_VERIFY(client.isConnected());
        QCOMPARE(sockets.count(), 1);
    }
};

DD_TEST(TestNetworkPlugin)
#include "tst_networkplugin.moc"
