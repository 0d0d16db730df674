#include "employees/controller/DeskOrderList.h"

#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/OffThread.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "service/GetInfoListService.h"

#include <QPointer>

namespace {
// The searched text of an order, in the order its parts are joined with blanks.
QList<const QString*> deskSearchedParts(const GetInfo& o) {
    return {&o.regi_a_address, &o.regi_d_address,      &o.regi_name, &o.regi_company,
            &o.regi_car_num,   &o.regi_company_branch, &o.user_name};
}

bool matchesSearch(const GetInfo& o, const QString& term) {
    // A term without a blank cannot reach across the blanks that join the parts, so looking in
    // each part finds what looking in the joined text finds, without building that text.
    if (!term.contains(u' ')) {
        for (const QString* part : deskSearchedParts(o))
            if (part->contains(term, Qt::CaseInsensitive))
                return true;
        return false;
    }
    QStringList parts;
    for (const QString* part : deskSearchedParts(o))
        parts.append(*part);
    return parts.join(u' ').contains(term, Qt::CaseInsensitive);
}

bool lacksOdometer(const GetInfo& o) {
    return o.regi_depart_km.isEmpty() || o.regi_arrive_km.isEmpty();
}

// The orders the desk shows of `orders`: those the search term finds, and of them those without
// both odometer readings when `incompleteOnly`. Runs on any thread.
QList<GetInfo> shownOrders(const QList<GetInfo>& orders, const QString& term, bool incompleteOnly) {
    if (term.isEmpty() && !incompleteOnly)
        return orders;
    QList<GetInfo> shown;
    for (const GetInfo& o : orders)
        if ((!incompleteOnly || lacksOdometer(o)) && (term.isEmpty() || matchesSearch(o, term)))
            shown.append(o);
    return shown;
}

} // namespace

bool DeskOrderList::orderMatches(const GetInfo& order, const QString& term) {
    return matchesSearch(order, term);
}

const QStringList& DeskOrderList::allColumns() {
    static const QStringList columns = {
        QStringLiteral("번호"),     QStringLiteral("운행날짜"), QStringLiteral("접수날짜"),
        QStringLiteral("출발예약"), QStringLiteral("운행상태"), QStringLiteral("경과시간"),
        QStringLiteral("운행구분"), QStringLiteral("회원구분"), QStringLiteral("업체명"),
        QStringLiteral("지점명"),   QStringLiteral("의뢰자명"), QStringLiteral("담당기사"),
        QStringLiteral("차량종류"), QStringLiteral("차량번호"), QStringLiteral("출발지"),
        QStringLiteral("도착지"),   QStringLiteral("출발시간"), QStringLiteral("도착시간"),
        QStringLiteral("출발Km"),   QStringLiteral("도착Km"),   QStringLiteral("특이사항"),
        QStringLiteral("결제방법"), QStringLiteral("요금"),     QStringLiteral("거리"),
        QStringLiteral("접수번호")};
    return columns;
}

const QMap<QString, int>& DeskOrderList::defaultColumnWidths() {
    static const QMap<QString, int> widths = [] {
        const QList<int> w = {60, 105, 110, 75, 80, 70, 75, 75,  130, 75, 75, 75, 80,
                              90, 170, 170, 75, 75, 70, 70, 130, 75,  0,  70, 0};
        QMap<QString, int> m;
        for (qsizetype i = 0; i < w.size(); ++i)
            m.insert(allColumns().at(i), w.at(i));
        return m;
    }();
    return widths;
}

const QStringList& DeskOrderList::sortableColumns() {
    static const QStringList columns = {QStringLiteral("운행날짜"), QStringLiteral("접수날짜"),
                                        QStringLiteral("출발예약"), QStringLiteral("경과시간"),
                                        QStringLiteral("운행상태"), QStringLiteral("담당기사")};
    return columns;
}

const QStringList& DeskOrderList::requiredColumns() {
    static const QStringList columns = {QStringLiteral("요금"), QStringLiteral("운행상태"),
                                        QStringLiteral("접수번호")};
    return columns;
}

const QList<QPair<QString, int>>& DeskOrderList::refreshIntervalOptions() {
    static const QList<QPair<QString, int>> options = {
        {QStringLiteral("수동"), 0},  {QStringLiteral("3초"), 3},   {QStringLiteral("4초"), 4},
        {QStringLiteral("5초"), 5},   {QStringLiteral("6초"), 6},   {QStringLiteral("8초"), 8},
        {QStringLiteral("10초"), 10}, {QStringLiteral("15초"), 15}, {QStringLiteral("30초"), 30}};
    return options;
}

DeskOrderList::DeskOrderList(QObject& owner)
    : ColumnPreferences(GridColumn::list(allColumns(), defaultColumnWidths()), requiredColumns(),
                        {kSelectedColumnsKey, kColumnWidthKeyPrefix}),
      m_owner(owner), m_dataSource(new EmployeeDataSource(*this, &owner)),
      m_list(owner, *m_dataSource, refreshIntervalOptions(),
             [](const GetInfo& order) { return order.regi_id; }, {}) {
    // The incomplete-information filter holds until it is switched off, across fetches and
    // searches, and narrows what the search leaves.
    m_list.setNarrow(&shownOrders);
    m_list.setFilterOn([this] { return noDepartureOrArriveData(); });
    m_list.setShowRows(
        [this](const QList<GetInfo>& orders) { m_dataSource->updateDataGridRows(orders); });
    m_list.setLoad(&loadIntoEditor);
    m_list.setRefresh([](const GetInfo& order) {
        if (auto* editor = Registry::instance().find<UpdateInfoController>())
            editor->refreshData(order);
    });
    m_dataSource->updateDataGridRows({});
}

DeskOrderList::~DeskOrderList() = default;

QCoro::Task<bool> DeskOrderList::fetchDesk(OrderReload reload) {
    const DatePickerController* dates = Registry::instance().find<DatePickerController>();
    const QString today = DatePickerController::today();
    const QString start = dates ? dates->startDate() : today;
    const QString end = dates ? dates->endDate() : today;
    const quint64 fetch = m_list.fetches.start();
    // A reload (after a save) that a newer fetch overtakes is left to that fetch.
    m_list.holdReload(reload);

    // Raised until the rows are shown, which comes a moment after the reply.
    const BusyScope loading(isLoading);
    // The shown list is lent to the reading, which lets it go on the pool: no copy of it may stay
    // here, or the last of a long list would be freed on the window's thread when this ends.
    QCoro::Task<Result<QList<GetInfo>>> request =
        GetInfoListService::fetchList(regiLevel0(), regiLevel1(), regiLevel2(), regiLevel3(),
                                      regiLevel4(), regiLevel5(), start, end, infoList.value());
    QPointer<QObject> owner(&m_owner);
    std::optional<Result<QList<GetInfo>>> result =
        co_await m_list.fetches.newest(owner, fetch, std::move(request), "order list", true);
    if (!result)
        co_return false;
    if (!result->ok()) {
        deskFetchFailed(FailureMessage::reason(*result));
        co_return false;
    }
    // A follow-up whose answer was lost may be listed now.
    if (auto* editor = Registry::instance().peek<UpdateInfoController>())
        editor->readOrders(result->value());
    const OrderReload reloadNow = m_list.takeReload(reload);
    co_return co_await _showFetched(std::move(result->value()), reloadNow, fetch);
}

QCoro::Task<bool> DeskOrderList::applyFetchedListOffThread(QList<GetInfo> orders,
                                                           OrderReload reload) {
    return _showFetched(std::move(orders), reload, m_list.fetches.start());
}

QCoro::Task<bool> DeskOrderList::_showFetched(QList<GetInfo> orders, OrderReload reload,
                                              quint64 fetch) {
    m_list.appliedTerm = searchTextController();
    // A newer fetch decides what is shown; a reload it overtook is left to it.
    return m_list.showOffThread(std::move(orders), reload, fetch,
                                [this, reload] { m_list.holdReload(reload); });
}

void DeskOrderList::applyFetchedList(QList<GetInfo> orders, OrderReload reload) {
    infoList.set(std::move(orders));
    const QString term = searchTextController();
    if (!term.isEmpty()) {
        searchGetInfo(term, reload);
        return;
    }
    m_list.appliedTerm.clear();
    _rebuildRows(reload);
}

void DeskOrderList::searchGetInfo(const QString& term, OrderReload reload) {
    m_list.appliedTerm = term;
    _rebuildRows(reload);
}

void DeskOrderList::toggleNoDepartureOrArriveData() {
    noDepartureOrArriveData.set(!noDepartureOrArriveData());
}

void DeskOrderList::applyFilter() {
    _rebuildRows(OrderReload::Keep);
}

void DeskOrderList::_rebuildRows(OrderReload reload) {
    m_list.showNow(reload);
}

void DeskOrderList::refreshDataGrid() {
    m_list.showRows();
}

void DeskOrderList::loadIntoEditor(const GetInfo& order) {
    if (auto* editor = Registry::instance().find<UpdateInfoController>())
        editor->initData(order);
}

void DeskOrderList::setSelectedColumns(const QStringList& titles) {
    columnLayout.choose(titles);
    selectedInfo.set(std::nullopt);
    dataGridController.selectedIndex.set(-1);
    refreshDataGrid();
}

std::optional<GetInfo> DeskOrderList::getInfoForSelectedRow(int row) const {
    return m_list.recordAt(row);
}

void DeskOrderList::selectRow(int row) {
    if (auto* editor = Registry::instance().find<UpdateInfoController>())
        editor->clear();
    m_list.selectRow(row);
}

void DeskOrderList::closeSelection() {
    m_list.closeSelection();
}

void DeskOrderList::findReturnRow(int regiId) {
    m_list.findReturnRow(regiId);
}

QCoro::Task<ActionOutcome> DeskOrderList::fetchDataForNotification(int regiId) {
    QPointer<QObject> owner(&m_owner);
    // Overtakes a list fetch on its way: the one order is what the user asked for.
    const quint64 fetch = m_list.fetches.start();
    std::optional<BusyScope> loading(std::in_place, isLoading);
    const Result<QList<GetInfo>> result =
        co_await GetInfoListService::fetchListForNotification(regiId);
    if (!owner)
        co_return ActionOutcome::ignored();
    loading.reset();
    if (m_list.fetches.isNewest(fetch)) {
        m_list.takeReload(OrderReload::Keep); // the order is loaded into the editor below
        m_list.appliedTerm.clear();
        infoList.set(result.value());
        filteredInfoList.set(result.value());
        refreshDataGrid();
        dataGridController.selectedIndex.set(-1);
        selectedInfo.set(std::nullopt);
        findReturnRow(regiId);
    }
    refreshInterval.set(0);
    startTimer();
    if (!result.ok())
        co_return ActionOutcome::failed(QStringLiteral("조회 실패"),
                                        QStringLiteral("운행정보를 불러오지 못했습니다."));
    co_return ActionOutcome::done();
}

QString DeskOrderList::getValueForColumn(const GetInfo& order, const QString& title) const {
    return EmployeeDataSource::valueForColumn(order, title, now());
}
