/*
 * Checks how single JSON values become record fields, and how records are written out again as
 * request bodies. The rule tests wrap a value as the member "v" and pass it through the reader's
 * visitor calls to one ReadRule function at a time. The record tests start from a shared sample
 * order, change a key and read the whole object, while the body tests compare written bytes with
 * fixtures. A failed read is turned into a marker text, so that a table can list values and
 * failures in the same column.
 */
#include "RecordTestSupport.h"
#include "TestMain.h"

#include "api/API.h"
#include "model/ChangedInfo.h"
#include "model/DateTimeUtils.h"
#include "model/GetInfo.h"
#include "model/JsonRead.h"
#include "model/OrderBodies.h"
#include "model/ReadRule.h"
#include "model/StopoverModel.h"
#include "platform/Config.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

#include <QFile>
#include <ctime>

namespace {
// `{"v": <json>}` read back as an object; "<absent>" leaves the key out.
QJsonObject holder(const QByteArray& json) {
    // An empty object keeps "absent" apart from null: looking up "v" in it gives an undefined
    // value and not a JSON null.
    if (json == "<absent>")
        return {};
    // The parse result is used without being tested, so `json` has to be a value the reader
    // accepts.
    return JsonReader::parse("{\"v\":" + json + "}")->toObject();
}

// Only a read error becomes the marker. Any other exception passes through and fails the test.
template <typename F> QString outcome(F&& read) {
    try {
        return read();
    } catch (const JsonReadError&) {
        return kErr;
    }
}

// The outcome of `rule` on the member "v" of `{"v": <json>}`, handed over by the reader as a
// record's reading meets it ("<absent>" leaves the key out).
template <typename Rule> QString onMember(const QByteArray& json, Rule rule) {
    using Value = JsonReader::Value;
    // Plays both visitor roles. The reader hands the top-level object to element, which sends its
    // members back into this same object through member. The rule runs inside that callback, while
    // the reader is still handing the value over, so nothing has to be kept for later.
    struct Apply final : JsonReader::ElementVisitor, JsonReader::MemberVisitor {
        Rule& rule;
        QString result;
        bool seen = false;
        explicit Apply(Rule& r) : rule(r) {}
        void element(const Value& top) override {
            top.nested->forEachMember(*this);
            // With no member visited, the rule is given a default-constructed Value, which is how
            // a record's reading presents a key that is not there.
            if (!seen)
                result = outcome([&] { return rule(Value()); });
        }
        void member(std::string_view, const Value& v) override {
            seen = true;
            result = outcome([&] { return rule(v); });
        }
    } apply(rule);
    // For an absent member the text is an empty object, so element is called and member is not.
    JsonReader::read(json == "<absent>" ? QByteArray("{}") : "{\"v\":" + json + "}", apply);
    return apply.result;
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The C library takes up a changed TZ once tzset is called, so the two calls belong
        // together and come before any test that converts a date.
        qputenv("TZ", "Asia/Seoul");
        tzset();
    }

    // Each rule against each kind of JSON value.
    void readingRules_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("lenient");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("optional");
        QTest::addColumn<QString>("textForm");
        QTest::addColumn<QString>("requiredInt");
        QTest::addColumn<QString>("intFromText");
        const QString e = kErr, n = kNone;
        // An absent key and a null behave alike under every rule: empty for lenient, none for
        // optional, the word "null" in text form, and an error for the rest.
        QTest::newRow("absent") << QByteArray("<absent>") << "" << e << n << "null" << e << e;
        QTest::newRow("null") << QByteArray("null") << "" << e << n << "null" << e << e;
        // A text of digits separates the two integer rules: requiredInt refuses it, while
        // intFromTextForm reads 17.
        QTest::newRow("text") << QByteArray("\"17\"") << "17"
                              << "17"
                              << "17"
                              << "17" << e << "17";
        // An empty text is a value that was sent. The optional rule therefore gives an empty text,
        // where an absent key gives none.
        QTest::newRow("empty text") << QByteArray("\"\"") << ""
                                    << ""
                                    << ""
                                    << "" << e << e;
        QTest::newRow("word") << QByteArray("\"abc\"") << "abc"
                              << "abc"
                              << "abc"
                              << "abc" << e << e;
        // The three plain text rules refuse a number outright. Only the text form turns it into a
        // text, and both integer rules accept it.
        QTest::newRow("integer") << QByteArray("17") << e << e << e << "17"
                                 << "17"
                                 << "17";
        QTest::newRow("real") << QByteArray("37.5") << e << e << e << "37.5" << e << e;
        QTest::newRow("whole real") << QByteArray("127.0") << e << e << e << "127.0" << e << e;
        // The text form of a real is not always its spelling in the reply: 1e2 comes out as 100.0,
        // still marked as a real by its fraction.
        QTest::newRow("exponent") << QByteArray("1e2") << e << e << e << "100.0" << e << e;
        QTest::newRow("true") << QByteArray("true") << e << e << e << "true" << e << e;
        QTest::newRow("false") << QByteArray("false") << e << e << e << "false" << e << e;
        // Lists and objects are refused by all rules but the text form, which gives them back as
        // compact JSON.
        QTest::newRow("list") << QByteArray("[1]") << e << e << e << "[1]" << e << e;
        QTest::newRow("object") << QByteArray("{\"a\":1}") << e << e << e << "{\"a\":1}" << e << e;
        // An integer the field cannot hold is unreadable, never wrapped.
        QTest::newRow("beyond 32 bits")
            << QByteArray("4294967313") << e << e << e << "4294967313" << e << e;
        // Wrapping would turn this number into 2147483647. The one in the row above is 2 to the
        // power of 32 plus 17, and would pass as a harmless-looking 17.
        QTest::newRow("below 32 bits")
            << QByteArray("-2147483649") << e << e << e << "-2147483649" << e << e;
        // The digits are acceptable to every text rule. They fail only where the text has to
        // become a 32-bit integer.
        QTest::newRow("text beyond 32 bits")
            << QByteArray("\"999999999999999\"") << "999999999999999"
            << "999999999999999"
            << "999999999999999"
            << "999999999999999" << e << e;
        // The upper limit itself is still readable, so the range check must not be off by one.
        QTest::newRow("largest int") << QByteArray("2147483647") << e << e << e << "2147483647"
                                     << "2147483647"
                                     << "2147483647";
    }
    void readingRules() {
        QFETCH(QByteArray, json);
        using V = JsonReader::Value;
        const auto k = u"v";
        QTEST(onMember(json, [&](const V& v) { return ReadRule::lenientText(v, k); }), "lenient");
        QTEST(onMember(json, [&](const V& v) { return ReadRule::requiredText(v, k); }), "required");
        // The marker for "none" keeps an empty optional apart from one that holds an empty text.
        QTEST(onMember(json,
                       [&](const V& v) { return ReadRule::optionalText(v, k).value_or(kNone); }),
              "optional");
        QTEST(onMember(json, [&](const V& v) { return ReadRule::textForm(v, k); }), "textForm");
        QTEST(onMember(json,
                       [&](const V& v) { return QString::number(ReadRule::requiredInt(v, k)); }),
              "requiredInt");
        QTEST(
            onMember(json,
                     [&](const V& v) { return QString::number(ReadRule::intFromTextForm(v, k)); }),
            "intFromText");
        // Qt's JSON types cannot hold a whole real, which is why records are read from the text;
        // the rules on them agree for everything else.
        const QJsonObject o = holder(json);
        // Qt's types would give 127 for 127.0, so the whole reals are left out of this comparison.
        // They are recognised by their spelling in the table, and a new row such as 2e3 would need
        // to be excluded here too.
        if (!json.contains(".0") && !json.contains("e2"))
            QTEST(outcome([&] { return JsonRead::textForm(o, QStringLiteral("v")); }), "textForm");
    }

    // Booleans read as themselves; texts and numbers keep each record's rule.
    void flagRules_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("unlessZero");
        QTest::addColumn<bool>("numberOne");
        // The two rules part ways on texts. Under unlessZero everything is true except 0, "0" and
        // false. Under numberOne only the number 1 and true count, so the text "1" is false.
        QTest::newRow("text 1") << QByteArray("\"1\"") << true << false;
        QTest::newRow("number 1") << QByteArray("1") << true << true;
        QTest::newRow("text 0") << QByteArray("\"0\"") << false << false;
        QTest::newRow("number 0") << QByteArray("0") << false << false;
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("empty text") << QByteArray("\"\"") << true << false;
        // A missing flag is true under one rule and false under the other, so swapping the rules
        // of two fields would change orders that leave the flag out.
        QTest::newRow("absent") << QByteArray("<absent>") << true << false;
        QTest::newRow("null") << QByteArray("null") << true << false;
    }
    void flagRules() {
        QFETCH(QByteArray, json);
        QFETCH(bool, unlessZero);
        QFETCH(bool, numberOne);
        QJsonObject o = orderJson();
        const QJsonObject h = holder(json);
        for (const char* key :
             {"regi_is_return", "has_additional_info", "is_claimed", "is_deposited"}) {
            // The sample order may already hold the flag. Removing it first makes the "absent" row
            // really test a missing key.
            o.remove(QLatin1String(key));
            if (h.contains(QStringLiteral("v")))
                o.insert(QLatin1String(key), h.value(QStringLiteral("v")));
        }
        const GetInfo g = GetInfo::fromJson(o);
        QCOMPARE(g.regi_is_return, unlessZero);
        QCOMPARE(g.has_additional_info, unlessZero);
        QCOMPARE(g.is_claimed, numberOne);
        QCOMPARE(g.is_deposited, numberOne);
    }

    void formatToKst_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        // Seoul is nine hours ahead of UTC, so 15:04:05 becomes 00:04:05 on the following day. The
        // milliseconds are required in the input but dropped from the result.
        QTest::newRow("utc to seoul")
            << "2024-03-01T15:04:05.123Z" << true << "2024-03-02 00:04:05";
        QTest::newRow("new year") << "2023-12-31T15:00:00.000Z" << true << "2024-01-01 00:00:00";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("absent") << "" << false << "";
        // From here on the rows show that the format is exact: the T, three digits of milliseconds
        // and the Z must all be there, and the date must exist.
        QTest::newRow("no T, no millis") << "2024-03-01 15:04:05" << true << kErr;
        QTest::newRow("two-digit millis") << "2024-03-01T15:04:05.12Z" << true << kErr;
        QTest::newRow("no Z") << "2024-03-01T15:04:05.123" << true << kErr;
        QTest::newRow("impossible day") << "2024-02-30T15:04:05.123Z" << true << kErr;
    }
    void formatToKst() {
        QFETCH(QString, input);
        QFETCH(bool, present);
        QFETCH(QString, expected);
        QString got;
        try {
            // When `present` is false the input column is ignored and an empty optional is passed,
            // which must give the same empty text as an empty input.
            got =
                DateTimeUtils::formatToKST(present ? std::optional<QString>(input) : std::nullopt);
        } catch (const DateFormatError&) {
            got = kErr;
        }
        QCOMPARE(got, expected);
    }

    void badTimestampFailsTheRecordAndTheList() {
        QJsonObject bad = orderJson();
        bad.insert(QStringLiteral("regi_post_date"), QStringLiteral("2024-03-01 15:04:05"));
        // The formatter itself throws DateFormatError, but reading an order reports the bad date
        // as a JsonReadError, so callers have one exception type to handle.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, GetInfo::fromJson(bad));
        const QJsonObject envelope{{QStringLiteral("success"), true},
                                   {QStringLiteral("infoData"), QJsonArray{orderJson(), bad}}};
        try {
            CheckInfo::fromJson(envelope);
            QFAIL("a list holding an unreadable order must fail whole");
        } catch (const JsonReadError& e) {
            // The bad order is second in the list, so the reported key starts with index 1 and
            // names the field inside that order.
            QCOMPARE(e.key(), QStringLiteral("[1].regi_post_date"));
        }
    }

    void orderReadsItsFields() {
        const GetInfo g = GetInfo::fromJson(orderJson());
        QCOMPARE(g.regi_id, 17);
        QCOMPARE(g.regi_name, QStringLiteral("김민수"));
        QCOMPARE(g.regi_post_date, QStringLiteral("2024-03-02 00:04:05"));
        QCOMPARE(g.scheduled_date, QString());
        // The text-form fields keep two cases apart: a key that was not sent reads as the word
        // "null", while one sent as an empty text stays empty.
        QCOMPARE(g.regi_return_id, QStringLiteral("null"));     // absent
        QCOMPARE(g.user_id, QString());                         // sent as ""
        QCOMPARE(g.last_modified_user, QStringLiteral("null")); // absent
        QCOMPARE(g.company_id, QStringLiteral("3"));            // sent as a number
        QCOMPARE(g.stopovers.size(), 2);
        QCOMPARE(g.stopovers[0].stopover_id, std::optional<int>(5));
        // A stopover without an id is still read. Its id is left empty and does not become 0,
        // which is a possible id value.
        QCOMPARE(g.stopovers[1].stopover_id, std::nullopt);
        QCOMPARE(g.stopovers[1].order, 0);
    }

    void orderRejectsBadKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("regi_id as text") << "regi_id" << QByteArray("\"17\"") << true;
        QTest::newRow("regi_id null") << "regi_id" << QByteArray("null") << false;
        QTest::newRow("regi_id word") << "regi_id" << QByteArray("\"x\"") << false;
        QTest::newRow("regi_pay number") << "regi_pay" << QByteArray("15000") << false;
        QTest::newRow("regi_return_id empty") << "regi_return_id" << QByteArray("\"\"") << true;
        QTest::newRow("stopovers null") << "stopovers" << QByteArray("null") << true;
        // Integers inside a stopover are stricter than the order's own regi_id: the text "5" is
        // refused here, while "17" is accepted for regi_id.
        QTest::newRow("stopover id as text")
            << "stopovers" << QByteArray("[{\"stopover_id\":\"5\"}]") << false;
        QTest::newRow("stopover order as text")
            << "stopovers" << QByteArray("[{\"order\":\"1\"}]") << false;
    }
    void orderRejectsBadKeys() {
        QFETCH(QString, key);
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QJsonObject o = orderJson();
        // Inserting replaces the sample's own value for the key, so each row differs from a
        // readable order in one place.
        o.insert(key, holder(json).value(QStringLiteral("v")));
        bool read = true;
        try {
            GetInfo::fromJson(o);
        } catch (const JsonReadError&) {
            read = false;
        }
        QCOMPARE(read, readable);
    }

    void orderWriterKeepsTableOrder() {
        const OrderedJson json = GetInfo::fromJson(orderJson()).toJson();
        // The order of the keys is checked on OrderedJson, because QJsonObject sorts its keys and
        // would hide a change of position.
        const QStringList keys = json.keys();
        QCOMPARE(keys.size(), 60);
        QCOMPARE(keys.first(), QStringLiteral("regi_id"));
        QCOMPARE(keys.at(10), QStringLiteral("regi_is_return"));
        QCOMPARE(keys.last(), QStringLiteral("stopovers"));
        // The flag is read from an order but never written back.
        QVERIFY(!keys.contains(QStringLiteral("is_claimed")));
        const QJsonObject back = json.toJsonValue().toObject();
        // The id is an int in the record and is written as a text, a spelling the reader accepts
        // again.
        QCOMPARE(back.value(QStringLiteral("regi_id")), QJsonValue(QStringLiteral("17")));
        QCOMPARE(back.value(QStringLiteral("regi_is_return")), QJsonValue(false));
    }

    void stopoverRowsKeepTheirPositions() {
        StopoverRows rows;
        // The middle row has no coordinates and the last has id 0, the two cases in which the
        // builders below could lose a position or an id.
        for (const auto& [lat, id] :
             {std::pair{"37.5", 11}, std::pair{"", 12}, std::pair{"37.6", 0}}) {
            auto row = std::make_shared<StopoverModel>();
            row->lat.set(QString::fromLatin1(lat));
            row->lng.set(QString::fromLatin1(lat).isEmpty() ? QString() : QStringLiteral("127.0"));
            row->id.set(id);
            rows << row;
        }
        const QList<Stopover> fresh = stopoversForNewOrder(rows);
        QCOMPARE(fresh.size(), 2);
        QCOMPARE(fresh[0].order, 1);
        // Numbers count from 1 over all rows, the skipped one included, so the third row keeps the
        // number 3 and the gap stays.
        QCOMPARE(fresh[1].order, 3);
        QCOMPARE(fresh[0].stopover_id, std::nullopt);
        // A stopover of a new order has no id and writes it as an empty text. The first 19 bytes
        // reach just past the quote that opens the next key.
        QCOMPARE(fresh[0].toJson().toJson().left(19), QByteArray("{\"stopover_id\":\"\",\""));
        const QList<Stopover> update = stopoversForUpdate(rows);
        QCOMPARE(update[0].stopover_id, std::optional<int>(11));
        // For an update, 0 is passed on as an id and written as the number 0, not as the empty
        // text that marks a missing one.
        QCOMPARE(update[1].stopover_id, std::optional<int>(0));
        QCOMPARE(update[1].toJson().toJson().left(16), QByteArray("{\"stopover_id\":0"));

        const auto loaded =
            StopoverModel::fromStopover(GetInfo::fromJson(orderJson()).stopovers[0]);
        QCOMPARE(loaded->id(), 5);
        QCOMPARE(loaded->addressText(), loaded->address());
    }

    void addInfoBodyMatchesFixture() {
        AddInfo a;
        a.regi_date = QStringLiteral("2024-03-01");
        a.regi_user_id = QStringLiteral("12");
        a.regi_type = QStringLiteral("대리운전");
        a.regi_is_return = true;
        a.regi_return_id = QStringLiteral("null");
        a.regi_d_address = QStringLiteral("서울 강남구 역삼동 1");
        a.regi_d_contact = QStringLiteral("01012345678");
        a.distance = QStringLiteral("12");
        a.regi_pay = QString();      // written as is
        a.regi_pay_plus = QString(); // written as "0"
        a.regi_rent = QStringLiteral("15000");
        a.regi_level = QStringLiteral("1");
        a.hasAdditionalInfo = false;
        a.my_id = QStringLiteral("1");
        // The bytes are compared, so the order of the keys and the spacing count as much as the
        // values. Fields not set above are written with their defaults.
        QCOMPARE(a.toJson().toJson(), modelFixture(QStringLiteral("addinfo-no-stopovers.json")));
        a.stopovers = QList<Stopover>{};
        // Once the list is set, even an empty one is written, and it comes last in the body.
        QVERIFY(a.toJson().toJson().endsWith("\"stopovers\":[]}"));
        QCOMPARE(a.toJson().keys().size(), 52);
    }

    void updateInfoBodyMatchesFixture() {
        UpdateInfo u;
        u.regi_id = QStringLiteral("17");
        u.regi_is_return = false;
        u.isReturnAtFirst = true;
        u.isAdditionalInfoOpen = true;
        u.isForced = false;
        u.regi_fuel = QString();
        u.regi_misc = QStringLiteral("3000");
        u.isDriverAtFirst = true;
        u.user_compnay_level = QStringLiteral("0");
        Stopover s;
        s.stopover_id = 0;
        s.stopover_address = QStringLiteral("경유지");
        s.order = 1;
        u.stopovers = {s};
        QCOMPARE(u.toJson().toJson(), modelFixture(QStringLiteral("updateinfo.json")));
        QCOMPARE(u.toJson().keys().size(), 63);
        // Clearing the optional flag does not drop its key. It is written as the text "null".
        u.isDriverAtFirst.reset();
        QVERIFY(u.toJson().toJson().contains("\"isDriverAtFirst\":\"null\""));
        QVERIFY(u.toText().startsWith(QStringLiteral("regi_id: 17, regi_date: , ")));
    }

    void changedInfoReadsStrictly() {
        const QJsonObject full =
            QJsonDocument::fromJson(modelFixture(QStringLiteral("changed.json"))).object();
        const ChangedInfo c = ChangedInfo::fromJson(full);
        QCOMPARE(c.regi_id, 17);
        QCOMPARE(c.scheduled_date, QStringLiteral("2024-03-01T15:04:05.123Z")); // kept as sent
        // The two dates follow different rules: this one is converted to Seoul time, while
        // scheduled_date above keeps the UTC text it was sent with.
        QCOMPARE(c.last_modified_time, QStringLiteral("2024-03-02 00:04:05"));
        QCOMPARE(c.last_modified_user_name, QStringLiteral("박지훈"));

        // Each check changes its own copy of the full object, so exactly one key is missing at a
        // time. A missing regi_depart_km reads as empty, while a missing regi_memo_for_driver
        // fails the record.
        QJsonObject noKm = full;
        noKm.remove(QStringLiteral("regi_depart_km"));
        QCOMPARE(ChangedInfo::fromJson(noKm).regi_depart_km, QString());
        QJsonObject noMemo = full;
        noMemo.remove(QStringLiteral("regi_memo_for_driver"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ChangedInfo::fromJson(noMemo));
    }

    void endpointsFollowTheConfiguredBase() {
        // With no settings at all the base is empty, and an endpoint is just its path.
        Config::setValues({});
        QCOMPARE(API::login(), QStringLiteral("/users/loginByPassword"));
        Config::setValue(QStringLiteral("API_HOST"), QStringLiteral("http://127.0.0.1:8000"));
        QCOMPARE(API::login(), QStringLiteral("http://127.0.0.1:8000/users/loginByPassword"));
        QCOMPARE(API::naverMapForEach(),
                 QStringLiteral("http://127.0.0.1:8000/naver_map/naverMapForDriver"));
        QCOMPARE(API::payments(), QStringLiteral("http://127.0.0.1:8000/toss_payments/checkout"));
        // The second host must take effect at once, which shows that the address is put together
        // at each call and not remembered. The setting is shared and is left in place when the
        // test ends.
        Config::setValue(QStringLiteral("API_HOST"), QStringLiteral("http://other"));
        QCOMPARE(API::deleteRegiInfo(), QStringLiteral("http://other/order/deleteRegiInfo"));
    }
};

DD_TEST(TestRecords)
#include "tst_records.moc"
