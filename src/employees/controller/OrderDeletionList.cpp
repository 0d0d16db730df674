#include "employees/controller/OrderDeletionList.h"

#include "employees/controller/DeskOrderList.h"
#include "employees/controller/EmployeeDeleteDataSource.h"
#include "orders/controller/DatePickerController.h"
#include "platform/OffThread.h"
#include "platform/Registry.h"
#include "service/DeleteRegiInfoService.h"
#include "service/FailureMessage.h"
#include "service/GetInfoListService.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {
// What makes a deletion this one: the orders it names, in any order.
QString idsKey(QList<int> ids) {
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// The orders of a deletion as the user reads them: "번호 7, 9", the first five of a longer one
// and how many more.
QString idsName(const QList<int>& ids) {
    constexpr qsizetype kNamed = 5;
    QStringList parts;
    for (qsizetype i = 0; i < std::min(ids.size(), kNamed); ++i)
        parts << QString::number(ids.at(i));
    QString name = QStringLiteral("번호 ") + parts.join(QStringLiteral(", "));
    if (ids.size() > kNamed)
        name += QStringLiteral(" 외 %1건").arg(ids.size() - kNamed);
    return name;
}
} // namespace

const QStringList& OrderDeletionList::columnsForDelete() {
    static const QStringList columns = {
        QStringLiteral("선택"),     QStringLiteral("번호"),     QStringLiteral("운행날짜"),
        QStringLiteral("출발예약"), QStringLiteral("운행구분"), QStringLiteral("회원구분"),
        QStringLiteral("업체명"),   QStringLiteral("지점명"),   QStringLiteral("의뢰자명"),
        QStringLiteral("담당기사"), QStringLiteral("차량종류"), QStringLiteral("차량번호"),
        QStringLiteral("출발지"),   QStringLiteral("도착지"),   QStringLiteral("출발시간"),
        QStringLiteral("도착시간"), QStringLiteral("출발Km"),   QStringLiteral("도착Km"),
        QStringLiteral("특이사항"), QStringLiteral("결제방법"), QStringLiteral("요금"),
        QStringLiteral("거리"),     QStringLiteral("운행상태"), QStringLiteral("접수번호")};
    return columns;
}

OrderDeletionList::OrderDeletionList(QObject& owner, DeskOrderList& desk)
    : m_owner(owner), m_desk(desk) {}

QDateTime OrderDeletionList::clockNow() const {
    return m_desk.now();
}

QCoro::Task<bool> OrderDeletionList::fetchDeletionList() {
    const DatePickerController* dates = Registry::instance().find<DatePickerController>();
    const QString today = DatePickerController::today();
    const QString start = dates ? dates->deletionStartDate() : today;
    const QString end = dates ? dates->deletionEndDate() : today;
    const ReadCover cover{start,
                          end,
                          {m_desk.regiLevel0(), m_desk.regiLevel1(), m_desk.regiLevel2(),
                           m_desk.regiLevel3(), m_desk.regiLevel4(), m_desk.regiLevel5()}};
    const quint64 fetch = m_fetches.start();
    const BusyScope loading(m_desk.isLoading);
    // Lent to the reading and let go on the pool, as the desk's list is.
    QCoro::Task<Result<QList<GetInfo>>> request = GetInfoListService::fetchList(
        m_desk.regiLevel0(), m_desk.regiLevel1(), m_desk.regiLevel2(), m_desk.regiLevel3(),
        m_desk.regiLevel4(), m_desk.regiLevel5(), start, end, infoListForDelete.value());
    QPointer<QObject> owner(&m_owner);
    std::optional<Result<QList<GetInfo>>> result =
        co_await m_fetches.newest(owner, fetch, std::move(request), "deletion list");
    if (!result)
        co_return false;
    if (!result->ok()) {
        deleteFetchFailure.set(result->asFailure());
        co_return false;
    }
    // A deletion told as unknown is known once the list covers its orders: gone, or still there.
    const QList<GetInfo>& listed = result->value();
    deleting.readKeys(
        [this, &listed, &cover](const QString& key) { return _shows(key, listed, cover); });
    _showDeleteList(std::move(result->value()));
    co_return true;
}

EmployeeDeleteDataSource& OrderDeletionList::deleteDataSource() {
    if (!m_deleteDataSource)
        m_deleteDataSource = new EmployeeDeleteDataSource(*this, &m_owner);
    return *m_deleteDataSource;
}

void OrderDeletionList::_showDeleteList(QList<GetInfo> orders) {
    deleteFetchFailure.set(std::nullopt);
    // The last of the old lists goes on the pool, not on the window's thread.
    QList<QList<GetInfo>> old{infoListForDelete.value(), filteredInfoListForDelete.value()};
    infoListForDelete.set(std::move(orders));
    filteredInfoListForDelete.set(infoListForDelete.value());
    OffThread::release(std::move(old));
    _keepShownTicks();
}

void OrderDeletionList::searchGetInfoForDelete(const QString& term) {
    if (term.isEmpty()) {
        filteredInfoListForDelete.set(infoListForDelete.value());
    } else {
        QList<GetInfo> shown;
        for (const GetInfo& o : infoListForDelete)
            if (DeskOrderList::orderMatches(o, term))
                shown.append(o);
        filteredInfoListForDelete.set(shown);
    }
    _keepShownTicks();
}

void OrderDeletionList::_keepShownTicks() {
    // An order the grid no longer shows must not be deleted behind the user's back.
    QSet<int> shown;
    for (const GetInfo& o : filteredInfoListForDelete)
        shown.insert(o.regi_id);
    QList<int> kept;
    for (int id : checkedRegiIds)
        if (shown.contains(id))
            kept.append(id);
    if (kept != checkedRegiIds.value())
        checkedRegiIds.set(kept);
    updateAllRowsCheckedStatus();
}

void OrderDeletionList::selectAllRows() {
    QList<int> ids;
    for (const GetInfo& o : filteredInfoListForDelete)
        if (!ids.contains(o.regi_id))
            ids.append(o.regi_id);
    checkedRegiIds.set(ids);
    updateAllRowsCheckedStatus();
}

void OrderDeletionList::deselectAllRows() {
    checkedRegiIds.set({});
    allRowsChecked.set(false);
}

void OrderDeletionList::setRowChecked(int regiId, bool checked) {
    const bool ticked = checkedRegiIds.value().contains(regiId);
    if (checked && !ticked) {
        bool shown = false;
        for (const GetInfo& o : filteredInfoListForDelete)
            shown = shown || o.regi_id == regiId;
        if (!shown)
            return;
        checkedRegiIds.append(regiId);
    } else if (!checked && ticked) {
        checkedRegiIds.removeAt(checkedRegiIds.value().indexOf(regiId));
    }
    updateAllRowsCheckedStatus();
}

void OrderDeletionList::updateAllRowsCheckedStatus() {
    // The ticks are all shown orders, each once: equal counts mean every shown order is ticked.
    // An empty grid has nothing ticked.
    QSet<int> shown;
    for (const GetInfo& o : filteredInfoListForDelete)
        shown.insert(o.regi_id);
    allRowsChecked.set(!shown.isEmpty() && checkedRegiIds.size() == shown.size());
}

QString OrderDeletionList::checkedKey() const {
    return idsKey(checkedRegiIds.value());
}

WritePath::Shown OrderDeletionList::_shows(const QString& key, const QList<GetInfo>& listed,
                                           const ReadCover& cover) const {
    QSet<int> shown;
    for (const GetInfo& o : listed)
        shown.insert(o.regi_id);
    qsizetype stillListed = 0;
    bool goneWhereRead = true;
    const QStringList ids = key.split(u',', Qt::SkipEmptyParts);
    for (const QString& part : ids) {
        const int id = part.toInt();
        if (shown.contains(id)) {
            ++stillListed;
            continue;
        }
        // Missing from a read of other days or statuses, it may still be there.
        const auto sent = m_sentOrders.constFind(id);
        bool known = false;
        const int level = sent == m_sentOrders.cend() ? -1 : sent->level.toInt(&known);
        goneWhereRead = goneWhereRead && known && !sent->day.isEmpty() &&
                        sent->day >= cover.start && sent->day <= cover.end && level >= 0 &&
                        level < int(cover.levels.size()) && cover.levels.at(level);
    }
    if (stillListed == ids.size())
        return WritePath::Shown::Lacks;
    // Some gone and some listed tells of neither.
    return stillListed == 0 && goneWhereRead ? WritePath::Shown::Holds
                                             : WritePath::Shown::NotCovered;
}

QCoro::Task<ActionOutcome> OrderDeletionList::deleteCheckedOrders() {
    if (isDeleting() || checkedRegiIds.isEmpty())
        co_return ActionOutcome::ignored();
    const QList<int> ids = checkedRegiIds.value();
    for (const GetInfo& o : infoListForDelete)
        if (ids.contains(o.regi_id))
            m_sentOrders.insert(o.regi_id, SentOrder{o.regi_date.left(10), o.regi_level});
    WritePath::Send send = [this, ids] { return _sendDeletion(ids); };
    QCoro::Task<ActionOutcome> run = deleting.run(idsKey(ids), idsName(ids), std::move(send));
    co_return co_await std::move(run);
}

QCoro::Task<WriteAnswer> OrderDeletionList::_sendDeletion(QList<int> ids) {
    QPointer<QObject> self(&m_owner);
    DeleteRegiInfoService service;
    const Result<bool> deletion = co_await service.deleteRegiInfo(ids);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    const bool deleted = deletion.ok();
    if (deleted) {
        // Gone on the server: gone from the grid at once, whatever the fetch below brings.
        const QSet<int> gone(ids.cbegin(), ids.cend());
        const auto remaining = [&gone](const QList<GetInfo>& list) {
            QList<GetInfo> kept;
            for (const GetInfo& o : list)
                if (!gone.contains(o.regi_id))
                    kept.append(o);
            return kept;
        };
        infoListForDelete.set(remaining(infoListForDelete.value()));
        filteredInfoListForDelete.set(remaining(filteredInfoListForDelete.value()));
        _keepShownTicks();
    }
    // The list shows what the server holds once read again; the outcome does not wait for that
    // read, which on a stalled server takes a time-out of its own. Read after a lost answer, it
    // tells what became of the deletion where it covers its orders.
    fetchDeletionList();
    if (FailureMessage::mayHaveArrived(deletion))
        co_return WriteAnswer::of(ActionOutcome::unclear(
            QStringLiteral("데이터 삭제"),
            FailureMessage::changeReason(deletion, QStringLiteral("목록에서 삭제 여부를"))));
    if (!deleted)
        co_return WriteAnswer{ActionOutcome::failed(
            QStringLiteral("데이터 삭제 실패"),
            FailureMessage::changeReason(deletion, QStringLiteral("목록에서 삭제 여부를")))};
    co_return WriteAnswer{
        ActionOutcome::done(QStringLiteral("데이터 삭제 성공"),
                            QStringLiteral("선택하신 모든 데이터가 삭제되었습니다."))};
}
