/*
 * Holds the state of an order form and turns it into a registered order. The form is filled from
 * the signed-in user or a user record, the route is measured and priced through `m_route`, and
 * `addInfo` waits for a ready route before it builds an `AddInfo` and sends it through `ordering`.
 * New members go a similar way through `addingMember`. A send with an unclear outcome leaves a
 * copy, which `readListedOrders` and `readMembers` match against lists read later. Coroutines that
 * touch the form after a request hold a `QPointer`, since the controller may be gone by then.
 */
#include "orders/controller/AddInfoController.h"

#include "model/DateTimeUtils.h"

#include "controller/InputFormatters.h"
#include "model/JsonRead.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/OrderFormRules.h"
#include "platform/BusyScope.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/AddNewCustomerService.h"
#include "service/CheckHasAdditionalInfoService.h"
#include "service/FailureMessage.h"
#include "service/ServiceAdd.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <exception>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString today(const QDateTime& now) {
    return now.date().toString(kDateFormat);
}

// Only a route of at least one whole kilometre is worth an order; "0", "실패", "" and any other
// text are refused.
bool isOrderableDistance(const QString& distance) {
    // A sign, a point or a comma fails the pattern, so "-4", "3.5" and "1,200" are refused.
    // `toLongLong` gives 0 for a number too large for it, so that is refused too.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(distance).hasMatch() && distance.toLongLong() > 0;
}

// A user record value that must be a JSON text; ends the prefill otherwise.
struct PrefillStopped {
    QString key;
};

// Throws instead of converting: a number, a null or a missing key ends the prefill, while an empty
// text passes.
QString recordText(const QJsonObject& record, const QString& key) {
    const QJsonValue v = record.value(key);
    if (!v.isString())
        throw PrefillStopped{key};
    return v.toString();
}

// The user's own value unless it is empty, then the branch's.
QString ownOrBranch(const QJsonObject& record, const QString& ownKey, const QString& branchKey) {
    // The own key must hold a text even when that text is empty. The branch's key is read only in
    // that case, so a record with an own value may lack it.
    const QString own = recordText(record, ownKey);
    return own.isEmpty() ? recordText(record, branchKey) : own;
}
} // namespace

// The base gets a function instead of values, so the pricing party is read from the form as it
// stands at the time of the call. `date` starts from the system time, and a clock given later
// through `setClock` leaves this first date as it was.
AddInfoController::AddInfoController()
    : OrderRouteFields([this] {
          return PricingParty{branchId(), memberType(), serviceType(), isRoundTrip()};
      }),
      date(today(QDateTime::currentDateTime())),
      m_clock([] { return QDateTime::currentDateTime(); }) {}

void AddInfoController::onInit() {
    Controller::onInit();
    // Reacts to changes of the member type only. The prefills set `memberType` before they call
    // `prefillEnds`, so the payment method chosen there comes last.
    connect(&memberType, &RxBase::changed, this, [this] {
        const QString type = memberType();
        payType.set(type == QStringLiteral("계약업체") || type == QStringLiteral("일반계약")
                        ? QStringLiteral("업체결제")
                        : QStringLiteral("현금결제"));
    });
}

void AddInfoController::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

// Returns the time alone and moves `date` as a side effect when the next slot falls on another
// day. A caller that also resets the date must do that first, or the move to tomorrow is lost.
QString AddInfoController::calculateNextHalfHour() {
    const QDateTime now = m_clock();
    const QDateTime next = OrderFormRules::nextHalfHour(now);
    // Past 22:30 the next bookable time is tomorrow's; keeping today's date would book a moment
    // that has already passed.
    if (next.date() != now.date())
        date.set(next.date().toString(kDateFormat));
    return next.time().toString(QStringLiteral("HH:mm"));
}

// Both resets put the order itself back to how a new controller has it; the payment method and
// the level are each reset's own.
void AddInfoController::resetOrder() {
    // Pending route work belongs to the order being cleared, so it is let go before the fields
    // change.
    m_route.dropPending();
    date.set(today(m_clock()));
    resetAll(serviceType, carType, carNum, isRoundTrip, returnId, returnCarNum, departAddress,
             departLat, departLong, departContact, arriveAddress, arriveLat, arriveLong,
             arriveContact, distance, pay, payPlus, payForDriver, rent, program, memoForOffice,
             memoForCustomer, memoForDriver);
    emptyAll(additionalInfos());
    resetAll(returnDistance, returnPay, scheduledDate);
    stopovers.clear();
    resetAll(departContactBox, arriveContactBox, returnCarNumController, carNumController,
             carTypeController, driverPayController, memoForCustomerController);
}

void AddInfoController::reSet() {
    resetOrder();
    // Must follow `resetOrder`, which puts `date` on today; late in the evening this call moves it
    // on to tomorrow.
    reserveTime.set(calculateNextHalfHour());
    resetAll(payType, level, requesterId, numberOfAdditionalName, showAdditionalInfo, driverName,
             driverContact, companyName, memberType, branchName, companyId, branchId, customerName,
             requesterContact, hasAdditionalInfo);
    emptyAll(additionalNames());
    resetAll(companyNameController, branchNameController, customerNameController,
             customerContactController, driverContactController, driverNameController,
             reserveHourController, reserveMinuteController, departAddressBox, arriveAddressBox,
             memoForDriverController, memoForOfficeController);
    // Comes last, once the fields have their starting values. This snapshot is what
    // `hasUnregisteredInput` compares with, so a form just reset does not count as typed input.
    markUntyped();
}

// The requester, the booking time and the boxes the customer forms prefill stay.
void AddInfoController::reSetForCustomer() {
    resetOrder();
    // `resetOrder` leaves the payment method and the level alone, so the customer form's own
    // defaults are set here, where `reSet` goes back to those of a new controller.
    payType.set(QStringLiteral("업체결제"));
    level.set(QStringLiteral("1"));
    resetAll(endUpperAddrName, endMiddleAddrName, endLowerAddrName, endDetailAddrName);
    emptyAll(additionalInfoControllers());
}

void AddInfoController::prefillBooking() {
    const QString time = calculateNextHalfHour();
    reserveTime.set(time);
    // "09:30" gives "09" and "30" for the two boxes. A missing half is read as an empty text and
    // padded to "00", so a time without a colon does not fail here.
    const QStringList parts = time.split(u':');
    reserveHourController.set(parts.value(0).rightJustified(2, u'0'));
    reserveMinuteController.set(parts.value(1).rightJustified(2, u'0'));

    level.set(QStringLiteral("1"));
    program.set(QStringLiteral("드라벨론"));
}

void AddInfoController::prefillEnds(const QString& branchType) {
    // The default is the opposite of the one in `onInit`: a type that neither place names gives
    // "업체결제" here and "현금결제" there.
    payType.set(branchType == QStringLiteral("일반업체") ? QStringLiteral("현금결제")
                                                         : QStringLiteral("업체결제"));
    // The arrival fields and their box are emptied together, so no earlier destination stays
    // beside the new departure.
    for (Rx<QString>* f :
         {&arriveAddress, &arriveLat, &arriveLong, &endUpperAddrName, &endMiddleAddrName,
          &endLowerAddrName, &endDetailAddrName, &arriveAddressBox})
        f->set({});
}

// Fields are set as they are read, with no rollback. If `BranchType` is not a text, for example,
// the booking, company name, requester and branch name are already set when this returns false.
bool AddInfoController::prefillFromUserRecord(const QJsonObject& user) {
    try {
        prefillBooking();

        companyName.set(recordText(user, QStringLiteral("CompanyName")));
        // `User` keeps its ids as integers while the form keeps texts, so ids are converted and
        // not held to the text rule of `recordText`.
        requesterId.set(JsonRead::textForm(user, QStringLiteral("user_id")));
        branchName.set(recordText(user, QStringLiteral("BranchName")));
        memberType.set(recordText(user, QStringLiteral("BranchType")));
        companyId.set(JsonRead::textForm(user, QStringLiteral("CompanyID")));
        branchId.set(JsonRead::textForm(user, QStringLiteral("BranchID")));

        departAddress.set(
            ownOrBranch(user, QStringLiteral("user_address"), QStringLiteral("BranchAddress")));
        departLat.set(ownOrBranch(user, QStringLiteral("user_address_lat"),
                                  QStringLiteral("BranchAddressLat")));
        departLong.set(ownOrBranch(user, QStringLiteral("user_address_long"),
                                   QStringLiteral("BranchAddressLong")));
        startUpperAddrName.set(ownOrBranch(user, QStringLiteral("userUpperAddrName"),
                                           QStringLiteral("branchesUpperAddrName")));
        startMiddleAddrName.set(ownOrBranch(user, QStringLiteral("userMiddleAddrName"),
                                            QStringLiteral("branchesMiddleAddrName")));
        startLowerAddrName.set(ownOrBranch(user, QStringLiteral("userLowerAddrName"),
                                           QStringLiteral("branchesLowerAddrName")));
        startDetailAddrName.set(ownOrBranch(user, QStringLiteral("userDetailAddrName"),
                                            QStringLiteral("branchesDetailAddrName")));
        departAddressBox.set(departAddress());
        prefillEnds(recordText(user, QStringLiteral("BranchType")));
        return true;
    } catch (const PrefillStopped& stopped) {
        qCWarning(lcController).noquote() << "user record without a text value:" << stopped.key;
        return false;
    }
}

// The same prefill as `prefillFromUserRecord`, but from a typed `User`, so no value can stop it
// half-way. It then also asks for the company's additional fields.
QCoro::Task<void> AddInfoController::readyForCustomer(User u) {
    // For the operating company's office nothing is prefilled and no request is made.
    if (u.CompanyLevel == 0)
        co_return;
    prefillBooking();
    companyName.set(u.CompanyName);
    requesterId.set(QString::number(u.user_id));
    branchName.set(u.BranchName);
    memberType.set(u.BranchType);
    companyId.set(QString::number(u.CompanyID));
    branchId.set(QString::number(u.BranchID));
    const auto ownOrBranch = [](const QString& own, const QString& branch) {
        return own.isEmpty() ? branch : own;
    };
    departAddress.set(ownOrBranch(u.user_address, u.BranchAddress));
    departLat.set(ownOrBranch(u.user_address_lat, u.BranchAddressLat));
    departLong.set(ownOrBranch(u.user_address_long, u.BranchAddressLong));
    startUpperAddrName.set(ownOrBranch(u.userUpperAddrName, u.branchesUpperAddrName));
    startMiddleAddrName.set(ownOrBranch(u.userMiddleAddrName, u.branchesMiddleAddrName));
    startLowerAddrName.set(ownOrBranch(u.userLowerAddrName, u.branchesLowerAddrName));
    startDetailAddrName.set(ownOrBranch(u.userDetailAddrName, u.branchesDetailAddrName));
    departAddressBox.set(departAddress());
    prefillEnds(u.BranchType);
    const QString company = companyId();
    co_await checkHasInfo(company);
}

void AddInfoController::prepareForCustomer(const User& signedInUser) {
    // A `QCoro::Task` starts running at once, so the form is already prefilled when this returns;
    // the answer about additional fields comes later.
    QCoro::connect(readyForCustomer(signedInUser), this, [] {});
}

QCoro::Task<void> AddInfoController::readyForCustomerNewWindow(QJsonObject userRecord) {
    // The result is not looked at because the prefill logs its own failure. No request for
    // additional fields follows, unlike in `readyForCustomer`.
    prefillFromUserRecord(userRecord);
    co_return;
}

QCoro::Task<void> AddInfoController::checkHasInfo(QString companyIdText) {
    const QPointer<AddInfoController> self(this);
    CheckHasAdditionalInfoService service;
    const Result<AdditionalInfoLabels> answer =
        co_await service.checkHasAdditionalInfo(companyIdText);
    if (!self) // removed while the request ran
        co_return;
    const AdditionalInfoLabels& reply = answer.value();
    // An unreadable reply changes nothing: the flag and the labels stay as they were.
    if (!reply.readable) {
        qCWarning(lcController).noquote() << "additional fields reply unreadable";
        co_return;
    }
    hasAdditionalInfo.set(reply.hasInfo);
    if (reply.hasInfo) {
        // The labels are packed into the first slots, in the company's order.
        packAdditionalNames(reply.labels);
    } else {
        numberOfAdditionalName.set(0);
        // `buildAddInfo` writes the additional values whatever the flag says, so values typed
        // under a former company's labels are emptied here.
        emptyAll(additionalInfos());
    }
}

QCoro::Task<void> AddInfoController::lookUpCarType(CurrentListController* orders,
                                                   QString carNumber) {
    const QPointer<AddInfoController> self(this);
    // Either one can go during the request: the form to be filled, or the list that the answer is
    // read from.
    const QPointer<CurrentListController> list(orders);
    const QString anyUser = QStringLiteral("0");
    const QString byCarNumber = QStringLiteral("carNum");
    // The answer is not returned but left in `currentList`, so it is read from there after the
    // wait.
    co_await orders->getCurrentList(anyUser, carNumber, byCarNumber);
    if (!self || !list)
        co_return;
    // A car type the user typed stays unless the orders found name one.
    const QString found = OrderFormRules::carTypeFound(list->currentList.value());
    if (found.isEmpty())
        co_return;
    carType.set(found);
    carTypeController.set(found);
}

QCoro::Task<void> AddInfoController::swapLocations() {
    m_route.swapEnds();
    // Without a distance nothing has been measured, so a swap alone starts no request. With one,
    // the route is measured again for the new direction.
    if (!distance().isEmpty())
        co_await setPay();
}

QCoro::Task<void> AddInfoController::getDistance() {
    co_await m_route.measure(false);
}

QCoro::Task<void> AddInfoController::getDistanceWithStopover() {
    co_await m_route.measure(true);
}

QCoro::Task<bool> AddInfoController::getReturnDistance(QString fromLat, QString fromLng,
                                                       QString toLat, QString toLng) {
    co_return co_await m_route.measureReturn(fromLat, fromLng, toLat, toLng);
}

QCoro::Task<void> AddInfoController::getPay() {
    co_await m_route.price();
}

// Starts from the measuring step, where `getPay` asks for the price alone.
QCoro::Task<void> AddInfoController::setPay() {
    co_await m_route.measureForServiceType();
}

// The stopovers are the caller's choice: `addInfo` passes none for a service type that keeps none,
// while `entered` passes those in the form whatever the type.
AddInfo AddInfoController::buildAddInfo(const QString& myId,
                                        QList<Stopover> stopoversToSend) const {
    AddInfo a;
    a.regi_date = date();
    a.regi_user_id = requesterId();
    a.regi_type = serviceType();
    a.regi_return_car_num = returnCarNum();
    a.regi_car_type = carType();
    a.regi_car_num = carNum();
    a.regi_reserve_dt = reserveTime();
    a.regi_is_return = isRoundTrip();
    a.regi_return_id = returnId();
    writeRoute(a, m_route);
    a.regi_pay_type = payType();
    a.regi_pay = removeComma(pay());
    a.regi_pay_plus = removeComma(payPlus());
    a.regi_pay_for_driver = removeComma(payForDriver());
    a.regi_rent = removeComma(rent());
    a.regi_program = program();
    a.regi_level = level();
    a.regi_memo_for_office = memoForOffice();
    a.regi_memo_for_customer = memoForCustomer();
    a.regi_memo_for_driver = memoForDriver();
    a.scheduled_date = scheduledDate();
    a.company_id = companyId();
    a.hasAdditionalInfo = hasAdditionalInfo();
    writeAdditionalInfos(a);
    a.returnPay = returnPay();
    a.user_name = driverName();
    a.user_contact = removeHyphens(driverContact());
    a.branch_id = branchId();
    a.my_id = myId;
    a.stopovers = std::move(stopoversToSend);
    return a;
}

namespace {
const QString kOrderFailed = QStringLiteral("운행 접수 실패");

// An order not registered, and why when known.
ActionOutcome orderFailed(const QString& reason) {
    const QString failed = QStringLiteral("운행 접수가 실패하였습니다.");
    return ActionOutcome::failed(kOrderFailed, reason.isEmpty() ? failed : failed + u' ' + reason);
}

// The order in a few words, as the user finds it in a list: car number, day and time, departure
// and arrival.
QString orderName(const AddInfo& o) {
    // Empty parts are left out, so a missing car number leaves no stray comma. If only the
    // departure "A" is known, the route part still reads "A → ".
    QStringList parts;
    const QString when = QString(o.regi_date + u' ' + o.regi_reserve_dt).trimmed();
    for (const QString& part : {o.regi_car_num, when})
        if (!part.isEmpty())
            parts << part;
    if (!o.regi_d_address.isEmpty() || !o.regi_a_address.isEmpty())
        parts << o.regi_d_address + QStringLiteral(" → ") + o.regi_a_address;
    return parts.join(QStringLiteral(", "));
}
} // namespace

// Tells `ordering` which presses concern the same order. The line break keeps neighbouring fields
// apart, so "1" and "23" differ from "12" and "3". A change of memo, payment or stopovers alone
// leaves the key the same.
QString AddInfoController::orderKey() const {
    return QStringList{carNum(), date(), reserveTime(), departAddress(), arriveAddress()}.join(
        u'\n');
}

QCoro::Task<ActionOutcome> AddInfoController::addInfo(QString myId) {
    // A second press while the first order is on its way must not register it twice.
    if (isAddingInfo())
        co_return ActionOutcome::ignored();
    const QPointer<AddInfoController> self(this);
    // Held until the coroutine ends, on whichever path, so it covers the wait for the route as
    // well as the send.
    const BusyScope busy(m_addingInfo);

    RouteWrite write(m_route);
    // The order goes with the length and fares of the route it goes with: a measure or pricing
    // still on its way is waited for, a route changed since it was measured is measured now, and
    // a round trip's way back is measured for its ends at the press.
    const Readiness ready = co_await routeReadyToSave(WayBack::Again);
    // `self` is tested first, because no member may be touched once the controller is gone.
    if (!self || ready == Readiness::Withdrawn)
        co_return ActionOutcome::ignored();
    // Has a message of its own: trying again later may help here, while the refusal below asks for
    // a new address search.
    if (ready == Readiness::NoWayBack)
        co_return orderFailed(QStringLiteral("왕복 거리를 계산하지 못해 접수하지 않았습니다. 잠시 "
                                             "후 다시 시도해 주세요."));
    // Until now the flag may only say that the company has labels. It has to be set anew before
    // `buildAddInfo` copies it into the order.
    hasAdditionalInfo.set(anyAdditionalInfo());
    // A ready route is not enough: one measured as "0" is refused too.
    if (ready != Readiness::Ready || !isOrderableDistance(distance())) {
        qCWarning(lcController).noquote() << "order refused, distance:" << distance();
        co_return orderFailed(QStringLiteral("거리 정보가 없어 접수하지 않았습니다. 주소를 다시 "
                                             "검색해 거리를 계산해 주세요."));
    }
    // Asked after the refusals and just before the order is built; a false ends the press without
    // a message.
    if (!write.send())
        co_return ActionOutcome::ignored();
    // The stopovers as they stand once the route is ready: a row picked while it was measured
    // is sent with the distance measured through it.
    const QList<Stopover> toSend =
        keepsStopovers(serviceType()) ? stopoversForNewOrder(stopovers.value()) : QList<Stopover>();
    const AddInfo order = buildAddInfo(myId, toSend);
    const QString key = orderKey();
    const QString name = orderName(order);
    // The lambda keeps its own copy of the order, so edits made while it is on its way do not
    // change what is sent. The key and the name come from the same moment.
    WritePath::Send send = [this, order] { return sendOrder(order); };
    QCoro::Task<ActionOutcome> run = ordering.run(key, name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return outcome;
}

QCoro::Task<WriteAnswer> AddInfoController::sendOrder(AddInfo order) {
    const QPointer<AddInfoController> self(this);
    // Copied before the wait. A list read meanwhile adds to `m_listedIds`, and it may already show
    // this very order, which must not count as listed before.
    const QSet<QString> listedBefore = m_listedIds;
    const QDateTime sentAt = m_clock();
    // The form at the time of sending, by which `readListedOrders` can tell whether the user has
    // changed it since.
    const QByteArray typed = entered();
    ServiceAdd service;
    const Result<bool> added = co_await service.addList(order);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Sent whole without a clear answer: told as unknown, not as a failure, and looked for in
    // the lists read from now on.
    if (FailureMessage::mayHaveArrived(added))
        co_return WriteAnswer::of(ordering.declaration().unknownOutcome(),
                                  SentOrder{order, listedBefore, sentAt, typed});
    // An unclear outcome has been dealt with above, so this is a plain failure with its reason. A
    // false answer below brings no reason, hence the empty text.
    if (!added.ok())
        co_return WriteAnswer{orderFailed(FailureMessage::reason(added))};
    if (!added.value())
        co_return WriteAnswer{orderFailed(QString())};
    // The form now shows a registered order, so `hasUnregisteredInput` turns false until something
    // in it changes.
    markUntyped();
    co_return WriteAnswer{ActionOutcome::done(QStringLiteral("운행 접수 성공"),
                                              QStringLiteral("운행이 접수되었습니다."))};
}

QByteArray AddInfoController::entered() const {
    // The snapshot is the order as it would be built, written as JSON bytes, with no sender since
    // that is not typed. A form field that the order does not carry therefore does not count as
    // input.
    AddInfo now = buildAddInfo(QString(), stopoversForNewOrder(stopovers.value()));
    // Set by the company's labels as they arrive, not by the user.
    now.hasAdditionalInfo = false;
    return now.toJson().toJson();
}

void AddInfoController::markUntyped() {
    m_untyped = entered();
}

bool AddInfoController::hasUnregisteredInput() const {
    return entered() != m_untyped;
}

void AddInfoController::readListedOrders(const QList<ListedOrder>& listed) {
    using Shown = WritePath::Shown;
    // Taken once before the copies are gone through, since the form is the same for all of them.
    const QByteArray typed = entered();
    bool formHeld = false;
    ordering.readShows([&listed, &typed, &formHeld](const UnclearCopy& copy) {
        const SentOrder* sent = copy.sentAs<SentOrder>();
        // A copy without a match is reported as not covered, not as absent: the list may come from
        // a search by another car number and so proves nothing about it.
        if (!sent || std::none_of(listed.begin(), listed.end(),
                                  [sent](const ListedOrder& l) { return isSentOrder(l, *sent); }))
            return Shown::NotCovered;
        // Stays true once one copy equals the form, as several can be matched in one pass. An
        // order typed since the send differs from them all and remains unregistered input.
        formHeld = formHeld || typed == sent->entered;
        return Shown::Holds;
    });
    if (formHeld)
        markUntyped(); // the form shows an order the server holds
    // Ids only accumulate, and later sends take them as their `listedBefore`. Copies already
    // waiting keep the set they were sent with.
    for (const ListedOrder& l : listed)
        m_listedIds.insert(l.id);
}

bool AddInfoController::isSentOrder(const ListedOrder& listed, const SentOrder& sent) {
    const AddInfo& o = sent.sent;
    // An id seen before the send cannot be the new order, however alike the two are.
    if (sent.listedBefore.contains(listed.id))
        return false;
    // An order registered well before this one went out is an older one of the same route, even
    // with the server's clock a little off.
    constexpr qint64 kClockSlackSeconds = 30 * 60;
    // Lists give it as local text or in the server's UTC form.
    QDateTime posted = QDateTime::fromString(listed.postDate, Qt::ISODateWithMs);
    // When the ISO form does not fit, the first 19 characters are tried with `kstFormat`, so
    // whatever follows them is ignored.
    if (!posted.isValid())
        posted = QDateTime::fromString(listed.postDate.left(19),
                                       QLatin1String(DateTimeUtils::kstFormat));
    // Counts from the posting to the send. Posted at 10:00 and sent at 10:31 gives 1860, above
    // 1800, so it is refused; sent at 10:30 gives exactly 1800 and passes. A posting later than
    // the send gives a negative number and passes, as does a time that cannot be read.
    if (posted.isValid() && posted.secsTo(sent.sentAt) > kClockSlackSeconds)
        return false;
    // A list that carries no such memo counts as agreeing. One that gives an empty memo agrees
    // only with an order sent without it.
    const auto sameMemo = [](const std::optional<QString>& listedMemo, const QString& sentMemo) {
        return !listedMemo || *listedMemo == sentMemo;
    };
    // A list may give the day as a timestamp and the time with seconds.
    return listed.carNum == o.regi_car_num && listed.day.left(10) == o.regi_date.left(10) &&
           listed.time.section(u' ', -1).left(5) == o.regi_reserve_dt.left(5) &&
           listed.departure == o.regi_d_address && listed.arrival == o.regi_a_address &&
           listed.serviceType == o.regi_type && listed.carType == o.regi_car_type &&
           listed.payType == o.regi_pay_type &&
           listed.memoForCustomer == o.regi_memo_for_customer &&
           sameMemo(listed.memoForOffice, o.regi_memo_for_office) &&
           sameMemo(listed.memoForDriver, o.regi_memo_for_driver);
}

// Only loads a list that may show the order; the matching is done in `readListedOrders`. The
// newest unclear copy alone decides what is searched for.
QCoro::Task<void> AddInfoController::lookForUnclearOrder(CurrentListController* orders) {
    const QList<UnclearCopy>& copies = ordering.unclearCopies();
    const SentOrder* latest = copies.isEmpty() ? nullptr : copies.last().sentAs<SentOrder>();
    if (!latest)
        co_return;
    const QString anyUser = QStringLiteral("0");
    // Copied out of `latest`, which points into the list of copies, so nothing depends on that
    // list during the wait.
    const QString carNumber = latest->sent.regi_car_num;
    const QString byCarNumber = QStringLiteral("carNum");
    // Without a car number there is nothing to search by, so the last list is read again.
    if (carNumber.isEmpty())
        co_await orders->reloadLast();
    else
        co_await orders->getCurrentList(anyUser, carNumber, byCarNumber);
}

// The number goes in without hyphens, so typing it either way gives the same key and counts as the
// same member.
QString AddInfoController::newCustomerKey() const {
    return QStringList{branchId(), branchName(), customerName(), removeHyphens(requesterContact())}
        .join(u'\n');
}

QCoro::Task<ActionOutcome> AddInfoController::addNewCustomer() {
    // A double click would register the member twice.
    if (isAddingCustomer())
        co_return ActionOutcome::ignored();
    // The member as the user finds them in "회원정보", the number as the box shows it.
    const QString name = customerName() + QStringLiteral(", ") +
                         NumberFormatter().format(removeHyphens(requesterContact()));
    // Nothing is captured but the controller: `sendNewCustomer` reads the form itself when it is
    // run, where an order is fixed beforehand.
    WritePath::Send send = [this] { return sendNewCustomer(); };
    QCoro::Task<ActionOutcome> run = addingMember.run(newCustomerKey(), name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    co_return outcome;
}

QCoro::Task<WriteAnswer> AddInfoController::sendNewCustomer() {
    const QPointer<AddInfoController> self(this);
    AddNewCustomerService service;
    // The values are copied before the request, so the record kept for an unclear outcome holds
    // what was sent even if the form is edited meanwhile.
    const QString company = companyId();
    const auto companyNameText = companyName();
    const auto branch = branchId();
    const auto branchNameText = branchName();
    const auto customer = customerName();
    const auto contact = removeHyphens(requesterContact());
    const auto member = memberType();
    // Taken before the wait for the same reason as in `sendOrder`: a member list read meanwhile
    // may already show the new member.
    const QSet<QString> listedBefore = m_membersListed;
    const Result<NewCustomer> added = co_await service.addNewCustomer(
        company, companyNameText, branch, branchNameText, customer, contact, member);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Name, number and the ids known before are what `readMembers` needs to find the member later.
    if (FailureMessage::mayHaveArrived(added))
        co_return WriteAnswer::of(addingMember.declaration().unknownOutcome(),
                                  SentMember{customer, contact, listedBefore});
    if (!added.ok()) {
        // A refusal is said in the server's own words ("이미 등록된 전화번호입니다.").
        const bool saidWhy =
            added.kind() == FailureKind::Refused && !added.serverMessage().isEmpty();
        co_return WriteAnswer{ActionOutcome::failed(
            QStringLiteral("회원 신규등록 실패"),
            QStringLiteral("회원 신규등록에 실패하였습니다. 실패메세지: ") +
                (saidWhy ? added.serverMessage() : FailureMessage::reason(added)))};
    }
    // The order is sent for the member just registered, in the branch the server gave them.
    requesterId.set(added.value().userId);
    branchId.set(added.value().branchId);
    co_return WriteAnswer{
        ActionOutcome::done(QStringLiteral("회원 신규등록 성공"),
                            QStringLiteral("회원 신규등록에 성공하였습니다. 운행접수를 "
                                           "계속해주세요."))};
}

void AddInfoController::readMembers(const QList<InfoDatum>& members) {
    using Shown = WritePath::Shown;
    const QString shownName = customerName();
    const QString shownPhone = removeHyphens(requesterContact());
    // Points into `members`, so it is used only within this call.
    const InfoDatum* shownMember = nullptr;
    addingMember.readShows([&](const UnclearCopy& copy) {
        const SentMember* sent = copy.sentAs<SentMember>();
        const InfoDatum* found = nullptr;
        // The loop does not stop at a match, so the last fitting member in the list is the one
        // taken.
        for (const InfoDatum& m : members)
            if (sent && !sent->listedBefore.contains(m.user_id) && m.user_name == sent->name &&
                removeHyphens(m.user_phone_number) == sent->phone)
                found = &m;
        if (!found)
            return Shown::NotCovered;
        // The user may have moved on to another customer. The copy is settled either way, but the
        // form's ids change only if it still shows the same name and number.
        if (sent->name == shownName && sent->phone == shownPhone)
            shownMember = found;
        return Shown::Holds;
    });
    // The form still shows that member: the order is sent for them.
    if (shownMember) {
        requesterId.set(shownMember->user_id);
        companyId.set(shownMember->CompanyID);
        branchId.set(shownMember->BranchID);
    }
    // Added after the copies have been checked; members seen now count as already listed for later
    // registrations.
    for (const InfoDatum& m : members)
        m_membersListed.insert(m.user_id);
}
