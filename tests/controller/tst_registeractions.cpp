/*
 * Drives RegisterActions against a fake server and checks both ends: the state it leaves in the
 * AddNewCompanyController and the requests the server recorded. Each test starts from a freshly
 * loaded register with an empty request log, chooses or prepares a record, sets the controller's
 * fields as a form would, then awaits a save, edit or deletion. Replies are set before the call
 * that triggers them, since the await returns once the call is finished. Writes whose answer was
 * lost are followed further, through later reads that settle them or leave them unknown.
 * Data-driven tests take their cases from the matching _data slot.
 */
#include "RegisterFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/RegisterActions.h"
#include "employees/controller/RegisterDataSources.h"
#include "model/DateTimeUtils.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace RegisterFixtures;

namespace {
using Kind = RegisterMessage::Kind;
} // namespace

// The two controllers come from registerLoaded and the actions object is built on top of them, so
// the tests can change the fields directly and then watch how the actions react. Tests share the
// one server started in initTestCase, and init brings it back to a known state.
class TestRegisterActions : public ServerTestBase {
    Q_OBJECT

    AddNewCompanyController* c = nullptr;
    // The user directory. It is handed to RegisterActions, and the lost-edit test also reloads it
    // directly to show a member's record again.
    CompanyInfoController* directory = nullptr;
    // Rebuilt by load for each test, so a saving flag or an unsettled write kept in it does not
    // reach the next test.
    std::unique_ptr<RegisterActions> actions;

    // Reports failure as a bool because QVERIFY expands to a plain return and cannot stand in a
    // function that returns a value; init wraps the call instead.
    bool load() {
        if (!registerLoaded(server, c, directory))
            return false;
        actions = std::make_unique<RegisterActions>(*c, directory);
        return true;
    }
    // Goes through the user search, as the page does, so the name must match exactly one user. The
    // search also drops a chosen company, which means the member is chosen with selectedCompanyId
    // at 0.
    void chooseMember(const QString& name) {
        actions->searchUsers(name);
        QCOMPARE(c->shownUsers.size(), 1);
        actions->chooseMember(c->shownUsers.at(0));
    }

private Q_SLOTS:
    // Runs once for the whole class; if the server does not start, Qt Test runs none of the test
    // functions.
    void initTestCase() { QVERIFY(startServer()); }
    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // see one another's changes.
    void init() {
        resetServer();
        QVERIFY(load());
        // Loading sends requests of its own. Clearing the log afterwards lets the tests compare
        // exact request counts from zero.
        server.clearRequests();
    }
    // The actions object was built on the controllers, so it goes before the registry is cleared.
    void cleanup() {
        actions.reset();
        Registry::instance().clear();
    }

    void choosingACompanyListsItsBranchesAndUsers() {
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        // editKind says what the editor holds: 1 a company, 2 a branch, 3 a member, and 0 once a
        // new user is prepared or the shown record has been deleted.
        QCOMPARE(c->editKind(), 1);
        QCOMPARE(c->companyId(), QStringLiteral("10"));
        QCOMPARE(c->companyLevel(), QStringLiteral("1"));
        QCOMPARE(c->companyNameController(), QStringLiteral("한빛렌터카"));
        QCOMPARE(c->selectedCompanyId, 10);
        QCOMPARE(column(c->uniqueBranchNames, "branchName"), (QStringList{"강남지점", "분당지점"}));
        QCOMPARE(names(c->shownUsers), (QStringList{"박고객", "최현우", "정미영"}));
        // chooseCompany is not awaited and its request for the labels goes out on its own, so the
        // test has to poll for it.
        QTRY_COMPARE(server.requestsTo(kLabelsPath).size(), 1);
        QCOMPARE(server.requestsTo(kLabelsPath).at(0).formValue("company_id"),
                 QStringLiteral("10"));

        // Choosing a branch inside the chosen company narrows the users from three to the one who
        // belongs to branch 12.
        actions->chooseBranch(entryNamed(c->uniqueBranchNames, "branchName", "분당지점"));
        QCOMPARE(c->editKind(), 2);
        QCOMPARE(c->branchId(), QStringLiteral("12"));
        QCOMPARE(c->branchUpperAddrName(), QStringLiteral("서울"));
        QCOMPARE(c->branchAddressController(), QStringLiteral("서울 강남구 테헤란로 427"));
        QCOMPARE(names(c->shownUsers), QStringList{"정미영"});
        // The dialogs have a company list of their own, which keeps both companies whatever the
        // page has narrowed.
        QCOMPARE(c->uniqueCompanyNamesForDialog.size(), 2);

        // The header row drops the choice; the editor keeps what it showed.
        actions->chooseCompany(std::nullopt);
        QCOMPARE(c->selectedCompanyId, 0);
        QVERIFY(c->uniqueBranchNames.isEmpty());
        QVERIFY(c->shownUsers.isEmpty());
        QCOMPARE(c->editKind(), 2);
    }

    // The steps build on one another: each search starts from the lists and the choice left by the
    // step before, so their order matters.
    void searches() {
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        actions->searchBranches(QStringLiteral("분당"));
        QCOMPARE(column(c->uniqueBranchNames, "branchName"), QStringList{"분당지점"});

        actions->searchCompanies(QStringLiteral("드라"));
        QCOMPARE(column(c->uniqueCompanyNames, "companyName"), QStringList{"드라벨론"});
        // One register read since init emptied the log. It is waited for here, before the query is
        // cleared and the full list is expected back.
        QTRY_COMPARE(server.requestsTo(kRegisterPath).size(), 1);
        actions->searchCompanies(QString());
        QCOMPARE(c->uniqueCompanyNames.size(), 2);

        // A user search forgets the chosen company, so the branch search has nothing to filter.
        actions->searchUsers(QStringLiteral("4100"));
        // The digits match across the hyphen: a number shown as 010-4444-1001 is searched as
        // 01044441001, which contains 4100. The same number is not found further down by 010-4444,
        // because the hyphen in the query matches nothing.
        QCOMPARE(names(c->shownUsers), QStringList{"최현우"});
        QCOMPARE(c->selectedCompanyId, 0);
        QVERIFY(c->uniqueBranchNames.isEmpty());
        actions->searchBranches(QStringLiteral("강남"));
        QVERIFY(c->uniqueBranchNames.isEmpty());
        // Phone numbers are stored as digits.
        actions->searchUsers(QStringLiteral("010-4444"));
        QVERIFY(c->shownUsers.isEmpty());
        // An empty user search lists nobody, whereas an empty company search brings back the whole
        // list.
        actions->searchUsers(QString());
        QVERIFY(c->shownUsers.isEmpty());
    }

    // With no company chosen first, the member's record decides the page's lists: they shrink to
    // the member's own company and branch. The dialog's branch list still offers both branches of
    // that company, so the member can be moved.
    void choosingAMemberWithoutACompanyNarrowsTheLists() {
        chooseMember(QStringLiteral("정미영"));
        QCOMPARE(c->editKind(), 3);
        QCOMPARE(c->userId(), QStringLiteral("5"));
        QCOMPARE(c->phoneNumberController(), QStringLiteral("010-5555-2002"));
        QCOMPARE(c->userDriveLicenseController(), QStringLiteral("12-34-567890-12"));
        // The expected text is built with the same formatter, so this checks which timestamp is
        // shown and that it is converted to KST, not the exact format.
        QCOMPARE(c->userRegidate(),
                 DateTimeUtils::formatToKST(QStringLiteral("2023-01-16T02:00:00.000Z")));
        QCOMPARE(column(c->uniqueCompanyNames, "companyName"), QStringList{"한빛렌터카"});
        QCOMPARE(column(c->uniqueBranchNames, "branchName"), QStringList{"분당지점"});
        QCOMPARE(column(c->uniqueBranchNamesForDialog, "branchName"),
                 (QStringList{"강남지점", "분당지점"}));
    }

    // An edit that picked no address sends the member's own stored parts; a member without an
    // address of their own has none (the record's parts are then the branch's).
    void editSendsTheStoredAddressPartsUnlessAnotherWasPicked_data() {
        // The parts are upper, middle, lower and detail, in that order; the request is read back
        // in the same order for the comparison.
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("own address, none picked")
            << "박고객" << false << QStringList{"인천", "연수구", "송도동", "24-5"};
        QTest::newRow("no own address, none picked")
            << "최현우" << false << QStringList{"", "", "", ""};
        QTest::newRow("picked") << "박고객" << true
                                << QStringList{"경기", "수원시 영통구", "하동", "1016"};
    }
    // Plants a stray part, chooses the member, picks an address if the row asks for it, then
    // compares the four parts in the edit request. The stray value must be overwritten by the
    // choice alone, since nothing else touches it in the rows without a pick.
    void editSendsTheStoredAddressPartsUnlessAnotherWasPicked() {
        QFETCH(QString, member);
        QFETCH(bool, pick);
        QFETCH(QStringList, parts);
        // Parts picked for someone else before must not travel with this member.
        const RoutePoint point = actions->userAddressPoint();
        // The point holds pointers to the controller's live fields, so this changes the form
        // itself. In the row that expects four empty parts, a value left over from here would show
        // up as the first part.
        point.upper->set(QStringLiteral("부산"));
        chooseMember(member);
        if (pick) {
            // Matched by index with the fields below: address, latitude, longitude, then upper,
            // middle, lower and detail. Both lists must keep the same order and length.
            const QStringList picked = {"경기 수원시 영통구 광교중앙로 145",
                                        "37.2889",
                                        "127.0506",
                                        "경기",
                                        "수원시 영통구",
                                        "하동",
                                        "1016"};
            QList<Rx<QString>*> fields = {point.address, point.lat,   point.lng,   point.upper,
                                          point.middle,  point.lower, point.detail};
            for (int i = 0; i < fields.size(); ++i)
                fields[i]->set(picked[i]);
        }
        server.setReply(kEditUser, 200, R"({"success":true})");
        // checkEdit returns the message that stops the edit, so an empty result means the form may
        // be sent.
        QVERIFY(!actions->checkEdit());
        const std::optional<RegisterMessage> message = await(actions->edit());
        QVERIFY(message);
        QCOMPARE(message->title, QStringLiteral("정보수정 성공"));
        const RecordedRequest sent = server.requestsTo(kEditUser).at(0);
        QCOMPARE((QStringList{sent.formValue("upperAddrName"), sent.formValue("middleAddrName"),
                              sent.formValue("lowerAddrName"), sent.formValue("detailAddrName")}),
                 parts);
    }

    // "신규회원 추가" after a member was chosen: every field and box of the user is empty, the
    // licence and resident number too.
    void newUserFormStartsEmpty() {
        // The member must have a licence and a resident number to begin with; the two checks that
        // follow make sure of it, as otherwise finding them empty later would prove nothing.
        chooseMember(QStringLiteral("박고객"));
        QVERIFY(!c->userDriveLicenseController().isEmpty());
        QVERIFY(!c->userIdNumController().isEmpty());
        actions->prepareNewUser();
        QCOMPARE(c->editKind(), 0);
        // Values and their text boxes are separate fields, for example userName and
        // userNameController, and both sets have to be cleared. A user field added to the form
        // belongs in this list too.
        for (Rx<QString>* v : {&c->userPosition,
                               &c->userName,
                               &c->userPhoneNumber,
                               &c->userLevel,
                               &c->userAddress,
                               &c->userAddressLat,
                               &c->userAddressLong,
                               &c->userUpperAddrName,
                               &c->userMiddleAddrName,
                               &c->userLowerAddrName,
                               &c->userDetailAddrName,
                               &c->userMemo,
                               &c->userDriveLicense,
                               &c->userIdNumber,
                               &c->userRegidate,
                               &c->userPositionController,
                               &c->userNameController,
                               &c->phoneNumberController,
                               &c->userAddressController,
                               &c->userMemoController,
                               &c->userDriveLicenseController,
                               &c->userIdNumController})
            QVERIFY2(v->value().isEmpty(), qPrintable(v->value()));
        // The company and branch chosen before stay.
        QCOMPARE(c->companyName(), QStringLiteral("한빛렌터카"));
        QCOMPARE(c->branchName(), QStringLiteral("강남지점"));
    }

    // The rule: address text and latitude are either both present or both empty. Coordinates come
    // with a picked address, so text without them was only typed, and coordinates without text
    // belong to an address since erased.
    void addressPairRule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<bool>("holds");
        QTest::newRow("picked") << "서울 강남구 테헤란로 427"
                                << "37.5066" << true;
        QTest::newRow("typed without a pick") << "테헤란로"
                                              << "" << false;
        QTest::newRow("cleared after a pick") << ""
                                              << "37.5066" << false;
        QTest::newRow("left empty") << ""
                                    << "" << true;
    }
    // Tests the rule twice with the same values, first as a plain function and then through a
    // branch save, where a broken pair must stop the request.
    void addressPairRule() {
        QFETCH(QString, address);
        QFETCH(QString, lat);
        QFETCH(bool, holds);
        QCOMPARE(RegisterActions::addressPairHolds(address, lat), holds);

        // The branch save applies it first, before anything is sent.
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        actions->prepareNewBranch();
        // With a company chosen and a name given, the address pair is the one thing that decides
        // whether the save goes through.
        c->branchName.set(QStringLiteral("수원지점"));
        c->branchAddress.set(address);
        c->branchAddressLat.set(lat);
        // Success is set up for the failing rows as well, so a request that slipped past the check
        // would come back as saved and the test would notice.
        server.setReply(kAddBranch, 200, R"({"success":true})");
        const RegisterSave save = await(actions->saveNewBranch());
        if (holds) {
            QVERIFY(save.closes);
            QCOMPARE(server.requestsTo(kAddBranch).size(), 1);
        } else {
            QVERIFY(!save.closes);
            QCOMPARE(save.message,
                     (RegisterMessage{Kind::Warning,
                                      QStringLiteral("정확한 주소를 검색 후 선택해 주세요."),
                                      {}}));
            QVERIFY(server.requestsTo(kAddBranch).isEmpty());
        }
    }

    // The rows stand in the order in which the checks run. The missing phone number is reported as
    // an error, the other four as warnings.
    void newUserChecksInOrder_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("address") << "address" << int(Kind::Warning)
                                 << "정확한 주소를 검색 후 선택해 주세요.";
        QTest::newRow("company") << "company" << int(Kind::Warning) << "업체를 선택해 주세요.";
        QTest::newRow("branch") << "branch" << int(Kind::Warning) << "지점을 선택해주세요.";
        QTest::newRow("name") << "name" << int(Kind::Warning) << "이름을 입력해주세요.";
        QTest::newRow("phone") << "phone" << int(Kind::Error) << "연락처를 입력해주세요.";
    }
    // Fills the form up to the missing item and leaves the rest wrong. For "name" the index is 3:
    // the address is empty and so valid, company and branch are picked, name and phone are blank,
    // and the name's message must win over the phone's.
    void newUserChecksInOrder() {
        QFETCH(QString, missing);
        QFETCH(int, kind);
        QFETCH(QString, title);
        actions->prepareNewUser();
        // Everything after the missing item is missing too: the first check decides.
        const QStringList order = {"address", "company", "branch", "name", "phone"};
        const int from = int(order.indexOf(missing));
        // Having no address at all is allowed, so the address check is made to fail with text that
        // has no coordinates. In the later rows the empty text lets it pass.
        c->userAddress.set(from <= 0 ? QStringLiteral("테헤란로") : QString());
        if (from > 1)
            actions->pickCompanyForUser(
                entryNamed(c->uniqueCompanyNamesForDialog, "companyName", "한빛렌터카"));
        // The branch is looked up in the dialog's list, which picking the company has just filled,
        // so the company has to be picked first.
        if (from > 2)
            actions->pickBranchForUser(
                entryNamed(c->uniqueBranchNamesForDialog, "branchName", "강남지점"));
        c->userName.set(from <= 3 ? QString() : QStringLiteral("김하늘"));
        // Blank in each row: the phone check comes last, so this is reached only when the four
        // before it pass.
        c->userPhoneNumber.set(QString());
        const RegisterSave save = await(actions->saveNewUser());
        QVERIFY(!save.closes);
        QVERIFY(save.message);
        QCOMPARE(int(save.message->kind), kind);
        QCOMPARE(save.message->title, title);
        QVERIFY(server.requestsTo(kAddUser).isEmpty());
    }

    // Unlike the checks on a new user, a missing company name ends the save without a message: the
    // result is neither a text nor a close, and nothing is sent.
    void newCompanyWithoutANameDoesNothing() {
        actions->prepareNewCompany();
        const RegisterSave save = await(actions->saveNewCompany());
        QVERIFY(!save.message);
        QVERIFY(!save.closes);
        QVERIFY(server.requestsTo(kAddCompany).isEmpty());
    }

    // The body as entered; a refusal keeps the dialog open with what was typed.
    void newCompanySavedOrRefused_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << 200 << QByteArray(R"({"success":true})") << true;
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << false;
        // A 500 counts as a failure, with the same title as a refusal. A 502 is treated
        // differently: the write may have landed, and the result is unknown.
        QTest::newRow("server error") << 500 << QByteArray() << false;
    }
    // A write that never reached the server is not reported with a refusal's text.
    void writesWithoutAServerSaySo_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("new company") << QStringLiteral("company");
        QTest::newRow("edit") << QStringLiteral("edit");
    }
    // Points the configuration at an address that does not answer and tries one write of each
    // sort. The text must say that there was no connection, and the saving flag must fall so that
    // the user can try again.
    void writesWithoutAServerSaySo() {
        QFETCH(QString, write);
        QString text;
        if (write == QLatin1String("company")) {
            actions->prepareNewCompany();
            c->companyName.set(QStringLiteral("새싹상사"));
            // Changed only after init has loaded the register from the working server, so the
            // write is the part that meets the closed address.
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
            const RegisterSave save = await(actions->saveNewCompany());
            QVERIFY(save.message);
            QVERIFY(!save.closes);
            text = save.message->text;
        } else {
            // The edit needs a shown record, so the company is chosen while the server can still
            // be reached.
            actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
            const std::optional<RegisterMessage> message = await(actions->edit());
            QVERIFY(message);
            text = message->text;
        }
        QVERIFY2(text.startsWith(QStringLiteral("서버에 연결할 수 없습니다.")), qPrintable(text));
        QCOMPARE(actions->isSaving(), false);
    }

    // Sends the same form in each row and varies the answer alone. The request is therefore
    // identical whether the save succeeds or not, and the checks after it follow the saved flag.
    void newCompanySavedOrRefused() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, saved);
        actions->prepareNewCompany();
        c->companyName.set(QStringLiteral("새싹상사"));
        c->saveOrNot.set(true);
        c->additionalInfoName1.set(QStringLiteral("사번"));
        server.setReply(kAddCompany, status, answer);
        const RegisterSave save = await(actions->saveNewCompany());
        const RecordedRequest sent = server.requestsTo(kAddCompany).at(0);
        // Pins both the names and the order of the form keys. The five unused additional fields
        // are sent too, and so is CompanyID, although the company is new.
        QCOMPARE(
            sent.formKeys(),
            (QStringList{"CompanyID", "CompanyName", "CompanyLevel", "saveOrNot",
                         "additionalInfoName1", "additionalInfoName2", "additionalInfoName3",
                         "additionalInfoName4", "additionalInfoName5", "additionalInfoName6"}));
        QCOMPARE(sent.formValue("CompanyName"), QStringLiteral("새싹상사"));
        QCOMPARE(sent.formValue("CompanyLevel"), QStringLiteral("1"));
        // The boolean travels as the text 1.
        QCOMPARE(sent.formValue("saveOrNot"), QStringLiteral("1"));
        QCOMPARE(sent.formValue("additionalInfoName1"), QStringLiteral("사번"));
        QCOMPARE(save.closes, saved);
        QVERIFY(save.message);
        QCOMPARE(save.message->kind, saved ? Kind::Success : Kind::Error);
        QCOMPARE(save.message->title, saved ? QStringLiteral("신규업체 등록 성공")
                                            : QStringLiteral("신규업체 등록실패"));
        // Holds in the successful row as well: the save leaves the typed name in place.
        QCOMPARE(c->companyName(), QStringLiteral("새싹상사"));
        QCOMPARE(actions->isSaving(), false);
        QCOMPARE(c->isLoading(), false);
    }

    // A new company whose answer was lost: the register is read again to see whether it arrived.
    // When that read fails too, nothing is said of what the list shows, since none was read.
    void lostNewCompanyWithAnUnreadRegister_data() {
        // Both replies come with status 200 but cannot be read, the first because it is HTML and
        // the second because the JSON stops inside its array. A good status alone must not count
        // as a successful read.
        QTest::addColumn<QByteArray>("registerReply");
        QTest::newRow("a page") << QByteArray("<html>");
        QTest::newRow("cut off") << QByteArray(R"({"success":true,"infoData":[)");
    }
    // Two failures in a row: the 502 hides whether the company was created, and the unreadable
    // register then gives no way to find out. The save has to end as unknown, with the dialog
    // still open.
    void lostNewCompanyWithAnUnreadRegister() {
        QFETCH(QByteArray, registerReply);
        actions->prepareNewCompany();
        c->companyName.set(QStringLiteral("새싹상사"));
        server.setReply(kAddCompany, 502, QByteArray());
        server.setReply(kRegisterPath, 200, registerReply);
        // The signal is emitted while the save is running, so the spy must be in place before it
        // starts.
        QSignalSpy loadFailed(c, &AddNewCompanyController::loadFailed);
        const RegisterSave save = await(actions->saveNewCompany());
        // The save itself makes this read, since the log was empty and nothing else in the test
        // asks for the register. One attempt is made, without a retry.
        QCOMPARE(server.requestsTo(kRegisterPath).size(), 1);
        QCOMPARE(loadFailed.size(), 1);
        QVERIFY(
            loadFailed.at(0).at(0).toString().startsWith(u"업체 목록을 불러오지 못했습니다."_qs));
        QVERIFY(save.message);
        QCOMPARE(save.message->kind, Kind::Unknown);
        QCOMPARE(save.message->text,
                 u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 "
                 u"전에 목록에서 저장 여부를 확인해 주세요."_qs);
        QVERIFY(!save.closes);
        // The write is still held as unsettled under its key, so the same company sent again can
        // be recognised as a repeat.
        QVERIFY(actions->newCompany.repeats(actions->newCompanyKey()));
        QCOMPARE(actions->isSaving(), false);
    }

    // A user is offered, and saved under, only a company and a branch the register holds: the
    // one chosen on the page, never a name left typed in a dialog that was not saved.
    void newUserBelongsToARegisteredBranch_data() {
        // The row name in this column selects which unfinished dialog comes before the new user's
        // form; "chosen" matches neither branch in the test and goes straight to the form.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("company"); // as the new user's form opens
        QTest::addColumn<QString>("branch");
        QTest::newRow("a branch chosen on the page") << "chosen"
                                                     << "한빛렌터카"
                                                     << "분당지점";
        // Starting a new branch gives up the chosen branch but stays within its company, so the
        // company alone carries over.
        QTest::newRow("a new branch cancelled") << "cancelled"
                                                << "한빛렌터카"
                                                << "";
        // Starting a new company gives up both, so the user's form opens without either.
        QTest::newRow("a new company cancelled") << "company"
                                                 << ""
                                                 << "";
    }
    // A registered company and branch are chosen first, then a dialog is opened and given a name
    // but not saved. The typed names must not appear in the user's form, and in the second half
    // must not pass as a picked branch.
    void newUserBelongsToARegisteredBranch() {
        QFETCH(QString, before);
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        actions->chooseBranch(entryNamed(c->uniqueBranchNames, "branchName", "분당지점"));
        if (before == "cancelled") {
            actions->prepareNewBranch();
            c->branchName.set(QStringLiteral("테스트지점"));
        }
        if (before == "company") {
            actions->prepareNewCompany();
            c->companyName.set(QStringLiteral("테스트상사"));
        }
        actions->prepareNewUser();
        // QTEST compares with the named column of the current row, so no QFETCH is needed for it.
        QTEST(c->companyName(), "company");
        QTEST(c->branchName(), "branch");

        // A branch name typed rather than picked is none either.
        actions->pickCompanyForUser(
            entryNamed(c->uniqueCompanyNamesForDialog, "companyName", "한빛렌터카"));
        // Sets the name without going through pickBranchForUser. The name is not empty, yet the
        // save must still stop at the branch check.
        c->branchName.set(QStringLiteral("테스트지점"));
        c->userAddress.set(QString());
        // Name and phone are valid, and the empty address is allowed, so the typed branch is the
        // only reason left for the save to stop.
        c->userName.set(QStringLiteral("김하늘"));
        c->userPhoneNumber.set(QStringLiteral("01098765432"));
        server.setReply(kAddUser, 200, R"({"success":true,"userId":42})");
        const RegisterSave save = await(actions->saveNewUser());
        QVERIFY(!save.closes);
        QCOMPARE(save.message->title, QStringLiteral("지점을 선택해주세요."));
        QVERIFY(server.requestsTo(kAddUser).isEmpty());
    }

    // The company chosen on the page becomes the company of the new form, which is why only the
    // branch is picked here. The ids in the request come from these two choices.
    void newUserSentAsEntered() {
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "드라벨론"));
        actions->prepareNewUser();
        actions->pickBranchForUser(
            entryNamed(c->uniqueBranchNamesForDialog, "branchName", "외부기사"));
        c->userName.set(QStringLiteral("김기사"));
        c->userPhoneNumber.set(QStringLiteral("01098765432"));
        c->userLevel.set(QStringLiteral("3"));
        c->userDriveLicense.set(QStringLiteral("123456789012"));
        c->userIdNumber.set(QStringLiteral("900101-1234567"));
        server.setReply(kAddUser, 200, R"({"success":true,"userId":42})");
        const RegisterSave save = await(actions->saveNewUser());
        QVERIFY(save.closes);
        QCOMPARE(save.message->title, QStringLiteral("신규 유저 등록 성공"));
        // A new user is sent as a JSON body, while a new company goes out as form fields.
        const QJsonObject sent = server.requestsTo(kAddUser).at(0).json().object();
        QCOMPARE(sent.value("user_id").toString(), QString());
        QCOMPARE(sent.value("company_id").toString(), QStringLiteral("1"));
        QCOMPARE(sent.value("branch_id").toString(), QStringLiteral("2"));
        // The number leaves as bare digits, the form in which the user search matches it.
        QCOMPARE(sent.value("user_phone_number").toString(), QStringLiteral("01098765432"));
        QCOMPARE(sent.value("user_drive_license").toString(), QStringLiteral("123456789012"));
        QCOMPARE(sent.value("user_id_number").toString(), QStringLiteral("900101-1234567"));
        // Saved: the chosen company is dropped and the directory was reloaded before the close.
        QCOMPARE(c->selectedCompanyId, 0);
        QVERIFY(!server.requestsTo(kDirectoryPath).isEmpty());
    }

    // A second press while a save runs sends nothing; the flag falls however the save ends.
    void oneSaveAtATime_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"success":true})");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
    }
    // Holds back the first save's answer and presses again in the meantime. The second call must
    // return at once with an empty result, and the first must then finish normally.
    void oneSaveAtATime() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        actions->prepareNewCompany();
        c->companyName.set(QStringLiteral("새싹상사"));
        server.setReply(kAddCompany, status, answer);
        // Must be set before the save starts: the request is recorded but stays unanswered until
        // releaseHeld, which keeps the save running for as long as the test needs.
        server.holdNext(kAddCompany);
        bool firstDone = false;
        RegisterSave first;
        // The captures live in the lambda object, not in the coroutine's frame, so the named
        // variable has to outlive the coroutine. A temporary called on the spot would leave the
        // references dangling after the first suspension.
        auto run = [&]() -> QCoro::Task<void> {
            first = co_await actions->saveNewCompany();
            firstDone = true;
        };
        auto running = run();
        // Proves that the first save is waiting on the server before the second is tried.
        QTRY_COMPARE(server.requestsTo(kAddCompany).size(), 1);
        QVERIFY(actions->isSaving());
        QVERIFY(actions->isBusy());
        // The first answer is still held at this point, so a second call that queued behind it
        // would never return.
        const RegisterSave second = await(actions->saveNewCompany());
        QVERIFY(!second.message);
        QVERIFY(!second.closes);
        server.releaseHeld(kAddCompany);
        QTRY_VERIFY(firstDone);
        QVERIFY(first.message);
        // Counted again after the release, which shows that the second press was dropped and not
        // merely postponed.
        QCOMPARE(server.requestsTo(kAddCompany).size(), 1);
        QCOMPARE(actions->isSaving(), false);
    }

    // The edit and the deletion share one guard: while an edit waits for its answer, both return
    // without a message and send nothing.
    void editWhileAnEditRunsDoesNothing() {
        chooseMember(QStringLiteral("박고객"));
        c->userPhoneNumber.set(QStringLiteral("01033334444"));
        server.setReply(kEditUser, 200, R"({"success":true})");
        server.holdNext(kEditUser);
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await actions->edit();
            done = true;
        };
        auto running = run();
        QTRY_COMPARE(server.requestsTo(kEditUser).size(), 1);
        QVERIFY(!await(actions->edit()));
        QVERIFY(!await(actions->deleteShown()));
        server.releaseHeld(kEditUser);
        QTRY_VERIFY(done);
        QCOMPARE(server.requestsTo(kEditUser).size(), 1);
        QVERIFY(server.requestsTo(kDelete).isEmpty());
        // The edited number is sent as typed, and comes from the first request alone.
        QCOMPARE(server.requestsTo(kEditUser).at(0).formValue("user_phone_number"),
                 QStringLiteral("01033334444"));
    }

    // An edit of any field whose answer was lost is kept with the record as the lists held it
    // before the send and as it sent it. A later read that shows the record as sent says it is
    // there; one that shows it as before says it did not land, but only once it can no longer
    // land (a stalled server may still carry it out); one that shows another change, or no
    // such record, cannot tell and leaves it unknown.
    void anEditOfAnyFieldIsSettledByAReadOfItsRecord_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("read"); // "as sent", "as before", "changed otherwise"
        // Crosses three fields with three later reads to give nine rows, one field for each kind
        // of record.
        for (const char* field : {"company additional fields", "branch type", "user memo"})
            for (const char* read : {"as sent", "as before", "changed otherwise"})
                QTest::addRow("%s, read %s", field, read)
                    << QString::fromLatin1(field) << QString::fromLatin1(read);
    }
    // First sends an edit whose answer is lost and checks that it is kept as unknown. Then reads
    // the records again, once while the write may still land and once after that time, and
    // compares what is told. The replies are the usual fixtures with a single field replaced, so
    // only that field can decide the outcome.
    void anEditOfAnyFieldIsSettledByAReadOfItsRecord() {
        QFETCH(QString, field);
        QFETCH(QString, read);
        const bool user = field == u"user memo";
        QJsonArray registerRows = QJsonDocument::fromJson(RegisterFixtures::registerRows())
                                      .object()["infoData"]
                                      .toArray();
        QJsonArray members =
            QJsonDocument::fromJson(directoryRows()).object()["infoData"].toArray();
        // The register or the directory with the edited field of the record at `value`.
        const auto withValue = [&](const QJsonValue& value) {
            if (user) {
                // Works on a copy. The captured fixtures stay as they were, so each call starts
                // from the same records.
                QJsonArray rows = members;
                QJsonObject m = rows.at(0).toObject(); // 박고객
                m.insert(QStringLiteral("user_memo"), value);
                // toObject returns a copy, so the changed object has to be put back into the
                // array.
                rows.replace(0, m);
                return envelope(rows);
            }
            QJsonArray rows = registerRows;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                QJsonObject row = rows.at(i).toObject();
                // Branch 11 is the one edited below, and its type stands on a single row.
                if (field == u"branch type" && row.value("BranchID").toInt() == 11)
                    row.insert(QStringLiteral("BranchType"), value);
                // The register has one row for each branch and repeats the company's data on each,
                // so the flag has to change on both rows of company 10 to look like one consistent
                // record.
                if (field != u"branch type" && row.value("CompanyID").toInt() == 10)
                    row.insert(QStringLiteral("hasAdditionalInfo"), value);
                rows.replace(i, row);
            }
            return envelope(rows);
        };
        // A QJsonValue starts out as null. The company case leaves other that way, and the null is
        // used later to choose a different way of showing a changed record.
        QJsonValue before;
        QJsonValue sent;
        QJsonValue other;
        QString editPath;
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        if (field == u"company additional fields") {
            c->saveOrNot.set(true);
            c->additionalInfoName1.set(QStringLiteral("부서"));
            before = 0;
            // The ticked box is sent as 1, so a register that shows 1 shows the edit as sent, and
            // 0 shows it as before.
            sent = 1;
            editPath = QStringLiteral("/companies/editCompany");
        } else if (field == u"branch type") {
            actions->chooseBranch(entryNamed(c->uniqueBranchNames, "branchName", "강남지점"));
            c->branchType.set(QStringLiteral("일반계약"));
            before = QStringLiteral("계약업체");
            sent = QStringLiteral("일반계약");
            other = QStringLiteral("일반업체");
            editPath = QStringLiteral("/companies/editBranch");
        } else {
            chooseMember(QStringLiteral("박고객"));
            c->userMemo.set(QStringLiteral("야간 전용"));
            before = QStringLiteral("");
            sent = QStringLiteral("야간 전용");
            other = QStringLiteral("주간 전용");
            editPath = kEditUser;
        }
        // Names the record being edited. It is taken before the send and used for the rest of the
        // test to ask whether the write is still unsettled.
        const QString key = actions->shownKey();
        const QString path = user ? kDirectoryPath : kRegisterPath;
        // The answer is lost; the reads made at once still show the record as before.
        WritePath::setLandingWindow(std::chrono::milliseconds(300));
        server.setReply(editPath, 502, QByteArray());
        server.setReply(path, 200, withValue(before));
        // The edit looks at the record again before it returns, finds it unchanged, and cannot
        // conclude anything: the server may still carry the write out.
        const std::optional<RegisterMessage> lost = await(actions->edit());
        QVERIFY(lost);
        QCOMPARE(lost->kind, Kind::Unknown);
        QCOMPARE(lost->title, QStringLiteral("정보수정 확인 필요"));
        QVERIFY(actions->editing.repeats(key));

        // Attached after the edit, so it counts only what later reads lead to.
        QSignalSpy told(&actions->editing, &WritePath::told);
        // Loads the source that holds the edited record: the directory for a member, the register
        // for a company or a branch.
        const auto readAgain = [&] {
            if (user)
                await(directory->fetchCompanyData());
            else
                await(c->reloadRegister());
        };
        // No other read covers it.
        if (user)
            await(c->reloadRegister());
        else
            await(directory->fetchCompanyData());
        QCOMPARE(told.size(), 0);
        QVERIFY(actions->editing.repeats(key));

        // The name the outcome text uses for the record. A branch is named together with its
        // company.
        const QString shown = user                      ? QStringLiteral("박고객")
                              : field == u"branch type" ? QStringLiteral("한빛렌터카 강남지점")
                                                        : QStringLiteral("한빛렌터카");
        if (read == u"as sent") {
            // Seeing the sent value is proof enough, so this outcome comes at once, without
            // waiting for the landing window to close.
            server.setReply(path, 200, withValue(sent));
            readAgain();
            QCOMPARE(told.size(), 1);
            const auto outcome = told.at(0).at(0).value<ActionOutcome>();
            QVERIFY(outcome.isDone());
            QCOMPARE(outcome.title, QStringLiteral("정보수정 확인"));
            QCOMPARE(outcome.text, u"정보수정("_qs + shown +
                                       u"): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                                       u"다시 보내지 않아도 됩니다."_qs);
            // Settled, so the key is forgotten and the same edit may be sent again as a new one.
            QVERIFY(!actions->editing.repeats(key));
            return;
        }
        const bool otherwise = read == u"changed otherwise";
        // The company's flag has no third value: another change there is the company gone.
        if (otherwise && other.isNull()) {
            QJsonArray rows = registerRows;
            // The higher index goes first; removing row 1 before it would move row 2 down.
            // Together they are the two branches of company 10, so the record itself is gone.
            rows.removeAt(2);
            rows.removeAt(1);
            server.setReply(path, 200, envelope(rows));
        } else {
            server.setReply(path, 200, withValue(otherwise ? other : before));
        }
        // While it may still land, a read that lacks it leaves it.
        readAgain();
        QCOMPARE(told.size(), 0);
        QVERIFY(actions->editing.repeats(key));
        // The window was cut to 300 ms for this wait. It has to outlast the reads above, or the
        // unchanged record would be judged too early, and must end within the five seconds
        // QTRY_VERIFY waits by default. The key was just shown to be held, so there is a copy to
        // look at.
        QTRY_VERIFY(actions->editing.copy(key)->mayLand.hasExpired());
        readAgain();
        // Time does not help here: a third value, or a missing record, says nothing about whether
        // this edit landed, so the write stays unsettled.
        if (otherwise) {
            QCOMPARE(told.size(), 0);
            QVERIFY(actions->editing.repeats(key));
            return;
        }
        // The same reply as before the window closed now counts as proof that the edit did not
        // land, and it is told once.
        QCOMPARE(told.size(), 1);
        const auto outcome = told.at(0).at(0).value<ActionOutcome>();
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("정보수정 실패"));
        QCOMPARE(outcome.text, u"정보수정("_qs + shown +
                                   u"): 응답을 받지 못했고, 서버에 반영되지 "
                                   u"않았습니다."_qs);
        QVERIFY(!actions->editing.repeats(key));
    }

    // The kind column is the editKind of the record to show. An empty company or branch name is an
    // error, while the remaining cases are warnings.
    void editChecks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("title");
        QTest::newRow("company name")
            << 1 << "companyName" << int(Kind::Error) << "업체명은 공란일 수 없습니다.";
        QTest::newRow("branch name")
            << 2 << "branchName" << int(Kind::Error) << "업체명 혹은 지점명은 공란일수 없습니다.";
        // Only the text is emptied. The coordinates stay, which breaks the address pair rule in
        // the same way as an address cleared after a pick.
        QTest::newRow("branch address")
            << 2 << "branchAddress" << int(Kind::Warning) << "정확한 주소를 검색 후 선택해 주세요.";
        QTest::newRow("user branch")
            << 3 << "branchName" << int(Kind::Warning) << "지점을 선택해 주세요.";
        QTest::newRow("user name")
            << 3 << "userName" << int(Kind::Warning) << "이름을 입력해 주세요.";
        QTest::newRow("user phone")
            << 3 << "userPhoneNumber" << int(Kind::Warning) << "연락처를 입력해 주세요.";
    }
    // Shows a complete record, confirms that it passes, then empties one field and expects the
    // message for that field.
    void editChecks() {
        QFETCH(int, kind);
        QFETCH(QString, empty);
        QFETCH(int, severity);
        QFETCH(QString, title);
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        // The branch list is filled by choosing the company above, so that has to come first. The
        // member case needs no such step, as the search finds the member without a company.
        if (kind == 2)
            actions->chooseBranch(c->uniqueBranchNames.at(0));
        if (kind == 3)
            chooseMember(QStringLiteral("박고객"));
        // Without this, a record that was incomplete from the start could produce the expected
        // message by itself.
        QVERIFY(!actions->checkEdit());
        const QHash<QString, Rx<QString>*> fields = {{"companyName", &c->companyName},
                                                     {"branchName", &c->branchName},
                                                     {"branchAddress", &c->branchAddress},
                                                     {"userName", &c->userName},
                                                     {"userPhoneNumber", &c->userPhoneNumber}};
        // The column text is looked up in the map above, and a name that is not in it gives a null
        // pointer. A new row with another field needs an entry there.
        fields.value(empty)->set({});
        const std::optional<RegisterMessage> stop = actions->checkEdit();
        QVERIFY(stop);
        QCOMPARE(int(stop->kind), severity);
        QCOMPARE(stop->title, title);
    }

    // A refused deletion gives the refusal's text; one that never reached the server says so
    // instead of telling the user something false. Both leave the record listed and release the
    // flag.
    void refusedDeletion_data() {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << true << QStringLiteral("하부정보를 먼저 삭제해주세요.");
        QTest::newRow("no connection")
            << false
            << QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 "
                              "다시 시도해 주세요.");
    }
    // Both rows set the refusal, but in the unreachable one the address is changed before the
    // deletion, so that reply is never fetched and the connection text must appear instead.
    void refusedDeletion() {
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        // The deletion is answered with the bare word true or false as text, not with the JSON
        // object used for the other writes.
        server.setReply(kDelete, FakeReply::text("false"));
        if (!reachable)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        const std::optional<RegisterMessage> message = await(actions->deleteShown());
        QVERIFY(message);
        QCOMPARE(*message, (RegisterMessage{Kind::Error, QStringLiteral("정보삭제 실패"), text}));
        // With the closed address nothing reaches the fake server, so there is a request to
        // inspect only in the first row.
        if (reachable) {
            const RecordedRequest sent = server.requestsTo(kDelete).at(0);
            QCOMPARE(sent.formValue("type"), QStringLiteral("company"));
            QCOMPARE(sent.formValue("id"), QStringLiteral("10"));
        }
        QCOMPARE(actions->isSaving(), false);
        QCOMPARE(c->uniqueCompanyNames.size(), 2);
        QCOMPARE(c->editKind(), 1);
    }

    // A deleted record leaves the detail editor empty and is no longer the page's choice.
    void deletionConfirmed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::newRow("user") << "user"
                              << "4";
        QTest::newRow("company") << "company"
                                 << "10";
    }
    // Deletes whichever record the editor shows; its type and id in the request come from that
    // record and not from the caller.
    void deletionConfirmed() {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        if (kind == u"user")
            chooseMember(QStringLiteral("최현우"));
        else
            actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        server.setReply(kDelete, FakeReply::text("true"));
        const std::optional<RegisterMessage> message = await(actions->deleteShown());
        QVERIFY(message);
        QCOMPARE(message->title, QStringLiteral("정보삭제 성공"));
        QCOMPARE(server.requestsTo(kDelete).at(0).formValue("type"), kind);
        QCOMPARE(server.requestsTo(kDelete).at(0).formValue("id"), id);
        QCOMPARE(c->editKind(), 0);
        // A member is reached through the search, which has already dropped the chosen company, so
        // there is a page choice to lose only in the company row.
        if (kind == u"company") {
            QCOMPARE(c->selectedCompanyId, 0);
            QVERIFY(c->uniqueBranchNames.isEmpty());
        }
    }

    // Moving a member to another company replaces the company's id and level at once but empties
    // the branch, because a branch of the old company cannot belong to the new one. The edit is
    // stopped until one of the new branches is picked.
    void pickingACompanyForAUserAsksForItsBranch() {
        chooseMember(QStringLiteral("박고객"));
        actions->pickCompanyForUser(
            entryNamed(c->uniqueCompanyNamesForDialog, "companyName", "드라벨론"));
        QCOMPARE(c->companyId(), QStringLiteral("1"));
        QCOMPARE(c->companyLevel(), QStringLiteral("0"));
        QVERIFY(c->branchName().isEmpty());
        QVERIFY(c->branchId().isEmpty());
        QCOMPARE(column(c->uniqueBranchNamesForDialog, "branchName"), QStringList{"외부기사"});
        QCOMPARE(actions->checkEdit()->title, QStringLiteral("지점을 선택해 주세요."));
    }

    // The grids' sources follow their lists, show the texts and know each row by its id.
    void gridSources() {
        // The sources are created once and bound to the controller's lists. The checks below
        // change the lists through the actions and expect the row counts to follow without any
        // refresh call.
        CompanyNameDataSource companies(c->uniqueCompanyNames);
        BranchNameDataSource branches(c->uniqueBranchNames);
        CompanyDataSource users(c->shownUsers);
        QCOMPARE(companies.titles(), QStringList{"업체명"});
        QCOMPARE(companies.rowCount(), 2);
        QCOMPARE(companies.cellText(1, 0), QStringLiteral("한빛렌터카"));
        // Companies are identified by a number, users further down by a string, so the types of
        // the compared values matter.
        QCOMPARE(companies.rowId(1), QVariant(10));
        actions->searchCompanies(QStringLiteral("한빛"));
        QCOMPARE(companies.rowCount(), 1);

        // Branches stay empty until a company is chosen, even though the register is loaded.
        QCOMPARE(branches.rowCount(), 0);
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        QCOMPARE(branches.rowCount(), 2);
        QCOMPARE(branches.cellText(0, 0), QStringLiteral("강남지점"));
        // Turns an id back into a row: branch 12 is second in the list, so its row is 1.
        QCOMPARE(branches.rowOfId(12), 1);

        QCOMPARE(users.titles(), (QStringList{"성함", "연락처"}));
        actions->searchUsers(QStringLiteral("최현우"));
        QCOMPARE(users.rowCount(), 1);
        QCOMPARE(users.cellText(0, 0), QStringLiteral("최현우"));
        // The grid shows the number with hyphens, although the search works on its digits.
        QCOMPARE(users.cellText(0, 1), QStringLiteral("010-4444-1001"));
        QCOMPARE(users.rowId(0), QVariant(QStringLiteral("4")));
    }

    // levelMenu runs from the given level up to 10, so 3 gives eight entries, 1 gives ten, and 11
    // gives none.
    void menus() {
        QCOMPARE(RegisterActions::levelMenu(3),
                 (QStringList{"3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(RegisterActions::levelMenu(1).size(), 10);
        QVERIFY(RegisterActions::levelMenu(11).isEmpty());
        // The argument is the company's level as text. Level 0 has branch types of its own, while
        // level 1 and an empty level both get the contract types.
        QCOMPARE(RegisterActions::branchTypeMenu(QStringLiteral("0")),
                 (QStringList{"본사", "외부기사"}));
        QCOMPARE(RegisterActions::branchTypeMenu(QStringLiteral("1")),
                 (QStringList{"계약업체", "일반계약", "일반업체"}));
        QCOMPARE(RegisterActions::branchTypeMenu(QString()),
                 (QStringList{"계약업체", "일반계약", "일반업체"}));
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here
// at the end, after the class is complete.
DD_TEST(TestRegisterActions)
#include "tst_registeractions.moc"
