#pragma once

#include "model/InfoDatum.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/GridModel.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QVariantMap>

// The member directory: every registered member (customer users, the office's staff and
// drivers), split into customers and staff, the searched subsets the lookup tabs show, the
// de-duplicated suggestion lists of the order edit tab and the expanded state of the
// administrator fare page's company tree.
class CompanyInfoController : public Controller {
    Q_OBJECT
public:
    CompanyInfoController();

    // Starts the first load without waiting for it.
    void onInit() override;

    BusyFlag isLoading;
    // Why the last load failed, in Korean; empty after a load that succeeded. A failed load
    // keeps the lists; a tab left empty shows this instead of its empty notice.
    Rx<QString> errorText;

    RxList<InfoDatum> all;               // every member, in the server's order
    RxList<InfoDatum> customers;         // CompanyLevel "1"
    RxList<InfoDatum> contractCustomers; // customers of branch type "계약업체"
    RxList<InfoDatum> staff;             // CompanyLevel "0"
    RxList<InfoDatum> shownCustomers;    // what the "회원정보" tab shows
    RxList<InfoDatum> shownStaff;        // what the "기사정보" tab shows

    // Requester suggestions, one per user id of `customers`: companyId, companyName, branchId,
    // branchName, userId, userName, userPhoneNumber, branchType (all texts).
    RxList<QVariantMap> uniqueUserNames;
    // Driver suggestions, one per user id of `staff`: userId, userName, userPhoneNumber.
    RxList<QVariantMap> uniqueDriverNames;

    // Expanded tree items by key (company name); absent means collapsed.
    RxMap<QString, bool> expandedNodes;
    // Text of the lookup panel's search box.
    Rx<QString> searchBox;

    RxList<QString> columns;
    RxMap<QString, int> columnWidths;

    // Reloads every list; a search result is dropped, the search box keeps its text.
    QCoro::Task<void> fetchCompanyData();

    // Tab 1 searches the customers into `shownCustomers`; any other tab (the call log's too)
    // searches the staff into `shownStaff`. Case does not matter; an empty text shows all.
    void searchCompanyInfo(const QString& text, int tabIndex);
    void toggleNodeExpansion(const QString& key);

    void initial();
    void filterUniqueUserNames();
    void filterUniqueDriverNames();

    QString getValueForColumn(const InfoDatum& member, const QString& title) const;

Q_SIGNALS:
    // After every load that got the directory, once all lists hold it.
    void updated();
    // A load failed; the lists keep what they held. `message` says so in Korean.
    void loadFailed(const QString& message);
};

// The rows of a member grid: one per member of the list it follows, cells centred as the call
// log's are; a row's id is the member's `user_id`.
class MemberGridSource : public ListGridModel<InfoDatum> {
protected:
    MemberGridSource(const CompanyInfoController& controller, const RxList<InfoDatum>& members,
                     QObject* parent);
};

// The "회원정보" grid: follows `shownCustomers`.
class MemberDataSource : public MemberGridSource {
public:
    explicit MemberDataSource(const CompanyInfoController& controller, QObject* parent = nullptr);
};

// The "기사정보" grid: follows `shownStaff`.
class DriverDataSource : public MemberGridSource {
public:
    explicit DriverDataSource(const CompanyInfoController& controller, QObject* parent = nullptr);
};
