/*
 * Holds one existing order while a customer edits it, and sends it as a save, a cancellation or a
 * new order for the way back. `initData` fills the fields and records what was loaded; that
 * baseline lets a refresh spare the user's edits and lets `editedTexts` mark them. Saves and
 * cancellations share `buildUpdateInfo` and `send`, while the way back is measured on a separate
 * route and sent as an addition. The signed-in user and the labels have to be set before
 * `initData`, which reads both. Each sending method waits on the network, so after a wait it first
 * checks that the controller still exists.
 */
#include "customers/controller/CustomerUpdateController.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "controller/WriteCatalogue.h"
#include "model/OrderBodies.h"
#include "orders/controller/OrderFormRules.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"
#include "service/ServiceAdd.h"
#include "service/ServiceUpdate.h"

#include <QDate>
#include <QPointer>
#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("드라벨론");
const QString kCustomerOrderSaveFailed = QStringLiteral("수정실패");
const QString kCancelFailed = QStringLiteral("운행취소 실패");
const QString kReRegisterFailed = QStringLiteral("추가접수 실패");
const QString kNoDistance =
    QStringLiteral("거리 정보가 없어 보내지 않았습니다. 주소를 다시 검색해 거리를 계산해주세요.");

// Builds the outcome for a save stopped by the checks made before anything is sent.
SaveOutcome failed(const QString& title, QString text) {
    return {SaveOutcome::Kind::Failed, title, std::move(text)};
}

// The company's six labels; a label the company does not use is empty.
AdditionalFieldSlots::Texts labelTexts(const NamesData& names) {
    return {names.additional_info1_name.value_or(QString()),
            names.additional_info2_name.value_or(QString()),
            names.additional_info3_name.value_or(QString()),
            names.additional_info4_name.value_or(QString()),
            names.additional_info5_name.value_or(QString()),
            names.additional_info6_name.value_or(QString())};
}

// What a save or a cancellation ended with, as the customer side tells it: the server declines
// a customer's save without a word when someone changed the order meanwhile (the list is to be
// refreshed). A decline that says why is a refusal like any other.
struct Sent {
    bool changedMeanwhile = false;
    std::optional<Failure> failure; // none: saved
};

// Sorts an answer into saved, refused with a reason, or declined without one. The last sets both
// the flag and a failure, so callers have to test `changedMeanwhile` before `failure`.
Sent sentOutcome(const Result<UpdateAnswer>& result) {
    if (!result.ok())
        return {false, result.asFailure()};
    const UpdateAnswer& answer = result.value();
    if (answer.kind == UpdateAnswer::Kind::Saved)
        return {};
    if (answer.serverMessage.isEmpty())
        return {true, Failure{FailureKind::Refused, {}, QStringLiteral("declined")}};
    return {false, Failure{FailureKind::Refused, answer.serverMessage, QStringLiteral("declined")}};
}

} // namespace

CustomerUpdateController::CustomerUpdateController()
    : EditedOrderRoute([this] {
          // The fields are read each time the route asks for the party, not copied here, so
          // pricing follows the branch, type and round-trip choice as they then stand.
          return PricingParty{branchId(), regi_branch_type(), regi_type(), regi_is_return()};
      }) {
    // Gives the follow-up order a day to start from; `startReRegistration` moves it on when it has
    // gone by.
    additionalDate.set(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // A customer's orders always go out as the company's own program, whatever was stored.
    regi_program.set(kProgram);
}

CustomerUpdateController::~CustomerUpdateController() = default;

// Without this call saving, cancelling and re-registering are refused, and `initData` leaves the
// branch empty.
void CustomerUpdateController::setSignedInUser(int userId, int companyLevel, int branchId) {
    m_user = SignedInUser{userId, companyLevel, branchId};
}

// The clock is read when a follow-up order is about to be sent, to refuse a time gone by. It must
// not be empty, because calling an empty `std::function` throws.
void CustomerUpdateController::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

// Prepares the flyout: the earliest time on offer goes into the stored time and the boxes, then
// the ordinary check derives the level and the scheduled time from them. At 09:10 the boxes show
// 10 and 30.
void CustomerUpdateController::startReRegistration(const QDateTime& now) {
    using namespace CustomerReserveTime;
    const QDateTime first = calculateNextHalfHour(now, kFlyout);
    // Past 22:30 the first time the flyout offers is tomorrow's, and the day goes with it.
    const QDate kept = QDate::fromString(additionalDate(), QStringLiteral("yyyy-MM-dd"));
    // A later day picked before is kept; only an unreadable day, or one before the first offered
    // time, is replaced.
    if (!kept.isValid() || kept < first.date())
        additionalDate.set(first.date().toString(QStringLiteral("yyyy-MM-dd")));
    const QTime next = first.time();
    // The stored time is set before the check because a rejection restores the boxes from it.
    additionalTime.set(QString::number(next.hour()) + u':' + QString::number(next.minute()));
    additionalHourBox.set(next.toString(QStringLiteral("HH")));
    additionalMinuteBox.set(next.toString(QStringLiteral("mm")));
    // Today's first time equals the next half hour, so the check takes its "moved" branch, writes
    // the same time back and sets level "1". On a later day the time is accepted with level "0".
    checkReRegistrationTime(now);
}

CustomerReserveTime::Outcome
CustomerUpdateController::checkReRegistrationTime(const QDateTime& now) {
    using namespace CustomerReserveTime;
    const QDate day = QDate::fromString(additionalDate(), QStringLiteral("yyyy-MM-dd"));
    // The references are bound by position and all have the same type, so a swapped pair would
    // compile; their order has to follow `Fields`.
    return validateAndUpdateTime({additionalDate, additionalTime, additionalHourBox,
                                  additionalMinuteBox, additionalLevel, additionalScheduledDate},
                                 day, now, kFlyout);
}

CustomerReserveTime::Outcome CustomerUpdateController::pickReRegistrationDay(const QDate& day,
                                                                             const QDateTime& now) {
    // The day is written before the check and stays even when the time is rejected or the day has
    // passed; the outcome tells the caller which it was.
    additionalDate.set(day.toString(QStringLiteral("yyyy-MM-dd")));
    return checkReRegistrationTime(now);
}

CustomerReserveTime::Outcome CustomerUpdateController::setReRegistration(const QDateTime& moment,
                                                                         const QDateTime& now) {
    // Only the boxes take the new time. `additionalTime` still holds the last accepted one, which
    // the check puts back if the moment's hour is outside the flyout's range.
    additionalHourBox.set(moment.time().toString(QStringLiteral("HH")));
    additionalMinuteBox.set(moment.time().toString(QStringLiteral("mm")));
    return pickReRegistrationDay(moment.date(), now);
}

// The labels take effect with the next `initData`; the slots of an order already loaded are not
// filled again here.
void CustomerUpdateController::setAdditionalLabels(const NamesData& names) {
    m_labels = names;
}

// Puts both sides of a comparison into one form: `customerUpdateInfo` passes the values it sends
// and `heldBy` those of a listed row. A field added here has to be supplied by both, in the same
// position.
QStringList CustomerUpdateController::listedFields(
    const QString& date, const QString& time, const QString& type, const QString& carType,
    const QString& carNum, const QString& departure, const QString& arrival,
    const QString& departureContact, const QString& arrivalContact, const QString& payType,
    const QString& memo, const QString& level) {
    // A day or time given in a longer form, or a phone written otherwise, compares as sent.
    return {date.left(10),
            time.left(5),
            type,
            carType,
            carNum,
            departure,
            arrival,
            removeHyphens(departureContact),
            removeHyphens(arrivalContact),
            payType,
            memo,
            level};
}

namespace {
// A list may give the reservation as "HH:mm", with seconds, or after the day.
QString clockOf(const QString& reserved) {
    // Takes the part after the last blank and its first five characters: "10:30:00" and a day
    // followed by "10:30" both give "10:30". Text without a blank is used whole.
    return reserved.section(u' ', -1).left(5);
}
} // namespace

// True when the listed order shows what was sent. Distance and fares are not compared, so a
// difference there does not count against it.
bool CustomerUpdateController::SentSave::heldBy(const InfoListForCustomer& row) const {
    return regiId == row.regi_id &&
           listedFields(row.regi_date, row.regi_reserve_dt, row.regi_type, row.regi_car_type,
                        row.regi_car_num, row.regi_d_address, row.regi_a_address,
                        row.regi_d_contact, row.regi_a_contact, row.regi_pay_type,
                        row.regi_memo_for_customer, row.regi_level) == fields;
}

// A different modification stamp tells that the order was written since the save was built, not by
// whom; whether it holds this save's values is for `heldBy` to say.
bool CustomerUpdateController::SentSave::changedBy(const InfoListForCustomer& row) const {
    return regiId == row.regi_id && row.last_modified_time != modifiedBefore;
}

// A new order's id is not known to the sender, so it is recognised by its content among rows that
// were not listed earlier. `addAdditionalInfo` fills in the content but not `listedBefore`; that
// has to come from the caller, or an older order with the same content would match.
bool CustomerUpdateController::SentReRegistration::heldBy(const InfoListForCustomer& row) const {
    return !listedBefore.contains(row.regi_id) && row.regi_car_num == carNum &&
           row.regi_date.left(10) == day && clockOf(row.regi_reserve_dt) == clockOf(time) &&
           row.regi_d_address == departure && row.regi_a_address == arrival;
}

// Loads a listed row as the order being edited and takes the baselines that later tell an edit
// from a loaded value: `m_loaded` for the texts, `m_loadedRoundTrip` for the flag and
// `m_loadedAdditional` for the extra fields.
void CustomerUpdateController::initData(const InfoListForCustomer& row) {
    OrderEditFields::load(row, *this, route(), OrderEditFields::Customer,
                          OrderEditFields::Phones::Hyphenated, m_loaded);
    regi_is_return.set(row.regi_is_return);
    m_loadedRoundTrip = row.regi_is_return;
    route().departure.box.set(row.regi_d_address);
    route().arrival.box.set(row.regi_a_address);
    // The contact boxes copy the loaded fields rather than the row, because the load was asked for
    // hyphenated phones.
    route().departure.contactBox.set(departContact());
    route().arrival.contactBox.set(arriveContact());
    // The way back is measured when a round trip is saved, so no length from an earlier order may
    // remain here.
    returnDistance.set(QString());
    // The list gives no branch: the order is priced for the signed-in user's.
    branchId.set(m_user ? QString::number(m_user->branchId) : QString());

    returnCarNumBox.set(row.regi_return_car_num);
    const Texts labels = labelTexts(m_labels);
    fillAdditionalFields(labels,
                         {row.additional_info_1, row.additional_info_2, row.additional_info_3,
                          row.additional_info_4, row.additional_info_5, row.additional_info_6});
    // The baseline is read back after the slots are filled, so it has the same form as the texts
    // `editedTexts` compares with it.
    m_loadedAdditional = additionalInfoTexts();
    hasAdditionalInfo.set(numberOfAdditionalName() > 0);
    isAdditionalInfoOpen.set(anyAdditionalInfo());

    isCompleted.set(row.regi_level == QLatin1String("4"));
    // This remembers the round trip as the server has it, while `regi_is_return` follows the
    // user's choice; the update sends both.
    wasRoundTrip.set(row.regi_is_return);

    StopoverRows rows;
    if (keepsStopovers(row.regi_type)) {
        QList<Stopover> sorted = row.stopovers;
        // The rows are sorted on a copy by their stored order; a stable sort keeps stopovers with
        // equal numbers in the sequence the list gave them.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Stopover& a, const Stopover& b) { return a.order < b.order; });
        for (const Stopover& s : sorted)
            rows.append(StopoverModel::fromStopover(s));
    }
    stopovers.set(rows);
    // The stored distance and fares are the loaded order's.
    route().adoptDistance();
    // Adoption comes last, when the ends, the type and the stopovers already hold the loaded
    // order.
    route().adoptFares();
}

// Merges a newly listed version of the same order into the form. Fields the user left alone take
// the server's value and edited ones stay; `fields` tells which happened to each, so the boxes
// follow only where their field was taken.
void CustomerUpdateController::refreshData(const InfoListForCustomer& row) {
    const OrderEditFields::Refreshed fields =
        OrderEditFields::refresh(row, *this, route(), OrderEditFields::Customer,
                                 OrderEditFields::Phones::Hyphenated, m_loaded);
    // The boxes that show a field taken from the server show it too.
    if (fields.took(route().departure.address))
        route().departure.box.set(row.regi_d_address);
    if (fields.took(route().arrival.address))
        route().arrival.box.set(row.regi_a_address);
    if (fields.took(route().departure.contact))
        route().departure.contactBox.set(departContact());
    if (fields.took(route().arrival.contact))
        route().arrival.contactBox.set(arriveContact());
    if (fields.took(regi_return_car_num))
        returnCarNumBox.set(row.regi_return_car_num);
    // The flag is no text field and has its own baseline. This comparison has to come before the
    // baseline moves: loaded as one-way and switched to a round trip by the user, it differs and
    // keeps the user's choice, while an untouched flag takes the row's.
    if (regi_is_return() == m_loadedRoundTrip)
        regi_is_return.set(row.regi_is_return);
    m_loadedRoundTrip = row.regi_is_return;
    wasRoundTrip.set(row.regi_is_return);
    // The level is read from the field after the merge, so the mark agrees with what the form now
    // holds.
    isCompleted.set(regi_level() == QLatin1String("4"));
    // A distance the server gave for a route the user left alone is that route's.
    const bool routeTyped = fields.keeps(distance) || fields.keeps(route().departure.lat) ||
                            fields.keeps(route().departure.lng) ||
                            fields.keeps(route().arrival.lat) || fields.keeps(route().arrival.lng);
    // One kept coordinate or a kept distance is enough to withhold adoption, because the server's
    // length would then belong to a different route.
    if (!routeTyped)
        route().adoptDistance();
}

// Lists the order's texts under the labels the user sees, each with a flag saying whether it
// differs from what was loaded. Unchanged fields are included, so a caller wanting only the edits
// has to filter by the flag.
QList<CustomerUpdateController::EditedText> CustomerUpdateController::editedTexts() const {
    const auto field = [this](const QString& label, const Rx<QString>& f, const QString& text) {
        return EditedText{label, text, isUnsaved(f)};
    };
    QList<EditedText> texts = {
        field(QStringLiteral("운행날짜"), regi_date, regi_date()),
        field(QStringLiteral("출발예약시간"), regi_reserve_dt, regi_reserve_dt()),
        field(QStringLiteral("운행구분"), regi_type, regi_type()),
        {QStringLiteral("왕복여부"),
         regi_is_return() ? QStringLiteral("왕복") : QStringLiteral("편도"),
         regi_is_return() != m_loadedRoundTrip},
        field(QStringLiteral("회수차량번호"), regi_return_car_num, regi_return_car_num()),
        field(QStringLiteral("차량종류"), regi_car_type, regi_car_type()),
        field(QStringLiteral("차량번호"), regi_car_num, regi_car_num()),
        field(QStringLiteral("출발지주소"), route().departure.address, departAddress()),
        field(QStringLiteral("도착지주소"), route().arrival.address, arriveAddress()),
        field(QStringLiteral("출발지연락처"), route().departure.contact,
              removeHyphens(departContact())),
        field(QStringLiteral("도착지연락처"), route().arrival.contact,
              removeHyphens(arriveContact())),
        field(QStringLiteral("메모"), regi_memo_for_customer, regi_memo_for_customer()),
        field(QStringLiteral("결제방법"), regi_pay_type, regi_pay_type()),
    };
    const Texts values = additionalInfoTexts();
    const Texts labels = labelTexts(m_labels);
    // Slots are matched by index across labels, values and baseline; those without a label are
    // left out because the company does not use them.
    for (int i = 0; i < kSlots; ++i)
        if (!labels[i].isEmpty())
            texts.append({labels[i], values[i], values[i] != m_loadedAdditional[i]});
    return texts;
}

// Copies the current fields into an update body and sends nothing. Both the save and the
// cancellation start from it, and both refuse a missing user beforehand, so the empty id and level
// given here for that case do not go out through them.
UpdateInfo CustomerUpdateController::buildUpdateInfo() const {
    UpdateInfo u;
    OrderEditFields::write(u, *this, route(), OrderEditFields::Customer);
    u.regi_is_return = regi_is_return();
    // The server is told the earlier round-trip state beside the present one, so a switch made in
    // this edit shows in the body.
    u.isReturnAtFirst = wasRoundTrip();
    u.isAdditionalInfoOpen = anyAdditionalInfo();
    writeAdditionalInfos(u);
    u.returnPay = returnPay();
    u.myId = m_user ? QString::number(m_user->userId) : QString();
    u.isForced = false;
    u.user_compnay_level = m_user ? QString::number(m_user->companyLevel) : QString();
    // Stopover rows stay in the form when the type changes; for a type that keeps none they are
    // left out of the body.
    if (keepsStopovers(regi_type()))
        u.stopovers = stopoversForUpdate(stopovers());
    return u;
}

// The body is taken by value so that it lives in the coroutine for the whole request. An empty
// result means the controller was destroyed during the wait, and the caller has to end without
// touching a member; the request itself had already been made.
QCoro::Task<std::optional<Result<UpdateAnswer>>> CustomerUpdateController::send(UpdateInfo info) {
    QPointer<CustomerUpdateController> self(this);
    ServiceUpdate service;
    const Result<UpdateAnswer> result = co_await service.updateList(std::move(info), true);
    if (!self)
        co_return std::nullopt;
    co_return result;
}

// Saves the order in stages: user and places are checked, the distance is awaited or measured, a
// round trip gets its way back measured, and only then is the body built and sent. A withdrawal or
// the controller's end during a wait gives Ignored, and a stage that cannot be completed gives a
// failure with nothing sent.
QCoro::Task<SaveOutcome>
CustomerUpdateController::customerUpdateInfo(std::shared_ptr<SentSave> sending) {
    if (!m_user)
        co_return failed(kCustomerOrderSaveFailed,
                         QStringLiteral("로그인 정보가 없어 보내지 않았습니다."));
    QPointer<CustomerUpdateController> self(this);
    // Opened before the first wait, so that the checks further down can see a withdrawal that
    // happens while the route is being measured.
    RouteWrite write(route());
    const SaveOutcome withdrawn{SaveOutcome::Kind::Ignored, {}, {}};
    // The fare the user saw when pressing "수정": one the save changes is said with its outcome.
    const QString farePressed = pay();
    // A place cleared, or typed and never picked, is no place to send: the order keeps none
    // until one is picked, and no route is asked for without it.
    const QStringList unpicked = OrderFormRules::missingPlaces(route(), routeServiceType());
    if (!unpicked.isEmpty())
        co_return failed(kCustomerOrderSaveFailed, OrderFormRules::missingItemsText(unpicked));
    // The order goes with the length of the route it goes with: a measure still on its way is
    // waited for, and a route changed since it was measured is measured now.
    const Readiness ready = co_await routeReadyToSave(WayBack::Own);
    if (!self || ready == Readiness::Withdrawn)
        co_return withdrawn;
    if (ready != Readiness::Ready)
        co_return failed(kCustomerOrderSaveFailed, kNoDistance);
    // A round trip is saved with its way back measured and its fares priced just before.
    if (regi_is_return()) {
        // The ends are passed in reverse: the way back starts at the arrival and ends at the
        // departure.
        const QString arrivalLat = arriveLat();
        const QString arrivalLng = arriveLong();
        const QString departureLat = departLat();
        const QString departureLng = departLong();
        // A QCoro task starts when it is called, so the measuring is already under way here; the
        // next statement only limits how long the save waits for it.
        QCoro::Task<bool> measuring =
            setDistance(arrivalLat, arrivalLng, departureLat, departureLng, returnDistance);
        // Withdrawn meanwhile, the save ends at once; the way back is still stored when it comes.
        QCoro::Task<std::optional<bool>> measured = route().unlessWithdrawn(std::move(measuring));
        const std::optional<bool> back = co_await measured;
        if (!self || write.withdrawn())
            co_return withdrawn;
        // With the save still standing, a missing answer and a failed measure are treated alike:
        // no round trip goes out without its way back.
        if (!back || !*back)
            co_return failed(kCustomerOrderSaveFailed,
                             QStringLiteral("왕복 거리를 계산하지 못해 저장하지 않았습니다."));
    }
    // The last gate before sending: a write that may no longer go ends here without a message.
    if (!write.send())
        co_return withdrawn;
    isAdditionalInfoOpen.set(anyAdditionalInfo());
    // Built after all the waits, so the body carries the distance and fares as they stand after
    // measuring.
    const UpdateInfo info = buildUpdateInfo();
    // Filled in before the request, so a caller left without a clear answer can still look for
    // these values in a later list. The stamp is the one from before the save, which `changedBy`
    // needs.
    if (sending)
        *sending =
            SentSave{info.regi_id,
                     listedFields(info.regi_date, info.regi_reserve_dt, info.regi_type,
                                  info.regi_car_type, info.regi_car_num, info.regi_d_address,
                                  info.regi_a_address, info.regi_d_contact, info.regi_a_contact,
                                  info.regi_pay_type, info.regi_memo_for_customer, info.regi_level),
                     info.last_modified_time};
    const std::optional<Result<UpdateAnswer>> result = co_await send(info);
    if (!result)
        co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
    const Sent answered = sentOutcome(*result);
    // Tested first because a silent decline carries a failure as well and would otherwise be told
    // as a plain refusal.
    if (answered.changedMeanwhile)
        co_return SaveOutcome{SaveOutcome::Kind::Conflict, {}, {}};
    if (answered.failure)
        co_return SaveOutcome::notStored(kCustomerOrderSaveFailed, answered.failure->kind,
                                         answered.failure->serverMessage);
    QString text = QStringLiteral("내용을 수정했습니다.");
    // Both fares are compared without commas, so "12,000" against "12000" is no change, while
    // "12,000" against "13000" adds the sentence about the new fare.
    if (info.regi_pay != removeComma(farePressed))
        text += u' ' + fareChangeText(removeComma(farePressed), info.regi_pay);
    co_return SaveOutcome{SaveOutcome::Kind::Saved, QStringLiteral("수정성공"), text};
}

// Returns the message to show, or nothing when the reason is accepted. A reason needs at least two
// characters, so an empty or one-letter text is refused.
std::optional<ActionOutcome> CustomerUpdateController::refusedReason(const QString& reason) {
    if (reason.size() < 2)
        return ActionOutcome::failed(QStringLiteral("취소사유 입력"),
                                     QStringLiteral("취소사유를 입력해주세요."));
    return std::nullopt;
}

// Cancels by sending an ordinary update whose level and memo are replaced. The form's own level
// and memo change only once the server has accepted, so a refusal or an unclear answer leaves them
// as they were.
QCoro::Task<ActionOutcome> CustomerUpdateController::cancelOrder(QString reason) {
    if (const std::optional<ActionOutcome> refused = refusedReason(reason))
        co_return *refused;
    if (!m_user)
        co_return ActionOutcome::failed(kCancelFailed,
                                        QStringLiteral("로그인 정보가 없어 보내지 않았습니다."));
    // The cancellation is a copy: until the server takes it, the order keeps its level and memo,
    // so a second try does not prefix the memo twice and a later "수정" cannot cancel.
    UpdateInfo cancelled = buildUpdateInfo();
    // An order is cancelled whatever its route: one listed without a distance, or whose route
    // was changed here and could not be measured, goes with the distance the server holds.
    if (!route().hasSendableDistance())
        cancelled.distance = m_loaded.value(&distance);
    cancelled.regi_level = QStringLiteral("5");
    // The reason goes in front of the existing memo: reason "고장" with memo "A" gives "(취소사유: 고장)
    // A".
    cancelled.regi_memo_for_customer =
        QStringLiteral("(취소사유: ") + reason + QStringLiteral(") ") + regi_memo_for_customer();
    // Copied before the body is moved into `send`, because the form needs the same text after a
    // success.
    const QString memo = cancelled.regi_memo_for_customer;
    const std::optional<Result<UpdateAnswer>> result = co_await send(std::move(cancelled));
    if (!result)
        co_return ActionOutcome::ignored();
    const Sent sent = sentOutcome(*result);
    if (sent.changedMeanwhile)
        co_return ActionOutcome::failed(kCancelFailed,
                                        QStringLiteral("서버가 취소를 받지 않았습니다. 목록을 "
                                                       "새로고침한 뒤 다시 시도해주세요."));
    // A request that may have reached the server is told as unknown before the failure branch is
    // tried; calling it failed could lead the user to cancel an order already cancelled.
    if (sent.failure && FailureMessage::mayHaveArrived(*sent.failure))
        co_return Writes::declared(WriteId::CustomerCancel).unknownOutcome();
    if (sent.failure)
        co_return ActionOutcome::failed(
            kCancelFailed,
            QStringLiteral("운행을 취소하지 못했습니다. ") +
                FailureMessage::reason(sent.failure->kind, sent.failure->serverMessage));
    regi_level.set(QStringLiteral("5"));
    regi_memo_for_customer.set(memo);
    co_return ActionOutcome::done(QStringLiteral("운행취소 완료"),
                                  QStringLiteral("운행을 취소했습니다."));
}

// Registers the way back as a new order. The conditions are checked first, then the reversed route
// is measured and priced, and the body is built from that route, the flyout's time and this
// order's other fields. The edited order's own route is only read.
QCoro::Task<ActionOutcome>
CustomerUpdateController::addAdditionalInfo(std::shared_ptr<SentReRegistration> sent) {
    // A second press during a measurement or a running registration is dropped, so one order is
    // not sent twice. No wait lies between this test and the busy mark below, so no other call can
    // slip in between.
    if (isBusy())
        co_return ActionOutcome::ignored();
    if (!m_user)
        co_return ActionOutcome::failed(kReRegisterFailed,
                                        QStringLiteral("로그인 정보가 없어 접수하지 않았습니다."));
    if (!route().hasSendableDistance())
        co_return ActionOutcome::failed(kReRegisterFailed, kNoDistance);
    // The last word before anything goes out: an order for a time gone by would never become a
    // request, and one outside the flyout's hours is not taken.
    const QDateTime when = CustomerReserveTime::momentOf(additionalDate(), additionalTime());
    if (!when.isValid() || when <= m_clock() ||
        when.time().hour() < CustomerReserveTime::kFlyout.firstHour)
        co_return ActionOutcome::failed(
            kReRegisterFailed,
            QStringLiteral("예약시간이 지났거나 접수할 수 없는 시간이라 접수하지 않았습니다. "
                           "예약시간을 다시 선택해 주세요."));
    QPointer<CustomerUpdateController> self(this);
    const BusyScope busy(isBusy);
    // The way back is measured and priced for its own direction and address parts, on a route
    // of its own.
    const PricingParty party{branchId(), regi_branch_type(), regi_type(), regi_is_return()};
    // The party is captured by value: the way back is priced for the type and branch at the press,
    // even if the form changes during the wait.
    PricedRoute way([party] { return party; });
    way.takeReversed(route());
    const bool measured = co_await way.measureTrip(party.isRoundTrip);
    if (!self)
        co_return ActionOutcome::ignored();
    // Nothing has been sent yet at this point, so a missing length can be told as a plain failure.
    if (!measured || !way.hasSendableDistance())
        co_return ActionOutcome::failed(
            kReRegisterFailed,
            QStringLiteral("돌아오는 경로를 계산하지 못해 접수하지 않았습니다."));

    AddInfo a;
    OrderEditFields::writeFollowUp(
        a, *this, OrderEditFields::Customer, way,
        {additionalDate(), additionalTime(), additionalLevel(), additionalScheduledDate()});
    a.regi_is_return = regi_is_return();
    a.hasAdditionalInfo = anyAdditionalInfo();
    writeAdditionalInfos(a);
    a.returnPay = removeComma(returnPay());
    a.my_id = QString::number(m_user->userId);
    ServiceAdd service;
    // These values are noted before the request so that the new order can be found in a later list
    // even when the answer is lost.
    if (sent) {
        sent->carNum = a.regi_car_num;
        sent->day = a.regi_date.left(10);
        sent->time = a.regi_reserve_dt;
        sent->departure = a.regi_d_address;
        sent->arrival = a.regi_a_address;
    }
    const Result<bool> added = co_await service.addList(a);
    if (!self)
        co_return ActionOutcome::ignored();
    // Sent whole without a clear answer: told as unknown, not as a failure.
    if (FailureMessage::mayHaveArrived(added))
        co_return Writes::declared(WriteId::CustomerFollowUp).unknownOutcome();
    if (!added.ok())
        co_return ActionOutcome::failed(kReRegisterFailed,
                                        OrderEditFields::followUpFailureText(added));
    co_return ActionOutcome::done(QStringLiteral("추가접수 완료"),
                                  QStringLiteral("돌아오는 운행을 접수했습니다."));
}

// The target is only compared by address, to tell the way back from the way out; it is not written
// here. Any target other than `returnDistance` is measured as the way out. The coordinates are
// taken by value because the caller's strings may be gone while the coroutine waits.
QCoro::Task<bool> CustomerUpdateController::setDistance(QString fromLat, QString fromLng,
                                                        QString toLat, QString toLng,
                                                        Rx<QString>& target) {
    if (&target == &returnDistance)
        co_return co_await route().measureReturn(fromLat, fromLng, toLat, toLng);
    co_return co_await route().measureBetween(fromLat, fromLng, toLat, toLng);
}

QCoro::Task<void> CustomerUpdateController::setPay() {
    // There is nothing to price without a length, so the fares stay as they are.
    if (distance().isEmpty())
        co_return;
    co_await route().price();
}

QCoro::Task<void> CustomerUpdateController::getDistance() {
    // The busy mark lasts until the measure ends, and `addAdditionalInfo` ignores a press for that
    // long, so it does not start from a route still being measured.
    const BusyScope busy(isBusy);
    co_await route().measure(false);
}

QCoro::Task<void> CustomerUpdateController::getDistanceWithStopover() {
    // Marks the form busy in the same way while the route is measured through its stopovers.
    const BusyScope busy(isBusy);
    co_await route().measure(true, false);
}

// Chooses the measure by the type as well as by the rows, unlike `routePointPicked` and
// `reorderRoute`, which look only at whether there are stopovers.
QCoro::Task<void> CustomerUpdateController::measureRouteAsItStands() {
    // Stopovers left from a type that keeps them are not part of this type's route.
    if (stopovers.isEmpty() || routeLayoutFor(regi_type()) != RouteLayout::Stopovers)
        co_await getDistance();
    else
        co_await getDistanceWithStopover();
}

void CustomerUpdateController::routePointPicked() {
    if (!stopovers.isEmpty()) {
        // The returned task is dropped on purpose: a QCoro task runs from the call on and needs no
        // one waiting for it.
        getDistanceWithStopover();
        return;
    }
    setDistance(departLat(), departLong(), arriveLat(), arriveLong(), distance);
}

void CustomerUpdateController::reorderRoute(const RouteRows& rows) {
    // Rows the route does not accept start no measurement.
    if (!route().applyRoute(rows))
        return;
    if (stopovers.isEmpty())
        getDistance();
    else
        getDistanceWithStopover();
}

void CustomerUpdateController::copyDepartureToArrival(const RouteRows& rows) {
    route().copyDepartureToArrival(rows);
}

// The flag is set before measuring, because the party given to the route reads it when fares are
// priced.
void CustomerUpdateController::setRoundTrip(bool on) {
    regi_is_return.set(on);
    setDistance(departLat(), departLong(), arriveLat(), arriveLong(), distance);
}

// Only the fares are asked for again, with no new measure. Stopover rows stay in the form, so
// switching back to a type that keeps them finds them still there.
void CustomerUpdateController::pickServiceType(const QString& type) {
    regi_type.set(type);
    setPay();
}

// Names the order of the way back, if there is one. It goes by the round trip the server holds,
// not by the user's present choice, so a round trip just switched on gives none.
std::optional<int> CustomerUpdateController::returnOrderId() const {
    if (!wasRoundTrip())
        return std::nullopt;
    bool isNumber = false;
    // An empty or non-numeric id fails the conversion and gives no order rather than number 0.
    const int id = regi_return_id().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return id;
}

void CustomerUpdateController::swapAddresses() {
    // The ends are exchanged first, so the coordinates read next are already the new ones: a route
    // from A to B is measured from B to A.
    route().swapEnds();
    setDistance(departLat(), departLong(), arriveLat(), arriveLong(), distance);
}

// Writes the picked place into the chosen end, then measures. The answer tells whether the route
// has a length afterwards; with stopovers it is asked of the route, because that measure returns
// no result of its own.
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
