/*
 * Drives the notice and desktop notification services against a test server, checking both what
 * each call sends and how its reply becomes a value or a failure. initTestCase() starts the server
 * and loads two JSON fixtures; init() resets the server before each test and data row, so a test
 * sets the replies it needs itself. The reading tests leave the server out and hand a fixture with
 * one altered key straight to fromJson(). The others set a reply, await the service and then look
 * at lastRequest(). Services differ in how they treat refusals and bad statuses, so expected
 * outcomes are listed per service.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "model/JsonRead.h"
#include "model/NoticeDatum.h"
#include "model/NotificationModel.h"
#include "platform/JsonReader.h"
#include "service/DesktopNotificationService.h"
#include "service/NoticeServices.h"

namespace {
const QString kGet = QStringLiteral("/notice/getNotice");
const QString kEdit = QStringLiteral("/notice/noticeEdit");
const QString kFetch = QStringLiteral("/notification/getDesktopNotification");
const QString kRemove = QStringLiteral("/notification/removeNotification");

// Works on a copy of the object with one key changed. The value is raw JSON text, wrapped in
// brackets so that a bare scalar can be parsed as the single element of an array: 0 becomes [0]
// and yields a number, "1" in quotes becomes ["1"] and yields text. The marker <absent> removes
// the key, which is a different case from null. Any other value must be valid JSON, because the
// parse result is dereferenced directly.
QJsonObject withValue(QJsonObject o, const QString& key, const QByteArray& value) {
    if (value == "<absent>")
        o.remove(key);
    else
        o.insert(key, JsonReader::parse("[" + value + "]")->toArray().at(0));
    return o;
}
} // namespace

class TestNoticeServices : public ServerTestBase {
    Q_OBJECT
    QByteArray notice;
    // Both fixtures stay raw JSON text: the reading tests parse them, and notice is also spliced
    // into a reply body.
    QByteArray notification;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        notice = fixture(QStringLiteral("model/notice.json"));
        notification = fixture(QStringLiteral("model/notification.json"));
        // A failed check in initTestCase() makes QtTest skip the test functions, so an empty
        // fixture shows up once here and not as a string of read errors.
        QVERIFY(!notice.isEmpty() && !notification.isEmpty());
    }
    void init() { resetServer(); }

    // Each row alters one key of a readable notice. The fields follow different rules: isRead
    // takes a number or numeric text and must be present, post_type falls back to 0 when absent or
    // null, and notice_writer rejects text even when it is numeric.
    void noticeReading_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // the field read, or <error>
        QTest::newRow("isRead text 1") << "isRead" << QByteArray("\"1\"") << "1";
        QTest::newRow("isRead 0") << "isRead" << QByteArray("0") << "0";
        QTest::newRow("isRead letters") << "isRead" << QByteArray("\"yes\"") << "<error>";
        QTest::newRow("isRead absent") << "isRead" << QByteArray("<absent>") << "<error>";
        QTest::newRow("post_type absent") << "post_type" << QByteArray("<absent>") << "0";
        QTest::newRow("post_type null") << "post_type" << QByteArray("null") << "0";
        QTest::newRow("writer as text") << "notice_writer" << QByteArray("\"7\"") << "<error>";
        // Numbers the field cannot hold are unreadable, never wrapped.
        QTest::newRow("isRead beyond 32 bits") << "isRead" << QByteArray("4294967297") << "<error>";
        // The number is 2^32 + 1, which cut to 32 bits would be 1 and look like an ordinary
        // isRead. The text form must be refused just like the bare number.
        QTest::newRow("isRead text beyond 32 bits")
            << "isRead" << QByteArray("\"4294967297\"") << "<error>";
        // One below the smallest 32-bit int, -2147483648; wrapped, it would turn into 2147483647.
        // The next row is one above the largest, 2147483647.
        QTest::newRow("post_type beyond 32 bits")
            << "post_type" << QByteArray("-2147483649") << "<error>";
        QTest::newRow("writer beyond 32 bits")
            << "notice_writer" << QByteArray("2147483648") << "<error>";
    }
    void noticeReading() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        const QJsonObject o = withValue(JsonReader::parse(notice)->toObject(), key, value);
        QString read;
        try {
            const NoticeDatum n = NoticeDatum::fromJson(o);
            // For notice_writer rows this picks up post_type, so with that key the test can tell a
            // successful read from an error but not which writer was read.
            read = QString::number(key == QLatin1String("isRead") ? n.isRead : n.post_type);
        } catch (const JsonReadError&) {
            read = QStringLiteral("<error>");
        }
        QTEST(read, "expected");
    }

    void getNoticeSendsItsQueryInOrder() {
        server.setReply(kGet, 200, "{\"success\":true,\"infoData\":[" + notice + "]}");
        const QList<NoticeDatum> list = await(GetNoticeService().getNotice(7, true)).value();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().notice_title, QStringLiteral("휴무 안내"));
        QCOMPARE(list.first().post_type, 2);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // Compared byte for byte, so member order counts. QJsonObject sorts its keys and would put
        // isOffice before userId.
        QCOMPARE(req.body, QByteArray("{\"isDriver\":false,\"userId\":7,\"isOffice\":true}"));
    }

    void getNoticeFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        // This row and the last one carry the same unreadable notice, {}. Under success false the
        // result is an empty list, which shows that infoData was left alone; under success true
        // the whole call fails.
        QTest::newRow("refused, infoData not read")
            << 200 << QByteArray("{\"success\":false,\"infoData\":[{}]}") << "empty";
        // The body on its own would be a valid empty list, so the error can only come from the
        // status.
        QTest::newRow("500") << 500 << QByteArray("{\"success\":true,\"infoData\":[]}") << "error";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << "error";
        QTest::newRow("one bad notice")
            << 200 << QByteArray("{\"success\":true,\"infoData\":[{}]}") << "error";
    }
    void getNoticeFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        server.setReply(kGet, status, body);
        if (outcome == QLatin1String("empty")) {
            const ServiceOutcome<QList<NoticeDatum>> out =
                outcomeOf(GetNoticeService().getNotice(1, false));
            // An empty list counts as success here, so a value has to be present before its
            // emptiness means anything.
            QVERIFY2(out.value && out.value->isEmpty(), qPrintable(out.error));
        } else {
            QVERIFY(errorOf(GetNoticeService().getNotice(1, false)).startsWith("Error: "));
        }
    }

    void writesSendTheirFormsInOrder() {
        server.setReply(QStringLiteral("/notice/addNotice"), 200, "{\"success\":true}");
        QVERIFY(await(AddNoticeService().addNotice(QStringLiteral("7"), QStringLiteral("제목 & 1"),
                                                   QStringLiteral("내용"), QStringLiteral("2")))
                    .value());
        QCOMPARE(server.lastRequest().formKeys(),
                 QStringList({"writer", "noticeTitle", "noticeContent", "type"}));
        // An ampersand separates fields in a form body. Unescaped, it would cut the title short
        // and start a stray field.
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("noticeTitle")),
                 QStringLiteral("제목 & 1"));

        // The reply is plain text, and makeRead() hands it back as its value. With status 500 the
        // same text must fail as Refused, so the body alone does not make a success.
        server.setReply(QStringLiteral("/notice/markAsRead"), FakeReply::text("done"));
        QCOMPARE(await(MakeReadService().makeRead(7, 5)).value(), QStringLiteral("done"));
        QCOMPARE(server.lastRequest().form(),
                 (QList<QPair<QString, QString>>{{"userId", "7"}, {"postId", "5"}}));
        server.setReply(QStringLiteral("/notice/markAsRead"), FakeReply::text("done", 500));
        const Result<QString> unmarked = await(MakeReadService().makeRead(7, 5));
        QVERIFY(!unmarked.ok());
        QCOMPARE(unmarked.kind(), FailureKind::Refused);

        server.setReply(QStringLiteral("/notice/deleteNotice"), 200, "{\"success\":true}");
        QVERIFY(await(NoticeDeleteService().noticeDelete(QStringLiteral("5"))).value());
        QCOMPARE(server.lastRequest().form(), (QList<QPair<QString, QString>>{{"id", "5"}}));
    }

    // Three outcomes are kept apart: true, false and a failed Result. A bad status gives false for
    // both edit (500) and add (201). A body of the wrong shape depends on the endpoint: edit wants
    // a bare boolean and fails on an object, add fails on success as text, and delete takes a
    // numeric success as false.
    void booleanReplies_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("edit true") << kEdit << 200 << QByteArray("true") << "true";
        // Whitespace around the bare boolean must not change how it is read.
        QTest::newRow("edit false") << kEdit << 200 << QByteArray(" false\n") << "false";
        QTest::newRow("edit object") << kEdit << 200 << QByteArray("{\"success\":true}") << "error";
        QTest::newRow("edit 500") << kEdit << 500 << QByteArray("true") << "false";
        QTest::newRow("add refused")
            << "/notice/addNotice" << 200 << QByteArray("{\"success\":false}") << "false";
        QTest::newRow("add success as text")
            << "/notice/addNotice" << 200 << QByteArray("{\"success\":\"true\"}") << "error";
        QTest::newRow("add 201") << "/notice/addNotice" << 201 << QByteArray("{\"success\":true}")
                                 << "false";
        QTest::newRow("delete success as number")
            << "/notice/deleteNotice" << 200 << QByteArray("{\"success\":1}") << "false";
    }
    void booleanReplies() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(path, status, body);
        Result<bool> r;
        if (path == kEdit)
            r = await(NoticeEditService().noticeEdit(QStringLiteral("5"), QStringLiteral("t"),
                                                     QStringLiteral("c")));
        else if (path == QLatin1String("/notice/addNotice"))
            r = await(AddNoticeService().addNotice("7", "t", "c", "0"));
        else
            r = await(NoticeDeleteService().noticeDelete(QStringLiteral("5")));
        const QString outcome = !r.ok()     ? QStringLiteral("error")
                                : r.value() ? QStringLiteral("true")
                                            : QStringLiteral("false");
        QTEST(outcome, "outcome");
        // Checked in the false and error rows too, as the form does not depend on the reply.
        if (path == kEdit)
            QCOMPARE(server.lastRequest().formKeys(),
                     QStringList({"id", "noticeTitle", "noticeContent"}));
    }

    void noticeOperationsOnAClosedPortFail() {
        // This test does not put API_HOST back; resetServer() in init() is what runs before the
        // next one.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        QCOMPARE(errorOf(GetNoticeService().getNotice(1, true)), QStringLiteral("<transport>"));
        QCOMPARE(errorOf(NoticeEditService().noticeEdit("1", "t", "c")),
                 QStringLiteral("<transport>"));
        QCOMPARE(errorOf(MakeReadService().makeRead(1, 1)), QStringLiteral("<transport>"));
    }

    // Of the is_removed values tried, just the number 1 marks a notification as removed; true and
    // the text 1 leave it kept. removed_date may be absent but must be readable if present, while
    // modified_user is required.
    void notificationReading_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("removed 1") << "is_removed" << QByteArray("1") << "removed";
        QTest::newRow("removed true") << "is_removed" << QByteArray("true") << "kept";
        QTest::newRow("removed text 1") << "is_removed" << QByteArray("\"1\"") << "kept";
        QTest::newRow("no removed_date") << "removed_date" << QByteArray("<absent>") << "kept";
        QTest::newRow("removed_date")
            << "removed_date" << QByteArray("\"2024-03-02T01:00:00.000Z\"") << "kept at 01:00";
        QTest::newRow("bad removed_date")
            << "removed_date" << QByteArray("\"yesterday\"") << "<error>";
        QTest::newRow("no modified_user") << "modified_user" << QByteArray("<absent>") << "<error>";
        QTest::newRow("bad modified_time")
            << "modified_time" << QByteArray("\"2024-13-45\"") << "<error>";
    }
    void notificationReading() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        const QJsonObject o = withValue(JsonReader::parse(notification)->toObject(), key, value);
        QString read;
        try {
            const NotificationModel n = NotificationModel::fromJson(o);
            read = n.is_removed ? QStringLiteral("removed") : QStringLiteral("kept");
            // Converted to UTC before formatting, so the expected hour does not depend on the time
            // zone of the machine.
            if (n.removed_date)
                read += QStringLiteral(" at ") + n.removed_date->toUTC().toString("HH:mm");
            // Runs for each row that parses, to show that altering one key leaves these fields as
            // they were. The row with a bad modified_time throws before it gets here.
            QCOMPARE(n.modified_time.toUTC(),
                     QDateTime(QDate(2024, 3, 1), QTime(15, 4, 5, 123), Qt::UTC));
            QCOMPARE(n.removed_user, 0);
        } catch (const JsonReadError&) {
            read = QStringLiteral("<error>");
        }
        QTEST(read, "expected");
    }

    // A refusal is an error here, whereas getNotice() turns one into an empty list. A 500 has a
    // fixed message of its own, without the "Error: " prefix.
    void fetchNotifications_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        const QByteArray n = fixture(QStringLiteral("model/notification.json"));
        QTest::newRow("one") << 200 << ("{\"success\":true,\"infoData\":[" + n + "]}") << "1";
        QTest::newRow("refused") << 200 << QByteArray("{\"success\":false}") << "error";
        QTest::newRow("500") << 500 << QByteArray("{\"success\":true,\"infoData\":[]}")
                             << "Failed to load notifications";
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\",\"infoData\":[]}") << "error";
        // A good row followed by an unreadable one: the call fails as a whole and does not deliver
        // the good row alone.
        QTest::newRow("one bad row")
            << 200 << ("{\"success\":true,\"infoData\":[" + n + ",{\"id\":1}]}") << "error";
    }
    void fetchNotifications() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        server.setReply(kFetch, status, body);
        const ServiceOutcome<QList<NotificationModel>> out =
            outcomeOf(DesktopNotificationService().fetchNotifications());
        QVERIFY(out.done && !out.foreign);
        // Reduces the result to one text: the number of rows, "error" for a message that starts
        // with "Error: ", or else the message itself, which lets the 500 row check its exact
        // wording.
        const QString got = out.value ? QString::number(out.value->size())
                            : out.error.startsWith(QStringLiteral("Error: "))
                                ? QStringLiteral("error")
                                : out.error;
        QCOMPARE(got, outcome);
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
    }

    void markNotificationsAsRead() {
        server.setReply(kRemove, 200, "{\"success\":true}");
        QVERIFY(await(DesktopNotificationService().markNotificationsAsRead(7, {3, 4})).value());
        // Sorted keys would put notification_ids first, so this order has to be kept on purpose.
        QCOMPARE(server.lastRequest().body,
                 QByteArray("{\"user_id\":7,\"notification_ids\":[3,4]}"));
        QCOMPARE(server.lastRequest().header("Content-Type"), QByteArray("application/json"));
        // An empty list still goes out as a request, with an empty array.
        QVERIFY(await(DesktopNotificationService().markNotificationsAsRead(7, {})).value());
        QCOMPARE(server.lastRequest().body, QByteArray("{\"user_id\":7,\"notification_ids\":[]}"));
        // The body claims success, so the failure has to come from the status.
        server.setReply(kRemove, 500, "{\"success\":true}");
        QCOMPARE(errorOf(DesktopNotificationService().markNotificationsAsRead(7, {1})),
                 QStringLiteral("Failed to mark notifications as read"));
    }
};

// The Q_OBJECT class is declared in a .cpp file, so the code moc generates for it is included
// after the class.
DD_TEST(TestNoticeServices)
#include "tst_noticeservices.moc"
