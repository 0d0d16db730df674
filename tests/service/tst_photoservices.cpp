/*
 * Runs the photo, driver-position, page-token and text-message services against the fake server
 * held by the base class, and checks both what each call gives back and what it sent. A test
 * places a canned reply on a path, runs the service to its end, then reads the last recorded
 * request, so the reply must be in place before the call. The photo, token and message services
 * are checked through an outcome holding either a value or an error text, while the two position
 * calls return a Result with a failure kind. The `_data` functions supply the rows, and the test
 * of the same name fetches their columns.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "model/DriversLocation.h"
#include "service/GenerateTokenService.h"
#include "service/GetDriverLocationService.h"
#include "service/ImageService.h"
#include "service/RequestSendSmsService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// A canned reply sits on one of these paths, so a service that calls another path does not meet
// it. The photo, driver-list and message tests also compare the path with the recorded request.
const QString kImages = QStringLiteral("/image/getImage");
const QString kDrivers = QStringLiteral("/naver_map/getDriversLocation");
const QString kLocation = QStringLiteral("/naver_map/getLocationInfo");
const QString kToken = QStringLiteral("/token/generateToken");
const QString kSms = QStringLiteral("/sms/sendSMSMessage");

} // namespace

// The class is declared with Q_OBJECT in a source file, so the moc include at the end is needed
// for its slots to be found and run.
class TestPhotoServices : public ServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before everything else; if the server does not start, the tests of
    // the class are not run.
    void initTestCase() { QVERIFY(startServer()); }
    // Runs before every test and before every data row, so a reply set for one row is not meant to
    // serve the next. The closed-port tests change API_HOST and do not put it back themselves.
    void init() { resetServer(); }

    // ---- photos ----

    void fetchImages_data() {
        // Columns are fetched by name and type in fetchImages, so a change of either must be made
        // in both places.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("photos"); // -1: raises
        // Compared only in rows that are read; for a row with photos -1 the value is a filler.
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error"); // exact text, or the start of it when it ends in "…"

        // The first photo gives regi_id as the text "77" and the second as the number 77, and both
        // must come out as the integer 77. The second also leaves out image_path and image_url,
        // which must not make it unreadable.
        const QByteArray two = "{\"success\":true,\"infoData\":["
                               "{\"image_name\":\"a.jpg\",\"image_path\":\"/up/a.jpg\","
                               "\"regi_id\":\"77\",\"image_url\":\"https://cdn/a.jpg\"},"
                               "{\"image_name\":\"b.jpg\",\"regi_id\":77}]}";
        QTest::newRow("two photos") << 200 << two << 2 << true << QString();
        // A missing list and a null list both count as no photos rather than as an error.
        QTest::newRow("no infoData")
            << 200 << QByteArray("{\"success\":true}") << 0 << true << QString();
        QTest::newRow("null infoData")
            << 200 << QByteArray("{\"success\":true,\"infoData\":null}") << 0 << true << QString();
        QTest::newRow("refusal is read, not raised")
            << 200 << QByteArray("{\"success\":false}") << 0 << false << QString();
        // This row and the 201 row carry a perfectly readable body, so only the status can make
        // them fail: for this service 200 alone is success.
        QTest::newRow("500") << 500 << two << -1 << false
                             << QStringLiteral("Error: Failed to load images");
        QTest::newRow("201") << 201 << two << -1 << false
                             << QStringLiteral("Error: Failed to load images");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << -1 << false
                                  << QStringLiteral("Error: …");
        // Unlike infoData, `success` has no default: without it the reply is unreadable even
        // though the list is fine.
        QTest::newRow("success missing")
            << 200 << QByteArray("{\"infoData\":[]}") << -1 << false << QStringLiteral("Error: …");
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\",\"infoData\":[]}") << -1 << false
            << QStringLiteral("Error: …");
        // One photo with a field of the wrong type fails the whole reply; the list is not returned
        // without it.
        QTest::newRow("unreadable photo")
            << 200 << QByteArray("{\"success\":true,\"infoData\":[{\"image_name\":5}]}") << -1
            << false << QStringLiteral("Error: …");
        // Text is accepted for regi_id only when it is a number: "77" is read above, "x7" raises.
        QTest::newRow("regi_id not a number")
            << 200 << QByteArray("{\"success\":true,\"infoData\":[{\"regi_id\":\"x7\"}]}") << -1
            << false << QStringLiteral("Error: …");
    }
    void fetchImages() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, photos);
        QFETCH(bool, success);
        QFETCH(QString, error);
        server.setReply(kImages, status, body);
        const auto out = outcomeOf(ImageService().fetchImages(QStringLiteral("77")));
        QVERIFY(out.done);
        QVERIFY2(!out.foreign, qPrintable(out.error));

        // The request is checked before the outcome, so the rows that raise prove what was sent as
        // well.
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, kImages);
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The whole form is compared, so an extra field would fail as surely as a wrong value.
        QCOMPARE(req.form(), (Form{{"regi_id", "77"}}));
        if (photos < 0) {
            QVERIFY(!out.value);
            // The closing "…" is cut off and the rest must be the start of the error. For "Error:
            // …", 8 characters long, the prefix is the 7 of "Error: " and the error must have at
            // least 9, so a bare prefix with no reason after it fails.
            if (error.endsWith(u'…'))
                QVERIFY2(out.error.startsWith(error.chopped(1)) && out.error.size() > error.size(),
                         qPrintable(out.error));
            else
                QCOMPARE(out.error, error);
            return;
        }
        QVERIFY2(out.value, qPrintable(out.error));
        QCOMPARE(out.value->success, success);
        QCOMPARE(out.value->infoData.size(), photos);
        // Only the "two photos" row has this count, so the field checks can rely on its body.
        if (photos == 2) {
            const GetImage& a = out.value->infoData.at(0);
            QCOMPARE(a.image_name, QStringLiteral("a.jpg"));
            QCOMPARE(a.image_path, QStringLiteral("/up/a.jpg"));
            QCOMPARE(a.regi_id, 77);
            QCOMPARE(a.image_url, QStringLiteral("https://cdn/a.jpg"));
            const GetImage& b = out.value->infoData.at(1);
            QCOMPARE(b.regi_id, 77);
            // A field absent from the JSON is left as an empty string.
            QCOMPARE(b.image_path, QString());
        }
    }

    void fetchImagesOnAClosedPortRaises() {
        // The service is pointed at a port nobody listens on, so the failure comes from the
        // connection and not from a reply.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const auto out = outcomeOf(ImageService().fetchImages(QStringLiteral("1")));
        QVERIFY(out.done);
        QVERIFY2(!out.foreign, qPrintable(out.error));
        QVERIFY(!out.value);
        // "Error: " is 7 characters, so a longer text means that some reason follows it.
        QVERIFY2(out.error.startsWith(QStringLiteral("Error: ")) && out.error.size() > 7,
                 qPrintable(out.error));
    }

    // ---- driver positions ----

    // Read by the reader's rules: a driver's user_id keeps its text form, and the list goes on
    // to the map page as the server wrote it.
    void getDriversLocation_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Empty both for a reply that is not read and for an empty list; the test tells the two
        // apart by the body.
        QTest::addColumn<QStringList>("userIds"); // when read
        QTest::addColumn<FailureKind>("kind");    // when not
        QTest::addColumn<bool>("listKept");       // not read, but a list of drivers
        // The id is pasted into the JSON as it stands, so the caller chooses its type: 42 makes a
        // number, "17" with its quotes a text, and 17.0 a real whose written form can be checked.
        auto driver = [](const char* id) -> QByteArray {
            return "{\"user_name\":\"김기사\",\"user_lat\":\"37.5\",\"user_long\":\"127.0\","
                   "\"user_id\":" +
                   QByteArray(id) +
                   ",\"last_modified_time\":\"t\",\"user_phone_number\":\"01012345678\"}";
        };
        const QByteArray drivers = "[" + driver("42") + "]";
        const FailureKind read = FailureKind::Unreadable; // unused when read
        QTest::newRow("list") << 200 << drivers << QStringList{"42"} << read << false;
        // The white space around the list is there on purpose: the kept text must be the trimmed
        // "[]".
        QTest::newRow("empty list") << 200 << QByteArray(" []\n") << QStringList() << read << false;
        QTest::newRow("user_id as text")
            << 200 << "[" + driver("\"17\"") + "]" << QStringList{"17"} << read << false;
        // The id must stay "17.0" as written; going through a number would turn it into "17".
        QTest::newRow("user_id a whole real")
            << 200 << "[" + driver("17.0") + "," + driver("9") + "]" << QStringList{"17.0", "9"}
            << read << false;
        // The comma before the key is removed with it, so the JSON stays valid. A missing user_id
        // does not fail the driver but reads as the text "null".
        QTest::newRow("user_id missing")
            << 200 << "[" + driver("1").replace(",\"user_id\":1", "") + "]" << QStringList{"null"}
            << read << false;
        // A driver that cannot be read makes the result a failure, yet the text of the list is
        // still handed on, since it is a valid list.
        QTest::newRow("a driver without a name")
            << 200 << "[" + driver("1").replace("\"user_name\":\"김기사\",", "") + "]"
            << QStringList() << FailureKind::Unreadable << true;
        // The replacement yields user_id 1 and then 2 in one object. The reader refuses the
        // repeated key instead of picking one of the values.
        QTest::newRow("user_id given twice")
            << 200
            << "[" + driver("1").replace("\"user_id\":1", "\"user_id\":1,\"user_id\":2") + "]"
            << QStringList() << FailureKind::Unreadable << true;
        // Valid JSON, but with no list in it there is nothing to keep for the map page.
        QTest::newRow("an object, not a list")
            << 200 << QByteArray("{\"a\":1}") << QStringList() << FailureKind::Unreadable << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << QStringList()
                                  << FailureKind::Unreadable << false;
        QTest::newRow("201") << 201 << drivers << QStringList() << FailureKind::Refused << false;
        QTest::newRow("500") << 500 << drivers << QStringList() << FailureKind::Refused << false;
        // kClosed stands in the status column in place of an HTTP status and makes the row run
        // without a server to answer it.
        QTest::newRow("closed port")
            << int(kClosed) << QByteArray() << QStringList() << FailureKind::NoConnection << false;
    }
    void getDriversLocation() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, userIds);
        QFETCH(bool, listKept);
        route(kDrivers, status, body);
        const Result<DriverPositions> reply = await(GetDriverLocationService::getDriversLocation());
        // An empty list has no ids, just like a failure, so the body decides: " []\n" trims to
        // "[]" and counts as read.
        const bool read = !userIds.isEmpty() || body.trimmed() == "[]";
        QCOMPARE(reply.ok(), read);
        if (read) {
            QStringList ids;
            for (const DriversLocation& d : reply.value().drivers)
                ids << d.user_id;
            QCOMPARE(ids, userIds);
            QCOMPARE(reply.value().listText, body.trimmed());
        } else {
            // QTEST compares with the column of that name. It is done only here because the rows
            // that are read hold a filler kind.
            QTEST(reply.kind(), "kind");
            // The value is looked at although the result failed, because a kept list travels in it
            // beside the failure kind. In the other failing rows its text must be empty.
            QCOMPARE(reply.value().listText, listKept ? body : QByteArray());
        }
        // With the port closed no request reached the server, so there is none to check.
        if (status == kClosed)
            return;
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(server.lastRequest().path, kDrivers);
    }

    // Counts only with status 201; every position a text, the flag a boolean, by the reader's
    // rules.
    void fetchLocation_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::addColumn<FailureKind>("kind"); // when not read
        // The six positions all differ, so a value read into the wrong field shows up in the
        // comparisons.
        const QByteArray where = "{\"departureLat\":\"37.5\",\"departureLng\":\"127.0\","
                                 "\"arrivalLat\":\"37.4\",\"arrivalLng\":\"127.1\","
                                 "\"driverLat\":\"37.45\",\"driverLng\":\"127.05\","
                                 "\"isDeparted\":true}";
        const FailureKind unreadable = FailureKind::Unreadable;
        QTest::newRow("201") << 201 << where << true << unreadable;
        // The reverse of the driver list above, where 200 is read and 201 refused: the same good
        // body counts here only with 201.
        QTest::newRow("200 is a failure here") << 200 << where << false << FailureKind::Refused;
        QTest::newRow("500") << 500 << where << false << FailureKind::Refused;
        QTest::newRow("not JSON") << 201 << QByteArray("oops") << false << unreadable;
        // The replacement is made on a copy, because replace changes the array it is called on and
        // `where` serves the other rows too.
        QTest::newRow("a position as a number")
            << 201 << QByteArray(where).replace("\"37.45\"", "37.45") << false << unreadable;
        QTest::newRow("the flag as a text")
            << 201 << QByteArray(where).replace(":true", ":\"true\"") << false << unreadable;
        QTest::newRow("a position missing")
            << 201 << QByteArray(where).replace("\"driverLng\":\"127.05\",", "") << false
            << unreadable;
        // The body has a single opening brace, so driverLat is inserted once, giving "1" first and
        // "37.45" later. The repeated key alone makes it unreadable.
        QTest::newRow("a position given twice")
            << 201 << QByteArray(where).replace("{", "{\"driverLat\":\"1\",") << false
            << unreadable;
        QTest::newRow("server down")
            << int(kClosed) << QByteArray() << false << FailureKind::NoConnection;
    }
    void fetchLocation() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        route(kLocation, status, body);
        const Result<OrderLocation> where =
            await(GetDriverLocationService::fetchLocation(QStringLiteral("9")));
        QCOMPARE(where.ok(), read);
        if (read) {
            QCOMPARE(where.value().departureLng, QStringLiteral("127.0"));
            QCOMPARE(where.value().driverLat, QStringLiteral("37.45"));
            QCOMPARE(where.value().driverLng, QStringLiteral("127.05"));
            QVERIFY(where.value().isDeparted);
        } else {
            QTEST(where.kind(), "kind");
        }
        if (status == kClosed)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The form key here and in the token request is regiId, while the photo request sends
        // regi_id; the names are not interchangeable.
        QCOMPARE(req.form(), (Form{{"regiId", "9"}}));
    }

    // ---- page token ----

    void generateToken_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token"); // what follows "token=" in the link
        QTest::addColumn<QString>("error");
        QTest::newRow("token") << 200 << QByteArray("abc123") << QStringLiteral("abc123")
                               << QString();
        // White space at the ends is trimmed before the token goes into the link.
        QTest::newRow("trailing line break")
            << 200 << QByteArray("abc123\r\n") << QStringLiteral("abc123") << QString();
        // The outer spaces are trimmed and the inner one becomes %20. Left as they are, & would
        // end the token's value and # would cut off the rest of the link as a fragment.
        QTest::newRow("query characters are escaped")
            << 200 << QByteArray(" a+b/c=d&e#f g ") << QStringLiteral("a%2Bb%2Fc%3Dd%26e%23f%20g")
            << QString();
        QTest::newRow("empty token")
            << 200 << QByteArray() << QString() << QStringLiteral("Error sending data: …");
        // Nothing is left after trimming, so this fails like the empty body instead of giving a
        // link without a token.
        QTest::newRow("blank token")
            << 200 << QByteArray(" \n") << QString() << QStringLiteral("Error sending data: …");
        // The body of a refusal is neither in the error nor in a log line.
        QTest::newRow("500") << 500 << QByteArray("no such order") << QString()
                             << QStringLiteral("Error sending data: Failed to load data: HTTP 500");
        QTest::newRow("201") << 201 << QByteArray("abc") << QString()
                             << QStringLiteral("Error sending data: Failed to load data: HTTP 201");
        // The literal is split after \xfe because a hex escape takes in every hex digit that
        // follows it; joined, it would swallow the 123.
        QTest::newRow("invalid UTF-8")
            << 200
            << QByteArray("abc\xff\xfe"
                          "123")
            << QString() << QStringLiteral("Error sending data: the server sent no valid token");
        // Trimming touches only the ends, so a line break in the middle survives it and makes the
        // token invalid.
        QTest::newRow("line break inside")
            << 200 << QByteArray("abc\r\nLocation: x") << QString()
            << QStringLiteral("Error sending data: the server sent no valid token");
        // 5000 plain letters are valid UTF-8 with no line break, so their length is what gets them
        // refused.
        QTest::newRow("a page, not a token")
            << 200 << QByteArray("x").repeated(5000) << QString()
            << QStringLiteral("Error sending data: the server sent no valid token");
    }
    void generateToken() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        QFETCH(QString, error);
        // The token comes as plain text and not as JSON. FakeReply::text takes the body before the
        // status, the other way round from setReply above.
        server.setReply(kToken, FakeReply::text(body, status));
        const auto out = outcomeOf(GenerateTokenService().generateToken(QStringLiteral("31")));
        QVERIFY(out.done);
        QVERIFY2(!out.foreign, qPrintable(out.error));

        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        QCOMPARE(req.form(), (Form{{"regiId", "31"}}));
        // An empty error column marks the rows that must give a link.
        if (error.isEmpty()) {
            QVERIFY2(out.value, qPrintable(out.error));
            QCOMPARE(*out.value,
                     server.baseUrl() + QStringLiteral("/web/index.html?token=") + token);
            // Checks the escaping from the other side: decoding the link's query must give back
            // the trimmed body, so "a%2Bb" has to return as "a+b".
            QCOMPARE(QUrl(*out.value).query(QUrl::FullyDecoded),
                     QStringLiteral("token=") + QString::fromUtf8(body).trimmed());
        } else {
            QVERIFY(!out.value);
            // The same "…" rule as for the photos: "Error sending data: " must be followed by a
            // reason.
            if (error.endsWith(u'…'))
                QVERIFY2(out.error.startsWith(error.chopped(1)) && out.error.size() > error.size(),
                         qPrintable(out.error));
            else
                QCOMPARE(out.error, error);
        }
    }

    void generateTokenOnAClosedPortRaises() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const auto out = outcomeOf(GenerateTokenService().generateToken(QStringLiteral("31")));
        QVERIFY(out.done);
        QVERIFY2(!out.foreign, qPrintable(out.error));
        QVERIFY(!out.value);
        // The prefix is 20 characters long, so the error must say something after it.
        QVERIFY2(out.error.startsWith(QStringLiteral("Error sending data: ")) &&
                     out.error.size() > 20,
                 qPrintable(out.error));
    }

    // ---- text messages ----

    void messageKeysInOrder() {
        QCOMPARE(RequestSendSmsService::message(QStringLiteral("01012345678"),
                                                QStringLiteral("배차 안내"))
                     .toJson(),
                 QByteArray("{\"checked\":true,\"number\":\"01012345678\",\"message\":\"") +
                     QStringLiteral("배차 안내").toUtf8() + "\"}");
    }

    void requestSendSms_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("expected"); // 1 true, 0 false, -1 raises
        QTest::newRow("sent") << 200 << QByteArray("{\"success\":true}") << 1;
        QTest::newRow("refused") << 200 << QByteArray("{\"success\":false}") << 0;
        // Another status gives false even when the body says success is true, where the photo
        // service would raise.
        QTest::newRow("500") << 500 << QByteArray("{\"success\":true}") << 0;
        QTest::newRow("201") << 201 << QByteArray("{\"success\":true}") << 0;
        // With 200 the body has to be understood: a text in place of the boolean raises, and is
        // taken neither as sent nor as refused.
        QTest::newRow("success as text") << 200 << QByteArray("{\"success\":\"true\"}") << -1;
        QTest::newRow("success missing") << 200 << QByteArray("{}") << -1;
        QTest::newRow("not JSON") << 200 << QByteArray("ok") << -1;
    }
    void requestSendSms() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, expected);
        server.setReply(kSms, status, body);
        // The first message holds an ampersand and double quotes, so that escaping in the request
        // body is put to the test.
        const QList<OrderedJson> messages = {
            RequestSendSmsService::message(QStringLiteral("01011112222"),
                                           QStringLiteral("출발지: 서울 & \"강남\"")),
            RequestSendSmsService::message(QStringLiteral("01033334444"), QStringLiteral("기사"))};
        const auto out = outcomeOf(RequestSendSmsService().requestSendSms(messages));
        QVERIFY(out.done);
        QVERIFY2(!out.foreign, qPrintable(out.error));

        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, kSms);
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // The body is a bare JSON array of the messages, in the order given and without spaces
        // between them.
        QCOMPARE(req.body, "[" + messages.at(0).toJson() + "," + messages.at(1).toJson() + "]");
        // The comparison above uses toJson on both sides, so it would not notice wrong escaping.
        // Reading the body back with Qt's own JSON parser does.
        QCOMPARE(req.json().array().at(0).toObject().value(QStringLiteral("message")).toString(),
                 QStringLiteral("출발지: 서울 & \"강남\""));
        if (expected < 0) {
            QVERIFY(!out.value);
            QVERIFY(!out.error.isEmpty());
            // The server did answer, so an unreadable reply must not be marked as a transport
            // failure.
            QVERIFY(!out.transport);
        } else {
            QVERIFY2(out.value, qPrintable(out.error));
            QCOMPARE(*out.value, expected == 1);
        }
    }

    void requestSendSmsOnAClosedPortRaises() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const auto out = outcomeOf(RequestSendSmsService().requestSendSms(
            {RequestSendSmsService::message(QStringLiteral("010"), QStringLiteral("x"))}));
        QVERIFY(out.done);
        QVERIFY2(!out.foreign, qPrintable(out.error));
        QVERIFY(!out.value);
        // The counterpart of the check above: here the request never reached a server, and the
        // caller can tell that from an unreadable answer by this flag.
        QVERIFY(out.transport);
        QVERIFY(!out.error.isEmpty());
    }
};

DD_TEST(TestPhotoServices)
#include "tst_photoservices.moc"
