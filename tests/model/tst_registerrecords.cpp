/*
 * Feeds small JSON texts to the record readers and compares the result with a flat text or with
 * the exact bytes written back. The table-driven tests come in pairs: a function ending in _data
 * adds named rows, and Qt Test then runs the function of the same name once per row, where QFETCH
 * takes the columns by name. An input that a reader refuses with JsonReadError becomes the text
 * "<error>", so refusals sit in the same table as good reads. The tests without a table mostly
 * build records in memory and check written bytes, form keys and their order. The tests share no
 * records, but the time zone set at the start holds for the whole process.
 */
#include "RecordTestSupport.h"
#include "TestMain.h"

#include "employees/model/AddNewBranchInfo.h"
#include "employees/model/AddNewCompanyInfo.h"
#include "employees/model/AddNewUserInfo.h"
#include "model/AllCompany.h"
#include "model/BillingStatus.h"
#include "model/DelayTime.h"
#include "model/FareRows.h"
#include "model/InfoDatum.h"
#include "model/JsonRead.h"
#include "model/RecordFields.h"
#include "model/RegionalPayList.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

#include <ctime>

// Records of the fare tables, the company register, the member directory and the billing.
namespace {
// The parse result is used without a check, so a row must hold well-formed JSON; a row about a
// refused record must be wrong in its fields, not in its syntax.
QJsonObject parse(const QByteArray& json) {
    return JsonReader::parse(json)->toObject();
}

// The record read from `json` and described by `describe`, or "<error>" when it cannot be read.
template <typename Read, typename Describe>
QString readOrError(const QByteArray& json, Read&& read, Describe&& describe) {
    // Parsing, reading and describing all happen inside the try, so a JsonReadError from any of
    // them gives the marker. An exception of another type passes through and fails the test
    // instead of matching an "<error>" row.
    try {
        return describe(read(parse(json)));
    } catch (const JsonReadError&) {
        return kErr;
    }
}

QString optionalText(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("<none>");
}

QString optionalInt(const std::optional<int>& n) {
    return n ? QString::number(*n) : QStringLiteral("<none>");
}

// Returns the keys in the order of the form, duplicates included, so comparing the list checks the
// order and the number of fields as well as their names.
QStringList formKeys(const FormBody& form) {
    QStringList keys;
    for (const auto& [key, value] : form)
        keys << key;
    return keys;
}
} // namespace

class TestRegisterRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot before the first test function, so the zone is in place before a
    // date is read.
    void initTestCase() {
        // Seoul is nine hours ahead of UTC, and the registration date row relies on it:
        // 2024-03-01T00:00Z is expected as 09:00 local time. Without a fixed zone that row would
        // depend on the machine running the test.
        qputenv("TZ", "Asia/Seoul");
        // Makes the C library take up the changed TZ value.
        tzset();
    }

    void regionalFare_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id|start parts|end parts|price
        const QByteArray full = R"({"id":4,"start_upperAddrName":"서울",)"
                                R"("start_middleAddrName":"강남구","start_lowerAddrName":"역삼동",)"
                                R"("start_detailAddrName":"","end_upperAddrName":"경기",)"
                                R"("end_middleAddrName":"성남시","end_lowerAddrName":"분당동",)"
                                R"("end_detailAddrName":"정자","price":"55000"})";
        // The departure detail is an empty text, not a missing one, so joining the four parts with
        // spaces leaves a trailing space before the bar: "서울 강남구 역삼동 |".
        QTest::newRow("full") << full << "4|서울 강남구 역삼동 |경기 성남시 분당동 정자|55000";
        // The variants below each copy the full row and change one spot, so a differing result can
        // come only from that change. QByteArray::replace does nothing when the search text is not
        // found, so an edit to the full row must keep these fragments intact.
        QByteArray nullMiddle = full;
        nullMiddle.replace(R"("강남구")", "null");
        QTest::newRow("null middle part")
            << nullMiddle << "4|서울 <none> 역삼동 |경기 성남시 분당동 정자|55000";
        QTest::newRow("only the upper parts")
            << QByteArray(R"({"id":2,"start_upperAddrName":"부산","end_upperAddrName":"울산",)"
                          R"("price":"70000"})")
            << "2|부산 <none> <none> <none>|울산 <none> <none> <none>|70000";
        // The trailing comma is removed along with the key, which keeps the text valid JSON. The
        // refusal then comes from the missing arrival part.
        QByteArray noEndUpper = full;
        noEndUpper.replace(R"("end_upperAddrName":"경기",)", "");
        QTest::newRow("no arrival upper part") << noEndUpper << kErr;
        // The price is a text in this record: taking the quotes off 55000 is enough to have it
        // refused.
        QByteArray numberPrice = full;
        numberPrice.replace(R"("55000")", "55000");
        QTest::newRow("price as number") << numberPrice << kErr;
        // The search text includes the key, so the id alone is changed.
        QByteArray textId = full;
        textId.replace(R"("id":4)", R"("id":"4")");
        QTest::newRow("id as text") << textId << kErr;
        // An optional part may be null or absent, but a value of the wrong type is still an error
        // and is not treated as missing.
        QByteArray numberPart = full;
        numberPart.replace(R"("역삼동")", "3");
        QTest::newRow("part as number") << numberPart << kErr;
    }
    void regionalFare() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(readOrError(json, &RegionalPayList::fromJson,
                             [](const RegionalPayList& r) {
                                 // Flattens the record to id, departure, arrival and price with
                                 // bars between, so one comparison covers all the fields and a
                                 // failure prints them together.
                                 return QStringList{
                                     QString::number(r.id),
                                     QStringList{r.start_upperAddrName,
                                                 optionalText(r.start_middleAddrName),
                                                 optionalText(r.start_lowerAddrName),
                                                 optionalText(r.start_detailAddrName)}
                                         .join(u' '),
                                     QStringList{r.end_upperAddrName,
                                                 optionalText(r.end_middleAddrName),
                                                 optionalText(r.end_lowerAddrName),
                                                 optionalText(r.end_detailAddrName)}
                                         .join(u' '),
                                     r.price}
                                     .join(u'|');
                             }),
                 expected);
    }

    // The address parts are filled in on purpose: their absence from the written bytes shows that
    // writing leaves them out, not that they were empty.
    void regionalFareWritesIdAndPriceOnly() {
        RegionalPayList r;
        r.id = 4;
        r.start_upperAddrName = QStringLiteral("서울");
        r.end_upperAddrName = QStringLiteral("경기");
        r.price = QStringLiteral("60000");
        QCOMPARE(r.toJson().toJson(), QByteArray(R"({"id":4,"price":"60000"})"));
    }

    // Each row read from the server and written back as the fare page saves it.
    void fareRows_data() {
        // The kind picks the record type in fareRows, which lets five types share one table.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("written"); // "<error>" when it cannot be read
        // A null branch_id is accepted and written back as null, so the key stays in the output.
        QTest::newRow("delivery of the base fares")
            << "delivery"
            << QByteArray(R"({"id":1,"distance":10,"price":"30000","branch_id":null})")
            << QByteArray(R"({"id":1,"distance":10,"price":"30000","branch_id":null})");
        // The input keys are in another order than the output keys. The written order is fixed as
        // id, distance, price, branch_id, whatever order was read.
        QTest::newRow("designated of a branch")
            << "designated" << QByteArray(R"({"branch_id":12,"price":"20000","distance":5,"id":3})")
            << QByteArray(R"({"id":3,"distance":5,"price":"20000","branch_id":12})");
        QTest::newRow("distance as text")
            << "delivery" << QByteArray(R"({"id":1,"distance":"10","price":"30000"})")
            << QByteArray("<error>");
        QTest::newRow("branch id as text")
            << "designated" << QByteArray(R"({"id":1,"distance":10,"price":"1","branch_id":"12"})")
            << QByteArray("<error>");
        // Reading and writing use different names for the range: start_km and end_km come in,
        // startKm and endKm go out.
        QTest::newRow("chauffeur range renamed")
            << "chauffeur"
            << QByteArray(R"({"id":7,"start_km":10,"end_km":20,"price":"80000","branch_id":12})")
            << QByteArray(R"({"id":7,"startKm":10,"endKm":20,"price":"80000","branch_id":12})");
        // An absent branch_id is written as an explicit null, the same as one that was read as
        // null.
        QTest::newRow("carrier range renamed")
            << "carrier" << QByteArray(R"({"id":5,"start_km":0,"end_km":30,"price":"60000"})")
            << QByteArray(R"({"id":5,"startKm":0,"endKm":30,"price":"60000","branch_id":null})");
        // The renaming works one way. The written names are not accepted on reading, so the output
        // of toJson cannot be fed back to fromJson for this type.
        QTest::newRow("range read from written keys")
            << "chauffeur" << QByteArray(R"({"id":7,"startKm":10,"endKm":20,"price":"80000"})")
            << QByteArray("<error>");
        // Time fares accept digits in a text as well as plain numbers, even mixed within one row,
        // and are written as numbers: "8" becomes 8 and "120000" becomes 120000. This is looser
        // than the distance above, where "10" is refused.
        QTest::newRow("time fares as texts")
            << "time" << QByteArray(R"({"id":9,"baseTime":"8","before9":"120000","after9":150000})")
            << QByteArray(
                   R"({"id":9,"baseTime":8,"before9":120000,"after9":150000,"branch_id":null})");
        // A text that is not wholly digits is refused; the leading 12 of "12만" is not taken as the
        // value.
        QTest::newRow("time fare not digits")
            << "time" << QByteArray(R"({"id":9,"baseTime":8,"before9":"12만","after9":1})")
            << QByteArray("<error>");
        // Here after9 is left out, and a missing fare is an error, not a zero.
        QTest::newRow("time fare missing")
            << "time" << QByteArray(R"({"id":9,"baseTime":8,"before9":1})")
            << QByteArray("<error>");
    }
    void fareRows() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, written);
        // Parsed before the try, so the marker below can come only from reading or writing the
        // record.
        const QJsonObject o = parse(json);
        QByteArray got;
        try {
            // The last branch takes any kind not named before it, so a new record type needs a
            // branch of its own or its rows would be read as ChauffeurTime.
            if (kind == QLatin1String("delivery"))
                got = Delivery::fromJson(o).toJson().toJson();
            else if (kind == QLatin1String("designated"))
                got = DesignatedDriver::fromJson(o).toJson().toJson();
            else if (kind == QLatin1String("chauffeur"))
                got = Chauffeur::fromJson(o).toJson().toJson();
            else if (kind == QLatin1String("carrier"))
                got = CarrierDelivery::fromJson(o).toJson().toJson();
            else
                got = ChauffeurTime::fromJson(o).toJson().toJson();
        } catch (const JsonReadError&) {
            got = "<error>";
        }
        // Compares bytes, not parsed objects, so key order and number form count too.
        QCOMPARE(got, written);
    }

    void member_data() {
        // A row names one key and its raw JSON value; the record is then read from an object
        // holding that key alone, or nothing at all.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value"); // JSON, or "<absent>"
        QTest::addColumn<QString>("expected");
        QTest::newRow("user_id number") << "user_id" << QByteArray("17") << "17";
        // A missing id reads as the word "null", not as an empty text. The ids differ in this from
        // the level fields further down, which read as empty.
        QTest::newRow("user_id absent") << "user_id" << QByteArray("<absent>") << "null";
        QTest::newRow("user_id text") << "user_id" << QByteArray(R"("17")") << "17";
        // The number keeps its written form: 3.0 stays "3.0" and does not become "3".
        QTest::newRow("CompanyID real") << "CompanyID" << QByteArray("3.0") << "3.0";
        QTest::newRow("BranchID null") << "BranchID" << QByteArray("null") << "null";
        // Names and the phone number fall back to 미등록 when they are absent or null.
        QTest::newRow("user_name absent") << "user_name" << QByteArray("<absent>") << "미등록";
        QTest::newRow("user_name null") << "user_name" << QByteArray("null") << "미등록";
        // The fallback does not apply to an empty text, which is a value that was given.
        QTest::newRow("user_name empty") << "user_name" << QByteArray(R"("")") << "";
        QTest::newRow("user_name number") << "user_name" << QByteArray("5") << kErr;
        QTest::newRow("phone absent") << "user_phone_number" << QByteArray("<absent>") << "미등록";
        QTest::newRow("CompanyName absent") << "CompanyName" << QByteArray("<absent>") << "미등록";
        QTest::newRow("BranchName null") << "BranchName" << QByteArray("null") << "미등록";
        QTest::newRow("BranchType absent") << "BranchType" << QByteArray("<absent>") << "";
        QTest::newRow("user_level absent") << "user_level" << QByteArray("<absent>") << "";
        // A level sent as a number becomes its text, while a number for user_name is refused.
        QTest::newRow("user_level number") << "user_level" << QByteArray("2") << "2";
        QTest::newRow("CompanyLevel null") << "CompanyLevel" << QByteArray("null") << "";
        QTest::newRow("CompanyLevel zero") << "CompanyLevel" << QByteArray("0") << "0";
        // The UTC time is shown in local time without the milliseconds: midnight plus nine hours
        // gives 09:00:00 on the same day.
        QTest::newRow("regidate midnight UTC")
            << "user_regidate" << QByteArray(R"("2024-03-01T00:00:00.000Z")")
            << "2024-03-01 09:00:00";
        QTest::newRow("regidate empty") << "user_regidate" << QByteArray(R"("")") << "";
        // An empty date passes through as empty, but a non-empty one must have the form with T and
        // Z; the form that the reader itself produces is refused.
        QTest::newRow("regidate other form")
            << "user_regidate" << QByteArray(R"("2024-03-01 15:04:05")") << kErr;
        QTest::newRow("memo absent") << "user_memo" << QByteArray("<absent>") << "";
        QTest::newRow("lat as number") << "one_of_lat" << QByteArray("37.5") << kErr;
    }
    void member() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // The value is pasted in unquoted, so a row decides the JSON type itself: 17 gives a
        // number and "17" in quotes gives a text. The marker "<absent>" yields an empty object.
        const QByteArray json =
            value == "<absent>" ? QByteArray("{}") : "{\"" + key.toUtf8() + "\":" + value + "}";
        // Read from the text, as the directory service does: Qt's types lose whole reals.
        const auto fromText = [&](const QJsonObject&) {
            // The parsed object handed over by readOrError is ignored, and the captured text is
            // read instead.
            return RecordFields::fromText<InfoDatum>(json);
        };
        QCOMPARE(readOrError(json, fromText,
                             [&](const InfoDatum& d) {
                                 // Looks up the field under test by its JSON key. A key missing
                                 // from this map gives "<no such field>", so a new row for another
                                 // field needs an entry here as well.
                                 const QMap<QString, QString> fields = {
                                     {"user_id", d.user_id},
                                     {"CompanyID", d.CompanyID},
                                     {"BranchID", d.BranchID},
                                     {"CompanyName", d.CompanyName},
                                     {"BranchType", d.BranchType},
                                     {"BranchName", d.BranchName},
                                     {"user_phone_number", d.user_phone_number},
                                     {"user_name", d.user_name},
                                     {"user_level", d.user_level},
                                     {"CompanyLevel", d.CompanyLevel},
                                     {"user_regidate", d.user_regidate},
                                     {"user_memo", d.user_memo},
                                     {"one_of_lat", d.one_of_lat}};
                                 return fields.value(key, QStringLiteral("<no such field>"));
                             }),
                 expected);
    }

    void unregisteredMember() {
        const InfoDatum d = InfoDatum::unregistered();
        QCOMPARE(d.CompanyName, QStringLiteral("미등록"));
        QCOMPARE(d.BranchName, QStringLiteral("미등록"));
        QCOMPARE(d.user_name, QStringLiteral("미등록"));
        // The 25 other fields are empty: blanking the three leaves an empty member.
        InfoDatum rest = d;
        // QString compares null and empty as equal, so clearing is enough to match the
        // default-made member below.
        rest.CompanyName.clear();
        rest.BranchName.clear();
        rest.user_name.clear();
        QCOMPARE(rest, InfoDatum{});
        // Differs from a member read without a phone number, which gets 미등록: here the phone stays
        // empty.
        QCOMPARE(d.user_phone_number, QString());
    }

    void registerRow_data() {
        QTest::addColumn<QByteArray>("json");
        // CompanyName is not part of the described text, so its value goes unchecked in this
        // table.
        QTest::addColumn<QString>("expected"); // CompanyID|level|BranchID|BranchName|flag
        QTest::newRow("full") << QByteArray(
                                     R"({"CompanyID":3,"CompanyName":"한빛","CompanyLevel":1,)"
                                     R"("BranchID":8,"BranchName":"강남","hasAdditionalInfo":1})")
                              << "3|1|8|강남|true";
        // A null BranchID and an absent level or branch name are accepted and stay empty, and an
        // absent flag reads as false.
        QTest::newRow("company without branch")
            << QByteArray(R"({"CompanyID":4,"CompanyName":"새싹","BranchID":null})")
            << "4|<none>|<none>|<none>|false";
        // The number 1 sets the flag, but the text "1" does not. It is not an error either: the
        // row is read and the flag is false.
        QTest::newRow("flag as text one")
            << QByteArray(R"({"CompanyID":4,"CompanyName":"새싹","hasAdditionalInfo":"1"})")
            << "4|<none>|<none>|<none>|false";
        QTest::newRow("flag zero")
            << QByteArray(R"({"CompanyID":4,"CompanyName":"새싹","hasAdditionalInfo":0})")
            << "4|<none>|<none>|<none>|false";
        // A JSON boolean reads as itself throughout the program.
        QTest::newRow("flag as boolean")
            << QByteArray(R"({"CompanyID":4,"CompanyName":"새싹","hasAdditionalInfo":true})")
            << "4|<none>|<none>|<none>|true";
        QTest::newRow("no CompanyID") << QByteArray(R"({"CompanyName":"새싹"})") << kErr;
        // Optional does not mean loosely typed: a level or branch name of the wrong type refuses
        // the whole row.
        QTest::newRow("level as text")
            << QByteArray(R"({"CompanyID":4,"CompanyName":"새싹","CompanyLevel":"1"})") << kErr;
        QTest::newRow("branch name as number")
            << QByteArray(R"({"CompanyID":4,"CompanyName":"새싹","BranchName":1})") << kErr;
    }
    void registerRow() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(readOrError(json, &AllCompany::fromJson,
                             [](const AllCompany& c) {
                                 return QStringList{
                                     QString::number(c.CompanyID), optionalInt(c.CompanyLevel),
                                     optionalInt(c.BranchID), optionalText(c.BranchName),
                                     c.hasAdditionalInfo ? "true" : "false"}
                                     .join(u'|');
                             }),
                 expected);
    }

    void billingRow_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id|CompanyID|BranchName|billing_fare
        // A fragment without braces, so the rows can put an id in front of it and a fare behind
        // it.
        const QByteArray base =
            R"("CompanyID":3,"BranchID":8,"CompanyName":"한빛","BranchName":"강남")";
        QTest::newRow("full") << "{\"id\":31," + base + R"(,"billing_fare":"1200000"})"
                              << "31|3|강남|1200000";
        QTest::newRow("no id") << "{" + base + "}"
                               << "0|3|강남|<none>";
        QTest::newRow("null id") << "{\"id\":null," + base + "}"
                                 << "0|3|강남|<none>";
        // Falling back to 0 covers a missing or null id, not one of the wrong type.
        QTest::newRow("id as text") << "{\"id\":\"31\"," + base + "}" << kErr;
        // The fare is optional, but when present it must be a text.
        QTest::newRow("fare as number") << "{" + base + R"(,"billing_fare":1200000})" << kErr;
        QTest::newRow("no branch name")
            << QByteArray(R"({"CompanyID":3,"BranchID":8,"CompanyName":"한빛"})") << kErr;
    }
    void billingRow() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(readOrError(json, &BillingStatus::fromJson,
                             [](const BillingStatus& b) {
                                 return QStringList{QString::number(b.id),
                                                    QString::number(b.CompanyID), b.BranchName,
                                                    optionalText(b.billing_fare)}
                                     .join(u'|');
                             }),
                 expected);
    }

    void delayTimes() {
        // The reader takes the whole text and expects an array at the top. Rows keep their order
        // in the text, and the key order within a row does not matter.
        const QList<DelayTime> rows =
            delayTimeFromJson(R"([{"id":2,"level":1,"delay":10},{"delay":5,"level":0,"id":1}])");
        // The braces fill id, level and delay in that order. The outer parentheses keep the
        // preprocessor from splitting the list at its commas.
        QCOMPARE(rows, (QList<DelayTime>{{2, 1, 10}, {1, 0, 5}}));
        QCOMPARE(rows[1].toJson().toJson(), QByteArray(R"({"id":1,"level":0,"delay":5})"));
        // Three refusals share one exception type: an object where an array is expected, a row
        // lacking its delay, and a text that is not JSON.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, delayTimeFromJson(R"({"infoData":[]})"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, delayTimeFromJson(R"([{"id":1,"level":0}])"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, delayTimeFromJson("oops"));
    }

    void registerBodies() {
        AddNewCompanyInfo company;
        company.CompanyName = QStringLiteral("한빛");
        // Just the name was set, yet the other fields are still in the form: unset fields are
        // sent, not dropped.
        QCOMPARE(
            formKeys(company.toForm()),
            QStringList({"CompanyID", "CompanyName", "CompanyLevel", "saveOrNot",
                         "additionalInfoName1", "additionalInfoName2", "additionalInfoName3",
                         "additionalInfoName4", "additionalInfoName5", "additionalInfoName6"}));
        // Index 3 is saveOrNot in the list above, so the checks by index depend on that order. The
        // flag goes out as "0" or "1", not as false or true.
        QCOMPARE(company.toForm().at(3).second, QStringLiteral("0"));
        company.saveOrNot = true;
        QCOMPARE(company.toForm().at(3).second, QStringLiteral("1"));

        AddNewBranchInfo branch;
        branch.BranchAddress = QStringLiteral("서울 강남구 역삼동 1");
        // The address is sent in two ways, as one full text with coordinates and as four separate
        // parts; setting the full text does not remove the others.
        QCOMPARE(formKeys(branch.toForm()),
                 QStringList({"BranchID", "CompanyID", "BranchName", "BranchType", "BranchAddress",
                              "BranchAddressLat", "BranchAddressLong", "upperAddrName",
                              "middleAddrName", "lowerAddrName", "detailAddrName"}));
        QCOMPARE(branch.toForm().at(4).second, QStringLiteral("서울 강남구 역삼동 1"));

        AddNewUserInfo user;
        user.user_name = QStringLiteral("김하늘");
        user.detailAddrName = QStringLiteral("101호");
        // A user without an id still sends user_id, as an empty text and in first place.
        QCOMPARE(user.toForm().first(), qMakePair(QStringLiteral("user_id"), QString()));
        // Unset fields are written as empty texts, not as null, and the keys come in a fixed
        // order. The body uses company_id and branch_id, unlike the CompanyID and BranchID of the
        // branch form.
        QCOMPARE(user.toJson().toJson(),
                 QByteArray(R"({"user_id":"","company_id":"","branch_id":"","user_position":"",)"
                            R"("user_phone_number":"","user_name":"김하늘","user_level":"",)"
                            R"("user_id_number":"","user_address":"","user_address_lat":"",)"
                            R"("user_address_long":"","user_memo":"","user_drive_license":"",)"
                            R"("upperAddrName":"","middleAddrName":"","lowerAddrName":"",)"
                            R"("detailAddrName":"101호"})"));
        user.user_id = QStringLiteral("17");
        QCOMPARE(user.toForm().first().second, QStringLiteral("17"));
    }
};

// The moc output included next supplies the meta-object code for Q_OBJECT. It has to come after
// the class, which is declared in this source file and not in a header.
DD_TEST(TestRegisterRecords)
#include "tst_registerrecords.moc"
