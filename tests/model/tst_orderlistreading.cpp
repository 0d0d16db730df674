/*
 * Feeds order-list replies to the reader and compares the resulting orders or failures with
 * expectations kept in a JSON fixture. Bodies are built as bytes by splicing one changed member
 * into a fixture order and wrapping it in a reply, so that malformed JSON and exact number forms
 * reach the reader unaltered. The same table of replies is read whole and again in pieces, and
 * further tests cover log text, sharing with an earlier list, and short texts. Two more tests
 * compare the hand-written time conversions with Qt's. Timestamps are read in local time, so the
 * tests depend on the process-wide TZ, which is Asia/Seoul except while a time test switches it.
 */
#include "BuildPaths.h"
#include "TestMain.h"

#include "model/DateTimeUtils.h"
#include "model/GetInfo.h"
#include "model/JsonRead.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"
#include "service/OrderListReply.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QTimeZone>
#include <ctime>

namespace {
// Trimming matters because orderWith takes the last byte for the order's closing brace, which a
// trailing newline would displace. A file that cannot be opened gives empty bytes, so the problem
// only shows in later checks.
QByteArray orderText() {
    QFile f(BuildPaths::fixtures() + QStringLiteral("/model/order.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The order fixture with the member `key` set to the JSON text `json` (added at the end when the
// fixture lacks it, so it then also follows the stopovers).
QByteArray orderWith(const QByteArray& key, const QByteArray& json) {
    // The search is textual: it needs the fixture's form of one space after the colon, and it
    // takes the first match at whatever depth. A key written without that space would count as
    // lacking and be added a second time.
    QByteArray text = orderText();
    const QByteArray quoted = "\"" + key + "\": ";
    const qsizetype at = text.indexOf(quoted);
    if (at < 0) {
        text.chop(1); // the closing brace
        return text + ",\"" + key + "\":" + json + "}";
    }
    // The old value runs from here to the comma or closing bracket that ends it at depth 0. For
    // `[{"a":1}, 2],` the depth goes 1, 2, 1, 0, so the inner comma is passed over and the last
    // one stops the scan.
    const qsizetype from = at + quoted.size();
    qsizetype to = from;
    int depth = 0;
    bool inString = false;
    for (; to < text.size(); ++to) {
        const char c = text.at(to);
        if (inString) {
            // A backslash also skips the byte after it, so an escaped quote does not end the
            // string. Brackets and commas inside a string are not counted.
            if (c == '\\')
                ++to;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closing bracket met at depth 0 belongs to the object around the value, which is
            // how the last member ends without a comma. The bracket is not consumed, so it stays
            // in the text that follows.
            if (depth-- == 0)
                break;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    // The new JSON goes in unchecked. Rows use this to insert broken values, and even a second
    // member, by passing text that itself contains a comma and a key.
    return text.left(from) + json + text.mid(to);
}

// Rows are joined by the caller, commas included, and empty rows give an empty list. The flag
// comes before the list here, so rows needing another order of members write their body out by
// hand.
QByteArray envelope(const QByteArray& rows) {
    return "{\"success\":true,\"infoData\":[" + rows + "]}";
}

// Everything a GetInfo holds, as the fixture writes it.
QJsonObject everything(const GetInfo& g) {
    // The three flags are set from the fields after the conversion, so the comparison sees what
    // the object holds for them, whatever toJson writes.
    QJsonObject o = JsonReader::parseObject(g.toJson().toJson()).value();
    o.insert(QStringLiteral("is_claimed"), g.is_claimed);
    o.insert(QStringLiteral("is_issued_invoice"), g.is_issued_invoice);
    o.insert(QStringLiteral("is_deposited"), g.is_deposited);
    return o;
}

// The tricky replies and what each must give: the orders (as differences from the fixture's
// order) or the list's failure.
const QJsonObject& expectations() {
    // Loaded once, on first use. A missing or unparsable file gives an empty object, which
    // repliesGiveTheirOrders reports as a missing expectation for its row.
    static const QJsonObject fixture = [] {
        QFile f(BuildPaths::fixtures() + QStringLiteral("/model/order-list-replies.json"));
        return f.open(QIODevice::ReadOnly)
                   ? JsonReader::parseObject(f.readAll()).value_or(QJsonObject())
                   : QJsonObject();
    }();
    return fixture;
}

// The status is fixed at 200, so an outcome here is decided by the body alone.
Result<QList<GetInfo>> readReply(const QByteArray& body) {
    HttpResponse response;
    response.status = 200;
    response.body = body;
    return readOrderListReply(response);
}
} // namespace

// Test slots run in the order they are declared, between initTestCase and cleanupTestCase, and
// share the process's time zone.
class TestOrderListReading : public QObject {
    Q_OBJECT
    QByteArray savedTz;

private Q_SLOTS:
    void initTestCase() {
        savedTz = qgetenv("TZ");
        // The expected texts hold Korean local time, nine hours ahead of UTC: 15:04:05 UTC on 1
        // March reads 00:04:05 on 2 March. tzset makes the C library take up the changed variable.
        qputenv("TZ", "Asia/Seoul");
        tzset();
    }
    void cleanupTestCase() {
        qputenv("TZ", savedTz);
        tzset();
    }

    // Replies that are easy to get wrong, each with the orders it gives or why the list fails.
    void repliesGiveTheirOrders_data() {
        // Each row's name is also its key under "rows" in the expectations fixture, so renaming or
        // adding a row means changing that file too.
        QTest::addColumn<QByteArray>("body");
        const QByteArray order = orderText();
        auto with = [](const char* key, const char* json) {
            return envelope(orderWith(key, json));
        };
        QTest::newRow("fixture, pretty printed") << envelope(order);
        QTest::newRow("no orders") << envelope("");
        // The order number appears as a number, as a number again and as text, with a line break
        // between two of the rows.
        QTest::newRow("three orders") << envelope(order + "," + orderWith("regi_id", "18") + ",\n" +
                                                  orderWith("regi_id", "\"19\""));
        // The list arrives before the flag that says whether it counts, and the message is a list
        // instead of a text.
        QTest::newRow("message and success last") << QByteArray("{\"infoData\":[" + order +
                                                                "],\"message\":[1,{\"a\":null}],"
                                                                "\"success\":true}");
        QTest::newRow("escapes") << with(
            "regi_memo_for_driver",
            "\"지하 \\\"B2\\\"\\n\\t\\u00e9\\u0000\\/\\\\ \\ud55c\\uAC00 끝\"");
        // The last three bytes encode U+D7FF, the highest code point before the surrogate range.
        QTest::newRow("three-byte characters")
            << with("regi_memo_for_office", "\"가힣中ሴ\xED\x9F\xBF\"");
        QTest::newRow("four-byte character") << with("regi_memo_for_office", "\"차 😀\"");
        QTest::newRow("regi_id text with spaces") << with("regi_id", "\" 17 \"");
        QTest::newRow("regi_id negative") << with("regi_id", "-17");
        QTest::newRow("regi_id large") << with("regi_id", "999999999999999");
        QTest::newRow("driver number") << with("user_id", "8");
        QTest::newRow("driver null") << with("user_id", "null");
        QTest::newRow("driver true") << with("user_id", "true");
        QTest::newRow("last editor empty") << with("last_modified_user", "\"\"");
        QTest::newRow("return id false") << with("regi_return_id", "false");
        QTest::newRow("company id negative") << with("company_id", "-5");
        for (const char* flag : {"\"0\"", "0", "1", "\"1\"", "2", "true", "false", "null", "\"\"",
                                 "\"\\u0030\"", "[]", "{}"}) {
            QTest::addRow("round trip %s", flag) << with("regi_is_return", flag);
            QTest::addRow("claimed %s", flag) << with("is_claimed", flag);
        }
        QTest::newRow("stopovers null") << with("stopovers", "null");
        QTest::newRow("stopovers empty") << with("stopovers", "[]");
        QTest::newRow("stopover without id")
            << with("stopovers", "[{\"stopover_id\":null,\"order\":2},{}]");
        // The inserted value closes the first name and opens a second member of the same name, so
        // one object carries both.
        QTest::newRow("name given twice")
            << envelope(orderWith("regi_name", "\"앞\", \"regi_name\": \"뒤\""));
        QTest::newRow("timestamp before 1970")
            << with("regi_post_date", "\"1969-12-31T20:00:00.000Z\"");
        QTest::newRow("timestamp after 2038")
            << with("last_modified_time", "\"2100-06-01T12:00:00.000Z\"");
        QTest::newRow("schedule at year 1")
            << with("scheduled_date", "\"0001-01-01T00:00:00.000Z\"");

        // The real stands outside the orders, in a member that belongs to the reply.
        QTest::newRow("whole real elsewhere")
            << QByteArray("{\"success\":true,\"infoData\":[" + order + "],\"t\":127.0}");
        QTest::newRow("real in a text form") << with("company_id", "3.5");
        // Sixteen digits do not fit 32 bits but stay below 2^53, so a double still holds the
        // number exactly.
        QTest::newRow("long integer") << with("regi_user_id", "1234567890123456");
        QTest::newRow("minus zero") << with("branch_id", "-0");
        QTest::newRow("list in a text form") << with("regi_return_id", "[1,2]");
        QTest::newRow("surrogate pair") << with("regi_memo_for_office", "\"\\ud83d\\ude00\"");
        // These bytes would decode to U+D800, a surrogate, which UTF-8 does not allow. The next
        // rows give a slash stretched to two bytes, the noncharacter U+FFFE, and a three-byte
        // character without its last byte.
        QTest::newRow("encoded surrogate") << with("regi_memo_for_office", "\"a\xED\xA0\x80\"");
        QTest::newRow("overlong slash") << with("regi_memo_for_office", "\"\xC0\xAF\"");
        QTest::newRow("noncharacter") << with("regi_memo_for_office", "\"\xEF\xBF\xBE\"");
        QTest::newRow("cut character") << with("regi_memo_for_office", "\"\xEA\xB0\"");
        // The three bytes encode U+E000, the same character the next row writes as an escape, so
        // the raw and the escaped form are both tried at the start of a text.
        QTest::newRow("text starting with a private-use character")
            << with("regi_name", "\"\xEE\x80\x80x\"");
        QTest::newRow("text starting with an escaped private-use character")
            << with("regi_name", "\"\\ue000x\"");
        QTest::newRow("private-use character inside a text")
            << with("regi_memo_for_office", "\"a\\ue000\"");
        // The letter after \x01 must not be a hex digit, or C++ would take it into the escape and
        // the control byte would be lost.
        QTest::newRow("raw control character") << with("regi_memo_for_office", "\"a\x01z\"");
        QTest::newRow("escaped key")
            << envelope(QByteArray(order).replace("\"regi_name\"", "\"regi\\u005fname\""));
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" + envelope(order));
        QTest::newRow("refusal") << QByteArray("{\"success\":false,\"infoData\":[" + order + "]}");
        QTest::newRow("success given twice")
            << QByteArray("{\"success\":true,\"infoData\":[],\"success\":false}");
        QTest::newRow("success as text") << QByteArray("{\"success\":\"true\",\"infoData\":[]}");
        QTest::newRow("infoData null") << QByteArray("{\"success\":true,\"infoData\":null}");
        QTest::newRow("no infoData") << QByteArray("{\"success\":true}");
        QTest::newRow("unreadable row") << with("regi_pay", "35000");
        QTest::newRow("bad timestamp") << with("regi_post_date", "\"2024-03-01 15:04:05\"");
        QTest::newRow("row not an object") << envelope(order + ",3");
        QTest::newRow("garbage after") << QByteArray(envelope(order) + "x");
        // Three bytes off the end remove the order's closing brace and the envelope's bracket and
        // brace, which leaves the cut inside the order.
        QTest::newRow("cut short") << envelope(order).chopped(3);
        QTest::newRow("a list") << QByteArray("[" + envelope(order) + "]");

        // Numbers a field cannot hold make the order unreadable; numbers beyond 64 bits or a
        // double, and anything else JSON forbids, make the reply unreadable.
        QTest::newRow("regi_id beyond 32 bits") << with("regi_id", "4294967313");
        // 4294967313 is 2^32 + 17. Cut down to 32 bits it would become 17, the fixture order's own
        // number, so a silent overflow would look like a correct read.
        QTest::newRow("regi_id text beyond 32 bits") << with("regi_id", "\"4294967313\"");
        QTest::newRow("stopover id beyond 32 bits")
            << with("stopovers", "[{\"stopover_id\":4294967297}]");
        // One below the smallest 32-bit integer, and in the second stopover, so the first one has
        // already been read when it is met.
        QTest::newRow("stopover order beyond 32 bits")
            << with("stopovers", "[{},{\"order\":-2147483649}]");
        // This is 2^64, one more than an unsigned 64-bit integer holds; the next row's 2^63 is one
        // more than a signed one holds.
        QTest::newRow("company id beyond 64 bits") << with("company_id", "18446744073709551616");
        QTest::newRow("driver beyond 64 bits") << with("user_id", "9223372036854775808");
        QTest::newRow("real beyond a double") << with("regi_return_id", "1e400");
        QTest::newRow("leading zero") << with("company_id", "03");
        QTest::newRow("leading zero real") << with("company_id", "01.0");
        QTest::newRow("lone escaped surrogate") << with("regi_memo_for_office", "\"\\ud800x\"");
        QTest::newRow("two documents") << QByteArray(envelope(order) + envelope(order));
        // Whole values written as reals: 3.0 and 3e2 would fit an integer, 1e300 would not. They
        // go through as bytes because a JSON value type would lose how the number was spelled.
        QTest::newRow("company id whole real") << with("company_id", "3.0");
        QTest::newRow("company id exponent") << with("company_id", "3e2");
        QTest::newRow("company id large real") << with("company_id", "1e300");
    }
    void repliesGiveTheirOrders() {
        QFETCH(QByteArray, body);
        const QJsonObject want = expectations()
                                     .value(QStringLiteral("rows"))
                                     .toObject()
                                     .value(QString::fromUtf8(QTest::currentDataTag()))
                                     .toObject();
        // Without this check a misspelled row name would be taken for a reply that should give no
        // orders.
        QVERIFY2(!want.isEmpty(), "no expectation in the fixture");
        const Result<QList<GetInfo>> got = readReply(body);
        if (want.contains(QStringLiteral("failure"))) {
            QVERIFY(!got.ok());
            QCOMPARE(got.error(), want.value(QStringLiteral("failure")).toString());
            return;
        }
        QVERIFY2(got.ok(), qPrintable(got.error()));
        // An expected order is the common base with the row's differences laid over it, so an
        // empty difference object stands for the unchanged fixture order. Inserting replaces a key
        // the base already has.
        const QJsonObject base = expectations().value(QStringLiteral("base")).toObject();
        const QJsonArray orders = want.value(QStringLiteral("orders")).toArray();
        QCOMPARE(got.value().size(), orders.size());
        for (qsizetype i = 0; i < orders.size(); ++i) {
            QJsonObject expected = base;
            const QJsonObject differences = orders.at(i).toObject();
            for (auto it = differences.begin(); it != differences.end(); ++it)
                expected.insert(it.key(), it.value());
            QCOMPARE(everything(got.value()[i]), expected);
        }
    }

    // Read a piece of the list at a time, the same replies give the same orders and failures.
    void repliesReadInPiecesGiveTheSame_data() { repliesGiveTheirOrders_data(); }
    // The reading in one go is the reference here, so no fixture lookup is needed;
    // repliesGiveTheirOrders checks the same bodies against the expectations. Detail and reason
    // are compared too, so a failure must be described alike wherever the pieces end.
    void repliesReadInPiecesGiveTheSame() {
        QFETCH(QByteArray, body);
        const OrderListText whole = readOrderListText(body);
        for (const qsizetype bytes : {1, 300, 5000}) {
            const OrderListText pieces = readOrderListText(body, {0, bytes});
            QCOMPARE(pieces.outcome, whole.outcome);
            QCOMPARE(pieces.rows, whole.rows);
            QCOMPARE(pieces.detail, whole.detail);
            QCOMPARE(pieces.reason, whole.reason);
        }
    }

    // What a reply gave as an order's number goes into the log line of an unreadable row: cut, and
    // with its line breaks and control characters escaped, since a reply may put a name, a phone
    // number, pages of text or a forged log line there.
    void anUnreadableRowKeepsTheReplyOutOfTheLog() {
        const QByteArray number =
            "\"홍길동 010-1234-5678\\n[dd.service] forged\\u0007" + QByteArray(5000, 'x') + "\"";
        const QByteArray body =
            "{\"success\":true,\"infoData\":[" + orderWith("regi_id", number) + "]}";
        const OrderListText read = readOrderListText(body);
        QCOMPARE(read.outcome, OrderListText::Outcome::Unreadable);
        QVERIFY2(read.detail.startsWith(u"key regi_id of order 홍길동 010-1234-5678"_qs),
                 qPrintable(read.detail));
        // The limit leaves room for the key and the start of the value, but not for the 5000
        // filler characters.
        QVERIFY2(read.detail.size() < 120, qPrintable(read.detail));
        for (const QChar c : read.detail)
            QVERIFY2(c.category() != QChar::Other_Control, qPrintable(read.detail));
        QVERIFY2(read.detail.contains(u"\\u000a"_qs), qPrintable(read.detail));

        // QtTest fails the test if a message announced this way does not arrive, so this also
        // proves that the warning is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^unreadable order row: "));
        HttpResponse response;
        response.status = 200;
        response.body = body;
        const Result<QList<GetInfo>> got = readOrderListReply(response);
        QVERIFY(!got.ok());
        QVERIFY2(got.error().size() < 160 && !got.error().contains(u'\n'), qPrintable(got.error()));

        // A refusal's message is the server's to the user, and cut in the log's text.
        response.body = "{\"success\":false,\"message\":\"" + QByteArray(3000, 'm') + "\"}";
        // The same response object is reused with a new body, and its status stays 200, so the
        // refusal comes from the success flag.
        const Result<QList<GetInfo>> refused = readOrderListReply(response);
        QCOMPARE(refused.kind(), FailureKind::Refused);
        QVERIFY2(refused.error().size() < 160, qPrintable(refused.error()));
    }

    // Read over the list it refreshes, a reply gives the same orders as read alone; the orders
    // that list holds share every text and the stopovers they did not change instead of holding
    // copies of their own, whether the list is read whole or in pieces.
    void readingOverTheShownListSharesWhatDidNotChange() {
        // The shown list holds orders 17, 18 and 20 and the new reply 17, 18 and 19. Order 17 is
        // unchanged, 18 differs in one text, and 19 takes the place of 20, which tells matching by
        // number from matching by position.
        const QByteArray kept = orderText();
        const QByteArray before = orderWith("regi_id", "18").replace("지하 2층", "전");
        const QByteArray after = orderWith("regi_id", "18").replace("지하 2층", "후");
        const QList<GetInfo> shown =
            readOrderListText(envelope(kept + "," + before + "," + orderWith("regi_id", "20")))
                .rows;
        QCOMPARE(shown.size(), 3);
        const QByteArray body = envelope(kept + "," + after + "," + orderWith("regi_id", "19"));
        const QList<GetInfo> alone = readOrderListText(body).rows;
        // The two piece sizes are 4194304 and 300 bytes.
        for (const qsizetype bytes : {qsizetype(4) << 20, qsizetype(300)}) {
            const OrderListText read = readOrderListText(body, {0, bytes}, shown);
            QCOMPARE(read.outcome, OrderListText::Outcome::Read);
            // Sharing must not change a value, so the rows are first compared with a reading that
            // had no earlier list.
            QCOMPARE(read.rows, alone);
            const GetInfo &same = read.rows[0], &changed = read.rows[1], &added = read.rows[2];
            // Equal texts would pass whether copied or shared, so the data pointers are compared:
            // the same address means both strings use one buffer.
            for (const QString GetInfo::*text :
                 {&GetInfo::regi_name, &GetInfo::regi_d_address, &GetInfo::regi_post_date,
                  &GetInfo::regi_memo_for_driver, &GetInfo::company_id})
                QCOMPARE((same.*text).constData(), (shown[0].*text).constData());
            QCOMPARE(same.stopovers.constData(), shown[0].stopovers.constData());
            QCOMPARE(changed.regi_memo_for_driver, QStringLiteral("후"));
            QCOMPARE(changed.regi_d_address.constData(), shown[1].regi_d_address.constData());
            // The added order has the same address text as the shown ones, yet its buffer must be
            // its own, since no shown order has its number.
            for (const GetInfo& old : shown)
                QVERIFY(added.regi_d_address.constData() != old.regi_d_address.constData());
        }
    }

    // Distinct short texts share the slots of the reader's text cache: each row keeps its own.
    void manyShortTextsKeepTheirValues() {
        // The 400 rows bring 400 different names and 400 different plates, from 0 to 2793 in steps
        // of 7. Their order number stays the same, so rows repeating a number must not be merged
        // either.
        QByteArray many;
        for (int i = 0; i < 400; ++i) {
            const QByteArray name = "\"이름" + QByteArray::number(i) + "\"";
            const QByteArray plate = "\"" + QByteArray::number(i * 7) + "\"";
            many += QByteArray(i ? "," : "") +
                    orderWith("regi_name", name).replace("\"12가3456\"", plate);
        }
        const Result<QList<GetInfo>> got = readReply(envelope(many));
        QVERIFY2(got.ok(), qPrintable(got.error()));
        QCOMPARE(got.value().size(), 400);
        for (int i = 0; i < 400; ++i) {
            QCOMPARE(got.value()[i].regi_name, QStringLiteral("이름%1").arg(i));
            QCOMPARE(got.value()[i].regi_car_num, QString::number(i * 7));
        }
    }

    // Spot checks of the values read.
    void readingKeepsTheValues() {
        // The first order tests escapes and the fixture's own values, the second that a changed
        // name stays with its row.
        const Result<QList<GetInfo>> got =
            readReply(envelope(orderWith("regi_memo_for_driver", "\"B2 \\\"끝\\\"\\n\\u00e9\"") +
                               "," + orderWith("regi_name", "\"뒤\"")));
        QVERIFY2(got.ok(), qPrintable(got.error()));
        QCOMPARE(got.value().size(), 2);
        const GetInfo& first = got.value()[0];
        QCOMPARE(first.regi_id, 17);
        QCOMPARE(first.regi_memo_for_driver, QStringLiteral("B2 \"끝\"\né"));
        QCOMPARE(first.regi_post_date, QStringLiteral("2024-03-02 00:04:05"));
        // The return id is a text holding the word null, not an empty string, so code using it has
        // to compare with that word.
        QCOMPARE(first.regi_return_id, QStringLiteral("null"));
        QCOMPARE(first.company_id, QStringLiteral("3"));
        QVERIFY(first.is_claimed);
        QVERIFY(!first.is_issued_invoice);
        QCOMPARE(first.stopovers.size(), 2);
        QCOMPARE(first.stopovers[0].stopover_id, std::optional<int>(5));
        QCOMPARE(first.stopovers[1].order, 0);
        QCOMPARE(got.value()[1].regi_name, QStringLiteral("뒤"));
    }

    // The local time of a server timestamp, against Qt's own conversion, in zones with summer
    // time and with half-hour shifts, and outside the years the C library covers everywhere.
    void localTimeMatchesQt_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("timestamp");
        const char* zones[] = {"Asia/Seoul", "America/New_York", "Australia/Lord_Howe",
                               "Europe/London", "UTC"};
        // Several stamps sit on a change of offset: 06:59:59.999 and 07:00 on 10 March enclose New
        // York's start of summer time, and 15:00 on 6 April is when Lord Howe goes back half an
        // hour. 2038-01-19T03:14:08 is the first second beyond a signed 32-bit count. Each of the
        // 16 stamps is tried in each of the 5 zones.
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
        // The stamp is taken apart by position: ten characters of date, then twelve of time after
        // the T, without the Z. Milliseconds are parsed but not printed, so 05.123 must give 05.
        const QDate date = QDate::fromString(timestamp.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime time = QTime::fromString(timestamp.mid(11, 12), QStringLiteral("HH:mm:ss.zzz"));
        QVERIFY(date.isValid() && time.isValid());
        const QString expected = QDateTime(date, time, QTimeZone::utc())
                                     .toLocalTime()
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The result follows the TZ in force, whatever the function's name says: in New York
        // 2024-03-01T15:04:05.123Z becomes 2024-03-01 10:04:05.
        const QString got = DateTimeUtils::formatToKST(timestamp);
        // The zone goes back before the comparison because a failing QCOMPARE leaves the function
        // at once and would leave later tests in the wrong zone.
        qputenv("TZ", "Asia/Seoul");
        tzset();
        QCOMPARE(got, expected);
    }

    // A local wall time read by hand, against Qt's reading of it in the same zone: away from a
    // change of the zone's offset it must answer, and whenever it answers it agrees with Qt.
    void localWallTimeMatchesQt_data() {
        // A true in the last column demands an answer. A false only permits having none: if one
        // comes, it still has to agree with Qt.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("answers");
        const auto row = [](const char* zone, const char* text, bool answers) {
            QTest::addRow("%s %s", zone, text)
                << QByteArray(zone) << QString::fromUtf8(text) << answers;
        };
        for (const char* zone : {"Asia/Seoul", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
            row(zone, "2024-03-01 10:04:05", true);
            row(zone, "2024-07-15T23:59:59", true);
            row(zone, "1971-01-01 00:00:00", true);
            row(zone, "2037-12-31 23:59:59", true);
        }
        // Skipped and repeated hours, and the day around them, are Qt's to decide.
        row("America/New_York", "2024-03-10 02:30:00", false);
        // Clocks go back from 02:00 to 01:00 that night, so 01:30 happens twice. The next row's
        // 03:00 does exist, but it lies right at the spring change.
        row("America/New_York", "2024-11-03 01:30:00", false);
        row("America/New_York", "2024-03-10 03:00:00", false);
        row("America/New_York", "2024-03-12 12:00:00", true);
        // The change here is half an hour, from 02:00 back to 01:30, so 01:45 is the repeated
        // time.
        row("Australia/Lord_Howe", "2024-04-07 01:45:00", false);
        row("Asia/Seoul", "1987-05-10 02:30:00", false);
        // Seoul had summer time in 1987, so this text is ten hours ahead of UTC, not nine.
        row("Asia/Seoul", "1987-07-01 12:00:00", true);
        // Not the form, or not a time.
        for (const char* text :
             {"", "2024-03-01 10:04", "2024-03-01 10:04:05.000", "2024-03-01T10:04:05Z",
              "2024-13-01 00:00:00", "2024-02-30 10:00:00", "2024-03-01 24:00:00",
              "2024-03-01 10:60:00", "2024/03/01 10:04:05", "２024-03-01 10:04:05",
              "1969-12-31 23:00:00", "2038-06-01 00:00:00"})
            row("Asia/Seoul", text, false);
    }
    void localWallTimeMatchesQt() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(bool, answers);
        qputenv("TZ", zone);
        tzset();
        const std::optional<qint64> got = DateTimeUtils::localSecsSinceEpoch(text);
        // Qt is asked for both separators, a space and then a T, as the function under test reads
        // either.
        QDateTime expected = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!expected.isValid())
            expected = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
        // The seconds must be computed while the row's zone is still set, since the QDateTime is
        // in local time. The 0 for an invalid text is never compared, because validity is checked
        // first.
        const qint64 expectedSecs = expected.isValid() ? expected.toSecsSinceEpoch() : 0;
        qputenv("TZ", "Asia/Seoul");
        tzset();
        if (answers)
            QVERIFY(got.has_value());
        if (got) {
            // An answer to a text that Qt rejects, such as 30 February, fails here.
            QVERIFY(expected.isValid());
            QCOMPARE(*got, expectedSecs);
        }
    }
};

// The generated moc file has to be included after the class, because a Q_OBJECT class defined in a
// .cpp file gets its meta-object code that way.
DD_TEST(TestOrderListReading)
#include "tst_orderlistreading.moc"
