/*
 * Checks the order and company information services against a test server: what each one sends,
 * and what it makes of good, refused, malformed and missing replies. The table-driven tests share
 * a pattern: the data function lists status, body and expected outcome, and the test sets the
 * reply, awaits the call and compares the Result, often reduced to text. Rows for a closed port
 * pass kClosed to route() in place of a status, and tests skip lastRequest() for them. Many
 * replies are made by replacing text in an order fixture, so the fixture's spelling and spacing
 * matter.
 */
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "platform/OrderedJson.h"
#include "service/CheckHasAdditionalInfoService.h"
#include "service/DeleteRegiInfoService.h"
#include "service/GetAdditionalInfoService.h"
#include "service/GetCurrentListService.h"
#include "service/GetInfoListForAdminService.h"
#include "service/GetInfoListService.h"
#include "service/ServiceAdd.h"
#include "service/ServiceUpdate.h"
#include "service/UpdateRegiInfoSingleValue.h"

using namespace OrderPaths;

namespace {
const QString kSingle = QStringLiteral("/order/updateRegiInfoSingleValue");
const QString kDelete = QStringLiteral("/order/deleteRegiInfo");
const QString kHasAdditional = QStringLiteral("/companies/checkHasAdditionalInfo");

// Wraps rows in a successful reply. The caller joins several rows with commas; an empty argument
// gives "infoData":[], which stands for a period without orders.
QByteArray listReply(const QByteArray& rows) {
    return "{\"success\":true,\"infoData\":[" + rows + "]}";
}

// The outcome of a call as text: its value described, or the kind of failure and its text.
template <typename T, typename Describe>
QString outcomeText(QCoro::Task<Result<T>>&& call, Describe&& describe) {
    // The task is moved into outcomeOf(), so outcomeText() takes a call made in place and runs it
    // once.
    const ServiceOutcome<T> out = outcomeOf(std::move(call));
    if (out.value)
        return describe(*out.value);
    // A transport failure is reduced to a fixed text without its message. Other failures keep
    // theirs, so that a row can compare the exact wording.
    return out.transport ? QStringLiteral("transport error")
                         : QStringLiteral("error: ") + out.error;
}
} // namespace

class TestOrderServices : public ServerTestBase {
    Q_OBJECT
    QByteArray order;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        order = fixture(QStringLiteral("model/order.json"));
        // Stops the run if the fixture is empty. QtTest calls the data functions after this one,
        // so they can already use order.
        QVERIFY(!order.isEmpty());
    }
    void init() { resetServer(); }

    // addList() succeeds for one combination in this table: status 200 with a valid JSON body
    // whose success is the boolean true. A refusal is a failed Result, not a successful one
    // holding false.
    void addListOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expected");
        QTest::newRow("success") << 200 << QByteArray("{\"success\":true}") << true;
        QTest::newRow("refusal") << 200 << QByteArray("{\"success\":false}") << false;
        QTest::newRow("success as text") << 200 << QByteArray("{\"success\":\"true\"}") << false;
        QTest::newRow("201 with success") << 201 << QByteArray("{\"success\":true}") << false;
        QTest::newRow("500") << 500 << QByteArray("{\"success\":true}") << false;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false;
        // Read by the same rule as every reply: a body that is not UTF-8 is not JSON.
        QTest::newRow("invalid UTF-8 beside success")
            << 200 << QByteArray("{\"success\":true,\"message\":\"\xff\"}") << false;
        // C3 opens a two-byte sequence and must be followed by a byte from 80 to BF. 28 is an
        // opening parenthesis, so the pair is invalid.
        QTest::newRow("invalid UTF-8 in another member")
            << 200 << QByteArray("{\"success\":true,\"id\":\"\xc3\x28\"}") << false;
        // From here the bad byte sits deeper in the body, in a member's name or after the closing
        // brace, while success itself stays readable. The rows still fail, because validity is
        // asked of the whole body and not just of the member that decides.
        QTest::newRow("invalid UTF-8 in a nested member")
            << 200 << QByteArray("{\"success\":true,\"infoData\":{\"a\":[\"\xff\"]}}") << false;
        QTest::newRow("invalid UTF-8 in a name")
            << 200 << QByteArray("{\"success\":true,\"\xff\":1}") << false;
        QTest::newRow("invalid UTF-8 after the object")
            << 200 << QByteArray("{\"success\":true} \xff") << false;
    }
    void addListOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kAdd, status, body);
        AddInfo info;
        info.regi_d_address = QStringLiteral("서울 & 강남");
        QTEST(await(ServiceAdd().addList(info)).ok(), "expected");
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // Compared with the object's own serialisation, so this shows that the body arrives
        // unchanged but does not pin its member names. It runs for the failing replies too, since
        // the request is the same whatever comes back.
        QCOMPARE(req.body, info.toJson().toJson());
    }

    void addListOnAClosedPortIsFalse() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const Result<bool> added = await(ServiceAdd().addList(AddInfo{}));
        QVERIFY(!added.ok());
        // The kind keeps an unreachable server apart from a server that refused.
        QCOMPARE(added.kind(), FailureKind::NoConnection);
    }

    void fetchListSendsLevelsInOrder() {
        server.setReply(kList, 200, listReply(order));
        // The six flags go in order of level, from 0 to 5, so false, true, true, false, false,
        // false asks for levels 1 and 2.
        const auto result = await(GetInfoListService::fetchList(false, true, true, false, false,
                                                                false, QStringLiteral("2024-03-01"),
                                                                QStringLiteral("2024-03-02")));
        QVERIFY(result.ok());
        QCOMPARE(result.value().size(), 1);
        // The fixture holds regi_id as the text "17", and reading turns it into a number.
        QCOMPARE(result.value().first().regi_id, 17);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.formKeys(), QStringList({"startDate", "endDate", "regiLevels"}));
        // The levels travel as JSON text inside a single form field. The text is compared exactly,
        // so the order of its members and the lack of spaces both count.
        QCOMPARE(req.formValue(QStringLiteral("regiLevels")),
                 QStringLiteral(
                     "{\"regi_level_0\":false,\"regi_level_1\":true,\"regi_level_2\":true,"
                     "\"regi_level_3\":false,\"regi_level_4\":false,\"regi_level_5\":false}"));
    }

    // Every failure gives an empty list, but is told apart from a day without orders.
    void fetchListFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no orders") << 200 << listReply("") << true;
        // The body is the same as in the successful row above, so this failure and the next come
        // from the status alone.
        QTest::newRow("500") << 500 << listReply("") << false;
        QTest::newRow("201") << 201 << listReply("") << false;
        QTest::newRow("refusal") << 200 << QByteArray("{\"success\":false,\"infoData\":[]}")
                                 << false;
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\",\"infoData\":[]}") << false;
        QTest::newRow("not json") << 200 << QByteArray("oops") << false;
        // A missing infoData is a failure and must not pass for an empty list.
        QTest::newRow("no infoData") << 200 << QByteArray("{\"success\":true}") << false;
    }
    void fetchListFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kList, status, body);
        const auto result = await(GetInfoListService::fetchList(true, true, true, true, true, true,
                                                                QString(), QString()));
        QTEST(result.ok(), "ok");
        // value() is read for failed results as well: it has to be an empty list, so a caller can
        // loop over it without first asking whether the request worked.
        QVERIFY(result.value().isEmpty());
    }

    void oneUnreadableRowLosesTheListAndIsNamed() {
        QByteArray bad = order;
        // regi_pay is text in the fixture, and a bare number in its place makes the row
        // unreadable. The id becomes 18 so that the message shows which of the two rows failed.
        // Both replacements need the fixture's exact spacing to find their text.
        bad.replace("\"regi_pay\": \"35000\"", "\"regi_pay\": 35000");
        bad.replace("\"regi_id\": \"17\"", "\"regi_id\": \"18\"");
        server.setReply(kList, 200, listReply(order + "," + bad));
        // ignoreMessage() also sets an expectation: QtTest fails the test if no matching warning
        // appears. It has to be registered before the call that writes the warning.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("regi_pay of order 18")));
        const auto result = await(GetInfoListService::fetchList(true, true, true, true, true, true,
                                                                QString(), QString()));
        QVERIFY(!result.ok());
        QVERIFY(result.value().isEmpty());
        // The order number must reach the caller through the error too, not just the console.
        QVERIFY(result.error().contains(QStringLiteral("order 18")));
    }

    void notificationListAsksForOneOrder() {
        server.setReply(QStringLiteral("/order/getRegiInfoFromNotification"), 200,
                        listReply(order));
        // The id is passed as a number and arrives in the form as the text 17.
        const auto result = await(GetInfoListService::fetchListForNotification(17));
        QCOMPARE(result.value().size(), 1);
        QCOMPARE(server.lastRequest().form(), (QList<QPair<QString, QString>>{{"regi_id", "17"}}));
    }

    void updateListSendsTheBodyAsJson() {
        server.setReply(kUpdate, 200, "{\"success\":true}");
        UpdateInfo info;
        info.regi_id = QStringLiteral("17");
        info.regi_memo_for_office = QStringLiteral("주차 & 대기");
        info.isForced = true;
        const Result<UpdateAnswer> result = await(ServiceUpdate().updateList(info, false));
        QVERIFY(result.ok());
        QCOMPARE(int(result.value().kind), int(UpdateAnswer::Kind::Saved));
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kUpdate);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // The update goes out as a JSON body and not as a form, so the ampersand in the memo needs
        // no form escaping.
        QCOMPARE(req.body, info.toJson().toJson());
    }

    // What the server answered ("saved", "changed", "declined"), or the kind of a failed
    // request.
    void updateListOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isCustomer");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("console");
        const QByteArray changed = fixture(QStringLiteral("model/changed.json"));
        // Removes one key to make the order unreadable. If the fixture's spacing no longer
        // matched, replace() would change nothing and the row built from this would repeat the one
        // for a changed order; the QVERIFY below catches that.
        QByteArray unreadable = changed;
        unreadable.replace("\"regi_memo_for_driver\": \"\",", "");
        QVERIFY(unreadable != changed);
        const QString saved = QStringLiteral("saved");
        const QString declined = QStringLiteral("declined");
        const QString conflict = QStringLiteral("changed");
        QTest::newRow("saved") << 200 << QByteArray("{\"success\":true}") << false << saved << "";
        QTest::newRow("saved for a customer")
            << 200 << QByteArray("{\"success\":true}") << true << saved << "";
        // This reply and the next are identical, and isCustomer makes the difference: without it
        // the answer is Changed and carries the order, with it the answer is just declined.
        // Neither writes to the console.
        QTest::newRow("changed meanwhile")
            << 200 << QByteArray("{\"success\":false,\"infoData\":" + changed + "}") << false
            << conflict << "";
        QTest::newRow("changed meanwhile, customer")
            << 200 << QByteArray("{\"success\":false,\"infoData\":" + changed + "}") << true
            << declined << "";
        // Without a readable order there is nothing to hand over as changed, so this refusal and
        // the next fall back to declined. The warning names the key that could not be read.
        QTest::newRow("refusal without infoData")
            << 200 << QByteArray("{\"success\":false,\"infoData\":null}") << false << declined
            << "^Update Error: infoData";
        QTest::newRow("refusal with an unreadable order")
            << 200 << QByteArray("{\"success\":false,\"infoData\":" + unreadable + "}") << false
            << declined << "^Update Error: regi_memo_for_driver";
        // Here the reply itself cannot be understood, so the Result fails. The declined rows
        // differ: their Result is ok and carries the refusal as its answer.
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\"}") << false << "<unreadable>"
            << "^Update Error: ";
        QTest::newRow("201 with success")
            << 201 << QByteArray("{\"success\":true}") << false << "<refused>"
            << "^statusCode를 확인하세요 update: 201$";
        // The expected text is the name of the failure kind followed directly by the server's
        // message. The console line carries the status alone.
        QTest::newRow("409 saying why")
            << 409 << QByteArray(R"({"success":false,"message":"잠긴 운행입니다."})") << true
            << "<refused>잠긴 운행입니다."
            << "^statusCode를 확인하세요 update: 409$";
        QTest::newRow("500") << 500 << QByteArray() << false << "<refused>"
                             << "^statusCode를 확인하세요 update: 500$";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << "<unreadable>"
                                  << "^Update Error: ";
        QTest::newRow("closed port") << kClosed << QByteArray() << false << "<no connection>"
                                     << "^Update Error: ";
    }
    void updateListOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, isCustomer);
        QFETCH(QString, console);
        route(kUpdate, status, body);
        // An empty pattern would match any warning and also demand one, so quiet rows register
        // nothing.
        if (!console.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(console));
        const Result<UpdateAnswer> result =
            await(ServiceUpdate().updateList(UpdateInfo{}, isCustomer));
        QString outcome;
        // Tested first, because kind belongs to an answer and a failed request has none.
        // serverMessage() adds nothing in the rows whose body held no message, so those compare as
        // the bare kind.
        if (!result.ok())
            outcome = kindName(result.kind()) + result.serverMessage();
        else if (result.value().kind == UpdateAnswer::Kind::Saved)
            outcome = QStringLiteral("saved");
        else if (result.value().kind == UpdateAnswer::Kind::Changed)
            outcome = QStringLiteral("changed");
        else
            outcome = QStringLiteral("declined");
        QTEST(outcome, "outcome");
        const bool isChanged = result.ok() && result.value().kind == UpdateAnswer::Kind::Changed;
        // changedInfo must be present exactly when the answer is Changed. The declined rows show
        // that it stays empty for a customer and for an order that could not be read.
        QCOMPARE(result.ok() && result.value().changedInfo.has_value(), isChanged);
        if (isChanged) {
            QCOMPARE(result.value().changedInfo->regi_id, 17);
            QCOMPARE(result.value().changedInfo->last_modified_user_name, QStringLiteral("박지훈"));
        }
    }

    void adminListAsksForTheWorkingLevels() {
        server.setReply(kList, 200, listReply(order));
        // The caller gives just the two dates. The service itself asks for levels 1 to 4 and
        // leaves out 0 and 5, on the same path that fetchList() uses.
        const auto result = await(GetInfoListForAdminService::fetchListForAdmin(
            QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")));
        QVERIFY(result.ok());
        QCOMPARE(result.value().size(), 1);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kList);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{
                                 {"startDate", "2024-03-01"},
                                 {"endDate", "2024-03-31"},
                                 {"regiLevels", "{\"regi_level_0\":false,\"regi_level_1\":true,"
                                                "\"regi_level_2\":true,\"regi_level_3\":true,"
                                                "\"regi_level_4\":true,\"regi_level_5\":false}"}}));
    }

    void currentListSendsItsTextsUnchanged() {
        server.setReply(kCurrent, 200, listReply(order));
        // The number holds Korean text, a space and an ampersand, so it comes back whole from the
        // form only if it was escaped on the way out.
        const auto result = await(GetCurrentListService().getCurrentList(
            QStringLiteral("0"), QStringLiteral("12가 3456&"), QStringLiteral("carNum")));
        QCOMPARE(result.value().size(), 1);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kCurrent);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        QCOMPARE(req.form(),
                 (QList<QPair<QString, QString>>{
                     {"userId", "0"}, {"userNumber", "12가 3456&"}, {"type", "carNum"}}));
    }

    // The administrator and recent-order lists read strictly like the desk's list, and a failure
    // is told apart from a period without orders. Each writes its own console line for errors
    // on the way (no connection, not JSON, an unreadable row), none for a refusal.
    void otherOrderListOutcomes_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("console");
        QByteArray second = order;
        // Turns the id from text into a bare number, so a reply with both orders shows that
        // regi_id can be read in either form.
        second.replace("\"regi_id\": \"17\"", "\"regi_id\": 18");
        // Built on second, so the unreadable row is order 18 and its message cannot be confused
        // with the first row, order 17.
        QByteArray bad = second;
        bad.replace("\"regi_pay\": \"35000\"", "\"regi_pay\": 35000");
        for (const QString& service : {QStringLiteral("admin"), QStringLiteral("current")}) {
            const bool admin = service == QLatin1String("admin");
            // The administrator service puts "Error: " before its own console line, while the
            // recent-order service writes the text bare.
            const QString error = admin ? QStringLiteral("^Error: ") : QStringLiteral("^");
            auto row = [&](const char* name) {
                // A plain auto return would try to copy the row. std::ref passes on the row QtTest
                // created, so the values streamed in after the call land in that same row, behind
                // the service column already filled here.
                return std::ref(
                    QTest::newRow(qPrintable(service + QStringLiteral(": ") + QLatin1String(name)))
                    << service);
            };
            row("no orders") << 200 << listReply("") << true << 0 << QStringList();
            row("two orders") << 200 << listReply(order + "," + second) << true << 2
                              << QStringList();
            row("refusal") << 200 << QByteArray("{\"success\":false,\"message\":\"x\"}") << false
                           << 0 << QStringList();
            // The body holds a readable order, yet a 201 fails and yields none. Like the 500
            // below, it leaves the console quiet.
            row("201 with success") << 201 << listReply(order) << false << 0 << QStringList();
            row("500") << 500 << QByteArray() << false << 0 << QStringList();
            row("not JSON") << 200 << QByteArray("<html>") << false << 0
                            << QStringList{error + QStringLiteral("reply is not JSON$")};
            // Two warnings are expected, one about the row and one from the service. For "current"
            // both start alike, so the endings tell them apart: the first goes on after the order
            // number, hence the trailing space, and the second stops there, hence the $.
            row("unreadable row")
                << 200 << listReply(order + "," + bad) << false << 0
                << QStringList{QStringLiteral("^unreadable order row: key regi_pay of order 18 "),
                               error + QStringLiteral("unreadable order row: key regi_pay of "
                                                      "order 18$")};
            // The wording before "refused" is left open and its case ignored, so the row does not
            // depend on the exact text of the network error.
            row("closed port") << kClosed << QByteArray() << false << 0
                               << QStringList{error + QStringLiteral("(?i).*refused")};
            // A number the order's field cannot hold fails the order, and with it the list,
            // instead of wrapping to another order's number; invalid UTF-8 fails the reply.
            QByteArray wide = second;
            // 4294967313 is 2^32 + 17, so cut to 32 bits it would be 17, the id of the first order
            // in this same reply.
            wide.replace("\"regi_id\": 18", "\"regi_id\": 4294967313");
            row("number out of range")
                << 200 << listReply(order + "," + wide) << false << 0
                << QStringList{QStringLiteral("^unreadable order row: key regi_id of order "
                                              "4294967313 - integer out of range"),
                               error + QStringLiteral("unreadable order row: key regi_id of "
                                                      "order 4294967313$")};
            QByteArray beyond = second;
            // This is above 2^64, roughly 1.8 times 10^19. Where the previous number failed its
            // row, this one makes the parser reject the whole reply, so no row is named and a
            // single warning is expected.
            beyond.replace("\"regi_id\": 18", "\"regi_id\": 99999999999999999999");
            row("number beyond 64 bits")
                << 200 << listReply(order + "," + beyond) << false << 0
                << QStringList{error + QStringLiteral("reply is not JSON$")};
            QByteArray broken = second;
            // 강 is EA B0 95 in UTF-8. Without its last byte the sequence breaks off at the first
            // byte of 지.
            broken.replace("강남지점", QByteArray(QByteArray("\xEA\xB0") + "지점"));
            row("invalid UTF-8") << 200 << listReply(order + "," + broken) << false << 0
                                 << QStringList{error + QStringLiteral("reply is not JSON$")};
        }
    }
    void otherOrderListOutcomes() {
        QFETCH(QString, service);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, console);
        const bool admin = service == QLatin1String("admin");
        route(admin ? kList : kCurrent, status, body);
        // Each pattern accounts for one warning, so the rows with an unreadable order register two
        // and the quiet rows none.
        for (const QString& line : console)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
        const Result<QList<GetInfo>> result =
            admin ? await(GetInfoListForAdminService::fetchListForAdmin(QString(), QString()))
                  : await(GetCurrentListService().getCurrentList(QStringLiteral("7"),
                                                                 QStringLiteral("01012345678"),
                                                                 QStringLiteral("driver")));
        QTEST(result.ok(), "ok");
        // Counted for failed results as well: a reply with one good and one bad order must give 0,
        // not 1.
        QTEST(int(result.value().size()), "count");
        // Applies to the "two orders" row: the orders must keep the sequence of the reply, with 18
        // last.
        if (result.ok() && !result.value().isEmpty())
            QCOMPARE(result.value().last().regi_id, 18);
    }

    void singleValueSendsTheCell() {
        server.setReply(kSingle, 200, QByteArray());
        // The value is made of characters that carry meaning in a form body: & ends a field, =
        // ends a name and + stands for a space. It comes back unchanged only if they were escaped.
        const Result<bool> result = await(UpdateRegiInfoSingleValue().updateRegiInfoSingleValue(
            QStringLiteral("17"), QStringLiteral("regi_memo_for_office"),
            QStringLiteral("주차 & 대기=1+2")));
        QVERIFY(result.ok() && result.value());
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kSingle);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{{"id", "17"},
                                                             {"column", "regi_memo_for_office"},
                                                             {"value", "주차 & 대기=1+2"}}));
    }

    // The status alone decides. With 200 an empty body, a refusal and HTML are all successes,
    // whereas 201 fails even though its body says success.
    void singleValueOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("200, empty") << 200 << QByteArray() << "";
        QTest::newRow("200, refusal not read") << 200 << QByteArray("{\"success\":false}") << "";
        QTest::newRow("200, not JSON") << 200 << QByteArray("<html>") << "";
        QTest::newRow("201") << 201 << QByteArray("{\"success\":true}")
                             << "error: Failed to fetch data: Status code 201";
        QTest::newRow("500") << 500 << QByteArray()
                             << "error: Failed to fetch data: Status code 500";
        QTest::newRow("closed port") << kClosed << QByteArray() << "transport error";
    }
    void singleValueOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        route(kSingle, status, body);
        // The describing function returns an empty text whatever the bool is, so an empty expected
        // column means that the call succeeded. singleValueSendsTheCell() checks the bool itself.
        const QString got = outcomeText(
            UpdateRegiInfoSingleValue().updateRegiInfoSingleValue(
                QStringLiteral("17"), QStringLiteral("regi_fuel"), QStringLiteral("3000")),
            [](bool) { return QString(); });
        QTEST(got, "expected");
    }

    void deletionSendsTheNumbersAsJson_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("three") << QList<int>{3, 17, 250} << QByteArray("{\"regi_ids\":[3,17,250]}");
        // No ids is not a special case: the request still goes out, with an empty array.
        QTest::newRow("none") << QList<int>{} << QByteArray("{\"regi_ids\":[]}");
    }
    void deletionSendsTheNumbersAsJson() {
        QFETCH(QList<int>, ids);
        server.setReply(kDelete, 200, "{\"status\":\"success\"}");
        QVERIFY(await(DeleteRegiInfoService().deleteRegiInfo(ids)).ok());
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kDelete);
        QCOMPARE(req.method, QByteArray("DELETE"));
        // This request names its charset and the header is compared whole, so the plain
        // application/json that the add and update calls send would not pass.
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QTEST(req.body, "body");
    }

    void deletionOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // "deleted", or the failure's kind and the server's message
        QTest::addColumn<QString>("expected");
        // This endpoint reports through status, which has to be text. Here "success" means deleted
        // and "fail" is a refusal that brings the server's message; the same news under the key
        // success, or as a boolean, is unreadable.
        QTest::newRow("success") << 200 << QByteArray("{\"status\":\"success\"}") << "deleted";
        QTest::newRow("refusal") << 200 << QByteArray("{\"status\":\"fail\",\"message\":\"없음\"}")
                                 << "<refused>없음";
        QTest::newRow("success key only")
            << 200 << QByteArray("{\"success\":true}") << "<unreadable>";
        QTest::newRow("status true") << 200 << QByteArray("{\"status\":true}") << "<unreadable>";
        // The body alone would count as a deletion, so the refusal here and in the 500 row comes
        // from the status. With no message in the body, the expected text is the bare kind.
        QTest::newRow("201 with success")
            << 201 << QByteArray("{\"status\":\"success\"}") << "<refused>";
        QTest::newRow("500") << 500 << QByteArray("{\"status\":\"success\"}") << "<refused>";
        // The bare word success is not JSON, even though it is the text that status would hold.
        QTest::newRow("not JSON") << 200 << QByteArray("success") << "<unreadable>";
        QTest::newRow("closed port") << kClosed << QByteArray() << "<no connection>";
    }
    void deletionOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        route(kDelete, status, body);
        const Result<bool> r = await(DeleteRegiInfoService().deleteRegiInfo({17}));
        QTEST(r.ok() ? QStringLiteral("deleted") : kindName(r.kind()) + r.serverMessage(),
              "expected");
    }

    void additionalInfoOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QByteArray full = "{\"success\":true,\"names\":{\"additional_info1_name\":\"부서\"},"
                                "\"datas\":{\"additional_info_1\":\"영업\"}}";
        // The expected text joins the success flag, the first label and the first value.
        QTest::newRow("success") << 200 << full << "true|부서|영업";
        // full contains the word true once, so the replacement flips just the success flag. The
        // fields still arrive, which means a caller has to look at the flag and not merely at
        // whether there is a value.
        QTest::newRow("refusal with fields")
            << 200 << QByteArray(full).replace("true", "false") << "false|부서|영업";
        // "none" is a successful call without information, not a failure. A 201 ends the same way
        // although its body is complete.
        QTest::newRow("404") << 404 << QByteArray() << "none";
        QTest::newRow("201 with fields") << 201 << full << "none";
        // A null names is reported as missing, and the message says which part of the reply was at
        // fault.
        QTest::newRow("names null")
            << 200 << QByteArray("{\"success\":true,\"names\":null,\"datas\":{}}")
            << "error: unreadable additional information: names: missing";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                                  << "error: unreadable additional information: body: not a JSON "
                                     "object";
        QTest::newRow("closed port") << kClosed << QByteArray() << "transport error";
    }
    void additionalInfoOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        route(kAdditional, status, body);
        const QString got = outcomeText(
            GetAdditionalInfoService().getAdditionalInfo(QStringLiteral("3"), QStringLiteral("17")),
            [](const std::optional<AdditionalInfo>& info) {
                // The call can succeed and still hold nothing, so the optional is tested before
                // its fields are read.
                if (!info)
                    return QStringLiteral("none");
                return QStringList{info->success ? "true" : "false",
                                   info->names.additional_info1_name, info->datas.additional_info_1}
                    .join(u'|');
            });
        QTEST(got, "expected");
        // With a closed port no request reaches the server, so there is nothing to compare.
        if (status != kClosed) {
            const RecordedRequest req = server.lastRequest();
            QCOMPARE(req.path, kAdditional);
            QCOMPARE(req.method, QByteArray("POST"));
            QCOMPARE(req.form(),
                     (QList<QPair<QString, QString>>{{"companyId", "3"}, {"regiId", "17"}}));
        }
    }

    // The reply read once: whether it was understood, whether the company has fields, the
    // labels per slot, and a failed request as a company without fields.
    void hasAdditionalInfoOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("hasInfo");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("error");
        // Names count from 1 and the list from 0: additional_info1_name lands at index 0 and
        // additional_info3_name at index 2. The second name is absent and the fourth is a number;
        // both leave an empty label and do not spoil the reply.
        const QByteArray labels =
            "{\"success\":true,\"data\":{\"additional_info1_name\":\"부서\","
            "\"additional_info3_name\":\"사번\",\"additional_info4_name\":7}}";
        // The list keeps its six places when nothing was read, so the index of a slot stays valid.
        const QStringList none{"", "", "", "", "", ""};
        QTest::newRow("success") << 200 << labels << true << true
                                 << QStringList{"부서", "", "사번", "", "", ""} << QString();
        // hasInfo follows success alone; without data the labels are simply empty.
        QTest::newRow("success without data")
            << 200 << QByteArray("{\"success\":true}") << true << true << none << QString();
        // readable turns false for a 200 reply that cannot be understood. A bad status or a closed
        // port leaves it true with hasInfo false, just like a refusal, and then the error text is
        // what tells them apart, since a refusal has none.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << false << none
                                  << "unreadable reply";
        QTest::newRow("success not a boolean") << 200 << QByteArray("{\"success\":\"true\"}")
                                               << false << false << none << "unreadable reply";
        QTest::newRow("refusal") << 200 << QByteArray("{\"success\":false}") << true << false
                                 << none << QString();
        QTest::newRow("500") << 500 << labels << true << false << none
                             << "Server responded with status code: 500";
        QTest::newRow("201") << 201 << labels << true << false << none
                             << "Server responded with status code: 201";
        QTest::newRow("closed port") << kClosed << QByteArray() << true << false << none
                                     << "Exception during HTTP request: Connection refused";
    }
    void hasAdditionalInfoOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        route(kHasAdditional, status, body);
        const Result<AdditionalInfoLabels> answer =
            await(CheckHasAdditionalInfoService().checkHasAdditionalInfo(QStringLiteral("3")));
        // value() is read for failed requests too, because flags and labels are filled in for them
        // as well.
        const AdditionalInfoLabels& reply = answer.value();
        QTEST(reply.readable, "readable");
        QTEST(reply.hasInfo, "hasInfo");
        // Copied into a QStringList because QTEST needs the same type as the column.
        QTEST(QStringList(reply.labels.begin(), reply.labels.end()), "labels");
        QTEST(answer.error(), "error");
        if (status != kClosed) {
            const RecordedRequest req = server.lastRequest();
            QCOMPARE(req.path, kHasAdditional);
            QCOMPARE(req.method, QByteArray("POST"));
            QCOMPARE(req.header("Content-Type"), kFormType);
            QCOMPARE(req.form(), (QList<QPair<QString, QString>>{{"company_id", "3"}}));
        }
    }
};

// As a Q_OBJECT class in a .cpp file, the test needs the code moc generates for it included below
// the class.
DD_TEST(TestOrderServices)
#include "tst_orderservices.moc"
