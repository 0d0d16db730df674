/*
 * Checks how WebViewController asks the server where a driver is and hands the answer to the map
 * page. A recording port takes the place of the web view, and the test server's replies are set
 * per test, so both ends of the path can be inspected: the form value sent and the message posted.
 * The tests also cover failed queries, after which the earlier distance has to stand and a new
 * query has to work.
 */
#include "CustomerFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "customers/controller/WebViewController.h"
#include "platform/Config.h"
#include "service/FailureMessage.h"

#include <QJsonDocument>
#include <QStringList>

using namespace CustomerFixtures;

namespace {
// A map page that keeps what it was sent.
class RecordingMapPort : public WebMessagePort {
public:
    QStringList posted;
    QList<QUrl> loaded;
    void load(const QUrl& url) override { loaded << url; }
    void postWebMessage(const QString& json) override { posted << json; }
    // The page counts as loaded from the first load() on, with no wait for a real page to finish.
    bool isLoaded() const override { return !loaded.isEmpty(); }
};

// Coordinates are JSON texts and `isDeparted` is a real boolean. The compact form matters to
// failedQueries_data, which edits this reply by text replacement: the quoted latitude and the one
// closing brace have to appear exactly like this.
QByteArray locationReply(const QString& driverLat, bool departed = false) {
    return QJsonDocument(QJsonObject{{"departureLat", "37.5796"},
                                     {"departureLng", "126.9770"},
                                     {"arrivalLat", "37.3670"},
                                     {"arrivalLng", "127.1080"},
                                     {"driverLat", driverLat},
                                     {"driverLng", "126.9780"},
                                     {"isDeparted", departed}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class TestDriverLocation : public ServerTestBase {
    Q_OBJECT

    RecordingMapPort* port = nullptr;
    // Neither pointer owns anything: the registry holds the controller, which holds the port. Both
    // dangle after cleanup() until init() sets them again.
    WebViewController* map = nullptr;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        auto owned = std::make_unique<RecordingMapPort>();
        // The raw pointer has to be taken before the move, which leaves `owned` null.
        port = owned.get();
        map = Registry::instance().put(std::make_unique<WebViewController>(std::move(owned)));
    }
    void cleanup() { Registry::instance().clear(); }

    void theMapPageIsLoadedOnce() {
        // init() alone has already caused this load, so creating the controller is enough to open
        // the page. The explicit call that follows must not add a second one.
        QCOMPARE(port->loaded, QList<QUrl>{QUrl(server.baseUrl() + "/naver_map/naverMap")});
        map->initializeWebView();
        QCOMPARE(port->loaded.size(), 1);
    }

    void markersAndDistance() {
        server.setReply(kLocation, 201, locationReply("37.5665"));
        await(map->sendLocations(QStringLiteral("42")));
        QCOMPARE(server.lastRequest().formValue("regiId"), QStringLiteral("42"));
        QCOMPARE(port->posted.size(), 1);
        // The message is compared as text, so the order of the keys and the absence of spaces
        // count, as does the order departure, arrival, driver.
        QCOMPARE(port->posted.first(),
                 QStringLiteral(
                     R"({"type":"addMarker","locations":[)"
                     R"({"lat":"37.5796","lng":"126.9770","title":"출발지","type":"depart"},)"
                     R"({"lat":"37.3670","lng":"127.1080","title":"도착지","type":"arrival"},)"
                     R"({"lat":"37.5665","lng":"126.9780","title":"기사 위치","type":"driver"}],)"
                     R"("isDeparted":false})"));
        // Driver at 37.5665, 126.9780 on his way to the departure at 37.5796, 126.9770.
        QCOMPARE(map->distance(), QStringLiteral("1.5"));
        QVERIFY(!map->isDeparted());
        QVERIFY(map->locationReady());
        QCOMPARE(map->failure(), QString());
    }

    void failedQueries_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<FailureKind>("kind");
        const FailureKind unreadable = FailureKind::Unreadable;
        // The body is a good one, so the status alone causes the refusal: the answer has to come
        // with 201.
        QTest::newRow("status 200 is not the answer")
            << 200 << locationReply("37.5665") << FailureKind::Refused;
        QTest::newRow("server error") << 500 << QByteArray() << FailureKind::Refused;
        QTest::newRow("server down") << int(kClosed) << QByteArray() << FailureKind::NoConnection;
        QTest::newRow("coordinate not a number") << 201 << locationReply("북위 37도") << unreadable;
        // Replacing the quoted value with a bare one keeps the number but changes its JSON type,
        // which is enough to make the reply unreadable.
        QTest::newRow("coordinate a number, not a text")
            << 201 << locationReply("37.5665").replace("\"37.5665\"", "37.5665") << unreadable;
        QTest::newRow("driver missing")
            << 201 << QByteArray(R"({"departureLat":"37.5"})") << unreadable;
        // The reply is one flat object with a single closing brace, so the replacement adds the
        // second key exactly once.
        QTest::newRow("isDeparted given twice")
            << 201 << locationReply("37.5665").replace("}", R"(,"isDeparted":true})") << unreadable;
        QTest::newRow("not JSON") << 201 << QByteArray("<html>") << unreadable;
    }
    // A failed query posts nothing, keeps the last distance and says so: no endless wait.
    void failedQueries() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(FailureKind, kind);
        // A successful query comes first, so there is a distance to keep and one posted message to
        // count from. It reports a departed driver, unlike the later good answer.
        server.setReply(kLocation, 201, locationReply("37.5665", true));
        await(map->sendLocations(QStringLiteral("42")));
        QVERIFY(map->isDeparted());
        const QString before = map->distance();

        // The setting is saved before route() and put back before the retry, so the last query
        // reaches the test server whatever the failing case did to the address.
        const QString apiHost = Config::value(QStringLiteral("API_HOST"));
        route(kLocation, status, body);
        await(map->sendLocations(QStringLiteral("42")));
        QCOMPARE(map->failure(), FailureMessage::reason(kind));
        QVERIFY(!map->locationReady());
        QCOMPARE(port->posted.size(), 1);
        QCOMPARE(map->distance(), before);

        // Trying again with a good answer shows it.
        Config::setValue(QStringLiteral("API_HOST"), apiHost);
        server.setReply(kLocation, 201, locationReply("37.5665"));
        await(map->sendLocations(QStringLiteral("42")));
        QCOMPARE(map->failure(), QString());
        QVERIFY(map->locationReady());
        QCOMPARE(map->distance(), QStringLiteral("1.5"));
    }
};

DD_TEST(TestDriverLocation)

#include "tst_driverlocation.moc"
