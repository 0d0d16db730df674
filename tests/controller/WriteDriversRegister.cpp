/*
 * Registers five write scenarios, which add() collects while the program's globals are
 * initialised: three additions, one edit and one deletion. Each lambda describes one write as a
 * Driver: the request expected on the wire, a read whose body shows the write done or not done,
 * and the texts told for each outcome. The Driver's fill builds a fresh Register, enters the form
 * through RegisterActions and hands back the write path, its key, the press and the read. saved()
 * and changed() turn the page's messages into ActionOutcome, so that the page's calls all give the
 * same result type.
 */
#include "RegisterFixtures.h"
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/RegisterActions.h"

#include <QJsonArray>
#include <QJsonDocument>

// The company register's writes, as its page presses them: a new company, branch and user, and
// the detail editor's edit and deletion, against the register and the member directory.
namespace RegisterDrivers {
using namespace WriteDrivers;
using RegisterFixtures::branchRow;
using RegisterFixtures::envelope;
using RegisterFixtures::member;

// Both shared texts stand above the registrations because objects at namespace scope are
// initialised from top to bottom within a file. A registration placed higher could read a QString
// that is not yet constructed.
const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");
const QString kMayHaveArrived =
    QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 "
                   "전에 목록에서 저장 여부를 확인해 주세요.");

// The register page's controllers, the register and the directory read.
struct Register : QObject {
    // These are raw pointers owned through QObject parenting: the constructor makes this object
    // their parent, so they die with the Register. Filled holds the shared_ptr that keeps it alive
    // while the press and read lambdas use plain pointers into it.
    AddNewCompanyController* companies = new AddNewCompanyController;
    CompanyInfoController* directory = new CompanyInfoController;
    RegisterActions* actions = nullptr;

    // The order matters. The actions object needs both controllers, the server's answers must be
    // in place before the two reads, and the reads must finish before a fill looks up a company,
    // branch or member.
    Register() {
        companies->setParent(this);
        directory->setParent(this);
        actions = new RegisterActions(*companies, directory, this);
        server().answer(RegisterFixtures::kRegisterPath, 200, RegisterFixtures::registerRows());
        server().answer(RegisterFixtures::kDirectoryPath, 200, RegisterFixtures::directoryRows());
        // The labels are answered with a refusal. The expected company bodies accordingly carry
        // six empty additionalInfoName values.
        server().answer(RegisterFixtures::kLabelsPath, 200, R"({"success":false})");
        // A constructor cannot report failure, so an unread register only logs a warning and the
        // scenario goes on with whatever is there. That warning is the first thing to look for
        // when entryNamed finds no company.
        if (!await(companies->reloadRegister()))
            qWarning("the register was not read");
        // Runs after the reload because it prepares names from the rows just read, here with an
        // empty argument. The fills pick their company from uniqueCompanyNames afterwards.
        companies->removeDuplicatesAndPrepareUniqueCompanyName(QString());
        await(directory->fetchCompanyData());
    }
};

// Text that is not JSON, or has no infoData, gives an empty array and no error, because each Qt
// step falls back to an empty value.
QJsonArray rowsOf(const QByteArray& reply) {
    return QJsonDocument::fromJson(reply).object().value(QStringLiteral("infoData")).toArray();
}

// Wraps the fixture's rows again with one more at the end, so the "holding" body differs from the
// "lacking" one in that single row.
QByteArray registerWith(const QJsonObject& row) {
    QJsonArray rows = rowsOf(RegisterFixtures::registerRows());
    rows.append(row);
    return envelope(rows);
}

// A message of the register page as the outcome the path told.
ActionOutcome outcomeOf(const std::optional<RegisterMessage>& message) {
    // No message means that the page had nothing to tell, which counts as an ignored press and not
    // as a failure.
    if (!message)
        return ActionOutcome::ignored();
    switch (message->kind) {
    case RegisterMessage::Kind::Success:
        return ActionOutcome::done(message->title, message->text);
    case RegisterMessage::Kind::Unknown:
        // Built by hand because the last member marks the failure as unknown: the write may have
        // reached the server. The failed() call in the default branch is for failures whose result
        // is clear.
        return {ActionOutcome::Kind::Failed, message->title, message->text, true};
    default:
        return ActionOutcome::failed(message->title, message->text);
    }
}
// The task is taken by value and moved into the co_await, so the coroutine itself owns the save it
// waits for. Only the message of the RegisterSave is kept.
QCoro::Task<ActionOutcome> saved(QCoro::Task<RegisterSave> save) {
    const RegisterSave done = co_await std::move(save);
    co_return outcomeOf(done.message);
}
// Same adapter for the edit and the deletion, whose tasks give the optional message directly
// instead of a RegisterSave.
QCoro::Task<ActionOutcome> changed(QCoro::Task<std::optional<RegisterMessage>> change) {
    const std::optional<RegisterMessage> message = co_await std::move(change);
    co_return outcomeOf(message);
}

// The lambda is itself a coroutine, and its captures live in the lambda object, not in the
// coroutine frame. Here c is read before the first suspension; code that uses c after the co_await
// would need the std::function to be still alive.
std::function<QCoro::Task<void>()> readRegister(AddNewCompanyController* c) {
    return [c]() -> QCoro::Task<void> { co_await c->reloadRegister(); };
}
std::function<QCoro::Task<void>()> readDirectory(CompanyInfoController* d) {
    return [d]() -> QCoro::Task<void> { co_await d->fetchCompanyData(); };
}

const bool company = add(QStringLiteral("업체 등록"), [] {
    Driver d;
    d.path = pathOf(API::addNewCompany());
    // CompanyID goes out empty because the server gives the id. The name comes from the box that
    // fill sets, and the other values are what prepareNewCompany leaves in the form.
    d.sent = QStringLiteral("POST CompanyID=&CompanyName=새싹상사&CompanyLevel=1&saveOrNot=0&"
                            "additionalInfoName1=&additionalInfoName2=&additionalInfoName3=&"
                            "additionalInfoName4=&additionalInfoName5=&additionalInfoName6=");
    d.readPath = RegisterFixtures::kRegisterPath;
    // The listed row has ids 20 and 21, which the request could not contain. The new company can
    // therefore be recognised only by what was typed, such as its name.
    d.holding = registerWith(branchRow(20, u"새싹상사"_qs, 1, 21, u"본점"_qs, u"일반계약"_qs));
    d.lacking = RegisterFixtures::registerRows();
    d.fill = [] {
        auto r = std::make_shared<Register>();
        RegisterActions* a = r->actions;
        // Prepare first, type second, take the key last: newCompanyKey() is read from the form as
        // it stands, so a key taken before the name was set would stand for another entry.
        a->prepareNewCompany();
        r->companies->companyName.set(QStringLiteral("새싹상사"));
        return Filled{r, &a->newCompany, a->newCompanyKey(),
                      [a] { return saved(a->saveNewCompany()); }, readRegister(r->companies)};
    };
    d.unknown = {QStringLiteral("신규업체 등록 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("신규업체 등록실패"), kNoConnection};
    d.question = {QStringLiteral("같은 업체를 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 신규업체(새싹상사)의 응답을 받지 못해 서버에 "
                                 "등록되었을 수 있습니다. 업체관리 목록에서 확인하지 않았다면 두 "
                                 "번 등록될 수 있습니다.")};
    d.held = {QStringLiteral("신규업체 등록 확인"),
              QStringLiteral("신규업체(새싹상사): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    // A register that does not list it yet cannot tell: a new company may still show.
    return d;
});

const bool branch = add(QStringLiteral("지점 추가"), [] {
    Driver d;
    d.path = pathOf(API::addNewBranch());
    // CompanyID=10 is not typed anywhere in fill. It comes from the company chosen there, and the
    // row in "holding" lists the new branch under the same id 10.
    d.sent = QStringLiteral("POST BranchID=&CompanyID=10&BranchName=수원지점&BranchType=계약업체&"
                            "BranchAddress=&BranchAddressLat=&BranchAddressLong=&upperAddrName=&"
                            "middleAddrName=&lowerAddrName=&detailAddrName=");
    d.readPath = RegisterFixtures::kRegisterPath;
    d.holding =
        registerWith(branchRow(10, u"한빛렌터카"_qs, 1, 13, u"수원지점"_qs, u"계약업체"_qs));
    d.lacking = RegisterFixtures::registerRows();
    d.fill = [] {
        auto r = std::make_shared<Register>();
        RegisterActions* a = r->actions;
        // The company is chosen before the branch form is prepared, since the new branch is saved
        // under the chosen company. The branch name follows, and the key is taken once the form is
        // complete.
        a->chooseCompany(RegisterFixtures::entryNamed(r->companies->uniqueCompanyNames,
                                                      "companyName", "한빛렌터카"));
        a->prepareNewBranch();
        r->companies->branchName.set(QStringLiteral("수원지점"));
        return Filled{r, &a->newBranch, a->newBranchKey(),
                      [a] { return saved(a->saveNewBranch()); }, readRegister(r->companies)};
    };
    d.unknown = {QStringLiteral("신규지점 등록 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("신규지점 등록실패"), kNoConnection};
    d.question = {QStringLiteral("같은 지점을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 신규지점(수원지점)의 응답을 받지 못해 서버에 "
                                 "등록되었을 수 있습니다. 업체관리 목록에서 확인하지 않았다면 두 "
                                 "번 등록될 수 있습니다.")};
    d.held = {QStringLiteral("신규지점 등록 확인"),
              QStringLiteral("신규지점(수원지점): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    return d;
});

const bool user = add(QStringLiteral("유저 추가"), [] {
    Driver d;
    d.path = pathOf(API::addNewUser());
    // This write sends JSON where the company and branch writes send form fields. The ids travel
    // as text, "10" and "11", and boxes left alone go out as empty strings, not as missing keys.
    d.sent = QStringLiteral(
        R"(POST {"user_id":"","company_id":"10","branch_id":"11","user_position":"",)"
        R"("user_phone_number":"01077778888","user_name":"김신입","user_level":"",)"
        R"("user_id_number":"","user_address":"","user_address_lat":"","user_address_long":"",)"
        R"("user_memo":"","user_drive_license":"","upperAddrName":"","middleAddrName":"",)"
        R"("lowerAddrName":"","detailAddrName":""})");
    // A new user shows in the member directory and not in the register, so both the served bodies
    // and the read handed to Filled use the directory.
    d.readPath = RegisterFixtures::kDirectoryPath;
    QJsonArray members = rowsOf(RegisterFixtures::directoryRows());
    members.append(member(42, u"김신입"_qs, u"01077778888"_qs, false));
    d.holding = envelope(members);
    d.lacking = RegisterFixtures::directoryRows();
    d.fill = [] {
        auto r = std::make_shared<Register>();
        RegisterActions* a = r->actions;
        AddNewCompanyController* c = r->companies;
        // Three steps that build on each other: the company decides which branches the dialog
        // offers, preparing opens an empty user form, and only then can a branch be picked from
        // uniqueBranchNamesForDialog.
        a->chooseCompany(
            RegisterFixtures::entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카"));
        a->prepareNewUser();
        a->pickBranchForUser(
            RegisterFixtures::entryNamed(c->uniqueBranchNamesForDialog, "branchName", "강남지점"));
        c->userName.set(QStringLiteral("김신입"));
        c->userPhoneNumber.set(QStringLiteral("01077778888"));
        return Filled{r, &a->newUser, a->newUserKey(), [a] { return saved(a->saveNewUser()); },
                      readDirectory(r->directory)};
    };
    d.unknown = {QStringLiteral("신규유저 등록 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("신규유저 등록실패"), kNoConnection};
    d.question = {QStringLiteral("같은 유저를 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 신규유저(김신입)의 응답을 받지 못해 서버에 "
                                 "등록되었을 수 있습니다. 유저 목록에서 확인하지 않았다면 두 번 "
                                 "등록될 수 있습니다.")};
    d.held = {QStringLiteral("신규유저 등록 확인"),
              QStringLiteral("신규유저(김신입): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    return d;
});

const bool edit = add(QStringLiteral("정보수정"), [] {
    Driver d;
    d.path = pathOf(API::editCompany());
    d.sent = QStringLiteral("POST CompanyID=10&CompanyName=한빛렌터카A&CompanyLevel=1&saveOrNot=0&"
                            "additionalInfoName1=&additionalInfoName2=&additionalInfoName3=&"
                            "additionalInfoName4=&additionalInfoName5=&additionalInfoName6=");
    d.readPath = RegisterFixtures::kRegisterPath;
    // QByteArray::replace changes every occurrence, so each row that carries the company's name
    // shows the new one, as it would after a rename.
    d.holding = RegisterFixtures::registerRows().replace("한빛렌터카", "한빛렌터카A");
    d.lacking = RegisterFixtures::registerRows();
    d.fill = [] {
        auto r = std::make_shared<Register>();
        RegisterActions* a = r->actions;
        a->chooseCompany(RegisterFixtures::entryNamed(r->companies->uniqueCompanyNames,
                                                      "companyName", "한빛렌터카"));
        r->companies->companyName.set(QStringLiteral("한빛렌터카A"));
        // shownKey() is taken after the new name is in the box, so it stands for the edited
        // values. The deletion below uses the same key function with its own write path.
        return Filled{r, &a->editing, a->shownKey(), [a] { return changed(a->edit()); },
                      readRegister(r->companies)};
    };
    d.unknown = {QStringLiteral("정보수정 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("정보수정 실패"), kNoConnection};
    d.question = {QStringLiteral("다시 수정 하시겠습니까?"),
                  QStringLiteral("앞서 보낸 정보수정(한빛렌터카A)의 응답을 받지 못해 서버에 "
                                 "반영되었을 수 있습니다. 업체관리 목록에서 먼저 확인해 주세요.")};
    d.held = {QStringLiteral("정보수정 확인"),
              QStringLiteral("정보수정(한빛렌터카A): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    // Unlike an addition, an edit can be denied by the list: the company is there under its old
    // name, so a read that lacks the change settles that it was not made.
    d.lacked = {QStringLiteral("정보수정 실패"),
                QStringLiteral("정보수정(한빛렌터카A): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});

const bool deletion = add(QStringLiteral("정보삭제"), [] {
    Driver d;
    d.path = pathOf(API::deleteMember());
    // The server answers "true" when it deleted; any other text is its refusal.
    d.ok = "true";
    // The reply is plain text and not JSON, so a text other than the accepted one still counts as
    // an answer and not as an unreadable one.
    d.anyTextAnswers = true;
    d.sent = QStringLiteral("DELETE id=3&type=user");
    d.readPath = RegisterFixtures::kDirectoryPath;
    QJsonArray members = rowsOf(RegisterFixtures::directoryRows());
    // Here "holding" means that the deletion took effect, so its body has one row fewer. This
    // relies on the member being first in the fixture; reordering the fixture would remove another
    // one.
    members.removeFirst(); // 박고객
    d.holding = envelope(members);
    d.lacking = RegisterFixtures::directoryRows();
    d.fill = [] {
        auto r = std::make_shared<Register>();
        RegisterActions* a = r->actions;
        // Picks the member by name from the directory that the Register constructor read. With two
        // members of that name the last one would be chosen, and with none the editor would show
        // nobody.
        for (const InfoDatum& m : r->directory->all)
            if (m.user_name == u"박고객")
                a->chooseMember(m);
        return Filled{r, &a->deleting, a->shownKey(), [a] { return changed(a->deleteShown()); },
                      readDirectory(r->directory)};
    };
    d.unknown = {QStringLiteral("정보삭제 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("정보삭제 실패"), kNoConnection};
    d.question = {QStringLiteral("다시 삭제 하시겠습니까?"),
                  QStringLiteral("앞서 보낸 정보삭제(박고객)의 응답을 받지 못해 서버에 삭제되었을 "
                                 "수 있습니다. 업체관리 목록에서 먼저 확인해 주세요.")};
    d.held = {QStringLiteral("정보삭제 확인"),
              QStringLiteral("정보삭제(박고객): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("정보삭제 실패"),
                QStringLiteral("정보삭제(박고객): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});
} // namespace RegisterDrivers
