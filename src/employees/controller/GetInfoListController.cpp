#include "employees/controller/GetInfoListController.h"

#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Log.h"
#include "platform/OffThread.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "service/GetInfoListService.h"

#include <QPointer>
#include <QSettings>

namespace {
// The searched text of an order, in the order its parts are joined with blanks.
QList<const QString*> searchedParts(const GetInfo& o) {
    return {&o.regi_a_address, &o.regi_d_address,      &o.regi_name, &o.regi_company,
            &o.regi_car_num,   &o.regi_company_branch, &o.user_name};
}

bool matchesSearch(const GetInfo& o, const QString& term) {
    // A term without a blank cannot reach across the blanks that join the parts, so looking in
    // each part finds what looking in the joined text finds, without building that text.
    if (!term.contains(u' ')) {
        for (const QString* part : searchedParts(o))
            if (part->contains(term, Qt::CaseInsensitive))
                return true;
        return false;
    }
    QStringList parts;
    for (const QString* part : searchedParts(o))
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

// What the pool hands back for a fetched desk list: the shown orders, the grid's change to them
// and the row of the order that was selected (-1 when it is not shown).
struct ShownDesk {
    QList<GetInfo> orders;
    EmployeeDataSource::Update update;
    GridChange change;
    int selectedRow = -1;
};
} // namespace

bool GetInfoListController::orderMatches(const GetInfo& order, const QString& term) {
    return matchesSearch(order, term);
}

const QStringList& GetInfoListController::allColumns() {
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

const QMap<QString, int>& GetInfoListController::defaultColumnWidths() {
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

const QStringList& GetInfoListController::sortableColumns() {
    static const QStringList columns = {QStringLiteral("운행날짜"), QStringLiteral("접수날짜"),
                                        QStringLiteral("출발예약"), QStringLiteral("경과시간"),
                                        QStringLiteral("운행상태"), QStringLiteral("담당기사")};
    return columns;
}

const QStringList& GetInfoListController::requiredColumns() {
    static const QStringList columns = {QStringLiteral("요금"), QStringLiteral("운행상태"),
                                        QStringLiteral("접수번호")};
    return columns;
}

const QList<QPair<QString, int>>& GetInfoListController::refreshIntervalOptions() {
    static const QList<QPair<QString, int>> options = {
        {QStringLiteral("수동"), 0},  {QStringLiteral("3초"), 3},   {QStringLiteral("4초"), 4},
        {QStringLiteral("5초"), 5},   {QStringLiteral("6초"), 6},   {QStringLiteral("8초"), 8},
        {QStringLiteral("10초"), 10}, {QStringLiteral("15초"), 15}, {QStringLiteral("30초"), 30}};
    return options;
}

GetInfoListController::GetInfoListController()
    : ColumnPreferences(GridColumn::list(allColumns(), defaultColumnWidths()), requiredColumns(),
                        {kSelectedColumnsKey, kColumnWidthKeyPrefix}),
      m_dataSource(new EmployeeDataSource(*this, this)) {
    columnWidthsForAdmin.set(defaultColumnWidthsForAdmin());
    // Neither is waited for: the countdown starts over while the fetch is on its way.
    connect(&countdown, &RefreshCountdown::expired, this, [this] {
        fetchDataWithSelectedRow(kDeskMode, false);
        Q_EMIT notificationsDue();
    });
    connect(&selectedInfo, &RxBase::changed, this, [this] { selectedOrderMissing.set(false); });
    connect(&infoListForAdmin, &RxBase::changed, this, &GetInfoListController::_followAdminList);
    m_dataSource->updateDataGridRows({});
}

GetInfoListController::~GetInfoListController() = default;

void GetInfoListController::onInit() {
    loadPreferences();
    connect(&noDepartureOrArriveData, &RxBase::changed, this, [this] { applyFilter(); });
}

void GetInfoListController::onClose() {
    countdown.stop();
}

QCoro::Task<bool> GetInfoListController::fetchDataWithSelectedRow(QString mode, bool reload) {
    const bool forDelete = mode == kDeleteMode;
    const DatePickerController* dates = Registry::instance().find<DatePickerController>();
    const QString today = DatePickerController::today();
    const QString start =
        dates ? (forDelete ? dates->deletionStartDate() : dates->startDate()) : today;
    const QString end = dates ? (forDelete ? dates->deletionEndDate() : dates->endDate()) : today;
    const quint64 fetch = forDelete ? ++m_latestDeleteFetch : ++m_latestDeskFetch;
    // A reload (after a save) that a newer fetch overtakes is left to that fetch: the editor
    // must take the saved order, or its next save would meet its own change.
    if (!forDelete && reload)
        m_reloadPending = true;

    // Raised until the rows are shown, which comes a moment after the reply.
    const BusyScope loading(isLoading);
    quint64 GetInfoListController::*latest = forDelete ? &GetInfoListController::m_latestDeleteFetch
                                                       : &GetInfoListController::m_latestDeskFetch;
    const QList<GetInfo> shown = forDelete ? infoListForDelete.value() : infoList.value();
    const char* listName = forDelete ? "deletion list" : "order list";
    QCoro::Task<Result<QList<GetInfo>>> request =
        GetInfoListService::fetchList(regiLevel0(), regiLevel1(), regiLevel2(), regiLevel3(),
                                      regiLevel4(), regiLevel5(), start, end, shown);
    std::optional<Result<QList<GetInfo>>> result =
        co_await _newestReply(latest, fetch, std::move(request), listName);
    if (!result)
        co_return false;
    if (forDelete) {
        if (!result->ok()) {
            deleteFetchFailure.set(result->asFailure());
            co_return false;
        }
        _showDeleteList(std::move(result->value()));
        co_return true;
    }
    if (!result->ok()) {
        Q_EMIT fetchFailed(FailureMessage::reason(*result));
        co_return false;
    }
    const bool reloadNow = reload || m_reloadPending;
    m_reloadPending = false;
    co_return co_await _showFetched(std::move(result->value()), reloadNow, fetch);
}

QCoro::Task<std::optional<Result<QList<GetInfo>>>>
GetInfoListController::_newestReply(quint64 GetInfoListController::*latest, quint64 fetch,
                                    QCoro::Task<Result<QList<GetInfo>>> request, const char* list) {
    QPointer<GetInfoListController> self(this);
    Result<QList<GetInfo>> result = co_await std::move(request);
    if (!self || fetch != this->*latest)
        co_return std::nullopt;
    if (!result.ok())
        qCWarning(lcController).noquote() << list << "fetch failed:" << result.error();
    co_return result;
}

QCoro::Task<bool> GetInfoListController::applyFetchedListOffThread(QList<GetInfo> orders,
                                                                   bool reload) {
    return _showFetched(std::move(orders), reload, ++m_latestDeskFetch);
}

QCoro::Task<bool> GetInfoListController::_showFetched(QList<GetInfo> orders, bool reload,
                                                      quint64 fetch) {
    QPointer<GetInfoListController> self(this);
    {
        // The last of the old list goes on the pool (taken out first, so that the pool cannot
        // drop its copy before this one).
        QList<GetInfo> old = infoList.value();
        infoList.set(orders);
        OffThread::release(std::move(old));
    }
    m_appliedTerm = searchTextController();
    for (;;) {
        // A search or a filter applied meanwhile has its say on the next round.
        const QString term = m_appliedTerm;
        const bool incompleteOnly = noDepartureOrArriveData();
        const int selectedId = selectedInfo() ? selectedInfo()->regi_id : -1;
        QCoro::Task<ShownDesk> working =
            OffThread::run([orders, term, incompleteOnly, selectedId,
                            update = m_dataSource->prepareUpdate({})]() mutable {
                ShownDesk out;
                out.orders = shownOrders(orders, term, incompleteOnly);
                update.work.after = out.orders;
                out.change = update.work.run();
                update.work.before = {};
                out.update = std::move(update);
                for (qsizetype row = 0; row < out.orders.size(); ++row)
                    if (out.orders.at(row).regi_id == selectedId) {
                        out.selectedRow = int(row);
                        break;
                    }
                return out;
            });
        ShownDesk shown = co_await std::move(working);
        if (!self)
            co_return false;
        if (fetch != m_latestDeskFetch) {
            // A newer fetch decides what is shown; a reload it overtook is left to it.
            m_reloadPending = m_reloadPending || reload;
            co_return false;
        }
        if (term != m_appliedTerm || incompleteOnly != noDepartureOrArriveData() ||
            !m_dataSource->applyUpdate(std::move(shown.update), shown.change))
            continue;
        QList<GetInfo> oldShown = filteredInfoList.value();
        filteredInfoList.set(shown.orders);
        OffThread::release(std::move(oldShown));
        const bool sameSelection = selectedInfo() && selectedInfo()->regi_id == selectedId;
        _reselect(reload, sameSelection ? std::optional<int>(shown.selectedRow) : std::nullopt);
        co_return true;
    }
}

void GetInfoListController::applyFetchedList(QList<GetInfo> orders, bool reload) {
    infoList.set(std::move(orders));
    const QString term = searchTextController();
    if (!term.isEmpty()) {
        searchGetInfo(term, reload);
        return;
    }
    m_appliedTerm.clear();
    _rebuildRows(reload);
}

void GetInfoListController::searchGetInfo(const QString& term, bool reload) {
    m_appliedTerm = term;
    _rebuildRows(reload);
}

void GetInfoListController::toggleNoDepartureOrArriveData() {
    noDepartureOrArriveData.set(!noDepartureOrArriveData());
}

void GetInfoListController::applyFilter() {
    _rebuildRows(false);
}

void GetInfoListController::_rebuildRows(bool reload) {
    // The incomplete-information filter holds until it is switched off, across fetches and
    // searches, and narrows what the search leaves.
    filteredInfoList.set(shownOrders(infoList.value(), m_appliedTerm, noDepartureOrArriveData()));
    refreshDataGrid();
    _reselect(reload);
}

void GetInfoListController::refreshDataGrid() {
    m_dataSource->updateDataGridRows(filteredInfoList.value());
}

void GetInfoListController::_reselect(bool reload, std::optional<int> knownRow) {
    const std::optional<GetInfo> selected = selectedInfo();
    if (!selected) {
        dataGridController.selectedIndex.set(-1);
        dataGridController.selectedIndex.refresh();
        return;
    }
    const int row =
        knownRow ? *knownRow : m_dataSource->findRowByRegiId(selected->regi_id).value_or(-1);
    selectedOrderMissing.set(row < 0);
    if (row < 0) {
        // The pane keeps the order and what was typed into it; it says the list lacks it.
        dataGridController.selectedIndex.set(-1);
        dataGridController.selectedIndex.refresh();
        return;
    }
    // Tell the grid again even when the row is the same: it selects the order unless it holds it
    // already, and never scrolls for it then.
    dataGridController.selectedIndex.set(row);
    dataGridController.selectedIndex.refresh();
    if (!reload)
        return;
    // A reload follows a save: the photo and map tabs show the order as it now stands. A plain
    // refresh keeps the copy so that the pane is not rebuilt under the user every few seconds.
    const GetInfo& fresh = *m_dataSource->orderAt(row);
    selectedInfo.set(fresh);
    _loadIntoEditor(fresh);
}

void GetInfoListController::_loadIntoEditor(const GetInfo& order) {
    if (auto* editor = Registry::instance().find<UpdateInfoController>())
        editor->initData(order);
}

void GetInfoListController::requestNotifications() {
    Q_EMIT notificationsDue();
}

void GetInfoListController::setSelectedColumns(const QStringList& titles) {
    columnLayout.choose(titles);
    selectedInfo.set(std::nullopt);
    dataGridController.selectedIndex.set(-1);
    refreshDataGrid();
}

std::optional<GetInfo> GetInfoListController::getInfoForSelectedRow(int row) const {
    if (const GetInfo* order = m_dataSource->orderAt(row))
        return *order;
    return std::nullopt;
}

void GetInfoListController::selectRow(int row) {
    if (auto* editor = Registry::instance().find<UpdateInfoController>())
        editor->clear();
    const std::optional<GetInfo> order = getInfoForSelectedRow(row);
    dataGridController.selectedIndex.set(order ? row : -1);
    selectedInfo.set(order);
    if (order)
        _loadIntoEditor(*order);
}

void GetInfoListController::closeSelection() {
    selectedInfo.set(std::nullopt);
    dataGridController.selectedIndex.set(-1);
}

void GetInfoListController::findReturnRow(int regiId) {
    const std::optional<int> row = m_dataSource->findRowByRegiId(regiId);
    if (!row)
        return;
    const std::optional<GetInfo> order = getInfoForSelectedRow(*row);
    dataGridController.selectedIndex.set(*row);
    selectedInfo.set(order);
    if (order)
        _loadIntoEditor(*order);
}

QCoro::Task<ActionOutcome> GetInfoListController::fetchDataForNotification(int regiId) {
    QPointer self(this);
    // Overtakes a list fetch on its way: the one order is what the user asked for.
    const quint64 fetch = ++m_latestDeskFetch;
    std::optional<BusyScope> loading(std::in_place, isLoading);
    const Result<QList<GetInfo>> result =
        co_await GetInfoListService::fetchListForNotification(regiId);
    if (!self)
        co_return ActionOutcome::ignored();
    loading.reset();
    if (fetch == m_latestDeskFetch) {
        m_reloadPending = false; // the order is loaded into the editor below
        m_appliedTerm.clear();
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

QString GetInfoListController::getValueForColumn(const GetInfo& order, const QString& title) const {
    return EmployeeDataSource::valueForColumn(order, title, now());
}
