/*
 * Measures an order's route, prices it, and makes it ready for a write of the order. A measure
 * notes a text key of the route it asks for, stores the distance under that key and then usually
 * prices it. Measures and pricings are coroutines: each takes a number from a counter when it
 * begins and stores its answer only while that number is the latest, and the route is held through
 * a QPointer because it may go during a wait. A write has a number too, which `routeReadyToSave`
 * compares after its waits to learn whether the write was withdrawn.
 */
#include "controller/PricedRoute.h"

#include "controller/GetPricing.h"
#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "model/OrderBodies.h"
#include "platform/Log.h"
#include "service/NaAddress.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <exception>

namespace {
// `held` must be a copy, as `a` is overwritten before `b` is written. Between the two sets both
// holders have b's old value.
void exchangeValues(Rx<QString>& a, Rx<QString>& b) {
    const QString held = a();
    a.set(b());
    b.set(held);
}
} // namespace

// ---- RouteEnd ----

void RouteEnd::copyFrom(const RouteEnd& other) {
    // Only values move: the Rx holders stay the same objects, so references to them, such as those
    // in `OrderRouteFields`, remain valid.
    address.set(other.address());
    lat.set(other.lat());
    lng.set(other.lng());
    upper.set(other.upper());
    middle.set(other.middle());
    lower.set(other.lower());
    detail.set(other.detail());
    box.set(other.box());
    contact.set(other.contact());
    contactBox.set(other.contactBox());
}

// The pairs must name every field of `RouteEnd`: one left out would stay behind when the ends are
// swapped.
void RouteEnd::exchange(RouteEnd& other) {
    for (auto [mine, theirs] : {std::pair{&address, &other.address},
                                {&box, &other.box},
                                {&contact, &other.contact},
                                {&contactBox, &other.contactBox},
                                {&lat, &other.lat},
                                {&lng, &other.lng},
                                {&upper, &other.upper},
                                {&middle, &other.middle},
                                {&lower, &other.lower},
                                {&detail, &other.detail}})
        exchangeValues(*mine, *theirs);
}

std::shared_ptr<StopoverModel> RouteEnd::toRow(const QString& boxText) const {
    auto row = std::make_shared<StopoverModel>();
    writeRow(*row);
    // Comes after `writeRow`, which has just put the end's own box text here.
    row->addressText.set(boxText);
    return row;
}

// The phone and its box are not written, and `takeRow` does not read them: reordering a route list
// moves the places while the phones stay with their ends.
void RouteEnd::writeRow(StopoverModel& row) const {
    row.address.set(address());
    row.lat.set(lat());
    row.lng.set(lng());
    row.upperAddrName.set(upper());
    row.middleAddrName.set(middle());
    row.lowerAddrName.set(lower());
    row.detailAddrName.set(detail());
    row.addressText.set(box());
}

void RouteEnd::takeRow(const StopoverModel& row) {
    address.set(row.address());
    lat.set(row.lat());
    lng.set(row.lng());
    upper.set(row.upperAddrName());
    middle.set(row.middleAddrName());
    lower.set(row.lowerAddrName());
    detail.set(row.detailAddrName());
    box.set(row.addressText());
}

// ---- PricedRoute ----

PricedRoute::PricedRoute(std::function<PricingParty()> party, QObject* parent)
    : QObject(parent), m_party(std::move(party)) {
    // A distance written from outside (a loaded or copied order, a reset) stands for the route
    // as it is at that moment.
    connect(&distance, &RxBase::changed, this, [this] {
        // This runs for distances stored by `storeDistance` too, which therefore writes its own
        // key after the set.
        m_distanceKey = routeKey();
        if (distance() != NaAddress::kFailedRoute)
            distanceBeforeFailure.set(QString());
    });
    connect(&returnDistance, &RxBase::changed, this, [this] { m_returnKey = endsKey(); });
    connect(&pay, &RxBase::changed, this, [this] {
        if (!pay().isEmpty())
            m_fareForgotten = false;
    });
    // `settled` sleeps on `workChanged`, so a busy flag that did not raise it here could leave a
    // waiter asleep.
    for (BusyFlag* flag : {&isDistanceLoading, &isPricing})
        connect(flag, &RxBase::changed, this, &PricedRoute::workChanged);
}

// The boxes are not owned and must outlive any pricing that may write to them. A null pointer, the
// default, means that fare has no box.
void PricedRoute::setFareBoxes(Rx<QString>* payBox, Rx<QString>* driverPayBox) {
    m_payBox = payBox;
    m_driverPayBox = driverPayBox;
}

void PricedRoute::takeReversed(const PricedRoute& other) {
    departure.copyFrom(other.arrival);
    arrival.copyFrom(other.departure);
    stopovers.clear();
    // The ends and stopovers have to be in place first: the change handlers key both distances to
    // the route as it stands at the set.
    distance.set(other.distance());
    returnDistance.set(other.returnDistance());
    pay.set(other.pay());
    payForDriver.set(other.payForDriver());
    // The copied fares were priced for the other direction, so the next way back measured here
    // prices again even with `UnlessPriced`.
    m_pricedFor.reset();
}

void PricedRoute::addStopover() {
    stopovers.append(std::make_shared<StopoverModel>());
}

void PricedRoute::removeStopover(int index) {
    if (index < 0 || index >= stopovers.size())
        return;
    stopovers.removeAt(index);
}

// The distance is left alone, but its key no longer matches when the points differ: measured for
// `A>B`, the route now reads `B>A`, so `distanceStandsForRoute` is false until it is measured
// again.
void PricedRoute::swapEnds() {
    departure.exchange(arrival);
}

// Longitude comes first, as in `pointText`. Rows at 127.0,37.5 and 127.1,37.6 with one lacking
// coordinates between them give `127.0,37.5|127.1,37.6`; the row without a point is passed over.
QString PricedRoute::waypoints() const {
    QStringList points;
    for (const auto& row : stopovers)
        if (row->hasCoordinates())
            points << row->lng() + u',' + row->lat();
    return points.join(u'|');
}

// Stopovers count only for service types that keep them, so moving one makes the distance stale
// there and nowhere else. The key is never empty: a route without any points still gives at least
// `,>,`, which is why an empty `m_distanceKey` can stand for no route.
QString PricedRoute::routeKey() const {
    QString key = departure.pointText() + u'>' + arrival.pointText();
    if (m_party && keepsStopovers(m_party().serviceType))
        key += u'|' + waypoints();
    return key;
}

// The caller keeps the returned number and compares it with `m_latestMeasure` after its wait. If
// measure 4 is under way and measure 5 begins, the answer to 4 no longer matches and is dropped.
quint64 PricedRoute::beginMeasure() {
    // A pricing still on its way belongs to the route before this measure.
    ++m_latestPricing;
    return ++m_latestMeasure;
}

void PricedRoute::storeDistance(const QString& km, const QString& key) {
    // Has to read the old distance before it is overwritten. A second failure in a row finds the
    // marker already there and keeps the length remembered at the first.
    if (km == NaAddress::kFailedRoute && distance() != NaAddress::kFailedRoute)
        distanceBeforeFailure.set(distance());
    distance.set(km);
    // The change handler may just have stored the key of the route as it is now. The distance
    // belongs to the route that was asked for, which can differ if a point moved during the wait.
    m_distanceKey = key;
}

// Say 12 km is stored for `A>B`. If the service cannot be reached, measuring `A>B` again keeps the
// 12, but measuring `A>C` stores the failure marker. A refusal stores the marker in both cases.
void PricedRoute::routeFailed(const QString& key, bool refused) {
    const bool routeChanged = key != m_distanceKey;
    if (!refused && !routeChanged)
        return; // the stored distance is still this route's
    storeDistance(NaAddress::kFailedRoute, key);
}

// With an unchanged key the stored distance stays, so a loaded order keeps its length. Otherwise
// the distance becomes empty under the new key: it then stands for the route, yet
// `hasSendableDistance` still turns it down.
void PricedRoute::notYetMeasurable(const QString& key) {
    if (key == m_distanceKey)
        return;
    storeDistance(QString(), key);
}

QCoro::Task<void> PricedRoute::measure(bool throughStopovers, bool thenPrice) {
    const QPointer<PricedRoute> self(this);
    // A later measure still running keeps the flag up.
    const BusyScope busy(isDistanceLoading);
    // Taken before the check for unchosen ends, so that even a route that cannot be asked for yet
    // overtakes the measures and pricings begun earlier.
    const quint64 measure = beginMeasure();
    // Key and points are read together before the wait: the user may change the ends meanwhile,
    // and the answer must be filed under the route it was asked for.
    const QString key = routeKey();
    const QString start = departure.pointText();
    const QString goal = arrival.pointText();
    const QString through = waypoints();
    // An end with neither an address nor a point has not been chosen yet; an end that has one
    // but not the other is measured, and its failure shown.
    const auto unchosen = [](const RouteEnd& end) {
        return end.address().isEmpty() && end.lat().isEmpty() && end.lng().isEmpty();
    };
    if (unchosen(departure) || unchosen(arrival)) {
        notYetMeasurable(key);
        co_return;
    }
    NaAddress service;
    Result<QString> km;
    // Two statements: gcc 12 miscompiles co_await inside a conditional expression.
    if (throughStopovers)
        km = co_await service.wayPathWithStopover(start, goal, through);
    else
        km = co_await service.getDistance(start, goal);
    if (!km.ok() && km.kind() != FailureKind::Refused)
        qCWarning(lcController).noquote() << "distance not measured:" << km.error();
    // `self` is tested first because `m_latestMeasure` is a member of the route. An overtaken
    // answer is dropped whether it is a length or a failure.
    if (self && measure == m_latestMeasure)
        co_await settle(key, km, thenPrice);
}

QCoro::Task<void> PricedRoute::measureForServiceType() {
    // The same test as in `routeKey`, so the route is measured through its stopovers exactly when
    // they are part of its key. Without a party it is measured directly.
    const bool throughStopovers = m_party && keepsStopovers(m_party().serviceType);
    co_await measure(throughStopovers);
}

// The texts come by value because a coroutine keeps its parameters in its own frame, where a
// reference could outlive the caller's text.
QCoro::Task<bool> PricedRoute::measureBetween(QString fromLat, QString fromLng, QString toLat,
                                              QString toLng) {
    const QPointer<PricedRoute> self(this);
    const BusyScope busy(isDistanceLoading);
    const quint64 measure = beginMeasure();
    // The key is made from the route's own ends, not from the texts passed in, so the caller must
    // pass the coordinates of those ends for the distance to stand for the route.
    const QString key = routeKey();
    if ((fromLat.isEmpty() && fromLng.isEmpty()) || (toLat.isEmpty() && toLng.isEmpty())) {
        notYetMeasurable(key);
        co_return false;
    }
    const Result<QString> km =
        co_await NaAddress::kilometresBetween(fromLat, fromLng, toLat, toLng);
    if (!self || measure != m_latestMeasure)
        co_return false; // a later measure decides the distance
    // No distance here is a fault on the way, never the provider's refusal of a route.
    if (!km.ok()) {
        routeFailed(key, false);
        co_return false;
    }
    co_return co_await settle(key, km);
}

// The caller must already have checked that the route exists and that this measure is the latest;
// neither is checked again before the distance is stored.
QCoro::Task<bool> PricedRoute::settle(QString key, Result<QString> km, bool thenPrice) {
    if (!km.ok()) {
        routeFailed(key, km.kind() == FailureKind::Refused);
        co_return false;
    }
    const QPointer<PricedRoute> self(this);
    storeDistance(km.value(), key);
    if (thenPrice)
        co_await price();
    // Tells whether the route outlived the pricing, not whether the pricing succeeded: the
    // distance is stored either way.
    co_return !self.isNull();
}

QCoro::Task<bool> PricedRoute::measureReturn(QString fromLat, QString fromLng, QString toLat,
                                             QString toLng, WayBackPricing pricing) {
    const QPointer<PricedRoute> self(this);
    const QString key = endsKey();
    const Result<QString> km =
        co_await NaAddress::kilometresBetween(fromLat, fromLng, toLat, toLng);
    if (!km.ok() || !self)
        co_return false;
    returnDistance.set(km.value());
    // Written after the set, whose handler keys the way back to the ends as they are now rather
    // than as they were when asked.
    m_returnKey = key;
    // The fares go by the one-way distance, which the way back leaves as it was: priced already
    // for the order as it stands, pricing again could only undo a fare the user typed since.
    if (pricing == WayBackPricing::Always || !m_pricedFor || !m_party ||
        *m_pricedFor != pricingInput())
        co_await price();
    co_return !self.isNull();
}

// `m_party` must be set, which both callers check first. The result is also compared with
// `m_pricedFor` to decide whether a new pricing is due, so anything the fares depend on has to be
// in it.
PricingInput PricedRoute::pricingInput() const {
    const PricingParty party = m_party();
    PricingInput in;
    in.branchId = party.branchId;
    in.branchType = party.branchType;
    in.serviceType = party.serviceType;
    in.isRoundTrip = party.isRoundTrip;
    in.kilometres = GetPricing::kilometreNumber(distance());
    in.startUpper = departure.upper();
    in.startMiddle = departure.middle();
    in.startLower = departure.lower();
    in.startDetail = departure.detail();
    in.endUpper = arrival.upper();
    in.endMiddle = arrival.middle();
    in.endLower = arrival.lower();
    in.endDetail = arrival.detail();
    return in;
}

QCoro::Task<void> PricedRoute::price() {
    // A route the provider refused has no length; pricing it as 0 km would overwrite the fares
    // with the fares of an empty route.
    if (distance() == NaAddress::kFailedRoute || !m_party)
        co_return;
    const PricingInput in = pricingInput();

    const QPointer<PricedRoute> self(this);
    const BusyScope busy(isPricing);
    const quint64 pricing = ++m_latestPricing;
    // A fare typed (or loaded) while the answer was on its way is newer than the answer.
    const QString payBefore = pay();
    // Each fare is compared with its own earlier text. If `pay` was 50000 at the start and 60000
    // is typed during the wait, an answer of 55000 leaves the 60000, while an untouched driver
    // fare still takes its new value.
    const QString driverPayBefore = payForDriver();
    const GetPricing::Fares fares = co_await GetPricing::computeFares(in);
    if (!self || pricing != m_latestPricing || fares.outcome == GetPricing::Outcome::Failed)
        co_return;
    // Recorded even when a typed fare is kept below: the order counts as priced, so a way back
    // measured with `UnlessPriced` does not price over what the user typed.
    m_pricedFor = in;
    if (pay() == payBefore) {
        pay.set(fares.pay);
        if (m_payBox)
            m_payBox->set(fares.pay);
        if (fares.pay != payBefore)
            Q_EMIT repriced(payBefore, fares.pay);
    }
    if (payForDriver() == driverPayBefore) {
        payForDriver.set(fares.driverPay);
        if (m_driverPayBox)
            m_driverPayBox->set(fares.driverPay);
    }
    if (fares.outcome == GetPricing::Outcome::PricedWithoutRegionalFare)
        noPriceInfo.set(true);
}

// Moves both counters on, so that no running measure or pricing holds the latest number. The
// requests are not cancelled: they run to their end and keep their busy flags up until then.
void PricedRoute::dropPending() {
    beginMeasure();
}

void PricedRoute::addressTyped(const AddressPickTarget& target) {
    // A copy, since the box it is read from is itself written below.
    const QString typed = target.box.box ? (*target.box.box)() : QString();
    const auto forgetPlace = [&typed](const RoutePoint& point) {
        for (Rx<QString>* v :
             {point.lat, point.lng, point.upper, point.middle, point.lower, point.detail})
            if (v)
                v->set({});
        for (Rx<QString>* v : {point.address, point.box})
            if (v)
                v->set(typed);
    };
    forgetPlace(target.box);
    // The row is found by the identity of its text holder, not by its text, as two stopovers may
    // show the same words.
    for (const auto& row : stopovers.value())
        if (&row->addressText == target.box.box)
            row->storedWithoutPlace = false;
    // A route row may be a copy of an end: the end is what the order sends.
    if (target.isStartAddress)
        forgetPlace(departure.point());
    else if (!target.isStopover && !target.isOneway)
        forgetPlace(arrival.point());
    forgetDistanceAndFare();
}

void PricedRoute::forgetDistanceAndFare() {
    dropPending();
    distance.set({});
    pay.set({});
    if (m_payBox)
        m_payBox->set({});
    m_fareForgotten = true;
    // Cleared after `distance.set`, whose handler may have stored the present key. No route has an
    // empty key, so `distanceStandsForRoute` stays false until a distance is stored or adopted.
    m_distanceKey.clear();
}

QCoro::Task<void> PricedRoute::settled() {
    const QPointer<PricedRoute> self(this);
    // `workChanged` also comes when work starts, and a measure usually goes on to a pricing, so
    // one wake-up proves nothing and both flags are read again. With neither up, the task ends
    // without waiting.
    while (self && (isDistanceLoading() || isPricing())) {
        // One wake-up per change, however many changes come before the waiter runs again: the
        // connection goes at the first, and the promise, if the route goes first, with it.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        const QFuture<void> changed = promise->future();
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(this, &PricedRoute::workChanged, this, [promise, connection] {
            QObject::disconnect(*connection);
            promise->finish();
        });
        co_await changed;
    }
}

void PricedRoute::clearAddress(const AddressPickTarget& target) {
    dropPending();
    // The box may belong to a route-list row that is only a copy of an end (`routeList`), so the
    // end itself is emptied separately below.
    target.box.clear();
    if (target.isStartAddress)
        departure.point().clear();
    else if (!target.isStopover && !target.isOneway)
        arrival.point().clear();
    distance.set({});
    pay.set({});
}

// "12" passes; an empty text, "0", "12.5", "-3" and the failure marker do not. A row of digits too
// long for a 64-bit number converts to 0 and is turned down as well.
bool PricedRoute::hasSendableDistance() const {
    const QString& km = distance();
    if (km.isEmpty())
        return false;
    for (QChar c : km)
        if (c < u'0' || c > u'9')
            return false;
    return km.toLongLong() > 0;
}

QCoro::Task<bool> PricedRoute::measureWayBack(WayBackPricing pricing) {
    const QString departureLat = departure.lat();
    const QString departureLng = departure.lng();
    const QString arrivalLat = arrival.lat();
    const QString arrivalLng = arrival.lng();
    co_return co_await measureReturn(arrivalLat, arrivalLng, departureLat, departureLng, pricing);
}

// The two directions run one after the other: the first prices the order, so the way back finds it
// priced as it stands and need not price again. False also comes when a later measure overtook the
// first.
QCoro::Task<bool> PricedRoute::measureTrip(bool roundTrip) {
    const QPointer<PricedRoute> self(this);
    const QString departureLat = departure.lat();
    const QString departureLng = departure.lng();
    const QString arrivalLat = arrival.lat();
    const QString arrivalLng = arrival.lng();
    const bool measured =
        co_await measureBetween(departureLat, departureLng, arrivalLat, arrivalLng);
    if (!self || !measured)
        co_return false;
    if (!roundTrip)
        co_return true;
    co_return co_await measureWayBack();
}

bool PricedRoute::withdrawWrite() {
    if (writeStage() != WriteStage::WaitsForRoute)
        return false;
    // Cleared before the signal: waiters woken by `writeWithdrawn` compare this number to learn
    // that their write is over.
    m_currentWrite = 0;
    writeStage.set(WriteStage::None);
    Q_EMIT writeWithdrawn();
    return true;
}

RouteWrite::RouteWrite(PricedRoute& route) : m_route(&route) {
    // A write already begun (by the step that led to this one) stays the one write.
    if (route.writeStage() != PricedRoute::WriteStage::None) {
        // Shares the running write's number but does not own it, so the destructor of this inner
        // object leaves the stage to the outer one.
        m_id = route.m_currentWrite;
        return;
    }
    m_owns = true;
    // Numbers start at 1, which leaves 0 free to mean that no write runs.
    m_id = ++route.m_writes;
    route.m_currentWrite = m_id;
    route.writeStage.set(PricedRoute::WriteStage::WaitsForRoute);
}

RouteWrite::~RouteWrite() {
    // If write 1 was withdrawn and write 2 has begun, the end of 1 finds the number 2 here and
    // leaves the stage alone. The same test covers a route that is gone, so `m_route` can be used
    // below.
    if (!m_owns || withdrawn())
        return;
    m_route->m_currentWrite = 0;
    m_route->writeStage.set(PricedRoute::WriteStage::None);
}

bool RouteWrite::withdrawn() const {
    return !m_route || m_route->m_currentWrite != m_id;
}

bool RouteWrite::send() {
    if (withdrawn())
        return false;
    // From this stage on `withdrawWrite` refuses, as it only drops a write that still waits for
    // its route.
    m_route->writeStage.set(PricedRoute::WriteStage::Out);
    return true;
}

namespace {
// One template serves both body types, which need only share these field names. A route field that
// both must send is added here once.
template <typename Body> void writeRouteInto(Body& b, const PricedRoute& r) {
    b.regi_d_address = r.departure.address();
    b.regi_d_lat = r.departure.lat();
    b.regi_d_long = r.departure.lng();
    b.regi_d_contact = removeHyphens(r.departure.contact());
    b.regi_a_address = r.arrival.address();
    b.regi_a_lat = r.arrival.lat();
    b.regi_a_long = r.arrival.lng();
    b.regi_a_contact = removeHyphens(r.arrival.contact());
    b.distance = r.distance();
    b.returnDistance = r.returnDistance();
    b.start_upperAddrName = r.departure.upper();
    b.start_middleAddrName = r.departure.middle();
    b.start_lowerAddrName = r.departure.lower();
    b.start_detailAddrName = r.departure.detail();
    b.end_upperAddrName = r.arrival.upper();
    b.end_middleAddrName = r.arrival.middle();
    b.end_lowerAddrName = r.arrival.lower();
    b.end_detailAddrName = r.arrival.detail();
}
} // namespace

QString fareChangeText(const QString& before, const QString& after) {
    const StringNumberFormatter money;
    return before.isEmpty()
               ? QStringLiteral("운행요금을 %1원으로 계산했습니다.").arg(money.format(after))
               : QStringLiteral("운행요금이 %1원에서 %2원으로 바뀌었습니다.")
                     .arg(money.format(before), money.format(after));
}

void writeRoute(AddInfo& body, const PricedRoute& route) {
    writeRouteInto(body, route);
    // A way back left from a round trip switched off is no part of a one-way order.
    if (!route.isRoundTrip())
        body.returnDistance.clear();
}

void writeRoute(UpdateInfo& body, const PricedRoute& route) {
    writeRouteInto(body, route);
}

// Weaker than `hasSendableDistance`: a distance of "0" counts as measured here but cannot be sent.
bool PricedRoute::hasMeasuredDistance() const {
    return !distance().isEmpty() && distance() != NaAddress::kFailedRoute;
}

// The end rows are copies, so edits to them reach the order only when written back, as
// `applyRoute` does. The stopover rows are shared with the order, and a change to one is a change
// to the route.
QList<std::shared_ptr<StopoverModel>> PricedRoute::routeList() const {
    QList<std::shared_ptr<StopoverModel>> route;
    route << departure.toRow(departure.box());
    route << stopovers.value();
    route << arrival.toRow(arrival.box());
    return route;
}

bool PricedRoute::applyRoute(const QList<std::shared_ptr<StopoverModel>>& route) {
    if (route.size() < 2)
        return false;
    // Dragging S to the front of A, S, B gives S, A, B: S becomes the departure, A's row the only
    // stopover, and B stays the arrival. With two rows the stopovers end up empty.
    departure.takeRow(*route.first());
    arrival.takeRow(*route.last());
    // The end rows may be copies or former stopovers; the middle rows become the order's own.
    stopovers.set(route.mid(1, route.size() - 2));
    return !departure.lat().isEmpty() && !departure.lng().isEmpty();
}

void PricedRoute::copyDepartureToArrival(const QList<std::shared_ptr<StopoverModel>>& route) {
    if (route.size() < 2)
        return;
    arrival.takeRow(*route.first());
    // Replaces the first row's box text, which `takeRow` has just shown; the last row is then
    // written from the arrival so that list and order agree.
    arrival.box.set(departure.box());
    arrival.writeRow(*route.last());
}

// Boxes and phones are not among the sources, so a change to those alone does not have the rows
// made again. The pointers lead into `m_route` and last only as long as this object.
QList<RxBase*> OrderRouteFields::routeRowSources() {
    QList<RxBase*> sources;
    for (RouteEnd* end : {&m_route.departure, &m_route.arrival})
        sources << &end->address << &end->lat << &end->lng << &end->upper << &end->middle
                << &end->lower << &end->detail;
    sources << &m_route.stopovers;
    return sources;
}

void OrderRouteFields::removeRouteStopover(int index) {
    // Called through the virtual method, so a controller's own way of removing a row applies here
    // too. The measure is then started without being waited for.
    removeStopover(index);
    getDistanceWithStopover();
}

void OrderRouteFields::copyDepartureToArrival(const RouteRows& rows) {
    m_route.copyDepartureToArrival(rows);
    getDistanceWithStopover();
}

void OrderRouteFields::reorderRoute(const RouteRows& rows) {
    if (m_route.applyRoute(rows))
        getDistanceWithStopover();
}

// Both coordinates are required here, whereas `measure` also tries an end that has only an
// address.
void OrderRouteFields::routeEndSet() {
    const auto placed = [](const RouteEnd& end) {
        return !end.lat().isEmpty() && !end.lng().isEmpty();
    };
    if (!placed(m_route.departure) || !placed(m_route.arrival)) {
        m_route.forgetDistanceAndFare();
        return;
    }
    measureRouteAsItStands();
}

QCoro::Task<void> OrderRouteFields::measureRouteAsItStands() {
    if (routeLayoutFor(routeServiceType()) == RouteLayout::Ends)
        co_await getDistance();
    else
        co_await getDistanceWithStopover();
}

QCoro::Task<OrderRouteFields::Readiness>
OrderRouteFields::routeReadyToSave(WayBack wayBack, PricedRoute::WayBackPricing pricing) {
    // Works in order: wait for running work, measure if the distance is another route's, check the
    // distance, then see to the way back. After each wait `stopped` is asked before the route is
    // touched. A `RouteWrite` should be alive during the call, since only a write that waits for
    // its route can be withdrawn.
    const QPointer<PricedRoute> alive(&m_route);
    // Gone or withdrawn while it waited: nothing is sent either way. Each wait ends at once then,
    // whatever it waits for: the measure or pricing runs on and the route keeps what it finds,
    // but the write is over, so that the page is free again and the next press starts afresh.
    const quint64 write = m_route.currentWrite();
    // Comparing numbers rather than testing for 0 also catches a write that was withdrawn and
    // already followed by a new one.
    const auto stopped = [&alive, write] { return !alive || alive->currentWrite() != write; };
    QCoro::Task<void> settling = m_route.settled();
    QCoro::Task<bool> settled = m_route.unlessWithdrawn(std::move(settling));
    co_await settled;
    if (stopped())
        co_return Readiness::Withdrawn;
    if (!m_route.distanceStandsForRoute()) {
        QCoro::Task<void> measuring = measureRouteAsItStands();
        QCoro::Task<bool> measured = m_route.unlessWithdrawn(std::move(measuring));
        co_await measured;
        if (stopped())
            co_return Readiness::Withdrawn;
        // Another measure may have overtaken this one while it ran, so whatever is still under way
        // is waited for before the distance is judged.
        QCoro::Task<void> settlingAgain = m_route.settled();
        QCoro::Task<bool> settledAgain = m_route.unlessWithdrawn(std::move(settlingAgain));
        co_await settledAgain;
        if (stopped())
            co_return Readiness::Withdrawn;
    }
    // Both tests are needed: the first fails when the route changed again during the waits, the
    // second when the distance belongs to this route but is empty, zero or failed.
    if (!m_route.distanceStandsForRoute() || !m_route.hasSendableDistance())
        co_return Readiness::NoDistance;
    // `WayBack::Own` never leads to a measure here, `WhenStale` does so only if the ends have
    // changed or nothing is stored, and `Again` does so for every round trip.
    const bool wayBackDue =
        m_route.isRoundTrip() &&
        (wayBack == WayBack::Again ||
         (wayBack == WayBack::WhenStale && !m_route.returnDistanceStandsForRoute()));
    if (wayBackDue) {
        // Awaited itself because `measureReturn` raises no distance flag, so `settled` alone would
        // not wait for its query.
        QCoro::Task<bool> measuringWayBack = m_route.measureWayBack(pricing);
        QCoro::Task<std::optional<bool>> wayBackMeasured =
            m_route.unlessWithdrawn(std::move(measuringWayBack));
        const std::optional<bool> measured = co_await wayBackMeasured;
        if (stopped())
            co_return Readiness::Withdrawn;
        if (!measured || !*measured)
            co_return Readiness::NoWayBack;
        // The pricing the way back may have started belongs to this write too.
        QCoro::Task<void> pricingWayBack = m_route.settled();
        QCoro::Task<bool> priced = m_route.unlessWithdrawn(std::move(pricingWayBack));
        co_await priced;
        if (stopped())
            co_return Readiness::Withdrawn;
    }
    co_return Readiness::Ready;
}
