/*
 * Checks that a service call fails, and keeps the server's own words, when the reply has an error
 * status and a JSON message. Each table row names a service by a plain word, and serverWordsCall
 * turns it into a path to arm on the fake server and a closure that runs the service. The closures
 * bring their differently typed results down to one type, so a single test body serves all the
 * rows.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "employees/service/BillingStatusService.h"
#include "service/GenerateTokenService.h"
#include "service/LoginService.h"
#include "service/NoticeServices.h"

#include <functional>

namespace {
// A service run as the table names it, its value forgotten: only how it failed is looked at.
struct ServerWordsCall {
    QString path;
    std::function<ServiceOutcome<bool>()> run;
};

// A value that was present becomes true whatever it held, even a false, so the result tells only
// that there was one. The failure's kind, text and server message are copied unchanged.
template <typename T> ServiceOutcome<bool> serverWordsFailureOf(ServiceOutcome<T> out) {
    ServiceOutcome<bool> kept;
    kept.done = out.done;
    if (out.value)
        kept.value = true;
    kept.error = out.error;
    kept.kind = out.kind;
    kept.serverMessage = out.serverMessage;
    return kept;
}

ServerWordsCall serverWordsCall(const QString& service) {
    if (service == u"sign-in")
        return {QStringLiteral("/users/loginByPassword"), [] {
                    return serverWordsFailureOf(outcomeOf(LoginService().login(
                        QStringLiteral("010-1234-5678"), QStringLiteral("secret"))));
                }};
    if (service == u"page link")
        return {QStringLiteral("/token/generateToken"), [] {
                    return serverWordsFailureOf(
                        outcomeOf(GenerateTokenService().generateToken(QStringLiteral("31"))));
                }};
    if (service == u"billing record")
        return {QStringLiteral("/payment/updateBillingStatus"), [] {
                    OrderedJson info = OrderedJson::object();
                    info.insert(QStringLiteral("branch_id"), 8);
                    return serverWordsFailureOf(
                        outcomeOf(BillingStatusService().billingStatusUpdate({105}, info)));
                }};
    // The fallback: "notice board" is not compared with anything. A new table word needs its own
    // branch above, or it would run the notice service.
    return {QStringLiteral("/notice/getNotice"),
            [] { return serverWordsFailureOf(outcomeOf(GetNoticeService().getNotice(7, true))); }};
}
} // namespace

// A server that answers with an error status and says why in its JSON `message`: every service
// hands the refusal back with those words, for the page to say.
class TestServerWords : public ServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void errorStatusCarriesTheServersMessage_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("status");
        QTest::newRow("sign-in, 400") << "sign-in" << 400;
        QTest::newRow("sign-in, 500") << "sign-in" << 500;
        QTest::newRow("page link, 500") << "page link" << 500;
        QTest::newRow("billing record, 500") << "billing record" << 500;
        QTest::newRow("notice board, 500") << "notice board" << 500;
    }
    void errorStatusCarriesTheServersMessage() {
        QFETCH(QString, service);
        QFETCH(int, status);
        const ServerWordsCall call = serverWordsCall(service);
        const QString said = QStringLiteral("점검 중입니다. 10시에 다시 시도해 주세요.");
        // The reply has to be set before the closure runs, since the closure sends the request at
        // once.
        server.setReply(call.path, status,
                        QByteArray(R"({"success":false,"message":")") + said.toUtf8() + "\"}");
        const ServiceOutcome<bool> out = call.run();
        QVERIFY(out.done);
        QVERIFY2(out.raised(), "an error status is no answer");
        QCOMPARE(out.kind, FailureKind::Refused);
        // Compared whole and in Korean, so a message cut short or decoded with the wrong charset
        // fails here.
        QCOMPARE(out.serverMessage, said);
        // One request exactly: an error status must not make the service try again.
        QCOMPARE(server.requestsTo(call.path).size(), 1);
    }
};

DD_TEST(TestServerWords)
#include "tst_serverwords.moc"
