/*
 * Tests two customer lists and the user check against a fake server: the path, method and form
 * each one sends, and what it makes of good, refused, unreadable and absent replies. Both lists
 * keep the same rules for the reply envelope, so data rows name a list as "period" or "payment"
 * and the static fetch() turns the name into the call. A test sets the reply first, awaits the
 * coroutine and then looks at the result or the recorded request. The order fixture is read once
 * and shared, so tests alter copies of it.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "customers/service/CheckUserService.h"
#include "customers/service/GetInfoForCustomerPaymentService.h"
#include "customers/service/GetInfoForCustomerService.h"
#include "service/Result.h"

namespace {
const QString kPeriod = QStringLiteral("/order/getInfoForCustomerDesktop");
const QString kPayment = QStringLiteral("/order/getInfoForCustomerPaymentDesktop");
const QString kCheckUser = QStringLiteral("/users/checkUser");
const QString kFetchError = QStringLiteral("Error occurred while fetching data: ");
} // namespace

class TestCustomerServices : public ServerTestBase {
    Q_OBJECT
    QByteArray order;

    // Any name but "period" selects the payment list. The last four arguments are the same for
    // both: user level 2, company 3, branch 4, user 12. The caller has to await the returned task.
    static QCoro::Task<Result<GetInfoForCustomer>> fetch(const QString& service) {
        if (service == QLatin1String("period"))
            return GetInfoForCustomerService::fetchList(true, true, true, true, true,
                                                        QStringLiteral("2024-03-01"),
                                                        QStringLiteral("2024-03-31"), 2, 3, 4, 12);
        return GetInfoForCustomerPaymentService::fetchList(2, 3, 4, 12);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        order = fixture(QStringLiteral("model/order.json"));
        // Later tests edit this text with replace(), which would do nothing on an empty fixture,
        // so the run stops here instead.
        QVERIFY(!order.isEmpty());
    }
    void init() { resetServer(); }

    void periodListSendsItsFormInOrder() {
        server.setReply(kPeriod, 200, "{\"success\":true,\"infoData\":[]}");
        // The five flags go by position to regi_level_0 up to regi_level_4; mixing true and false
        // shows most mix-ups between them.
        const Result<GetInfoForCustomer> reply = await(GetInfoForCustomerService::fetchList(
            true, false, true, false, false, QStringLiteral("2024-03-01"),
            QStringLiteral("2024-03-31"), 2, 30, 41, 1207));
        QVERIFY(reply.ok());
        QVERIFY(reply.value().success);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kPeriod);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The levels are one form field holding compact JSON with real booleans, not five fields.
        // The ids differ from one another, so a swapped pair would show: 30 is the company, 41 the
        // branch and 1207 the user.
        QCOMPARE(req.form(), (Form{{"regiLevels", "{\"regi_level_0\":true,\"regi_level_1\":false,"
                                                  "\"regi_level_2\":true,\"regi_level_3\":false,"
                                                  "\"regi_level_4\":false}"},
                                   {"startDate", "2024-03-01"},
                                   {"endDate", "2024-03-31"},
                                   {"user_level", "2"},
                                   {"company_id", "30"},
                                   {"branch_id", "41"},
                                   {"user_id", "1207"}}));
    }

    void paymentListSendsItsForm() {
        const QByteArray body = "{\"success\":true,\"infoData\":[]}";
        server.setReply(kPayment, 200, body);
        // The result is dropped because only the request is checked. This list takes no levels and
        // no dates, so its form has just the four ids.
        await(GetInfoForCustomerPaymentService::fetchList(1, 30, 41, 1207));
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kPayment);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        QCOMPARE(req.form(), (Form{{"user_level", "1"},
                                   {"company_id", "30"},
                                   {"branch_id", "41"},
                                   {"user_id", "1207"}}));
    }

    void listsReadTheEnvelope_data() {
        QTest::addColumn<QString>("service");
        for (const char* service : {"period", "payment"})
            QTest::newRow(service) << QString::fromLatin1(service);
    }
    void listsReadTheEnvelope() {
        QFETCH(QString, service);
        // A whole real keeps its ".0" in the text form.
        const QByteArray row =
            QByteArray(order).replace("\"regi_d_long\": \"127.0364\"", "\"regi_d_long\": 127.0");
        // replace() is silent when it finds nothing. This check stops the test if the fixture's
        // text changes, before the number case could go untested.
        QVERIFY(row != order);
        const QByteArray body = "{\"success\":true,\"infoData\":[" + row +
                                "],\"namesData\":{\"additional_info1_name\":\"부서\"}}";
        const bool period = service == QLatin1String("period");
        server.setReply(period ? kPeriod : kPayment, 200, body);
        const Result<GetInfoForCustomer> fetched = await(fetch(service));
        QVERIFY2(fetched.ok(), qPrintable(fetched.error()));
        // A reference into fetched, which therefore has to outlive the comparisons below.
        const GetInfoForCustomer& reply = fetched.value();
        QCOMPARE(reply.infoData.size(), 1);
        QCOMPARE(reply.infoData[0].regi_id, QStringLiteral("17"));
        QCOMPARE(reply.infoData[0].regi_post_date, QStringLiteral("2024-03-01T15:04:05.123Z"));
        QCOMPARE(reply.infoData[0].stopovers.size(), 2);
        QCOMPARE(reply.infoData[0].regi_d_long, QStringLiteral("127.0"));
        QCOMPARE(reply.namesData.additional_info1_name, std::optional<QString>(u"부서"_qs));
        // The reply has no additional_info2_name. The field must still hold a value, an empty
        // text; an empty optional would not compare equal.
        QCOMPARE(reply.namesData.additional_info2_name, std::optional<QString>(QString()));
    }

    // Both lists fail on every failure, after one line on the debug console; they never hand back
    // an empty envelope as a success. The kind of failure and a refusing server's message reach the
    // page.
    void listFailuresAreRaised_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("cause"); // a regular expression
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("serverMessage");
        // A copy whose name is a number, used as the second row of a list whose first row is good.
        QByteArray bad = order;
        bad.replace("\"regi_name\": \"김민수\"", "\"regi_name\": 7");
        constexpr FailureKind refused = FailureKind::Refused;
        constexpr FailureKind unreadable = FailureKind::Unreadable;
        for (const QString& service : {QStringLiteral("period"), QStringLiteral("payment")}) {
            // Starts a row named like "period: 401" and fills its first column, so the lines below
            // go on with the status. std::ref keeps the reference to Qt's row object; a plain auto
            // return would try to copy it.
            auto row = [&](const char* name) {
                return std::ref(QTest::newRow(qPrintable(service + u": " + QLatin1String(name)))
                                << service);
            };
            // The body claims success, yet the status is judged first and the body is not used.
            row("401") << 401 << QByteArray("{\"success\":true,\"infoData\":[]}")
                       << "^Failed to fetch data: Status code 401$" << refused << QString();
            row("201 with success")
                << 201 << QByteArray("{\"success\":true,\"infoData\":[]}")
                << "^Failed to fetch data: Status code 201$" << refused << QString();
            row("refusal") << 200 << QByteArray("{\"success\":false,\"message\":\"권한 없음\"}")
                           << "^Data fetch was unsuccessful: 권한 없음$" << refused
                           << u"권한 없음"_qs;
            // A missing message reads "null" in the log text, while serverMessage stays empty, so
            // the page has nothing to quote.
            row("refusal without message")
                << 200 << QByteArray("{\"success\":false}") << "^Data fetch was unsuccessful: null$"
                << refused << QString();
            // A message that is no text is not said to the user; the log has its text form.
            row("refusal with a number as message")
                << 200 << QByteArray("{\"success\":false,\"message\":127.0}")
                << "^Data fetch was unsuccessful: 127.0$" << refused << QString();
            // Here success is true, so this is no refusal: a null list counts as unreadable and is
            // not taken as an empty one.
            row("infoData null") << 200 << QByteArray("{\"success\":true,\"infoData\":null}")
                                 << "^infoData: missing$" << unreadable << QString();
            // `success` not exactly true is a refusal, on both lists as on every other.
            row("success as text") << 200 << QByteArray("{\"success\":\"true\",\"infoData\":[]}")
                                   << "^Data fetch was unsuccessful: null$" << refused << QString();
            row("not JSON") << 200 << QByteArray("<html>") << "^Reply is not a JSON object$"
                            << unreadable << QString();
            // A repeated key makes the reply unreadable; neither the first nor the last value is
            // picked.
            row("success given twice")
                << 200 << QByteArray("{\"success\":true,\"success\":false,\"infoData\":[]}")
                << "^Unreadable reply: success: given twice$" << unreadable << QString();
            // Indexes count from 0, so [1] is the bad row behind the good one. One unreadable row
            // fails the whole list.
            row("unreadable row") << 200
                                  << QByteArray("{\"success\":true,\"infoData\":[" + order + "," +
                                                bad + "]}")
                                  << "^\\[1\\]\\.regi_name: not a text$" << unreadable << QString();
            // kClosed stands in the status column for a server that cannot be reached. Only the
            // word "refused" is matched, in upper or lower case, since the rest of the text is not
            // fixed here.
            row("closed port") << kClosed << QByteArray() << "^(?i).*refused"
                               << FailureKind::NoConnection << QString();
        }
    }
    void listFailuresAreRaised() {
        QFETCH(QString, service);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, cause);
        const bool period = service == QLatin1String("period");
        route(period ? kPeriod : kPayment, status, body);
        QString logged = cause;
        // Swaps the leading ^ of the pattern for the log prefix: "^infoData: missing$" becomes
        // "^Exception caught in fetchList: infoData: missing$". Each cause must therefore begin
        // with ^.
        logged.replace(0, 1, QStringLiteral("^Exception caught in fetchList: "));
        // Has to be set before the fetch. Qt Test also fails the test if the announced warning
        // never comes, so this proves the line was logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        const Result<GetInfoForCustomer> e = await(fetch(service));
        QVERIFY2(!e.ok(), "the failure was not handed back");
        QVERIFY2(e.error().startsWith(kFetchError), qPrintable(e.error()));
        // The returned error has its own prefix in place of the log's; with that cut off, the same
        // cause pattern must match.
        const QString inner = e.error().mid(kFetchError.size());
        QVERIFY2(QRegularExpression(cause).match(inner).hasMatch(), qPrintable(inner));
        QTEST(e.kind(), "kind");
        QTEST(e.serverMessage(), "serverMessage");
    }

    // True only while no driver is assigned: status 200 with nothing in the body.
    void checkUserOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expected");
        // The one row that expects true. The rows below change either the body or the status and
        // all expect false.
        QTest::newRow("200, empty") << 200 << QByteArray() << true;
        QTest::newRow("200, false") << 200 << QByteArray("false") << false;
        QTest::newRow("200, true") << 200 << QByteArray("true") << false;
        // The body is not trimmed: a single space already counts as content.
        QTest::newRow("200, a space") << 200 << QByteArray(" ") << false;
        QTest::newRow("200, JSON") << 200 << QByteArray("{\"success\":true}") << false;
        QTest::newRow("201, empty") << 201 << QByteArray() << false;
        // 204 has no body either, but the status must be exactly 200.
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("500, empty") << 500 << QByteArray() << false;
        QTest::newRow("closed port") << kClosed << QByteArray() << false;
    }
    void checkUserOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        route(kCheckUser, status, body);
        const Result<bool> free = await(CheckUserService::checkUser(QStringLiteral("17")));
        QCOMPARE(free.ok(), status != kClosed);
        // value() is read on a failed result too and must be false there, so a server that cannot
        // be reached never looks like a free order.
        QTEST(free.value(), "expected");
        // With the port closed no request gets through, so there is none to compare.
        if (status != kClosed) {
            const RecordedRequest req = server.lastRequest();
            QCOMPARE(req.path, kCheckUser);
            QCOMPARE(req.method, QByteArray("POST"));
            QCOMPARE(req.header("Content-Type"), kFormType);
            QCOMPARE(req.form(), (Form{{"regi_id", "17"}}));
        }
    }
};

DD_TEST(TestCustomerServices)
#include "tst_customerservices.moc"
