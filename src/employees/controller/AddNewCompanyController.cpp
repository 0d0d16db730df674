/*
 * Keeps the register rows of companies and branches in allCompanies and derives the lists the
 * views show from them. The add, edit and delete methods copy the form fields into a request, send
 * it through a service, reload the register and then rebuild a list. That order matters, because
 * the list builders read only the rows already held and ask the server for nothing. The coroutines
 * can outlive the controller, so they hold a QPointer to it and test it after a wait before
 * touching members.
 */
#include "employees/controller/AddNewCompanyController.h"

#include "controller/InputFormatters.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/service/AddNewBranchService.h"
#include "employees/service/AddNewCompanyService.h"
#include "employees/service/AddNewUserService.h"
#include "employees/service/DeleteMemberService.h"
#include "employees/service/EditBranchService.h"
#include "employees/service/EditCompanyService.h"
#include "employees/service/EditUserService.h"
#include "employees/service/GetAllCompanyInfoService.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "service/CheckHasAdditionalInfoService.h"
#include "service/FailureMessage.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

namespace {
// An absent value becomes an invalid QVariant, so a reader of the map can tell "no level" from
// level 0. The text overload does the same for a missing name against an empty one.
QVariant optionalValue(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant optionalValue(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Rows keyed by `key`, in the order of each key's first row, each holding its last row's values.
template <typename Key, typename KeyOf>
QList<AllCompany> lastRowPerKey(const QList<AllCompany>& rows, KeyOf keyOf) {
    // The hash has no order of its own, so the list remembers when each key first appeared. Rows
    // (1, A), (2, B), (1, C) give the order 1, 2 and the result C, B: the later row replaces the
    // values but not the position.
    QList<Key> order;
    QHash<Key, AllCompany> byKey;
    for (const AllCompany& row : rows) {
        const std::optional<Key> key = keyOf(row);
        // A row without a key is left out; branchesOf() uses this as its filter.
        if (!key)
            continue;
        if (!byKey.contains(*key))
            order.append(*key);
        byKey.insert(*key, row);
    }
    QList<AllCompany> out;
    for (const Key& key : order)
        out.append(byKey.value(key));
    return out;
}

// The register has a row per branch or member, not per company, so the rows are reduced to one per
// CompanyID.
QList<AllCompany> companies(const QList<AllCompany>& rows) {
    return lastRowPerKey<int>(rows, [](const AllCompany& r) { return std::optional(r.CompanyID); });
}

// Rows of other companies and rows without a BranchID both yield no key. Each row returned
// therefore has a BranchID, which is what lets the callers dereference it without a test.
QList<AllCompany> branchesOf(const QList<AllCompany>& rows, int companyId) {
    return lastRowPerKey<int>(rows, [companyId](const AllCompany& r) -> std::optional<int> {
        if (r.CompanyID != companyId)
            return std::nullopt;
        return r.BranchID;
    });
}
} // namespace

// Both arrays hold the addresses of the numbered members, so a loop over slots and code naming
// additionalInfoName3 reach the same observable. They have to be filled before
// initTextControllers() runs, since it walks m_boxes.
AddNewCompanyController::AddNewCompanyController()
    : m_names{&additionalInfoName1, &additionalInfoName2, &additionalInfoName3,
              &additionalInfoName4, &additionalInfoName5, &additionalInfoName6},
      m_boxes{&additionalInfo1Controller, &additionalInfo2Controller, &additionalInfo3Controller,
              &additionalInfo4Controller, &additionalInfo5Controller, &additionalInfo6Controller} {
    initTextControllers();
}

// Slots count from 1, as the member names do: k = 1 reads index 0 and k = 6 reads index 5. The
// same holds for additionalInfoController().
Rx<QString>& AddNewCompanyController::additionalInfoName(int k) {
    return *m_names.at(std::size_t(k - 1));
}

Rx<QString>& AddNewCompanyController::additionalInfoController(int k) {
    return *m_boxes.at(std::size_t(k - 1));
}

// Nothing waits for this task. QCoro runs it up to its first suspension and resumes it from the
// event loop, so onInit() can return before the register has arrived.
void AddNewCompanyController::onInit() {
    start();
}

QCoro::Task<void> AddNewCompanyController::start() {
    QPointer<AddNewCompanyController> self(this);
    co_await reloadRegister();
    if (!self)
        co_return;
    // The lists are built after a failed load too, from whatever rows are held; reloadRegister()
    // has already announced the failure by then.
    removeDuplicatesAndPrepareUniqueCompanyName(QString());
    usersInformationList(QString());
}

// Blanks only the text holders. The fields behind them, such as companyName, keep their values,
// and bindTextEditingControllers() can fill the holders from them again.
void AddNewCompanyController::initTextControllers() {
    for (Rx<QString>* box : {&companyLevelController, &branchNameController, &companyNameController,
                             &phoneNumberController, &userPositionController, &userNameController,
                             &userMemoController, &userDriveLicenseController, &userIdNumController,
                             &userAddressController, &branchAddressController})
        box->set(QString());
    for (Rx<QString>* box : m_boxes)
        box->set(QString());
}

QCoro::Task<Result<bool>> AddNewCompanyController::fetchCompanyInfo() {
    QPointer<AddNewCompanyController> self(this);
    const BusyScope busy(isLoading);
    GetAllCompanyInfoService service;
    // A reply that gives no register (a 404, a refusal) is no empty register: the rows stay, and
    // nothing is told from them as though they had been read.
    const Result<QList<AllCompany>> rows = co_await service.readRegister();
    // The kind and the server's own message travel with the error, because reloadRegister() words
    // its notice from this result.
    if (!rows.ok())
        co_return Result<bool>::failure(rows.error(), false, rows.kind(), rows.serverMessage());
    if (self) {
        // The rows are replaced before the signal goes out, so a slot connected to registerRead
        // already finds the new ones.
        allCompanies = rows.value();
        Q_EMIT registerRead();
    }
    co_return Result<bool>::success(true);
}

// Turns a failed read into a log line and a loadFailed signal. The callers in this class can
// therefore ignore the returned flag and go on with the rows they have.
QCoro::Task<bool> AddNewCompanyController::reloadRegister() {
    QPointer<AddNewCompanyController> self(this);
    const Result<bool> loaded = co_await fetchCompanyInfo();
    if (loaded.ok())
        co_return true;
    qCWarning(lcController).noquote() << "Company register:" << loaded.error();
    if (self)
        Q_EMIT loadFailed(
            FailureMessage::text(QStringLiteral("업체 목록을 불러오지 못했습니다."), loaded));
    co_return false;
}

// Publishes one entry per company whose name contains the filter, ignoring case: "ab" keeps "Lab".
// An empty filter keeps every company.
void AddNewCompanyController::removeDuplicatesAndPrepareUniqueCompanyName(const QString& filter) {
    const QString q = filter.toLower();
    QList<QVariantMap> list;
    for (const AllCompany& c : companies(allCompanies)) {
        if (!filter.isEmpty() && !c.CompanyName.toLower().contains(q))
            continue;
        list.append(QVariantMap{{QStringLiteral("companyId"), c.CompanyID},
                                {QStringLiteral("companyName"), c.CompanyName},
                                {QStringLiteral("companyLevel"), optionalValue(c.CompanyLevel)}});
    }
    uniqueCompanyNames.set(list);
}

void AddNewCompanyController::removeDuplicatesAndPrepareUniqueBranchName(int company,
                                                                         const QString& filter) {
    // Company 0 stands for no selection and leaves the published list as it is; the dialog variant
    // below empties its list instead.
    if (company == 0)
        return;
    // A company without branches shows none: keeping the previous company's branches would
    // offer branches that belong to another company.
    const QString q = filter.toLower();
    QList<QVariantMap> list;
    for (const AllCompany& b : branchesOf(allCompanies, company)) {
        // A branch without a name can match no filter, so it shows only while the filter is empty.
        if (!filter.isEmpty() && !(b.BranchName && b.BranchName->toLower().contains(q)))
            continue;
        // A missing name or type stays an invalid value, while missing address parts become empty
        // text.
        list.append(QVariantMap{
            {QStringLiteral("branchId"), *b.BranchID},
            {QStringLiteral("branchName"), optionalValue(b.BranchName)},
            {QStringLiteral("branchType"), optionalValue(b.BranchType)},
            {QStringLiteral("branchAddress"), b.BranchAddress.value_or(QString())},
            {QStringLiteral("branchAddressLat"), b.BranchAddressLat.value_or(QString())},
            {QStringLiteral("branchAddressLong"), b.BranchAddressLong.value_or(QString())},
            {QStringLiteral("upperAddrName"), b.upperAddrName.value_or(QString())},
            {QStringLiteral("middleAddrName"), b.middleAddrName.value_or(QString())},
            {QStringLiteral("lowerAddrName"), b.lowerAddrName.value_or(QString())},
            {QStringLiteral("detailAddrName"), b.detailAddrName.value_or(QString())}});
    }
    uniqueBranchNames.set(list);
}

// The same reduction as for the page, but without a filter and into a separate observable, so a
// search on the page does not shorten the dialog's choices.
void AddNewCompanyController::removeDuplicatesAndPrepareUniqueCompanyNameForDialog() {
    QList<QVariantMap> list;
    for (const AllCompany& c : companies(allCompanies))
        list.append(QVariantMap{{QStringLiteral("companyLevel"), optionalValue(c.CompanyLevel)},
                                {QStringLiteral("companyId"), c.CompanyID},
                                {QStringLiteral("companyName"), c.CompanyName}});
    uniqueCompanyNamesForDialog.set(list);
}

// The list is set in both cases: company 0 publishes an empty one, so no branches of an earlier
// choice remain in the dialog.
void AddNewCompanyController::removeDuplicatesAndPrepareUniqueBranchNameForDialog(int company) {
    QList<QVariantMap> list;
    if (company != 0) {
        for (const AllCompany& b : branchesOf(allCompanies, company))
            list.append(QVariantMap{{QStringLiteral("branchId"), *b.BranchID},
                                    {QStringLiteral("branchName"), optionalValue(b.BranchName)},
                                    {QStringLiteral("branchType"), optionalValue(b.BranchType)}});
    }
    uniqueBranchNamesForDialog.set(list);
}

// Contains no co_await, so the whole body runs during the call. Callers may drop the task and
// still find allUsers and shownUsers set when the call returns. Without a registered
// CompanyInfoController both lists end up empty.
QCoro::Task<void> AddNewCompanyController::usersInformationList(QString filter) {
    QList<InfoDatum> members;
    if (auto* directory = findController<CompanyInfoController>()) {
        directory->fetchCompanyData();
        members = directory->all.value();
    }
    allUsers.set(members);
    QList<InfoDatum> shown;
    // A filter searches the members of all companies and disregards the selection. Without a
    // filter the selected company decides, and with neither the shown list is empty.
    if (!filter.isEmpty()) {
        const QString q = filter.toLower();
        // Name and phone number are joined by a space before the search, so one text can span
        // both: the end of a name, a space and the first digits.
        for (const InfoDatum& m : members)
            if (QString(m.user_name + QStringLiteral(" ") + m.user_phone_number)
                    .toLower()
                    .contains(q))
                shown.append(m);
    } else if (selectedCompanyId != 0) {
        // Members carry their ids as text, so the selected numbers are converted once before the
        // loop. Branch 0 means every branch: company 3 with branch 0 shows all members of "3",
        // with branch 5 only those whose BranchID is "5".
        const QString company = QString::number(selectedCompanyId);
        const QString branch = QString::number(selectedBranchId);
        for (const InfoDatum& m : members)
            if (m.CompanyID == company && (selectedBranchId == 0 || m.BranchID == branch))
                shown.append(m);
    }
    shownUsers.set(shown);
    co_return;
}

QCoro::Task<void> AddNewCompanyController::checkHasInfo(QString company) {
    QPointer<AddNewCompanyController> self(this);
    CheckHasAdditionalInfoService service;
    const Result<AdditionalInfoLabels> answer = co_await service.checkHasAdditionalInfo(company);
    if (!self)
        co_return;
    if (!answer.ok()) {
        qCWarning(lcController).noquote() << "additional fields not loaded:" << answer.error();
        Q_EMIT loadFailed(
            FailureMessage::text(QStringLiteral("추가 정보 항목을 불러오지 못했습니다."), answer));
        co_return;
    }
    const AdditionalInfoLabels& reply = answer.value();
    // A company without additional fields changes nothing here; emptying the slots is the work of
    // clear().
    if (!reply.hasInfo)
        co_return;
    const QStringList named = reply.named();
    // Labels fill the slots from 1 upwards: two labels set slots 1 and 2 and leave 3 to 6 alone.
    // Each goes into the name, which companyInfo() sends, and into the box, which shows it.
    for (int k = 1; k <= named.size(); ++k) {
        additionalInfoName(k).set(named.at(k - 1));
        additionalInfoController(k).set(named.at(k - 1));
    }
    // companyInfo() sends this flag along with the labels, so it is raised as soon as at least one
    // label was loaded.
    if (!named.isEmpty())
        saveOrNot.set(true);
}

// Copies the fields into the text holders, one way only. Phone number and licence are formatted
// for display while their fields stay as they were, and userInfo() sends the fields, not the
// formatted text.
void AddNewCompanyController::bindTextEditingControllers() {
    companyLevelController.set(companyLevel);
    branchNameController.set(branchName);
    companyNameController.set(companyName);
    phoneNumberController.set(NumberFormatter().format(userPhoneNumber));
    userPositionController.set(userPosition);
    userNameController.set(userName);
    userMemoController.set(userMemo);
    userIdNumController.set(userIdNumber);
    userAddressController.set(userAddress);
    branchAddressController.set(branchAddress);
    userDriveLicenseController.set(LicenseNumberFormatter::format(userDriveLicense));
}

// With both selections at 0, the next usersInformationList() without a filter shows nobody until a
// company is picked. The company list and the other text holders are not touched.
void AddNewCompanyController::clear() {
    selectedCompanyId = 0;
    selectedBranchId = 0;
    uniqueBranchNames.set({});
    saveOrNot.set(false);
    for (int k = 1; k <= 6; ++k) {
        additionalInfoName(k).set(QString());
        additionalInfoController(k).set(QString());
    }
}

namespace {
// Copies the fields into a request of its own, so edits made in the form while the service is
// awaited do not reach the order already being sent. The id comes from the caller: empty text for
// a new user, userId for an edit.
AddNewUserInfo userInfo(const AddNewCompanyController& c, std::optional<QString> id) {
    AddNewUserInfo info;
    info.user_id = std::move(id);
    info.company_id = c.companyId;
    info.branch_id = c.branchId;
    info.user_position = c.userPosition;
    info.user_phone_number = c.userPhoneNumber;
    info.user_name = c.userName;
    info.user_level = c.userLevel;
    info.user_id_number = c.userIdNumber;
    info.user_address = c.userAddress;
    info.user_address_lat = c.userAddressLat;
    info.user_address_long = c.userAddressLong;
    info.user_memo = c.userMemo;
    info.user_drive_license = c.userDriveLicense;
    info.upperAddrName = c.userUpperAddrName;
    info.middleAddrName = c.userMiddleAddrName;
    info.lowerAddrName = c.userLowerAddrName;
    info.detailAddrName = c.userDetailAddrName;
    return info;
}

// Serves both adding and editing a branch, so BranchID is filled from the current field in either
// case.
AddNewBranchInfo branchInfo(const AddNewCompanyController& c) {
    AddNewBranchInfo info;
    info.BranchID = c.branchId;
    info.CompanyID = c.companyId;
    info.BranchName = c.branchName;
    info.BranchType = c.branchType;
    info.BranchAddress = c.branchAddress;
    info.BranchAddressLat = c.branchAddressLat;
    info.BranchAddressLong = c.branchAddressLong;
    info.upperAddrName = c.branchUpperAddrName;
    info.middleAddrName = c.branchMiddleAddrName;
    info.lowerAddrName = c.branchLowerAddrName;
    info.detailAddrName = c.branchDetailAddrName;
    return info;
}

// The level is a parameter because the callers differ: addNewCompany() passes a fixed "1",
// editCompany() the companyLevel field.
AddNewCompanyInfo companyInfo(const AddNewCompanyController& c, const QString& level) {
    AddNewCompanyInfo info;
    info.CompanyID = c.companyId;
    info.CompanyName = c.companyName;
    info.CompanyLevel = level;
    info.saveOrNot = c.saveOrNot;
    info.additionalInfoName1 = c.additionalInfoName1;
    info.additionalInfoName2 = c.additionalInfoName2;
    info.additionalInfoName3 = c.additionalInfoName3;
    info.additionalInfoName4 = c.additionalInfoName4;
    info.additionalInfoName5 = c.additionalInfoName5;
    info.additionalInfoName6 = c.additionalInfoName6;
    return info;
}
} // namespace

QCoro::Task<Result<bool>> AddNewCompanyController::addNewUser() {
    QPointer<AddNewCompanyController> self(this);
    AddNewUserService service;
    const auto user = userInfo(*this, QString());
    const Result<NewUserAnswer> answer = co_await service.addNewUser(user);
    // The failure is rebuilt field by field because the service answers with a NewUserAnswer, not
    // a bool; the other methods can hand their result on unchanged.
    if (!answer.ok())
        co_return Result<bool>::failure(answer.error(), false, answer.kind(),
                                        answer.serverMessage());
    if (!self || !answer.value().added)
        co_return Result<bool>::success(false);
    // The user has been added by now, so the outcome of the reload does not alter the answer. A
    // failed reload is told through loadFailed.
    co_await reloadRegister();
    if (self)
        removeDuplicatesAndPrepareUniqueCompanyName(QString());
    co_return Result<bool>::success(true);
}

// Unlike addNewUser(), refreshes the branches of the user's company and the member lists, not the
// company names.
QCoro::Task<Result<bool>> AddNewCompanyController::editUser() {
    QPointer<AddNewCompanyController> self(this);
    EditUserService service;
    const auto user = userInfo(*this, userId.value());
    const Result<bool> ok = co_await service.editUser(user);
    if (!ok.ok())
        co_return ok;
    if (!self || !ok.value())
        co_return Result<bool>::success(false);
    co_await reloadRegister();
    if (self) {
        // companyId is text; toInt() gives 0 when it is no number, and the branch list then stays
        // as it is.
        removeDuplicatesAndPrepareUniqueBranchName(companyId.value().toInt(), QString());
        usersInformationList(QString());
    }
    co_return Result<bool>::success(true);
}

QCoro::Task<Result<bool>> AddNewCompanyController::addNewBranch() {
    QPointer<AddNewCompanyController> self(this);
    AddNewBranchService service;
    const auto branch = branchInfo(*this);
    const Result<bool> ok = co_await service.addNewBranch(branch);
    if (!ok.ok())
        co_return ok;
    if (!self || !ok.value())
        co_return Result<bool>::success(false);
    co_await reloadRegister();
    // Only the company list is rebuilt here. The branch lists pick up the new row the next time
    // they are prepared from allCompanies.
    if (self)
        removeDuplicatesAndPrepareUniqueCompanyName(QString());
    co_return Result<bool>::success(true);
}

QCoro::Task<Result<bool>> AddNewCompanyController::editBranch() {
    QPointer<AddNewCompanyController> self(this);
    EditBranchService service;
    const auto branch = branchInfo(*this);
    const Result<bool> ok = co_await service.editBranch(branch);
    if (!ok.ok())
        co_return ok;
    if (!self || !ok.value())
        co_return Result<bool>::success(false);
    co_await reloadRegister();
    // The empty filter brings back all branches of the company, so a search that was narrowing the
    // list no longer applies after an edit.
    if (self)
        removeDuplicatesAndPrepareUniqueBranchName(companyId.value().toInt(), QString());
    co_return Result<bool>::success(true);
}

QCoro::Task<Result<bool>> AddNewCompanyController::addNewCompany() {
    QPointer<AddNewCompanyController> self(this);
    AddNewCompanyService service;
    const auto company = companyInfo(*this, QStringLiteral("1"));
    const Result<bool> ok = co_await service.addNewCompany(company);
    if (!ok.ok())
        co_return ok;
    // A refusal by the server ends here as success(false): the call worked, the answer was no.
    // Nothing changed in the register, so it is not read again.
    if (!self || !ok.value())
        co_return Result<bool>::success(false);
    co_await reloadRegister();
    if (self)
        removeDuplicatesAndPrepareUniqueCompanyName(QString());
    co_return Result<bool>::success(true);
}

QCoro::Task<Result<bool>> AddNewCompanyController::editCompany() {
    QPointer<AddNewCompanyController> self(this);
    EditCompanyService service;
    const auto company = companyInfo(*this, companyLevel);
    const Result<bool> ok = co_await service.editCompany(company);
    if (!ok.ok())
        co_return ok;
    if (!self || !ok.value())
        co_return Result<bool>::success(false);
    co_await reloadRegister();
    // Rebuilt from the reloaded rows, so a changed company name shows in the list; after a failed
    // reload the old name stays.
    if (self)
        removeDuplicatesAndPrepareUniqueCompanyName(QString());
    co_return Result<bool>::success(true);
}

// Takes the type before the id, while the service takes the id first; both are text, so the
// compiler would not notice a swap.
QCoro::Task<Result<bool>> AddNewCompanyController::deleteMember(QString type, QString id) {
    QPointer<AddNewCompanyController> self(this);
    DeleteMemberService service;
    // No reply is a failure here: it is not the server's refusal.
    const Result<bool> deleted = co_await service.deleteMember(id, type);
    if (!deleted.ok())
        co_return deleted;
    if (!self)
        co_return Result<bool>::success(false);
    // The verdict stands whether or not the reload gets through: a deletion that happened must
    // not be reported as refused, nor the other way round.
    co_await reloadRegister();
    // Runs after a refusal as well, unlike in the add and edit methods, which return before the
    // reload when the server says no.
    if (self)
        removeDuplicatesAndPrepareUniqueCompanyName(QString());
    co_return deleted;
}
