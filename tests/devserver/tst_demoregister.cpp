#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "controller/SearchAddressController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/RegisterActions.h"
#include "employees/service/DeleteMemberService.h"
#include "platform/Registry.h"
#include "service/GetCompanyInfoService.h"

#include <QSignalSpy>
#include <memory>

namespace {
template <typename Entries>
std::optional<QVariantMap> entryNamed(const Entries& entries, const QString& key,
                                      const QString& name) {
    for (const QVariantMap& e : entries)
        if (e.value(key).toString() == name)
            return e;
    return std::nullopt;
}

using Kind = RegisterMessage::Kind;
} // namespace

// The register of the demo server as the register page's actions keep it: every addition, edit
// and deletion lands, and what a real server refuses is refused.
class TestDemoRegister : public DemoServerTestBase {
    Q_OBJECT

    AddNewCompanyController* c = nullptr;
    std::unique_ptr<RegisterActions> actions;

    bool chooseCompany(const QString& name) {
        const auto entry = entryNamed(c->uniqueCompanyNames, "companyName", name);
        if (entry)
            actions->chooseCompany(*entry);
        return entry.has_value();
    }
    // The directory reloads in the background after most actions; the next derivation of the
    // user list shows what it brought.
    bool chooseMember(const QString& name) {
        return QTest::qWaitFor([&] {
            actions->searchUsers(name);
            if (c->shownUsers.size() != 1)
                return false;
            actions->chooseMember(c->shownUsers.at(0));
            return true;
        });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() {
        *data = DemoData();
        configureForDemo(server.baseUrl());
        auto* directory = Registry::instance().put<CompanyInfoController>();
        QSignalSpy loaded(directory, &CompanyInfoController::updated);
        QVERIFY(loaded.wait(5000));
        c = Registry::instance().put<AddNewCompanyController>();
        QTRY_VERIFY(!c->isLoading() && !c->uniqueCompanyNames.isEmpty());
        actions = std::make_unique<RegisterActions>(*c, directory);
    }
    void cleanup() {
        actions.reset();
        Registry::instance().clear();
    }

    // Only what nothing else belongs to can go: a company with branches, a branch with users.
    void deletionsRefusedWhileOthersBelong() {
        QVERIFY(chooseCompany(QStringLiteral("한빛렌터카")));
        std::optional<RegisterMessage> message = await(actions->deleteShown());
        QVERIFY(message);
        QCOMPARE(message->kind, Kind::Error);
        QCOMPARE(message->text, QStringLiteral("하부정보를 먼저 삭제해주세요."));
        QVERIFY(entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));

        const auto branch = entryNamed(c->uniqueBranchNames, "branchName", "분당지점");
        QVERIFY(branch);
        actions->chooseBranch(*branch);
        message = await(actions->deleteShown());
        QCOMPARE(message->title, QStringLiteral("정보삭제 실패"));
        QVERIFY(data->branchById(12));

        // Once the branch's user has gone, the branch can go too.
        QVERIFY(chooseMember(QStringLiteral("최현우")));
        QCOMPARE(await(actions->deleteShown())->title, QStringLiteral("정보삭제 성공"));
        actions->chooseBranch(*branch);
        QCOMPARE(await(actions->deleteShown())->title, QStringLiteral("정보삭제 성공"));
        QVERIFY(!data->branchById(12));
        QVERIFY(data->companyById(10));
    }

    // A company, its branch at a searched address and a user of that branch; the user's phone is
    // changed; then all three are deleted, last in first out.
    void aCompanyItsBranchAndAUserComeAndGo() {
        actions->prepareNewCompany();
        c->companyName.set(QStringLiteral("새싹상사"));
        RegisterSave save = await(actions->saveNewCompany());
        QVERIFY(save.closes);
        QVERIFY(chooseCompany(QStringLiteral("새싹상사")));
        const int companyId = c->selectedCompanyId;
        QVERIFY(companyId > 0);

        actions->prepareNewBranch();
        c->branchName.set(QStringLiteral("본점"));
        SearchAddressController search;
        const QList<POI> found = await(search.searchPOI(QStringLiteral("코엑스"))).value();
        QVERIFY(!found.isEmpty());
        AddressPickTarget target;
        target.box = actions->branchAddressPoint();
        search.pick(found.first(), target);
        save = await(actions->saveNewBranch());
        QCOMPARE(save.message->title, QStringLiteral("신규 지점 등록 성공"));
        const DemoBranch* branch = data->branchByName(companyId, QStringLiteral("본점"));
        QVERIFY(branch);
        QCOMPARE(branch->type, QStringLiteral("계약업체"));
        QCOMPARE(branch->address.middle, QStringLiteral("강남구"));

        QVERIFY(chooseCompany(QStringLiteral("새싹상사")));
        actions->prepareNewUser();
        const auto dialogBranch = entryNamed(c->uniqueBranchNamesForDialog, "branchName", "본점");
        QVERIFY(dialogBranch);
        actions->pickBranchForUser(*dialogBranch);
        c->userName.set(QStringLiteral("김새싹"));
        c->userPhoneNumber.set(QStringLiteral("01012341234"));
        c->userLevel.set(QStringLiteral("2"));
        save = await(actions->saveNewUser());
        QCOMPARE(save.message->title, QStringLiteral("신규 유저 등록 성공"));
        QVERIFY(data->memberByPhone(QStringLiteral("01012341234")));

        QVERIFY(chooseMember(QStringLiteral("김새싹")));
        c->userPhoneNumber.set(QStringLiteral("01056785678"));
        QVERIFY(!actions->checkEdit());
        QCOMPARE(await(actions->edit())->title, QStringLiteral("정보수정 성공"));
        QVERIFY(data->memberByPhone(QStringLiteral("01056785678")));
        QVERIFY(!data->memberByPhone(QStringLiteral("01012341234")));

        // Another user's phone number is refused, and what was typed stays.
        c->userPhoneNumber.set(QStringLiteral("01033333333"));
        const std::optional<RegisterMessage> refused = await(actions->edit());
        QCOMPARE(refused->title, QStringLiteral("정보수정 실패"));
        QCOMPARE(c->userPhoneNumber(), QStringLiteral("01033333333"));

        QCOMPARE(await(actions->deleteShown())->title, QStringLiteral("정보삭제 성공"));
        QVERIFY(chooseCompany(QStringLiteral("새싹상사")));
        actions->chooseBranch(c->uniqueBranchNames.at(0));
        QCOMPARE(await(actions->deleteShown())->title, QStringLiteral("정보삭제 성공"));
        QVERIFY(chooseCompany(QStringLiteral("새싹상사")));
        QCOMPARE(await(actions->deleteShown())->title, QStringLiteral("정보삭제 성공"));
        QVERIFY(!entryNamed(c->uniqueCompanyNames, "companyName", "새싹상사"));
        QVERIFY(!data->companyById(companyId));
    }

    // The register may delete the members the desk's working day draws its requesters and
    // drivers from: the day goes on with those left, and without any, and the server keeps
    // answering.
    void theWorkingDayOutlivesItsDeletedMembers() {
        const auto deleteUsers = [](int first, int last) {
            DeleteMemberService service;
            for (int id = first; id <= last; ++id)
                if (!await(service.deleteMember(QString::number(id), QStringLiteral("user")))
                         .value())
                    return false;
            return true;
        };
        const auto nameOf = [](const QJsonObject& o, const char* key) {
            return o.value(QLatin1String(key)).toString();
        };
        // Every driver and all requesters but one.
        QVERIFY(deleteUsers(300, 311));
        QVERIFY(deleteUsers(200, 214));
        const DemoMember* left = data->memberById(215);
        QVERIFY(left);
        const qsizetype before = data->orders.size();
        for (int step = 0; step < 120; ++step)
            data->advanceDesk(QDateTime::currentDateTime());
        QVERIFY(data->orders.size() > before);
        for (qsizetype i = before; i < data->orders.size(); ++i) {
            QCOMPARE(nameOf(data->orders.at(i), "regi_name"), left->name);
            QCOMPARE(nameOf(data->orders.at(i), "regi_level"), QStringLiteral("1"));
        }

        // The last requester goes too; the day goes on without new requests.
        QVERIFY(deleteUsers(215, 215));
        const qsizetype without = data->orders.size();
        for (int step = 0; step < 60; ++step)
            data->advanceDesk(QDateTime::currentDateTime());
        QCOMPARE(data->orders.size(), without);
        QVERIFY(await(GetCompanyInfoService::fetchGetCompanyInfo()).ok());
    }

    void duplicatesRefused() {
        actions->prepareNewCompany();
        c->companyName.set(QStringLiteral("한빛렌터카"));
        const RegisterSave save = await(actions->saveNewCompany());
        QCOMPARE(save.message->title, QStringLiteral("신규업체 등록실패"));
        QVERIFY(!save.closes);
        QCOMPARE(c->companyName(), QStringLiteral("한빛렌터카"));
    }
};

DD_TEST(TestDemoRegister)
#include "tst_demoregister.moc"
