/*
 * Runs AddNewCompanyController against a fake server with scripted replies, then checks the lists
 * and observable fields it leaves behind and the requests it sent. Two tests put the controller in
 * the Registry, which starts its first load by itself; the others build it on the stack and await
 * single calls, so they decide what is loaded and when. Replies must be set before the call that
 * triggers the request. The register rows built at the top are shared by several tests, whose
 * expected ids, names and counts depend on their exact content and order.
 */
#include "LookupFixtures.h"
#include "RegisterFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "platform/Registry.h"
#include "service/Result.h"

#include <QSignalSpy>

using namespace LookupFixtures;

namespace {
using RegisterFixtures::kLabelsPath;
using RegisterFixtures::kRegisterPath;

// Builds one register row. Without a branch the four branch keys are left out entirely rather than
// set to null, which is how company 8 arrives. CompanyLevel is fixed at 1, the value the company
// list test expects back.
QJsonObject companyRow(int company, const QString& name, std::optional<int> branch,
                       const QString& branchName = QString()) {
    QJsonObject row{{QStringLiteral("CompanyID"), company},
                    {QStringLiteral("CompanyName"), name},
                    {QStringLiteral("CompanyLevel"), 1},
                    {QStringLiteral("hasAdditionalInfo"), 0}};
    if (branch) {
        row.insert(QStringLiteral("BranchID"), *branch);
        row.insert(QStringLiteral("BranchName"), branchName);
        row.insert(QStringLiteral("BranchType"), QStringLiteral("계약업체"));
        row.insert(QStringLiteral("BranchAddress"), QStringLiteral("서울 중구 1"));
    }
    return row;
}

// Wraps the rows in the success envelope the controller reads. The trailing underscore is needed
// because register is a reserved word in C++.
QByteArray register_(const QJsonArray& rows) {
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("infoData"), rows}})
        .toJson(QJsonDocument::Compact);
}

// Companies 7 (branches 70 and 71, 70 listed again later with a new name) and 8 (no branch).
QByteArray sevenAndEight() {
    // The order matters: branch 70 comes first and again last with another name, so a test can
    // tell whether its place and its name come from the first or the last row. The four rows hold
    // two companies and two branches.
    return register_(
        {companyRow(7, QStringLiteral("Alpha 물류"), 70, QStringLiteral("본점")),
         companyRow(7, QStringLiteral("Alpha 물류"), 71, QStringLiteral("Busan 지점")),
         companyRow(8, QStringLiteral("새싹상사"), std::nullopt),
         companyRow(7, QStringLiteral("Alpha 물류"), 70, QStringLiteral("본점 이전"))});
}

// Reads one key from each map in list order, so a comparison checks order as well as content. A
// map without the key yields an invalid QVariant instead of being skipped, which makes the
// comparison fail.
QList<QVariant> companyDirectoryColumn(const RxList<QVariantMap>& maps, const char* key) {
    QList<QVariant> values;
    for (const QVariantMap& m : maps)
        values.append(m.value(QString::fromLatin1(key)));
    return values;
}

// Lets one check serve both JSON and form requests. In a JSON body a missing key or a value that
// is not a string reads as an empty string, so a number 7 would not match an expected "7".
QString field(const RecordedRequest& r, const QString& key) {
    if (r.header("content-type").startsWith("application/json"))
        return r.json().object().value(key).toString();
    return r.formValue(key);
}

// Fills the plain values, not the text boxes, because the write tests send from these.
// Neighbouring values differ on purpose: 부산 for the branch and 서울 for the user show which one a
// request carries as upperAddrName.
void fillEntry(AddNewCompanyController& c) {
    c.userId.set(QStringLiteral("17"));
    c.companyId.set(QStringLiteral("7"));
    c.branchId.set(QStringLiteral("70"));
    c.companyName.set(QStringLiteral("Alpha 물류"));
    // Level 0 differs from the 1 that addNewCompany is expected to send, so that test proves the
    // level is not taken from here; editCompany does send this 0.
    c.companyLevel.set(QStringLiteral("0"));
    c.branchName.set(QStringLiteral("본점"));
    c.branchType.set(QStringLiteral("계약업체"));
    c.branchAddress.set(QStringLiteral("부산 해운대구 1"));
    c.branchUpperAddrName.set(QStringLiteral("부산"));
    c.userName.set(QStringLiteral("김하늘"));
    c.userPhoneNumber.set(QStringLiteral("01012345678"));
    c.userLevel.set(QStringLiteral("3"));
    c.userUpperAddrName.set(QStringLiteral("서울"));
    c.saveOrNot.set(true);
    c.additionalInfoName2.set(QStringLiteral("라벨2"));
}
} // namespace

class TestAddNewCompanyController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so a server that did not
    // start is reported once.
    void initTestCase() { QVERIFY(startServer()); }
    // Runs before each test function and each data row, so replies and recorded requests do not
    // carry over between rows.
    void init() { resetServer(); }
    void cleanup() { Registry::instance().clear(); }

    // Registering loads the register and prepares the company list and the users; the boxes
    // are there from the start.
    void registrationLoadsTheRegister() {
        server.setReply(kRegisterPath, 200, sevenAndEight());
        server.setReply(kDirectoryPath, 200,
                        directory({member(1, QStringLiteral("김하늘"), QStringLiteral("0101"),
                                          QStringLiteral("1"))}));
        auto* directoryController = Registry::instance().put<CompanyInfoController>();
        QSignalSpy loaded(directoryController, &CompanyInfoController::updated);
        // The directory has to be loaded before the tested controller is registered; this first
        // update is the one counted before the reload awaited at the end.
        QVERIFY(loaded.wait(5000));

        // Built outside the Registry so a box can be filled before registration; the last check on
        // that box then shows that neither registration nor the load overwrites typed text.
        auto owned = std::make_unique<AddNewCompanyController>();
        owned->companyNameController.set(QStringLiteral("typed before registration"));
        auto* c = Registry::instance().put<AddNewCompanyController>(std::move(owned));
        // Loading is already flagged when put returns, before a reply can have been handled, so
        // the load starts inside put.
        QVERIFY(c->isLoading.value());
        QSignalSpy companies(&c->uniqueCompanyNames, &RxBase::changed);
        QVERIFY(companies.wait(5000));
        QCOMPARE(companyDirectoryColumn(c->uniqueCompanyNames, "companyId"),
                 (QList<QVariant>{7, 8}));
        QCOMPARE(c->allUsers.size(), 1);
        // The one user is held in allUsers but not shown, because there is neither a filter nor a
        // chosen company yet.
        QVERIFY(c->shownUsers.isEmpty());
        QCOMPARE(c->isLoading.value(), false);
        QCOMPARE(c->companyNameController.value(), QStringLiteral("typed before registration"));
        // Preparing the users reloads the directory; let that finish here, or its request can
        // reach the server during a later test and be counted there.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 5000);
    }

    void failedFirstLoadLeavesEmptyLists() {
        server.setReply(kRegisterPath, 200, QByteArray("not json"));
        auto* c = Registry::instance().put<AddNewCompanyController>();
        QSignalSpy companies(&c->uniqueCompanyNames, &RxBase::changed);
        // The change signal is expected even though the list stays empty. That gives the test
        // something to wait for, and tells listeners that the failed load is over.
        QVERIFY(companies.wait(5000));
        QVERIFY(c->uniqueCompanyNames.isEmpty());
        QCOMPARE(c->isLoading.value(), false);
    }

    void companyAndBranchLists() {
        server.setReply(kRegisterPath, 200, sevenAndEight());
        AddNewCompanyController c;
        // A controller on the stack has loaded nothing yet, so the register must be fetched before
        // the lists can be built from it.
        await(c.fetchCompanyInfo());

        // An empty filter keeps all companies, one entry per CompanyID in order of first
        // appearance: rows 7, 7, 8, 7 become 7, 8.
        c.removeDuplicatesAndPrepareUniqueCompanyName(QString());
        QCOMPARE(companyDirectoryColumn(c.uniqueCompanyNames, "companyId"),
                 (QList<QVariant>{7, 8}));
        QCOMPARE(c.uniqueCompanyNames.at(0).value("companyLevel"), QVariant(1));
        // The filter ignores case and matches part of the name, so "alpha" finds "Alpha 물류" and
        // drops company 8.
        c.removeDuplicatesAndPrepareUniqueCompanyName(QStringLiteral("alpha"));
        QCOMPARE(companyDirectoryColumn(c.uniqueCompanyNames, "companyName"),
                 QList<QVariant>{"Alpha 물류"});

        // A repeated branch keeps its first place but takes the data of its last row: 70 stays
        // ahead of 71, yet is named 본점 이전 instead of 본점.
        c.removeDuplicatesAndPrepareUniqueBranchName(7, QString());
        QCOMPARE(companyDirectoryColumn(c.uniqueBranchNames, "branchId"),
                 (QList<QVariant>{70, 71}));
        QCOMPARE(companyDirectoryColumn(c.uniqueBranchNames, "branchName"),
                 (QList<QVariant>{"본점 이전", "Busan 지점"}));
        const QVariantMap first = c.uniqueBranchNames.at(0);
        // An entry has ten keys although the register row has eight. A value the row lacks, such
        // as upperAddrName, reads as an empty string.
        QCOMPARE(first.size(), 10);
        QCOMPARE(first.value("branchAddress").toString(), QStringLiteral("서울 중구 1"));
        QCOMPARE(first.value("upperAddrName").toString(), QString());
        c.removeDuplicatesAndPrepareUniqueBranchName(7, QStringLiteral("BUSAN"));
        QCOMPARE(companyDirectoryColumn(c.uniqueBranchNames, "branchId"), QList<QVariant>{71});

        // A company without branches must not go on offering another company's branches.
        c.removeDuplicatesAndPrepareUniqueBranchName(7, QString());
        c.removeDuplicatesAndPrepareUniqueBranchName(8, QString());
        QVERIFY(c.uniqueBranchNames.isEmpty());
        c.removeDuplicatesAndPrepareUniqueBranchName(7, QString());
        // Company 0 means none is chosen and leaves the list as it was, so the two branches of
        // company 7 remain. The list is refilled just before so that clearing it would be noticed.
        c.removeDuplicatesAndPrepareUniqueBranchName(0, QString());
        QCOMPARE(c.uniqueBranchNames.size(), 2);

        // The dialog lists are separate from the ones above, take no filter, and their company
        // entries carry three keys. A company without branches empties the dialog's branch list
        // too.
        c.removeDuplicatesAndPrepareUniqueCompanyNameForDialog();
        QCOMPARE(c.uniqueCompanyNamesForDialog.at(0).keys().size(), 3);
        QCOMPARE(companyDirectoryColumn(c.uniqueCompanyNamesForDialog, "companyId"),
                 (QList<QVariant>{7, 8}));
        c.removeDuplicatesAndPrepareUniqueBranchNameForDialog(7);
        QCOMPARE(companyDirectoryColumn(c.uniqueBranchNamesForDialog, "branchId"),
                 (QList<QVariant>{70, 71}));
        c.removeDuplicatesAndPrepareUniqueBranchNameForDialog(8);
        QVERIFY(c.uniqueBranchNamesForDialog.isEmpty());
    }

    // The rows assume Kim and 박 in company 3, 박 in its branch 9, and 이몽 in company 4 with phone
    // 01012345678. With neither a filter nor a company nobody is shown, rather than everybody.
    void usersShown_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("branch");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("by name") << "kim" << 0 << 0 << QStringList{"Kim"};
        QTest::newRow("by part of the phone") << "5678" << 0 << 0 << QStringList{"이몽"};
        QTest::newRow("nothing chosen") << "" << 0 << 0 << QStringList();
        QTest::newRow("chosen company") << "" << 3 << 0 << QStringList{"Kim", "박"};
        QTest::newRow("chosen branch") << "" << 3 << 9 << QStringList{"박"};
        // 이몽 belongs to company 4 while company 3 is chosen, so finding this user shows that a
        // filter searches beyond the chosen company.
        QTest::newRow("filter wins over the choice") << "이몽" << 3 << 0 << QStringList{"이몽"};
    }
    void usersShown() {
        QFETCH(QString, filter);
        QFETCH(int, company);
        QFETCH(int, branch);
        QFETCH(QStringList, shown);
        QJsonObject other =
            member(3, QStringLiteral("이몽"), QStringLiteral("01012345678"), QStringLiteral("1"));
        // Moves this user out of the company the other two share; without it the chosen company
        // row would list three names.
        other.insert(QStringLiteral("CompanyID"), 4);
        QJsonObject inBranch9 =
            member(2, QStringLiteral("박"), QStringLiteral("0109"), QStringLiteral("1"));
        inBranch9.insert(QStringLiteral("BranchID"), 9);
        server.setReply(kDirectoryPath, 200,
                        directory({member(1, QStringLiteral("Kim"), QStringLiteral("0101"),
                                          QStringLiteral("1")),
                                   inBranch9, other}));
        auto* directoryController = Registry::instance().put<CompanyInfoController>();
        QSignalSpy loaded(directoryController, &CompanyInfoController::updated);
        QVERIFY(loaded.wait(5000));
        // Drops the directory's first request, so the count at the end covers just the reload
        // caused by usersInformationList.
        server.clearRequests();

        AddNewCompanyController c;
        c.selectedCompanyId = company;
        c.selectedBranchId = branch;
        await(c.usersInformationList(filter));
        // The full list holds all three users whatever the filter or choice; only shownUsers is
        // narrowed.
        QCOMPARE(c.allUsers.size(), 3);
        QStringList names;
        for (const InfoDatum& m : c.shownUsers)
            names.append(m.user_name);
        QCOMPARE(names, shown);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 5000); // the directory reloads
        QCOMPARE(server.requestsTo(kDirectoryPath).size(), 1);
    }

    // Empty and null labels are skipped and the rest move up: of the four names sent, the second
    // (부서) lands in slot 1 and the fourth (사번) in slot 2, both in the value and in its text box.
    void labelsArePackedToTheFront() {
        server.setReply(kLabelsPath, 200,
                        R"({"success":true,"data":{"additional_info1_name":"",)"
                        R"("additional_info2_name":"부서","additional_info3_name":null,)"
                        R"("additional_info4_name":"사번"}})");
        AddNewCompanyController c;
        // Fills all six slots beforehand so that an overwritten slot can be told from an untouched
        // one.
        for (int k = 1; k <= 6; ++k)
            c.additionalInfoName(k).set(QStringLiteral("old"));
        await(c.checkHasInfo(QStringLiteral("7")));
        QCOMPARE(server.lastRequest().formValue("company_id"), QStringLiteral("7"));
        QCOMPARE(c.additionalInfoName1.value(), QStringLiteral("부서"));
        QCOMPARE(c.additionalInfoName2.value(), QStringLiteral("사번"));
        QCOMPARE(c.additionalInfo1Controller.value(), QStringLiteral("부서"));
        QCOMPARE(c.additionalInfo2Controller.value(), QStringLiteral("사번"));
        // Slots beyond the labels received keep their former value; they are not cleared.
        QCOMPARE(c.additionalInfoName3.value(), QStringLiteral("old"));
        QCOMPARE(c.saveOrNot.value(), true);
    }

    // Three failures must have the same effect: a readable refusal with status 200, an error
    // status with an empty body, and a body that is not JSON despite status 200.
    void labelsStayWhenTheServerRefuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})");
        QTest::newRow("server error") << 500 << QByteArray();
        QTest::newRow("not json") << 200 << QByteArray("<html>");
    }
    void labelsStayWhenTheServerRefuses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kLabelsPath, status, body);
        AddNewCompanyController c;
        c.additionalInfoName1.set(QStringLiteral("old"));
        await(c.checkHasInfo(QStringLiteral("7")));
        QCOMPARE(c.additionalInfoName1.value(), QStringLiteral("old"));
        QCOMPARE(c.saveOrNot.value(), false);
    }

    // Binding copies plain values into the text boxes and formats some on the way: the phone
    // number is grouped 3-4-4, and the licence 2-2-6-2, so 111234567890 becomes 11-12-345678-90.
    // The additional info box is not bound and keeps its text.
    void bindAndClear() {
        AddNewCompanyController c;
        c.companyLevel.set(QStringLiteral("1"));
        c.companyName.set(QStringLiteral("Alpha"));
        c.userPhoneNumber.set(QStringLiteral("01012345678"));
        c.userDriveLicense.set(QStringLiteral("111234567890"));
        c.additionalInfo1Controller.set(QStringLiteral("keep"));
        c.bindTextEditingControllers();
        QCOMPARE(c.companyLevelController.value(), QStringLiteral("1"));
        QCOMPARE(c.companyNameController.value(), QStringLiteral("Alpha"));
        QCOMPARE(c.phoneNumberController.value(), QStringLiteral("010-1234-5678"));
        QCOMPARE(c.userDriveLicenseController.value(), QStringLiteral("11-12-345678-90"));
        QCOMPARE(c.additionalInfo1Controller.value(), QStringLiteral("keep"));

        // Gives each thing clear() resets a non-default value first, since otherwise the checks
        // below would pass without it doing anything.
        c.selectedCompanyId = 7;
        c.selectedBranchId = 70;
        c.saveOrNot.set(true);
        c.additionalInfoName6.set(QStringLiteral("x"));
        c.uniqueBranchNames.set({QVariantMap{{"branchId", 70}}});
        c.clear();
        QCOMPARE(c.selectedCompanyId, 0);
        QCOMPARE(c.selectedBranchId, 0);
        QVERIFY(c.uniqueBranchNames.isEmpty());
        QCOMPARE(c.saveOrNot.value(), false);
        QVERIFY(c.additionalInfoName6.value().isEmpty());
        QVERIFY(c.additionalInfo1Controller.value().isEmpty());
        // Clearing empties the boxes, labels and selection, but the plain companyName survives, so
        // code that reads it after clear() still sees the old entry.
        QCOMPARE(c.companyName.value(), QStringLiteral("Alpha"));
    }

    // Each write sends the entry, reloads the register on success and rebuilds its list.
    void writes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields"); // key=value pairs the request must carry
        // The user id is expected empty although the entry holds 17, because this call creates a
        // user; editUser sends the 17.
        QTest::newRow("addNewUser") << "addNewUser"
                                    << "/users/addNewUser"
                                    << QStringList{"user_id=",
                                                   "company_id=7",
                                                   "branch_id=70",
                                                   "user_name=김하늘",
                                                   "user_phone_number=01012345678",
                                                   "user_level=3",
                                                   "upperAddrName=서울"};
        QTest::newRow("editUser") << "editUser"
                                  << "/companies/editUser"
                                  << QStringList{"user_id=17", "company_id=7",
                                                 "upperAddrName=서울"};
        QTest::newRow("addNewBranch") << "addNewBranch"
                                      << "/companies/addNewBranch"
                                      << QStringList{"BranchID=70",
                                                     "CompanyID=7",
                                                     "BranchName=본점",
                                                     "BranchType=계약업체",
                                                     "BranchAddress=부산 해운대구 1",
                                                     "upperAddrName=부산"};
        QTest::newRow("editBranch")
            << "editBranch"
            << "/companies/editBranch" << QStringList{"BranchID=70", "upperAddrName=부산"};
        // The level goes out as 1 although the entry says 0, and the saveOrNot flag set to true
        // travels as "1".
        QTest::newRow("addNewCompany")
            << "addNewCompany"
            << "/companies/addNewCompany"
            << QStringList{"CompanyID=7", "CompanyName=Alpha 물류", "CompanyLevel=1", "saveOrNot=1",
                           "additionalInfoName2=라벨2"};
        QTest::newRow("editCompany")
            << "editCompany"
            << "/companies/editCompany" << QStringList{"CompanyLevel=0", "saveOrNot=1"};
    }
    void writes() {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        // Maps the row's text to a member function so one body can test six operations. A name
        // missing here would yield a null member pointer, and calling it is undefined behaviour,
        // so a new data row needs an entry in this table as well.
        const QHash<QString, QCoro::Task<Result<bool>> (AddNewCompanyController::*)()> operations =
            {{"addNewUser", &AddNewCompanyController::addNewUser},
             {"editUser", &AddNewCompanyController::editUser},
             {"addNewBranch", &AddNewCompanyController::addNewBranch},
             {"editBranch", &AddNewCompanyController::editBranch},
             {"addNewCompany", &AddNewCompanyController::addNewCompany},
             {"editCompany", &AddNewCompanyController::editCompany}};
        const auto run = operations.value(operation);

        AddNewCompanyController c;
        fillEntry(c);
        server.setReply(path, 200, R"({"success":true,"userId":99})");
        server.setReply(kRegisterPath, 200, sevenAndEight());
        // The awaited task covers the reload too, which is why the requests and lists can be
        // checked right after it without further waiting.
        const Result<bool> written = await((c.*run)());
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(written.value(), true);
        const QList<RecordedRequest> sent = server.requestsTo(path);
        QCOMPARE(sent.size(), 1);
        for (const QString& pair : fields) {
            // The key ends at the first equals sign and the value is everything after it, so a
            // value may itself contain one. "user_id=" gives an empty expected value.
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            QCOMPARE(field(sent.at(0), key), pair.section(QLatin1Char('='), 1));
        }
        // The register request must be the last one; a reload sent before the write would bring
        // back old data.
        QCOMPARE(server.requests().last().path, kRegisterPath);
        // allCompanies keeps the four raw rows, including the repeated branch; duplicates are
        // removed only in the lists derived from it.
        QCOMPARE(c.allCompanies.size(), 4);
        // editUser and editBranch rebuild the branch list, here that of company 7, the companyId
        // in the entry. The two additions of a user or branch and both company operations rebuild
        // the company list instead.
        if (operation.startsWith(QLatin1String("edit")) &&
            !operation.endsWith(QLatin1String("Company")))
            QCOMPARE(companyDirectoryColumn(c.uniqueBranchNames, "branchId"),
                     (QList<QVariant>{70, 71}));
        else
            QCOMPARE(companyDirectoryColumn(c.uniqueCompanyNames, "companyId"),
                     (QList<QVariant>{7, 8}));

        // A refused write reloads nothing.
        server.clearRequests();
        // A refusal and a server error both come back as false. The requests are not cleared
        // between the two, so the last check covers both attempts.
        server.setReply(path, 200, R"({"success":false})");
        QCOMPARE(await((c.*run)()).value(), false);
        QVERIFY(server.requestsTo(kRegisterPath).isEmpty());
        server.setReply(path, 500, "");
        QCOMPARE(await((c.*run)()).value(), false);
        QVERIFY(server.requestsTo(kRegisterPath).isEmpty());
    }

    // The write stands when the reload after it fails; the failed reload is said on its own.
    void writeWhoseReloadFailsStands() {
        AddNewCompanyController c;
        fillEntry(c);
        server.setReply(QStringLiteral("/companies/addNewCompany"), 200, R"({"success":true})");
        server.setReply(kRegisterPath, 200, "not json");
        // The failure of the reload travels through this signal while the returned Result speaks
        // for the write alone, so a caller that looks just at the Result will not learn that the
        // lists are stale.
        QSignalSpy failed(&c, &AddNewCompanyController::loadFailed);
        const Result<bool> added = await(c.addNewCompany());
        QVERIFY(added.ok() && added.value());
        QCOMPARE(failed.size(), 1);
        // Only the start of the message is compared, so further detail may follow. It joins two
        // sentences: the company list could not be loaded, and the server's answer could not be
        // read.
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral(
                     "업체 목록을 불러오지 못했습니다. 서버 응답을 읽을 수 없습니다.")),
                 qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(c.isLoading.value(), false);
    }

    // This endpoint answers with the bare text true or false instead of a JSON envelope, hence the
    // text reply in the test.
    void deleteReloadsWhateverTheAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("confirmed") << QByteArray("true") << true;
        QTest::newRow("refused") << QByteArray("false") << false;
    }
    void deleteReloadsWhateverTheAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, deleted);
        server.setReply(QStringLiteral("/users/deleteMember"), FakeReply::text(answer));
        server.setReply(kRegisterPath, 200, sevenAndEight());
        AddNewCompanyController c;
        const Result<bool> answered =
            await(c.deleteMember(QStringLiteral("branch"), QStringLiteral("70")));
        // A refused deletion is still an answered request: the Result is ok and holds false, so
        // callers must look at the value as well as at ok().
        QVERIFY(answered.ok());
        QCOMPARE(answered.value(), deleted);
        const RecordedRequest sent = server.requestsTo(QStringLiteral("/users/deleteMember")).at(0);
        QCOMPARE(sent.method, QByteArray("DELETE"));
        // The first argument of deleteMember is the type and the second the id. Both are strings,
        // so swapping them would compile; these two checks catch it.
        QCOMPARE(sent.formValue("id"), QStringLiteral("70"));
        QCOMPARE(sent.formValue("type"), QStringLiteral("branch"));
        // Unlike the other writes, a deletion reloads the register after a refusal too, and then
        // rebuilds the company list.
        QCOMPARE(server.requests().last().path, kRegisterPath);
        QCOMPARE(companyDirectoryColumn(c.uniqueCompanyNames, "companyId"),
                 (QList<QVariant>{7, 8}));
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp file; it
// has to come after the class definition.
DD_TEST(TestAddNewCompanyController)
#include "tst_addnewcompanycontroller.moc"
