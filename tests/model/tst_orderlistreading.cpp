#include "TestMain.h"

#include "model/DateTimeUtils.h"
#include "model/GetInfo.h"
#include "model/JsonRead.h"
#include "platform/JsonText.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <ctime>

namespace {
QByteArray orderText() {
    QFile f(QStringLiteral(DD_FIXTURES_DIR "/model/order.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The order fixture with the member `key` set to the JSON text `json` (added at the end when the
// fixture lacks it, so it then also follows the stopovers).
QByteArray orderWith(const QByteArray& key, const QByteArray& json) {
    QByteArray text = orderText();
    const QByteArray quoted = "\"" + key + "\": ";
    const qsizetype at = text.indexOf(quoted);
    if (at < 0) {
        text.chop(1); // the closing brace
        return text + ",\"" + key + "\":" + json + "}";
    }
    const qsizetype from = at + quoted.size();
    qsizetype to = from;
    int depth = 0;
    bool inString = false;
    for (; to < text.size(); ++to) {
        const char c = text.at(to);
        if (inString) {
            if (c == '\\')
                ++to;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth-- == 0)
                break;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return text.left(from) + json + text.mid(to);
}

QByteArray envelope(const QByteArray& rows) {
    return "{\"success\":true,\"infoData\":[" + rows + "]}";
}

// Everything a GetInfo holds, for comparing two readings.
QByteArray everything(const GetInfo& g) {
    return g.toJson().toJson() + (g.is_claimed ? "1" : "0") + (g.is_issued_invoice ? "1" : "0") +
           (g.is_deposited ? "1" : "0");
}
} // namespace

class TestOrderListReading : public QObject {
    Q_OBJECT
    QByteArray savedTz;

private Q_SLOTS:
    void initTestCase() {
        savedTz = qgetenv("TZ");
        qputenv("TZ", "Asia/Seoul");
        tzset();
    }
    void cleanupTestCase() {
        qputenv("TZ", savedTz);
        tzset();
    }

    // Large order lists are read in one pass without a QJsonDocument. Whatever that reading
    // takes, it must read exactly as the general reader does; what it does not take ("general")
    // goes the general way.
    void quickReadingMatchesTheGeneralReader_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("quick");
        const QByteArray order = orderText();
        auto with = [](const char* key, const char* json) {
            return envelope(orderWith(key, json));
        };
        QTest::newRow("fixture, pretty printed") << envelope(order) << true;
        QTest::newRow("no orders") << envelope("") << true;
        QTest::newRow("three orders") << envelope(order + "," + orderWith("regi_id", "18") + ",\n" +
                                                  orderWith("regi_id", "\"19\""))
                                      << true;
        QByteArray many;
        for (int i = 0; i < 400; ++i) {
            // Distinct short texts share the slots of the reader's text cache.
            const QByteArray name = "\"이름" + QByteArray::number(i) + "\"";
            const QByteArray plate = "\"" + QByteArray::number(i * 7) + "\"";
            many += QByteArray(i ? "," : "") +
                    orderWith("regi_name", name).replace("\"12가3456\"", plate);
        }
        QTest::newRow("many distinct short texts") << envelope(many) << true;
        QTest::newRow("message and success last") << QByteArray("{\"infoData\":[" + order +
                                                                "],\"message\":[1,{\"a\":null}],"
                                                                "\"success\":true}")
                                                  << true;
        QTest::newRow("escapes")
            << with("regi_memo_for_driver",
                    "\"지하 \\\"B2\\\"\\n\\t\\u00e9\\u0000\\/\\\\ \\ud55c\\uAC00 끝\"")
            << true;
        QTest::newRow("three-byte characters")
            << with("regi_memo_for_office", "\"가힣中ሴ\xED\x9F\xBF\"") << true;
        QTest::newRow("four-byte character") << with("regi_memo_for_office", "\"차 😀\"") << true;
        QTest::newRow("regi_id text with spaces") << with("regi_id", "\" 17 \"") << true;
        QTest::newRow("regi_id negative") << with("regi_id", "-17") << true;
        QTest::newRow("regi_id large") << with("regi_id", "999999999999999") << true;
        QTest::newRow("driver number") << with("user_id", "8") << true;
        QTest::newRow("driver null") << with("user_id", "null") << true;
        QTest::newRow("driver true") << with("user_id", "true") << true;
        QTest::newRow("last editor empty") << with("last_modified_user", "\"\"") << true;
        QTest::newRow("return id false") << with("regi_return_id", "false") << true;
        QTest::newRow("company id negative") << with("company_id", "-5") << true;
        for (const char* flag : {"\"0\"", "0", "1", "\"1\"", "2", "true", "false", "null", "\"\"",
                                 "\"\\u0030\"", "[]", "{}"}) {
            QTest::addRow("round trip %s", flag) << with("regi_is_return", flag) << true;
            QTest::addRow("claimed %s", flag) << with("is_claimed", flag) << true;
        }
        QTest::newRow("stopovers null") << with("stopovers", "null") << true;
        QTest::newRow("stopovers empty") << with("stopovers", "[]") << true;
        QTest::newRow("stopover without id")
            << with("stopovers", "[{\"stopover_id\":null,\"order\":2},{}]") << true;
        QTest::newRow("name given twice")
            << envelope(orderWith("regi_name", "\"앞\", \"regi_name\": \"뒤\"")) << true;
        QTest::newRow("timestamp before 1970")
            << with("regi_post_date", "\"1969-12-31T20:00:00.000Z\"") << true;
        QTest::newRow("timestamp after 2038")
            << with("last_modified_time", "\"2100-06-01T12:00:00.000Z\"") << true;
        QTest::newRow("schedule at year 1")
            << with("scheduled_date", "\"0001-01-01T00:00:00.000Z\"") << true;

        // Left to the general reader.
        QTest::newRow("whole real elsewhere")
            << QByteArray("{\"success\":true,\"infoData\":[" + order + "],\"t\":127.0}") << false;
        QTest::newRow("real in a text form") << with("company_id", "3.5") << false;
        QTest::newRow("long integer") << with("regi_user_id", "1234567890123456") << false;
        QTest::newRow("minus zero") << with("branch_id", "-0") << false;
        QTest::newRow("list in a text form") << with("regi_return_id", "[1,2]") << false;
        QTest::newRow("surrogate pair")
            << with("regi_memo_for_office", "\"\\ud83d\\ude00\"") << false;
        QTest::newRow("encoded surrogate")
            << with("regi_memo_for_office", "\"a\xED\xA0\x80\"") << false;
        QTest::newRow("overlong slash") << with("regi_memo_for_office", "\"\xC0\xAF\"") << false;
        QTest::newRow("noncharacter") << with("regi_memo_for_office", "\"\xEF\xBF\xBE\"") << false;
        QTest::newRow("cut character") << with("regi_memo_for_office", "\"\xEA\xB0\"") << false;
        QTest::newRow("text starting with the real marker")
            << with("regi_name", "\"\xEE\x80\x80x\"") << false;
        QTest::newRow("text starting with the escaped real marker")
            << with("regi_name", "\"\\ue000x\"") << false;
        QTest::newRow("real marker inside a text")
            << with("regi_memo_for_office", "\"a\\ue000\"") << true;
        QTest::newRow("raw control character")
            << with("regi_memo_for_office", "\"a\x01z\"") << false;
        QTest::newRow("escaped key")
            << envelope(QByteArray(order).replace("\"regi_name\"", "\"regi\\u005fname\"")) << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" + envelope(order)) << false;
        QTest::newRow("refusal") << QByteArray("{\"success\":false,\"infoData\":[" + order + "]}")
                                 << false;
        QTest::newRow("success given twice")
            << QByteArray("{\"success\":true,\"infoData\":[],\"success\":false}") << false;
        QTest::newRow("success as text")
            << QByteArray("{\"success\":\"true\",\"infoData\":[]}") << false;
        QTest::newRow("infoData null")
            << QByteArray("{\"success\":true,\"infoData\":null}") << false;
        QTest::newRow("no infoData") << QByteArray("{\"success\":true}") << false;
        QTest::newRow("unreadable row") << with("regi_pay", "35000") << false;
        QTest::newRow("bad timestamp")
            << with("regi_post_date", "\"2024-03-01 15:04:05\"") << false;
        QTest::newRow("row not an object") << envelope(order + ",3") << false;
        QTest::newRow("garbage after") << QByteArray(envelope(order) + "x") << false;
        QTest::newRow("cut short") << envelope(order).chopped(3) << false;
        QTest::newRow("a list") << QByteArray("[" + envelope(order) + "]") << false;
    }
    void quickReadingMatchesTheGeneralReader() {
        QFETCH(QByteArray, body);
        QFETCH(bool, quick);
        const std::optional<CheckInfo> fast = readSuccessfulCheckInfo(body);
        QCOMPARE(fast.has_value(), quick);
        if (!fast)
            return;
        const std::optional<QJsonDocument> doc = JsonText::parseJson(body);
        QVERIFY(doc && doc->isObject());
        const CheckInfo general = CheckInfo::fromJson(doc->object());
        QVERIFY(general.success && fast->success);
        QCOMPARE(fast->infoData.size(), general.infoData.size());
        for (qsizetype i = 0; i < general.infoData.size(); ++i)
            QCOMPARE(everything(fast->infoData[i]), everything(general.infoData[i]));
        // And through the envelope reader that the services use.
        QCOMPARE(checkInfoFromJson(body).infoData.size(), general.infoData.size());
    }

    // Spot checks that the readings above compare real values.
    void quickReadingKeepsTheValues() {
        const std::optional<CheckInfo> fast = readSuccessfulCheckInfo(
            envelope(orderWith("regi_memo_for_driver", "\"B2 \\\"끝\\\"\\n\\u00e9\"") + "," +
                     orderWith("regi_name", "\"앞\", \"regi_name\": \"뒤\"")));
        QVERIFY(fast);
        QCOMPARE(fast->infoData.size(), 2);
        const GetInfo& first = fast->infoData[0];
        QCOMPARE(first.regi_id, 17);
        QCOMPARE(first.regi_memo_for_driver, QStringLiteral("B2 \"끝\"\né"));
        QCOMPARE(first.regi_post_date, QStringLiteral("2024-03-02 00:04:05"));
        QCOMPARE(first.regi_return_id, QStringLiteral("null"));
        QCOMPARE(first.company_id, QStringLiteral("3"));
        QVERIFY(first.is_claimed);
        QVERIFY(!first.is_issued_invoice);
        QCOMPARE(first.stopovers.size(), 2);
        QCOMPARE(first.stopovers[0].stopover_id, std::optional<int>(5));
        QCOMPARE(first.stopovers[1].order, 0);
        QCOMPARE(fast->infoData[1].regi_name, QStringLiteral("뒤"));
    }

    // The local time of a server timestamp, against Qt's own conversion, in zones with summer
    // time and with half-hour shifts, and outside the years the C library covers everywhere.
    void localTimeMatchesQt_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("timestamp");
        const char* zones[] = {"Asia/Seoul", "America/New_York", "Australia/Lord_Howe",
                               "Europe/London", "UTC"};
        const char* stamps[] = {
            "2024-03-01T15:04:05.123Z", "2024-03-10T06:59:59.999Z", "2024-03-10T07:00:00.000Z",
            "2024-11-03T05:30:00.000Z", "2024-04-06T14:59:59.000Z", "2024-04-06T15:00:00.000Z",
            "2024-10-05T15:30:00.000Z", "2024-03-31T01:00:00.000Z", "1971-01-01T00:00:00.000Z",
            "1970-06-01T12:00:00.000Z", "1969-12-31T23:59:59.999Z", "2037-12-31T23:59:59.000Z",
            "2038-01-19T03:14:08.000Z", "2100-07-01T00:00:00.000Z", "0001-01-01T00:00:00.000Z",
            "1987-05-10T01:30:00.000Z"};
        for (const char* zone : zones)
            for (const char* stamp : stamps)
                QTest::addRow("%s %s", zone, stamp)
                    << QByteArray(zone) << QString::fromLatin1(stamp);
    }
    void localTimeMatchesQt() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, timestamp);
        qputenv("TZ", zone);
        tzset();
        const QDate date = QDate::fromString(timestamp.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime time = QTime::fromString(timestamp.mid(11, 12), QStringLiteral("HH:mm:ss.zzz"));
        QVERIFY(date.isValid() && time.isValid());
        const QString expected = QDateTime(date, time, QTimeZone::utc())
                                     .toLocalTime()
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString got = DateTimeUtils::formatToKST(timestamp);
        qputenv("TZ", "Asia/Seoul");
        tzset();
        QCOMPARE(got, expected);
    }
};

DD_TEST(TestOrderListReading)
#include "tst_orderlistreading.moc"
