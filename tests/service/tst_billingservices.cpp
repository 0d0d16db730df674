/*
 * Checks two payment services against a test server: what each call sends, and what it makes of
 * replies that are good, refused, malformed or never arrive. Each table row gives a status, a body
 * and the expected outcome in one line of text. The test routes that reply, runs the call to its
 * end with outcomeOf, turns the result into the same kind of text and compares. It then reads the
 * last request the server recorded, so the call must come before those checks. A status of 0
 * stands for a closed port.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "employees/service/BillingStatusService.h"
#include "employees/service/CheckIsFirstService.h"

namespace {
// The year and month are texts and the other two are numbers, and billingUpdate compares the sent
// body byte for byte. Changing a type or the order of the inserts here means changing the expected
// body there.
OrderedJson billingRecord() {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("billing_year"), QStringLiteral("2024"));
    o.insert(QStringLiteral("billing_month"), QStringLiteral("03"));
    o.insert(QStringLiteral("branch_id"), 8);
    o.insert(QStringLiteral("billing_total"), 1375000);
    return o;
}

// A result or error in one word, for the tables below.
template <typename T, typename Describe>
QString outcome(const ServiceOutcome<T>& r, Describe&& describeValue) {
    // Asked first because a transport failure has no value either, so raised() would also be true
    // for it and the row would read as an ordinary error.
    if (r.transport)
        return QStringLiteral("<transport>");
    // A call that timed out also lands here, with an empty error text. It gives a bare "<error> ",
    // which no row expects, so the test fails.
    if (r.raised())
        return QStringLiteral("<error> ") + r.error;
    // The value can be dereferenced here because raised() is false only when there is one.
    return describeValue(*r.value);
}
} // namespace

class TestBillingServices : public ServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failure here keeps them from running.
    void initTestCase() { QVERIFY(startServer()); }
    // Qt Test calls this before each test function and again before each row of a table, so every
    // row starts after a reset.
    void init() { resetServer(); }

    void billingStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QByteArray rows = fixture(QStringLiteral("service/billingstatus.json"));
        // The replacement matches the fixture's exact bytes, spacing included. If the fixture is
        // reformatted and nothing matches, this row gets the valid body and no longer produces the
        // error it expects.
        QByteArray fareAsNumber = rows;
        fareAsNumber.replace(R"("billing_fare": "1200000")", R"("billing_fare": 1200000)");
        // Each row is told as id:BranchName, joined by a space. The second one has no id in the
        // fixture, hence its 0.
        QTest::newRow("rows") << 200 << rows << "31:강남지점 0:본점";
        // The value of `success` is not consulted.
        QTest::newRow("refusal with rows")
            << 200 << QByteArray(R"({"success":false,"infoData":[]})") << "";
        QTest::newRow("no infoData") << 200 << QByteArray(R"({"success":true})")
                                     << "<error> Unreadable reply: infoData: missing";
        // The value of `success` does not matter but its type does: false passes in the row above,
        // while the text "true" fails the whole reply.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","infoData":[]})")
                                         << "<error> Unreadable reply: success: not a boolean";
        QTest::newRow("fare as number")
            << 200 << fareAsNumber << "<error> Unreadable reply: [0].billing_fare: not a text";
        // The body is the valid one in this row and the next, so only the status can cause the
        // error. Even 201 counts as a failure.
        QTest::newRow("500") << 500 << rows << "<error> Failed to load billing status";
        QTest::newRow("201") << 201 << rows << "<error> Failed to load billing status";
        QTest::newRow("not json") << 200 << QByteArray("oops")
                                  << "<error> Reply is not a JSON object";
        QTest::newRow("closed port") << 0 << QByteArray() << "<transport>";
    }
    void billingStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/payment/getBillingStatus"), status, body);
        // The temporary service lives until the end of this full expression. outcomeOf waits for
        // the call inside it, so the service outlives the coroutine.
        const auto r = outcomeOf(
            BillingStatusService().getBillingStatus(QStringLiteral("2024"), QStringLiteral("03")));
        QCOMPARE(outcome(r,
                         [](const QList<BillingStatus>& rows) -> QString {
                             QStringList out;
                             for (const BillingStatus& b : rows)
                                 out << QStringLiteral("%1:%2").arg(b.id).arg(b.BranchName);
                             return out.join(u' ');
                         }),
                 expected);
        // With a closed port there is no request to look at.
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/payment/getBillingStatus"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // Compared as bytes, which fixes the order of the keys and the absence of white space as
        // well as the values.
        QCOMPARE(req.body, QByteArray(R"({"billingYear":"2024","billingMonth":"03"})"));
    }

    void billingRowFields() {
        server.setReply(QStringLiteral("/payment/getBillingStatus"), 200,
                        fixture(QStringLiteral("service/billingstatus.json")));
        const QList<BillingStatus> rows =
            *outcomeOf(BillingStatusService().getBillingStatus(QStringLiteral("2024"),
                                                               QStringLiteral("03")))
                 .value;
        // QCOMPARE leaves the function when it fails, so the indexing below is reached only with
        // two rows.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].CompanyID, 3);
        QCOMPARE(rows[0].BranchID, 8);
        QCOMPARE(rows[0].billing_total, std::optional<QString>("1375000"));
        QCOMPARE(rows[0].billing_issued_invoice_date, std::nullopt);
        // The text "0" is a value of its own and must stay distinct from nullopt, which the
        // invoice date above gives.
        QCOMPARE(rows[0].total_outstanding_amount_before, std::optional<QString>("0"));
        QCOMPARE(rows[1].id, 0); // absent
        QCOMPARE(rows[1].billing_year, std::nullopt);
    }

    void singleValue_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The body is not read.
        QTest::newRow("200") << 200 << QByteArray(R"({"success":false})") << "saved";
        QTest::newRow("200 not json") << 200 << QByteArray("oops") << "saved";
        // Success depends on the status alone, and only 200 will do: an unreadable body is saved
        // in the row above, while 201 fails.
        QTest::newRow("201") << 201 << QByteArray() << "<error> Failed to load billing status";
        QTest::newRow("500") << 500 << QByteArray() << "<error> Failed to load billing status";
        QTest::newRow("closed port") << 0 << QByteArray() << "<transport>";
    }
    void singleValue() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/payment/updateBillingStatusSingleValue"), status, body);
        const auto r = outcomeOf(BillingStatusService().updateBillingStatusSingleValue(
            QStringLiteral("31"), QStringLiteral("6"), QStringLiteral("1 375 000")));
        // A returned false becomes an empty text, which no row expects, so it cannot pass for
        // "saved".
        QCOMPARE(outcome(r, [](bool saved) { return saved ? QStringLiteral("saved") : QString(); }),
                 expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/payment/updateBillingStatusSingleValue"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The spaces inside the value must survive the form encoding, and the list comparison also
        // fixes the order of the fields.
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{
                                 {"id", "31"}, {"column", "6"}, {"value", "1 375 000"}}));
    }

    // Judged by `status`, not by `success`.
    void billingUpdate_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("recorded") << 200 << QByteArray(R"({"status":"success"})") << "true";
        QTest::newRow("refusal") << 200
                                 << QByteArray(
                                        R"({"status":"fail","message":"이미 청구되었습니다"})")
                                 << "<refused>이미 청구되었습니다";
        QTest::newRow("success without status")
            << 200 << QByteArray(R"({"success":true})") << "<refused>";
        QTest::newRow("success with message")
            << 200 << QByteArray(R"({"success":true,"message":"x"})") << "<refused>x";
        // A message that is a number is still told, as its digits.
        QTest::newRow("message as number")
            << 200 << QByteArray(R"({"status":"fail","message":3})") << "<refused>3";
        QTest::newRow("201") << 201 << QByteArray(R"({"status":"success"})") << "<refused>";
        // The body is not JSON here either, yet the outcome is a refusal and not the parse error
        // of the next row: the status is judged before the body is read. The body's text is not
        // told.
        QTest::newRow("500") << 500 << QByteArray("boom") << "<refused>";
        QTest::newRow("not json") << 200 << QByteArray("oops")
                                  << "<error> Reply is not a JSON object";
        QTest::newRow("closed port") << 0 << QByteArray() << "<transport>";
    }
    void billingUpdate() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/payment/updateBillingStatus"), status, body);
        const auto r =
            outcomeOf(BillingStatusService().billingStatusUpdate({105, 98, 110}, billingRecord()));
        // A refusal is told by kind and server message, so {"status":"fail","message":3} gives
        // "<refused>3". Everything else goes through outcome(). The kind means something only for
        // a failed result, which is why raised() is asked first.
        const QString got =
            r.raised() && r.kind == FailureKind::Refused ? r.told() : outcome(r, [](bool recorded) {
                return recorded ? QStringLiteral("true") : QStringLiteral("false");
            });
        QCOMPARE(got, expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/payment/updateBillingStatus"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // The ids go out as numbers, after the record. checkIsFirstClaimed sends its ids as texts.
        QCOMPARE(req.body, QByteArray(R"({"billing_info":{"billing_year":"2024",)"
                                      R"("billing_month":"03","branch_id":8,)"
                                      R"("billing_total":1375000},"regi_ids":[105,98,110]})"));
    }

    // Every failure comes wrapped in "Error sending data: ".
    void firstClaimed_data() {
        // There is no closed port row here: that failure is wrapped too, so it would not read as
        // "<transport>" with a fixed text. firstClaimedOnAClosedPort covers it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The whole reply is a bare JSON boolean. White space around it is accepted, but an
        // object, a quoted "true" or a second value is not.
        QTest::newRow("true") << 200 << QByteArray("true") << "true";
        QTest::newRow("false") << 200 << QByteArray("false") << "false";
        QTest::newRow("true with white space") << 200 << QByteArray(" true\n") << "true";
        QTest::newRow("object") << 200 << QByteArray(R"({"result":true})")
                                << "<error> Error sending data: Reply is not a JSON boolean";
        QTest::newRow("text true") << 200 << QByteArray(R"("true")")
                                   << "<error> Error sending data: Reply is not a JSON boolean";
        QTest::newRow("two values") << 200 << QByteArray("true,false")
                                    << "<error> Error sending data: Reply is not a JSON boolean";
        QTest::newRow("empty") << 200 << QByteArray()
                               << "<error> Error sending data: Reply is not a JSON boolean";
        // The body of another status never reaches the error text (nor the log through it).
        QTest::newRow("500") << 500 << QByteArray("서버 오류")
                             << "<error> Error sending data: Failed to load data: HTTP 500";
        // The body alone would be a valid answer, so this row shows that the status decides.
        QTest::newRow("201 true") << 201 << QByteArray("true")
                                  << "<error> Error sending data: Failed to load data: HTTP 201";
    }
    void firstClaimed() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/payment/checkIsFirstClaimed"), status, body);
        const auto r = outcomeOf(CheckIsFirstService().checkIsFirstClaimed(
            {QStringLiteral("8"), QStringLiteral("12")}, QStringLiteral("2024-03-01"),
            QStringLiteral("2024-03-31")));
        QCOMPARE(outcome(r,
                         [](bool first) {
                             return first ? QStringLiteral("true") : QStringLiteral("false");
                         }),
                 expected);
        // No check for status 0 is needed before this, since every row of the table gets a reply
        // from the server.
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/payment/checkIsFirstClaimed"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.body, QByteArray(R"({"regiIds":["8","12"],"startDate":"2024-03-01",)"
                                      R"("endDate":"2024-03-31"})"));
    }

    void firstClaimedOnAClosedPort() {
        // Set before the call, so that the request goes to an address where nothing listens.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const auto r =
            outcomeOf(CheckIsFirstService().checkIsFirstClaimed({}, QString(), QString()));
        QVERIFY(r.raised());
        // Only the prefix is compared, as the rest of the text is not fixed here. The size check
        // below makes sure that some reason follows it.
        QVERIFY2(r.error.startsWith(QStringLiteral("Error sending data: ")), qPrintable(r.error));
        QVERIFY(r.error.size() > QStringLiteral("Error sending data: ").size());
    }
};

DD_TEST(TestBillingServices)
#include "tst_billingservices.moc"
