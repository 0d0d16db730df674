// The administrator pages' part of the order list controller: the order overview with its totals
// and the order deletion list with its ticks.

#include "employees/controller/EmployeeDeleteDataSource.h"
#include "employees/controller/GetInfoListController.h"

#include "controller/InputFormatters.h"
#include "service/DeleteRegiInfoService.h"
#include "service/FailureMessage.h"
#include "service/GetInfoListForAdminService.h"

#include <QHash>
#include <QPointer>
#include <QSet>

// The titles are also the keys by which getValueForColumnForAdmin finds a value, so a title
// renamed here must be renamed there too, or its cells turn empty.
const QStringList& GetInfoListController::columnsForAdmin() {
    static const QStringList columns = {
        QStringLiteral("번호"),       QStringLiteral("운행날짜"), QStringLiteral("운행구분"),
        QStringLiteral("업체명"),     QStringLiteral("지점명"),   QStringLiteral("의뢰자명"),
        QStringLiteral("담당기사"),   QStringLiteral("차량종류"), QStringLiteral("차량번호"),
        QStringLiteral("출발지"),     QStringLiteral("도착지"),   QStringLiteral("거리"),
        QStringLiteral("출발시간"),   QStringLiteral("도착시간"), QStringLiteral("출발Km"),
        QStringLiteral("도착Km"),     QStringLiteral("결제방법"), QStringLiteral("청구요금"),
        QStringLiteral("추가요금"),   QStringLiteral("기사요금"), QStringLiteral("주유비"),
        QStringLiteral("잡비"),       QStringLiteral("특이사항"), QStringLiteral("청구완료"),
        QStringLiteral("계산서발행"), QStringLiteral("결제완료")};
    return columns;
}

const QMap<QString, double>& GetInfoListController::defaultColumnWidthsForAdmin() {
    // "청구완료" and "결제완료" have no entry of their own and start at the overview's default.
    static const QMap<QString, double> widths = {
        {QStringLiteral("번호"), 45},       {QStringLiteral("운행날짜"), 80},
        {QStringLiteral("운행구분"), 70},   {QStringLiteral("업체명"), 90},
        {QStringLiteral("지점명"), 80},     {QStringLiteral("의뢰자명"), 55},
        {QStringLiteral("담당기사"), 55},   {QStringLiteral("차량종류"), 70},
        {QStringLiteral("차량번호"), 75},   {QStringLiteral("출발지"), 90},
        {QStringLiteral("도착지"), 90},     {QStringLiteral("거리"), 50},
        {QStringLiteral("출발시간"), 50},   {QStringLiteral("도착시간"), 50},
        {QStringLiteral("출발Km"), 60},     {QStringLiteral("도착Km"), 60},
        {QStringLiteral("결제방법"), 70},   {QStringLiteral("청구요금"), 60},
        {QStringLiteral("추가요금"), 70},   {QStringLiteral("기사요금"), 60},
        {QStringLiteral("주유비"), 60},     {QStringLiteral("잡비"), 60},
        {QStringLiteral("특이사항"), 50},   {QStringLiteral("청구유무"), 55},
        {QStringLiteral("계산서발행"), 55}, {QStringLiteral("결제유무"), 55},
        {QStringLiteral("고객메모"), 200},  {QStringLiteral("사무실메모"), 200}};
    return widths;
}

// "선택" has to stay first: the deletion grid's model repaints column 0 when the ticks change.
const QStringList& GetInfoListController::columnsForDelete() {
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

// ---- Overview ------------------------------------------------------------------------------

QCoro::Task<bool> GetInfoListController::fetchDataForAdmin(QString startDate, QString endDate) {
    // `isLoading` belongs to the desk's lists and the deletion page, which show their rings by it.
    const quint64 fetch = ++m_latestAdminFetch;
    // The number taken from m_latestAdminFetch belongs to this call. A later call raises the
    // counter, so the two no longer match and this call can be told from the newest one.
    QCoro::Task<Result<QList<GetInfo>>> request =
        GetInfoListForAdminService::fetchListForAdmin(startDate, endDate);
    std::optional<Result<QList<GetInfo>>> result =
        co_await _newestReply(&GetInfoListController::m_latestAdminFetch, fetch, std::move(request),
                              "administrator list");
    // Without a result the call ends before any state is touched: the list, the period and
    // adminFetchFailure stay as they are.
    if (!result)
        co_return false;
    if (!result->ok()) {
        // A failure leaves the period, the rows and the ticks alone, so the overview still shows
        // its last fetched list beside the reason.
        adminFetchFailure.set(result->asFailure());
        co_return false;
    }
    adminFetchFailure.set(std::nullopt);
    // The selection was made in the list about to be replaced, so it is cleared even when the same
    // period is fetched again.
    selectedInfoForAdmin.set(std::nullopt);
    // Ticks of another period would bill branches the user has not looked at for this one.
    if (startDate != adminStartDate() || endDate != adminEndDate())
        checkedBranchIds.set({});
    // The dates are stored only after the comparison above; stored earlier, they would equal the
    // new period and ticks from the old one would survive. The list comes last, so whatever reacts
    // to it already reads the dates it belongs to.
    adminStartDate.set(startDate);
    adminEndDate.set(endDate);
    infoListForAdmin.set(std::move(result->value()));
    co_return true;
}

// Groups the fetched orders by regi_program in one pass, the groups standing in the order in which
// their first order appears. Orders of programs A, B, A give A at position 0 and B at 1, and the
// third order is added to position 0. An empty list gives no summaries.
void GetInfoListController::calculateSummaries() {
    QList<CompanySummary> summaries;
    QHash<QString, qsizetype> byProgram;
    for (const GetInfo& order : infoListForAdmin) {
        auto it = byProgram.constFind(order.regi_program);
        if (it == byProgram.constEnd()) {
            // The size before the append is the position the new summary will take. The hash keeps
            // positions, not pointers, because a growing QList may move its elements.
            it = byProgram.insert(order.regi_program, summaries.size());
            summaries.append(CompanySummary(order.regi_program));
        }
        summaries[*it].addInfo(order);
    }
    companySummaries.set(summaries);
}

// Text and amount columns come back as strings, flag columns as a bool, so a caller can tell a
// yes/no cell by the type of the variant.
QVariant GetInfoListController::getValueForColumnForAdmin(const GetInfo& o,
                                                          const QString& title) const {
    enum class Kind { Text, Amount, Flag };
    struct Cell {
        Kind kind;
        QString GetInfo::*text = nullptr;
        bool GetInfo::*flag = nullptr;
    };
    // Built once and shared by all orders: an entry names the member to read, not a value. A flag
    // entry has a null text pointer, so its kind must be looked at before the text is read.
    static const QHash<QString, Cell> cells = {
        {QStringLiteral("운행날짜"), {Kind::Text, &GetInfo::regi_date}},
        {QStringLiteral("운행구분"), {Kind::Text, &GetInfo::regi_type}},
        {QStringLiteral("업체명"), {Kind::Text, &GetInfo::regi_company}},
        {QStringLiteral("지점명"), {Kind::Text, &GetInfo::regi_company_branch}},
        {QStringLiteral("의뢰자명"), {Kind::Text, &GetInfo::regi_name}},
        {QStringLiteral("담당기사"), {Kind::Text, &GetInfo::user_name}},
        {QStringLiteral("차량종류"), {Kind::Text, &GetInfo::regi_car_type}},
        {QStringLiteral("차량번호"), {Kind::Text, &GetInfo::regi_car_num}},
        {QStringLiteral("출발지"), {Kind::Text, &GetInfo::regi_d_address}},
        {QStringLiteral("도착지"), {Kind::Text, &GetInfo::regi_a_address}},
        {QStringLiteral("출발시간"), {Kind::Text, &GetInfo::regi_depart_time}},
        {QStringLiteral("도착시간"), {Kind::Text, &GetInfo::regi_arrive_time}},
        {QStringLiteral("거리"), {Kind::Text, &GetInfo::distance}},
        {QStringLiteral("출발Km"), {Kind::Text, &GetInfo::regi_depart_km}},
        {QStringLiteral("도착Km"), {Kind::Text, &GetInfo::regi_arrive_km}},
        {QStringLiteral("결제방법"), {Kind::Text, &GetInfo::regi_pay_type}},
        {QStringLiteral("청구요금"), {Kind::Amount, &GetInfo::regi_pay}},
        {QStringLiteral("추가요금"), {Kind::Amount, &GetInfo::regi_pay_plus}},
        {QStringLiteral("기사요금"), {Kind::Amount, &GetInfo::regi_pay_for_driver}},
        {QStringLiteral("주유비"), {Kind::Amount, &GetInfo::regi_fuel}},
        {QStringLiteral("잡비"), {Kind::Amount, &GetInfo::regi_misc}},
        {QStringLiteral("고객메모"), {Kind::Text, &GetInfo::regi_memo_for_customer}},
        {QStringLiteral("기사메모"), {Kind::Text, &GetInfo::regi_memo_for_driver}},
        {QStringLiteral("사무실메모"), {Kind::Text, &GetInfo::regi_memo_for_office}},
        {QStringLiteral("청구완료"), {Kind::Flag, nullptr, &GetInfo::is_claimed}},
        {QStringLiteral("계산서발행"), {Kind::Flag, nullptr, &GetInfo::is_issued_invoice}},
        {QStringLiteral("결제완료"), {Kind::Flag, nullptr, &GetInfo::is_deposited}},
    };
    // These two titles are worked out from a bool and a number, which a plain text, amount or flag
    // entry cannot express, so they are answered before the table is searched.
    if (title == u"편도/왕복")
        return o.regi_is_return ? QStringLiteral("왕복") : QStringLiteral("편도");
    if (title == u"접수번호")
        return QString::number(o.regi_id);
    const auto it = cells.constFind(title);
    if (it == cells.constEnd())
        return QString(); // "특이사항" and any title the overview does not fill
    switch (it->kind) {
    case Kind::Flag:
        return o.*(it->flag);
    case Kind::Amount:
        return StringNumberFormatter().format(o.*(it->text));
    case Kind::Text:
        break;
    }
    return o.*(it->text);
}

// The row counts in the order of infoListForAdmin itself, so a row of a grid sorted otherwise has
// to be translated first. The caller gets a copy, which a later fetch does not change.
std::optional<GetInfo> GetInfoListController::getInfoForAdminSelectedRow(int row) const {
    if (row < 0 || row >= infoListForAdmin.size())
        return std::nullopt;
    return infoListForAdmin.at(row);
}

// ---- Deletion ------------------------------------------------------------------------------

EmployeeDeleteDataSource& GetInfoListController::deleteDataSource() {
    // Built on first use with the controller as its parent, so later calls return the same model
    // and Qt deletes it together with the controller.
    if (!m_deleteDataSource)
        m_deleteDataSource = new EmployeeDeleteDataSource(*this, this);
    return *m_deleteDataSource;
}

// A new list is shown whole, since an earlier search is not applied again. The ticks are settled
// last because they are compared with the filtered list, which must already hold the new orders.
void GetInfoListController::_showDeleteList(QList<GetInfo> orders) {
    deleteFetchFailure.set(std::nullopt);
    infoListForDelete.set(std::move(orders));
    filteredInfoListForDelete.set(infoListForDelete.value());
    _keepShownTicks();
}

// Each search starts from the full list, so a shorter term brings orders back, but not their
// ticks. With orders 1, 2 and 3 and ticks on 1 and 3, a term matching 1 and 2 leaves only 1
// ticked; clearing the term shows 3 again, unticked.
void GetInfoListController::searchGetInfoForDelete(const QString& term) {
    if (term.isEmpty()) {
        filteredInfoListForDelete.set(infoListForDelete.value());
    } else {
        QList<GetInfo> shown;
        for (const GetInfo& o : infoListForDelete)
            if (orderMatches(o, term))
                shown.append(o);
        filteredInfoListForDelete.set(shown);
    }
    _keepShownTicks();
}

void GetInfoListController::_keepShownTicks() {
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
    // Needed even when no tick was dropped, because the shown orders may have grown: 2 ticked of 2
    // shown is "all", but the same 2 of 5 after the search is cleared is not.
    updateAllRowsCheckedStatus();
}

// Replaces the ticks with the shown orders only, so orders hidden by a search stay out. An id is
// taken once even if two rows carry it, as updateAllRowsCheckedStatus compares the number of ticks
// with the number of distinct ids.
void GetInfoListController::selectAllRows() {
    QList<int> ids;
    for (const GetInfo& o : filteredInfoListForDelete)
        if (!ids.contains(o.regi_id))
            ids.append(o.regi_id);
    checkedRegiIds.set(ids);
    updateAllRowsCheckedStatus();
}

void GetInfoListController::deselectAllRows() {
    checkedRegiIds.set({});
    // No count is needed here: without ticks the flag is false whatever the grid shows.
    allRowsChecked.set(false);
}

// Ticking a ticked order or clearing an unticked one leaves the list as it is, so an id never
// enters twice through here.
void GetInfoListController::setRowChecked(int regiId, bool checked) {
    const bool ticked = checkedRegiIds.value().contains(regiId);
    if (checked && !ticked) {
        // Only a shown order can be ticked, which keeps the ticks a subset of the grid's orders;
        // an id that is not shown returns with nothing changed. Clearing needs no such check.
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

void GetInfoListController::updateAllRowsCheckedStatus() {
    // The ticks are all shown orders, each once: equal counts mean every shown order is ticked.
    // An empty grid has nothing ticked.
    QSet<int> shown;
    for (const GetInfo& o : filteredInfoListForDelete)
        shown.insert(o.regi_id);
    // With 4, 7 and 9 shown and 4 and 9 ticked, 2 differs from 3 and the flag is false; ticking 7
    // makes it true.
    allRowsChecked.set(!shown.isEmpty() && checkedRegiIds.size() == shown.size());
}

// Deletes the ticked orders on the server, takes them out of both lists, then fetches the deletion
// list again. The outcome tells about the deletion alone; a failed fetch afterwards does not
// change it.
QCoro::Task<ActionOutcome> GetInfoListController::deleteCheckedOrders() {
    // A second call while one is under way, or a call without ticks, does nothing. There is no
    // wait between this check and the scope below, so two calls cannot both pass.
    if (isDeleting() || checkedRegiIds.isEmpty())
        co_return ActionOutcome::ignored();
    BusyScope deleting(isDeleting);
    // The controller may be destroyed while a reply is awaited. The QPointer then turns null, and
    // it is checked after each wait before a member is used again.
    QPointer<GetInfoListController> self(this);
    // A copy, because the user can change the ticks during the request: exactly the ids that were
    // sent are removed afterwards.
    const QList<int> ids = checkedRegiIds.value();
    DeleteRegiInfoService service;
    const Result<bool> deletion = co_await service.deleteRegiInfo(ids);
    if (!self)
        co_return ActionOutcome::ignored();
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
        // Both lists lose the same orders, so a search in force stays in force. The ticks are
        // settled after that, when the deleted ids are no longer among the shown ones and drop
        // out.
        infoListForDelete.set(remaining(infoListForDelete.value()));
        filteredInfoListForDelete.set(remaining(filteredInfoListForDelete.value()));
        _keepShownTicks();
    }
    // Runs after a failed deletion too, so the grid shows what the server still holds. The flag
    // only matters to the desk mode, and the answer is not looked at.
    co_await fetchDataWithSelectedRow(kDeleteMode, false);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!deleted)
        co_return ActionOutcome::failed(QStringLiteral("데이터 삭제 실패"),
                                        FailureMessage::reason(deletion));
    co_return ActionOutcome::done(QStringLiteral("데이터 삭제 성공"),
                                  QStringLiteral("선택하신 모든 데이터가 삭제되었습니다."));
}
