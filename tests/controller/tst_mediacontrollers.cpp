#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "service/FailureMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {
const QString kDrivers = QStringLiteral("/naver_map/getDriversLocation");
const QString kFetch = QStringLiteral("/notification/getDesktopNotification");
const QString kRemove = QStringLiteral("/notification/removeNotification");

// The web view as the controller sees it, keeping what was loaded and posted.
class RecordingPort : public WebMessagePort {
public:
    // Entries are added in call order and not cleared, so tests can check the number of messages
    // as well as the last one.
    QList<QUrl> loaded;
    QStringList posted;
    void load(const QUrl& url) override { loaded << url; }
    void postWebMessage(const QString& json) override { posted << json; }
    // Says the page is ready from the start, as no real page is ever loaded here.
    bool isLoaded() const override { return true; }
};

// The id is inserted without quotes and so becomes a JSON number exactly as written: 17.0 stays a
// real and 17 an integer. The latitude is quoted and stays text. The three values are filled in
// together, so one cannot be mistaken for a placeholder of another.
QByteArray driver(const QString& id, const QString& name, const QString& lat = "37.5") {
    return QStringLiteral(
               R"({"user_name":"%2","user_lat":"%3","user_long":"127.0",)"
               R"("user_profile":"p.jpg","user_id":%1,)"
               R"("last_modified_time":"2026-12-15 09:00","user_phone_number":"01011112222"})")
        .arg(id, name, lat)
        .toUtf8();
}

// Text that is not a JSON object gives an empty object, so a lookup in it finds nothing and the
// comparison fails without a crash.
QJsonObject decoded(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The id also serves as modified_regi_id, and removed is written as 1 or 0, not as a JSON boolean.
// The numbers are filled in first and both texts together at the end, so a percent sign in a text
// is not replaced by a later arg().
QByteArray notification(int id, int type, bool removed, const QString& before = "서울",
                        const QString& after = "부산") {
    return QStringLiteral(
               R"({"id":%1,"modified_time":"2026-12-15T00:30:00.000Z","modified_user":1,)"
               R"("modified_regi_id":%1,"before_modified":"%4","after_modified":"%5",)"
               R"("type":%2,"is_removed":%3,"CompanyName":"c","BranchName":"b",)"
               R"("modified_user_name":"u"})")
        .arg(id)
        .arg(type)
        .arg(removed ? 1 : 0)
        .arg(before, after)
        .toUtf8();
}

// An empty list still makes a successful reply, with an empty infoData.
QByteArray notifications(const QList<QByteArray>& items) {
    return "{\"success\":true,\"infoData\":[" + items.join(',') + "]}";
}

// Keeps the list's order, so comparing the result checks the order as well as the ids.
QList<int> idsOf(const RxList<NotificationModel>& list) {
    QList<int> ids;
    for (const NotificationModel& n : list)
        ids << n.id;
    return ids;
}
} // namespace

class TestDriverMapController : public ServerTestBase {
    Q_OBJECT
    RecordingPort* port = nullptr;
    // Owns the port handed to it, while the plain port pointer only borrows it. That pointer is
    // valid until init() replaces the controller for the next test.
    std::unique_ptr<WebViewControllerForEach> controller;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        auto recording = std::make_unique<RecordingPort>();
        // Taken before the move, which leaves recording empty.
        port = recording.get();
        controller = std::make_unique<WebViewControllerForEach>(std::move(recording));
        // Loads the map page, so each test starts with one entry in loaded and nothing posted.
        controller->onInit();
    }

    void startLoadsTheDriverMapPage() {
        QCOMPARE(port->loaded,
                 QList<QUrl>{QUrl(server.baseUrl() + "/naver_map/naverMapForDriver")});
    }

    void positionsArePostedWithTheDeparture() {
        server.setReply(kDrivers, 200,
                        "[" + driver("7", "김기사") + "," + driver("8", "이기사") + "]");
        // The arguments are the departure's latitude and longitude and the id of the driver to
        // select. Driver 8 is second in the reply, so picking the first entry would not pass.
        await(controller->sendLocations("37.1", "127.2", "8"));
        QCOMPARE(controller->driversLocationList.size(), 2);
        QCOMPARE(controller->selectedDriver()->user_name, QStringLiteral("이기사"));
        QCOMPARE(port->posted.size(), 1);
        // Checks the raw text, because parsing would hide the order of the keys. The coordinates
        // are sent as strings.
        QVERIFY(
            port->posted[0].startsWith(R"({"departure":{"lat":"37.1","lng":"127.2"},"drivers":[)"));
        const QJsonArray drivers = decoded(port->posted[0]).value("drivers").toArray();
        QCOMPARE(drivers.size(), 2);
        // toInt() gives 0 for a JSON string, so this also shows that the id reaches the page as a
        // number.
        QCOMPARE(drivers[0].toObject().value("user_id").toInt(), 7);
    }

    void driverIsChosenAnewForEveryOrder() {
        server.setReply(kDrivers, 200, "[" + driver("7", "김기사") + "]");
        await(controller->sendLocations("1", "2", "7"));
        QVERIFY(controller->selectedDriver().has_value());
        // With no drivers in the reply, the choice made for the previous order has to go and not
        // linger.
        server.setReply(kDrivers, 200, "[]");
        await(controller->sendLocations("1", "2", "9"));
        QVERIFY(!controller->selectedDriver().has_value());
        await(controller->sendLocations("1", "2", "null"));
        QVERIFY(!controller->selectedDriver().has_value());
    }

    void failedQueryKeepsTheListAndPostsFalse() {
        server.setReply(kDrivers, 200, "[" + driver("7", "김기사") + "]");
        await(controller->sendLocations("1", "2", "7"));
        server.setReply(kDrivers, 500, "");
        // A failed query still moves the departure: the page gets the new coordinates 3 and 4 with
        // drivers set to false, while the controller keeps the list of the earlier query.
        await(controller->sendLocations("3", "4", "7"));
        QCOMPARE(controller->driversLocationList.size(), 1);
        QCOMPARE(port->posted.last(),
                 QStringLiteral(R"({"departure":{"lat":"3","lng":"4"},"drivers":false})"));
    }

    // The driver is matched on user_id in its text form, and the map page gets the list as the
    // server wrote it: a whole real stays a real there too.
    void aWholeRealIdIsKeptAsWritten() {
        // The space after the comma and the 17.0 are deliberate: parsing the list and writing it
        // out again would lose the space, so the comparison at the end shows that the text is
        // passed on unchanged.
        const QByteArray list =
            "[" + driver("17.0", "김기사") + ", " + driver("17", "이기사") + "]";
        server.setReply(kDrivers, 200, list);
        await(controller->sendLocations("37.1", "127.2", "17"));
        QCOMPARE(controller->driversLocationList.size(), 2);
        QCOMPARE(controller->driversLocationList()[0].user_id, QStringLiteral("17.0"));
        // Compared as text, "17" matches only the second driver. A numeric comparison would accept
        // 17.0 as well and stop at the first.
        QCOMPARE(controller->selectedDriver()->user_name, QStringLiteral("이기사"));
        QCOMPARE(port->posted.last(),
                 QString::fromUtf8(R"({"departure":{"lat":"37.1","lng":"127.2"},"drivers":)" +
                                   list + "}"));
    }

    void unreadableReplyKeepsTheListAndPostsNothing() {
        server.setReply(kDrivers, 200, "[" + driver("7", "김기사") + "]");
        await(controller->sendLocations("1", "2", "7"));
        // A status of 200 with a driver lacking most of its fields. Unlike the server error, which
        // posts false, this adds no message, so the count stays at the one from the first query.
        server.setReply(kDrivers, 200, R"([{"user_name":"x"}])");
        await(controller->sendLocations("1", "2", "7"));
        QCOMPARE(controller->driversLocationList.size(), 1);
        QCOMPARE(port->posted.size(), 1);
    }

    void onlyTheLatestQueryIsShown() {
        // The counter lives in the handler and picks the reply by request order: the first request
        // gets driver 7, later ones driver 8.
        server.setHandler(kDrivers, [n = 0](const RecordedRequest&) mutable {
            return FakeReply::json(n++ == 0 ? "[" + driver("7", "먼저") + "]"
                                            : "[" + driver("8", "나중") + "]");
        });
        server.holdNext(kDrivers);
        auto first = controller->sendLocations("1", "1", "7");
        // The first request has to reach the server before the second is sent, so that the hold
        // catches the older one.
        QTRY_COMPARE(server.requestsTo(kDrivers).size(), 1);
        await(controller->sendLocations("2", "2", "8"));
        // The older reply now arrives after the newer one has been shown. It must neither replace
        // the selected driver nor post a second message.
        server.releaseHeld(kDrivers);
        await(std::move(first));
        QCOMPARE(controller->selectedDriver()->user_name, QStringLiteral("나중"));
        QCOMPARE(port->posted.size(), 1);
        QVERIFY(port->posted[0].contains(R"("lat":"2")"));
    }

    void moveMessage() {
        // Empty coordinates are still posted, as empty strings.
        controller->moveToLocation("", "");
        QCOMPARE(port->posted.last(),
                 QStringLiteral(R"({"action":"moveToLocation","location":{"lat":"","lng":""}})"));
        controller->moveToLocation("37.5", "127.0");
        QCOMPARE(port->posted.last(),
                 QStringLiteral(
                     R"({"action":"moveToLocation","location":{"lat":"37.5","lng":"127.0"}})"));
    }
};

// The fetch and removal tests go through the server. The tests for titles, pictures, status labels
// and times call static functions and need no reply.
class TestNotificationController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void fetchSplitsOpenAndRemovedInReplyOrder() {
        // Notification 2 is marked removed and sits between two open ones, so the open list has to
        // close the gap and keep 1 before 3.
        server.setReply(kFetch, 200,
                        notifications({notification(1, 1, false), notification(2, 3, true),
                                       notification(3, 5, false)}));
        DesktopNotificationController c;
        await(c.fetchNotifications());
        QCOMPARE(idsOf(c.openNotifications), QList<int>({1, 3}));
        QCOMPARE(idsOf(c.removedNotifications), QList<int>({2}));
        QVERIFY(c.loadError().isEmpty());
        QCOMPARE(c.openIds(), QList<int>({1, 3}));
    }

    void failedFetchKeepsTheListsAndSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})");
        QTest::newRow("server error") << 500 << QByteArray("");
        // The reply claims success, but its notification has nothing besides an id and cannot be
        // read.
        QTest::newRow("unreadable")
            << 200 << QByteArray(R"({"success":true,"infoData":[{"id":1}]})");
    }
    void failedFetchKeepsTheListsAndSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        DesktopNotificationController c;
        // Gives the lists something to keep, since a failure on empty lists would prove nothing.
        server.setReply(kFetch, 200, notifications({notification(1, 1, false)}));
        await(c.fetchNotifications());
        server.setReply(kFetch, status, body);
        await(c.fetchNotifications());
        QCOMPARE(idsOf(c.openNotifications), QList<int>({1}));
        QVERIFY(!c.loadError().isEmpty());
        // A successful reply without notifications does empty the list and also clears the error,
        // which sets it apart from a failed fetch.
        server.setReply(kFetch, 200, notifications({}));
        await(c.fetchNotifications());
        QVERIFY(c.openNotifications.isEmpty());
        QVERIFY(c.loadError().isEmpty());
    }

    void removalPostsTheIdsAndFetchesAgain() {
        server.setReply(kRemove, 200, R"({"success":true})");
        server.setReply(kFetch, 200, notifications({notification(4, 1, true)}));
        DesktopNotificationController c;
        // An empty list of ids is still sent, as an empty array, and the fetch follows.
        QVERIFY(await(c.removeAndRefresh(7, {})).isDone());
        QCOMPARE(server.requestsTo(kRemove).first().body,
                 QByteArray(R"({"user_id":7,"notification_ids":[]})"));
        QCOMPARE(idsOf(c.removedNotifications), QList<int>({4}));

        // Drops the requests of the first removal, so the check below sees only whether the
        // refused one led to a fetch.
        server.clearRequests();
        server.setReply(kRemove, 200, R"({"success":false})");
        ActionOutcome refused = await(c.removeAndRefresh(7, {4}));
        QVERIFY(refused.isFailed());
        // The message is a fixed sentence followed by the reason for the failure, so a refusal and
        // a lost connection read differently.
        QCOMPARE(refused.text, QStringLiteral("알림을 지우지 못했습니다. ") +
                                   FailureMessage::reason(FailureKind::Refused));
        QVERIFY(server.requestsTo(kFetch).isEmpty());
        // The server down is said as such.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const ActionOutcome notSent = await(c.removeAndRefresh(7, {4}));
        QCOMPARE(notSent.text, QStringLiteral("알림을 지우지 못했습니다. ") +
                                   FailureMessage::reason(FailureKind::NoConnection));
        // Still the notification fetched after the first removal; neither failure touched the
        // list.
        QCOMPARE(idsOf(c.removedNotifications), QList<int>({4}));
    }

    void closingThePanelHidesTheRemovedList() {
        DesktopNotificationController c;
        // The controller is started before the flags change, so it is already following them when
        // the panel closes.
        c.onInit();
        c.isPanelOpen.set(true);
        c.isRemovedListShown.set(true);
        c.isPanelOpen.set(false);
        QVERIFY(!c.isRemovedListShown());
    }

    // Types 1, 2 and 3 have their own titles, and 0, 4 and 9 all end up as a changed destination.
    // From 5 to 8 the program name matters: it picks the picture, and for 6 and 8 it also begins
    // the title. The type counts for the picture too, as the same name gives different ones under
    // 5 and 6.
    void kinds_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("picture");
        QTest::newRow("date") << 1 << ""
                              << "날짜변경"
                              << "assets/images/calendar.png";
        QTest::newRow("cancel") << 2 << ""
                                << "접수취소"
                                << "assets/images/cancel.png";
        QTest::newRow("departure") << 3 << ""
                                   << "출발지변경"
                                   << "assets/images/mapLocation.png";
        QTest::newRow("0") << 0 << ""
                           << "도착지변경"
                           << "assets/images/mapLocation.png";
        QTest::newRow("4") << 4 << ""
                           << "도착지변경"
                           << "assets/images/mapLocation.png";
        QTest::newRow("9") << 9 << ""
                           << "도착지변경"
                           << "assets/images/mapLocation.png";
        QTest::newRow("5 own") << 5 << "드라벨론"
                               << "배정요청"
                               << "assets/images/dravelon.png";
        QTest::newRow("5 caldeon") << 5 << "칼데온"
                                   << "배정요청"
                                   << "assets/images/caldeon.png";
        QTest::newRow("6 other") << 6 << "드라벨론"
                                 << "드라벨론에 올린콜 배정함"
                                 << "assets/images/morpic.png";
        QTest::newRow("6 caldeon") << 6 << "칼데온"
                                   << "칼데온에 올린콜 배정함"
                                   << "assets/images/caldeon.png";
        QTest::newRow("7 morpic") << 7 << "모르픽"
                                  << "재배정요청"
                                  << "assets/images/morpic.png";
        QTest::newRow("8") << 8 << "모르픽"
                           << "모르픽에 올린콜 배정 취소요청"
                           << "assets/images/morpic.png";
    }
    void kinds() {
        QFETCH(int, type);
        QFETCH(QString, program);
        NotificationModel n;
        n.type = type;
        // For types 5 to 8 this field carries the program name, not an earlier value.
        n.before_modified = program;
        QTEST(DesktopNotificationController::title(n), "title");
        QTEST(DesktopNotificationController::picture(n), "picture");
    }

    // Codes are matched as text, and an unknown one is shown as it is. So "1" gets a label, but
    // "01" comes back unchanged although it is the same number.
    void statusLabels_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << "0"
                           << "접수대기";
        QTest::newRow("1") << "1"
                           << "접수요청";
        QTest::newRow("5") << "5"
                           << "접수취소";
        QTest::newRow("7") << "7"
                           << "7";
        QTest::newRow("text") << "abc"
                              << "abc";
        QTest::newRow("01") << "01"
                            << "01";
    }
    void statusLabels() {
        QFETCH(QString, code);
        QTEST(DesktopNotificationController::statusLabel(code), "label");
    }

    void timesAreShownInLocalTime() {
        const QByteArray tz = qgetenv("TZ");
        // Fixes local time at nine hours ahead of UTC, so the result does not depend on the
        // machine. 23:30 on the 15th becomes 08:30 on the 16th, which checks the change of date as
        // well as the hour.
        qputenv("TZ", "Asia/Seoul");
        const QDateTime utc(QDate(2026, 12, 15), QTime(23, 30), QTimeZone::utc());
        QCOMPARE(DesktopNotificationController::shownTime(utc), QStringLiteral("12-16 08:30"));
        // An invalid time gives an empty text.
        QCOMPARE(DesktopNotificationController::shownTime({}), QString());
        qputenv("TZ", tz);
    }
};

DD_TEST(TestDriverMapController)
DD_TEST(TestNotificationController)
#include "tst_mediacontrollers.moc"
