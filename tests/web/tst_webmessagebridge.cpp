#include "ServerTestBase.h"
#include "TestMain.h"
#include "platform/Http.h"
#include "web/WebEngineLoader.h"
#include "web/WebMessageBridge.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// A page that speaks to its host as the server's pages do: it says hello once loaded, answers
// every message with an echo, and shows in its title what it has done.
const QByteArray kTalkingPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>loading</title></head><body>
<script>
  window.chrome.webview.addEventListener('message', function (e) {
    document.title = 'received';
    window.chrome.webview.postMessage({ echo: e.data });
  });
  window.addEventListener('load', function () {
    window.chrome.webview.postMessage({ hello: location.port });
    document.title = 'posted';
  });
</script></body></html>)HTML";

QString titleOf(WebMessageBridge& bridge) {
    const auto* view = bridge.view()->findChild<QWebEngineView*>();
    return view ? view->title() : QString();
}

QJsonObject decoded(const QVariant& json) {
    return QJsonDocument::fromJson(json.toString().toUtf8()).object();
}

} // namespace

class TestWebMessageBridge : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        server.setReply(QStringLiteral("/page.html"),
                        FakeReply{200, kTalkingPage, "text/html; charset=utf-8", {}});
    }

    void messageFromTheServersPageReachesTheProgram() {
        WebMessageBridge bridge;
        QSignalSpy received(&bridge, &WebMessagePort::webMessageReceived);
        bridge.load(QUrl(server.baseUrl() + QStringLiteral("/page.html")));
        QVERIFY(received.wait(20000));
        QCOMPARE(decoded(received.first().first()).value(QStringLiteral("hello")).toString(),
                 QString::number(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(bridge.isLoaded(), 20000);
    }

    void messageFromAnotherOriginIsDropped() {
        FakeServer other;
        QVERIFY(other.start());
        other.setReply(QStringLiteral("/page.html"),
                       FakeReply{200, kTalkingPage, "text/html; charset=utf-8", {}});
        WebMessageBridge bridge;
        QSignalSpy received(&bridge, &WebMessagePort::webMessageReceived);
        QSignalSpy loaded(&bridge, &WebMessagePort::loadFinished);
        bridge.load(QUrl(other.baseUrl() + QStringLiteral("/page.html")));
        QVERIFY(loaded.wait(20000));
        // The page did post: its title says so once its load handler has run.
        QTRY_COMPARE_WITH_TIMEOUT(titleOf(bridge), QStringLiteral("posted"), 10000);
        QTest::qWait(300);
        QCOMPARE(received.count(), 0);

        // The same bridge takes the messages of the configured server's page.
        bridge.load(QUrl(server.baseUrl() + QStringLiteral("/page.html")));
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 20000);
    }

    void messagePostedBeforeLoadArrivesAfterIt() {
        WebMessageBridge bridge;
        QSignalSpy received(&bridge, &WebMessagePort::webMessageReceived);
        bridge.load(QUrl(server.baseUrl() + QStringLiteral("/page.html")));
        bridge.postWebMessage(QStringLiteral(R"({"action":"moveToLocation","n":1})"));
        QVERIFY(!bridge.isLoaded());
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 20000);
        const QJsonObject echo = decoded(received.at(1).first());
        QCOMPARE(echo.value(QStringLiteral("echo")).toObject().value(QStringLiteral("action")),
                 QStringLiteral("moveToLocation"));
        QCOMPARE(titleOf(bridge), QStringLiteral("received"));
    }

    // The widget the engine gives the keys to is named as the page that shows the view names it,
    // whether the page names it before the engine's page is drawn or after: a screen reader
    // says "주변기사 지도", not an unnamed client.
    void theKeysOfThePageAreNamed_data() {
        QTest::addColumn<bool>("namedFirst");
        QTest::newRow("named before the page is drawn") << true;
        QTest::newRow("named after") << false;
    }
    void theKeysOfThePageAreNamed() {
        QFETCH(bool, namedFirst);
        WebMessageBridge bridge;
        if (namedFirst)
            bridge.setAccessibleName(QStringLiteral("주변기사 지도"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bridge.view());
        window.resize(400, 300);
        window.show();
        QSignalSpy loaded(&bridge, &WebMessagePort::loadFinished);
        bridge.load(QUrl(server.baseUrl() + QStringLiteral("/page.html")));
        QVERIFY(loaded.wait(20000));
        auto* engine = bridge.view()->findChild<QWebEngineView*>();
        QVERIFY(engine);
        QTRY_VERIFY_WITH_TIMEOUT(engine->focusProxy(), 10000);
        if (!namedFirst)
            bridge.setAccessibleName(QStringLiteral("주변기사 지도"));
        // The engine makes its key widget when the page is first drawn, after the load.
        QWidget* keys = engine->focusProxy();
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(keys)->text(QAccessible::Name),
                     QStringLiteral("주변기사 지도"));
        bridge.release();
    }

    // As root the engine refuses to start with its sandbox, and ends the process with it.
    void sandboxIsSwitchedOffOnlyWhereItCannotRun() {
        const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray given = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const bool root = geteuid() == 0;
        QCOMPARE(WebEngineLoader::disableSandboxWhereItCannotRun(), root);
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), root);
        // A choice made outside the program stands.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(!WebEngineLoader::disableSandboxWhereItCannotRun());
        if (wasSet)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", given);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    }

    void originsCompareSchemeHostAndPort_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("same");
        QTest::newRow("same") << "http://127.0.0.1:8080/a?x=1"
                              << "http://127.0.0.1:8080" << true;
        QTest::newRow("default port") << "https://h.example/x"
                                      << "https://h.example:443" << true;
        QTest::newRow("other port") << "http://127.0.0.1:8081/"
                                    << "http://127.0.0.1:8080" << false;
        QTest::newRow("other scheme") << "https://127.0.0.1:8080/"
                                      << "http://127.0.0.1:8080" << false;
        QTest::newRow("other host") << "http://evil.example:8080/"
                                    << "http://127.0.0.1:8080" << false;
        QTest::newRow("no server") << "http://127.0.0.1:8080/"
                                   << "" << false;
        QTest::newRow("blank page") << "about:blank"
                                    << "http://127.0.0.1:8080" << false;
    }
    void originsCompareSchemeHostAndPort() {
        QFETCH(QString, page);
        QFETCH(QString, server);
        QFETCH(bool, same);
        QCOMPARE(Http::sameOrigin(QUrl(page), QUrl(server)), same);
    }
};

DD_TEST(TestWebMessageBridge)
#include "tst_webmessagebridge.moc"
