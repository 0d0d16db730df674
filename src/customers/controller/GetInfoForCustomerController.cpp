#include "customers/controller/GetInfoForCustomerController.h"

#include "controller/LoginController.h"
#include "customers/controller/CustomerDataSource.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/service/CheckUserService.h"
#include "customers/service/GetInfoForCustomerService.h"
#include "model/OrderLevel.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "service/GetInfoListService.h"

#include <QCoroSignal>
#include <QPointer>

namespace {
// The searched texts of an order, in the order they are joined with blanks.
QStringList customerSearchedParts(const InfoListForCustomer& o) {
    return {o.regi_a_address,    o.regi_d_address,      o.regi_name,
            o.regi_car_num,      o.regi_company_branch, o.user_name.value_or(QString()),
            o.additional_info_1, o.additional_info_2,   o.additional_info_3,
            o.additional_info_4, o.additional_info_5,   o.additional_info_6};
}

// The orders of `orders` whose searched text holds `term`, ignoring case (all for no term).
QList<InfoListForCustomer> searched(const QList<InfoListForCustomer>& orders, const QString& term,
                                    bool) {
    if (term.isEmpty())
        return orders;
    QList<InfoListForCustomer> shown;
    for (const InfoListForCustomer& o : orders)
        if (customerSearchedParts(o).join(u' ').contains(term, Qt::CaseInsensitive))
            shown.append(o);
    return shown;
}

constexpr OrderListCore<InfoListForCustomer, CustomerDataSource>::Policy kCustomerSelection{
    .keepSelectionWhenGone = false, .loadBeforeSelecting = true, .renotifyOnReload = true};

int presentLabels(const NamesData& n) {
    int count = 0;
    for (const std::optional<QString>* label :
         {&n.additional_info1_name, &n.additional_info2_name, &n.additional_info3_name,
          &n.additional_info4_name, &n.additional_info5_name, &n.additional_info6_name})
        if (*label && !(*label)->isEmpty())
            ++count;
    return count;
}
} // namespace

const QStringList& GetInfoForCustomerController::requiredColumns() {
    static const QStringList columns = {QStringLiteral("배정현황"), QStringLiteral("접수번호")};
    return columns;
}

const RefreshCountdown::Choices& GetInfoForCustomerController::refreshChoices() {
    static const RefreshCountdown::Choices choices = {{QStringLiteral("수동"), 0},
                                                      {QStringLiteral("15초"), 15},
                                                      {QStringLiteral("30초"), 30},
                                                      {QStringLiteral("60초"), 60}};
    return choices;
}

GetInfoForCustomerController::GetInfoForCustomerController()
    : ColumnPreferences(GridColumn::list(CustomerDataSource::allColumns(),
                                         CustomerDataSource::defaultColumnWidths()),
                        requiredColumns(), {kSelectedColumnsKey, kColumnWidthKeyPrefix}),
      m_dataSource(new CustomerDataSource(this)),
      m_editor(Registry::instance().put<CustomerUpdateController>()),
      m_list(
          *this, *m_dataSource, refreshChoices(),
          [](const InfoListForCustomer& order) { return order.regi_id.toInt(); },
          kCustomerSelection) {
    m_list.setNarrow(&searched);
    m_list.setShowRows(
        [this](const QList<InfoListForCustomer>& orders) { m_dataSource->setRecords(orders); });
    // The order is loaded before it counts as selected: the detail pane builds its tabs when the
    // selection changes, and a tab takes some of its texts from the loaded order as it is built.
    // A reload builds the pane again even for an unchanged row: it shows the order as loaded,
    // not what was typed into it before.
    m_list.setLoad([this](const InfoListForCustomer& order) { m_editor->initData(order); });
    m_list.setRefresh([this](const InfoListForCustomer& order) {
        // A save whose answer was lost, on an order someone changed since without it: the pane
        // keeps what it shows and the copy a second save is checked against, so that the second
        // save meets that change rather than taking it over unseen.
        const UnclearCopy* lost = saving.copy(order.regi_id);
        const CustomerUpdateController::SentSave* sent =
            lost ? lost->sentAs<CustomerUpdateController::SentSave>() : nullptr;
        if (sent && sent->changedBy(order) && !sent->heldBy(order))
            return;
        m_editor->refreshData(order);
    });
    // One width more than the grid has columns: "상세정보", never shown, kept with the others.
    columnWidths.insert(QStringLiteral("상세정보"), 60);
    // The countdown fetches without waiting; it goes on whatever the fetch comes to, and keeps
    // what the user typed into the selected order.
    connect(&refreshTimer, &RefreshCountdown::expired, this, [this] { fetchData(false); });
}

GetInfoForCustomerController::~GetInfoForCustomerController() = default;

void GetInfoForCustomerController::onInit() {
    loadPreferences();
}

void GetInfoForCustomerController::onClose() {
    refreshTimer.stop();
}

QCoro::Task<bool> GetInfoForCustomerController::fetchData(bool reload) {
    const DatePickerController* dates = Registry::instance().find<DatePickerController>();
    const QString today = DatePickerController::today();
    const QString start = dates ? dates->startDate() : today;
    const QString end = dates ? dates->endDate() : today;
    const LoginController* login = Registry::instance().find<LoginController>();
    const std::optional<User> user = login ? login->user() : std::nullopt;
    if (!user) {
        lastFetchFailed.set(true);
        Q_EMIT fetchFailed(QStringLiteral("no signed-in user"));
        co_return false;
    }
    m_editor->setSignedInUser(user->user_id, user->CompanyLevel, user->BranchID);
    const quint64 fetch = m_list.fetches.start();
    const OrderReload asked = reload ? OrderReload::Full : OrderReload::Refresh;
    // A reload (after a save) that a newer fetch overtakes is left to that fetch.
    m_list.holdReload(asked);

    std::optional<BusyScope> loading(std::in_place, isLoading);
    QPointer<QObject> self(this);
    QCoro::Task<Result<GetInfoForCustomer>> request = GetInfoForCustomerService::fetchList(
        level0(), level1(), level2(), level3(), level4(), start, end, user->user_level,
        user->CompanyID, user->BranchID, user->user_id);
    // None when a newer fetch decides what is shown.
    std::optional<Result<GetInfoForCustomer>> fetched =
        co_await m_list.fetches.newest(self, fetch, std::move(request), "customer order list");
    if (!fetched) {
        // Overtaken: the newer fetch shows the list, with the reload asked of this one, and
        // what it comes to is this one's answer too.
        if (!self)
            co_return false;
        loading.reset();
        co_return co_await settledAfter(fetch);
    }
    loading.reset();
    if (!fetched->ok()) {
        lastFetchFailed.set(true);
        settle(fetch, false);
        Q_EMIT fetchFailed(FailureMessage::reason(fetched->kind(), fetched->serverMessage()));
        co_return false;
    }
    std::optional<GetInfoForCustomer> reply(std::move(fetched->value()));
    namesDataList.set({reply->namesData});
    additionalNameCount.set(presentLabels(reply->namesData));
    m_editor->setAdditionalLabels(reply->namesData);
    lastFetchFailed.set(false);
    allOrders.set(std::move(reply->infoData));
    // Every fetch shows what the search box asks for, so a refresh never undoes a search.
    applySearch(searchController(), m_list.takeReload(asked));
    settle(fetch, true);
    // Every list shown may be the read that tells what came of a write whose answer was lost.
    readWrites();
    co_return true;
}

void GetInfoForCustomerController::settle(quint64 fetch, bool shown) {
    m_settledFetch = fetch;
    m_settledShown = shown;
    Q_EMIT fetchSettled(fetch);
}

QCoro::Task<bool> GetInfoForCustomerController::settledAfter(quint64 fetch) {
    QPointer<GetInfoForCustomerController> self(this);
    while (m_settledFetch <= fetch) {
        co_await qCoro(this, &GetInfoForCustomerController::fetchSettled);
        if (!self)
            co_return false;
    }
    co_return m_settledShown;
}

void GetInfoForCustomerController::searchGetInfo(const QString& text) {
    applySearch(text, OrderReload::Refresh);
}

void GetInfoForCustomerController::applySearch(const QString& text, OrderReload reload) {
    m_list.appliedTerm = text;
    m_list.showNow(reload);
}

void GetInfoForCustomerController::refreshDataGrid() {
    m_list.showRows();
}

void GetInfoForCustomerController::setSelectedColumns(const QStringList& titles) {
    columnLayout.choose(titles);
    selectedOrder.set(std::nullopt);
    gridController.selectedIndex.set(-1);
    refreshDataGrid();
}

std::optional<InfoListForCustomer>
GetInfoForCustomerController::getInfoForCustomerForSelectedRow(int row) const {
    return m_list.recordAt(row);
}

void GetInfoForCustomerController::selectRow(int row) {
    m_list.selectRow(row);
}

void GetInfoForCustomerController::closeSelection() {
    m_list.closeSelection();
}

void GetInfoForCustomerController::findReturnRow(int regiId) {
    m_list.findReturnRow(regiId);
}

std::optional<InfoListForCustomer>
GetInfoForCustomerController::fetchedOrder(const QString& regiId) const {
    for (const InfoListForCustomer& o : allOrders)
        if (o.regi_id == regiId)
            return o;
    return std::nullopt;
}

QString GetInfoForCustomerController::officePhone() {
    const QString configured = Config::value(QStringLiteral("OFFICE_PHONE_NUMBER"));
    return QStringLiteral("☎ ") + (configured.isEmpty() ? QStringLiteral("1500-2718") : configured);
}

namespace {
// Another order was selected while `regiId`'s check was under way: what was typed for it is not
// sent to the order now shown, nor dropped without a word.
ActionOutcome selectionMovedOn(const QString& title, const QString& notDone) {
    return ActionOutcome::failed(title,
                                 QStringLiteral("확인하는 동안 다른 운행이 선택되어 ") + notDone);
}
} // namespace

QCoro::Task<ActionOutcome> GetInfoForCustomerController::checkEditable() {
    if (m_checking)
        co_return ActionOutcome::ignored();
    const BusyScope checking(m_checking);
    co_return co_await editableNow();
}

QCoro::Task<ActionOutcome> GetInfoForCustomerController::editableNow() {
    const QString title = QStringLiteral("수정불가");
    if (m_editor->regi_level() == QLatin1String("4"))
        co_return ActionOutcome::failed(title,
                                        QStringLiteral("이미 수행이 완료되어 수정할 수 없습니다."));
    QPointer<GetInfoForCustomerController> self(this);
    const QString orderId = m_editor->regi_id();
    const Result<bool> free = co_await CheckUserService::checkUser(orderId);
    if (!self)
        co_return ActionOutcome::ignored();
    if (m_editor->regi_id() != orderId)
        co_return selectionMovedOn(
            QStringLiteral("수정 취소"),
            QStringLiteral("%1번 운행에 입력한 내용을 저장하지 않았습니다. %1번 운행을 다시 "
                           "선택해 수정해 주세요.")
                .arg(orderId));
    // An order whose state could not be asked is not taken for a free one, nor said to have a
    // driver: the user is told that the server did not answer.
    if (!free.ok()) {
        qCWarning(lcController).noquote() << "order state not checked:" << free.error();
        co_return ActionOutcome::failed(
            QStringLiteral("수정 실패"),
            FailureMessage::text(QStringLiteral("수정할 수 있는지 확인하지 못했습니다."), free));
    }
    if (free.value())
        co_return ActionOutcome::done();
    // The list shows the driver now; what the user typed stays, though it cannot be saved.
    fetchData(false);
    co_return ActionOutcome::failed(
        title, QStringLiteral("기사님이 이미 배정되어 수정이 불가능합니다. 사무실로 "
                              "연락부탁드립니다. ") +
                   officePhone());
}

QString GetInfoForCustomerController::writeKey() const {
    return m_editor->regi_id();
}

QCoro::Task<SaveOutcome> GetInfoForCustomerController::saveSelected() {
    QPointer<GetInfoForCustomerController> self(this);
    const QString key = writeKey();
    const QString name =
        orderName(m_editor->regi_date(), m_editor->regi_reserve_dt(), m_editor->regi_car_num());
    auto outcome = std::make_shared<SaveOutcome>(SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}});
    WritePath::Send sending = [this, outcome] { return sendSave(outcome); };
    QCoro::Task<ActionOutcome> run = saving.run(key, name, std::move(sending));
    const ActionOutcome ran = co_await std::move(run);
    outcome->subject = ran.subject;
    if (self && outcome->isSaved())
        co_await fetchData(true);
    else if (self && outcome->mayHaveArrived)
        lookUpUnclearAnswer();
    co_return *outcome;
}

QCoro::Task<WriteAnswer>
GetInfoForCustomerController::sendSave(std::shared_ptr<SaveOutcome> outcome) {
    QPointer<GetInfoForCustomerController> self(this);
    // The write begins with the check: the question's "취소" meanwhile sends nothing.
    const RouteWrite write(m_editor->route());
    // Asked again for every save: a confirmation left open may outlive the order's being free.
    // Withdrawn meanwhile, the save ends at once, the check left to end by itself.
    QCoro::Task<ActionOutcome> checking = editableNow();
    QCoro::Task<std::optional<ActionOutcome>> checked =
        m_editor->route().unlessWithdrawn(std::move(checking));
    const std::optional<ActionOutcome> editable = co_await checked;
    if (!self || !editable || editable->isIgnored() || write.withdrawn())
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (editable->isFailed()) {
        *outcome = SaveOutcome{SaveOutcome::Kind::Failed, editable->title, editable->text};
        co_return WriteAnswer{*editable};
    }
    auto sent = std::make_shared<CustomerUpdateController::SentSave>();
    *outcome = co_await m_editor->customerUpdateInfo(sent);
    co_return WriteAnswer::of(outcome->action(), *sent);
}

QCoro::Task<ActionOutcome> GetInfoForCustomerController::checkCancellable() {
    if (m_checking)
        co_return ActionOutcome::ignored();
    const BusyScope checking(m_checking);
    QPointer<GetInfoForCustomerController> self(this);
    const QString orderId = m_editor->regi_id();
    const bool fetched = co_await fetchData(true);
    if (!self)
        co_return ActionOutcome::ignored();
    const QString title = QStringLiteral("운행취소 실패");
    if (m_editor->regi_id() != orderId && fetched && selectedOrder())
        co_return selectionMovedOn(
            title, QStringLiteral("%1번 운행을 취소하지 않았습니다. %1번 운행을 다시 선택해 "
                                  "주세요.")
                       .arg(orderId));
    if (!fetched)
        co_return ActionOutcome::failed(
            title, QStringLiteral("운행 목록을 불러오지 못해 취소할 수 있는지 확인하지 "
                                  "못했습니다. 잠시 후 다시 시도해주세요."));
    if (!selectedOrder())
        co_return ActionOutcome::failed(title,
                                        QStringLiteral("선택한 운행이 더 이상 목록에 없습니다."));
    if (m_editor->regi_level() == QLatin1String("5"))
        co_return ActionOutcome::failed(title, QStringLiteral("이미 취소된 운행입니다."));
    const QString driver = m_editor->user_id();
    if (!driver.isEmpty() && driver != QLatin1String("null"))
        co_return ActionOutcome::failed(
            title, QStringLiteral("기사님이 이미 배정되어 프로그램에서 취소할 수 없습니다. "
                                  "상황실에 연락부탁드립니다. ") +
                       officePhone());
    co_return ActionOutcome::done();
}

QCoro::Task<ActionOutcome> GetInfoForCustomerController::cancelSelected(QString reason) {
    QPointer<GetInfoForCustomerController> self(this);
    const QString orderId = writeKey();
    // The reason was typed for the order on screen; one the list no longer shows is not
    // cancelled from a copy the server may no longer hold.
    if (!selectedOrder() || selectedOrder()->regi_id != orderId)
        co_return ActionOutcome::failed(QStringLiteral("운행취소 실패"),
                                        QStringLiteral("선택한 운행이 더 이상 목록에 없어 취소하지 "
                                                       "않았습니다."));
    const QString name = orderName(selectedOrder()->regi_date, selectedOrder()->regi_reserve_dt,
                                   selectedOrder()->regi_car_num) +
                         QStringLiteral(", 취소사유: ") + reason.trimmed();
    WritePath::Send sending = [this, reason] { return sendCancellation(reason); };
    QCoro::Task<ActionOutcome> run = cancelling.run(orderId, name, std::move(sending));
    const ActionOutcome outcome = co_await std::move(run);
    if (!self)
        co_return outcome;
    if (outcome.unknown || (outcome.isFailed() && cancelling.repeats(orderId)))
        lookUpUnclearAnswer();
    co_return outcome;
}

QCoro::Task<WriteAnswer> GetInfoForCustomerController::sendCancellation(QString reason) {
    QPointer<GetInfoForCustomerController> self(this);
    const ActionOutcome outcome = co_await m_editor->cancelOrder(reason);
    // Read while the cancellation is still out, the list that no longer shows the order is not
    // taken for one that lost it: the answer says what became of it.
    if (self && outcome.isDone())
        co_await fetchData(true);
    co_return WriteAnswer::of(outcome);
}

void GetInfoForCustomerController::readWrites() {
    using Shown = WritePath::Shown;
    saving.readShows([this](const UnclearCopy& copy) {
        const auto* sent = copy.sentAs<CustomerUpdateController::SentSave>();
        const std::optional<InfoListForCustomer> listed = fetchedOrder(copy.key);
        return sent && listed && sent->heldBy(*listed) ? Shown::Holds : Shown::NotCovered;
    });
    reRegistering.readShows([this](const UnclearCopy& copy) {
        const auto* sent = copy.sentAs<CustomerUpdateController::SentReRegistration>();
        for (const InfoListForCustomer& o : allOrders)
            if (sent && sent->heldBy(o))
                return Shown::Holds;
        return Shown::NotCovered;
    });
    for (const InfoListForCustomer& o : allOrders)
        m_listedIds.insert(o.regi_id);
    readUnclearCancellation();
}

QCoro::Task<void> GetInfoForCustomerController::readUnclearCancellation() {
    using Shown = WritePath::Shown;
    const QList<UnclearCopy>& copies = cancelling.unclearCopies();
    if (copies.isEmpty() || cancelling.isSending())
        co_return;
    // The latest first, the others by the reads after it.
    const QString orderId = copies.last().key;
    // Still listed: cancelled when the list says so. A list that shows it as it was does not say
    // the cancellation was not taken: the server may answer the read before it gets to the
    // cancellation that lost its answer. The lists ask for levels 0 to 4, so a cancelled order
    // usually drops out of them; the order itself is read to tell that from an order moved to
    // another day.
    if (const std::optional<InfoListForCustomer> listed = fetchedOrder(orderId)) {
        cancelling.readKeys([&listed](const QString& key) {
            return key == listed->regi_id && listed->regi_level == QLatin1String("5")
                       ? Shown::Holds
                       : Shown::NotCovered;
        });
        co_return;
    }
    QPointer<GetInfoForCustomerController> self(this);
    const Whereabouts where = co_await whereIsOrder(orderId);
    if (!self)
        co_return;
    cancelling.readKeys([&where, &orderId](const QString& key) {
        return key == orderId && where.isCancelled() ? Shown::Holds : Shown::NotCovered;
    });
}

QCoro::Task<GetInfoForCustomerController::Whereabouts>
GetInfoForCustomerController::whereIsOrder(QString regiId) {
    bool isNumber = false;
    const int id = regiId.toInt(&isNumber);
    if (!isNumber)
        co_return Whereabouts{Whereabouts::Kind::Missing, {}, {}, {}};
    const Result<QList<GetInfo>> read = co_await GetInfoListService::fetchListForNotification(id);
    if (!read.ok()) {
        qCWarning(lcController).noquote() << "order" << regiId << "not read:" << read.error();
        co_return Whereabouts{};
    }
    for (const GetInfo& order : read.value())
        if (order.regi_id == id)
            co_return Whereabouts{Whereabouts::Kind::Found, order.regi_date, order.regi_reserve_dt,
                                  order.regi_level};
    co_return Whereabouts{Whereabouts::Kind::Missing, {}, {}, {}};
}

QString GetInfoForCustomerController::orderName(const QString& day, const QString& time,
                                                const QString& carNum) {
    QStringList parts{day.left(10), time.left(5), carNum.trimmed(), QStringLiteral("운행")};
    // An order without a car number yet must not leave a gap in the sentence that names it.
    parts.removeAll(QString());
    return parts.join(u' ');
}

QString GetInfoForCustomerController::whereaboutsText(const QString& name,
                                                      const Whereabouts& where) {
    switch (where.kind) {
    case Whereabouts::Kind::Found: {
        if (where.isCancelled())
            return name + QStringLiteral("은 취소되어 목록에 없습니다.");
        const QString level = orderLevelLabel(where.level).value_or(where.level);
        return name + QStringLiteral("은 서버에 %1 %2 운행(%3)으로 되어 있어 지금 목록에 "
                                     "보이지 않습니다. 조회 기간이나 상태를 바꾸어 확인해 주세요.")
                          .arg(where.day.left(10), where.time.left(5), level);
    }
    case Whereabouts::Kind::Missing:
        return name + QStringLiteral("을 서버에서 찾지 못했습니다. 삭제되었을 수 있습니다.");
    case Whereabouts::Kind::Unread:
        break;
    }
    return name + QStringLiteral("이 지금 목록에 없습니다. 서버에서 어디로 옮겨졌는지 "
                                 "확인하지 못했습니다.");
}

void GetInfoForCustomerController::lookUpUnclearAnswer() {
    // A save or cancellation that may have arrived is looked up in the list the server now
    // gives, what was typed kept as on any refresh. Its outcome is told without waiting for
    // that: on a stalled server the look-up waits out a time-out of its own, and a second save
    // asks the server about the order again before it sends.
    fetchData(false);
}

QCoro::Task<ActionOutcome> GetInfoForCustomerController::reRegister() {
    QPointer<GetInfoForCustomerController> self(this);
    const QString key = writeKey();
    // The way back runs from the order's arrival to its departure.
    const QString name = m_editor->additionalDate() + u' ' + m_editor->additionalTime() +
                         QStringLiteral(", ") + m_editor->arriveAddress() + QStringLiteral(" → ") +
                         m_editor->departAddress();
    WritePath::Send sending = [this] { return sendReRegistration(); };
    QCoro::Task<ActionOutcome> run = reRegistering.run(key, name, std::move(sending));
    const ActionOutcome outcome = co_await std::move(run);
    if (self && outcome.isDone())
        fetchData(true);
    else if (self && outcome.unknown)
        lookUpUnclearAnswer();
    co_return outcome;
}

QCoro::Task<WriteAnswer> GetInfoForCustomerController::sendReRegistration() {
    auto sent = std::make_shared<CustomerUpdateController::SentReRegistration>();
    sent->listedBefore = m_listedIds;
    const ActionOutcome outcome = co_await m_editor->addAdditionalInfo(sent);
    co_return WriteAnswer::of(outcome, *sent);
}

QCoro::Task<bool> GetInfoForCustomerController::fetchPaymentData(int userLevel, int companyId,
                                                                 int branchId, int userId) {
    const QPointer<GetInfoForCustomerController> self(this);
    const std::optional<NamesData> names =
        co_await payments.fetchPaymentData(userLevel, companyId, branchId, userId);
    if (!self || !names)
        co_return false;
    namesDataList.set({*names});
    additionalNameCount.set(presentLabels(*names));
    co_return true;
}
