/*
 * Runs one table of JSON replies through several record readers and compares a one-line text for
 * each. Small builders assemble a reply, leaving out or damaging one part, and the table pairs it
 * with a kind and the expected text. The read helper picks the reader by that kind and turns
 * either outcome, a summary or a thrown read error, into a string, so successes and failures share
 * a single comparison. The notification rows also need a fixture file on disk; the other replies
 * are built in memory.
 */
#include "BuildPaths.h"
#include "TestMain.h"

#include "model/AllCompany.h"
#include "model/BillingStatus.h"
#include "model/CallLogResponse.h"
#include "model/InfoData.h"
#include "model/JsonReadError.h"
#include "model/NotificationModel.h"
#include "model/RegionalPayList.h"
#include "platform/JsonReader.h"

#include <QFile>

// Replies that hold records inside records: what each reads, and which key an unreadable one
// names (inner keys under the key of the value that holds them where the reply says so).
namespace {

// The parse result is dereferenced unchecked, so the text passed in must be valid JSON even when
// the record it describes is meant to be unreadable.
QJsonObject replyObject(const QByteArray& json) {
    return JsonReader::parse(json)->toObject();
}

// Rows below make variants by replacing text in this call, so the spelling and the lack of spaces
// around "CHANNEL":"SIP/1", matter: a replacement that finds nothing would leave the call intact.
const QByteArray kCall =
    R"({"NO":1,"TIME":"2024-03-01 09:00:00","SRC":"01012345678","DST":"0212345678",
    "DURATION":"30","STATUS":"ANSWERED","CHANNEL":"SIP/1","DSTCHANNEL":"SIP/2",
    "ENDTIME":"2024-03-01 09:00:30","APPDATA":""})";

// An empty argument leaves its key out altogether, while "[]" keeps the key with an empty list;
// the rows rely on that difference.
QByteArray callLog(const QByteArray& listInfo, const QByteArray& datas) {
    QByteArray reply = R"({"SVC_RT":"0000","SVC_MSG":"OK")";
    if (!listInfo.isEmpty())
        reply += R"(,"LISTINFO":)" + listInfo;
    if (!datas.isEmpty())
        reply += R"(,"DATAS":)" + datas;
    return reply + "}";
}
const QByteArray kListInfo = R"({"page":1,"numperpage":30,"total":"1"})";

// The other three tables are present and empty in every reply, so a missing-key error can only
// concern the two passed in. The first closing brace ends infoData, the second the reply.
QByteArray fareTables(const QByteArray& delivery, const QByteArray& chauffeur) {
    QByteArray tables = R"({"chauffeurTime":[],"designated_driver":[],"carrier_delivery":[])";
    if (!delivery.isEmpty())
        tables += R"(,"delivery":)" + delivery;
    if (!chauffeur.isEmpty())
        tables += R"(,"chauffeur":)" + chauffeur;
    return R"({"success":true,"infoData":)" + tables + "}}";
}

QByteArray notification(const QByteArray& key, const QByteArray& json) {
    QFile file(BuildPaths::fixtures() + QStringLiteral("/model/notification.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject o = JsonReader::parse(file.readAll())->toObject();
    // Insert overwrites a key the fixture already has. The new value is parsed as JSON by itself,
    // so a string must bring its own quotes, as in "\"\"".
    o.insert(QString::fromLatin1(key), *JsonReader::parse(json));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Reads `json` as the record `kind` names; the readable record's summary, or the key named.
QString readAs(const QString& kind, const QByteArray& json) {
    const QJsonObject o = replyObject(json);
    try {
        if (kind == QLatin1String("call log")) {
            const CallLogResponse r = CallLogResponse::fromJson(o);
            // value(0) gives a default call when the list is empty, where indexing would be out of
            // range.
            return QStringLiteral("read: %1 calls, page %2, channel %3")
                .arg(r.DATAS.size())
                .arg(r.LISTINFO.page)
                .arg(r.DATAS.value(0).CHANNEL);
        }
        if (kind == QLatin1String("fares")) {
            const ResponseModel r = ResponseModel::fromJson(o);
            return QStringLiteral("read: %1 delivery, %2 chauffeur")
                .arg(r.infoData.delivery.size())
                .arg(r.infoData.chauffeur.size());
        }
        if (kind == QLatin1String("notification")) {
            // Both times are turned to UTC before printing, so the expected text doesn't depend on
            // the machine's time zone. The modified time keeps its milliseconds, the removal date
            // is printed to the second.
            const NotificationModel n = NotificationModel::fromJson(o);
            return QStringLiteral("read: %1, removed %2")
                .arg(n.modified_time.toUTC().toString(Qt::ISODateWithMs),
                     n.removed_date ? n.removed_date->toUTC().toString(Qt::ISODate)
                                    : QStringLiteral("never"));
        }
        if (kind == QLatin1String("companies"))
            return QStringLiteral("read: %1").arg(GetAllCompanyInfo::fromJson(o).infoData.size());
        if (kind == QLatin1String("regional fares"))
            return QStringLiteral("read: %1").arg(RegionalPay::fromJson(o).infoData.size());
        if (kind == QLatin1String("billing"))
            return QStringLiteral("read: %1").arg(CheckBillingStatus::fromJson(o).infoData.size());
    } catch (const JsonReadError& e) {
        // Only read errors become text; another exception would leave this function and not pass
        // for an expected result.
        return e.key() + QStringLiteral(": ") + e.reason();
    }
    // A misspelt kind in a row ends here and fails its comparison instead of going unnoticed.
    return QStringLiteral("unknown kind");
}

} // namespace

class TestReplyEnvelopes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nestedRecords_data() {
        // Each row streams its values in this column order. A plain literal is stored as a
        // QString, which is why JSON written in place is wrapped in QByteArray.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        QTest::newRow("call log") << "call log" << callLog(kListInfo, "[" + kCall + "]")
                                  << "read: 1 calls, page 1, channel SIP/1";
        QByteArray spaced = kCall;
        // The quotes are part of the pattern, so "DSTCHANNEL" is left as it is.
        spaced.replace("\"CHANNEL\"", "\"CH ANNEL\"");
        QTest::newRow("call log, channel under the spaced key")
            << "call log" << callLog(kListInfo, "[" + spaced + "]")
            << "read: 1 calls, page 1, channel SIP/1";
        QByteArray noChannel = kCall;
        // The trailing comma goes too, otherwise the remaining call would not parse. With neither
        // spelling present, the error names the spaced one.
        noChannel.replace("\"CHANNEL\":\"SIP/1\",", "");
        QTest::newRow("call log, no channel")
            << "call log" << callLog(kListInfo, "[" + noChannel + "]")
            << "DATAS[0].CH ANNEL: missing";
        QTest::newRow("call log, no paging block")
            << "call log" << callLog({}, "[]") << "LISTINFO: missing";
        QTest::newRow("call log, page as text")
            << "call log" << callLog(R"({"page":"1","numperpage":30,"total":"1"})", "[]")
            << "LISTINFO.page: not an integer";
        QTest::newRow("call log, no calls")
            << "call log" << callLog(kListInfo, {}) << "DATAS: missing";
        // A good call comes first, so the index in the error shows that counting starts at 0 and
        // that the failing element is named.
        QTest::newRow("call log, a call that is not an object")
            << "call log" << callLog(kListInfo, "[" + kCall + ",7]") << "DATAS[1]: not an object";

        QTest::newRow("fares") << "fares" << fareTables("[]", "[]")
                               << "read: 0 delivery, 0 chauffeur";
        QTest::newRow("fares, a table missing")
            << "fares" << fareTables("[]", {}) << "chauffeur: missing";
        // The first row is complete and the second lacks its price, hence index 1. The key starts
        // at the table's name, without infoData before it.
        QTest::newRow("fares, a row without its price")
            << "fares"
            << fareTables(R"([{"id":1,"distance":10,"price":"1000"},{"id":2,"distance":20}])", "[]")
            << "delivery[1].price: missing";
        QTest::newRow("fares, no tables")
            << "fares" << QByteArray(R"({"success":true})") << "infoData: missing";

        // Changing only the memo leaves the fixture's own times in place, so this row shows that
        // the milliseconds .123 survive the reading.
        QTest::newRow("notification") << "notification" << notification("memo", "\"\"")
                                      << "read: 2024-03-01T15:04:05.123Z, removed never";
        QTest::newRow("notification, removed")
            << "notification" << notification("removed_date", "\"2024-03-02T08:00:00Z\"")
            << "read: 2024-03-01T15:04:05.123Z, removed 2024-03-02T08:00:00Z";
        QTest::newRow("notification, a time that is no date")
            << "notification" << notification("modified_time", "\"어제\"")
            << "modified_time: not an ISO 8601 date-time";
        // Month 13 is refused; an unreadable removal date must not pass for a notification that
        // was never removed.
        QTest::newRow("notification, a removal date that is no date")
            << "notification" << notification("removed_date", "\"2024-13-01\"")
            << "removed_date: not an ISO 8601 date-time";

        // A false success with an empty list still reads: the flag's value is not treated as a
        // read failure, only its type is checked, as the next row shows.
        QTest::newRow("companies")
            << "companies" << QByteArray(R"({"success":false,"infoData":[]})") << "read: 0";
        QTest::newRow("companies, success as text")
            << "companies" << QByteArray(R"({"success":"true","infoData":[]})")
            << "success: not a boolean";
        QTest::newRow("regional fares, no list")
            << "regional fares" << QByteArray(R"({"success":true})") << "infoData: missing";
        // Here the key is the bare index, without the list's name, unlike DATAS[1] in the call
        // log.
        QTest::newRow("billing, a row that is not an object")
            << "billing" << QByteArray(R"({"success":true,"infoData":[null]})")
            << "[0]: not an object";
    }
    void nestedRecords() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        // QTEST fetches the "expected" column itself, so only the two inputs are fetched above.
        QTEST(readAs(kind, json), "expected");
    }
};

DD_TEST(TestReplyEnvelopes)
#include "tst_replyenvelopes.moc"
