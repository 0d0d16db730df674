#include "customers/controller/CustomerUpdateController.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "model/OrderBodies.h"
#include "platform/Log.h"
#include "service/ServiceAdd.h"
#include "service/ServiceUpdate.h"

#include <QDate>
#include <QPointer>
#include <algorithm>

namespace {

const QString kSaveFailed = QStringLiteral("수정실패");
const QString kCancelFailed = QStringLiteral("운행취소 실패");
const QString kReRegisterFailed = QStringLiteral("추가접수 실패");
const QString kNoDistance =
    QStringLiteral("거리 정보가 없어 보내지 않았습니다. 주소를 다시 검색해 거리를 계산해주세요.");

QString phoneForm(const QString& text) {
    return NumberFormatter().format(text);
}

QString timeOrMidnight(const QString& time) {
    return time.isEmpty() ? QStringLiteral("00:00") : time;
}

SaveOutcome failed(const QString& title, QString text) {
    return {SaveOutcome::Kind::Failed, title, std::move(text)};
}

// The server declines a customer's save without a word when someone changed the order
// meanwhile: the list is to be refreshed. A refusal that says why, another status and every
// other failure are said as they are.
bool wasChangedMeanwhile(const UpdateResult& result) {
    return result.wasDeclined() && result.serverMessage().isEmpty();
}

} // namespace

CustomerUpdateController::CustomerUpdateController()
    : EditedOrderRoute([this] {
          return PricingParty{branchId(), regi_branch_type(), regi_type(), regi_is_return()};
      }) {
    additionalDate.set(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

CustomerUpdateController::~CustomerUpdateController() = default;

void CustomerUpdateController::setSignedInUser(int userId, int companyLevel, int branchId) {
    m_user = SignedInUser{userId, companyLevel, branchId};
}

void CustomerUpdateController::startReRegistration(const QDateTime& now) {
    using namespace CustomerReserveTime;
    const QDate kept = QDate::fromString(additionalDate(), QStringLiteral("yyyy-MM-dd"));
    if (!kept.isValid() || kept < now.date())
        additionalDate.set(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    const QTime next = calculateNextHalfHour(now, kFlyout).time();
    additionalTime.set(QString::number(next.hour()) + u':' + QString::number(next.minute()));
    additionalHourBox.set(next.toString(QStringLiteral("HH")));
    additionalMinuteBox.set(next.toString(QStringLiteral("mm")));
    checkReRegistrationTime(now);
}

CustomerReserveTime::Outcome
CustomerUpdateController::checkReRegistrationTime(const QDateTime& now) {
    using namespace CustomerReserveTime;
    const QDate day = QDate::fromString(additionalDate(), QStringLiteral("yyyy-MM-dd"));
    return validateAndUpdateTime({additionalDate, additionalTime, additionalHourBox,
                                  additionalMinuteBox, additionalLevel, additionalScheduledDate},
                                 day, now, kFlyout);
}

CustomerReserveTime::Outcome CustomerUpdateController::pickReRegistrationDay(const QDate& day,
                                                                             const QDateTime& now) {
    additionalDate.set(day.toString(QStringLiteral("yyyy-MM-dd")));
    return checkReRegistrationTime(now);
}

CustomerReserveTime::Outcome CustomerUpdateController::setReRegistration(const QDateTime& moment,
                                                                         const QDateTime& now) {
    additionalHourBox.set(moment.time().toString(QStringLiteral("HH")));
    additionalMinuteBox.set(moment.time().toString(QStringLiteral("mm")));
    return pickReRegistrationDay(moment.date(), now);
}

void CustomerUpdateController::setAdditionalLabels(const NamesData& names) {
    m_labels = names;
}

void CustomerUpdateController::initData(const InfoListForCustomer& row) {
    regi_id.set(row.regi_id);
    regi_name.set(row.regi_name);
    regi_company.set(row.regi_company);
    regi_company_branch.set(row.regi_company_branch);
    regi_branch_type.set(row.regi_branch_type);
    regi_contact.set(phoneForm(row.regi_contact));
    regi_car_type.set(row.regi_car_type);
    regi_car_num.set(row.regi_car_num);
    regi_type.set(row.regi_type);
    regi_date.set(row.regi_date);
    regi_is_return.set(row.regi_is_return);
    regi_return_id.set(row.regi_return_id);
    regi_return_car_num.set(row.regi_return_car_num);
    regi_reserve_dt.set(row.regi_reserve_dt);
    departAddress.set(row.regi_d_address);
    arriveAddress.set(row.regi_a_address);
    route().departure.box.set(row.regi_d_address);
    route().arrival.box.set(row.regi_a_address);
    departContact.set(phoneForm(row.regi_d_contact));
    arriveContact.set(phoneForm(row.regi_a_contact));
    route().departure.contactBox.set(departContact());
    route().arrival.contactBox.set(arriveContact());
    regi_depart_time.set(timeOrMidnight(row.regi_depart_time));
    regi_arrive_time.set(timeOrMidnight(row.regi_arrive_time));
    regi_depart_km.set(row.regi_depart_km);
    regi_arrive_km.set(row.regi_arrive_km);
    pay.set(row.regi_pay);
    regi_pay_plus.set(row.regi_pay_plus);
    payForDriver.set(row.regi_pay_for_driver);
    regi_pay_type.set(row.regi_pay_type);
    regi_level.set(row.regi_level);
    regi_post_date.set(row.regi_post_date);
    departLat.set(row.regi_d_lat);
    departLong.set(row.regi_d_long);
    arriveLat.set(row.regi_a_lat);
    arriveLong.set(row.regi_a_long);
    distance.set(row.distance);
    returnDistance.set(QString());
    user_id.set(row.user_id.value_or(QString()));
    regi_fuel.set(row.regi_fuel);
    regi_misc.set(row.regi_misc);
    regi_rent.set(row.regi_rent);
    scheduled_date.set(row.scheduled_date.value_or(QString()));
    regi_user_id.set(row.regi_user_id);
    regi_memo_for_customer.set(row.regi_memo_for_customer);
    user_name.set(row.user_name.value_or(QString()));
    user_contact.set(phoneForm(row.user_contact.value_or(QString())));
    company_id.set(row.company_id);
    last_modified_time.set(row.last_modified_time);
    startUpperAddrName.set(row.start_upperAddrName);
    startMiddleAddrName.set(row.start_middleAddrName);
    startLowerAddrName.set(row.start_lowerAddrName);
    startDetailAddrName.set(row.start_detailAddrName);
    endUpperAddrName.set(row.end_upperAddrName);
    endMiddleAddrName.set(row.end_middleAddrName);
    endLowerAddrName.set(row.end_lowerAddrName);
    endDetailAddrName.set(row.end_detailAddrName);
    // The list gives no branch: the order is priced for the signed-in user's.
    branchId.set(m_user ? QString::number(m_user->branchId) : QString());

    returnCarNumBox.set(row.regi_return_car_num);
    const Texts labels = {m_labels.additional_info1_name.value_or(QString()),
                          m_labels.additional_info2_name.value_or(QString()),
                          m_labels.additional_info3_name.value_or(QString()),
                          m_labels.additional_info4_name.value_or(QString()),
                          m_labels.additional_info5_name.value_or(QString()),
                          m_labels.additional_info6_name.value_or(QString())};
    fillAdditionalFields(labels,
                         {row.additional_info_1, row.additional_info_2, row.additional_info_3,
                          row.additional_info_4, row.additional_info_5, row.additional_info_6});
    hasAdditionalInfo.set(numberOfAdditionalName() > 0);
    isAdditionalInfoOpen.set(anyAdditionalInfo());

    isCompleted.set(row.regi_level == QLatin1String("4"));
    wasRoundTrip.set(row.regi_is_return);

    StopoverRows rows;
    if (keepsStopovers(row.regi_type)) {
        QList<Stopover> sorted = row.stopovers;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Stopover& a, const Stopover& b) { return a.order < b.order; });
        for (const Stopover& s : sorted)
            rows.append(StopoverModel::fromStopover(s));
    }
    stopovers.set(rows);
    // The stored distance is the loaded route's.
    route().adoptDistance();
}

QList<CustomerUpdateController::EditedText> CustomerUpdateController::editedTexts() const {
    QList<EditedText> texts = {
        {QStringLiteral("운행날짜"), regi_date()},
        {QStringLiteral("출발예약시간"), regi_reserve_dt()},
        {QStringLiteral("운행구분"), regi_type()},
        {QStringLiteral("왕복여부"),
         regi_is_return() ? QStringLiteral("왕복") : QStringLiteral("편도")},
        {QStringLiteral("회수차량번호"), regi_return_car_num()},
        {QStringLiteral("차량종류"), regi_car_type()},
        {QStringLiteral("차량번호"), regi_car_num()},
        {QStringLiteral("출발지주소"), departAddress()},
        {QStringLiteral("도착지주소"), arriveAddress()},
        {QStringLiteral("출발지연락처"), removeHyphens(departContact())},
        {QStringLiteral("도착지연락처"), removeHyphens(arriveContact())},
        {QStringLiteral("메모"), regi_memo_for_customer()},
        {QStringLiteral("결제방법"), regi_pay_type()},
    };
    const Texts values = additionalInfoTexts();
    const Texts labels = {m_labels.additional_info1_name.value_or(QString()),
                          m_labels.additional_info2_name.value_or(QString()),
                          m_labels.additional_info3_name.value_or(QString()),
                          m_labels.additional_info4_name.value_or(QString()),
                          m_labels.additional_info5_name.value_or(QString()),
                          m_labels.additional_info6_name.value_or(QString())};
    for (int i = 0; i < kSlots; ++i)
        if (!labels[i].isEmpty())
            texts.append({labels[i], values[i]});
    return texts;
}

std::optional<SaveOutcome> CustomerUpdateController::unsendable() const {
    if (!m_user)
        return failed(kSaveFailed, QStringLiteral("로그인 정보가 없어 보내지 않았습니다."));
    if (!route().hasSendableDistance())
        return failed(kSaveFailed, kNoDistance);
    return std::nullopt;
}

UpdateInfo CustomerUpdateController::buildUpdateInfo() const {
    UpdateInfo u;
    u.regi_id = regi_id();
    u.regi_date = regi_date();
    u.regi_user_id = regi_user_id();
    u.regi_type = regi_type();
    u.regi_car_type = regi_car_type();
    u.regi_car_num = regi_car_num();
    u.regi_reserve_dt = regi_reserve_dt();
    u.regi_is_return = regi_is_return();
    u.regi_return_id = regi_return_id();
    u.regi_return_car_num = regi_return_car_num();
    writeRoute(u, route());
    u.regi_pay_type = regi_pay_type();
    u.regi_pay = pay();
    u.regi_pay_plus = regi_pay_plus();
    u.regi_pay_for_driver = payForDriver();
    u.regi_fuel = regi_fuel();
    u.regi_misc = regi_misc();
    u.regi_rent = regi_rent();
    u.regi_depart_time = regi_depart_time();
    u.regi_depart_km = regi_depart_km();
    u.regi_arrive_time = regi_arrive_time();
    u.regi_arrive_km = regi_arrive_km();
    u.regi_program = QStringLiteral("드라벨론");
    u.regi_level = regi_level();
    u.regi_memo_for_customer = regi_memo_for_customer();
    u.scheduled_date = scheduled_date();
    u.userName = user_name();
    u.userContact = removeHyphens(user_contact());
    u.isReturnAtFirst = wasRoundTrip();
    u.isAdditionalInfoOpen = anyAdditionalInfo();
    writeAdditionalInfos(u);
    u.company_id = company_id();
    u.returnPay = returnPay();
    u.myId = m_user ? QString::number(m_user->userId) : QString();
    u.last_modified_time = last_modified_time();
    u.isForced = false;
    u.user_compnay_level = m_user ? QString::number(m_user->companyLevel) : QString();
    if (keepsStopovers(regi_type()))
        u.stopovers = stopoversForUpdate(stopovers());
    return u;
}

QCoro::Task<std::optional<UpdateResult>> CustomerUpdateController::send(UpdateInfo info) {
    QPointer<CustomerUpdateController> self(this);
    ServiceUpdate service;
    const UpdateResult result = co_await service.updateList(std::move(info), true);
    if (!self)
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<SaveOutcome> CustomerUpdateController::customerUpdateInfo() {
    if (const std::optional<SaveOutcome> refused = unsendable())
        co_return *refused;
    QPointer<CustomerUpdateController> self(this);
    // A round trip is saved with its way back measured and its fares priced just before.
    if (regi_is_return()) {
        const QString arrivalLat = arriveLat();
        const QString arrivalLng = arriveLong();
        const QString departureLat = departLat();
        const QString departureLng = departLong();
        const bool back = co_await setDistance(arrivalLat, arrivalLng, departureLat, departureLng,
                                               returnDistance);
        if (!self)
            co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
        if (!back)
            co_return failed(kSaveFailed,
                             QStringLiteral("왕복 거리를 계산하지 못해 저장하지 않았습니다."));
    }
    isAdditionalInfoOpen.set(anyAdditionalInfo());
    const UpdateInfo info = buildUpdateInfo();
    const std::optional<UpdateResult> result = co_await send(info);
    if (!result)
        co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
    if (wasChangedMeanwhile(*result))
        co_return SaveOutcome{SaveOutcome::Kind::Conflict, {}, {}};
    if (!result->isUpdated())
        co_return SaveOutcome::notStored(kSaveFailed, result->failure(), result->serverMessage());
    co_return SaveOutcome{SaveOutcome::Kind::Saved, QStringLiteral("수정성공"),
                          QStringLiteral("내용을 수정했습니다.")};
}

QCoro::Task<SaveOutcome> CustomerUpdateController::cancelOrder(QString reason) {
    if (reason.size() < 2)
        co_return failed(QStringLiteral("취소사유 입력"),
                         QStringLiteral("취소사유를 입력해주세요."));
    if (const std::optional<SaveOutcome> refused = unsendable())
        co_return failed(kCancelFailed, refused->text);
    // The cancellation is a copy: until the server takes it, the order keeps its level and memo,
    // so a second try does not prefix the memo twice and a later "수정" cannot cancel.
    UpdateInfo cancelled = buildUpdateInfo();
    cancelled.regi_level = QStringLiteral("5");
    cancelled.regi_memo_for_customer =
        QStringLiteral("(취소사유: ") + reason + QStringLiteral(") ") + regi_memo_for_customer();
    const QString memo = cancelled.regi_memo_for_customer;
    const std::optional<UpdateResult> result = co_await send(std::move(cancelled));
    if (!result)
        co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
    if (wasChangedMeanwhile(*result))
        co_return failed(kCancelFailed, QStringLiteral("서버가 취소를 받지 않았습니다. 목록을 "
                                                       "새로고침한 뒤 다시 시도해주세요."));
    if (!result->isUpdated())
        co_return failed(kCancelFailed,
                         QStringLiteral("운행을 취소하지 못했습니다. ") +
                             FailureMessage::reason(result->failure(), result->serverMessage()));
    regi_level.set(QStringLiteral("5"));
    regi_memo_for_customer.set(memo);
    co_return SaveOutcome{SaveOutcome::Kind::Saved, QStringLiteral("운행취소 완료"),
                          QStringLiteral("운행을 취소했습니다.")};
}

QCoro::Task<ActionOutcome> CustomerUpdateController::addAdditionalInfo() {
    if (isBusy())
        co_return ActionOutcome::ignored();
    if (!m_user)
        co_return ActionOutcome::failed(kReRegisterFailed,
                                        QStringLiteral("로그인 정보가 없어 접수하지 않았습니다."));
    if (!route().hasSendableDistance())
        co_return ActionOutcome::failed(kReRegisterFailed, kNoDistance);
    QPointer<CustomerUpdateController> self(this);
    const BusyScope busy(isBusy);
    // The way back is measured and priced for its own direction and address parts, on a route
    // of its own.
    const PricingParty party{branchId(), regi_branch_type(), regi_type(), regi_is_return()};
    PricedRoute way([party] { return party; });
    way.takeReversed(route());
    const bool measured = co_await way.measureTrip(party.isRoundTrip);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!measured || !way.hasSendableDistance())
        co_return ActionOutcome::failed(
            kReRegisterFailed,
            QStringLiteral("돌아오는 경로를 계산하지 못해 접수하지 않았습니다."));

    AddInfo a;
    a.regi_date = additionalDate();
    a.regi_user_id = regi_user_id();
    a.regi_type = regi_type();
    a.regi_return_car_num = regi_return_car_num();
    a.regi_car_type = regi_car_type();
    a.regi_car_num = regi_car_num();
    a.regi_reserve_dt = additionalTime();
    a.regi_is_return = regi_is_return();
    writeRoute(a, way);
    a.regi_pay_type = regi_pay_type();
    a.regi_pay = removeComma(way.pay());
    a.regi_pay_for_driver = removeComma(way.payForDriver());
    a.regi_rent = removeComma(regi_rent());
    a.regi_program = QStringLiteral("드라벨론");
    a.regi_level = additionalLevel();
    a.regi_memo_for_customer = regi_memo_for_customer();
    a.scheduled_date = additionalScheduledDate();
    a.company_id = company_id();
    a.hasAdditionalInfo = anyAdditionalInfo();
    writeAdditionalInfos(a);
    a.returnPay = removeComma(returnPay());
    a.branch_id = branchId();
    a.my_id = QString::number(m_user->userId);
    ServiceAdd service;
    const bool added = co_await service.addList(a);
    if (!self)
        co_return ActionOutcome::ignored();
    if (!added)
        co_return ActionOutcome::failed(kReRegisterFailed,
                                        QStringLiteral("서버가 추가접수를 받지 않았습니다."));
    co_return ActionOutcome::done(QStringLiteral("추가접수 완료"),
                                  QStringLiteral("돌아오는 운행을 접수했습니다."));
}

QCoro::Task<bool> CustomerUpdateController::setDistance(QString fromLat, QString fromLng,
                                                        QString toLat, QString toLng,
                                                        Rx<QString>& target) {
    if (&target == &returnDistance)
        co_return co_await route().measureReturn(fromLat, fromLng, toLat, toLng);
    co_return co_await route().measureBetween(fromLat, fromLng, toLat, toLng);
}

QCoro::Task<void> CustomerUpdateController::setPay() {
    if (distance().isEmpty())
        co_return;
    co_await route().price();
}

QCoro::Task<void> CustomerUpdateController::getDistance() {
    const BusyScope busy(isBusy);
    co_await route().measure(false);
}

QCoro::Task<void> CustomerUpdateController::getDistanceWithStopover() {
    const BusyScope busy(isBusy);
    co_await route().measure(true);
}

void CustomerUpdateController::setRoundTrip(bool on) {
    regi_is_return.set(on);
    setDistance(departLat(), departLong(), arriveLat(), arriveLong(), distance);
}

void CustomerUpdateController::pickServiceType(const QString& type) {
    regi_type.set(type);
    setPay();
}

std::optional<int> CustomerUpdateController::returnOrderId() const {
    if (!wasRoundTrip())
        return std::nullopt;
    bool isNumber = false;
    const int id = regi_return_id().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return id;
}

void CustomerUpdateController::swapAddresses() {
    route().swapEnds();
    setDistance(departLat(), departLong(), arriveLat(), arriveLong(), distance);
}

QCoro::Task<bool> CustomerUpdateController::pickEndAddress(POI place, bool departure) {
    writePlace((departure ? route().departure : route().arrival).point(), place);
    if (!stopovers.isEmpty()) {
        co_await getDistanceWithStopover();
        co_return route().hasMeasuredDistance();
    }
    const QString departureLat = departLat();
    const QString departureLng = departLong();
    const QString arrivalLat = arriveLat();
    const QString arrivalLng = arriveLong();
    co_return co_await setDistance(departureLat, departureLng, arrivalLat, arrivalLng, distance);
}
