/*
 * Runs the fare services against a local test server and checks both halves of each exchange: what
 * a reply becomes for the caller, and what request was sent for it. The data-driven tests set one
 * reply, make one call, fold its outcome into a short text or a row count, and compare that with
 * the row's expectation. Rows with status 0 stand for a closed port, so these tests stop there or
 * check only the failure. The other tests use fixtures or fixed values to check parsed fields and
 * exact JSON bodies. The server is shared by all tests and reset before each one.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "employees/service/AddRegionalPriceService.h"
#include "employees/service/GetPriceListService.h"
#include "employees/service/GetRegionalPayService.h"
#include "employees/service/PriceListUpdateService.h"
#include "employees/service/UpdateRegionalPayService.h"
#include "service/GetPriceInfoService.h"
#include "service/GetRegionalPriceService.h"

namespace {
// Form keys in the order they must be sent. They pair by index with kAreas, so the two lists must
// keep the same length and order: start_upperAddrName goes with the first entry and
// end_detailAddrName with the last.
const QStringList kAreaKeys = {
    "start_upperAddrName", "start_middleAddrName", "start_lowerAddrName", "start_detailAddrName",
    "end_upperAddrName",   "end_middleAddrName",   "end_lowerAddrName",   "end_detailAddrName"};
// Korean parts, one with the characters that form encoding must protect.
const QStringList kAreas = {"서울", "강남구", "역삼동", "A&B=C D", "경기", "성남시", "", "분당"};

// A price outcome in one word: "text:25000", "number:25000", "null", "none" (no value),
// "refused", "transport" or "error".
QString describeFare(const ServiceOutcome<std::optional<QJsonValue>>& r) {
    // The checks run from the outside in. The value may be dereferenced only once a transport
    // failure and a raised failure are both ruled out.
    if (r.transport)
        return QStringLiteral("transport");
    // Only the kind Refused is told apart here. Other raised failures, such as a body that is not
    // JSON, all read "error".
    if (r.raised())
        return r.kind == FailureKind::Refused ? QStringLiteral("refused") : QStringLiteral("error");
    // There are two layers of optional: the outer one says the call returned, the inner one says
    // it returned a fare. An empty inner one is "none", which differs from a JSON null inside it.
    if (!r.value->has_value())
        return QStringLiteral("none");
    const QJsonValue v = **r.value;
    // The JSON type is kept in the prefix, so "25000" and 25000 give "text:25000" and
    // "number:25000" and cannot pass for each other.
    if (v.isString())
        return QStringLiteral("text:") + v.toString();
    // Format 'f' with no decimals avoids exponent notation, and 25000 and 25000.0 both become
    // "number:25000".
    if (v.isDouble())
        return QStringLiteral("number:") + QString::number(v.toDouble(), 'f', 0);
    if (v.isNull())
        return QStringLiteral("null");
    return QStringLiteral("other");
}

// Reduces each fare to its start area and id, so that a single comparison covers both the number
// of rows and their order.
QList<std::pair<QString, int>> regionalRows(const QList<RegionalPayList>& rows) {
    QList<std::pair<QString, int>> out;
    for (const RegionalPayList& r : rows)
        out.append({r.start_upperAddrName, r.id});
    return out;
}
} // namespace

class TestFareServices : public ServerTestBase {
    Q_OBJECT

    static void addOutcomeColumns() {
        // QTest needs its columns before the first row, and each row must stream its values in
        // this order. Tests that also have a "driver" column add it before calling this, so there
        // the driver flag comes first in the row.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
    }

private Q_SLOTS:
    // Runs once before all tests. If the server does not start, QTest skips the rest of the class.
    void initTestCase() { QVERIFY(startServer()); }
    // QTest calls this before each test function and before each data row, so a row must set up
    // every reply it needs by itself.
    void init() { resetServer(); }

    // Three kinds of result must stay apart: a success without a price gives a JSON null, a
    // refusal or a status other than 200 gives no value at all, and an unreadable body or a
    // "success" that is not a boolean raises an error. The 201 row carries a good body to show
    // that the status alone decides.
    void priceInfo_data() {
        addOutcomeColumns();
        QTest::newRow("text price")
            << 200 << QByteArray(R"({"success":true,"price":"25000"})") << "text:25000";
        // Handed on as sent: the pricing refuses a number, so it must stay one.
        QTest::newRow("number price")
            << 200 << QByteArray(R"({"success":true,"price":25000})") << "number:25000";
        QTest::newRow("whole real price")
            << 200 << QByteArray(R"({"success":true,"price":25000.0})") << "number:25000";
        QTest::newRow("no price") << 200 << QByteArray(R"({"success":true})") << "null";
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"price":"1"})") << "none";
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true,"price":"1"})") << "none";
        QTest::newRow("500") << 500 << QByteArray("boom") << "none";
        QTest::newRow("success as text")
            << 200 << QByteArray(R"({"success":"true","price":"1"})") << "error";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << "error";
        QTest::newRow("closed port") << 0 << QByteArray() << "transport";
    }
    void priceInfo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The reply has to be in place before the service is called. For the closed port row the
        // status is 0 and the body is empty.
        route(QStringLiteral("/price/getPriceInfo"), status, body);
        const auto r = outcomeOf(GetPriceInfoService().getPriceInfo(
            QStringLiteral("8"), QStringLiteral("23"), QStringLiteral("delivery")));
        QCOMPARE(describeFare(r), expected);
        // With a closed port no request reaches the server, so there is nothing recorded to
        // compare.
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, QStringLiteral("/price/getPriceInfo"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The form is compared as an ordered list of pairs, so a changed order or an extra field
        // fails as well.
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{
                                 {"branchId", "8"}, {"distance", "23"}, {"type", "delivery"}}));
    }

    // The customer's and the driver's regional fare differ only in the path and in what a
    // refusal gives; a failed request never turns into a fare of 0 for either.
    void regionalPrice_data() {
        // This column comes first because the row helper below streams the driver flag before the
        // caller adds status, body and expected.
        QTest::addColumn<bool>("driver");
        addOutcomeColumns();
        // Each case is written once and run for both fares. The prefix keeps the tags unique and
        // readable, as in "customer 201" and "driver 201".
        for (const bool driver : {false, true}) {
            const char* who = driver ? "driver" : "customer";
            // Starts a row with its driver flag already filled in and hands back its address. A
            // lambda with a deduced return type would return the row by value, and QTestData
            // cannot be copied; hence the pointer and the star at each use.
            auto row = [&](const char* name) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(who, name)))
                         << driver);
            };
            *row("success") << 200 << QByteArray(R"({"success":true,"data":{"price":"30000"}})")
                            << "text:30000";
            *row("number price") << 200 << QByteArray(R"({"success":true,"data":{"price":30000}})")
                                 << "number:30000";
            *row("refusal") << 200 << QByteArray(R"({"success":false})") << "refused";
            *row("201") << 201 << QByteArray(R"({"success":true,"data":{"price":"1"}})") << "none";
            *row("500") << 500 << QByteArray(R"({"success":true,"data":{"price":"1"}})") << "none";
            *row("price outside data")
                << 200 << QByteArray(R"({"success":true,"price":"1"})") << "error";
            *row("success as number") << 200 << QByteArray(R"({"success":1})") << "error";
            *row("not json") << 200 << QByteArray("oops") << "error";
            *row("closed port") << 0 << QByteArray() << "transport";
        }
    }
    void regionalPrice() {
        // QFETCH finds a column by name and type, so the variable names here must match the names
        // given to addColumn.
        QFETCH(bool, driver);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const QString path = driver ? QStringLiteral("/price/regionalPayForDriver")
                                    : QStringLiteral("/price/regionalPay");
        route(path, status, body);
        const QStringList& a = kAreas;
        GetRegionalPriceService service;
        // Both methods take the same eight parts in the same order, so one set of request checks
        // below serves both branches.
        const auto r = outcomeOf(
            driver
                ? service.getRegionalPriceForDriver(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7])
                : service.getRegionalPrice(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]));
        QCOMPARE(describeFare(r), expected);
        // The fare has been checked by now; the closed port row ends here because it leaves no
        // request behind.
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, path);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // This check must come before the loop: when it fails the test returns, so the loop can
        // index the form without running past its end.
        QCOMPARE(req.formKeys(), kAreaKeys);
        // Compares the decoded values one by one. The entry "A&B=C D" comes back whole only if its
        // ampersand, equals sign and space were encoded; otherwise it would split into further
        // fields or change its text.
        for (qsizetype i = 0; i < kAreas.size(); ++i)
            QCOMPARE(req.form().at(i).second, kAreas.at(i));
    }

    void regionalPayLists_data() {
        QTest::addColumn<bool>("driver");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        // The fixture is the good reply; the two broken variants below are made from it, so each
        // differs from a working list in just one place.
        const QByteArray list = fixture(QStringLiteral("service/regionalpay.json"));
        QByteArray noEndUpper = list;
        // The text must match the fixture exactly, spacing included. If the fixture is
        // reformatted, nothing is replaced, the list stays valid, and the row that expects 0 fares
        // fails instead of passing unnoticed.
        noEndUpper.replace(R"("end_upperAddrName": "울산", )", "");
        QByteArray numberPrice = list;
        // Turns one price from text into a number. A single bad row spoils the whole list: the
        // expected count is 0, not the one fare that is still good.
        numberPrice.replace(R"("price": "70000")", R"("price": 70000)");
        for (const bool driver : {false, true}) {
            const char* who = driver ? "driver" : "customer";
            // Same row helper as in regionalPrice_data: the driver flag is streamed first, and the
            // pointer avoids copying the row.
            auto row = [&](const char* name) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(who, name)))
                         << driver);
            };
            *row("two fares") << 200 << list << 2;
            *row("no fares") << 200 << QByteArray(R"({"success":true,"infoData":[]})") << 0;
            *row("refusal") << 200 << QByteArray(R"({"success":false,"infoData":[]})") << 0;
            *row("201") << 201 << list << 0;
            *row("500") << 500 << list << 0;
            *row("success as text")
                << 200 << QByteArray(R"({"success":"true","infoData":[]})") << 0;
            *row("not json") << 200 << QByteArray("[oops") << 0;
            *row("no infoData") << 200 << QByteArray(R"({"success":true})") << 0;
            *row("row without end_upperAddrName") << 200 << noEndUpper << 0;
            *row("price as number") << 200 << numberPrice << 0;
            *row("closed port") << 0 << QByteArray() << 0;
        }
    }
    void regionalPayLists() {
        QFETCH(bool, driver);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        const QString path = driver ? QStringLiteral("/price/getRegionalPayForDriver")
                                    : QStringLiteral("/price/getRegionalPay");
        route(path, status, body);
        GetRegionalPayService service;
        // These two methods hand their failures back inside a Result instead of raising them, so
        // the outcome has two levels: whether the call raised, and whether the Result is ok.
        const auto r =
            resultOutcomeOf(driver ? service.getRegionalPayForDriver() : service.getRegionalPay());
        QVERIFY2(!r.raised(), qPrintable(r.error));
        // The value is read for failed results too, and must then be an empty list.
        QCOMPARE(r.value->value().size(), rows);
        // An empty list is a failure unless the server sent one: the page then keeps its rows.
        QCOMPARE(r.value->ok(),
                 rows > 0 || QByteArray(QTest::currentDataTag()).endsWith("no fares"));
        // A closed port has its own failure kind, and there is no recorded request to look at
        // afterwards.
        if (status == 0) {
            QCOMPARE(r.value->kind(), FailureKind::NoConnection);
            return;
        }
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(server.lastRequest().path, path);
    }

    void regionalPayListKeepsOrderAndMissingParts() {
        server.setReply(QStringLiteral("/price/getRegionalPay"), 200,
                        fixture(QStringLiteral("service/regionalpay.json")));
        const QList<RegionalPayList> rows =
            resultOutcomeOf(GetRegionalPayService().getRegionalPay()).value->value();
        // Id 4 stands before id 2, so a service that sorted the rows by id would fail here. It
        // also proves there are two rows before they are indexed below.
        QCOMPARE(regionalRows(rows), (QList<std::pair<QString, int>>{{"서울", 4}, {"부산", 2}}));
        // The optional address parts keep "not given" apart from a text, so they are compared as
        // optionals and not as plain strings.
        QCOMPARE(rows[0].start_middleAddrName, std::optional<QString>("강남구"));
        QCOMPARE(rows[0].start_detailAddrName, std::nullopt);
        QCOMPARE(rows[0].end_lowerAddrName, std::nullopt);
        QCOMPARE(rows[1].start_middleAddrName, std::nullopt); // null, not ""
        QCOMPARE(rows[1].end_upperAddrName, QStringLiteral("울산"));
        QCOMPARE(rows[1].price, QStringLiteral("70000"));
    }

    // Adding is strict about the reply: a refusal must carry its message as text, so
    // {"success":false} alone and a message of 3 are both unreadable. A status other than 200 is a
    // refusal without a message, whatever the body holds.
    void addRegionalPrice_data() {
        QTest::addColumn<bool>("driver");
        addOutcomeColumns();
        for (const bool driver : {false, true}) {
            const char* who = driver ? "driver" : "customer";
            // Fills the driver column and returns the row's address, so that the caller streams
            // only status, body and expected.
            auto row = [&](const char* name) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(who, name)))
                         << driver);
            };
            *row("success") << 200 << QByteArray(R"({"success":true})") << "success";
            *row("refusal") << 200
                            << QByteArray(R"({"success":false,"message":"이미 등록된 구간"})")
                            << "<refused>이미 등록된 구간";
            *row("201") << 201 << QByteArray(R"({"success":true})") << "<refused>";
            *row("500") << 500 << QByteArray("boom") << "<refused>";
            *row("refusal without message")
                << 200 << QByteArray(R"({"success":false})") << "<unreadable>";
            *row("message as number")
                << 200 << QByteArray(R"({"success":false,"message":3})") << "<unreadable>";
            *row("success as text") << 200 << QByteArray(R"({"success":"true"})") << "<unreadable>";
            *row("not json") << 200 << QByteArray("oops") << "<unreadable>";
            *row("closed port") << 0 << QByteArray() << "<transport>";
        }
    }
    void addRegionalPrice() {
        QFETCH(bool, driver);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const QString path = driver ? QStringLiteral("/price/addRegionalPayForDriver")
                                    : QStringLiteral("/price/addRegionalPay");
        route(path, status, body);
        const QStringList& a = kAreas;
        AddRegionalPriceService service;
        const auto r =
            outcomeOf(driver ? service.addRegionalPriceForDriver(a[0], a[1], a[2], a[3], a[4], a[5],
                                                                 a[6], a[7], "55000")
                             : service.addRegionalPrice(a[0], a[1], a[2], a[3], a[4], a[5], a[6],
                                                        a[7], "55000"));
        // Folds the outcome into one text. A raised failure is given by told(), which puts the
        // kind in front of the message, as in "<refused>이미 등록된 구간"; with no message only
        // "<refused>" is left.
        const QString got = r.transport  ? QStringLiteral("<transport>")
                            : r.raised() ? r.told()
                                         : QStringLiteral("success");
        QCOMPARE(got, expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, path);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The price follows the eight address parts as a ninth field, and the key order is part of
        // the check.
        QCOMPARE(req.formKeys(), kAreaKeys + QStringList{"price"});
        QCOMPARE(req.formValue(QStringLiteral("start_detailAddrName")), QStringLiteral("A&B=C D"));
        QCOMPARE(req.formValue(QStringLiteral("price")), QStringLiteral("55000"));
    }

    // Updating reads a reply more loosely than adding does. A refusal without a message is still a
    // refusal, a message of 3 becomes the text "3", and a "success" that is not a boolean counts
    // as a refusal. Only a body that is not JSON is unreadable.
    void updateRegionalPay_data() {
        QTest::addColumn<bool>("driver");
        addOutcomeColumns();
        for (const bool driver : {false, true}) {
            const char* who = driver ? "driver" : "customer";
            // Works like the row helpers above: the caller goes on from the driver flag with the
            // other three columns.
            auto row = [&](const char* name) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(who, name)))
                         << driver);
            };
            *row("success") << 200 << QByteArray(R"({"success":true})") << "success";
            *row("refusal") << 200 << QByteArray(R"({"success":false,"message":"금액 오류"})")
                            << "<refused>금액 오류";
            *row("message as number")
                << 200 << QByteArray(R"({"success":false,"message":3})") << "<refused>3";
            *row("refusal without message")
                << 200 << QByteArray(R"({"success":false})") << "<refused>";
            *row("success as text") << 200 << QByteArray(R"({"success":"true"})") << "<refused>";
            // The body of a refusal by status is never taken for a message.
            *row("201") << 201 << QByteArray(R"({"success":true})") << "<refused>";
            *row("500") << 500 << QByteArray("Internal Server Error") << "<refused>";
            *row("not json") << 200 << QByteArray("oops") << "<unreadable>";
            *row("closed port") << 0 << QByteArray() << "<transport>";
        }
    }
    void updateRegionalPay() {
        QFETCH(bool, driver);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const QString path = driver ? QStringLiteral("/price/updateRegionalPayForDriver")
                                    : QStringLiteral("/price/updateRegionalPay");
        route(path, status, body);
        // Two fares with different ids and prices, given with id 4 first, let the body check see
        // both the order and which price belongs to which id.
        RegionalPayList first;
        first.id = 4;
        first.start_upperAddrName = QStringLiteral("서울");
        first.price = QStringLiteral("55000");
        // The copy keeps the start area as well, so both rows hold a field that must not turn up
        // in the request.
        RegionalPayList second = first;
        second.id = 2;
        second.price = QStringLiteral("70000");
        UpdateRegionalPayService service;
        const auto r = outcomeOf(driver ? service.updateRegionalPayForDriver({first, second})
                                        : service.updateRegionalPay({first, second}));
        // The same folding as in addRegionalPrice, so the expected texts of the two tests can be
        // read side by side.
        const QString got = r.transport  ? QStringLiteral("<transport>")
                            : r.raised() ? r.told()
                                         : QStringLiteral("success");
        QCOMPARE(got, expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, path);
        QCOMPARE(req.method, QByteArray("PUT"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // Only id and price are sent for each fare. The start area set above is left out, and the
        // price stays text.
        QCOMPARE(req.body, QByteArray(R"([{"id":4,"price":"55000"},{"id":2,"price":"70000"}])"));
    }

    // An empty list is not a special case: the request is still made, its body is a valid JSON
    // array, and the server's answer is still what decides the result.
    void updateOfAnEmptyListSendsAnEmptyArray() {
        server.setReply(QStringLiteral("/price/updateRegionalPay"), 200, R"({"success":true})");
        QVERIFY(*outcomeOf(UpdateRegionalPayService().updateRegionalPay({})).value);
        QCOMPARE(server.lastRequest().body, QByteArray("[]"));
    }

    void priceList_data() {
        addOutcomeColumns();
        const QByteArray tables = fixture(QStringLiteral("service/pricelist.json"));
        // Renaming the key makes the table missing while the JSON stays valid. The quotes in the
        // search text keep it from matching a longer key that merely begins the same way.
        QByteArray noTimeTable = tables;
        noTimeTable.replace(R"("chauffeurTime")", R"("chauffeurTimes")");
        QByteArray badBranch = tables;
        // Adds a branch_id given as text to a row, which must fail the whole reply. As with the
        // rename above, a fixture that no longer matches leaves the reply valid and makes this row
        // fail.
        badBranch.replace(R"("price": "20000"})", R"("price": "20000", "branch_id": "3"})");
        QTest::newRow("tables") << 200 << tables << "tables";
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"message":"없는 지점"})")
                                 << "<refused>없는 지점";
        // The body holds complete tables, so this row shows that they are not read unless the
        // status is 200.
        QTest::newRow("201") << 201 << tables << "<refused>";
        QTest::newRow("500") << 500 << QByteArray("boom") << "<refused>";
        QTest::newRow("a table missing") << 200 << noTimeTable << "error";
        QTest::newRow("branch_id as text") << 200 << badBranch << "error";
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true"})") << "error";
        QTest::newRow("not json") << 200 << QByteArray("oops") << "error";
        QTest::newRow("closed port") << 0 << QByteArray() << "transport";
    }
    void priceList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/price/getPriceList"), status, body);
        const auto r = outcomeOf(GetPriceListService().getPriceList(QStringLiteral("12")));
        QString got;
        // Refusals keep their message, while any other raised failure becomes plain "error". The
        // order matters because the last branch means success and may be reached only when nothing
        // went wrong.
        if (r.transport)
            got = QStringLiteral("transport");
        else if (r.raised() && r.kind == FailureKind::Refused)
            got = r.told();
        else if (r.raised())
            got = QStringLiteral("error");
        else
            got = QStringLiteral("tables");
        QCOMPARE(got, expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/price/getPriceList"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The argument goes out under the key branch_id and is the only form field.
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{{"branch_id", "12"}}));
    }

    void priceListReadsEveryTable() {
        server.setReply(QStringLiteral("/price/getPriceList"), 200,
                        fixture(QStringLiteral("service/pricelist.json")));
        const InfoData tables =
            *outcomeOf(GetPriceListService().getPriceList(QStringLiteral("0"))).value;
        // Checked before the second row is read: QCOMPARE leaves the test on failure, so a shorter
        // list never gets indexed past its end.
        QCOMPARE(tables.delivery.size(), 2);
        QCOMPARE(tables.delivery[1].distance, 20);
        QCOMPARE(tables.delivery[1].price, QStringLiteral("45000"));
        QCOMPARE(tables.delivery[0].branch_id, std::nullopt);
        QCOMPARE(tables.chauffeur[0].startKm, 10);
        QCOMPARE(tables.chauffeur[0].endKm, 20);
        QCOMPARE(tables.chauffeurTime[0].before9, 120000); // sent as a text of digits
        QCOMPARE(tables.chauffeurTime[0].after9, 150000);
        QCOMPARE(tables.designated_driver[0].branch_id, std::nullopt); // absent
        QCOMPARE(tables.carrier_delivery[0].endKm, 30);
    }

    // Base fares saved as a branch's first own table: read, then sent back as they came.
    void priceListUpdateSendsTheTableAsRead() {
        server.setReply(QStringLiteral("/price/getPriceList"), 200,
                        fixture(QStringLiteral("service/pricelist.json")));
        // This test makes two calls to different paths, so both replies are set up before the
        // first call.
        server.setReply(QStringLiteral("/price/priceListUpdate"), 200, R"({"success":true})");
        const InfoData tables =
            *outcomeOf(GetPriceListService().getPriceList(QStringLiteral("0"))).value;
        // A row without a branch_id is a base fare, so saving it for branch 12 counts as new and
        // goes out as "isNew":"1".
        const bool isNew = !tables.delivery.first().branch_id.has_value();
        const auto r = outcomeOf(PriceListUpdateService().priceListUpdate(
            tables.delivery, QStringLiteral("deliveryList"), isNew, 12));
        QCOMPARE(*r.value, true);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/price/priceListUpdate"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // The target branch stands only in the outer object, as the text "12"; the rows keep the
        // null they were read with. The comparison is byte for byte, so key order, number or text,
        // and the explicit null all count.
        QCOMPARE(req.body,
                 QByteArray(R"({"type":"deliveryList","isNew":"1","branch_id":"12","data":[)"
                            R"({"id":1,"distance":10,"price":"30000","branch_id":null},)"
                            R"({"id":2,"distance":20,"price":"45000","branch_id":null}]})"));
    }

    void priceListUpdateWritesRangesAndTimes() {
        server.setReply(QStringLiteral("/price/priceListUpdate"), 200, R"({"success":true})");
        // Values are given in field order: id, startKm, endKm, price, branch_id. This row has a
        // branch of its own, so it must be written as the number 12, beside the text "12" in the
        // outer object.
        Chauffeur range{7, 10, 20, QStringLiteral("80000"), 12};
        // The outcome is dropped on purpose, since this test looks only at the body that was sent.
        outcomeOf(PriceListUpdateService().priceListUpdate(
            QList<Chauffeur>{range}, QStringLiteral("chauffeurList"), false, 12));
        QCOMPARE(
            server.lastRequest().body,
            QByteArray(R"({"type":"chauffeurList","isNew":"0","branch_id":"12","data":[)"
                       R"({"id":7,"startKm":10,"endKm":20,"price":"80000","branch_id":12}]})"));
        // Both time prices are numbers here and must be written as numbers, unlike the price of a
        // range, which is text. The missing branch is written as null, and branch 0 still goes out
        // as "0" in the outer object.
        ChauffeurTime time{9, 8, 120000, 150000, std::nullopt};
        outcomeOf(PriceListUpdateService().priceListUpdate(
            QList<ChauffeurTime>{time}, QStringLiteral("chauffeurTimeList"), true, 0));
        QCOMPARE(server.lastRequest().body,
                 QByteArray(R"({"type":"chauffeurTimeList","isNew":"1","branch_id":"0","data":[)"
                            R"({"id":9,"baseTime":8,"before9":120000,"after9":150000,)"
                            R"("branch_id":null}]})"));
    }

    // Refusals and statuses other than 200 raise with the server's message or none. A "success" of
    // 1 is not taken for true but is an error.
    void priceListUpdateOutcomes_data() {
        addOutcomeColumns();
        QTest::newRow("saved") << 200 << QByteArray(R"({"success":true})") << "true";
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"message":"중복"})")
                                 << "<refused>중복";
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true})") << "<refused>";
        QTest::newRow("500") << 500 << QByteArray("boom") << "<refused>";
        QTest::newRow("success as number") << 200 << QByteArray(R"({"success":1})") << "error";
        QTest::newRow("not json") << 200 << QByteArray("oops") << "error";
        QTest::newRow("closed port") << 0 << QByteArray() << "transport";
    }
    void priceListUpdateOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/price/priceListUpdate"), status, body);
        // The list is empty but typed, because the same call takes lists of Delivery, Chauffeur
        // and ChauffeurTime. The rows are beside the point here; only the reply changes from case
        // to case.
        const auto r = outcomeOf(PriceListUpdateService().priceListUpdate(
            QList<Delivery>{}, QStringLiteral("deliveryList"), false, 3));
        QString got;
        // The returned flag is spelled out in the last branch, so a false given without a raised
        // failure shows up as "false" and does not pass for a save.
        if (r.transport)
            got = QStringLiteral("transport");
        else if (r.raised() && r.kind == FailureKind::Refused)
            got = r.told();
        else if (r.raised())
            got = QStringLiteral("error");
        else
            got = *r.value ? QStringLiteral("true") : QStringLiteral("false");
        QCOMPARE(got, expected);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the code moc generates for it has to be
// included below, after the class definition.
DD_TEST(TestFareServices)
#include "tst_fareservices.moc"
