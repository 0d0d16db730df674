/*
 * Carries out what a user does on the company register page: choosing a company, branch or member,
 * preparing the add dialogs, and sending adds, edits and deletions. The choices and typed values
 * live in AddNewCompanyController, so one action fills its fields and a later one reads them. A
 * write starts in a method that checks the inputs and hands its WritePath a key and a send step;
 * the send step awaits the server, turns the result into a Verdict and reads the lists again when
 * the answer was lost. Later list reads reach settleFrom, which compares them with what an unclear
 * write had sent. The send steps can outlive this object, so they hold a QPointer to it and test
 * it after an await before touching members.
 */
#include "employees/controller/RegisterActions.h"

#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace {
using Kind = RegisterMessage::Kind;

RegisterMessage warning(const QString& title) {
    return {Kind::Warning, title, {}};
}
RegisterMessage error(const QString& title, const QString& text = {}) {
    return {Kind::Error, title, text};
}

// Told when just one of the address text and its latitude is filled, which addressPairHolds
// refuses.
const QString kPickAddress = QStringLiteral("정확한 주소를 검색 후 선택해 주세요.");

// After a lost answer, the lists read again do not show the new record.
const QString kNotListedYet = QStringLiteral(" 다시 불러온 목록에는 아직 보이지 않습니다.");

// A phone number as the server may write it back: its digits only.
QString digitsOf(const QString& phone) {
    // "010-1234-5678" and "010 1234 5678" both become "01012345678", so the two spellings compare
    // equal. A text without digits gives an empty string.
    QString digits;
    for (const QChar ch : phone)
        if (ch.isDigit())
            digits += ch;
    return digits;
}

// A key missing from a map yields an invalid QVariant, which reads as an empty string here, so
// callers need not test for the key first.
QString text(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Whether the register holds an entry of `entries` with this id and name: a company or branch a
// user can belong to, as opposed to a name left typed in a box.
bool holds(const RxList<QVariantMap>& entries, const QString& idKey, const QString& id,
           const QString& nameKey, const QString& name) {
    // Without this, an entry that lacks the id or the name would match empty inputs, because
    // text() turns both into empty strings.
    if (id.isEmpty() || name.isEmpty())
        return false;
    // Id and name must match in the same entry: an id left from an earlier pick with another name
    // typed over it does not count as held.
    for (const QVariantMap& e : entries)
        if (text(e.value(idKey)) == id && text(e.value(nameKey)) == name)
            return true;
    return false;
}
// Compares with the company list prepared for the dialogs, so that list has to be filled before
// this is asked; prepareNewUser does so right before its test.
bool holdsCompany(const AddNewCompanyController& c) {
    return holds(c.uniqueCompanyNamesForDialog, QStringLiteral("companyId"), c.companyId(),
                 QStringLiteral("companyName"), c.companyName());
}
// The branch list for the dialogs is prepared for one company, so after a change of company it
// must be rebuilt before this test means anything.
bool holdsBranch(const AddNewCompanyController& c) {
    return holds(c.uniqueBranchNamesForDialog, QStringLiteral("branchId"), c.branchId(),
                 QStringLiteral("branchName"), c.branchName());
}

// What an unknown add's copy sent, with what the lists held before it went: a record listed then
// of the same name is an older one, not it.
struct SentCompany {
    // The name as it was when the add was sent; the box may hold another text by the time a read
    // is compared with it.
    QString name;
    QSet<int> listedBefore;
};
// The company belongs to the match, because two companies may each have a branch of the same name.
// The ids in listedBefore are branch ids, not company ids.
struct SentBranch {
    int companyId = 0;
    QString name;
    QSet<int> listedBefore;
};
// The phone number tells apart users who share a name. User ids are strings, unlike those of
// companies and branches.
struct SentUser {
    QString name;
    QString phone; // its digits
    QSet<QString> listedBefore;
};

// A record of the register by the fields an edit sends and a read shows, as the server keeps
// them (names trimmed, numbers by their digits).
using Record = QMap<QString, QString>;

// What an unknown edit's copy sent: the record as the lists held it before the send (none where
// they did not hold it) and as the edit sent it.
struct SentEdit {
    // With no earlier record there is nothing to compare with, so shownOf can then find the edit
    // held but cannot find it lacking.
    std::optional<Record> before;
    Record sent;
};

// What a read of the record shows of an edit: the fields it changed as sent (held) or all as
// they were before the send (not held). A read that shows some of each, another's change, or no
// such record cannot tell; nor can any read tell an edit that changed nothing it shows.
WritePath::Shown shownOf(const SentEdit& edit, const std::optional<Record>& read) {
    using Shown = WritePath::Shown;
    // A missing record says nothing about the edit: it may have been deleted, or the list may not
    // carry it.
    if (!read)
        return Shown::NotCovered;
    bool asSent = true;
    // Starts false without an earlier record, which rules out the answer Lacks from the outset.
    bool asBefore = bool(edit.before);
    bool changed = false;
    for (auto it = edit.sent.cbegin(); it != edit.sent.cend(); ++it) {
        const QString before = edit.before ? edit.before->value(it.key()) : QString();
        // Fields the edit left alone are not tested, so a change made to them elsewhere does not
        // disturb the answer. Sent name B over A with phone 1 unchanged, a read of name B and
        // phone 2 still gives Holds.
        if (edit.before && before == it.value())
            continue;
        changed = true;
        const QString shown = read->value(it.key());
        // Both flags can only fall. Sent name B and address Y over A and X, a read of B and X
        // clears asSent at the address and asBefore at the name, which ends in NotCovered.
        asSent = asSent && shown == it.value();
        asBefore = asBefore && shown == before;
    }
    // Without this test an edit that changed no field would leave asSent true and pass for held.
    if (!changed)
        return Shown::NotCovered;
    // The two flags cannot both be true here: a field counted as changed differs from its earlier
    // value, so what was read cannot equal both.
    if (asSent)
        return Shown::Holds;
    return asBefore ? Shown::Lacks : Shown::NotCovered;
}

// Whether the lists read hold a record an unknown add sent that was not there before it went.
bool companyListed(const QList<AllCompany>& rows, const SentCompany& sent) {
    // With company 7 named "A" listed before the send, a read of 7 "A" alone gives false; a
    // further row 12 "A" gives true, since 12 is a new id.
    return std::any_of(rows.cbegin(), rows.cend(), [&sent](const AllCompany& company) {
        return company.CompanyName == sent.name && !sent.listedBefore.contains(company.CompanyID);
    });
}
bool branchListed(const QList<AllCompany>& rows, const SentBranch& sent) {
    // Rows of a company without a branch have no BranchID. That test stands before the
    // dereference, and the short-circuit keeps an empty optional from being read.
    return std::any_of(rows.cbegin(), rows.cend(), [&sent](const AllCompany& row) {
        return row.CompanyID == sent.companyId && row.BranchID &&
               !sent.listedBefore.contains(*row.BranchID) && row.BranchName == sent.name;
    });
}
bool userListed(const QList<InfoDatum>& members, const SentUser& sent) {
    // The listed number is reduced to digits before comparing, because sent.phone was stored that
    // way.
    return std::any_of(members.cbegin(), members.cend(), [&sent](const InfoDatum& m) {
        return !sent.listedBefore.contains(m.user_id) && m.user_name == sent.name &&
               digitsOf(m.user_phone_number) == sent.phone;
    });
}

// The verdict of a write of the register: taken, refused by the server, or failed without an
// answer (`failure` then says why in Korean; the refusal texts would tell the user something
// false).
struct Verdict {
    // False together with an empty failure means the server answered and refused; false with a
    // failure text means no usable answer came.
    bool accepted = false;
    QString failure;
    // Sent whole without a clear answer: the server may hold the record all the same.
    bool mayHaveArrived = false;
};
// Brings the result of any register write to one form, so that the send steps need not look into
// Result. The task is taken by value, so this coroutine owns it while it waits.
QCoro::Task<Verdict> verdictOf(QCoro::Task<Result<bool>> write) {
    const Result<bool> written = co_await std::move(write);
    // An answer that came but holds false is a refusal. It leaves failure empty, and that is how
    // failureText knows to use the refusal's own wording.
    if (written.ok())
        co_return Verdict{written.value(), {}};
    qCWarning(lcController).noquote() << "Company register write:" << written.error();
    co_return Verdict{false,
                      FailureMessage::changeReason(written, QStringLiteral("목록에서 저장 여부를")),
                      FailureMessage::mayHaveArrived(written)};
}

// The text of a failed write: why no answer came, or the refusal's own text.
QString failureText(const Verdict& verdict, const QString& refusal) {
    return verdict.failure.isEmpty() ? refusal : verdict.failure;
}

// What the register page says of a write's outcome; none for a press that sent nothing.
std::optional<RegisterMessage> messageOf(const ActionOutcome& outcome) {
    // Gives no message, so that a press swallowed by a running write, or a page that went away
    // meanwhile, shows nothing.
    if (outcome.isIgnored())
        return std::nullopt;
    // Done is tested first, then unknown; what remains is a plain failure.
    const Kind kind = outcome.isDone()  ? Kind::Success
                      : outcome.unknown ? Kind::Unknown
                                        : Kind::Error;
    return RegisterMessage{kind, outcome.title, outcome.text, outcome.subject, outcome.lasting};
}

// An add dialog closes once the record is known to be there.
RegisterSave saveOf(const ActionOutcome& outcome) {
    // A failed or unclear add gives false here, so the dialog stays open and the user can see the
    // message beside the inputs.
    return {messageOf(outcome), outcome.isDone()};
}
} // namespace

// Both connections name this object as context, so Qt drops them when it is destroyed. The
// directory is optional: without it, reads of the register alone settle unclear writes.
RegisterActions::RegisterActions(AddNewCompanyController& companies,
                                 CompanyInfoController* directory, QObject* parent)
    : QObject(parent), m_companies(companies), m_directory(directory) {
    connect(&m_companies, &AddNewCompanyController::registerRead, this,
            [this] { settleFrom(Lists::Register); });
    if (m_directory)
        connect(m_directory, &CompanyInfoController::updated, this,
                [this] { settleFrom(Lists::Directory); });
}

// The adds test this, so they also wait for a running register load; edit() and deleteShown() test
// isSaving() alone and may start during one.
bool RegisterActions::isBusy() const {
    return isSaving() || m_companies.isLoading();
}

// isSaving() looks through this list, so a write path left out of it would not hold back the other
// writes while it sends.
QList<const WritePath*> RegisterActions::writes() const {
    return {&newCompany, &newBranch, &newUser, &editing, &deleting};
}

// One write at a time across the five paths, not one per path: a deletion under way makes a new
// edit do nothing.
bool RegisterActions::isSaving() const {
    const QList<const WritePath*> all = writes();
    return std::any_of(all.begin(), all.end(), [](const WritePath* w) { return w->isSending(); });
}

QCoro::Task<void> RegisterActions::reloadRegister() {
    co_await m_companies.reloadRegister();
}

// The returned task is dropped on purpose of not waiting. QCoro starts a coroutine at once and
// lets it run on without its Task, so the caller gets control back while the load continues.
void RegisterActions::startRegisterLoad() {
    reloadRegister();
}

// Without a directory this finishes at once, so callers need not ask whether there is one.
QCoro::Task<void> RegisterActions::reloadDirectory() {
    if (m_directory)
        co_await m_directory->fetchCompanyData();
}

// ---- Lists ----

void RegisterActions::chooseCompany(const std::optional<QVariantMap>& entry) {
    // An empty entry means that no company is chosen: the fields are cleared and the user list is
    // refreshed. sendDeletion uses this after a company is deleted.
    AddNewCompanyController& c = m_companies;
    c.clear();
    if (entry) {
        // A branch chosen under the former company must not stay selected under the new one, so
        // its id, name and box go before the new company is filled in.
        c.selectedBranchId = 0;
        c.branchName.set({});
        c.branchId.set({});
        c.branchNameController.set({});
        // The kinds used throughout are 1 for a company, 2 for a branch, 3 for a user and 0 for
        // nothing to edit. They decide what checkEdit(), edit() and deleteShown() work on.
        c.editKind.set(1);
        const int id = entry->value(QStringLiteral("companyId")).toInt();
        c.companyName.set(text(entry->value(QStringLiteral("companyName"))));
        c.companyId.set(QString::number(id));
        c.companyLevel.set(text(entry->value(QStringLiteral("companyLevel"))));
        c.selectedCompanyId = id;
        // Reads companyId, so it must follow the line that sets it; earlier it would ask about the
        // company chosen before.
        c.checkHasInfo(c.companyId());
        c.removeDuplicatesAndPrepareUniqueBranchName(id, QString());
    }
    c.bindTextEditingControllers();
    c.usersInformationList(QString());
}

// Leaves the company fields as they are, so the branch belongs to the company already chosen.
// checkEdit() and editedRecord() read that company's name and id when the branch is edited.
void RegisterActions::chooseBranch(const QVariantMap& entry) {
    AddNewCompanyController& c = m_companies;
    c.editKind.set(2);
    // A missing or non-numeric id becomes 0. The field holds the number as text while
    // selectedBranchId holds it as a number; both come from this one value so that they agree.
    const int id = entry.value(QStringLiteral("branchId")).toInt();
    c.branchId.set(QString::number(id));
    c.selectedBranchId = id;
    c.branchType.set(text(entry.value(QStringLiteral("branchType"))));
    c.branchName.set(text(entry.value(QStringLiteral("branchName"))));
    c.branchAddress.set(text(entry.value(QStringLiteral("branchAddress"))));
    c.branchAddressLat.set(text(entry.value(QStringLiteral("branchAddressLat"))));
    c.branchAddressLong.set(text(entry.value(QStringLiteral("branchAddressLong"))));
    c.branchUpperAddrName.set(text(entry.value(QStringLiteral("upperAddrName"))));
    c.branchMiddleAddrName.set(text(entry.value(QStringLiteral("middleAddrName"))));
    c.branchLowerAddrName.set(text(entry.value(QStringLiteral("lowerAddrName"))));
    c.branchDetailAddrName.set(text(entry.value(QStringLiteral("detailAddrName"))));
    c.removeDuplicatesAndPrepareUniqueCompanyNameForDialog();
    c.usersInformationList(QString());
    c.bindTextEditingControllers();
}

// Copies the whole record, company and branch included, so that an edit sends this member's own
// values and not leftovers of another choice.
void RegisterActions::chooseMember(const InfoDatum& m) {
    AddNewCompanyController& c = m_companies;
    c.editKind.set(3);
    c.userId.set(m.user_id);
    c.companyId.set(m.CompanyID);
    c.branchId.set(m.BranchID);
    c.userPosition.set(m.user_position);
    c.userPhoneNumber.set(m.user_phone_number);
    c.userName.set(m.user_name);
    c.userLevel.set(m.user_level);
    c.userIdNumber.set(m.user_id_number);
    c.userAddress.set(m.user_address);
    c.userAddressLat.set(m.user_address_lat);
    c.userAddressLong.set(m.user_address_long);
    c.userMemo.set(m.user_memo);
    c.userDriveLicense.set(m.user_drive_license);
    c.branchType.set(m.BranchType);
    c.companyName.set(m.CompanyName);
    c.branchName.set(m.BranchName);
    c.userRegidate.set(m.user_regidate);
    // The record's address parts are those of the address an order starts from: the member's
    // own when they have one, else their branch's. Only the first are the member's stored parts;
    // an edit sends them unless another address is picked, so they are never lost or mixed up
    // with another member's.
    const bool ownParts = !m.user_address.isEmpty() && m.one_of_address == m.user_address;
    // The test for an empty address matters where both addresses are empty: they would compare
    // equal, and parts that are not the member's would be taken as such.
    c.userUpperAddrName.set(ownParts ? m.upperAddrName : QString());
    c.userMiddleAddrName.set(ownParts ? m.middleAddrName : QString());
    c.userLowerAddrName.set(ownParts ? m.lowerAddrName : QString());
    c.userDetailAddrName.set(ownParts ? m.detailAddrName : QString());
    c.bindTextEditingControllers();
    const int company = m.CompanyID.toInt();
    // With no company chosen on the page, as after searchUsers(), the company and branch lists
    // narrow to the member's own. With one chosen, they stay as the user left them.
    if (c.selectedCompanyId == 0) {
        c.removeDuplicatesAndPrepareUniqueCompanyName(m.CompanyName);
        c.removeDuplicatesAndPrepareUniqueBranchName(company, m.BranchName);
    }
    // The dialog lists follow the member's company even where the page has another one chosen, so
    // the branches on offer fit the record being edited.
    c.removeDuplicatesAndPrepareUniqueBranchNameForDialog(company);
    c.removeDuplicatesAndPrepareUniqueCompanyNameForDialog();
}

// The load is started but not awaited, so the filter below works on whatever rows are held at that
// moment.
void RegisterActions::searchCompanies(const QString& filter) {
    startRegisterLoad();
    m_companies.removeDuplicatesAndPrepareUniqueCompanyName(filter);
}

// Filters within the company chosen on the page; after searchUsers() or prepareNewCompany() that
// id is 0.
void RegisterActions::searchBranches(const QString& filter) {
    m_companies.removeDuplicatesAndPrepareUniqueBranchName(m_companies.selectedCompanyId, filter);
}

void RegisterActions::searchUsers(const QString& filter) {
    AddNewCompanyController& c = m_companies;
    // The choice is dropped before the users are listed, so the search does not start from an
    // earlier company or branch. The zero also makes chooseMember() narrow the page's lists to the
    // member picked.
    c.selectedCompanyId = 0;
    c.selectedBranchId = 0;
    c.uniqueBranchNames.set({});
    c.usersInformationList(filter);
    c.removeDuplicatesAndPrepareUniqueCompanyName(QString());
}

// ---- Add dialogs ----

void RegisterActions::prepareNewCompany() {
    AddNewCompanyController& c = m_companies;
    c.selectedCompanyId = 0;
    c.clear();
    // Kind 0 keeps edit() and deleteShown() from acting on the record that was shown before the
    // dialog opened.
    c.editKind.set(0);
    c.companyName.set({});
    c.companyNameController.set({});
    c.companyId.set({});
}

void RegisterActions::prepareNewBranch() {
    AddNewCompanyController& c = m_companies;
    c.editKind.set(0);
    // Clears the name and address boxes together with their fields, and the coordinates and
    // address parts with the address. A latitude left behind would make addressPairHolds refuse an
    // empty address. The company fields stay, so the new branch goes to the company chosen.
    for (Rx<QString>* v : {&c.branchName, &c.branchNameController, &c.branchId, &c.branchAddress,
                           &c.branchAddressController, &c.branchAddressLat, &c.branchAddressLong,
                           &c.branchUpperAddrName, &c.branchMiddleAddrName, &c.branchLowerAddrName,
                           &c.branchDetailAddrName})
        v->set({});
    // The default is the first entry of branchTypeMenu() for a company whose level is not "0".
    c.branchType.set(QStringLiteral("계약업체"));
    c.selectedBranchId = 0;
    c.removeDuplicatesAndPrepareUniqueCompanyNameForDialog();
}

void RegisterActions::prepareNewUser() {
    AddNewCompanyController& c = m_companies;
    c.editKind.set(0);
    // Every user field and every box showing one: a box left over from the member chosen before
    // would show one person's licence or resident number in another's form.
    for (Rx<QString>* v : {&c.userPosition,
                           &c.userName,
                           &c.userPhoneNumber,
                           &c.userLevel,
                           &c.userAddress,
                           &c.userAddressLat,
                           &c.userAddressLong,
                           &c.userUpperAddrName,
                           &c.userMiddleAddrName,
                           &c.userLowerAddrName,
                           &c.userDetailAddrName,
                           &c.userMemo,
                           &c.userDriveLicense,
                           &c.userIdNumber,
                           &c.userRegidate,
                           &c.userPositionController,
                           &c.userNameController,
                           &c.phoneNumberController,
                           &c.userAddressController,
                           &c.userMemoController,
                           &c.userDriveLicenseController,
                           &c.userIdNumController})
        v->set({});
    // The company and branch chosen on the page are offered; a name left typed in a dialog that
    // was not saved ("신규 지점 추가" cancelled) names none.
    c.removeDuplicatesAndPrepareUniqueCompanyNameForDialog();
    // Tests against the dialog list rebuilt just above; run before that, it would judge by an
    // outdated list.
    if (!holdsCompany(c))
        for (Rx<QString>* v : {&c.companyId, &c.companyName, &c.companyLevel})
            v->set({});
    // Comes after the company test, because that may have emptied companyId. An empty id turns
    // into 0 here, so the branch list is then built for no real company id.
    c.removeDuplicatesAndPrepareUniqueBranchNameForDialog(c.companyId().toInt());
    // The branch is judged last, against the list of the company that remained. A branch of a
    // company just dropped does not pass unless that list holds it.
    if (!holdsBranch(c))
        for (Rx<QString>* v : {&c.branchId, &c.branchName, &c.branchType})
            v->set({});
}

QCoro::Task<RegisterSave> RegisterActions::saveNewCompany() {
    AddNewCompanyController& c = m_companies;
    // An empty name or a busy page gives an empty RegisterSave: nothing is sent, no message
    // appears and the dialog stays open.
    if (c.companyName().isEmpty() || isBusy())
        co_return RegisterSave{};
    const QString name = c.companyName();
    // The name is captured by value, so the send step and its later comparison use what was
    // entered at the press, whatever the box holds by then.
    WritePath::Send send = [this, name] { return sendNewCompany(name); };
    QCoro::Task<ActionOutcome> run = newCompany.run(newCompanyKey(), name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return saveOf(outcome);
}

QCoro::Task<WriteAnswer> RegisterActions::sendNewCompany(QString name) {
    AddNewCompanyController& c = m_companies;
    // The object may be destroyed while an await is pending. The pointer then turns null, and the
    // step ends as ignored without touching a member.
    QPointer<RegisterActions> self(this);
    SentCompany sent{name, {}};
    // Taken before addNewCompany() is called, since a QCoro task starts running at the call; ids
    // collected later could already include the new company.
    for (const AllCompany& company : c.allCompanies)
        sent.listedBefore.insert(company.CompanyID);
    QCoro::Task<Result<bool>> write = c.addNewCompany();
    const Verdict v = co_await verdictOf(std::move(write));
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // A clear answer, whether taken or refused, needs no reading back. The steps below are for an
    // add the server may hold although no answer came.
    if (!v.mayHaveArrived) {
        if (!v.accepted)
            co_return WriteAnswer{
                ActionOutcome::failed(QStringLiteral("신규업체 등록실패"),
                                      failureText(v, QStringLiteral("업체명을 확인해 주세요..")))};
        co_return WriteAnswer{ActionOutcome::done(QStringLiteral("신규업체 등록 성공"),
                                                  QStringLiteral("신규업체가 등록되었습니다.."))};
    }
    // The register then shows whether the record arrived, so that it is not added twice.
    const bool read = co_await c.reloadRegister();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // What the read brought shows in 업체관리 as after any save.
    c.removeDuplicatesAndPrepareUniqueCompanyName(QString());
    // Both conditions are needed: after a failed read the rows are no evidence of what the server
    // holds now.
    if (read && companyListed(c.allCompanies, sent))
        co_return WriteAnswer{ActionOutcome::done(
            QStringLiteral("신규업체 등록 확인"),
            QStringLiteral("업체관리 목록에서 응답을 받지 못한 신규업체를 찾았습니다: ") + name +
                QStringLiteral(". 다시 등록하지 않아도 됩니다."))};
    // The text adds that the record is not listed yet only if the read succeeded. The sent copy
    // travels with the answer so that settleFrom can still recognise the company in a later read.
    co_return WriteAnswer::of(ActionOutcome::unclear(QStringLiteral("신규업체 등록"),
                                                     read ? v.failure + kNotListedYet : v.failure),
                              std::move(sent));
}

// The name alone identifies an add of a company, so pressing again with the same name counts as
// the same add.
QString RegisterActions::newCompanyKey() const {
    return m_companies.companyName();
}

QCoro::Task<RegisterSave> RegisterActions::saveNewBranch() {
    AddNewCompanyController& c = m_companies;
    // The input checks come before the busy check, so a wrong input is reported even while another
    // write or a load runs.
    if (!addressPairHolds(c.branchAddress(), c.branchAddressLat()))
        co_return RegisterSave{warning(kPickAddress), false};
    if (c.branchName().isEmpty() || c.companyName().isEmpty())
        co_return RegisterSave{warning(QStringLiteral("지점명은 공란일 수 없습니다.")), false};
    if (isBusy())
        co_return RegisterSave{};
    const QString name = c.branchName();
    // Fixed at the press like the name, because branchListed later looks for the branch under this
    // company.
    const int companyId = c.companyId().toInt();
    WritePath::Send send = [this, companyId, name] { return sendNewBranch(companyId, name); };
    QCoro::Task<ActionOutcome> run = newBranch.run(newBranchKey(), name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return saveOf(outcome);
}

QCoro::Task<WriteAnswer> RegisterActions::sendNewBranch(int companyId, QString name) {
    AddNewCompanyController& c = m_companies;
    QPointer<RegisterActions> self(this);
    SentBranch sent{companyId, name, {}};
    // Rows without a branch carry no id to remember. The ids are gathered before the send, so a
    // branch of the same name that was there already is not mistaken for the new one.
    for (const AllCompany& row : c.allCompanies)
        if (row.BranchID)
            sent.listedBefore.insert(*row.BranchID);
    QCoro::Task<Result<bool>> write = c.addNewBranch();
    const Verdict v = co_await verdictOf(std::move(write));
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (!v.mayHaveArrived) {
        if (!v.accepted)
            co_return WriteAnswer{
                ActionOutcome::failed(QStringLiteral("신규지점 등록실패"),
                                      failureText(v, QStringLiteral("지점명을 확인해 주세요..")))};
        // The inputs are cleared once the server took the branch, then the register is loaded
        // again. Nothing after that await uses this object, so no further test of self is needed.
        c.clear();
        co_await reloadRegister();
        co_return WriteAnswer{ActionOutcome::done(QStringLiteral("신규 지점 등록 성공"),
                                                  QStringLiteral("신규지점이 등록되었습니다.."))};
    }
    // The register then shows whether the record arrived, so that it is not added twice.
    const bool read = co_await c.reloadRegister();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // The inputs are cleared only when the branch was found; if the outcome stays unclear they
    // remain, and the dialog keeps what the user typed.
    if (read && branchListed(c.allCompanies, sent)) {
        c.clear();
        co_return WriteAnswer{ActionOutcome::done(
            QStringLiteral("신규지점 등록 확인"),
            QStringLiteral("업체관리 목록에서 응답을 받지 못한 신규지점을 찾았습니다: ") + name +
                QStringLiteral(". 다시 등록하지 않아도 됩니다."))};
    }
    co_return WriteAnswer::of(ActionOutcome::unclear(QStringLiteral("신규지점 등록"),
                                                     read ? v.failure + kNotListedYet : v.failure),
                              std::move(sent));
}

// The line break keeps the two parts apart: without it, company 1 with branch "2A" and company 12
// with branch "A" would give the same key.
QString RegisterActions::newBranchKey() const {
    const AddNewCompanyController& c = m_companies;
    return c.companyId() + u'\n' + c.branchName();
}

QCoro::Task<RegisterSave> RegisterActions::saveNewUser() {
    AddNewCompanyController& c = m_companies;
    if (!addressPairHolds(c.userAddress(), c.userAddressLat()))
        co_return RegisterSave{warning(kPickAddress), false};
    // Only a company and a branch picked from the register's lists: a typed name is no member.
    if (!holdsCompany(c))
        co_return RegisterSave{warning(QStringLiteral("업체를 선택해 주세요.")), false};
    // Since the branch list is that of the picked company, this also refuses a branch kept from a
    // company chosen earlier.
    if (!holdsBranch(c))
        co_return RegisterSave{warning(QStringLiteral("지점을 선택해주세요.")), false};
    if (c.userName().isEmpty())
        co_return RegisterSave{warning(QStringLiteral("이름을 입력해주세요.")), false};
    if (c.userPhoneNumber().isEmpty())
        co_return RegisterSave{error(QStringLiteral("연락처를 입력해주세요.")), false};
    if (isBusy())
        co_return RegisterSave{};
    const QString name = c.userName();
    // The same reduction to digits is used in newUserKey() and userListed(), so hyphens make no
    // difference to whether two adds count as the same.
    const QString phone = digitsOf(c.userPhoneNumber());
    WritePath::Send send = [this, name, phone] { return sendNewUser(name, phone); };
    QCoro::Task<ActionOutcome> run = newUser.run(newUserKey(), name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return saveOf(outcome);
}

QCoro::Task<WriteAnswer> RegisterActions::sendNewUser(QString name, QString phone) {
    AddNewCompanyController& c = m_companies;
    QPointer<RegisterActions> self(this);
    SentUser sent{name, phone, {}};
    // The ids come from members(), the same source userListed() is given later; mixing two sources
    // could make an old user look new.
    for (const InfoDatum& member : members())
        sent.listedBefore.insert(member.user_id);
    QCoro::Task<Result<bool>> write = c.addNewUser();
    const Verdict v = co_await verdictOf(std::move(write));
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (!v.mayHaveArrived) {
        if (!v.accepted)
            co_return WriteAnswer{ActionOutcome::failed(
                QStringLiteral("신규유저 등록실패"),
                failureText(v, QStringLiteral("유저연락처를 확인해 주세요..")))};
        c.clear();
        co_await reloadRegister();
        // reloadDirectory() reads a member of this object, so the test must stand between the two
        // awaits.
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        co_await reloadDirectory();
        co_return WriteAnswer{ActionOutcome::done(QStringLiteral("신규 유저 등록 성공"),
                                                  QStringLiteral("신규유저가 등록되었습니다.."))};
    }
    // The register then shows whether the record arrived, so that it is not added twice.
    // The users are the directory's: it is read again too, so that a user the server holds
    // shows in the list.
    co_await reloadRegister();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // The directory read decides here, not the register read above. Without a directory it gives
    // false, and the add is reported as unclear.
    const bool read = co_await readDirectory();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    m_companies.usersInformationList(QString());
    // members() is asked afresh because the read replaced the list; the ids to leave out were
    // stored before the send.
    if (read && userListed(members(), sent)) {
        c.clear();
        co_return WriteAnswer{ActionOutcome::done(
            QStringLiteral("신규유저 등록 확인"),
            QStringLiteral("유저 목록에서 응답을 받지 못한 신규유저를 찾았습니다: ") + name +
                QStringLiteral(". 다시 등록하지 않아도 됩니다."))};
    }
    co_return WriteAnswer::of(ActionOutcome::unclear(QStringLiteral("신규유저 등록"),
                                                     read ? v.failure + kNotListedYet : v.failure),
                              std::move(sent));
}

// Branch, name and phone digits make up the key. A press after changing just the memo or the
// address therefore counts as the same add, and "010-1234" and "0101234" as the same number.
QString RegisterActions::newUserKey() const {
    const AddNewCompanyController& c = m_companies;
    return QStringList{c.branchId(), c.userName(), digitsOf(c.userPhoneNumber())}.join(u'\n');
}

// The directory's list is used where there is one, otherwise the register controller's own. It is
// returned by value, so a caller can loop over it even if the source list changes.
QList<InfoDatum> RegisterActions::members() const {
    return m_directory ? m_directory->all.value() : m_companies.allUsers.value();
}

// ---- Suggestion boxes ----

void RegisterActions::pickCompanyForBranch(const QVariantMap& entry) {
    // Takes over the id alone; saveNewBranch() also requires a company name in the controller.
    m_companies.companyId.set(QString::number(entry.value(QStringLiteral("companyId")).toInt()));
}

void RegisterActions::pickCompanyForUser(const QVariantMap& entry) {
    AddNewCompanyController& c = m_companies;
    const int id = entry.value(QStringLiteral("companyId")).toInt();
    c.companyId.set(QString::number(id));
    c.companyName.set(text(entry.value(QStringLiteral("companyName"))));
    c.companyLevel.set(text(entry.value(QStringLiteral("companyLevel"))));
    // The branch picked before belongs to the former company, so it is emptied and the branch list
    // rebuilt. holdsBranch() then refuses the save until a branch of the new company is picked.
    c.branchName.set({});
    c.branchId.set({});
    c.branchType.set({});
    c.removeDuplicatesAndPrepareUniqueBranchNameForDialog(id);
}

// Id and name are set from the same entry, which is what holdsBranch() looks for.
void RegisterActions::pickBranchForUser(const QVariantMap& entry) {
    AddNewCompanyController& c = m_companies;
    c.branchId.set(QString::number(entry.value(QStringLiteral("branchId")).toInt()));
    c.branchName.set(text(entry.value(QStringLiteral("branchName"))));
    c.branchType.set(text(entry.value(QStringLiteral("branchType"))));
}

// ---- Detail editor ----

void RegisterActions::switchAdditionalInfo(bool on) {
    // editedRecord() reads this flag together with the labels to tell whether a company edit sends
    // additional information.
    m_companies.saveOrNot.set(on);
    m_companies.checkHasInfo(m_companies.companyId());
}

// Only looks at the inputs and gives the first objection, or none. edit() does not repeat these
// checks, so they have to be asked before it is called.
std::optional<RegisterMessage> RegisterActions::checkEdit() const {
    const AddNewCompanyController& c = m_companies;
    switch (c.editKind()) {
    case 1:
        if (c.companyName().isEmpty())
            return error(QStringLiteral("업체명은 공란일 수 없습니다."));
        return std::nullopt;
    case 2:
        // Both parts empty is accepted, so a branch may be edited without an address; a text
        // without a latitude is not.
        if (!addressPairHolds(c.branchAddress(), c.branchAddressLat()))
            return warning(kPickAddress);
        if (c.branchName().isEmpty() || c.companyName().isEmpty())
            return error(QStringLiteral("업체명 혹은 지점명은 공란일수 없습니다."));
        return std::nullopt;
    case 3:
        if (!addressPairHolds(c.userAddress(), c.userAddressLat()))
            return warning(kPickAddress);
        if (c.companyName().isEmpty())
            return warning(QStringLiteral("업체를 선택해 주세요."));
        if (c.branchName().isEmpty())
            return warning(QStringLiteral("지점을 선택해 주세요."));
        if (c.userName().isEmpty())
            return warning(QStringLiteral("이름을 입력해 주세요."));
        if (c.userPhoneNumber().isEmpty())
            return warning(QStringLiteral("연락처를 입력해 주세요."));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QCoro::Task<std::optional<RegisterMessage>> RegisterActions::edit() {
    AddNewCompanyController& c = m_companies;
    const int kind = c.editKind();
    // Kinds outside 1 to 3 have no record to edit, and a running write on any path makes the press
    // do nothing.
    if (isSaving() || kind < 1 || kind > 3)
        co_return std::nullopt;
    // Kind, key and name are taken together at the press. The user may choose another record while
    // the edit runs, and the read-back must still look for the one that was sent.
    const QString key = shownKey();
    const QString name = shownName();
    WritePath::Send send = [this, kind, key, name] { return sendEdit(kind, key, name); };
    QCoro::Task<ActionOutcome> run = editing.run(key, name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return messageOf(outcome);
}

QCoro::Task<WriteAnswer> RegisterActions::sendEdit(int kind, QString key, QString name) {
    AddNewCompanyController& c = m_companies;
    QPointer<RegisterActions> self(this);
    // What a later read recognises the edit by: the record as the lists held it before the send,
    // and as sent.
    SentEdit sent{listedRecord(key), editedRecord(kind)};
    // The record sent was copied in the lines above, before the call starts the write. Taken after
    // an await, it could hold the fields of another choice.
    QCoro::Task<Result<bool>> write = kind == 1   ? c.editCompany()
                                      : kind == 2 ? c.editBranch()
                                                  : c.editUser();
    const Verdict v = co_await verdictOf(std::move(write));
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // The directory is read again whatever the verdict, so the user list shows the server's state
    // after a refusal too.
    co_await reloadDirectory();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    c.usersInformationList(QString());
    if (v.mayHaveArrived) {
        // The lists show the name the server holds, whichever way the edit went.
        co_await reloadRegister();
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        // Follows the reload, because the page's name lists are built from the rows just read.
        showListsAsRead(kind);
        // Lists that could not be read still hold the record from before the edit.
        const bool held = shownOf(sent, listedRecord(key)) == WritePath::Shown::Holds;
        // Only a read that shows the changed fields as sent reports the edit as done at once. A
        // read still showing the old values leaves it unclear, since the server may carry it out
        // later.
        WriteAnswer answer =
            readAtOnceAnswer(held, editing.heldOutcome(name),
                             ActionOutcome::unclear(QStringLiteral("정보수정"), v.failure));
        // Moved last, because the comparison above still needs it. settleFrom uses this copy when
        // a later read arrives.
        answer.sent = std::move(sent);
        co_return answer;
    }
    if (!v.accepted)
        co_return WriteAnswer{
            ActionOutcome::failed(QStringLiteral("정보수정 실패"),
                                  failureText(v, QStringLiteral("변경된 사항이 없습니다.")))};
    // The register loads in the background, so the success message does not wait for it.
    startRegisterLoad();
    co_return WriteAnswer{ActionOutcome::done(QStringLiteral("정보수정 성공"))};
}

QCoro::Task<std::optional<RegisterMessage>> RegisterActions::deleteShown() {
    AddNewCompanyController& c = m_companies;
    // The type words are the same ones shownKey() puts before the id, and holdsRecord() compares
    // with them. A change to one of them has to be made in all three places.
    QString type;
    QString id;
    switch (c.editKind()) {
    case 1:
        type = QStringLiteral("company");
        id = c.companyId();
        break;
    case 2:
        type = QStringLiteral("branch");
        id = c.branchId();
        break;
    case 3:
        type = QStringLiteral("user");
        id = c.userId();
        break;
    default:
        co_return std::nullopt;
    }
    // The switch above has already turned away kind 0; this stops a deletion while another write
    // is being sent.
    if (isSaving())
        co_return std::nullopt;
    WritePath::Send send = [this, type, id] { return sendDeletion(type, id); };
    QCoro::Task<ActionOutcome> run = deleting.run(shownKey(), shownName(), std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return messageOf(outcome);
}

QCoro::Task<WriteAnswer> RegisterActions::sendDeletion(QString type, QString id) {
    AddNewCompanyController& c = m_companies;
    QPointer<RegisterActions> self(this);
    QCoro::Task<Result<bool>> write = c.deleteMember(type, id);
    const Verdict v = co_await verdictOf(std::move(write));
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Starts as the server's answer and is raised below when the lists prove the record gone, so
    // both ways share the same clean-up.
    bool deleted = v.accepted;
    if (v.mayHaveArrived) {
        // The lists read again tell whether the record is gone: a record already gone is not
        // deleted a second time, nor listed as though it were there.
        const bool registerRead = co_await c.reloadRegister();
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        const bool directoryRead = co_await readDirectory();
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        // Still listed, it may yet go: a stalled server can answer these reads before it
        // carries the deletion out.
        const bool gone = registerRead && directoryRead && !holdsRecord(type, id);
        // Both reads must have succeeded, because an empty or old list would otherwise pass for a
        // deletion. No sent copy is attached: settleFrom judges a deletion by its key alone.
        if (!gone) {
            c.usersInformationList(QString());
            co_return WriteAnswer::of(
                ActionOutcome::unclear(QStringLiteral("정보삭제"), v.failure));
        }
        deleted = true;
    }
    if (!deleted)
        co_return WriteAnswer{
            ActionOutcome::failed(QStringLiteral("정보삭제 실패"),
                                  failureText(v, QStringLiteral("하부정보를 먼저 삭제해주세요.")))};
    // The deleted record leaves the editor and the page's choice; nothing is left to edit it by.
    if (c.editKind() == 1) {
        chooseCompany(std::nullopt);
    } else if (c.editKind() == 2) {
        // The company stays chosen and its branch list is rebuilt without the deleted branch.
        c.selectedBranchId = 0;
        c.removeDuplicatesAndPrepareUniqueBranchName(c.selectedCompanyId, QString());
        c.usersInformationList(QString());
    } else {
        c.usersInformationList(QString());
    }
    // Set last, since the cases above still ask for the kind. With 0 the editor has nothing more
    // to save or delete.
    c.editKind.set(0);
    co_return WriteAnswer{ActionOutcome::done(QStringLiteral("정보삭제 성공"))};
}

// A company edit can change the list of company names; for a branch or user the branch names of
// the company in the editor are rebuilt instead.
void RegisterActions::showListsAsRead(int kind) {
    AddNewCompanyController& c = m_companies;
    if (kind == 1) {
        c.removeDuplicatesAndPrepareUniqueCompanyName(QString());
        return;
    }
    c.removeDuplicatesAndPrepareUniqueBranchName(c.companyId().toInt(), QString());
}

// Written as type, space and id, for example "branch 12". listedRecord() takes it apart at the
// first space, and settleFrom tells user keys by their beginning.
QString RegisterActions::shownKey() const {
    const AddNewCompanyController& c = m_companies;
    switch (c.editKind()) {
    case 1:
        return QStringLiteral("company ") + c.companyId();
    case 2:
        return QStringLiteral("branch ") + c.branchId();
    case 3:
        return QStringLiteral("user ") + c.userId();
    default:
        return {};
    }
}

// A branch is named with its company in front, since a branch name alone may occur under several
// companies.
QString RegisterActions::shownName() const {
    const AddNewCompanyController& c = m_companies;
    switch (c.editKind()) {
    case 1:
        return c.companyName();
    case 2:
        return c.companyName() + u' ' + c.branchName();
    default:
        return c.userName();
    }
}

std::optional<Record> RegisterActions::listedRecord(const QString& key) const {
    // "user 41" splits into "user" and "41"; the id then stays text for users and is turned into a
    // number for companies and branches.
    const qsizetype space = key.indexOf(u' ');
    const QString type = key.left(space);
    const QString id = key.mid(space + 1);
    if (type == QStringLiteral("user")) {
        // Field names and clean-up must match those of editedRecord(). A name trimmed on one side
        // alone, or a phone number kept with its hyphens, would look like a change and mislead
        // shownOf().
        for (const InfoDatum& m : members())
            if (m.user_id == id)
                return Record{{QStringLiteral("company"), m.CompanyID},
                              {QStringLiteral("branch"), m.BranchID},
                              {QStringLiteral("name"), m.user_name.trimmed()},
                              {QStringLiteral("phone"), digitsOf(m.user_phone_number)},
                              {QStringLiteral("position"), m.user_position},
                              {QStringLiteral("level"), m.user_level},
                              {QStringLiteral("idNumber"), m.user_id_number},
                              {QStringLiteral("address"), m.user_address.trimmed()},
                              {QStringLiteral("memo"), m.user_memo},
                              {QStringLiteral("license"), digitsOf(m.user_drive_license)}};
        return std::nullopt;
    }
    const bool company = type == QStringLiteral("company");
    const int n = id.toInt();
    // A company can stand on several rows, one for each branch; the first row with its id is
    // taken.
    for (const AllCompany& row : m_companies.allCompanies) {
        if (company && row.CompanyID == n)
            return Record{{QStringLiteral("name"), row.CompanyName.trimmed()},
                          {QStringLiteral("additionalInfo"),
                           row.hasAdditionalInfo ? QStringLiteral("1") : QStringLiteral("0")}};
        // A row without a branch does not match even if the id turned into 0, because an empty
        // optional is unequal to any number.
        if (!company && row.BranchID == n)
            return Record{
                {QStringLiteral("company"), QString::number(row.CompanyID)},
                {QStringLiteral("name"), row.BranchName.value_or(QString()).trimmed()},
                {QStringLiteral("type"), row.BranchType.value_or(QString())},
                {QStringLiteral("address"), row.BranchAddress.value_or(QString()).trimmed()}};
    }
    return std::nullopt;
}

// Builds the counterpart of listedRecord() from the controller's current fields, so it has to run
// before the write is awaited.
Record RegisterActions::editedRecord(int kind) const {
    const AddNewCompanyController& c = m_companies;
    if (kind == 1) {
        // The server keeps the labels only where the box is ticked and one is named.
        bool labelled = false;
        for (const Rx<QString>* label :
             {&c.additionalInfoName1, &c.additionalInfoName2, &c.additionalInfoName3,
              &c.additionalInfoName4, &c.additionalInfoName5, &c.additionalInfoName6})
            labelled = labelled || !label->value().trimmed().isEmpty();
        // The record says whether there is additional information, not which labels. Changing a
        // label from "A" to "B" leaves "1" on both sides, so shownOf() sees no change and answers
        // NotCovered.
        return {{QStringLiteral("name"), c.companyName().trimmed()},
                {QStringLiteral("additionalInfo"),
                 c.saveOrNot() && labelled ? QStringLiteral("1") : QStringLiteral("0")}};
    }
    if (kind == 2)
        return {{QStringLiteral("company"), c.companyId()},
                {QStringLiteral("name"), c.branchName().trimmed()},
                {QStringLiteral("type"), c.branchType()},
                {QStringLiteral("address"), c.branchAddress().trimmed()}};
    // This is the user record. The licence is compared by its digits like the phone number, while
    // the position, level, id number and memo must match exactly.
    return {{QStringLiteral("company"), c.companyId()},
            {QStringLiteral("branch"), c.branchId()},
            {QStringLiteral("name"), c.userName().trimmed()},
            {QStringLiteral("phone"), digitsOf(c.userPhoneNumber())},
            {QStringLiteral("position"), c.userPosition()},
            {QStringLiteral("level"), c.userLevel()},
            {QStringLiteral("idNumber"), c.userIdNumber()},
            {QStringLiteral("address"), c.userAddress().trimmed()},
            {QStringLiteral("memo"), c.userMemo()},
            {QStringLiteral("license"), digitsOf(c.userDriveLicense())}};
}

// Runs after a read of either source and lets each write path judge its unclear copies by the
// lists now held. This is how an outcome left unknown by a send step can be cleared up later.
void RegisterActions::settleFrom(Lists read) {
    using Shown = WritePath::Shown;
    const bool registerRead = read == Lists::Register;
    // The lists the record of a key ("company 5", "user 41") lives in.
    const auto covers = [registerRead](const QString& key) {
        // For a register read, "company 5" gives false != true, so it is covered, and "user 41"
        // gives true != true, so it is not. For a directory read the two answers swap.
        return key.startsWith(QStringLiteral("user ")) != registerRead;
    };
    // A new record that a read does not list yet may still show later: only its being listed
    // settles it.
    if (registerRead) {
        const QList<AllCompany>& rows = m_companies.allCompanies;
        // A copy without the expected sent data is answered with NotCovered, which leaves its
        // outcome open.
        newCompany.readShows([&rows](const UnclearCopy& copy) {
            const SentCompany* sent = copy.sentAs<SentCompany>();
            return sent && companyListed(rows, *sent) ? Shown::Holds : Shown::NotCovered;
        });
        newBranch.readShows([&rows](const UnclearCopy& copy) {
            const SentBranch* sent = copy.sentAs<SentBranch>();
            return sent && branchListed(rows, *sent) ? Shown::Holds : Shown::NotCovered;
        });
    } else {
        // The users are taken once into a local list, so the comparisons of this pass look at the
        // same state.
        const QList<InfoDatum> listed = members();
        newUser.readShows([&listed](const UnclearCopy& copy) {
            const SentUser* sent = copy.sentAs<SentUser>();
            return sent && userListed(listed, *sent) ? Shown::Holds : Shown::NotCovered;
        });
    }
    // An edit shows by the fields it changed; a deletion by the record being gone.
    editing.readShows([this, covers](const UnclearCopy& copy) {
        // The key is tested against the read as well: without that, a register read would judge a
        // user edit by member data it did not refresh.
        const SentEdit* sent = copy.sentAs<SentEdit>();
        if (!sent || !covers(copy.key))
            return Shown::NotCovered;
        return shownOf(*sent, listedRecord(copy.key));
    });
    // The meaning is turned round for deletions: a record still listed means the deletion does not
    // show, and a missing one means it was carried out.
    deleting.readKeys([this, covers](const QString& key) {
        if (!covers(key))
            return Shown::NotCovered;
        return listedRecord(key) ? Shown::Lacks : Shown::Holds;
    });
}

QCoro::Task<bool> RegisterActions::readDirectory() {
    // Without a directory no member list is read.
    if (!m_directory)
        co_return false;
    // A separate guarded pointer, because the directory itself may be destroyed during the fetch.
    // After the await just this local is used, so it does not matter whether this object still
    // exists.
    QPointer<CompanyInfoController> directory(m_directory);
    co_await m_directory->fetchCompanyData();
    // The fetch returns no result of its own, so an empty error text stands for success.
    co_return directory && directory->errorText().isEmpty();
}

// Asks for the id alone and not the contents. The answer is as fresh as the lists, so
// sendDeletion() calls it only after both reads succeeded.
bool RegisterActions::holdsRecord(const QString& type, const QString& id) const {
    if (type == QStringLiteral("user")) {
        const QList<InfoDatum> listed = members();
        return std::any_of(listed.begin(), listed.end(),
                           [&id](const InfoDatum& m) { return m.user_id == id; });
    }
    const bool company = type == QStringLiteral("company");
    const int n = id.toInt();
    // For a branch, a row without a BranchID compares unequal and is passed over.
    return std::any_of(
        m_companies.allCompanies.begin(), m_companies.allCompanies.end(),
        [&](const AllCompany& row) { return company ? row.CompanyID == n : row.BranchID == n; });
}

// ---- Address boxes and menus ----

RoutePoint RegisterActions::branchAddressPoint() const {
    // Hands out pointers to the controller's own fields, so an address picked through them lands
    // where the save and edit checks read it. The order is text, latitude, longitude, the four
    // address parts from upper to detail, then the box text.
    AddNewCompanyController& c = m_companies;
    return {&c.branchAddress,        &c.branchAddressLat,       &c.branchAddressLong,
            &c.branchUpperAddrName,  &c.branchMiddleAddrName,   &c.branchLowerAddrName,
            &c.branchDetailAddrName, &c.branchAddressController};
}

RoutePoint RegisterActions::userAddressPoint() const {
    // The order of the pointers must stay the same as for the branch; swapped entries have the
    // same type and would compile without complaint.
    AddNewCompanyController& c = m_companies;
    return {&c.userAddress,        &c.userAddressLat,       &c.userAddressLong,
            &c.userUpperAddrName,  &c.userMiddleAddrName,   &c.userLowerAddrName,
            &c.userDetailAddrName, &c.userAddressController};
}

QStringList RegisterActions::branchTypeMenu(const QString& companyLevel) {
    // Level "0" is compared as text, so an empty level falls through to the three contract types.
    if (companyLevel == QStringLiteral("0"))
        return {QStringLiteral("본사"), QStringLiteral("외부기사")};
    return {QStringLiteral("계약업체"), QStringLiteral("일반계약"), QStringLiteral("일반업체")};
}

QStringList RegisterActions::levelMenu(int loginUserLevel) {
    QStringList levels;
    // Starts at the user's own level, so smaller numbers are not offered: 8 gives "8", "9" and
    // "10", and a level above 10 gives an empty menu.
    for (int level = loginUserLevel; level <= 10; ++level)
        levels << QString::number(level);
    return levels;
}

// Holds when both are filled or both are empty. "서울" with an empty latitude fails, and so does a
// latitude left over after the text was erased.
bool RegisterActions::addressPairHolds(const QString& address, const QString& lat) {
    return address.isEmpty() == lat.isEmpty();
}
