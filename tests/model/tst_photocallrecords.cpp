/*
 * Checks how photo, driver, paging and call-log records are read from JSON: which types a member
 * accepts, what an absent or null one becomes, and which key an error names. Most tests parse a
 * small object and hand it to a record's fromJson, where an unreadable member shows as a
 * JsonReadError. Driver fields are read from text instead, which keeps the spelling of numbers.
 * One test goes on from the record to the address of the driver's photo.
 */
#include "TestMain.h"

#include "api/API.h"
#include "model/CallLogResponse.h"
#include "model/DriversLocation.h"
#include "model/GetImage.h"
#include "model/JsonRead.h"
#include "model/RecordFields.h"
#include "platform/Config.h"
#include "platform/JsonReader.h"

namespace {
// The object as the services see it: parsed the way server replies are.
QJsonObject object(const QByteArray& json) {
    // The text has to parse, since the result is dereferenced without a check; unreadable values
    // in these tests are valid JSON of the wrong type.
    return JsonReader::parse(json)->toObject();
}

// `{<key>: <json>, ...rest}`; "<absent>" leaves the key out.
QJsonObject with(const QByteArray& rest, const QByteArray& key, const QByteArray& json) {
    // Leaving the key out is a case of its own, apart from giving it null.
    if (json == "<absent>")
        return object("{" + rest + "}");
    return object("{" + rest + (rest.isEmpty() ? "" : ",") + "\"" + key + "\":" + json + "}");
}

// Members only, without braces, so tests can append their own. The id and the photo are left out
// because the tests vary them.
const QByteArray kDriver = "\"user_name\":\"김기사\",\"user_lat\":\"37.5665\","
                           "\"user_long\":\"126.9780\",\"last_modified_time\":\"2024-03-01 "
                           "09:00:00\",\"user_phone_number\":\"01012345678\"";
} // namespace

class TestPhotoCallRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void photoOrderNumber_data() {
        QTest::addColumn<QByteArray>("json");
        // An absent or null number reads as 0, while text without digits, a real or a boolean is
        // an error.
        QTest::addColumn<int>("expected"); // -1: unreadable
        QTest::newRow("integer") << QByteArray("45") << 45;
        QTest::newRow("text of digits") << QByteArray("\"123\"") << 123;
        QTest::newRow("absent") << QByteArray("<absent>") << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("text of letters") << QByteArray("\"abc\"") << -1;
        QTest::newRow("empty text") << QByteArray("\"\"") << -1;
        QTest::newRow("real") << QByteArray("4.5") << -1;
        QTest::newRow("boolean") << QByteArray("true") << -1;
    }
    void photoOrderNumber() {
        QFETCH(QByteArray, json);
        QFETCH(int, expected);
        // Starting from -1 lets a thrown error and a wrong value go through one comparison: when
        // fromJson throws, nothing is assigned and -1 remains. The handler also checks that the
        // error names the right key.
        int got = -1;
        try {
            got = GetImage::fromJson(with("\"image_name\":\"a.jpg\"", "regi_id", json)).regi_id;
        } catch (const JsonReadError& e) {
            QCOMPARE(e.key(), QStringLiteral("regi_id"));
        }
        QCOMPARE(got, expected);
    }

    // Null and absent texts both become empty, but a number is still refused, so lenient does not
    // mean that other types are converted.
    void photoTextsAreLenient() {
        const GetImage g = GetImage::fromJson(object("{\"image_name\":null}"));
        QCOMPARE(g.image_name, QString());
        QCOMPARE(g.image_path, QString());
        QCOMPARE(g.image_url, QString());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, GetImage::fromJson(object("{\"image_url\":1}")));
    }

    // The id is sent as the number 42 and kept as text, while the photo name is optional and
    // therefore compared as a std::optional.
    void driverReads() {
        const DriversLocation d = DriversLocation::fromJson(
            object("{" + kDriver + ",\"user_id\":42,\"user_profile\":\"me.png\"}"));
        QCOMPARE(d.user_name, QStringLiteral("김기사"));
        QCOMPARE(d.user_lat, QStringLiteral("37.5665"));
        QCOMPARE(d.user_long, QStringLiteral("126.9780"));
        QCOMPARE(d.user_profile, std::optional<QString>(QStringLiteral("me.png")));
        QCOMPARE(d.user_id, QStringLiteral("42"));
        QCOMPARE(d.last_modified_time, QStringLiteral("2024-03-01 09:00:00"));
        QCOMPARE(d.user_phone_number, QStringLiteral("01012345678"));
    }

    void driverFields_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("json");
        // The id keeps the spelling it had in the reply, so 7.0 stays "7.0", and an absent id
        // becomes the word null.
        QTest::addColumn<QString>("expected"); // user_id's text, or "<error>"
        QTest::newRow("id number") << QByteArray("user_id") << QByteArray("42") << "42";
        QTest::newRow("id text") << QByteArray("user_id") << QByteArray("\"7\"") << "7";
        QTest::newRow("id real") << QByteArray("user_id") << QByteArray("7.0") << "7.0";
        QTest::newRow("id absent") << QByteArray("user_id") << QByteArray("<absent>") << "null";
        QTest::newRow("profile number")
            << QByteArray("user_profile") << QByteArray("5") << "<error>";
        QTest::newRow("latitude number")
            << QByteArray("user_lat") << QByteArray("37.5") << "<error>";
        QTest::newRow("name null") << QByteArray("user_name") << QByteArray("null") << "<error>";
    }
    void driverFields() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, json);
        // Read from the text, as a whole real would be lost in Qt's JSON types.
        QJsonObject o = object("{" + kDriver + "}");
        // Removing the key first keeps it from appearing twice, which matters for the latitude and
        // the name, both already in kDriver.
        o.remove(QString::fromUtf8(key));
        QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
        if (json != "<absent>") {
            // The closing brace comes off and the member is appended as raw text, so the object
            // ends in `,"user_id":7.0}` with the real intact.
            text.chop(1);
            text += ",\"" + key + "\":" + json + "}";
        }
        QString got;
        try {
            got = RecordFields::fromText<DriversLocation>(text).user_id;
        } catch (const JsonReadError&) {
            // The marker takes the place of the id, so an error in any tested field shows up in
            // the same compared text.
            got = QStringLiteral("<error>");
        }
        QTEST(got, "expected");
    }

    void driverPhotoAddress_data() {
        QTest::addColumn<QByteArray>("extra");
        // The name is percent-encoded as a single path segment: a slash becomes %2F, a question
        // mark %3F and a hash %23, so none of them splits the address. A missing, null or empty
        // name gives no address.
        QTest::addColumn<QString>("path"); // after the base address; empty: no photo
        QTest::newRow("photo") << QByteArray(",\"user_id\":42,\"user_profile\":\"me.png\"")
                               << QStringLiteral("/images/user/42/me.png");
        QTest::newRow("no photo") << QByteArray(",\"user_id\":42") << QString();
        QTest::newRow("null photo")
            << QByteArray(",\"user_id\":42,\"user_profile\":null") << QString();
        QTest::newRow("empty photo")
            << QByteArray(",\"user_id\":42,\"user_profile\":\"\"") << QString();
        QTest::newRow("Korean name")
            << QByteArray(",\"user_id\":\"9\",\"user_profile\":\"사진 1.jpg\"")
            << QStringLiteral("/images/user/9/%EC%82%AC%EC%A7%84%201.jpg");
        QTest::newRow("name cannot leave its folder")
            << QByteArray(",\"user_id\":\"9\",\"user_profile\":\"../../etc?x=1#y\"")
            << QStringLiteral("/images/user/9/..%2F..%2Fetc%3Fx%3D1%23y");
    }
    void driverPhotoAddress() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, path);
        // The address is built on the configured host, so it is set before the call.
        Config::setValue(QStringLiteral("API_HOST"), QStringLiteral("https://api.example.com"));
        const DriversLocation d = DriversLocation::fromJson(object("{" + kDriver + extra + "}"));
        QCOMPARE(API::userImage(d.user_id, d.user_profile.value_or(QString())),
                 path.isEmpty() ? QString() : QStringLiteral("https://api.example.com") + path);
    }

    void pagingBlock_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        // The page size keeps its JSON type, so 30 and "30" are different results and an absent
        // one is Undefined, not null. The page must be a number and the total a text.
        QTest::addColumn<QJsonValue>("numperpage");
        QTest::newRow("number") << QByteArray("{\"page\":1,\"numperpage\":30,\"total\":\"2\"}")
                                << true << QJsonValue(30);
        QTest::newRow("text") << QByteArray("{\"page\":1,\"numperpage\":\"30\",\"total\":\"2\"}")
                              << true << QJsonValue(QStringLiteral("30"));
        QTest::newRow("whole real kept a number")
            << QByteArray("{\"page\":1,\"numperpage\":30.0,\"total\":\"2\"}") << true
            << QJsonValue(30.0);
        QTest::newRow("absent") << QByteArray("{\"page\":1,\"total\":\"2\"}") << true
                                << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("page as text")
            << QByteArray("{\"page\":\"1\",\"numperpage\":30,\"total\":\"2\"}") << false
            << QJsonValue();
        QTest::newRow("total as number")
            << QByteArray("{\"page\":1,\"numperpage\":30,\"total\":2}") << false << QJsonValue();
    }
    void pagingBlock() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QJsonValue, numperpage);
        try {
            const ListInfo l = ListInfo::fromJson(object(json));
            // Reaching this line means nothing was thrown, so a row marked unreadable fails here;
            // the handler below covers the opposite case.
            QVERIFY(readable);
            QCOMPARE(l.page, 1);
            QCOMPARE(l.total, QStringLiteral("2"));
            QCOMPARE(l.numperpage, numperpage);
        } catch (const JsonReadError&) {
            QVERIFY(!readable);
        }
    }

    void unreadableCallIsNamed() {
        // The reply is complete except for its one call, which has a number and no texts, so the
        // error can only come from that call.
        const QJsonObject reply = object(
            "{\"SVC_RT\":\"0000\",\"SVC_MSG\":\"OK\",\"LISTINFO\":{\"page\":1,\"numperpage\":30,"
            "\"total\":\"1\"},\"DATAS\":[{\"NO\":1}]}");
        try {
            CallLogResponse::fromJson(reply);
            QFAIL("a call without its texts was read");
        } catch (const JsonReadError& e) {
            // The key is a path with the list's name and the index from 0, which tells which call
            // of a long list was unreadable.
            QCOMPARE(e.key(), QStringLiteral("DATAS[0].TIME"));
        }
    }
};

DD_TEST(TestPhotoCallRecords)
#include "tst_photocallrecords.moc"
