#include "employees/controller/UpdateInfoController.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/EditScheduleRules.h"
#include "orders/controller/OrderFormRules.h"
#include "platform/BusyScope.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"
#include "service/GetAdditionalInfoService.h"
#include "service/ServiceAdd.h"
#include "service/ServiceUpdate.h"

#include <QDate>
#include <QPointer>

namespace {

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// A stored phone number and a stored amount as the boxes show them.
QString phoneForm(const QString& text) {
    return NumberFormatter().format(text);
}
QString amountForm(const QString& text) {
    return StringNumberFormatter().format(text);
}

// The stopovers a save sends, numbered among themselves: the same places in the same order
// are the same route, whatever rows without a place lie between them.
QList<Stopover> placesOf(const StopoverRows& rows) {
    QList<Stopover> places = stopoversForNewOrder(rows);
    for (qsizetype i = 0; i < places.size(); ++i)
        places[i].order = int(i) + 1;
    return places;
}
StopoverRows rowsOf(const QList<Stopover>& stored) {
    StopoverRows rows;
    for (const Stopover& s : stored)
        rows.append(StopoverModel::fromStopover(s));
    return rows;
}

// The hour and minute boxes of a time text "HH:mm"; "00" and "00" without a ":".
QPair<QString, QString> hourAndMinute(const QString& time) {
    const QStringList parts = time.split(u':');
    if (parts.size() < 2)
        return {QStringLiteral("00"), QStringLiteral("00")};
    return {parts.at(0).rightJustified(2, u'0'), parts.at(1).rightJustified(2, u'0')};
}

const QString kOrderSaveFailed = QStringLiteral("수정실패");
const QString kFollowUpFailed = QStringLiteral("추가접수 실패");

SaveOutcome saveFailed(QString text) {
    return {SaveOutcome::Kind::Failed, kOrderSaveFailed, std::move(text)};
}

bool hadDriver(const QString& userId) {
    return !userId.isEmpty() && userId != QLatin1String("null");
}

} // namespace

UpdateInfoController::UpdateInfoController(QObject* parent)
    : Controller(parent), EditedOrderRoute([this] {
          return PricingParty{branchId(), regiBranchType(), serviceType(), isRoundTrip()};
      }) {
    m_route.setFareBoxes(&payController, &driverPayController);
    m_clock = [] { return QDateTime::currentDateTime(); };
    additionalDate.set(today());
}

void UpdateInfoController::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

UpdateInfoController::~UpdateInfoController() = default;

void UpdateInfoController::setSignedInUser(int userId, int companyLevel) {
    m_user = SignedInUser{userId, companyLevel};
}

void UpdateInfoController::clearSignedInUser() {
    m_user.reset();
}

void UpdateInfoController::initData(const GetInfo& order) {
    // The boxes split the order's own texts, before empty times become "00:00".
    const auto reserve = hourAndMinute(order.regi_reserve_dt);
    const auto depart = hourAndMinute(order.regi_depart_time);
    const auto arrive = hourAndMinute(order.regi_arrive_time);

    // The previous order's additional values must not stand for this one when its own answer
    // fails or comes late.
    emptyAll(additionalNames());
    emptyAll(additionalInfos());
    emptyAll(additionalInfoControllers());
    numberOfAdditionalName.set(0);
    isAdditionalInfoOpen.set(false);
    m_cancelPrefix.clear();
    m_additionalLoadedFor.clear();
    cancelReasonController.set(QString());
    cancelDriverCommits();
    m_base = order;

    OrderEditFields::load(order, *this, m_route, OrderEditFields::Office,
                          OrderEditFields::Phones::AsStored, m_loaded);
    isRoundTrip.set(order.regi_is_return);
    m_loadedRoundTrip = order.regi_is_return;
    isReturnAtFirst.set(order.regi_is_return);
    hasAdditionalInfo.set(order.has_additional_info);
    // The reader gives "null" for an order sent without a driver.
    isDriverAtFirst.set(hadDriver(order.user_id));

    getAdditionalInfoData(order.company_id, QString::number(order.regi_id));

    returnCarNumController.set(order.regi_return_car_num);
    driverNameController.set(order.user_name);
    driverContactController.set(phoneForm(order.user_contact));
    departKmController.set(amountForm(order.regi_depart_km));
    arriveKmController.set(amountForm(order.regi_arrive_km));
    memoForOfficeController.set(order.regi_memo_for_office);
    memoForCustomerController.set(order.regi_memo_for_customer);
    memoForDriverController.set(order.regi_memo_for_driver);
    carNumController.set(order.regi_car_num);
    carTypeController.set(order.regi_car_type);
    dContactController.set(phoneForm(order.regi_d_contact));
    aContactController.set(phoneForm(order.regi_a_contact));
    reserveHourController.set(reserve.first);
    reserveMinuteController.set(reserve.second);
    departHourController.set(depart.first);
    departMinuteController.set(depart.second);
    arriveHourController.set(arrive.first);
    arriveMinuteController.set(arrive.second);
    regiNameController.set(order.regi_name);
    payController.set(amountForm(order.regi_pay));
    driverPayController.set(amountForm(order.regi_pay_for_driver));

    if (keepsStopovers(order.regi_type)) {
        // A stopover that arrives without an identifier is loaded as a row new to the server,
        // so that saving the order keeps it rather than losing the order's whole route.
        StopoverRows rows;
        for (const Stopover& s : order.stopovers) {
            if (!s.stopover_id)
                qCWarning(lcController).noquote()
                    << "stopover without an id in order" << order.regi_id;
            rows.append(StopoverModel::fromStopover(s));
        }
        stopovers.set(rows);
        rebuildRouteStopovers();
    }
    m_loadedStopovers = stopoverPlaces();
    // The stored distance and fares are the loaded order's.
    m_route.adoptDistance();
    m_route.adoptFares();
}

namespace {
// Whether the server's order holds what a save sent, as far as the list shows it. A day given
// in another form, or a phone written otherwise, leaves it unknown rather than saved.
bool holdsSave(const GetInfo& order, const UpdateInfo& sent) {
    return order.regi_date.left(10) == sent.regi_date.left(10) &&
           order.regi_reserve_dt.left(5) == sent.regi_reserve_dt.left(5) &&
           order.regi_type == sent.regi_type && order.regi_car_type == sent.regi_car_type &&
           order.regi_car_num == sent.regi_car_num && order.regi_d_address == sent.regi_d_address &&
           order.regi_a_address == sent.regi_a_address &&
           order.regi_d_contact == sent.regi_d_contact &&
           order.regi_a_contact == sent.regi_a_contact &&
           order.regi_pay_type == sent.regi_pay_type && order.regi_pay == sent.regi_pay &&
           order.regi_pay_plus == sent.regi_pay_plus &&
           order.regi_pay_for_driver == sent.regi_pay_for_driver &&
           order.regi_fuel == sent.regi_fuel && order.regi_misc == sent.regi_misc &&
           order.regi_rent == sent.regi_rent && order.regi_level == sent.regi_level &&
           order.regi_memo_for_office == sent.regi_memo_for_office &&
           order.regi_memo_for_customer == sent.regi_memo_for_customer &&
           order.regi_memo_for_driver == sent.regi_memo_for_driver;
}
} // namespace

void UpdateInfoController::refreshData(const GetInfo& order) {
    if (!m_base || m_base->regi_id != order.regi_id)
        return;
    const QString orderKey = QString::number(order.regi_id);
    bool changedByOthers = false;
    saving.readShows([&](const UnclearCopy& copy) {
        const SentSave* sent = copy.sentAs<SentSave>();
        if (!sent || copy.key != orderKey)
            return WritePath::Shown::NotCovered;
        if (holdsSave(order, sent->info))
            return WritePath::Shown::Holds;
        // Unchanged since the copy the save was sent against: it did not land.
        if (order.last_modified_time == sent->baseModified)
            return WritePath::Shown::Lacks;
        changedByOthers = true;
        return WritePath::Shown::NotCovered;
    });
    // Changed by someone since the copy the save was sent against, and not holding it: the lost
    // answer was most likely the server's refusal of that change. The pane keeps what it shows,
    // and the base a second save is checked against stays, so that the second save meets the
    // change and the conflict dialog names who made it.
    if (changedByOthers && saving.repeats(orderKey))
        return;
    const QString departBox = m_route.departure.address();
    const QString arriveBox = m_route.arrival.address();
    const OrderEditFields::Refreshed fields =
        OrderEditFields::refresh(order, *this, m_route, OrderEditFields::Office,
                                 OrderEditFields::Phones::AsStored, m_loaded);
    if (fields.overtaken.isEmpty())
        m_base = order;
    // Each box whose field took the server's text shows it as initData would.
    const auto show = [&fields](const RxBase& field, Rx<QString>& box, const QString& text) {
        if (fields.took(field))
            box.set(text);
    };
    const auto reserve = hourAndMinute(order.regi_reserve_dt);
    const auto depart = hourAndMinute(order.regi_depart_time);
    const auto arrive = hourAndMinute(order.regi_arrive_time);
    show(returnCarNum, returnCarNumController, order.regi_return_car_num);
    show(driverName, driverNameController, order.user_name);
    show(driverContact, driverContactController, phoneForm(order.user_contact));
    show(departKm, departKmController, amountForm(order.regi_depart_km));
    show(arriveKm, arriveKmController, amountForm(order.regi_arrive_km));
    show(memoForOffice, memoForOfficeController, order.regi_memo_for_office);
    show(memoForCustomer, memoForCustomerController, order.regi_memo_for_customer);
    show(memoForDriver, memoForDriverController, order.regi_memo_for_driver);
    show(carNum, carNumController, order.regi_car_num);
    show(carType, carTypeController, order.regi_car_type);
    show(m_route.departure.contact, dContactController, phoneForm(order.regi_d_contact));
    show(m_route.arrival.contact, aContactController, phoneForm(order.regi_a_contact));
    show(reserveTime, reserveHourController, reserve.first);
    show(reserveTime, reserveMinuteController, reserve.second);
    show(departTime, departHourController, depart.first);
    show(departTime, departMinuteController, depart.second);
    show(arriveTime, arriveHourController, arrive.first);
    show(arriveTime, arriveMinuteController, arrive.second);
    show(regiName, regiNameController, order.regi_name);
    show(m_route.pay, payController, amountForm(order.regi_pay));
    show(m_route.payForDriver, driverPayController, amountForm(order.regi_pay_for_driver));
    // An address box still showing the old place shows the new one.
    if (m_route.departure.box() == departBox)
        show(m_route.departure.address, dAddressController, order.regi_d_address);
    if (m_route.arrival.box() == arriveBox)
        show(m_route.arrival.address, aAddressController, order.regi_a_address);

    if (isRoundTrip() == m_loadedRoundTrip)
        isRoundTrip.set(order.regi_is_return);
    m_loadedRoundTrip = order.regi_is_return;
    if (!fields.keeps(driverUserId))
        isDriverAtFirst.set(hadDriver(order.user_id));
    const bool routeTyped = fields.keeps(distance) || fields.keeps(m_route.departure.lat) ||
                            fields.keeps(m_route.departure.lng) ||
                            fields.keeps(m_route.arrival.lat) || fields.keeps(m_route.arrival.lng);
    if (!routeTyped)
        m_route.adoptDistance();
    // The stopovers are the user's until saved; once the server holds them as they stand
    // (as after a save), they are no longer unsaved.
    if (keepsStopovers(order.regi_type) && placesOf(rowsOf(order.stopovers)) == stopoverPlaces())
        m_loadedStopovers = stopoverPlaces();
}

bool UpdateInfoController::hasUnsavedEdits() const {
    if (!m_base)
        return false;
    if (isRoundTrip() != m_loadedRoundTrip)
        return true;
    if (keepsStopovers(serviceType()) && stopoverPlaces() != m_loadedStopovers)
        return true;
    for (auto it = m_loaded.cbegin(); it != m_loaded.cend(); ++it)
        if (static_cast<const Rx<QString>*>(it.key())->value() != it.value())
            return true;
    return false;
}

QCoro::Task<void> UpdateInfoController::getAdditionalInfoData(QString companyId, QString orderId) {
    QPointer<UpdateInfoController> self(this);
    GetAdditionalInfoService service;
    const Result<std::optional<AdditionalInfo>> fetched =
        co_await service.getAdditionalInfo(companyId, orderId);
    if (!fetched.ok()) {
        qCWarning(lcController).noquote()
            << "additional information not loaded:" << fetched.error();
        co_return;
    }
    const std::optional<AdditionalInfo>& info = fetched.value();
    if (!self)
        co_return;
    // Another order may have been loaded while the answer was on its way.
    if (orderId != regiId()) {
        qCWarning(lcController).noquote()
            << "additional information of order" << Log::replyText(orderId)
            << "dropped: the loaded order is" << Log::replyText(regiId());
        co_return;
    }
    if (!info || !info->success) {
        qCWarning(lcController).noquote()
            << "additional information of order" << Log::replyText(orderId) << "not given";
        co_return;
    }
    m_additionalLoadedFor = orderId;
    fillAdditionalFields({info->names.additional_info1_name, info->names.additional_info2_name,
                          info->names.additional_info3_name, info->names.additional_info4_name,
                          info->names.additional_info5_name, info->names.additional_info6_name},
                         {info->datas.additional_info_1, info->datas.additional_info_2,
                          info->datas.additional_info_3, info->datas.additional_info_4,
                          info->datas.additional_info_5, info->datas.additional_info_6});
}

UpdateInfo UpdateInfoController::buildUpdateInfo(bool isForced) const {
    UpdateInfo u;
    OrderEditFields::write(u, *this, m_route, OrderEditFields::Office);
    u.regi_is_return = isRoundTrip();
    u.isReturnAtFirst = isReturnAtFirst();
    u.isAdditionalInfoOpen = isAdditionalInfoOpen();
    writeAdditionalInfos(u);
    u.returnPay = returnPay();
    u.isDriverAtFirst = isDriverAtFirst();
    u.myId = m_user ? QString::number(m_user->userId) : QString();
    u.isForced = isForced;
    u.user_compnay_level = m_user ? QString::number(m_user->companyLevel) : QString();
    if (keepsStopovers(serviceType()))
        u.stopovers = stopoversForUpdate(stopovers());
    return u;
}

ActionOutcome UpdateInfoController::acceptCancelReason(const QString& reason) {
    if (reason.size() < 3)
        return ActionOutcome::failed(QStringLiteral("취소사유"),
                                     QStringLiteral("취소사유를 3자이상 입력해주세요"));
    QString memo = memoForOffice();
    if (!m_cancelPrefix.isEmpty() && memo.startsWith(m_cancelPrefix))
        memo.remove(0, m_cancelPrefix.size());
    m_cancelPrefix = QStringLiteral("(취소사유: ") + reason + QStringLiteral(") ");
    memoForOffice.set(m_cancelPrefix + memo);
    memoForOfficeController.set(memoForOffice());
    return ActionOutcome::done();
}

void UpdateInfoController::withdrawCancelReason() {
    QString memo = memoForOffice();
    if (m_cancelPrefix.isEmpty() || !memo.startsWith(m_cancelPrefix))
        return;
    memo.remove(0, m_cancelPrefix.size());
    m_cancelPrefix.clear();
    memoForOffice.set(memo);
    memoForOfficeController.set(memo);
}

QCoro::Task<SaveOutcome> UpdateInfoController::updateInfo(bool isForced) {
    // A second press while the first is on its way would save the order twice.
    if (isSaving())
        co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
    if (!m_user)
        co_return saveFailed(QStringLiteral("로그인 정보가 없어 저장하지 않았습니다."));
    // The order as the user finds it in the list.
    const QString name =
        QStringList{date().left(10), reserveTime().section(u' ', -1).left(5), carNum()}
            .join(u' ')
            .simplified();
    const QString key = saveKey();
    auto outcome = std::make_shared<SaveOutcome>(SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}});
    WritePath::Send sending = [this, isForced, outcome] { return sendSave(isForced, outcome); };
    QCoro::Task<ActionOutcome> run = saving.run(key, name, std::move(sending));
    const ActionOutcome ran = co_await std::move(run);
    outcome->subject = ran.subject;
    co_return *outcome;
}

QCoro::Task<WriteAnswer> UpdateInfoController::sendSave(bool isForced,
                                                        std::shared_ptr<SaveOutcome> outcome) {
    QPointer<UpdateInfoController> self(this);
    // What the path is told of the outcome: a save that may have arrived is remembered.
    const auto answered = [&outcome](SaveOutcome o, std::any sent = {}) {
        *outcome = std::move(o);
        return WriteAnswer::of(outcome->action(), std::move(sent));
    };
    RouteWrite write(m_route);
    // The fare the user saw when pressing "수정": one the save changes is said with its outcome.
    const QString farePressed = pay();
    const SaveOutcome withdrawn{SaveOutcome::Kind::Ignored, {}, {}};
    // A place cleared, or typed and never picked, is no place to send: the order keeps none
    // until one is picked, and no route is asked for without it.
    const QStringList unpicked = OrderFormRules::missingPlaces(m_route, routeServiceType());
    if (!unpicked.isEmpty())
        co_return answered(saveFailed(OrderFormRules::missingItemsText(unpicked)));
    // The order goes with the length of the route it goes with: a measure still on its way is
    // waited for, and a route changed since it was measured is measured now. A round trip's way
    // back follows its ends; one switched on during this edit is measured and priced again as
    // one, over a fare typed before (the page's bar tells the change).
    const bool switchedOn = isRoundTrip() && !isReturnAtFirst();
    const WayBack wayBack = switchedOn ? WayBack::Again : WayBack::WhenStale;
    const PricedRoute::WayBackPricing pricing = switchedOn
                                                    ? PricedRoute::WayBackPricing::Always
                                                    : PricedRoute::WayBackPricing::UnlessPriced;
    const Readiness ready = co_await routeReadyToSave(wayBack, pricing);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (ready == Readiness::Withdrawn)
        co_return answered(withdrawn);
    if (ready == Readiness::NoDistance)
        co_return answered(
            saveFailed(OrderFormRules::missingItemsText({QStringLiteral("거리 정보")})));
    if (ready == Readiness::NoWayBack)
        co_return answered(
            saveFailed(QStringLiteral("왕복 거리를 계산하지 못해 저장하지 않았습니다.")));
    if (m_route.awaitsFare())
        co_return answered(
            saveFailed(OrderFormRules::missingItemsText({QStringLiteral("운행요금")})));
    if (hasAdditionalInfo() && m_additionalLoadedFor != regiId()) {
        const QString company = companyId();
        const QString orderId = regiId();
        // Withdrawn meanwhile, the save ends at once; the fields still take what the read brings.
        QCoro::Task<void> reading = getAdditionalInfoData(company, orderId);
        QCoro::Task<bool> read = m_route.unlessWithdrawn(std::move(reading));
        co_await read;
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        if (write.withdrawn())
            co_return answered(withdrawn);
        if (m_additionalLoadedFor != regiId())
            co_return answered(
                saveFailed(QStringLiteral("추가정보를 불러오지 못해 저장하지 않았습니다. "
                                          "잠시 후 다시 시도해주세요.")));
    }
    if (!write.send())
        co_return answered(withdrawn);
    ServiceUpdate service;
    const auto info = buildUpdateInfo(isForced);
    const QString baseModified = m_base ? m_base->last_modified_time : QString();
    const Result<UpdateAnswer> result = co_await service.updateList(info, false);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (!result.ok())
        co_return answered(
            SaveOutcome::notStored(kOrderSaveFailed, result.kind(), result.serverMessage()),
            SentSave{info, baseModified});
    const UpdateAnswer& answer = result.value();
    if (answer.kind == UpdateAnswer::Kind::Saved) {
        QString text = QStringLiteral("내용을 수정했습니다.");
        if (info.regi_pay != removeComma(farePressed))
            text += u' ' + fareChangeText(removeComma(farePressed), info.regi_pay);
        co_return answered(SaveOutcome{SaveOutcome::Kind::Saved, QStringLiteral("수정성공"), text});
    }
    if (answer.kind == UpdateAnswer::Kind::Changed && answer.changedInfo) {
        changedInfo.set({*answer.changedInfo});
        co_return answered(SaveOutcome{SaveOutcome::Kind::Conflict, {}, {}});
    }
    // Declined without an order to show: the server's refusal.
    co_return answered(
        SaveOutcome::notStored(kOrderSaveFailed, FailureKind::Refused, answer.serverMessage));
}

AddInfo UpdateInfoController::buildFollowUpOrder(const PricedRoute& way) const {
    AddInfo a;
    OrderEditFields::writeFollowUp(
        a, *this, OrderEditFields::Office, way,
        {additionalDate(), additionalTime(), additionalLevel(), additionalScheduledDate()});
    a.regi_is_return = isRoundTrip();
    a.hasAdditionalInfo = hasAdditionalInfo();
    writeAdditionalInfos(a);
    a.returnPay = returnPay();
    a.my_id = m_user ? QString::number(m_user->userId) : QString();
    a.stopovers = std::nullopt;
    return a;
}

QCoro::Task<ActionOutcome> UpdateInfoController::addInfo() {
    // A second press while the first is on its way would register a second order.
    if (isAddingFollowUp())
        co_return ActionOutcome::ignored();
    if (!m_route.hasSendableDistance())
        co_return ActionOutcome::failed(
            kFollowUpFailed, OrderFormRules::missingItemsText({QStringLiteral("거리 정보")}));
    if (!m_user)
        co_return ActionOutcome::failed(kFollowUpFailed,
                                        QStringLiteral("로그인 정보가 없어 접수하지 않았습니다."));
    const QDateTime operation = followUpOperation();
    if (!operation.isValid() || operation <= m_clock())
        co_return ActionOutcome::failed(
            kFollowUpFailed, QStringLiteral("운행날짜/시간이 지났거나 정해지지 않아 접수하지 "
                                            "않았습니다. 운행날짜와 시간을 다시 설정해 주세요."));
    // The follow-up runs the way back: from the edited order's arrival to its departure.
    const QString name = additionalDate() + u' ' + additionalTime() + QStringLiteral(", ") +
                         arriveAddress() + QStringLiteral(" → ") + departAddress();
    const QString key = followUpKey();
    WritePath::Send sending = [this] { return sendFollowUp(); };
    QCoro::Task<ActionOutcome> run = followingUp.run(key, name, std::move(sending));
    co_return co_await std::move(run);
}

QCoro::Task<WriteAnswer> UpdateInfoController::sendFollowUp() {
    QPointer<UpdateInfoController> self(this);
    m_followUpWithdrawn = false;
    const WriteAnswer unmeasured{ActionOutcome::failed(
        kFollowUpFailed, QStringLiteral("돌아오는 경로를 계산하지 못해 접수하지 않았습니다."))};
    // Measured and priced on a route of its own, for its own direction and address parts: the
    // edited order keeps its distance and fares.
    const PricingParty party{branchId(), regiBranchType(), serviceType(), isRoundTrip()};
    PricedRoute way([party] { return party; });
    way.takeReversed(m_route);
    const bool measured = co_await way.measureTrip(party.isRoundTrip);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Withdrawn while the way back was measured: nothing has gone out.
    if (m_followUpWithdrawn)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (!measured)
        co_return unmeasured;
    ServiceAdd service;
    const AddInfo followUp = buildFollowUpOrder(way);
    SentFollowUp sent{followUp.regi_car_num,   followUp.regi_date,      followUp.regi_reserve_dt,
                      followUp.regi_d_address, followUp.regi_a_address, m_listedIds};
    const Result<bool> added = co_await service.addList(followUp);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Sent whole without a clear answer: told as unknown, not as a failure.
    if (FailureMessage::mayHaveArrived(added))
        co_return WriteAnswer::of(followingUp.declaration().unknownOutcome(), std::move(sent));
    if (!added.ok())
        co_return WriteAnswer{
            ActionOutcome::failed(kFollowUpFailed, OrderEditFields::followUpFailureText(added))};
    co_return WriteAnswer{ActionOutcome::done()};
}

namespace {
// A list gives the reservation as "HH:mm", with seconds, or after the day.
QString clockOf(const QString& reserved) {
    const QString time = reserved.section(u' ', -1);
    return time.left(5);
}
} // namespace

void UpdateInfoController::readOrders(const QList<GetInfo>& orders) {
    followingUp.readShows([&orders](const UnclearCopy& copy) {
        const SentFollowUp* sent = copy.sentAs<SentFollowUp>();
        if (!sent)
            return WritePath::Shown::NotCovered;
        // A list may give the day as a timestamp and the time with seconds.
        for (const GetInfo& o : orders)
            if (!sent->listedBefore.contains(o.regi_id) && o.regi_car_num == sent->carNum &&
                o.regi_date.left(10) == sent->day.left(10) &&
                clockOf(o.regi_reserve_dt) == clockOf(sent->time) &&
                o.regi_d_address == sent->departure && o.regi_a_address == sent->arrival)
                return WritePath::Shown::Holds;
        return WritePath::Shown::NotCovered;
    });
    for (const GetInfo& o : orders)
        m_listedIds.insert(o.regi_id);
}

void UpdateInfoController::setFollowUpOperation(const QDate& day, const QTime& time) {
    const QDateTime now = m_clock();
    QDateTime operation(day, QTime(time.hour(), time.minute()));
    // A follow-up for a moment gone by would never be dispatched.
    if (operation <= now)
        operation = OrderFormRules::nextHalfHour(now);
    additionalDate.set(operation.date().toString(QStringLiteral("yyyy-MM-dd")));
    additionalTime.set(operation.time().toString(QStringLiteral("HH:mm")));
    const auto rule = EditScheduleRules::followUpReservation(operation, now);
    additionalLevel.set(rule.level);
    additionalScheduledDate.set(rule.scheduledDate);
}

QDateTime UpdateInfoController::followUpOperation() const {
    const QDate day = QDate::fromString(additionalDate(), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(additionalTime(), QStringLiteral("HH:mm"));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time);
}

void UpdateInfoController::startFollowUp() {
    const QDateTime operation = followUpOperation();
    if (operation.isValid() && operation > m_clock())
        return;
    const QDateTime next = OrderFormRules::nextHalfHour(m_clock());
    setFollowUpOperation(next.date(), next.time());
}

void UpdateInfoController::cancelFollowUpOperation() {
    additionalDate.set(m_clock().date().toString(QStringLiteral("yyyy-MM-dd")));
    additionalTime.set(QString());
}

void UpdateInfoController::setFollowUpLevel(const QString& level) {
    additionalLevel.set(level);
    if (level != QLatin1String("0"))
        additionalScheduledDate.set(QString());
}

void UpdateInfoController::setFollowUpReservation(const QDateTime& moment) {
    additionalScheduledDate.set(
        moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString());
}

void UpdateInfoController::resetFields() {
    for (Rx<QString>* text : {&regiId,
                              &regiName,
                              &regiCompany,
                              &regiCompanyBranch,
                              &regiBranchType,
                              &regiContact,
                              &carType,
                              &carNum,
                              &serviceType,
                              &date,
                              &returnId,
                              &reserveTime,
                              &departAddress,
                              &departContact,
                              &arriveAddress,
                              &arriveContact,
                              &departTime,
                              &departKm,
                              &arriveTime,
                              &arriveKm,
                              &pay,
                              &payPlus,
                              &payForDriver,
                              &payType,
                              &level,
                              &postDate,
                              &departLat,
                              &departLong,
                              &arriveLat,
                              &arriveLong,
                              &distance,
                              &driverUserId,
                              &fuel,
                              &misc,
                              &rent,
                              &scheduledDate,
                              &program,
                              &requesterId,
                              &memoForOffice,
                              &memoForCustomer,
                              &memoForDriver,
                              &driverName,
                              &driverContact,
                              &companyId,
                              &branchId,
                              &returnDistance,
                              &returnPay,
                              &startUpperAddrName,
                              &startMiddleAddrName,
                              &startLowerAddrName,
                              &startDetailAddrName,
                              &endUpperAddrName,
                              &endMiddleAddrName,
                              &endLowerAddrName,
                              &endDetailAddrName,
                              &additionalScheduledDate})
        text->set(QString());
    emptyAll(additionalNames());
    emptyAll(additionalInfos());
    numberOfAdditionalName.set(0);
    isRoundTrip.set(false);
    isReturnAtFirst.set(false);
    hasAdditionalInfo.set(false);
    isAdditionalInfoOpen.set(false);
    additionalLevel.set(QStringLiteral("0"));
    additionalTime.set(QStringLiteral("00:00"));
    additionalDate.set(today());
}

void UpdateInfoController::clear() {
    // The returned car number, the first-load flags, the conflict record and the route list
    // stay; the desk loads the next order right after.
    resetFields();
    returnCarNumController.set(QString());
    driverNameController.set(QString());
    driverContactController.set(QString());
    regiNameController.set(QString());
    stopovers.clear();
}

void UpdateInfoController::cancelAdditional() {
    additionalScheduledDate.set(QString());
    additionalLevel.set(QStringLiteral("0"));
}

QCoro::Task<void> UpdateInfoController::reGetPay() {
    co_await m_route.price();
}

QCoro::Task<void> UpdateInfoController::getDistance() {
    co_await m_route.measure(false);
}

QCoro::Task<void> UpdateInfoController::getDistanceWithStopover() {
    co_await m_route.measure(true);
}

QCoro::Task<bool> UpdateInfoController::setDistance(QString fromLat, QString fromLng, QString toLat,
                                                    QString toLng) {
    co_return co_await m_route.measureBetween(fromLat, fromLng, toLat, toLng);
}

QCoro::Task<bool> UpdateInfoController::getReturnDistance(QString fromLat, QString fromLng,
                                                          QString toLat, QString toLng) {
    co_return co_await m_route.measureReturn(fromLat, fromLng, toLat, toLng);
}

void UpdateInfoController::rebuildRouteStopovers() {
    // The edit tab's end rows show the ends' addresses.
    StopoverRows route;
    route.append(m_route.departure.toRow(departAddress()));
    route.append(stopovers());
    route.append(m_route.arrival.toRow(arriveAddress()));
    routeStopovers.set(route);
}

QList<Stopover> UpdateInfoController::stopoverPlaces() const {
    return placesOf(stopovers());
}

void UpdateInfoController::addStopover() {
    m_route.addStopover();
    rebuildRouteStopovers();
}

void UpdateInfoController::removeStopover(int index) {
    if (index < 0 || index >= stopovers.size())
        return;
    m_route.removeStopover(index);
    rebuildRouteStopovers();
}

void UpdateInfoController::typeDriverName(const QString& text) {
    m_driverNameCommit.run([this, order = regiId(), text] {
        if (regiId() == order)
            driverName.set(text);
    });
}

void UpdateInfoController::typeDriverContact(const QString& text) {
    m_driverContactCommit.run([this, order = regiId(), text] {
        if (regiId() == order)
            driverContact.set(text);
    });
}

void UpdateInfoController::cancelDriverCommits() {
    m_driverNameCommit.cancel();
    m_driverContactCommit.cancel();
}

void UpdateInfoController::clearAddress(const AddressPickTarget& target) {
    // The end rows are copies of the order's ends: an emptied end row empties the end too, so
    // that the address the user cleared is not sent (the save asks for one). The distance and
    // the customer fare were the route's before the row was emptied; the fare tab shows the
    // fare gone, and a save measures and prices the route as it then stands.
    target.box.clear();
    if (target.isStartAddress)
        m_route.departure.point().clear();
    else if (!target.isStopover && !target.isOneway)
        m_route.arrival.point().clear();
    m_route.forgetDistanceAndFare();
    payController.set(QString());
}

void UpdateInfoController::clearRouteRow(int index) {
    if (index < 0 || index >= routeStopovers.size())
        return;
    AddressPickTarget target;
    target.box = stopoverPoint(*routeStopovers[index]);
    target.isStartAddress = index == 0;
    target.isStopover = index > 0 && index < routeStopovers.size() - 1;
    clearAddress(target);
}

void UpdateInfoController::copyDepartureToArrival(const RouteRows& rows) {
    if (rows.size() < 2)
        return;
    // The order's departure as it stands, not the first row, which may hold a typed keyword.
    m_route.copyDepartureToArrival({m_route.departure.toRow(dAddressController()), rows.last()});
    getDistanceWithStopover();
}

void UpdateInfoController::reorderRoute(const RouteRows& rows) {
    const bool measurable = m_route.applyRoute(rows);
    rebuildRouteStopovers();
    if (!measurable)
        return;
    if (stopovers.isEmpty())
        getDistance();
    else
        getDistanceWithStopover();
}

void UpdateInfoController::pickServiceType(const QString& type) {
    const bool listedBefore = keepsStopovers(serviceType());
    serviceType.set(type);
    if (type != QStringLiteral("차량탁송"))
        isRoundTrip.set(false);
    // The route list may still be that of an order loaded before, and an order of a type
    // without stopovers has none.
    if (keepsStopovers(type) && !listedBefore) {
        stopovers.clear();
        rebuildRouteStopovers();
    }
    reGetPay();
}

void UpdateInfoController::setRoundTrip(bool on) {
    isRoundTrip.set(on);
    reGetPay();
}

void UpdateInfoController::pickRequester(const QVariantMap& member) {
    regiCompany.set(member.value(QStringLiteral("companyName")).toString());
    regiCompanyBranch.set(member.value(QStringLiteral("branchName")).toString());
    regiName.set(member.value(QStringLiteral("userName")).toString());
    regiContact.set(member.value(QStringLiteral("userPhoneNumber")).toString());
    regiBranchType.set(member.value(QStringLiteral("branchType")).toString());
    requesterId.set(member.value(QStringLiteral("userId")).toString());
}

void UpdateInfoController::pickDriver(const QVariantMap& driver) {
    cancelDriverCommits();
    const QString name = driver.value(QStringLiteral("userName")).toString();
    const QString phone = driver.value(QStringLiteral("userPhoneNumber")).toString();
    driverNameController.set(name);
    driverContactController.set(phoneForm(phone));
    driverName.set(name);
    driverContact.set(phone);
}

void UpdateInfoController::clearDriver() {
    cancelDriverCommits();
    driverNameController.set(QString());
    driverContactController.set(QString());
    driverName.set(QString());
    driverContact.set(QString());
}

std::optional<int> UpdateInfoController::returnOrderId() const {
    if (!isReturnAtFirst())
        return std::nullopt;
    bool isNumber = false;
    const int id = returnId().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return id;
}

QCoro::Task<bool> UpdateInfoController::pickEndAddress(POI place, bool departure) {
    writePlace((departure ? m_route.departure : m_route.arrival).point(), place);
    QPointer<UpdateInfoController> self(this);
    const QString departureLat = departLat();
    const QString departureLng = departLong();
    const QString arrivalLat = arriveLat();
    const QString arrivalLng = arriveLong();
    const bool measured = co_await setDistance(departureLat, departureLng, arrivalLat, arrivalLng);
    if (!self || !measured)
        co_return false;
    payController.set(amountForm(pay()));
    driverPayController.set(amountForm(payForDriver()));
    co_return true;
}

void UpdateInfoController::swapAddresses() {
    m_route.swapEnds();
    // The edit tab's boxes show the stored ends, the phones hyphenated.
    dAddressController.set(departAddress());
    aAddressController.set(arriveAddress());
    dContactController.set(phoneForm(departContact()));
    aContactController.set(phoneForm(arriveContact()));
    // The swapped ends stand at once; the new distance and fares follow when the route arrives.
    setDistance(departLat(), departLong(), arriveLat(), arriveLong());
}

QString UpdateInfoController::getRegiLevelDescription(const QString& code) {
    if (code == QLatin1String("0"))
        return QStringLiteral("운행대기");
    if (code == QLatin1String("1"))
        return QStringLiteral("접수요청");
    if (code == QLatin1String("2"))
        return QStringLiteral("접수승인");
    if (code == QLatin1String("3"))
        return QStringLiteral("운행시작");
    if (code == QLatin1String("4"))
        return QStringLiteral("운행완료");
    if (code == QLatin1String("5"))
        return QStringLiteral("접수취소");
    return QStringLiteral("기타");
}
