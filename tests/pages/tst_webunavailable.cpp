/*
 * Runs the map tab and then the photo tab against the fake server while the web engine loader
 * points at a plugin file that BrokenPlugin has written. The data function adds the rows, and each
 * row's bytes are placed under the temporary directory before any tab is built. The map has to
 * show its notice, report no page, and still list the driver from the server's reply. The loader's
 * path is static state shared by the rows, so it is put back at the end of the run.
 */
#include "BrokenPlugin.h"
#include "LayoutCheck.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/WebViewControllerForEach.h"
#include "employees/view/TabPage4.h"
#include "orders/controller/ImageController.h"
#include "orders/view/TabPage3.h"
#include "platform/Registry.h"
#include "view/RemotePicture.h"
#include "web/WebEngineLoader.h"
#include "web/WebMessageBridge.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The desk's map and photo tabs on a machine where the browser engine cannot be opened: the map
// says so in its tab, and everything else goes on.
class TestWebUnavailable : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase() { WebEngineLoader::setPluginFileForTesting(QString()); }
    void init() {
        resetServer();
        Registry::instance().lazyPut<ImageController>();
    }
    // The map's controller leaves the registry after each row, so the next row's checks cannot
    // read one that belongs to an earlier map.
    void cleanup() { Registry::instance().remove<WebViewControllerForEach>(true); }

    void mapTabSaysSoAndTheDeskGoesOn_data() {
        // The override goes first because the next line asks for the plugin path, and an override
        // still in place would be handed to the rows instead.
        WebEngineLoader::setPluginFileForTesting(QString());
        BrokenPlugin::addRows(WebEngineLoader::pluginFile());
    }
    void mapTabSaysSoAndTheDeskGoesOn() {
        QFETCH(QByteArray, pluginBytes);
        const QString plugin =
            BrokenPlugin::place(m_dir.filePath(QStringLiteral("dd_webengine.so")), pluginBytes);
        QVERIFY(!plugin.isEmpty());
        // This must come before the map is built, or the tab could look for the engine at the
        // usual path.
        WebEngineLoader::setPluginFileForTesting(plugin);

        server.setReply(
            QStringLiteral("/naver_map/getDriversLocation"), 200,
            R"([{"user_name":"김기사","user_lat":"37.5","user_long":"127.0","user_profile":"",)"
            R"("user_id":"7","last_modified_time":"2026-12-15 09:00",)"
            R"("user_phone_number":"01011112222"}])");
        TabPage4 map(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("null"));
        map.resize(650, 600);
        map.show();
        auto* notice = map.findChild<QWidget*>(QStringLiteral("webViewNotice"));
        // A child counts as visible only once its window is shown, so this check relies on show()
        // above.
        QVERIFY(notice && notice->isVisible());
        const QString said = notice->findChild<QLabel*>()->text();
        QVERIFY2(said.contains(QStringLiteral("웹 화면을 표시할 수 없습니다")), qPrintable(said));
        // findChild also returns hidden children: the notice does have a button, and here it must
        // stay out of sight.
        QVERIFY(!notice->findChild<QPushButton*>()->isVisible());
        auto* bridge = qobject_cast<WebMessageBridge*>(
            findController<WebViewControllerForEach>()->webviewController());
        QVERIFY(bridge && !bridge->showsPage() && !bridge->isLoaded());

        // The drivers still come, and their buttons still work, with no page to talk to.
        QTRY_COMPARE(map.findChildren<QWidget*>(QStringLiteral("driverRow")).size(), 1);
        QTest::mouseClick(
            map.findChild<QWidget*>(QStringLiteral("driverRow"))->findChild<QPushButton*>(),
            Qt::LeftButton);
        QVERIFY(LayoutCheck::overlappingControls(&map).isEmpty());
        LayoutCheck::screenshot(&map, QStringLiteral("tabpage4-no-engine"));

        // The base URL replaces %1, so the picture's address leads back to the fake server. One
        // entry in infoData must give one RemotePicture; whether its image loads is not checked.
        server.setReply(
            QStringLiteral("/image/getImage"), 200,
            QStringLiteral(R"({"success":true,"infoData":[{"image_url":"%1/p/1.png"}]})")
                .arg(server.baseUrl())
                .toUtf8());
        TabPage3 photos(QStringLiteral("7"));
        photos.show();
        QTRY_COMPARE(photos.findChildren<RemotePicture*>().size(), 1);
    }

private:
    QTemporaryDir m_dir;
};

DD_TEST(TestWebUnavailable)
#include "tst_webunavailable.moc"
