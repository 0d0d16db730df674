/*
 * Tests the services around signing in (password login, the phone verification steps, the password
 * change) and the User record that a login returns. The record tests edit a JSON fixture loaded
 * once in initTestCase and pass it through User::fromJson and toJson. The service tests set a
 * reply on the fake server, run the call to its end, then compare both the outcome and the form
 * fields the server recorded. Tests of a lost connection point API_HOST at a closed port instead.
 * The data tables hold expected outcomes as short texts, which lets one column stand for a value
 * or a kind of failure.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "model/JsonRead.h"
#include "model/User.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"
#include "service/LoginService.h"
#include "service/SmsAuthServices.h"
#include "service/UpdatePasswordService.h"

namespace {
const QString kLogin = QStringLiteral("/users/loginByPassword");
const QString kUpdatePassword = QStringLiteral("/auth/updatePassword");

// A compact description of a sign-in outcome, so that a table can name what it expects.
QString describeLogin(const LoginOutcome& outcome) {
    if (const User* user = std::get_if<User>(&outcome))
        return QStringLiteral("user %1").arg(user->user_id);
    if (const QString* message = std::get_if<QString>(&outcome))
        return QStringLiteral("message ") + *message;
    // Neither a user nor a message: the server refused without a reason, or reported success
    // without a user.
    return QStringLiteral("nothing");
}
} // namespace

class TestSignInServices : public ServerTestBase {
    Q_OBJECT
    QByteArray user;

    // Parsed anew on each call, so a test can remove or replace keys in its copy without changing
    // what the next test starts from.
    QJsonObject userJson() const { return JsonReader::parse(user)->toObject(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        user = fixture(QStringLiteral("model/user.json"));
        // An empty fixture stops the run here, before the record tests build on it.
        QVERIFY(!user.isEmpty());
    }
    void init() { resetServer(); }

    void changedPasswordFlag_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("number 1") << QByteArray("1") << true;
        QTest::newRow("number 0") << QByteArray("0") << false;
        // Only the number 1 sets the flag. The text "1" and the boolean true read as false, but do
        // not make the record fail.
        QTest::newRow("text 1") << QByteArray("\"1\"") << false;
        QTest::newRow("boolean true") << QByteArray("true") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        // An empty array means the key is taken out of the record, which differs from the JSON
        // null of the row above.
        QTest::newRow("absent") << QByteArray() << false;
    }
    void changedPasswordFlag() {
        QFETCH(QByteArray, value);
        QJsonObject o = userJson();
        // The table holds raw JSON text. A bare value is wrapped in an array to be parsed and then
        // taken out again: "1" with its quotes becomes ["1"], and element 0 is the string.
        if (value.isEmpty())
            o.remove(QStringLiteral("changed_pwd"));
        else
            o.insert(QStringLiteral("changed_pwd"),
                     JsonReader::parse("[" + value + "]")->toArray().at(0));
        const User u = User::fromJson(o);
        QTEST(u.changed_pwd, "expected");
        // Whatever form the flag came in, it is written as a JSON boolean, so 1 goes in and true
        // comes out.
        QCOMPARE(u.toJson().toJsonValue().toObject().value(QStringLiteral("changed_pwd")),
                 QJsonValue(u.changed_pwd));
    }

    // Takes the address fields out of the record, then checks that reading still succeeds and that
    // the writer puts each of them back as empty text at its usual place.
    void writerKeepsKeyOrderAndLenientFieldsEmpty() {
        QJsonObject o = userJson();
        const QStringList lenient = {
            "BranchAddress",          "BranchAddressLat",       "BranchAddressLong",
            "user_address",           "user_address_lat",       "user_address_long",
            "branchesUpperAddrName",  "branchesMiddleAddrName", "branchesLowerAddrName",
            "branchesDetailAddrName", "userUpperAddrName",      "userMiddleAddrName",
            "userLowerAddrName",      "userDetailAddrName"};
        QCOMPARE(lenient.size(), 14);
        for (const QString& key : lenient)
            o.remove(key);
        const User u = User::fromJson(o);
        const OrderedJson written = u.toJson();
        // All 26 keys are written although 14 were missing on the way in. The first, the tenth and
        // the last are pinned as samples of the order.
        QCOMPARE(written.keys().size(), 26);
        QCOMPARE(written.keys().first(), QStringLiteral("user_phone_number"));
        QCOMPARE(written.keys().at(9), QStringLiteral("changed_pwd"));
        QCOMPARE(written.keys().last(), QStringLiteral("userDetailAddrName"));
        const QJsonObject back = written.toJsonValue().toObject();
        // An absent key would give an undefined value, which is not equal to an empty string, so
        // this also proves that the key was written.
        for (const QString& key : lenient)
            QCOMPARE(back.value(key), QJsonValue(QString()));
        QCOMPARE(back.value(QStringLiteral("user_id")), QJsonValue(7));
        // The writer gives the flag as a JSON boolean, which the reader does not take for 1.
        QCOMPARE(back.value(QStringLiteral("changed_pwd")), QJsonValue(true));
    }

    void requiredKeysFailTheRecord_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("user_level as text") << "user_level" << QByteArray("\"1\"");
        QTest::newRow("user_id missing") << "user_id" << QByteArray();
        QTest::newRow("customer_key null") << "customer_key" << QByteArray("null");
        QTest::newRow("BranchName number") << "BranchName" << QByteArray("3");
        // Lenient covers a missing key only: a value of the wrong type still fails the record.
        QTest::newRow("lenient address as number") << "user_address" << QByteArray("12");
    }
    void requiredKeysFailTheRecord() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QJsonObject o = userJson();
        if (value.isEmpty())
            o.remove(key);
        else
            o.insert(key, JsonReader::parse("[" + value + "]")->toArray().at(0));
        // One bad key fails the whole record with an exception; no half-filled User comes back.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, User::fromJson(o));
    }

    void loginOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QByteArray u = fixture(QStringLiteral("model/user.json"));
        // The fixture is set in as infoData, and its user_id of 7 gives "user 7" through
        // describeLogin.
        QTest::newRow("signed in")
            << 200 << ("{\"success\":true,\"infoData\":" + u + "}") << "user 7";
        QTest::newRow("refused with message")
            << 200 << QByteArray("{\"success\":false,\"message\":\"비밀번호가 틀렸습니다\"}")
            << "message 비밀번호가 틀렸습니다";
        QTest::newRow("refused without message")
            << 200 << QByteArray("{\"success\":false}") << "nothing";
        QTest::newRow("success without user")
            << 200 << QByteArray("{\"success\":true}") << "nothing";
        // The empty infoData lacks the required keys and would fail if it were read. Getting the
        // message shows that the user is left alone when success is false.
        QTest::newRow("refusal ignores a bad user")
            << 200 << QByteArray("{\"success\":false,\"message\":\"m\",\"infoData\":{}}")
            << "message m";
    }
    void loginOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kLogin, status, body);
        const Result<LoginOutcome> reply =
            await(LoginService().login(QStringLiteral("010-1234-5678"), QStringLiteral("a&b=c")));
        // A refusal by the server counts as a good reply: the reason travels in the outcome, not
        // in the error.
        QVERIFY2(reply.ok(), qPrintable(reply.error()));
        const LoginOutcome& outcome = reply.value();
        QTEST(describeLogin(outcome), "expected");
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        // The password holds the form's own separators. Sent unescaped, a&b=c would arrive as two
        // fields, passwrd with "a" and b with "c". The phone number keeps its hyphens.
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{{"user_phone_number", "010-1234-5678"},
                                                             {"passwrd", "a&b=c"}}));
    }

    void loginFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not json") << QByteArray("<html>");
        // Sign-in treats a success that is not a boolean as an unreadable reply, while the
        // password change below counts the same body as a refusal.
        QTest::newRow("success as text") << QByteArray("{\"success\":\"true\"}");
        QTest::newRow("user_level as text") << QByteArray(
            "{\"success\":true,\"infoData\":{\"user_phone_number\":\"1\",\"user_name\":"
            "\"a\",\"user_level\":\"1\"}}");
    }
    void loginFails() {
        QFETCH(QByteArray, body);
        server.setReply(kLogin, 200, body);
        const QString error = errorOf(LoginService().login(QString(), QString()));
        QVERIFY2(error.startsWith(QStringLiteral("Error: ")), qPrintable(error));
    }

    void loginOnAClosedPortFailsAsTransport() {
        // The address is switched before the service is called, so the request meets a port where
        // nothing listens.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        QCOMPARE(errorOf(LoginService().login(QString(), QString())),
                 QStringLiteral("<transport>"));
    }

    void verificationSteps_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("existing user")
            << "exists" << 200 << QByteArray("EXISTING_USER") << "EXISTING_USER";
        // The body alone would pass as a good answer, so this row shows that the status decides
        // first.
        QTest::newRow("exists 500")
            << "exists" << 500 << QByteArray("EXISTING_USER") << "<refused>";
        QTest::newRow("sms ok") << "sms" << 200 << QByteArray("OK") << "OK";
        // The reply text is handed back untrimmed, so a caller that compares it with "OK" would
        // not match this one.
        QTest::newRow("sms ok with newline") << "sms" << 200 << QByteArray("OK\n") << "OK\n";
        QTest::newRow("code 404") << "code" << 404 << QByteArray("OK") << "<refused>";
        // A wrong code is still a successful call. The caller has to look at the text, not just at
        // ok().
        QTest::newRow("code wrong") << "code" << 200 << QByteArray("WRONG_CODE") << "WRONG_CODE";
    }
    void verificationSteps() {
        QFETCH(QString, step);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const QHash<QString, QString> paths = {{"exists", "/auth/checkExistingUser"},
                                               {"sms", "/auth/requestSmsAuth"},
                                               {"code", "/auth/checkAuthCode"}};
        server.setReply(paths.value(step), FakeReply::text(body, status));
        const QString phone = QStringLiteral("01012345678");
        Result<QString> reply;
        if (step == QLatin1String("exists"))
            reply = await(CheckExistingUserService().checkExistingUser(phone));
        else if (step == QLatin1String("sms"))
            reply = await(RequestSmsService().requestSmsService(phone));
        else
            reply = await(CheckAuthCodeService().checkAuthCode(phone, QStringLiteral("123456")));
        // One column serves both ends: the reply's text when the call succeeded, otherwise the
        // name of the failure's kind.
        QTEST(reply.ok() ? reply.value() : kindName(reply.kind()), "expected");
        // The three steps send the phone number under the same field name; only the code check
        // adds a second field.
        QList<QPair<QString, QString>> form = {{"phone", phone}};
        if (step == QLatin1String("code"))
            form.append(qMakePair(QStringLiteral("code"), QStringLiteral("123456")));
        QCOMPARE(server.lastRequest().path, paths.value(step));
        QCOMPARE(server.lastRequest().form(), form);
    }

    void verificationOnAClosedPortFails() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        QCOMPARE(errorOf(CheckExistingUserService().checkExistingUser(QStringLiteral("1"))),
                 QStringLiteral("<transport>"));
        QCOMPARE(errorOf(RequestSmsService().requestSmsService(QStringLiteral("1"))),
                 QStringLiteral("<transport>"));
        QCOMPARE(
            errorOf(CheckAuthCodeService().checkAuthCode(QStringLiteral("1"), QStringLiteral("2"))),
            QStringLiteral("<transport>"));
    }

    void passwordUpdate_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // the server's message, or the kind of failure
        QTest::addColumn<QString>("error");
        QTest::newRow("done") << 200 << QByteArray("{\"success\":true,\"message\":\"변경\"}")
                              << "변경"
                              << "";
        // The error quotes the server's message as JSON, so no becomes "no" in quotes, and a
        // missing message in the next row reads null.
        QTest::newRow("refused") << 200 << QByteArray("{\"success\":false,\"message\":\"no\"}")
                                 << "<refused>"
                                 << "refused: \"no\"";
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\"}") << "<refused>"
            << "refused: null";
        // The body claims success, but the status wins and the error is a fixed text.
        QTest::newRow("500") << 500 << QByteArray("{\"success\":true}") << "<refused>"
                             << "Server error";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << "<unreadable>"
                                  << "An error occurred: the reply is not JSON";
    }
    void passwordUpdate() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kUpdatePassword, status, body);
        const Result<QString> r = await(UpdatePasswordService().updatePassword(
            QStringLiteral("01012345678"), QStringLiteral("새 비밀번호")));
        QTEST(r.ok() ? r.value() : kindName(r.kind()), "outcome");
        // Read after a success too, where it must be empty.
        QTEST(r.error(), "error");
        QCOMPARE(server.lastRequest().form(),
                 (QList<QPair<QString, QString>>{{"user_phone_number", "01012345678"},
                                                 {"new_password", "새 비밀번호"}}));
    }

    void passwordUpdateOnAClosedPortIsAFailureNotAnError() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const Result<QString> r =
            await(UpdatePasswordService().updatePassword(QStringLiteral("1"), QStringLiteral("2")));
        QVERIFY(!r.ok());
        // An unreadable reply has an error with the same opening words, so the kind is what tells
        // a lost connection from it.
        QCOMPARE(r.kind(), FailureKind::NoConnection);
        QVERIFY(r.error().startsWith(QStringLiteral("An error occurred: ")));
    }
};

DD_TEST(TestSignInServices)
#include "tst_signinservices.moc"
