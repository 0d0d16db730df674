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

// The hour and minute boxes of a time text "HH:mm"; "00" and "00" without a ":".
QPair<QString, QString> hourAndMinute(const QString& time) {
    const QStringList parts = time.split(u':');
    if (parts.size() < 2)
        return {QStringLiteral("00"), QStringLiteral("00")};
    return {parts.at(0).rightJustified(2, u'0'), parts.at(1).rightJustified(2, u'0')};
}

const QString kSaveFailed = QStringLiteral("수정실패");
const QString kFollowUpFailed = QStringLiteral("추가접수 실패");

SaveOutcome saveFailed(QString text) {
    return {SaveOutcome::Kind::Failed, kSaveFailed, std::move(text)};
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
    cancelReasonController.set(QString());
    cancelDriverCommits();
    m_base = order;

    regiId.set(QString::number(order.regi_id));
    regiName.set(order.regi_name);
    regiCompany.set(order.regi_company);
    regiCompanyBranch.set(order.regi_company_branch);
    regiBranchType.set(order.regi_branch_type);
    regiContact.set(order.regi_contact);
    carType.set(order.regi_car_type);
    carNum.set(order.regi_car_num);
    serviceType.set(order.regi_type);
    date.set(order.regi_date);
    isRoundTrip.set(order.regi_is_return);
    isReturnAtFirst.set(order.regi_is_return);
    returnId.set(order.regi_return_id);
    returnCarNum.set(order.regi_return_car_num);
    reserveTime.set(order.regi_reserve_dt);
    departAddress.set(order.regi_d_address);
    departContact.set(order.regi_d_contact);
    arriveAddress.set(order.regi_a_address);
    arriveContact.set(order.regi_a_contact);
    departTime.set(order.regi_depart_time.isEmpty() ? QStringLiteral("00:00")
                                                    : order.regi_depart_time);
    departKm.set(order.regi_depart_km);
    arriveTime.set(order.regi_arrive_time.isEmpty() ? QStringLiteral("00:00")
                                                    : order.regi_arrive_time);
    arriveKm.set(order.regi_arrive_km);
    pay.set(order.regi_pay);
    payPlus.set(order.regi_pay_plus);
    payForDriver.set(order.regi_pay_for_driver);
    payType.set(order.regi_pay_type);
    level.set(order.regi_level);
    postDate.set(order.regi_post_date);
    departLat.set(order.regi_d_lat);
    departLong.set(order.regi_d_long);
    arriveLat.set(order.regi_a_lat);
    arriveLong.set(order.regi_a_long);
    distance.set(order.distance);
    driverUserId.set(order.user_id);
    fuel.set(order.regi_fuel);
    misc.set(order.regi_misc);
    rent.set(order.regi_rent);
    scheduledDate.set(order.scheduled_date);
    program.set(order.regi_program);
    requesterId.set(order.regi_user_id);
    memoForOffice.set(order.regi_memo_for_office);
    memoForCustomer.set(order.regi_memo_for_customer);
    memoForDriver.set(order.regi_memo_for_driver);
    driverName.set(order.user_name);
    driverContact.set(order.user_contact);
    companyId.set(order.company_id);
    branchId.set(order.branch_id);
    hasAdditionalInfo.set(order.has_additional_info);
    // The reader gives "null" for an order sent without a driver.
    isDriverAtFirst.set(hadDriver(order.user_id));
    lastModifiedTime.set(order.last_modified_time);
    startUpperAddrName.set(order.start_upperAddrName);
    startMiddleAddrName.set(order.start_middleAddrName);
    startLowerAddrName.set(order.start_lowerAddrName);
    startDetailAddrName.set(order.start_detailAddrName);
    endUpperAddrName.set(order.end_upperAddrName);
    endMiddleAddrName.set(order.end_middleAddrName);
    endLowerAddrName.set(order.end_lowerAddrName);
    endDetailAddrName.set(order.end_detailAddrName);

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
    // The stored distance is the loaded route's.
    m_route.adoptDistance();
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
        qCWarning(lcController).noquote() << "additional information of order" << orderId
                                          << "dropped: the loaded order is" << regiId();
        co_return;
    }
    if (!info || !info->success)
        co_return;
    fillAdditionalFields({info->names.additional_info1_name, info->names.additional_info2_name,
                          info->names.additional_info3_name, info->names.additional_info4_name,
                          info->names.additional_info5_name, info->names.additional_info6_name},
                         {info->datas.additional_info_1, info->datas.additional_info_2,
                          info->datas.additional_info_3, info->datas.additional_info_4,
                          info->datas.additional_info_5, info->datas.additional_info_6});
}

UpdateInfo UpdateInfoController::buildUpdateInfo(bool isForced) const {
    UpdateInfo u;
    u.regi_id = regiId();
    u.regi_date = date();
    u.regi_user_id = requesterId();
    u.regi_type = serviceType();
    u.regi_car_type = carType();
    u.regi_car_num = carNum();
    u.regi_reserve_dt = reserveTime();
    u.regi_is_return = isRoundTrip();
    u.regi_return_id = returnId();
    u.regi_return_car_num = returnCarNum();
    writeRoute(u, m_route);
    u.regi_pay_type = payType();
    u.regi_pay = pay();
    u.regi_pay_plus = payPlus();
    u.regi_pay_for_driver = payForDriver();
    u.regi_fuel = fuel();
    u.regi_misc = misc();
    u.regi_rent = rent();
    u.regi_depart_time = departTime();
    u.regi_depart_km = departKm();
    u.regi_arrive_time = arriveTime();
    u.regi_arrive_km = arriveKm();
    u.regi_program = program();
    u.regi_level = level();
    u.regi_memo_for_office = memoForOffice();
    u.regi_memo_for_customer = memoForCustomer();
    u.regi_memo_for_driver = memoForDriver();
    u.scheduled_date = scheduledDate();
    u.userName = driverName();
    u.userContact = removeHyphens(driverContact());
    u.isReturnAtFirst = isReturnAtFirst();
    u.isAdditionalInfoOpen = isAdditionalInfoOpen();
    writeAdditionalInfos(u);
    u.company_id = companyId();
    u.returnPay = returnPay();
    u.isDriverAtFirst = isDriverAtFirst();
    u.myId = m_user ? QString::number(m_user->userId) : QString();
    u.last_modified_time = lastModifiedTime();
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
    if (!m_route.hasSendableDistance())
        co_return saveFailed(OrderFormRules::missingItemsText({QStringLiteral("거리 정보")}));
    QPointer<UpdateInfoController> self(this);
    const BusyScope busy(isSaving);
    // A round trip switched on during this edit needs its way back measured and priced.
    if (isRoundTrip() && !isReturnAtFirst()) {
        const QString arrivalLat = arriveLat();
        const QString arrivalLng = arriveLong();
        const QString departureLat = departLat();
        const QString departureLng = departLong();
        const bool measured =
            co_await getReturnDistance(arrivalLat, arrivalLng, departureLat, departureLng);
        if (!self)
            co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
        if (!measured)
            co_return saveFailed(QStringLiteral("왕복 거리를 계산하지 못해 저장하지 않았습니다."));
    }
    ServiceUpdate service;
    const auto info = buildUpdateInfo(isForced);
    const UpdateResult result = co_await service.updateList(info, false);
    if (!self)
        co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
    if (result.isUpdated())
        co_return SaveOutcome{SaveOutcome::Kind::Saved, QStringLiteral("수정성공"),
                              QStringLiteral("내용을 수정했습니다.")};
    if (result.isChanged() && result.changedInfo()) {
        changedInfo.set({*result.changedInfo()});
        co_return SaveOutcome{SaveOutcome::Kind::Conflict, {}, {}};
    }
    co_return SaveOutcome::notStored(kSaveFailed, result.failure(), result.serverMessage());
}

AddInfo UpdateInfoController::buildFollowUpOrder(const PricedRoute& way) const {
    AddInfo a;
    a.regi_date = additionalDate();
    a.regi_user_id = requesterId();
    a.regi_type = serviceType();
    a.regi_return_car_num = returnCarNum();
    a.regi_car_type = carType();
    a.regi_car_num = carNum();
    a.regi_reserve_dt = additionalTime();
    a.regi_is_return = isRoundTrip();
    a.regi_return_id = QString();
    writeRoute(a, way);
    a.regi_pay_type = payType();
    a.regi_pay = removeComma(way.pay());
    a.regi_pay_plus = removeComma(payPlus());
    a.regi_pay_for_driver = removeComma(way.payForDriver());
    a.regi_rent = removeComma(rent());
    a.regi_program = QStringLiteral("드라벨론");
    a.regi_level = additionalLevel();
    a.regi_memo_for_office = memoForOffice();
    a.regi_memo_for_customer = memoForCustomer();
    a.regi_memo_for_driver = memoForDriver();
    a.scheduled_date = additionalScheduledDate();
    a.company_id = companyId();
    a.hasAdditionalInfo = hasAdditionalInfo();
    writeAdditionalInfos(a);
    a.returnPay = returnPay();
    a.user_name = QString();
    a.user_contact = QString();
    a.branch_id = branchId();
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
    QPointer<UpdateInfoController> self(this);
    const BusyScope busy(isAddingFollowUp);
    const ActionOutcome unmeasured = ActionOutcome::failed(
        kFollowUpFailed, QStringLiteral("돌아오는 경로를 계산하지 못해 접수하지 않았습니다."));
    // The follow-up runs the way back: the edited order's arrival is its departure. It is
    // measured and priced on a route of its own, for its own direction and address parts.
    const PricingParty party{branchId(), regiBranchType(), serviceType(), isRoundTrip()};
    PricedRoute way([party] { return party; });
    way.takeReversed(m_route);
    const bool measured = co_await way.measureTrip(party.isRoundTrip);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!measured)
        co_return unmeasured;
    ServiceAdd service;
    const auto followUp = buildFollowUpOrder(way);
    const bool added = co_await service.addList(followUp);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!added)
        co_return ActionOutcome::failed(kFollowUpFailed,
                                        QStringLiteral("서버가 추가접수를 받지 않았습니다."));
    co_return ActionOutcome::done();
}

void UpdateInfoController::setFollowUpOperation(const QDate& day, const QTime& time) {
    additionalDate.set(day.toString(QStringLiteral("yyyy-MM-dd")));
    additionalTime.set(time.toString(QStringLiteral("HH:mm")));
    const auto rule = EditScheduleRules::followUpReservation(
        QDateTime(day, QTime(time.hour(), time.minute())), m_clock());
    additionalLevel.set(rule.level);
    additionalScheduledDate.set(rule.scheduledDate);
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
    // The end rows are copies: the order keeps its ends until a new place is picked.
    target.box.clear();
}

void UpdateInfoController::clearRouteRow(int index) {
    if (index < 0 || index >= routeStopovers.size())
        return;
    AddressPickTarget target;
    target.box = stopoverPoint(*routeStopovers[index]);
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
