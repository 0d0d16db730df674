/*
 * Calls the services for companies, branches, users, customers and delay times against a fake HTTP
 * server and checks both sides of each exchange: the request that went out and the outcome made of
 * the reply. Most tests are tables: a _data slot lists a status, a body and the expected outcome,
 * and the slot of the same name sets the reply, awaits the service and compares. Status 0 in a
 * table stands for a server that cannot be reached, so the slots that look at the recorded request
 * skip it for such rows. The server and the API_HOST setting are shared by the slots, so each test
 * sets its reply or address before it calls a service.
 */
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "employees/service/AddNewBranchService.h"
#include "employees/service/AddNewCompanyService.h"
#include "employees/service/AddNewUserService.h"
#include "employees/service/DeleteMemberService.h"
#include "employees/service/EditBranchService.h"
#include "employees/service/EditCompanyService.h"
#include "employees/service/EditUserService.h"
#include "employees/service/GetAllCompanyInfoService.h"
#include "employees/service/GetLevelDelayTimeService.h"
#include "service/AddNewCustomerService.h"
#include "service/GetCompanyInfoService.h"

#include <ctime>

namespace {

// Sample for both adding and editing a company. The name holds an ampersand, which separates
// fields in a form body, so it arrives whole only if the value is percent-encoded. Of the
// additional info names only the first is set, yet kCompanyKeys expects all six to be sent.
AddNewCompanyInfo company() {
    AddNewCompanyInfo c;
    c.CompanyID = QStringLiteral("3");
    c.CompanyName = QStringLiteral("한빛 & 물류");
    c.CompanyLevel = QStringLiteral("1");
    c.saveOrNot = true;
    c.additionalInfoName1 = QStringLiteral("사번");
    return c;
}

// The coordinates and the split address names that kBranchKeys lists are not filled in here, so
// the write tests also show that a field without a value is still sent under its key.
AddNewBranchInfo branch() {
    AddNewBranchInfo b;
    b.BranchID = QStringLiteral("8");
    b.CompanyID = QStringLiteral("3");
    b.BranchName = QStringLiteral("강남지점");
    b.BranchType = QStringLiteral("계약업체");
    b.BranchAddress = QStringLiteral("서울 강남구 역삼동 1");
    return b;
}

// user_id is left unset on purpose of use: adding a user sends it empty, while the edits set it to
// 17 on their own copy.
AddNewUserInfo newUser() {
    AddNewUserInfo u;
    u.company_id = QStringLiteral("3");
    u.branch_id = QStringLiteral("8");
    u.user_name = QStringLiteral("김하늘");
    u.user_phone_number = QStringLiteral("01012345678");
    u.user_level = QStringLiteral("2");
    return u;
}

// Keys in the order they must appear in the request. QStringList equality covers order and count,
// so a renamed, dropped, extra or moved field fails the comparison. Adding a field to a request
// means adding it here at the same position.
const QStringList kCompanyKeys = {
    "CompanyID",           "CompanyName",         "CompanyLevel",        "saveOrNot",
    "additionalInfoName1", "additionalInfoName2", "additionalInfoName3", "additionalInfoName4",
    "additionalInfoName5", "additionalInfoName6"};
const QStringList kBranchKeys = {"BranchID",          "CompanyID",     "BranchName",
                                 "BranchType",        "BranchAddress", "BranchAddressLat",
                                 "BranchAddressLong", "upperAddrName", "middleAddrName",
                                 "lowerAddrName",     "detailAddrName"};
// Used for the form of editUser and for the JSON body of addNewUser. The order is not
// alphabetical, whereas a QJsonObject sorts its keys, so building the JSON from a plain
// QJsonObject would break the addNewUser check.
const QStringList kUserKeys = {"user_id",
                               "company_id",
                               "branch_id",
                               "user_position",
                               "user_phone_number",
                               "user_name",
                               "user_level",
                               "user_id_number",
                               "user_address",
                               "user_address_lat",
                               "user_address_long",
                               "user_memo",
                               "user_drive_license",
                               "upperAddrName",
                               "middleAddrName",
                               "lowerAddrName",
                               "detailAddrName"};
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration on one object, so what initTestCase sets up holds for all of them. A slot ending in
// _data is not a test itself but fills the table for its namesake.
class TestOrganisationServices : public ServerTestBase {
    Q_OBJECT

    // One register write by name, as the register sends it.
    QCoro::Task<Result<bool>> write(const QString& operation) {
        // The names must match the operation column of registerWrites_data. Anything but the four
        // names compared here ends in editUser, so a misspelt name would send a user edit instead
        // of failing at once.
        if (operation == QLatin1String("addNewCompany"))
            return AddNewCompanyService().addNewCompany(company());
        if (operation == QLatin1String("editCompany"))
            return EditCompanyService().editCompany(company());
        if (operation == QLatin1String("addNewBranch"))
            return AddNewBranchService().addNewBranch(branch());
        if (operation == QLatin1String("editBranch"))
            return EditBranchService().editBranch(branch());
        // newUser() has no id, and an edit has to say which user it means.
        AddNewUserInfo user = newUser();
        user.user_id = QStringLiteral("17");
        return EditUserService().editUser(user);
    }

private Q_SLOTS:
    void initTestCase() {
        // A failed QVERIFY leaves the slot, and Qt Test runs no test slot after a failed
        // initTestCase, so no service is called without a running server.
        QVERIFY(startServer());
        // Fixes the local time zone, so that local times come out alike on every machine.
        qputenv("TZ", "Asia/Seoul");
        // Makes the C library read TZ again; a zone it has already loaded need not change with the
        // environment variable alone.
        tzset();
    }
    // Qt Test calls this before each row of a table as well as before each plain slot, so a row
    // cannot rely on a reply set by the row before it.
    void init() { resetServer(); }

    void memberDirectory() {
        server.setReply(QStringLiteral("/companies/getCompanyInfo"), 200,
                        fixture(QStringLiteral("service/companyinfo.json")));
        const auto result = await(GetCompanyInfoService::fetchGetCompanyInfo());
        QVERIFY(result.ok());
        // Has to stand before the indexing: a mismatch leaves the slot, so entries 0 and 1 are
        // read only when both exist.
        QCOMPARE(result.value().size(), 2);
        const InfoDatum& known = result.value()[0];
        QCOMPARE(known.user_id, QStringLiteral("17"));
        QCOMPARE(known.CompanyID, QStringLiteral("3"));
        QCOMPARE(known.user_level, QStringLiteral("2"));
        QCOMPARE(known.CompanyLevel, QStringLiteral("1"));
        QCOMPARE(known.user_regidate, QStringLiteral("2024-03-01 09:00:00"));
        QCOMPARE(known.one_of_address, QStringLiteral("서울 강남구 역삼동 1"));
        // The second entry pins the fallbacks, which differ by field: the ids are the text "null",
        // the company and user names are 미등록, and CompanyLevel is empty. Code that looks for an
        // absent id must therefore compare with "null" and not test for an empty string. QCOMPARE
        // takes a null and an empty QString as equal.
        const InfoDatum& bare = result.value()[1];
        QCOMPARE(bare.user_id, QStringLiteral("null"));
        QCOMPARE(bare.BranchID, QStringLiteral("null"));
        QCOMPARE(bare.CompanyName, QStringLiteral("미등록"));
        QCOMPARE(bare.user_name, QStringLiteral("미등록"));
        QCOMPARE(bare.CompanyLevel, QString());
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, QStringLiteral("/companies/getCompanyInfo"));
    }

    // Every failure is the empty list, told apart from an empty register by its error.
    void memberDirectoryFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty register")
            << 200 << QByteArray(R"({"success":true,"infoData":[]})") << true;
        // The refusal and the empty register carry the same empty list; only the success flag
        // parts them.
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"infoData":[]})")
                                 << false;
        // success has to be the JSON value true; the text "true" does not count.
        QTest::newRow("success as text")
            << 200 << QByteArray(R"({"success":"true","infoData":[]})") << false;
        // Only status 200 is taken. The body is the one that passes in the first row, so the
        // status alone makes this fail.
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true,"infoData":[]})") << false;
        QTest::newRow("500") << 500 << QByteArray("boom") << false;
        QTest::newRow("not json") << 200 << QByteArray("oops") << false;
        // One field of the wrong type fails the whole reply; the row is neither skipped nor read
        // with a blank name.
        QTest::newRow("name as number")
            << 200 << QByteArray(R"({"success":true,"infoData":[{"user_name":7}]})") << false;
        QTest::newRow("closed port") << 0 << QByteArray() << false;
    }
    void memberDirectoryFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        route(QStringLiteral("/companies/getCompanyInfo"), status, body);
        const auto r = resultOutcomeOf(GetCompanyInfoService::fetchGetCompanyInfo());
        // The service reports failures inside the Result, so an exception here is a fault of its
        // own, even in rows that expect a failure.
        QVERIFY2(!r.raised(), qPrintable(r.error));
        QCOMPARE(r.value->ok(), ok);
        // Checked for good and failed rows alike: value() must stay readable and empty beside an
        // error.
        QVERIFY(r.value->value().isEmpty());
    }

    // The expected text gives each company as id, branch id and additional info flag, with "-" for
    // no branch id: "4:-:false" is company 4 without a branch. Unlike the member directory, a
    // refusal, a 201 and a 500 all come back as an empty list without an error, while an
    // unreadable 200 body or a row without CompanyID raises.
    void companyRegister_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two rows") << 200 << fixture(QStringLiteral("service/allcompany.json"))
                                  << "3:8:true 4:-:false";
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"infoData":[]})") << "";
        QTest::newRow("201") << 201 << fixture(QStringLiteral("service/allcompany.json")) << "";
        QTest::newRow("500") << 500 << QByteArray("boom") << "";
        QTest::newRow("row without CompanyID")
            << 200 << QByteArray(R"({"success":true,"infoData":[{"CompanyName":"가"}]})")
            << "<error>";
        QTest::newRow("not json") << 200 << QByteArray("oops") << "<error>";
        QTest::newRow("closed port") << 0 << QByteArray() << "<transport>";
    }
    void companyRegister() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        route(QStringLiteral("/companies/getAllCompanyInfo"), status, body);
        const auto r = outcomeOf(GetAllCompanyInfoService().getAllCompanyInfo());
        QString got;
        // A lost connection is picked out before the general case, so that it gets its own marker
        // and cannot pass for an unreadable reply.
        if (r.transport) {
            got = QStringLiteral("<transport>");
        } else if (r.raised()) {
            got = QStringLiteral("<error>");
        } else {
            QStringList rows;
            // BranchID may be unset, so it is dereferenced only after the test for it.
            for (const AllCompany& c : *r.value)
                rows << QStringLiteral("%1:%2:%3")
                            .arg(QString::number(c.CompanyID),
                                 c.BranchID ? QString::number(*c.BranchID) : QStringLiteral("-"),
                                 c.hasAdditionalInfo ? QStringLiteral("true")
                                                     : QStringLiteral("false"));
            got = rows.join(u' ');
        }
        QCOMPARE(got, expected);
        // With a closed port no request was recorded, so there is nothing to look at.
        if (status != 0)
            QCOMPARE(server.lastRequest().method, QByteArray("GET"));
    }

    // The five writes share one contract; editCompany and addNewBranch also log the server's
    // answer. A 200 answer that cannot be read is no refusal: the write may have been taken.
    void registerWrites_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("debugLine");
        // Crossed with the outcomes below, five operations by six outcomes give 30 rows, named
        // like "editBranch refusal". A new write needs an entry here and a branch in write().
        const struct {
            const char* operation;
            const char* path;
            QStringList keys;
        } operations[] = {
            {"addNewCompany", "/companies/addNewCompany", kCompanyKeys},
            {"editCompany", "/companies/editCompany", kCompanyKeys},
            {"addNewBranch", "/companies/addNewBranch", kBranchKeys},
            {"editBranch", "/companies/editBranch", kBranchKeys},
            {"editUser", "/companies/editUser", kUserKeys},
        };
        // debugLine is the tail of a pattern, to which the loop adds the operation: for
        // editCompany the refusal becomes "^editCompany refused: 중복된 이름$". A nullptr means that no
        // log line is awaited for that outcome.
        const struct {
            const char* name;
            int status;
            QByteArray body;
            const char* expected;
            const char* debugLine;
        } outcomes[] = {
            {"success", 200, R"({"success":true})", "true", "success$"},
            {"refusal", 200, R"({"success":false,"message":"중복된 이름"})", "false",
             "refused: 중복된 이름$"},
            {"success as text", 200, R"({"success":"true"})", "unreadable", nullptr},
            {"201", 201, R"({"success":true})", "false", "statusCode 201$"},
            {"500", 500, "boom", "false", "statusCode 500$"},
            {"not json", 200, "oops", "unreadable", nullptr},
        };
        for (const auto& op : operations) {
            // Only these two operations get a pattern. Qt Test fails a test whose awaited message
            // never comes, so a pattern on a write that does not log would break its rows. The
            // QByteArray makes this a comparison of text; two bare char pointers would be compared
            // by address.
            const bool logs = QByteArray(op.operation) == "editCompany" ||
                              QByteArray(op.operation) == "addNewBranch";
            for (const auto& o : outcomes)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(op.operation, o.name)))
                    << op.operation << op.path << op.keys << o.status << o.body
                    << QString::fromLatin1(o.expected)
                    << (logs && o.debugLine ? QStringLiteral("^%1 ").arg(op.operation) + o.debugLine
                                            : QString());
        }
    }
    // No reply is no refusal: a register write that never reached the server raises, so that
    // the page says the server could not be reached.
    void registerWritesWithoutAServerRaise() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        for (const char* operation :
             {"addNewCompany", "editCompany", "addNewBranch", "editBranch", "editUser"}) {
            const auto r = outcomeOf(write(QString::fromLatin1(operation)));
            // Asks for a transport failure and not just any exception, so an unreadable reply
            // could not satisfy it. The operation is the failure text, since the loop has no row
            // names to tell the writes apart.
            QVERIFY2(r.transport, operation);
        }
    }

    void registerWrites() {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(QString, debugLine);
        route(path, status, body);
        // Must be set before the call, because the message is written while the request runs. It
        // also acts as a check: the row fails if no warning matches the pattern.
        if (!debugLine.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(debugLine));
        const auto r = outcomeOf(write(operation));
        if (expected == QStringLiteral("unreadable")) {
            // The reply did arrive, so the exception must not be reported as a lost connection.
            QVERIFY(r.raised() && !r.transport);
        } else {
            QVERIFY2(!r.raised(), qPrintable(r.error));
            QCOMPARE(*r.value, expected == QStringLiteral("true"));
        }
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, path);
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        QCOMPARE(req.formKeys(), keys);
    }

    // registerWrites checks which keys are sent; this checks the values under them, for one
    // company form and one user form.
    void registerFormValues() {
        server.setReply(QStringLiteral("/companies/addNewCompany"), 200, R"({"success":true})");
        server.setReply(QStringLiteral("/companies/editUser"), 200, R"({"success":true})");
        QVERIFY(*outcomeOf(AddNewCompanyService().addNewCompany(company())).value);
        // Kept as a copy, because the editUser call further down becomes the last request.
        const RecordedRequest sent = server.lastRequest();
        // Had the ampersand gone out unescaped, the field would end after "한빛".
        QCOMPARE(sent.formValue(QStringLiteral("CompanyName")), QStringLiteral("한빛 & 물류"));
        // The flag is sent as 1, not as the word true.
        QCOMPARE(sent.formValue(QStringLiteral("saveOrNot")), QStringLiteral("1"));
        QCOMPARE(sent.formValue(QStringLiteral("additionalInfoName1")), QStringLiteral("사번"));
        QCOMPARE(sent.formValue(QStringLiteral("additionalInfoName2")), QString());
        AddNewUserInfo user = newUser();
        user.user_id = QStringLiteral("17");
        QVERIFY(*outcomeOf(EditUserService().editUser(user)).value);
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("user_id")), QStringLiteral("17"));
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("user_name")),
                 QStringLiteral("김하늘"));
    }

    // "added" or "declined" with the reply's userId, or the kind of a failed request and what
    // a refusing server said.
    void addNewUser_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("added") << 200 << QByteArray(R"({"success":true,"userId":57})")
                               << "added 57";
        // A refusal with status 200 is an answer and not a failed request: nothing is raised, and
        // the user is reported as not added.
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"message":"중복"})")
                                 << "declined null";
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true,"userId":57})") << "<refused>";
        // Any status but 200 is a failed request, yet the server's message is still taken from the
        // body and follows the kind in the expected text. The 500 row has no JSON to read, so its
        // kind stands alone.
        QTest::newRow("409 saying why")
            << 409 << QByteArray(R"({"success":false,"message":"이미 등록된 연락처"})")
            << "<refused>이미 등록된 연락처";
        QTest::newRow("500") << 500 << QByteArray("boom") << "<refused>";
        // A success flag of the wrong type is unreadable here, whereas addNewCustomer takes the
        // same thing as a refusal.
        QTest::newRow("success as text")
            << 200 << QByteArray(R"({"success":"true","userId":57})") << "<unreadable>";
        QTest::newRow("not json") << 200 << QByteArray("oops") << "<unreadable>";
    }
    void addNewUser() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        route(QStringLiteral("/users/addNewUser"), status, body);
        // Given as plain text, the message must match in full and not just in part: for the 409
        // row it is exactly "addNewUser statusCode: 409", so the server's reason is not part of
        // that line.
        if (status != 200)
            QTest::ignoreMessage(
                QtWarningMsg, qPrintable(QStringLiteral("addNewUser statusCode: %1").arg(status)));
        const auto r = outcomeOf(AddNewUserService().addNewUser(newUser()));
        QVERIFY(r.done);
        QVERIFY2(!r.foreign, qPrintable(r.error));
        // Holds the text of a failed request and is replaced below when nothing was raised.
        QString got = r.told();
        if (!r.raised()) {
            // The refusal reply has no userId, and the service has to turn that into a JSON null.
            // An undefined QJsonValue is not isNull(), and toInteger() would give 0 for it, so the
            // row would read "declined 0" instead of "declined null".
            const QJsonValue id = r.value->userId;
            got = (r.value->added ? QStringLiteral("added ") : QStringLiteral("declined ")) +
                  (id.isNull() ? QStringLiteral("null") : QString::number(id.toInteger()));
        }
        QTEST(got, "expected");
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/users/addNewUser"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.jsonKeys(), kUserKeys);
        // A new user goes out with an empty id.
        QVERIFY(req.body.startsWith(R"({"user_id":"","company_id":"3","branch_id":"8",)"));
        // Compared after parsing, so the check does not depend on whether the Hangul is sent as it
        // is or escaped.
        QCOMPARE(req.json().object().value(QStringLiteral("user_name")).toString(),
                 QStringLiteral("김하늘"));
    }

    // Kept out of the addNewUser table, because that slot awaits a status line for every status
    // but 200 and then reads the recorded request, and neither exists without a connection.
    void addNewUserOnAClosedPort() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        QVERIFY(outcomeOf(AddNewUserService().addNewUser(newUser())).transport);
    }

    // The reply is read by the reader's rules whatever its status: ids keep their text form.
    void addNewCustomer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");       // empty when not registered
        QTest::addColumn<FailureKind>("kind");      // when not registered
        QTest::addColumn<QString>("serverMessage"); // when not registered
        const QStringList none;
        const FailureKind refused = FailureKind::Refused;
        const FailureKind unreadable = FailureKind::Unreadable;
        // The ids column also decides whether a row counts as registered. The kind given in
        // registered rows only fills the column and is not compared.
        QTest::newRow("registered")
            << 200 << QByteArray(R"({"success":true,"user_id":90,"branch_id":12})")
            << QStringList{"90", "12"} << refused << QString();
        // An id sent as text keeps its leading zeros: "0012" must not turn into 12.
        QTest::newRow("ids as texts")
            << 200 << QByteArray(R"({"success":true,"user_id":"90","branch_id":"0012"})")
            << QStringList{"90", "0012"} << refused << QString();
        // The number's own spelling is kept, so 90.0 stays "90.0". Reading it as a double and
        // printing it would give "90".
        QTest::newRow("whole reals keep their form")
            << 200 << QByteArray(R"({"success":true,"user_id":90.0,"branch_id":127.0})")
            << QStringList{"90.0", "127.0"} << refused << QString();
        // The success flag decides here and not the status, so a 201 is a registration. Absent ids
        // come out as the text "null".
        QTest::newRow("ids missing, 201") << 201 << QByteArray(R"({"success":true})")
                                          << QStringList{"null", "null"} << refused << QString();
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"message":"중복"})")
                                 << none << refused << u"중복"_qs;
        // By the same rule a 500 with a readable refusal is handled like any refusal, message
        // included.
        QTest::newRow("500 with a refusal")
            << 500 << QByteArray(R"({"success":false,"message":"x"})") << none << refused << "x";
        // A message that is not text is dropped, and the refusal itself stands.
        QTest::newRow("a number as message")
            << 200 << QByteArray(R"({"success":false,"message":127.0})") << none << refused
            << QString();
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","user_id":9})")
                                         << none << refused << QString();
        // A repeated key makes the whole reply unreadable; neither 9 nor 10 is chosen.
        QTest::newRow("user_id given twice")
            << 200 << QByteArray(R"({"success":true,"user_id":9,"user_id":10})") << none
            << unreadable << QString();
        QTest::newRow("not json") << 200 << QByteArray("oops") << none << unreadable << QString();
        QTest::newRow("bare array") << 200 << QByteArray("[]") << none << unreadable << QString();
        QTest::newRow("closed port")
            << 0 << QByteArray() << none << FailureKind::NoConnection << QString();
    }
    void addNewCustomer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(FailureKind, kind);
        route(QStringLiteral("/users/addNewCustomer"), status, body);
        // A failure on the way is logged; a refusal is an answer.
        if (ids.isEmpty() && kind != FailureKind::Refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^AddError: ")));
        const auto r = resultOutcomeOf(AddNewCustomerService().addNewCustomer(
            QStringLiteral("3"), QStringLiteral("한빛물류"), QStringLiteral("8"),
            QStringLiteral("강남지점"), QStringLiteral("김하늘"), QStringLiteral("01012345678"),
            QStringLiteral("일반")));
        QVERIFY2(!r.raised(), qPrintable(r.error));
        const Result<NewCustomer>& added = *r.value;
        // From here on ok() and a filled ids column agree, so ids.at(0) and ids.at(1) exist in the
        // branch that reads them.
        QCOMPARE(added.ok(), !ids.isEmpty());
        if (added.ok()) {
            QCOMPARE(added.value().userId, ids.at(0));
            QCOMPARE(added.value().branchId, ids.at(1));
        } else {
            QCOMPARE(added.kind(), kind);
            QTEST(added.serverMessage(), "serverMessage");
        }
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/users/addNewCustomer"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The branch type is sent before the phone number, although it is passed after it.
        QCOMPARE(req.form(),
                 (QList<QPair<QString, QString>>{{"company_id", "3"},
                                                 {"company_name", "한빛물류"},
                                                 {"branch_id", "8"},
                                                 {"branch_name", "강남지점"},
                                                 {"user_name", "김하늘"},
                                                 {"branch_type", "일반"},
                                                 {"user_phone_number", "01012345678"}}));
    }

    // The answer is the bare body and not an object: it counts as deleted only with status 200 and
    // the exact four bytes "true". Nothing is trimmed, so a trailing line break already makes it
    // false, and so does a JSON success object.
    void deleteMember_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("true") << 200 << QByteArray("true") << "true";
        QTest::newRow("true and a line break") << 200 << QByteArray("true\n") << "false";
        QTest::newRow("success object") << 200 << QByteArray(R"({"success":true})") << "false";
        QTest::newRow("false") << 200 << QByteArray("false") << "false";
        QTest::newRow("empty") << 200 << QByteArray() << "false";
        QTest::newRow("201 true") << 201 << QByteArray("true") << "false";
        QTest::newRow("500 true") << 500 << QByteArray("true") << "false";
        QTest::newRow("closed port") << 0 << QByteArray() << "<transport>";
    }
    void deleteMember() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // 0 is no HTTP status, so it never becomes a reply; the service is pointed at a closed
        // address instead.
        if (status == 0)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(QStringLiteral("/users/deleteMember"), FakeReply::text(body, status));
        const auto r = outcomeOf(
            DeleteMemberService().deleteMember(QStringLiteral("17"), QStringLiteral("user")));
        const QString got = r.transport  ? QStringLiteral("<transport>")
                            : r.raised() ? QStringLiteral("<error>")
                            : *r.value   ? QStringLiteral("true")
                                         : QStringLiteral("false");
        QCOMPARE(got, expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/users/deleteMember"));
        QCOMPARE(req.method, QByteArray("DELETE"));
        QCOMPARE(req.header("Content-Type"), kFormType);
        // The id and type travel as form fields with the DELETE request, in this order.
        QCOMPARE(req.form(), (QList<QPair<QString, QString>>{{"id", "17"}, {"type", "user"}}));
    }

    void levelDelayTimes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // "id:level:delay ..." or "<kind>" of the failure
        QTest::addColumn<QString>("expected");
        // True where the service writes a warning: for an unreadable body and a lost connection,
        // but not for a refusal by status.
        QTest::addColumn<bool>("logged");
        // The server's order is kept: id 2 comes before id 1 in the reply and in the result, so
        // nothing sorts the rows.
        QTest::newRow("rows")
            << 200 << QByteArray(R"([{"id":2,"level":1,"delay":10},{"id":1,"level":0,"delay":5}])")
            << "2:1:10 1:0:5" << false;
        // An empty array is a good reply with no rows, and its expected text is empty, unlike the
        // failures, which name their kind.
        QTest::newRow("no rows") << 200 << QByteArray("[]") << "" << false;
        QTest::newRow("201") << 201 << QByteArray("[]") << "<refused>" << false;
        QTest::newRow("500") << 500 << QByteArray("boom") << "<refused>" << false;
        QTest::newRow("object, not array")
            << 200 << QByteArray(R"({"success":true,"infoData":[]})") << "<unreadable>" << true;
        // A delay given as text is not converted; it makes the whole list unreadable.
        QTest::newRow("delay as text")
            << 200 << QByteArray(R"([{"id":1,"level":0,"delay":"5"}])") << "<unreadable>" << true;
        QTest::newRow("not json") << 200 << QByteArray("oops") << "<unreadable>" << true;
        QTest::newRow("closed port") << 0 << QByteArray() << "<no connection>" << true;
    }
    void levelDelayTimes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(bool, logged);
        route(QStringLiteral("/users/getLevelDelayTime"), status, body);
        if (logged)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^getLevelDelayTime error: ")));
        const auto r = resultOutcomeOf(GetLevelDelayTimeService().getLevelDelayTime());
        QVERIFY2(!r.raised(), qPrintable(r.error));
        // Stands for failed replies and is overwritten with the rows when the reply was good.
        QString got = kindName(r.value->kind());
        if (r.value->ok()) {
            QStringList rows;
            for (const DelayTime& d : r.value->value())
                rows << QStringLiteral("%1:%2:%3").arg(d.id).arg(d.level).arg(d.delay);
            got = rows.join(u' ');
        } else {
            QVERIFY(r.value->value().isEmpty());
        }
        QCOMPARE(got, expected);
        if (status != 0) {
            QCOMPARE(server.lastRequest().method, QByteArray("GET"));
            QCOMPARE(server.lastRequest().path, QStringLiteral("/users/getLevelDelayTime"));
        }
    }

    void saveLevelDelayTimes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // "saved" or "<kind>" and the server's message
        QTest::addColumn<QString>("debugLine");
        // With status 200 the body need not be JSON: an empty one and plain text both count as
        // saved. Only a body that says it refuses changes that.
        QTest::newRow("empty body") << 200 << QByteArray() << "saved"
                                    << "";
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true})") << "saved"
                                 << "";
        QTest::newRow("plain text") << 200 << QByteArray("saved") << "saved"
                                    << "";
        // A refusal in a status-200 reply is not a save.
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success":false,"message":"권한 없음"})")
                                 << "<refused>권한 없음"
                                 << "^saveLevelDelayTimes refused: 권한 없음$";
        // A success flag does not help here, since any status but 200 is a refusal. The kind has
        // no message after it because the body gives none.
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true})") << "<refused>"
                             << "^saveLevelDelayTimes statusCode: 201$";
        QTest::newRow("500") << 500 << QByteArray() << "<refused>"
                             << "^saveLevelDelayTimes statusCode: 500$";
        // This pattern has no "$", because the text of the connection error follows the prefix and
        // is not fixed by the test.
        QTest::newRow("closed port") << 0 << QByteArray() << "<no connection>"
                                     << "^saveLevelDelayTimes error: ";
    }
    void saveLevelDelayTimes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(QString, debugLine);
        route(QStringLiteral("/users/saveLevelDelayTimes"), status, body);
        if (!debugLine.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(debugLine));
        // The values are given in the order id, level, delay. DelayTime{2, 1, 10} must come out as
        // id 2, level 1, delay 10, so changing the member order of DelayTime would show up in the
        // body check below.
        const auto r = resultOutcomeOf(GetLevelDelayTimeService().saveLevelDelayTimes(
            {DelayTime{1, 0, 5}, DelayTime{2, 1, 10}}));
        QVERIFY2(!r.raised(), qPrintable(r.error));
        QCOMPARE(r.value->ok() ? QStringLiteral("saved")
                               : kindName(r.value->kind()) + r.value->serverMessage(),
                 expected);
        if (status == 0)
            return;
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, QStringLiteral("/users/saveLevelDelayTimes"));
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        // Compared byte for byte, which fixes key order and spacing as well as values. A
        // QJsonObject would write delay first, so the body has to be put together in another way
        // to keep id in front.
        QCOMPARE(req.body,
                 QByteArray(R"([{"id":1,"level":0,"delay":5},{"id":2,"level":1,"delay":10}])"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included after
// it; without that its meta-object code would not be linked. The included name follows this file's
// name and changes with it.
DD_TEST(TestOrganisationServices)
#include "tst_organisationservices.moc"
