// The branch statements' part of the order list controller: a branch's company-paid orders as a
// statement, the statement files and the billing records.

#include "employees/controller/GetInfoListController.h"

#include "employees/controller/BranchStatement.h"
#include "employees/service/BillingStatusService.h"
#include "employees/service/CheckIsFirstService.h"
#include "model/FareNumbers.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"
#include "service/UpdateRegiInfoSingleValue.h"

#include <QFile>
#include <QPointer>
#include <QSet>

namespace {
// The exact pay type text that puts an order on a statement. companyPaidOrdersOf and
// _followAdminList both compare with it, so the orders listed and the ticks kept follow the same
// rule.
const QString kCompanyPaid = QStringLiteral("업체결제");

// Names a branch in messages to the user: company A with branch B reads "A(B)".
QString branchLabel(const GetInfo& order) {
    return order.regi_company + u'(' + order.regi_company_branch + u')';
}

// Why the server did not record a billing, for the user.
QString billingRefusal(const std::optional<BillingUpdateReply>& reply) {
    // An empty string means the billing was recorded, and _sendBillings tests for just that, so a
    // missing reply has to come back as a reason.
    if (!reply)
        return FailureMessage::reason(FailureKind::Refused);
    // A text reply counts as a refusal whatever it says; the text is handed on to become part of
    // the reason.
    if (const QString* message = std::get_if<QString>(&*reply))
        return FailureMessage::reason(FailureKind::Refused, *message);
    // The text case has returned by now, so the reply is read as a bool; std::get would throw if
    // it held anything else.
    return std::get<bool>(*reply) ? QString() : FailureMessage::reason(FailureKind::Refused);
}
} // namespace

const QStringList& GetInfoListController::columnsForBranchAdmin() {
    return BranchStatement::columns();
}

// Picks from the loaded admin list, keeping its order, and returns copies. The result is empty
// when the branch has no company-paid order, which the download uses to skip the branch.
QList<GetInfo> GetInfoListController::companyPaidOrdersOf(const QString& branchId) const {
    QList<GetInfo> orders;
    for (const GetInfo& o : infoListForAdmin)
        if (o.regi_pay_type == kCompanyPaid && o.branch_id == branchId)
            orders.append(o);
    return orders;
}

// Remembers the branch as well as its orders, since _followAdminList needs the id to rebuild the
// same statement when the admin list changes.
void GetInfoListController::getBranchList(const QString& branchId) {
    shownBranchId.set(branchId);
    branchList.set(companyPaidOrdersOf(branchId));
}

void GetInfoListController::_followAdminList() {
    // A tick stays only on a branch the new list still bills, so the tree can show every tick.
    QSet<QString> billed;
    for (const GetInfo& o : infoListForAdmin)
        if (o.regi_pay_type == kCompanyPaid)
            billed.insert(o.branch_id);
    QStringList kept;
    // Walks the ticks and not the set, so the ones that stay keep their order: with A, B, C ticked
    // and only C and A billed, kept is A, C.
    for (const QString& id : checkedBranchIds)
        if (billed.contains(id))
            kept.append(id);
    // Written only when a tick fell away, so an unchanged selection is not set again.
    if (kept != checkedBranchIds.value())
        checkedBranchIds.set(kept);
    // With no branch shown yet the statement is left alone. A shown branch that lost its last
    // company-paid order gets an empty list here.
    if (!shownBranchId().isEmpty())
        branchList.set(companyPaidOrdersOf(shownBranchId()));
}

// Builds one text cell per column in the order of columnsForBranchAdmin, so a column's index there
// is also its index in a row.
QList<QStringList>
GetInfoListController::createRowsForBranchAdmin(const QList<GetInfo>& orders) const {
    QList<QStringList> rows;
    rows.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i) {
        QStringList row;
        // The number column is the position in the list passed in, not a field of the order: the
        // third order reads "3", and a list of one reads "1".
        for (const QString& title : columnsForBranchAdmin())
            row.append(title == u"번호"
                           ? QString::number(i + 1)
                           : getValueForColumnForAdmin(orders.at(i), title).toString());
        rows.append(row);
    }
    return rows;
}

// The summary is worked out from the same orders as the rows above it, so the two cannot disagree
// about which orders count.
QList<QStringList> GetInfoListController::statementRows(const QList<GetInfo>& orders) const {
    return createRowsForBranchAdmin(orders) +
           BranchStatement::summaryRows(StatementTotals::of(orders));
}

// Maps a column title to the server's field name and so also decides which cells can be edited: a
// title not listed gives an empty string, which updateBranchStatementCell ignores.
QString GetInfoListController::getDatabaseFieldName(const QString& title) {
    static const QHash<QString, QString> fields = {
        {QStringLiteral("사무실메모"), QStringLiteral("regi_memo_for_office")},
        {QStringLiteral("출발시간"), QStringLiteral("regi_depart_time")},
        {QStringLiteral("도착시간"), QStringLiteral("regi_arrive_time")},
        {QStringLiteral("출발Km"), QStringLiteral("regi_depart_km")},
        {QStringLiteral("도착Km"), QStringLiteral("regi_arrive_km")},
        {QStringLiteral("추가요금"), QStringLiteral("regi_pay_plus")},
        {QStringLiteral("주유비"), QStringLiteral("regi_fuel")},
        {QStringLiteral("잡비"), QStringLiteral("regi_misc")},
        {QStringLiteral("고객메모"), QStringLiteral("regi_memo_for_customer")},
    };
    return fields.value(title);
}

// Saves one cell, then loads the admin list again and rebuilds the statement from it. The strings
// are taken by value because the coroutine still needs them after the caller has moved on.
QCoro::Task<ActionOutcome> GetInfoListController::updateBranchStatementCell(int row, QString title,
                                                                            QString typed) {
    const QString field = getDatabaseFieldName(title);
    if (field.isEmpty() || row < 0 || row >= branchList.size())
        co_return ActionOutcome::ignored();
    // A copy, because the reload below replaces the list while the order's branch id is still
    // needed afterwards.
    const GetInfo order = branchList.at(row);
    // Renders the cell as the grid shows it, to compare with what was typed. This needs each title
    // known to getDatabaseFieldName to be a statement column too, as the index goes straight into
    // at().
    const QString shown =
        createRowsForBranchAdmin({order}).constFirst().at(columnsForBranchAdmin().indexOf(title));
    if (typed == shown)
        co_return ActionOutcome::ignored();
    QString value = typed;
    static const QStringList numbers = {QStringLiteral("출발Km"), QStringLiteral("도착Km"),
                                        QStringLiteral("추가요금"), QStringLiteral("주유비"),
                                        QStringLiteral("잡비")};
    if (numbers.contains(title)) {
        // Only a number loses its thousands commas; a memo or a time keeps what was typed.
        const std::optional<int> number = readWholeNumber(QString(typed).remove(u','));
        if (!number)
            co_return ActionOutcome::failed(
                QStringLiteral("입력 오류"),
                QStringLiteral("%1에는 정수만 입력할 수 있습니다.").arg(title));
        // The server gets plain digits: "12,000" typed into a fare is sent as "12000".
        value = QString::number(*number);
    }
    // The controller may be destroyed during a wait. The pointer is then null, so it is tested
    // after each co_await before a member is touched.
    QPointer<GetInfoListController> self(this);
    // Kept for later because C++ allows no co_await inside a catch block, and the reload has to
    // run after a failed save too.
    std::optional<ServiceError> failure;
    try {
        UpdateRegiInfoSingleValue service;
        const auto orderId = QString::number(order.regi_id);
        co_await service.updateRegiInfoSingleValue(orderId, field, value);
    } catch (const ServiceError& e) {
        qCWarning(lcController).noquote() << "statement cell update failed:" << e.text();
        failure = e;
    }
    if (!self)
        co_return ActionOutcome::ignored();
    const auto startDate = adminStartDate();
    const auto endDate = adminEndDate();
    // Loaded again either way: the grid shows what the server holds.
    co_await fetchDataForAdmin(startDate, endDate);
    if (!self)
        co_return ActionOutcome::ignored();
    getBranchList(order.branch_id);
    // The save's failure is told only now, when the grid already shows the server's value in place
    // of the typed one.
    if (failure)
        co_return ActionOutcome::failed(QStringLiteral("저장 실패"),
                                        FailureMessage::reason(*failure));
    co_return ActionOutcome::done();
}

// Asks about the ticked branches together over the admin date range and gets one yes or no for the
// whole set. A ServiceError becomes a failed Result, so the caller can tell "no" from "not known".
QCoro::Task<Result<bool>> GetInfoListController::checkIsFirstClaimed() {
    try {
        CheckIsFirstService service;
        const auto branchIds = checkedBranchIds.value();
        const auto startDate = adminStartDate();
        const auto endDate = adminEndDate();
        const bool first = co_await service.checkIsFirstClaimed(branchIds, startDate, endDate);
        co_return Result<bool>::success(first);
    } catch (const ServiceError& e) {
        qCWarning(lcController).noquote() << "first claim check failed:" << e.text();
        co_return Result<bool>::failure(e);
    }
}

// Writes the files of the ticked branches first and sends billing records only after that, and
// only when record is set.
QCoro::Task<StatementDownload> GetInfoListController::downloadBranchIdListToCsv(bool record,
                                                                                QString folder) {
    // retryBillingRecords tests and sets the same flag, so a download and a retry never run
    // together.
    if (isDownloading() || checkedBranchIds.isEmpty() || folder.isEmpty())
        co_return StatementDownload{ActionOutcome::ignored(), {}};
    BusyScope downloading(isDownloading);
    QPointer<GetInfoListController> self(this);
    // Read once, so the billing records of one run carry the same period.
    const QString start = adminStartDate();
    const QString end = adminEndDate();
    QStringList files, skipped, unwritten;
    QList<PendingBilling> billings;
    for (const QString& branchId : checkedBranchIds.value()) {
        const QList<GetInfo> orders = companyPaidOrdersOf(branchId);
        if (orders.isEmpty()) {
            skipped.append(branchId);
            continue;
        }
        // The list is not empty here, so its first order can supply the company and branch names
        // for the whole statement.
        const QString label = branchLabel(orders.constFirst());
        const QString path = BranchStatement::freePath(
            folder,
            BranchStatement::fileName(orders.constFirst().regi_company,
                                      orders.constFirst().regi_company_branch),
            files);
        QFile file(path);
        const QByteArray bytes =
            BranchStatement::fileBytes(BranchStatement::fileText(statementRows(orders)));
        // NewOnly: a file that appeared meanwhile is still not replaced.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(bytes) != bytes.size() || !file.flush()) {
            qCWarning(lcController).noquote()
                << "statement file not written:" << path << file.errorString();
            file.close();
            file.remove();
            unwritten.append(label);
            // Leaves before the billing is queued, so a branch whose file failed is not recorded
            // as billed.
            continue;
        }
        files.append(path);
        if (record) {
            QList<int> ids;
            for (const GetInfo& o : orders)
                ids.append(o.regi_id);
            // Ids and totals come from the very orders written to the file, so record and file
            // cover the same set.
            billings.append(
                {label, ids,
                 BranchStatement::billingInfo(billingYear(), billingMonth(), branchId, start, end,
                                              StatementTotals::of(orders))});
        }
    }
    QStringList refused;
    if (record) {
        // A new recorded run drops what an earlier one left over; _sendBillings fills the list
        // again with its own refusals. A run without record leaves the leftovers for a retry.
        m_pendingBillings.clear();
        refused = co_await _sendBillings(billings);
        // The files are on disk even if the controller is gone, so their paths still go back.
        if (!self)
            co_return StatementDownload{ActionOutcome::ignored(), files};
    }

    QStringList lines;
    if (!files.isEmpty())
        lines.append(QStringLiteral("%1개 지점의 청구내역 파일을 저장했습니다.").arg(files.size()));
    if (!skipped.isEmpty())
        lines.append(QStringLiteral("업체결제 운행이 없어 건너뛴 지점: %1개").arg(skipped.size()));
    if (!unwritten.isEmpty())
        lines.append(QStringLiteral("파일을 쓰지 못한 지점: ") +
                     unwritten.join(QStringLiteral(", ")));
    if (!refused.isEmpty())
        lines.append(QStringLiteral("청구 기록이 저장되지 않은 지점: ") +
                     refused.join(QStringLiteral(", ")) +
                     QStringLiteral(" (\"다시 저장\"을 누르면 이 지점만 다시 보냅니다.)"));
    const QString text = lines.join(u'\n');
    // At least one branch was ticked, so nothing written and nothing failed means that every one
    // was skipped.
    if (files.isEmpty() && unwritten.isEmpty())
        co_return StatementDownload{
            ActionOutcome::failed(QStringLiteral("내려받을 내역 없음"),
                                  QStringLiteral("선택한 지점에 업체결제 운행이 없습니다.")),
            files};
    // One failed file or refused record makes the whole outcome a failure, though the files that
    // were written are still returned. Skipped branches alone do not: two written and one skipped
    // is a success.
    if (!unwritten.isEmpty() || !refused.isEmpty())
        co_return StatementDownload{
            ActionOutcome::failed(QStringLiteral("청구내역 저장 일부 실패"), text), files};
    co_return StatementDownload{ActionOutcome::done(QStringLiteral("청구내역 저장 완료"), text),
                                files};
}

QCoro::Task<ActionOutcome> GetInfoListController::retryBillingRecords() {
    if (isDownloading() || m_pendingBillings.isEmpty())
        co_return ActionOutcome::ignored();
    BusyScope sending(isDownloading);
    QPointer<GetInfoListController> self(this);
    // Takes the list and leaves it empty in one step; _sendBillings puts back the records that are
    // refused again.
    const QList<PendingBilling> billings = std::exchange(m_pendingBillings, {});
    const QStringList refused = co_await _sendBillings(billings);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!refused.isEmpty())
        co_return ActionOutcome::failed(QStringLiteral("청구 기록 실패"),
                                        refused.join(QStringLiteral(", ")));
    co_return ActionOutcome::done(
        QStringLiteral("청구 기록 완료"),
        QStringLiteral("%1개 지점의 청구 기록을 저장했습니다.").arg(billings.size()));
}

// Sends the records one after another; a refusal or an error is noted and the next is still sent.
QCoro::Task<QStringList> GetInfoListController::_sendBillings(QList<PendingBilling> billings) {
    QPointer<GetInfoListController> self(this);
    QStringList refused;
    QList<PendingBilling> pending;
    for (const PendingBilling& billing : billings) {
        QString why;
        try {
            BillingStatusService service;
            why =
                billingRefusal(co_await service.billingStatusUpdate(billing.regiIds, billing.info));
        } catch (const ServiceError& e) {
            why = FailureMessage::reason(e);
        }
        // Without the controller the loop stops: later records are not sent and no member is
        // written.
        if (!self)
            co_return refused;
        if (!why.isEmpty()) {
            qCWarning(lcController).noquote() << "billing record not taken for" << billing.branch;
            // The text with its reason goes to the user, while the record itself is kept for the
            // retry.
            refused.append(billing.branch + QStringLiteral(" – ") + why);
            pending.append(billing);
        }
    }
    // Replaces the list only after the last reply, so accepted records drop out: of three with the
    // second refused, just the second stays pending.
    m_pendingBillings = pending;
    QStringList branches;
    for (const PendingBilling& b : pending)
        branches.append(b.branch);
    // Set even when empty, which clears the names once the records have been taken.
    pendingBillingBranches.set(branches);
    co_return refused;
}
