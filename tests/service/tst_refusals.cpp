/*
 * Puts the same failing replies to every service in one table and checks that each reports them
 * alike. An entry pairs a path with a call whose outcome is reduced to a Told, so one test body
 * can judge services with different result types. The row builders take the names from the table
 * and the tests look the entry up again by name, setting the route before making the call. Order
 * updates can also be declined by a reply of status 200, which the last test checks directly on
 * the update's own answer.
 */
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "customers/service/GetInfoForCustomerService.h"
#include "employees/service/BillingStatusService.h"
#include "service/DesktopNotificationService.h"
#include "service/GetInfoListService.h"
#include "service/ImageService.h"
#include "service/ServiceAdd.h"
#include "service/ServiceUpdate.h"
#include "service/UpdateRegiInfoSingleValue.h"

#include <functional>

using namespace OrderPaths;

namespace {

// What a failed call told its caller: the kind of failure, the server's own message after it,
// and for an order update whether the server declined it ("declined") rather than the request
// failing.
struct Told {
    // Holds the name given by kindName, or "<no failure>" when the call succeeded.
    QString kind;
    QString message;
    bool declined = false;
};

// A success becomes a marker that equals no expected kind, so a call that wrongly succeeds fails
// the comparison with a readable text.
template <typename T> Told toldByResult(const Result<T>& result) {
    if (result.ok())
        return {QStringLiteral("<no failure>"), {}};
    return {kindName(result.kind()), result.serverMessage()};
}

// The task is moved into await and used up, so a caller passes a fresh one each time.
template <typename T> Told toldByTask(QCoro::Task<Result<T>>&& task) {
    return toldByResult(await(std::move(task)));
}

// An update can say no in two ways: as a failed Result, or as a successful one whose answer is
// Declined. The second is also given the kind of a refusal, so only `declined` tells them apart
// and tests must check it besides the kind.
Told toldByUpdate(const Result<UpdateAnswer>& result) {
    if (!result.ok())
        return toldByResult(result);
    const UpdateAnswer& answer = result.value();
    if (answer.kind != UpdateAnswer::Kind::Declined)
        return {QStringLiteral("<no failure>"), {}};
    return {kindName(FailureKind::Refused), answer.serverMessage, true};
}

struct Service {
    QString path;
    // Makes the request and waits for its outcome, so the route has to be set before it is called.
    std::function<Told()> call;
};

// The table is built anew on each call, which is why the lambdas copy `day`: a reference would
// dangle once this function returns. The two order updates share one path and differ only in the
// flag they pass.
QMap<QString, Service> services() {
    const QString day = QStringLiteral("2024-03-01");
    return {
        {"order update, customer",
         {kUpdate, [] { return toldByUpdate(await(ServiceUpdate().updateList({}, true))); }}},
        {"order update, office",
         {kUpdate, [] { return toldByUpdate(await(ServiceUpdate().updateList({}, false))); }}},
        {"order entry", {kAdd, [] { return toldByResult(await(ServiceAdd().addList({}))); }}},
        {"billing status",
         {QStringLiteral("/payment/getBillingStatus"),
          [] {
              return toldByTask(BillingStatusService().getBillingStatus(QStringLiteral("2024"),
                                                                        QStringLiteral("03")));
          }}},
        {"customer list",
         {QStringLiteral("/order/getInfoForCustomerDesktop"),
          [day] {
              return toldByTask(GetInfoForCustomerService::fetchList(true, true, true, true, true,
                                                                     day, day, 1, 10, 11, 55));
          }}},
        {"desk list",
         {kList,
          [day] {
              return toldByResult(await(
                  GetInfoListService::fetchList(true, true, true, true, true, true, day, day)));
          }}},
        {"car photos",
         {QStringLiteral("/image/getImage"),
          [] { return toldByTask(ImageService().fetchImages(QStringLiteral("17"))); }}},
        {"notifications",
         {QStringLiteral("/notification/getDesktopNotification"),
          [] { return toldByTask(DesktopNotificationService().fetchNotifications()); }}},
        {"single value",
         {QStringLiteral("/order/updateRegiInfoSingleValue"),
          [] {
              return toldByTask(UpdateRegiInfoSingleValue().updateRegiInfoSingleValue(
                  QStringLiteral("17"), QStringLiteral("regi_memo"), QStringLiteral("x")));
          }}},
    };
}

} // namespace

// A reply with a status other than 200 is a refusal, said as one whatever the service: never a
// reply that cannot be read, never a change made meanwhile; and when its body is a JSON object
// with a text `message`, that message goes with it for the user to read.
class TestRefusals : public ServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void aStatusIsARefusalWithTheServersWords_data() {
        // A row carries the service's name, and the test fetches the entry from the table by it.
        // The name also starts the row's title, so a failure shows which service it was.
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray saying =
            R"({"success":false,"message":"예약 접수 시각이 올바르지 않습니다."})";
        const QString said = QStringLiteral("예약 접수 시각이 올바르지 않습니다.");
        // keys() returns a list of its own, so the loop may go on after the temporary map is gone.
        // Each service gets the six rows below.
        for (const QString& service : services().keys()) {
            // Kept in a variable because addRow takes a C string, which must stay valid during the
            // call.
            const QByteArray name = service.toUtf8();
            QTest::addRow("%s: 400 saying why", name.constData())
                << service << 400 << saying << said;
            QTest::addRow("%s: 500 saying why", name.constData())
                << service << 500 << saying << said;
            // Without a `message` the reply is still a refusal, only with nothing to show the
            // user.
            QTest::addRow("%s: 400 without a word", name.constData())
                << service << 400 << QByteArray(R"({"success":false})") << QString();
            // A page instead of JSON does not change the verdict for a 500; the same kind of body
            // with a 504 counts as a gateway failure in the next test.
            QTest::addRow("%s: 500 as a page", name.constData())
                << service << 500 << QByteArray("<html>Internal Server Error</html>") << QString();
            // The body has `success` false, which is the server's own verdict, so this 502 is a
            // refusal and not a gateway failure.
            QTest::addRow("%s: 502 saying why", name.constData())
                << service << 502 << saying << said;
            // An object in place of the text is dropped, and neither turned into text nor treated
            // as an unreadable reply.
            QTest::addRow("%s: 400, message not a text", name.constData())
                << service << 400 << QByteArray(R"({"success":false,"message":{"a":1}})")
                << QString();
        }
    }
    void aStatusIsARefusalWithTheServersWords() {
        QFETCH(QString, service);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // An unknown name would give an empty entry whose call throws; the names come from the
        // same table, so each is found.
        const Service s = services().value(service);
        route(s.path, status, body);
        const Told told = s.call();
        QCOMPARE(told.kind, QStringLiteral("<refused>"));
        QCOMPARE(told.message, message);
        // An order update that was declined would show the same kind, so this proves the status
        // was reported as a failed request.
        QVERIFY(!told.declined);
    }

    // A gateway's 502 or 504 without the server's own verdict is no refusal: the server behind
    // it may have done the work, and the user must not be told it said no.
    void aGatewaysFailureIsNoRefusal_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        for (const QString& service : services().keys()) {
            const QByteArray name = service.toUtf8();
            QTest::addRow("%s: 502 empty", name.constData()) << service << 502 << QByteArray();
            QTest::addRow("%s: 504 as a page", name.constData())
                << service << 504 << QByteArray("<html>504 Gateway Time-out</html>");
            // Being a JSON object is not enough: without `success` it holds no verdict of the
            // server.
            QTest::addRow("%s: 502, an object without a verdict", name.constData())
                << service << 502 << QByteArray(R"({"error":"upstream"})");
        }
    }
    void aGatewaysFailureIsNoRefusal() {
        QFETCH(QString, service);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const Service s = services().value(service);
        route(s.path, status, body);
        const Told told = s.call();
        QCOMPARE(told.kind, QStringLiteral("<gateway>"));
        // The gateway's own words, such as "upstream" in the last row, must not be passed on as
        // the server's message.
        QCOMPARE(told.message, QString());
        QVERIFY(!told.declined);
    }

    // The customer's save is declined by the server's `success` false, which is what it says of
    // a change made meanwhile; the office's refusal it cannot read as the order is declined too.
    void anAnswerOf200FalseIsTheServersDecline_data() {
        QTest::addColumn<bool>("isCustomer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("customer, without a word")
            << true << QByteArray(R"({"success":false})") << QString();
        QTest::newRow("customer, saying why")
            << true << QByteArray(R"({"success":false,"message":"이미 배차된 운행입니다."})")
            << QStringLiteral("이미 배차된 운행입니다.");
        // infoData is null, so there is no order to take from the refusal, but its message must
        // still come through.
        QTest::newRow("office, no order to show")
            << false << QByteArray(R"({"success":false,"infoData":null,"message":"잠시 후"})")
            << QStringLiteral("잠시 후");
    }
    void anAnswerOf200FalseIsTheServersDecline() {
        QFETCH(bool, isCustomer);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        route(kUpdate, 200, body);
        // Called directly and not through the table, because the check is on the answer's own
        // kind, which Told does not keep.
        const Result<UpdateAnswer> result = await(ServiceUpdate().updateList({}, isCustomer));
        // A decline is an answer that was read, so the Result itself is a success; code that looks
        // only at ok() would take it for a saved order.
        QVERIFY(result.ok());
        QCOMPARE(int(result.value().kind), int(UpdateAnswer::Kind::Declined));
        QCOMPARE(result.value().serverMessage, message);
    }
};

DD_TEST(TestRefusals)
#include "tst_refusals.moc"
