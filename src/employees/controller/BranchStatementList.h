#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "employees/controller/StatementDownload.h"
#include "model/BillingStatus.h"
#include "model/GetInfo.h"
#include "platform/BusyScope.h"
#include "platform/OrderedJson.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class OrderOverview;

// Branch statements: the company-paid ("업체결제") orders of a branch as a statement, one
// statement file per ticked branch in code page 949, and the billing record of each sent to the
// server. Everything works on the overview's list and the range it was fetched for, never on
// dates picked since; a tick stays only on a branch the overview's list still bills, and ticks
// of another period are dropped.
class BranchStatementList {
public:
    static const QStringList& columnsForBranchAdmin();

    BranchStatementList(QObject& owner, OrderOverview& overview);

    RxList<GetInfo> branchList;       // the statement grid's orders, of `shownBranchId`
    Rx<QString> shownBranchId;        // the branch the statement grid shows ("": none)
    RxList<QString> checkedBranchIds; // ticked in the branch tree, in tick order
    Rx<QString> billingYear;          // "2026"
    Rx<QString> billingMonth;         // "3", no leading zero
    BusyFlag isDownloading;
    // The branches ("company(branch)") whose billing record the server did not take in the last
    // download, or that a later read showed missing after its answer was lost;
    // retryBillingRecords() sends those again and no others.
    Rx<QStringList> pendingBillingBranches;

    // The company-paid orders of a branch in the overview's list, in list order.
    QList<GetInfo> companyPaidOrdersOf(const QString& branchId) const;
    // Shows a branch's statement in the grid; it follows every new overview list.
    void getBranchList(const QString& branchId);
    // The statement rows of `orders` ("번호" from 1), one text per statement column.
    QList<QStringList> createRowsForBranchAdmin(const QList<GetInfo>& orders) const;
    // The whole statement of `orders`: their rows, then the eight summary rows.
    QList<QStringList> statementRows(const QList<GetInfo>& orders) const;
    // Whether a statement column can be edited, and the order field it changes ("" for none).
    static QString getDatabaseFieldName(const QString& title);
    // Saves a typed statement cell of the order at `row` of `branchList`: a number column takes
    // a whole number (its thousands commas dropped), a text column the text as typed. Then the
    // overview's list of the fetched range is loaded again. Ignored for a text that is the
    // cell's own or a row that is no order.
    // Without a clear answer the reloaded list tells whether the value was saved; unreadable,
    // the outcome is unknown until a later overview list that holds the order shows the value
    // or another.
    QCoro::Task<ActionOutcome> updateBranchStatementCell(int row, QString title, QString typed);
    // The cell saves' one path: a save at a time, a lost one remembered by order, column and
    // value.
    WritePath statementCellSaving{WriteId::StatementCell};
    // What makes a save of `typed` into the cell of the order at `row` of `branchList` that
    // save: the order, the column and the value as it would be sent.
    QString statementCellKey(int row, const QString& title, const QString& typed) const;
    // The overview's list was read: it shows whether a cell save told as unknown holds, where it
    // holds the order.
    void settleStatementCells();
    // The overview's list was read: a billing record told as unknown holds where the list shows
    // every order it billed marked billed ("청구완료"); a list that does not shows nothing of it,
    // as the orders may have been billed otherwise or not be marked yet.
    void settleBilledOrders();
    // Whether none of the ticked branches was billed for the fetched range before.
    QCoro::Task<Result<bool>> checkIsFirstClaimed();
    // Branch by branch in tick order, writes the statement file into `folder` (replacing a file
    // of that name; a second branch of the same file name gets "name (2).csv") and, with
    // `record`, sends its billing record for `billingYear`/`billingMonth` before the next
    // branch. A file that cannot be written or a record that cannot be sent ends the download
    // there; a record the server refuses is kept for retryBillingRecords() and the download
    // goes on. A branch without company-paid orders is skipped. The outcome names which
    // branches were written and billed and which not, and the characters a file had to
    // replace. Ignored while a download runs or nothing is ticked.
    QCoro::Task<StatementDownload> downloadBranchIdListToCsv(bool record, QString folder);
    // Sends again only the billing records named in `pendingBillingBranches`, in their order; a
    // record whose answer is lost ends it there, the rest staying named.
    QCoro::Task<ActionOutcome> retryBillingRecords();

    // The billing records' one path: a record at a time, one whose answer was lost remembered by
    // its branch, month, amount due and orders, and told by the month's billing status read
    // later (settleBillingRecords) or by the overview's list showing its orders billed.
    WritePath billingRecording{WriteId::BillingRecord};
    // What makes the record a download would send for the ticked branches that record, for the
    // picked month: the one whose copy is unknown where one is, else the first branch's.
    QString tickedRecordKey() const;
    // The same for a press of "다시 저장".
    QString pendingRecordKey() const;
    // The billing status of `year`/`month` was read: it shows whether a record told as unknown
    // is there, for a branch of that month. One it lacks is named again for "다시 저장".
    void settleBillingRecords(const QString& year, const QString& month,
                              const QList<BillingStatus>& records);

private:
    struct Branch {
        QString id;
        QString label; // "company(branch)"
        QList<GetInfo> orders;
    };
    struct PendingBilling {
        QString branch; // "company(branch)"
        QList<int> regiIds;
        OrderedJson info;
        QString key;   // what makes it this record, for billingRecording
        QString shown; // "company(branch) 2024년 3월"
    };
    PendingBilling _billingOf(const Branch& branch, const QString& year, const QString& month,
                              const QString& start, const QString& end) const;
    void _followAdminList();
    QCoro::Task<WriteAnswer> _sendCell(GetInfo order, QString title, QString value);
    // Whether `orders` shows the cell save of `key` held, lacking, or does not hold its order.
    static WritePath::Shown _cellShows(const QString& key, const QList<GetInfo>& orders);
    // What one billing record came to: the empty `refusal` when the server took it, otherwise
    // why not; `sent` tells a refusal (the server answered) from a record that did not get there
    // or got no clear answer; `mayHaveArrived` tells the last (it went whole): it is not offered
    // again under "다시 저장" until a read shows it missing. `outcome` is what the path said of it.
    struct BillingAnswer {
        bool sent = false;
        QString refusal;
        bool mayHaveArrived = false;
        ActionOutcome outcome;
    };
    // Sends one billing record through billingRecording.
    QCoro::Task<BillingAnswer> _recordBilling(PendingBilling billing);
    QCoro::Task<WriteAnswer> _sendBilling(PendingBilling billing,
                                          std::shared_ptr<BillingAnswer> answer);
    void _showPendingBillings();
    // Settles billingRecording by `shows`; a record it shows missing is named for "다시 저장".
    void _settleBilling(const std::function<WritePath::Shown(const QString& key)>& shows);

    QObject& m_owner;
    OrderOverview& m_overview;
    QList<PendingBilling> m_pendingBillings;
};
