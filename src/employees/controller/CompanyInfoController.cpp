/*
 * Loads the whole member directory in one request and splits it by level into customers and staff,
 * with the contract customers picked out of the former. A failed load leaves these lists alone and
 * reports through errorText and loadFailed(). Searches run over the lists in memory and write to
 * the shown copies, so the full lists stay complete for the suggestions, which are rebuilt when
 * customers or staff change. The grid models at the end each follow one shown list and take their
 * cell texts from the controller.
 */
#include "employees/controller/CompanyInfoController.h"

#include "controller/InputFormatters.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"
#include "service/GetCompanyInfoService.h"

#include <QPointer>
#include <QSet>

namespace {
// Compares the level as text and keeps the directory's order. A member of a level other than "0"
// or "1" ends up in `all` alone.
QList<InfoDatum> ofLevel(const QList<InfoDatum>& members, const QString& level) {
    QList<InfoDatum> out;
    for (const InfoDatum& m : members)
        if (m.CompanyLevel == level)
            out.append(m);
    return out;
}

// The blanks let a search run across neighbouring fields: "가나 계약" finds company "가나" of type
// "계약업체". The phone number is searched as stored, not as the grid formats it, and the memo is left
// out.
QString searchText(const InfoDatum& m) {
    const QString blank = QStringLiteral(" ");
    const QString joined = m.CompanyName + blank + m.BranchType + blank + m.BranchName + blank +
                           m.user_name + blank + m.user_phone_number;
    return joined.toLower();
}
} // namespace

// The connections are in place before onInit() starts the first fetch, so the first directory
// loaded already fills both suggestion lists.
CompanyInfoController::CompanyInfoController()
    : columns({QStringLiteral("업체명"), QStringLiteral("업체유형"), QStringLiteral("지점명"),
               QStringLiteral("성명"), QStringLiteral("연락처"), QStringLiteral("메모")}),
      columnWidths({{QStringLiteral("업체명"), 200},
                    {QStringLiteral("업체유형"), 100},
                    {QStringLiteral("지점명"), 200},
                    {QStringLiteral("성명"), 100},
                    {QStringLiteral("연락처"), 120},
                    {QStringLiteral("메모"), 250}}) {
    // The suggestions follow the directory, which comes after the boxes that offer them.
    connect(&customers, &RxBase::changed, this, &CompanyInfoController::filterUniqueUserNames);
    connect(&staff, &RxBase::changed, this, &CompanyInfoController::filterUniqueDriverNames);
}

void CompanyInfoController::onInit() {
    // Not awaited: onInit() returns while the load is still running, and its end is told by
    // updated() or loadFailed().
    fetchCompanyData();
}

QCoro::Task<void> CompanyInfoController::fetchCompanyData() {
    // Turns null if the controller is destroyed during the wait; nothing of it may be touched
    // then.
    QPointer<CompanyInfoController> self(this);
    const BusyScope busy(isLoading);
    const Result<QList<InfoDatum>> loaded = co_await GetCompanyInfoService::fetchGetCompanyInfo();
    if (!self)
        co_return;
    if (!loaded.ok()) {
        // The lists keep what they held: a failed load is not an empty directory.
        qCWarning(lcController).noquote() << "Member directory:" << loaded.error();
        const QString message = FailureMessage::text(
            QStringLiteral("회원 정보를 불러오지 못했습니다."), loaded.asFailure());
        // Set before the signal, so a handler of loadFailed() already finds the text here.
        errorText.set(message);
        Q_EMIT loadFailed(message);
        co_return;
    }
    const QList<InfoDatum>& members = loaded.value();
    // Whoever follows `all` is told while customers and staff still hold the previous load;
    // updated() comes once every list is in place.
    all.set(members);
    const QList<InfoDatum> customerMembers = ofLevel(members, QStringLiteral("1"));
    QList<InfoDatum> contract;
    for (const InfoDatum& m : customerMembers)
        if (m.BranchType == QStringLiteral("계약업체"))
            contract.append(m);
    customers.set(customerMembers);
    contractCustomers.set(contract);
    // The shown lists start over with everyone, so an earlier search no longer narrows them until
    // searchCompanyInfo() runs again.
    shownCustomers.set(customerMembers);
    const QList<InfoDatum> staffMembers = ofLevel(members, QStringLiteral("0"));
    staff.set(staffMembers);
    shownStaff.set(staffMembers);
    errorText.set(QString());
    Q_EMIT updated();
}

void CompanyInfoController::searchCompanyInfo(const QString& text, int tabIndex) {
    // Tab 1 is the customers; every other index means the staff.
    const bool customerTab = tabIndex == 1;
    const RxList<InfoDatum>& source = customerTab ? customers : staff;
    RxList<InfoDatum>& target = customerTab ? shownCustomers : shownStaff;
    if (text.isEmpty()) {
        target.set(source.value());
        return;
    }
    // Both sides are lowercased, so case does not matter. Each search starts from the full list,
    // not the last result, so a shortened text widens the rows again. A single blank is not empty
    // but matches everyone, as the searched text contains blanks.
    const QString q = text.toLower();
    QList<InfoDatum> found;
    for (const InfoDatum& m : source)
        if (searchText(m).contains(q))
            found.append(m);
    target.set(found);
}

void CompanyInfoController::toggleNodeExpansion(const QString& key) {
    // A key not seen before counts as closed, so its first toggle opens it.
    expandedNodes.insert(key, !expandedNodes.get(key, false));
}

void CompanyInfoController::initial() {
    filterUniqueUserNames();
    filterUniqueDriverNames();
}

// Keeps the first member of each user_id, in directory order; later ones with the same id are
// dropped, even if their company or branch differs. Members with an empty id share one entry.
// Readers look values up by these key texts, so renaming a key breaks them.
void CompanyInfoController::filterUniqueUserNames() {
    QList<QVariantMap> unique;
    QSet<QString> seen;
    for (const InfoDatum& m : customers) {
        if (seen.contains(m.user_id))
            continue;
        seen.insert(m.user_id);
        unique.append(QVariantMap{{QStringLiteral("companyId"), m.CompanyID},
                                  {QStringLiteral("companyName"), m.CompanyName},
                                  {QStringLiteral("branchId"), m.BranchID},
                                  {QStringLiteral("branchName"), m.BranchName},
                                  {QStringLiteral("userId"), m.user_id},
                                  {QStringLiteral("userName"), m.user_name},
                                  {QStringLiteral("userPhoneNumber"), m.user_phone_number},
                                  {QStringLiteral("branchType"), m.BranchType}});
    }
    uniqueUserNames.set(unique);
}

// Same rule as for the customers, but the entries carry no company or branch keys.
void CompanyInfoController::filterUniqueDriverNames() {
    QList<QVariantMap> unique;
    QSet<QString> seen;
    for (const InfoDatum& m : staff) {
        if (seen.contains(m.user_id))
            continue;
        seen.insert(m.user_id);
        unique.append(QVariantMap{{QStringLiteral("userId"), m.user_id},
                                  {QStringLiteral("userName"), m.user_name},
                                  {QStringLiteral("userPhoneNumber"), m.user_phone_number}});
    }
    uniqueDriverNames.set(unique);
}

QString CompanyInfoController::getValueForColumn(const InfoDatum& m, const QString& title) const {
    if (title == QStringLiteral("업체명"))
        return m.CompanyName;
    if (title == QStringLiteral("업체유형"))
        return m.BranchType;
    if (title == QStringLiteral("지점명"))
        return m.BranchName;
    if (title == QStringLiteral("성명"))
        return m.user_name;
    if (title == QStringLiteral("연락처"))
        return NumberFormatter().format(m.user_phone_number);
    if (title == QStringLiteral("메모"))
        return m.user_memo;
    return {};
}

// The list passed in is followed for later changes, so it must be one that lives on in the
// controller, not a temporary. The row id is the user_id, so a member keeps its id when a search
// moves it to another row.
MemberGridSource::MemberGridSource(const CompanyInfoController& controller,
                                   const RxList<InfoDatum>& members, QObject* parent)
    : ListGridModel(GridColumn::list(controller.columns.value(), controller.columnWidths.value()),
                    parent) {
    setText([&controller](const InfoDatum& member, const QString& title) {
        return controller.getValueForColumn(member, title);
    });
    setRowId([](const InfoDatum& member) { return QVariant(member.user_id); });
    follow(members);
}

// Follows the list searchCompanyInfo() fills for tab 1, so a search reaches this grid without a
// call to it.
MemberDataSource::MemberDataSource(const CompanyInfoController& controller, QObject* parent)
    : MemberGridSource(controller, controller.shownCustomers, parent) {}

DriverDataSource::DriverDataSource(const CompanyInfoController& controller, QObject* parent)
    : MemberGridSource(controller, controller.shownStaff, parent) {}
