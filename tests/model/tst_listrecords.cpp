/*
 * Checks how the customer list reply and the additional info reply are read from JSON into structs
 * and written back. For single fields, customerRowWith puts one JSON value into the order fixture
 * and reads it as a whole reply, and customerField turns the result into text, so one table can
 * cover members of different types. A JsonReadError is caught and compared as kErr, or as -1 where
 * rows are counted. The writer tests look at key order and at how missing values are written. The
 * customer row tests need order.json among the model fixtures, and their expected values depend on
 * its content.
 */
#include "RecordTestSupport.h"
#include "TestMain.h"

#include "customers/model/GetInfoForCustomer.h"
#include "model/AdditionalInfo.h"
#include "model/JsonRead.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

#include <QFile>

namespace {
// The customer row of a reply text whose only row is the order fixture with `key` replaced by
// the JSON text `json` ("<absent>" removes it): read from the text, as the services read it.
InfoListForCustomer customerRowWith(const QString& key, const QByteArray& json) {
    // The old value has to go first, or the key appended below would stand in the object twice.
    QJsonObject o = orderJson();
    o.remove(key);
    QByteArray row = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (json != "<absent>") {
        // Dropping the closing brace lets the new pair be added as raw text. Going through
        // QJsonObject would lose the spelling of numbers: 127.0 would be written as 127. The comma
        // in front needs at least one other key in the row, so a missing fixture gives invalid
        // JSON here.
        row.chop(1);
        row += ",\"" + key.toUtf8() + "\":" + json + "}";
    }
    // value(0) returns a default row when the list is empty, where at(0) would assert.
    return getInfoForCustomerFromJson("{\"success\":true,\"infoData\":[" + row + "]}")
        .infoData.value(0);
}

// Keeps a missing text apart from an empty one, which a plain QString in the table could not show.
QString shown(const std::optional<QString>& text) {
    return text ? *text : kNone;
}

// One customer row field as text, whatever its member type.
QString customerField(const InfoListForCustomer& r, const QString& key) {
    // The members with a branch of their own would lose something on the way through toJson: the
    // flag is a JSON boolean, for which toString() gives "", and a missing user_id is written as
    // "", the same as an empty one.
    if (key == QLatin1String("regi_is_return"))
        return r.regi_is_return ? QStringLiteral("true") : QStringLiteral("false");
    if (key == QLatin1String("user_id"))
        return shown(r.user_id);
    if (key == QLatin1String("scheduled_date"))
        return shown(r.scheduled_date);
    if (key == QLatin1String("user_name"))
        return shown(r.user_name);
    // Every other member is written as held.
    return r.toJson().toJsonValue().toObject().value(key).toString();
}
} // namespace

class TestListRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The customer row keeps numbers, flags and timestamps in the server's form.
    void customerRowReadsByItsOwnRules_data() {
        // The expected text can also be kErr for a refused reply or kNone for an optional member
        // without a value.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // The id is held as text whether the server sends "17" or 17, and a missing one becomes
        // the word null, not an empty text.
        QTest::newRow("regi_id text") << "regi_id" << QByteArray("\"17\"") << "17";
        QTest::newRow("regi_id number") << "regi_id" << QByteArray("17") << "17";
        QTest::newRow("regi_id absent") << "regi_id" << QByteArray("<absent>") << "null";
        // A round trip the server keeps as a text is still one: a save never turns it one-way.
        QTest::newRow("return \"1\" is true") << "regi_is_return" << QByteArray("\"1\"") << "true";
        // The text "0" must be read by its value; a test for a non-empty text would make it true.
        QTest::newRow("return \"0\" is false")
            << "regi_is_return" << QByteArray("\"0\"") << "false";
        QTest::newRow("return 1 is true") << "regi_is_return" << QByteArray("1") << "true";
        QTest::newRow("return 0 is false") << "regi_is_return" << QByteArray("0") << "false";
        QTest::newRow("return absent") << "regi_is_return" << QByteArray("<absent>") << "false";
        // Unlike regi_id and regi_pay, a missing return id is an empty text, and an explicit null
        // reads the same way.
        QTest::newRow("return id absent") << "regi_return_id" << QByteArray("<absent>") << "";
        QTest::newRow("return id null") << "regi_return_id" << QByteArray("null") << "";
        QTest::newRow("return id number") << "regi_return_id" << QByteArray("40") << "40";
        QTest::newRow("pay number") << "regi_pay" << QByteArray("15000") << "15000";
        QTest::newRow("pay absent") << "regi_pay" << QByteArray("<absent>") << "null";
        QTest::newRow("latitude real") << "regi_d_lat" << QByteArray("37.5") << "37.5";
        // The fraction must survive, which a pass through a double would not ensure: it would come
        // out as 127.
        QTest::newRow("longitude whole real") << "regi_d_long" << QByteArray("127.0") << "127.0";
        QTest::newRow("level number") << "regi_level" << QByteArray("2") << "2";
        QTest::newRow("post date kept")
            << "regi_post_date" << QByteArray("\"2024-03-01T15:04:05.123Z\"")
            << "2024-03-01T15:04:05.123Z";
        // The timestamp stays the very text that was sent, milliseconds and Z included, but it
        // must be a text: a number fails the read.
        QTest::newRow("post date number") << "regi_post_date" << QByteArray("5") << kErr;
        // The driver has three outcomes: absent or null is no value, "" is an empty text, and the
        // number 8 is taken as "8".
        QTest::newRow("driver absent") << "user_id" << QByteArray("<absent>") << kNone;
        QTest::newRow("driver null") << "user_id" << QByteArray("null") << kNone;
        QTest::newRow("driver number") << "user_id" << QByteArray("8") << "8";
        QTest::newRow("driver empty") << "user_id" << QByteArray("\"\"") << "";
        QTest::newRow("schedule absent") << "scheduled_date" << QByteArray("<absent>") << kNone;
        QTest::newRow("schedule kept")
            << "scheduled_date" << QByteArray("\"2024-03-01T15:04:05.123Z\"")
            << "2024-03-01T15:04:05.123Z";
        QTest::newRow("schedule number") << "scheduled_date" << QByteArray("1") << kErr;
        QTest::newRow("driver name null") << "user_name" << QByteArray("null") << kNone;
        QTest::newRow("claimed 1") << "is_claimed" << QByteArray("1") << "1";
        QTest::newRow("claimed absent") << "is_claimed" << QByteArray("<absent>") << "null";
        // The name takes no number, although ids and amounts do. This is why the "one bad row"
        // case further down can use a numeric name.
        QTest::newRow("name as number") << "regi_name" << QByteArray("5") << kErr;
        QTest::newRow("additional absent") << "additional_info_3" << QByteArray("<absent>") << "";
        QTest::newRow("last change kept")
            << "last_modified_time" << QByteArray("\"2024-03-01T15:04:05.123Z\"")
            << "2024-03-01T15:04:05.123Z";
        // A stopover id must be a JSON number, and one bad stopover fails the whole read, not just
        // its own entry.
        QTest::newRow("stopover id as text")
            << "stopovers" << QByteArray("[{\"stopover_id\":\"5\"}]") << kErr;
    }
    void customerRowReadsByItsOwnRules() {
        QFETCH(QString, key);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QString got;
        // The read happens inside customerRowWith, so both calls stay within the try.
        try {
            got = customerField(customerRowWith(key, json), key);
        } catch (const JsonReadError&) {
            got = kErr;
        }
        QCOMPARE(got, expected);
    }

    void customerRowWriterKeepsTableOrder() {
        InfoListForCustomer r = InfoListForCustomer::fromJson(orderJson());
        QCOMPARE(r.stopovers.size(), 2);
        // Both are cleared so the checks at the end can show how a missing value is written,
        // whatever the fixture holds.
        r.user_id.reset();
        r.user_name.reset();
        const OrderedJson json = r.toJson();
        const QStringList keys = json.keys();
        // A key added to or removed from the writer changes this count and may shift the positions
        // checked below.
        QCOMPARE(keys.size(), 62);
        QCOMPARE(keys.mid(0, 5), QStringList({"regi_id", "regi_car_type", "regi_car_num",
                                              "regi_type", "regi_is_return"}));
        // Positions count from 0, so 60 is the last key but one and stopovers follows at 61.
        // Samples spread over the list catch two keys that changed places across them, which the
        // count alone would miss.
        QCOMPARE(keys.at(28), QStringLiteral("user_id"));
        QCOMPARE(keys.at(33), QStringLiteral("is_claimed"));
        QCOMPARE(keys.at(46), QStringLiteral("additional_info_1"));
        QCOMPARE(keys.at(60), QStringLiteral("last_modified_time"));
        QCOMPARE(keys.last(), QStringLiteral("stopovers"));
        // These keys must stay out of the customer row; the second argument of QVERIFY2 prints the
        // one that was found.
        for (const char* office :
             {"regi_program", "regi_memo_for_office", "regi_memo_for_driver", "branch_id",
              "has_additional_info", "elapsed", "last_modified_user"})
            QVERIFY2(!keys.contains(QLatin1String(office)), office);
        // QJsonObject does not keep insertion order, so it serves for the values only; the order
        // was checked on the OrderedJson keys above.
        const QJsonObject back = json.toJsonValue().toObject();
        QCOMPARE(back.value("regi_is_return"), QJsonValue(false));
        QCOMPARE(back.value("user_id"), QJsonValue(QString())); // none is written as ""
        QCOMPARE(back.value("user_name"), QJsonValue(QString()));
        // This is a separate member from user_id, and clearing that one must not touch it.
        QCOMPARE(back.value("regi_user_id"), QJsonValue(QStringLiteral("12")));
        QCOMPARE(back.value("stopovers").toArray().size(), 2);
    }

    // A reply without labels is told apart from labels that are empty.
    void namesDataTellsNoLabelsFromEmptyOnes_data() {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("third");
        // An empty piece leaves namesData out of the reply altogether.
        QTest::newRow("absent") << QByteArray() << kNone << kNone;
        QTest::newRow("null") << QByteArray(",\"namesData\":null") << kNone << kNone;
        // Once namesData is an object, a label that is missing or null reads as "", so no value at
        // all means the reply had no labels.
        QTest::newRow("third missing")
            << QByteArray(",\"namesData\":{\"additional_info1_name\":\"부서\"}") << "부서"
            << "";
        QTest::newRow("third null") << QByteArray(",\"namesData\":{\"additional_info1_name\":\"\","
                                                  "\"additional_info3_name\":null}")
                                    << ""
                                    << "";
        // Null is accepted as "no labels", but another JSON type in its place is an error.
        QTest::newRow("not an object") << QByteArray(",\"namesData\":[]") << kErr << kErr;
        QTest::newRow("label a number")
            << QByteArray(",\"namesData\":{\"additional_info1_name\":1}") << kErr << kErr;
    }
    void namesDataTellsNoLabelsFromEmptyOnes() {
        QFETCH(QByteArray, names);
        QString first, third;
        try {
            const GetInfoForCustomer g =
                getInfoForCustomerFromJson("{\"success\":true,\"infoData\":[]" + names + "}");
            first = shown(g.namesData.additional_info1_name);
            third = shown(g.namesData.additional_info3_name);
        } catch (const JsonReadError&) {
            first = third = kErr;
        }
        // QTEST compares with the column of that name in the current row, so the expected values
        // need no QFETCH.
        QTEST(first, "first");
        QTEST(third, "third");
    }

    void customerEnvelopeNeedsItsListAndSuccess_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        const QByteArray order = modelFixture(QStringLiteral("order.json"));
        QByteArray bad = order;
        // This matches the fixture's exact text, including the blank after the colon. If the
        // fixture were laid out differently, nothing would be replaced and the "one bad row" case
        // would count 2 rows where it expects -1.
        bad.replace("\"regi_name\": \"김민수\"", "\"regi_name\": 7");
        QTest::newRow("one row") << QByteArray("{\"success\":true,\"infoData\":[" + order + "]}")
                                 << 1;
        // The good first row is lost as well: the reader throws and does not return a shortened
        // list.
        QTest::newRow("one bad row loses all")
            << QByteArray("{\"success\":true,\"infoData\":[" + order + "," + bad + "]}") << -1;
        QTest::newRow("infoData null") << QByteArray("{\"success\":true,\"infoData\":null}") << -1;
        // The flag must be a JSON boolean; the text "true" is refused.
        QTest::newRow("success text") << QByteArray("{\"success\":\"true\",\"infoData\":[]}") << -1;
        QTest::newRow("not JSON") << QByteArray("<html>") << -1;
        QTest::newRow("a list") << QByteArray("[]") << -1;
    }
    void customerEnvelopeNeedsItsListAndSuccess() {
        QFETCH(QByteArray, body);
        // Stays -1 when the reader throws. A reply that was read gives 0 or more, so an empty list
        // cannot be taken for a failure.
        int rows = -1;
        try {
            rows = int(getInfoForCustomerFromJson(body).infoData.size());
        } catch (const JsonReadError&) {
        }
        QTEST(rows, "rows");
    }

    void customerEnvelopeWriter() {
        GetInfoForCustomer g;
        g.success = true;
        // The second label holds an empty text and is written as "", while the labels without a
        // value are written as null. Reading that text back would turn those nulls into "", so the
        // two forms differ only on the way out.
        g.namesData = NamesData{QStringLiteral("부서"), QString(),    std::nullopt,
                                std::nullopt,           std::nullopt, std::nullopt};
        QCOMPARE(g.toJson().toJson(),
                 QByteArray("{\"success\":true,\"infoData\":[],\"namesData\":{"
                            "\"additional_info1_name\":\"부서\",\"additional_info2_name\":\"\","
                            "\"additional_info3_name\":null,\"additional_info4_name\":null,"
                            "\"additional_info5_name\":null,\"additional_info6_name\":null}}"));
    }

    void additionalInfoNeedsNamesAndDatas_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // success|label 2|value 1, or <error>
        // Both pieces are bare key and value pairs without outer braces, so each case can join,
        // drop or replace them.
        const QByteArray names = "\"names\":{\"additional_info1_name\":\"부서\","
                                 "\"additional_info2_name\":\"담당자\"}";
        const QByteArray datas =
            "\"datas\":{\"additional_info_1\":\"영업\",\"additional_info_6\":null}";
        // The null for the sixth value does not stop the read.
        QTest::newRow("full") << QByteArray("{\"success\":true," + names + "," + datas + "}")
                              << "true|담당자|영업";
        // A reply with success false is still read in full and is no error, so a caller has to
        // look at the flag itself.
        QTest::newRow("refused") << QByteArray("{\"success\":false," + names + "," + datas + "}")
                                 << "false|담당자|영업";
        // The objects must be there, but their keys need not be: missing ones read as "", which
        // leaves nothing between the bars.
        QTest::newRow("empty objects")
            << QByteArray("{\"success\":true,\"names\":{},\"datas\":{}}") << "true||";
        // Stricter than namesData in the customer reply, where null is allowed.
        QTest::newRow("names null")
            << QByteArray("{\"success\":true,\"names\":null," + datas + "}") << kErr;
        QTest::newRow("datas absent") << QByteArray("{\"success\":true," + names + "}") << kErr;
        QTest::newRow("success absent") << QByteArray("{" + names + "," + datas + "}") << kErr;
        QTest::newRow("label a number")
            << QByteArray("{\"success\":true,\"names\":{\"additional_info2_name\":2}," + datas +
                          "}")
            << kErr;
        QTest::newRow("not JSON") << QByteArray("oops") << kErr;
    }
    void additionalInfoNeedsNamesAndDatas() {
        QFETCH(QByteArray, body);
        QString got;
        try {
            const AdditionalInfo a = additionalInfoFromJson(body);
            // One label and one value stand for the rest, joined with the flag so that a single
            // column holds the result: true, 담당자 and 영업 become "true|담당자|영업".
            got = QStringList{a.success ? "true" : "false", a.names.additional_info2_name,
                              a.datas.additional_info_1}
                      .join(u'|');
        } catch (const JsonReadError&) {
            got = kErr;
        }
        QTEST(got, "expected");
    }

    void additionalInfoWriterKeepsKeyOrder() {
        AdditionalInfo a;
        a.success = true;
        // Only the first label and the last value are set, so the start and the end of the text
        // show both the key order and that members left unset are written as "", not null.
        a.names.additional_info1_name = QStringLiteral("부서");
        a.datas.additional_info_6 = QStringLiteral("x");
        const QByteArray json = a.toJson().toJson();
        QVERIFY(json.startsWith("{\"success\":true,\"names\":{\"additional_info1_name\":\"부서\","
                                "\"additional_info2_name\":\"\""));
        QVERIFY(json.endsWith("\"additional_info_5\":\"\",\"additional_info_6\":\"x\"}}"));
        // The writer's output must also satisfy the reader, which insists on success, names and
        // datas.
        const AdditionalInfo back = additionalInfoFromJson(json);
        QCOMPARE(back.names.additional_info1_name, a.names.additional_info1_name);
        QCOMPARE(back.datas.additional_info_6, a.datas.additional_info_6);
    }
};

// As the class is declared in this .cpp file, its moc output has to be included after it.
DD_TEST(TestListRecords)
#include "tst_listrecords.moc"
