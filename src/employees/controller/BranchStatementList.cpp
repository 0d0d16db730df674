/*
 * Runs the branch statement: which branch is shown and which are ticked, the saving of single
 * cells, and the download of one file per ticked branch with an optional billing record. The
 * orders come from the overview's admin list, and a reload of that list refreshes the ticks and
 * the shown branch. Cell saves and billing records each go through a write path under a text key
 * that says what was sent, so data read later can settle whether a write with a lost answer
 * arrived. Billing records that can be sent again wait in m_pendingBillings. Download and retry
 * share isDownloading and exclude each other. Code that resumes after a wait checks that the owner
 * still exists before it touches members.
 */
#include "employees/controller/BranchStatementList.h"

#include "employees/controller/BranchStatement.h"
#include "employees/controller/OrderOverview.h"
#include "employees/controller/StatementDownloadReport.h"
#include "employees/service/BillingStatusService.h"
#include "employees/service/CheckIsFirstService.h"
#include "model/FareNumbers.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"
#include "service/UpdateRegiInfoSingleValue.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSet>

namespace {
const QString kCompanyPaid = QStringLiteral("업체결제");

QString branchLabel(const GetInfo& order) {
    return order.regi_company + u'(' + order.regi_company_branch + u')';
}

// Writes `bytes` as the file at `path`; a file of that name is replaced only once the new one
// is whole, so a failed write leaves what was there. A symbolic link of that name is replaced,
// never written through: QSaveFile would follow it to wherever it points, out of the folder.
bool writeStatementWhole(const QString& path, const QByteArray& bytes) {
    // Removing the path deletes the link itself and leaves its target alone.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        qCWarning(lcController).noquote() << "statement file not written: a link of its name "
                                             "cannot be removed:"
                                          << Log::replyText(QFileInfo(path).fileName(), 80);
        return false;
    }
    QSaveFile file(path);
    // A short write skips commit(), and a QSaveFile destroyed without a commit discards its
    // temporary file, so the old statement stays.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // The name is made of the server's company and branch names.
    qCWarning(lcController).noquote()
        << "statement file not written:" << Log::replyText(QFileInfo(path).fileName(), 80)
        << file.errorString();
    return false;
}

using OrderField = QString GetInfo::*;

// The statement's editable columns, as the order holds them.
OrderField editedField(const QString& title) {
    // Holds the same nine titles as getDatabaseFieldName and has to change with it. A title
    // missing here yields a null member pointer, and _cellShows could then no longer confirm a
    // save of that column.
    static const QHash<QString, OrderField> fields = {
        {QStringLiteral("사무실메모"), &GetInfo::regi_memo_for_office},
        {QStringLiteral("출발시간"), &GetInfo::regi_depart_time},
        {QStringLiteral("도착시간"), &GetInfo::regi_arrive_time},
        {QStringLiteral("출발Km"), &GetInfo::regi_depart_km},
        {QStringLiteral("도착Km"), &GetInfo::regi_arrive_km},
        {QStringLiteral("추가요금"), &GetInfo::regi_pay_plus},
        {QStringLiteral("주유비"), &GetInfo::regi_fuel},
        {QStringLiteral("잡비"), &GetInfo::regi_misc},
        {QStringLiteral("고객메모"), &GetInfo::regi_memo_for_customer},
    };
    return fields.value(title);
}

bool isNumberColumn(const QString& title) {
    // "청구요금" is an amount too, but it is not editable and so never reaches this test as a typed
    // cell.
    static const QStringList numbers = {QStringLiteral("출발Km"), QStringLiteral("도착Km"),
                                        QStringLiteral("추가요금"), QStringLiteral("주유비"),
                                        QStringLiteral("잡비")};
    return numbers.contains(title);
}

// The value a typed statement cell sends: a number loses its thousands commas; a memo or a time
// keeps what was typed. None for a number column that holds no whole number.
std::optional<QString> cellValue(const QString& title, const QString& typed) {
    if (!isNumberColumn(title))
        return typed;
    const std::optional<qint64> number = readWholeAmount(QString(typed).remove(u','));
    if (!number)
        return std::nullopt;
    // Printed from the number instead of the typed text, so "12,000" and "12000" send the same
    // value and share one key.
    return QString::number(*number);
}

// Three parts split by line breaks, which _cellShows takes apart again: the order, the column and
// the value as sent.
QString cellKeyOf(int orderId, const QString& title, const QString& value) {
    return QString::number(orderId) + u'\n' + title + u'\n' + value;
}

// What makes a billing record that record: the branch, the month, the amount due and the orders
// billed, as the record sends them.
struct RecordKey {
    QString branchId;
    QString year;
    QString month;
    qint64 amountDue = 0;
    // Part of the key, so two billings of a branch for the same month and amount still differ when
    // their orders do.
    QList<int> regiIds;

    // Five parts, one per line, with the ids joined by commas in the last: orders 3 and 4 end the
    // key with "3,4". The function below reads this form back, so the two have to change together.
    QString text() const {
        QStringList ids;
        for (int id : regiIds)
            ids.append(QString::number(id));
        return QStringList{branchId, year, month, QString::number(amountDue), ids.join(u',')}.join(
            u'\n');
    }
    static std::optional<RecordKey> of(const QString& key) {
        const QStringList parts = key.split(u'\n');
        // Anything other than five parts is no record key, and callers treat it as not covered by
        // what they read.
        if (parts.size() != 5)
            return std::nullopt;
        RecordKey k{parts.at(0), parts.at(1), parts.at(2), parts.at(3).toLongLong(), {}};
        // A record without orders has an empty last part; without the skip it would be read back
        // as an order with id 0.
        for (const QString& id : parts.at(4).split(u',', Qt::SkipEmptyParts))
            k.regiIds.append(id.toInt());
        return k;
    }
};

QString recordKeyOf(const QString& branchId, const QString& year, const QString& month,
                    const QList<GetInfo>& orders) {
    // The amount comes from the same calculation as the total in the billing record, so the key
    // matches what the server was sent.
    RecordKey key{branchId, year, month, StatementTotals::of(orders).amountDue(), {}};
    for (const GetInfo& o : orders)
        key.regiIds.append(o.regi_id);
    return key.text();
}

// Whether the billing status of `year`/`month` holds the record of `key`: a row of its branch
// with the amount due it sent (where the row carries one), or none of its branch.
WritePath::Shown monthShows(const QString& key, const QString& year, const QString& month,
                            const QList<BillingStatus>& records) {
    const std::optional<RecordKey> sent = RecordKey::of(key);
    // Records of one month say nothing about a billing sent for another, so such a key stays
    // undecided.
    if (!sent || sent->year != year || sent->month != month)
        return WritePath::Shown::NotCovered;
    for (const BillingStatus& record : records) {
        if (QString::number(record.BranchID) != sent->branchId)
            continue;
        // Commas are dropped before reading, so "16,500" matches a sent 16500. A total that is
        // present but unreadable matches nothing.
        const std::optional<qint64> due =
            record.billing_total ? readWholeAmount(QString(*record.billing_total).remove(u','))
                                 : std::nullopt;
        // Another record of the branch for the month (other orders billed) is not this one.
        if (!record.billing_total || (due && *due == sent->amountDue))
            return WritePath::Shown::Holds;
    }
    // Reached when the month was read and no row fits, which lets _settleBilling offer the record
    // for sending again.
    return WritePath::Shown::Lacks;
}
} // namespace

BranchStatementList::BranchStatementList(QObject& owner, OrderOverview& overview)
    : m_owner(owner), m_overview(overview) {
    // Ticks of another period would bill branches the user has not looked at for this one.
    const auto dropTicks = [this] { checkedBranchIds.set({}); };
    // The owner is the context of these connections, so they end with it. The lambdas use this
    // object, which therefore has to live as long as the owner does.
    QObject::connect(&overview.adminStartDate, &RxBase::changed, &owner, dropTicks);
    QObject::connect(&overview.adminEndDate, &RxBase::changed, &owner, dropTicks);
    QObject::connect(&overview.infoListForAdmin, &RxBase::changed, &owner,
                     [this] { _followAdminList(); });
}

const QStringList& BranchStatementList::columnsForBranchAdmin() {
    return BranchStatement::columns();
}

// The grid, the files and the billing records all select their orders here, so they cover the same
// ones, in the order of the admin list.
QList<GetInfo> BranchStatementList::companyPaidOrdersOf(const QString& branchId) const {
    QList<GetInfo> orders;
    for (const GetInfo& o : m_overview.infoListForAdmin)
        if (o.regi_pay_type == kCompanyPaid && o.branch_id == branchId)
            orders.append(o);
    return orders;
}

void BranchStatementList::getBranchList(const QString& branchId) {
    // The id is set first, so whatever reacts to the new list finds the branch it belongs to.
    shownBranchId.set(branchId);
    branchList.set(companyPaidOrdersOf(branchId));
}

// Checks the keys of cell saves against the admin list as it stands now, so it is of use once that
// list has been loaded again.
void BranchStatementList::settleStatementCells() {
    const QList<GetInfo>& orders = m_overview.infoListForAdmin.value();
    statementCellSaving.readKeys([&orders](const QString& key) { return _cellShows(key, orders); });
}

// Uses the claim marks of the admin list as evidence that a billing record arrived. It can confirm
// a record but never reports one as missing; that takes the month's own records.
void BranchStatementList::settleBilledOrders() {
    const QList<GetInfo>& orders = m_overview.infoListForAdmin.value();
    _settleBilling([&orders](const QString& key) {
        const std::optional<RecordKey> sent = RecordKey::of(key);
        // Without ids the loop below would find nothing unbilled and wrongly confirm the record.
        if (!sent || sent->regiIds.isEmpty())
            return WritePath::Shown::NotCovered;
        QSet<int> billed;
        for (const GetInfo& o : orders)
            if (o.is_claimed)
                billed.insert(o.regi_id);
        // One order that is unclaimed or absent from the list leaves the question open. With
        // orders 3 and 4 sent and just 3 claimed, the answer is not covered.
        for (int id : sent->regiIds)
            if (!billed.contains(id))
                return WritePath::Shown::NotCovered;
        return WritePath::Shown::Holds;
    });
}

// Unlike the claim marks, the month's records can also show that a billing is missing, and it then
// returns to the pending ones.
void BranchStatementList::settleBillingRecords(const QString& year, const QString& month,
                                               const QList<BillingStatus>& records) {
    _settleBilling([&](const QString& key) { return monthShows(key, year, month, records); });
}

// Passes the verdict of `shows` on each unclear record to the write path, and moves the records
// found missing to the pending list.
void BranchStatementList::_settleBilling(
    const std::function<WritePath::Shown(const QString& key)>& shows) {
    // Collected during the reading and judged after it, because repeats() has to answer from the
    // state the reading leaves behind.
    QList<PendingBilling> lacked;
    billingRecording.readShows([&shows, &lacked](const UnclearCopy& copy) {
        const WritePath::Shown shown = shows(copy.key);
        // The copy carries the billing that _sendBilling attached to its unclear answer. Without
        // one there is nothing to send again, whatever the verdict.
        if (const PendingBilling* sent = copy.sentAs<PendingBilling>();
            sent && shown == WritePath::Shown::Lacks)
            lacked.append(*sent);
        return shown;
    });
    // Each record the month shows missing, once it can no longer land, is what "다시 저장"
    // sends, unless a download since named its branch again.
    bool added = false;
    for (const PendingBilling& missing : std::as_const(lacked)) {
        // Skips a key the write path still counts as a repeat, and one already waiting, so that a
        // retry does not send a record twice.
        if (billingRecording.repeats(missing.key) ||
            std::any_of(m_pendingBillings.cbegin(), m_pendingBillings.cend(),
                        [&missing](const PendingBilling& p) { return p.key == missing.key; }))
            continue;
        m_pendingBillings.append(missing);
        added = true;
    }
    if (added)
        _showPendingBillings();
}

void BranchStatementList::_followAdminList() {
    // A tick stays only on a branch the new list still bills, so the tree can show every tick.
    QSet<QString> billed;
    for (const GetInfo& o : m_overview.infoListForAdmin)
        if (o.regi_pay_type == kCompanyPaid)
            billed.insert(o.branch_id);
    // Rebuilt from the ticks, so the remaining ones keep their order.
    QStringList kept;
    for (const QString& id : checkedBranchIds)
        if (billed.contains(id))
            kept.append(id);
    // Set only on a real difference, so a reload that keeps every tick leaves the value alone.
    if (kept != checkedBranchIds.value())
        checkedBranchIds.set(kept);
    // The shown branch stays selected even when the new list has no orders for it; its list is
    // then empty.
    if (!shownBranchId().isEmpty())
        branchList.set(companyPaidOrdersOf(shownBranchId()));
}

QList<QStringList>
BranchStatementList::createRowsForBranchAdmin(const QList<GetInfo>& orders) const {
    QList<QStringList> rows;
    rows.reserve(orders.size());
    // "번호" is the position within the orders passed in, starting at 1, and not a number the order
    // carries.
    for (qsizetype i = 0; i < orders.size(); ++i) {
        QStringList row;
        for (const QString& title : columnsForBranchAdmin())
            row.append(title == u"번호"
                           ? QString::number(i + 1)
                           : m_overview.getValueForColumnForAdmin(orders.at(i), title).toString());
        rows.append(row);
    }
    return rows;
}

// Joins the same order rows and summary rows that the grid shows, so the file and the screen
// agree.
QList<QStringList> BranchStatementList::statementRows(const QList<GetInfo>& orders) const {
    return createRowsForBranchAdmin(orders) +
           BranchStatement::summaryRows(StatementTotals::of(orders));
}

QString BranchStatementList::getDatabaseFieldName(const QString& title) {
    // An empty result for any other title is what makes a column read-only: the grid builds its
    // editable titles from this, and updateBranchStatementCell ignores a title without a field.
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

// Builds the key updateBranchStatementCell would save under, so an earlier unclear save of the
// same value can be recognised before sending. It is empty for a row outside the list or a value
// that cannot be sent.
QString BranchStatementList::statementCellKey(int row, const QString& title,
                                              const QString& typed) const {
    if (row < 0 || row >= branchList.size())
        return QString();
    const std::optional<QString> value = cellValue(title, typed);
    return value ? cellKeyOf(branchList.at(row).regi_id, title, *value) : QString();
}

WritePath::Shown BranchStatementList::_cellShows(const QString& key, const QList<GetInfo>& orders) {
    const QStringList parts = key.split(u'\n');
    // A key that does not split into three parts, or names a column that is not editable, gets a
    // null field and stays undecided.
    const OrderField field = parts.size() == 3 ? editedField(parts.at(1)) : nullptr;
    if (!field)
        return WritePath::Shown::NotCovered;
    for (const GetInfo& order : orders) {
        if (QString::number(order.regi_id) != parts.at(0))
            continue;
        // Told apart as the statement shows them: an amount "12,000" is the 12000 sent.
        const QString held = order.*field;
        const QString& sent = parts.at(2);
        // The sent number has no commas, since cellValue removed them. A held text that is no
        // whole number compares unequal to it.
        const bool same = isNumberColumn(parts.at(1))
                              ? readWholeAmount(QString(held).remove(u',')) == readWholeAmount(sent)
                              : held == sent;
        return same ? WritePath::Shown::Holds : WritePath::Shown::Lacks;
    }
    // The order is not in this list, perhaps because the period differs, so nothing is known about
    // the save.
    return WritePath::Shown::NotCovered;
}

QCoro::Task<ActionOutcome> BranchStatementList::updateBranchStatementCell(int row, QString title,
                                                                          QString typed) {
    const QString field = getDatabaseFieldName(title);
    // The grid's row may be out of date by now, so it is checked against the current list.
    if (field.isEmpty() || row < 0 || row >= branchList.size())
        co_return ActionOutcome::ignored();
    // A copy, because the list is replaced by the reload while this save is still running.
    const GetInfo order = branchList.at(row);
    // The text is built as the grid builds it, so a cell left as displayed is not saved. The
    // column index is valid because every title with a database field is also a statement column.
    const QString shown =
        createRowsForBranchAdmin({order}).constFirst().at(columnsForBranchAdmin().indexOf(title));
    if (typed == shown)
        co_return ActionOutcome::ignored();
    // Checked before the write path is entered, so a wrong entry sends nothing and leaves no key
    // behind.
    const std::optional<QString> value = cellValue(title, typed);
    if (!value)
        co_return ActionOutcome::failed(
            QStringLiteral("입력 오류"),
            QStringLiteral("%1에는 정수만 입력할 수 있습니다.").arg(title));
    const QString key = cellKeyOf(order.regi_id, title, *value);
    // Only the order number goes through arg(); the title and value are appended, so a "%1" in a
    // memo stays as typed.
    const QString name = QStringLiteral("접수번호 %1 ").arg(order.regi_id) + title +
                         QStringLiteral(": ") +
                         (value->isEmpty() ? QStringLiteral("빈칸") : *value);
    // Captures copies, since the send may run after the local variables here have changed or gone.
    WritePath::Send send = [this, order, title, sent = *value] {
        return _sendCell(order, title, sent);
    };
    QCoro::Task<ActionOutcome> run = statementCellSaving.run(key, name, std::move(send));
    co_return co_await std::move(run);
}

// Sends one value, reloads the admin list and decides the answer from both. The parameters are
// taken by value because they are needed after the waits, when the caller's own may be gone.
QCoro::Task<WriteAnswer> BranchStatementList::_sendCell(GetInfo order, QString title,
                                                        QString value) {
    QPointer<QObject> self(&m_owner);
    UpdateRegiInfoSingleValue service;
    const auto orderId = QString::number(order.regi_id);
    const auto field = getDatabaseFieldName(title);
    const Result<bool> saved = co_await service.updateRegiInfoSingleValue(orderId, field, value);
    if (!saved.ok())
        qCWarning(lcController).noquote() << "statement cell update failed:" << saved.error();
    // With the owner gone, neither the overview nor the lists may be touched, so the result is
    // dropped. The same check follows the reload.
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Read after the save, so the reload covers the period selected now and not the one at the
    // time of typing.
    const auto startDate = m_overview.adminStartDate();
    const auto endDate = m_overview.adminEndDate();
    // Loaded again either way: the grid shows what the server holds.
    const bool reloaded = co_await m_overview.fetchDataForAdmin(startDate, endDate);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // A branch pressed in the tree meanwhile is the one the user asked to see; the new list has
    // brought its rows already.
    if (shownBranchId() == order.branch_id)
        getBranchList(order.branch_id);
    // A lost answer is told by the list read again, where it holds the value.
    const WritePath::Shown shown = reloaded && !saved.ok()
                                       ? _cellShows(cellKeyOf(order.regi_id, title, value),
                                                    m_overview.infoListForAdmin.value())
                                       : WritePath::Shown::NotCovered;
    co_return cellSaveAnswer(saved, shown, QStringLiteral("명세서 저장"));
}

QCoro::Task<Result<bool>> BranchStatementList::checkIsFirstClaimed() {
    CheckIsFirstService service;
    // Copied before the wait, so the question stays about one set of branches and one period. No
    // member is used after the answer, so no check of the owner is needed.
    const auto branchIds = checkedBranchIds.value();
    const auto startDate = m_overview.adminStartDate();
    const auto endDate = m_overview.adminEndDate();
    const Result<bool> first = co_await service.checkIsFirstClaimed(branchIds, startDate, endDate);
    if (!first.ok())
        qCWarning(lcController).noquote() << "first claim check failed:" << first.error();
    co_return first;
}

// Writes one file per ticked branch and, with `record`, sends its billing record before turning to
// the next branch. The result lists the files written even when the run stops early.
QCoro::Task<StatementDownload> BranchStatementList::downloadBranchIdListToCsv(bool record,
                                                                              QString folder) {
    StatementDownload result;
    // A second start during a download or a retry is ignored, as is one without ticks or without a
    // folder.
    if (isDownloading() || checkedBranchIds.isEmpty() || folder.isEmpty()) {
        result.outcome = ActionOutcome::ignored();
        co_return result;
    }
    BusyScope downloading(isDownloading);
    QPointer<QObject> self(&m_owner);
    // Taken now: the list, the period and the month may change while the records are sent.
    const QString start = m_overview.adminStartDate();
    const QString end = m_overview.adminEndDate();
    const QString year = billingYear();
    const QString month = billingMonth();
    StatementDownloadReport report(record);
    QList<Branch> branches;
    // All orders are copied before the first wait, so each file and its billing record come from
    // the same data.
    for (const QString& branchId : checkedBranchIds.value()) {
        QList<GetInfo> orders = companyPaidOrdersOf(branchId);
        // A ticked branch without company-paid orders is reported as skipped. For the others the
        // label is read before the orders are moved, which holds because a braced list is
        // evaluated from left to right.
        if (orders.isEmpty())
            report.skipped();
        else
            branches.append({branchId, branchLabel(orders.constFirst()), std::move(orders)});
    }
    if (branches.isEmpty()) {
        result.outcome =
            ActionOutcome::failed(QStringLiteral("내려받을 내역 없음"),
                                  QStringLiteral("선택한 지점에 업체결제 운행이 없습니다."));
        co_return result;
    }
    // A recording download starts a fresh pending list; a download of files alone leaves the
    // waiting records in place.
    if (record) {
        m_pendingBillings.clear();
        _showPendingBillings();
    }

    // Names the branches from an index on; after a stop at i, those from i + 1 were not reached.
    const auto labelsFrom = [&branches](qsizetype first) {
        QStringList labels;
        for (qsizetype i = first; i < branches.size(); ++i)
            labels.append(branches.at(i).label);
        return labels;
    };
    // The file comes before the billing record, so a branch whose file could not be written is not
    // billed.
    for (qsizetype i = 0; i < branches.size(); ++i) {
        const Branch branch = branches.at(i);
        const GetInfo& first = branch.orders.constFirst();
        // Passing the files written so far keeps two branches with the same file name from
        // overwriting each other.
        const QString path = BranchStatement::freePath(
            folder, BranchStatement::fileName(first.regi_company, first.regi_company_branch),
            result.files);
        const Cp949::Replacing encoded =
            BranchStatement::fileBytes(BranchStatement::fileText(statementRows(branch.orders)));
        // A failed write ends the whole run, and the report names the branches left over.
        if (!writeStatementWhole(path, encoded.bytes)) {
            report.stopped(branch.label, false, QFileInfo(path).fileName(), labelsFrom(i + 1));
            break;
        }
        result.files.append(path);
        report.replaced(branch.label, encoded.replaced);
        // Once set, the flag stays set for the remaining branches.
        result.charactersReplaced = result.charactersReplaced || !encoded.replaced.isEmpty();
        if (!record) {
            report.done(branch.label);
            continue;
        }
        const PendingBilling billing = _billingOf(branch, year, month, start, end);
        const BillingAnswer answer = co_await _recordBilling(billing);
        // Returns what was written so far. The pending list is not shown any more, since it went
        // with the owner.
        if (!self)
            co_return result;
        // An empty refusal is the sign that the record was taken.
        if (answer.refusal.isEmpty()) {
            report.done(branch.label);
            continue;
        }
        qCWarning(lcController).noquote()
            << "billing record not taken for" << Log::replyText(branch.label);
        // A record that may have arrived is not queued, because sending it again could bill the
        // branch twice. It comes back through _settleBilling if the month shows it missing.
        if (!answer.mayHaveArrived)
            m_pendingBillings.append(billing);
        // The server answered and refused this one record, so the next branches are still worth
        // trying. The refused one is already queued for a retry.
        if (answer.sent) {
            report.notBilled(branch.label, answer.refusal);
            continue;
        }
        if (answer.outcome.unknown)
            result.unclearBilling = answer.outcome;
        // No answer from the server, or an unclear one, would likely repeat for the next branches,
        // so the run stops here.
        report.stopped(branch.label, true, answer.refusal, labelsFrom(i + 1),
                       answer.mayHaveArrived);
        break;
    }
    // The queue is published once, after the loop, also when the loop was stopped.
    if (record)
        _showPendingBillings();
    result.complete = !report.isStopped();
    result.outcome = report.outcome();
    co_return result;
}

// Sends the queued records again without writing files. Refused records return to the queue, and
// an unclear answer ends the run.
QCoro::Task<ActionOutcome> BranchStatementList::retryBillingRecords() {
    if (isDownloading() || m_pendingBillings.isEmpty())
        co_return ActionOutcome::ignored();
    BusyScope sending(isDownloading);
    QPointer<QObject> self(&m_owner);
    // The queue is emptied first and refilled with what fails, so a record that succeeds needs no
    // removal.
    QList<PendingBilling> billings = std::exchange(m_pendingBillings, {});
    QStringList refused;
    int recorded = 0;
    std::optional<ActionOutcome> unclear;
    while (!billings.isEmpty()) {
        const PendingBilling billing = billings.takeFirst();
        const BillingAnswer answer = co_await _recordBilling(billing);
        // The records taken out of the queue are dropped here, as the queue belonged to the owner.
        if (!self)
            co_return ActionOutcome::ignored();
        if (answer.refusal.isEmpty()) {
            ++recorded;
            continue;
        }
        if (answer.mayHaveArrived) {
            // The server may be failing: the rest wait for the next "다시 저장", which asks
            // about this one first.
            unclear = answer.outcome;
            m_pendingBillings.append(billings);
            break;
        }
        // Unlike the download, this goes on after every clear failure, whether refused or not
        // sent, and gathers the reasons for one message.
        refused.append(billing.branch + QStringLiteral(" – ") + answer.refusal);
        m_pendingBillings.append(billing);
    }
    _showPendingBillings();
    // The unclear outcome takes precedence over the refusals, whose reasons are added below its
    // text.
    if (unclear) {
        if (!refused.isEmpty())
            unclear->text += u'\n' + refused.join(u'\n');
        co_return *unclear;
    }
    if (!refused.isEmpty())
        co_return ActionOutcome::failed(QStringLiteral("청구 기록 실패"), refused.join(u'\n'));
    // Reached only when every queued record was taken, so the count covers the whole queue.
    co_return ActionOutcome::done(
        QStringLiteral("청구 기록 완료"),
        QStringLiteral("%1개 지점의 청구 기록을 저장했습니다.").arg(recorded));
}

// Builds the record and its key from the same orders, year and month. If they differed, a later
// reading would judge something other than what was sent.
BranchStatementList::PendingBilling
BranchStatementList::_billingOf(const Branch& branch, const QString& year, const QString& month,
                                const QString& start, const QString& end) const {
    QList<int> ids;
    for (const GetInfo& o : branch.orders)
        ids.append(o.regi_id);
    return {branch.label, ids,
            BranchStatement::billingInfo(year, month, branch.id, start, end,
                                         StatementTotals::of(branch.orders)),
            recordKeyOf(branch.id, year, month, branch.orders),
            branch.label + u' ' + year + QStringLiteral("년 ") + month + u'월'};
}

// Gives the key to ask about before a recording download. A ticked branch whose record would
// repeat an earlier one comes first; otherwise it is the first ticked branch that has orders.
// Empty when none has.
QString BranchStatementList::tickedRecordKey() const {
    QString first;
    for (const QString& branchId : checkedBranchIds.value()) {
        const QList<GetInfo> orders = companyPaidOrdersOf(branchId);
        if (orders.isEmpty())
            continue;
        const QString key = recordKeyOf(branchId, billingYear(), billingMonth(), orders);
        if (billingRecording.repeats(key))
            return key;
        if (first.isEmpty())
            first = key;
    }
    return first;
}

// The same choice for a retry, taken from the queued records: first one that would repeat,
// otherwise the head of the queue, or empty when nothing waits.
QString BranchStatementList::pendingRecordKey() const {
    for (const PendingBilling& pending : m_pendingBillings)
        if (billingRecording.repeats(pending.key))
            return pending.key;
    return m_pendingBillings.isEmpty() ? QString() : m_pendingBillings.constFirst().key;
}

QCoro::Task<BranchStatementList::BillingAnswer>
BranchStatementList::_recordBilling(PendingBilling billing) {
    // The write path returns an ActionOutcome alone, so the send leaves the refusal and its kind
    // in this object. It is shared because the send and this coroutine both hold it.
    auto answer = std::make_shared<BillingAnswer>();
    WritePath::Send send = [this, billing, answer] { return _sendBilling(billing, answer); };
    const QString key = billing.key;
    const QString shown = billing.shown;
    QCoro::Task<ActionOutcome> run = billingRecording.run(key, shown, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    // One out already (never, while a download or "다시 저장" holds the page): not sent.
    if (outcome.isIgnored())
        co_return BillingAnswer{false, QStringLiteral("앞서 보낸 청구 기록을 저장하고 있습니다."),
                                false, outcome};
    // Replaces whatever the send left there with the outcome the write path settled on, which is
    // the one shown to the user.
    answer->outcome = outcome;
    co_return *answer;
}

QCoro::Task<WriteAnswer> BranchStatementList::_sendBilling(PendingBilling billing,
                                                           std::shared_ptr<BillingAnswer> answer) {
    BillingStatusService service;
    const Result<bool> recorded =
        co_await service.billingStatusUpdate(billing.regiIds, billing.info);
    // The refusal stays empty here, and the callers take that as success.
    if (recorded.ok()) {
        answer->sent = true;
        co_return WriteAnswer{ActionOutcome::done()};
    }
    // The record went whole and no clear answer came: the server may hold it, and sending it
    // again blindly would record the branch twice.
    if (FailureMessage::mayHaveArrived(recorded)) {
        const WriteDeclaration& write = billingRecording.declaration();
        answer->refusal = write.unknownOutcome().text;
        answer->mayHaveArrived = true;
        // The billing travels with the unclear answer, so _settleBilling can queue it again if the
        // month's records lack it.
        co_return WriteAnswer::of(write.unknownOutcome(billing.shown + QStringLiteral(": ")),
                                  billing);
    }
    // A refusal is the server's answer; anything else leaves the billing unsent.
    answer->sent = recorded.kind() == FailureKind::Refused;
    answer->refusal = FailureMessage::reason(recorded);
    co_return WriteAnswer{
        ActionOutcome::failed(QStringLiteral("청구 기록 실패"),
                              billing.branch + QStringLiteral(" – ") + answer->refusal)};
}

// m_pendingBillings is a plain list that notifies nobody, so this has to be called after changing
// it for the screen to show the current branches.
void BranchStatementList::_showPendingBillings() {
    QStringList branches;
    for (const PendingBilling& b : std::as_const(m_pendingBillings))
        branches.append(b.branch);
    pendingBillingBranches.set(branches);
}
