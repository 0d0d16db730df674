#pragma once

#include "controller/GetPricing.h"
#include "controller/OrderRoute.h"
#include "model/StopoverModel.h"
#include "platform/BusyScope.h"
#include "platform/Rx.h"
#include "platform/UnlessSignalled.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

struct AddInfo;
struct AddressPickTarget;
struct UpdateInfo;

// One end of an order's route: the place (address, coordinates, four address parts), the text
// holder of its address box, and its phone with the phone box's holder.
struct RouteEnd {
    Rx<QString> address;
    Rx<QString> lat;
    Rx<QString> lng;
    Rx<QString> upper;
    Rx<QString> middle;
    Rx<QString> lower;
    Rx<QString> detail;
    Rx<QString> box;
    Rx<QString> contact;
    Rx<QString> contactBox;

    // The place as the address search writes it.
    RoutePoint point() { return {&address, &lat, &lng, &upper, &middle, &lower, &detail, &box}; }
    // The directions service's point text: longitude and latitude as they stand.
    QString pointText() const { return lng() + u',' + lat(); }

    // Takes every field of `other`, boxes included.
    void copyFrom(const RouteEnd& other);
    // Exchanges every field with `other`, boxes included.
    void exchange(RouteEnd& other);
    // A route-list row copied from the place, its box showing `boxText`.
    std::shared_ptr<StopoverModel> toRow(const QString& boxText) const;
    // Writes the place and the box text into a route-list row.
    void writeRow(StopoverModel& row) const;
    // Takes the place of a route-list row and shows the row's box text.
    void takeRow(const StopoverModel& row);
};

// Who an order is priced for: read from the order each time its fares are computed.
struct PricingParty {
    QString branchId;
    QString branchType; // "계약업체", "일반계약", "일반업체"
    QString serviceType;
    bool isRoundTrip = false;
};

// An order's route and its two fares: the ends, the stopovers, the measured distance, the way
// back, and the operations that measure and price them. Each order controller holds one; a
// follow-up order makes its own, so that measuring it never touches the order it came from.
//
// A distance belongs to the route it was measured for. When the route has changed since (a
// pick, a swap, a cleared point) and the new one cannot be measured, the distance becomes
// "실패", so that the old route's length cannot be sent with the new one; a route that is
// merely measured again keeps its distance when the directions service cannot be reached.
// Fares change only by a pricing that answers: a route that cannot be measured or priced
// leaves them, and their boxes, as they were, and a fare typed while a pricing was on its way
// stays. Only the answer of the latest measure or pricing is stored: one overtaken by a later
// request is dropped.
class PricedRoute : public QObject {
    Q_OBJECT
public:
    explicit PricedRoute(std::function<PricingParty()> party, QObject* parent = nullptr);

    RouteEnd departure;
    RouteEnd arrival;
    RxList<std::shared_ptr<StopoverModel>> stopovers;
    Rx<QString> distance;       // whole kilometres, or "실패"
    Rx<QString> returnDistance; // whole kilometres of the way back of a round trip
    Rx<QString> pay;
    Rx<QString> payForDriver;
    BusyFlag isDistanceLoading;
    BusyFlag isPricing;
    // While `distance` reads "실패": the distance it held before the route failed (empty when it
    // had none), so that the page can show what the order holds beside the failure.
    Rx<QString> distanceBeforeFailure;
    Rx<bool> noPriceInfo{false}; // the last pricing found no regional fare

    // Box holders that also receive new fares (as plain digits).
    void setFareBoxes(Rx<QString>* payBox, Rx<QString>* driverPayBox);

    // Becomes `other` run the other way: its arrival as the departure, its departure as the
    // arrival, no stopovers, and its distances and fares as a starting point.
    void takeReversed(const PricedRoute& other);

    void addStopover();
    // Ignores an index outside the list.
    void removeStopover(int index);
    // Exchanges the two ends, their boxes and phones included.
    void swapEnds();

    // The direct route, or the route through the stopovers that have coordinates, into
    // `distance`, then (with `thenPrice`) the fares. Never throws.
    QCoro::Task<void> measure(bool throughStopovers, bool thenPrice = true);
    // Through the stopovers for the service types that keep them, else the direct route.
    QCoro::Task<void> measureForServiceType();
    // The route between two coordinate pairs (latitude and longitude texts) into `distance`,
    // then the fares. False when the route could not be had.
    QCoro::Task<bool> measureBetween(QString fromLat, QString fromLng, QString toLat,
                                     QString toLng);
    // Whether measuring the way back prices the order again when its last pricing was for the
    // order as it stands (a fare typed since then gives way).
    enum class WayBackPricing { UnlessPriced, Always };
    // The same into `returnDistance`; the fares are priced with the one-way `distance`, unless
    // the last pricing was for the order as it stands (`UnlessPriced`). False, with nothing
    // changed, when the route could not be had.
    QCoro::Task<bool> measureReturn(QString fromLat, QString fromLng, QString toLat, QString toLng,
                                    WayBackPricing pricing = WayBackPricing::UnlessPriced);
    // The way back of a round trip, from the arrival to the departure, into `returnDistance`.
    QCoro::Task<bool> measureWayBack(WayBackPricing pricing = WayBackPricing::UnlessPriced);
    // True when `returnDistance` holds a way back measured (or loaded) between the ends as they
    // stand: a way back measured for other ends is another route's.
    bool returnDistanceStandsForRoute() const {
        return !returnDistance().isEmpty() && m_returnKey == endsKey();
    }
    // Whether the order is priced, and sent, as a round trip.
    bool isRoundTrip() const { return m_party && m_party().isRoundTrip; }
    // Both fares for the route as it stands. A failed route has no length and is not priced; a
    // failed pricing keeps the fares.
    QCoro::Task<void> price();

    // Empties an address box and, routed like a pick, the end it stands for; the route then has
    // no distance and no customer fare until it is measured again.
    void clearAddress(const AddressPickTarget& target);
    // Text typed into an address box is no place: the box's point, and the end it stands for,
    // show the text but lose the picked coordinates and address parts, and the distance and
    // customer fare measured for them go, as when the box is emptied.
    void addressTyped(const AddressPickTarget& target);
    // A distance or fare still on its way belongs to the route as it was before the form was
    // emptied: its answer is dropped.
    void dropPending();
    // A point of the route was emptied: the distance and the customer fare go with it, and until
    // the route is measured again its distance stands for no route.
    void forgetDistanceAndFare();

    // Ends when no measure and no pricing is on its way any more.
    QCoro::Task<void> settled();
    // True when the stored distance was measured (or loaded) for the route as it stands.
    bool distanceStandsForRoute() const { return m_distanceKey == routeKey(); }
    // True while the customer fare emptied with a point of the route has not been priced or
    // typed again.
    bool awaitsFare() const { return m_fareForgotten && pay().isEmpty(); }

    // The stored distance stands for the route as it is now (an order was loaded). A distance
    // written from outside counts as such anyway; this covers the parts loaded after it.
    void adoptDistance() {
        m_distanceKey = routeKey();
        m_returnKey = endsKey();
    }
    // The fares are a loaded order's, which no pricing here made.
    void adoptFares() {
        m_pricedFor.reset();
        m_fareForgotten = false;
    }

    // A measure or a pricing is on its way: a write waits for it (OrderRouteFields).
    bool isWorking() const { return isDistanceLoading() || isPricing(); }
    // True when `distance` is a measured length (not empty, not "실패").
    bool hasMeasuredDistance() const;
    // True when `distance` is one an order may be sent with: whole kilometres above 0. Neither
    // the failure marker of a route query nor an unmeasured route is one.
    bool hasSendableDistance() const;
    // The route between its two ends into `distance` and, for a round trip, the way back into
    // `returnDistance`, each priced; the way an order registered afresh (a follow-up, the way
    // back of another) is measured for its own direction. False when either cannot be had.
    QCoro::Task<bool> measureTrip(bool roundTrip);

    // The route list of a stopover layout: a copy of the departure (its box showing the
    // departure box), the stopover rows themselves, a copy of the arrival.
    QList<std::shared_ptr<StopoverModel>> routeList() const;
    // Applies a reordered route list: the first row becomes the departure, the last the arrival
    // and the rows between the stopovers. True when the new departure has coordinates.
    bool applyRoute(const QList<std::shared_ptr<StopoverModel>>& route);
    // The last row of a route list and the arrival take the first row's place, the arrival box
    // showing the departure box.
    void copyDepartureToArrival(const QList<std::shared_ptr<StopoverModel>>& route);

    // ---- A write of the order (a new order, a save) ----
    // None; waiting for the route (its measure, its pricing, its way back); out at the server.
    enum class WriteStage { None, WaitsForRoute, Out };
    Rx<WriteStage> writeStage{WriteStage::None};
    // The question's "취소": a write still waiting for its route is dropped and sends nothing.
    // It ends at once (the stage goes back to none), so that the next press starts a write
    // afresh, while the measure it waited for runs on. False when none waits (none runs, or it
    // is out already and can no longer be stopped).
    bool withdrawWrite();
    // The write running now (its RouteWrite), or 0 for none; one withdrawn is no longer it.
    quint64 currentWrite() const { return m_currentWrite; }
    // Awaits `work` for the write running now, unless that write is withdrawn (or the route goes)
    // first: the wait then ends at once, with nothing, and `work` (a measure, a pricing) runs on
    // to its end, storing what it finds as it would have.
    template <typename T> QCoro::Task<Unless<T>> unlessWithdrawn(QCoro::Task<T> work) {
        return unlessSignalled(std::move(work), this, &PricedRoute::writeWithdrawn);
    }

Q_SIGNALS:
    // A measure or a pricing started or ended.
    void workChanged();
    // A pricing put a new customer fare in place of `before` (which may be empty): where the
    // fare is not in sight, the page says so before it is saved.
    void repriced(const QString& before, const QString& after);
    // The write waiting for the route was withdrawn (withdrawWrite).
    void writeWithdrawn();

private:
    friend class RouteWrite;
    QString routeKey() const;
    // The two ends alone, as a way back is measured between them.
    QString endsKey() const { return departure.pointText() + u'>' + arrival.pointText(); }
    PricingInput pricingInput() const;
    QString waypoints() const;
    quint64 beginMeasure();
    // Stores what the latest measure found and prices it; true when a distance was stored.
    QCoro::Task<bool> settle(QString key, Result<QString> km, bool thenPrice = true);
    void storeDistance(const QString& km, const QString& key);
    void routeFailed(const QString& key, bool refused);
    // A route with an end still to be chosen is not asked for: it has no distance yet (not a
    // failed one).
    void notYetMeasurable(const QString& key);

    std::function<PricingParty()> m_party;
    Rx<QString>* m_payBox = nullptr;
    Rx<QString>* m_driverPayBox = nullptr;
    // The route the stored distance was measured for; empty for none.
    QString m_distanceKey;
    bool m_fareForgotten = false;
    quint64 m_latestMeasure = 0;
    quint64 m_latestPricing = 0;
    // What the fares shown were last priced for.
    std::optional<PricingInput> m_pricedFor;
    // The ends the stored way back was measured between.
    QString m_returnKey;
    quint64 m_writes = 0;
    quint64 m_currentWrite = 0;
};

// One write of an order for as long as it lives: made at the top of a save or a submission, it
// puts the route's write stage to "waiting for the route" and back to none however the write
// ends, unless it was withdrawn meanwhile (a later write may hold the stage by then). A route
// that went away meanwhile is left alone. One made while a write runs (a step of that write) is
// that write.
class RouteWrite {
public:
    explicit RouteWrite(PricedRoute& route);
    ~RouteWrite();
    RouteWrite(const RouteWrite&) = delete;
    RouteWrite& operator=(const RouteWrite&) = delete;

    // Dropped by PricedRoute::withdrawWrite() (or its route gone) before it went out.
    bool withdrawn() const;
    // The write's body goes out now: false, with nothing changed, when it was withdrawn.
    bool send();

private:
    QPointer<PricedRoute> m_route;
    quint64 m_id = 0;
    bool m_owns = false;
};

// What the user reads when a pricing put `after` in place of the fare `before` (which may be
// empty): said the same way wherever a fare changes out of sight.
QString fareChangeText(const QString& before, const QString& after);

// Writes the route into an order body: both ends (the phones without hyphens), the address
// parts, the distance and the way back's distance. The fares are the caller's.
void writeRoute(AddInfo& body, const PricedRoute& route);
void writeRoute(UpdateInfo& body, const PricedRoute& route);

// The names both order controllers give their route's observables, over the route they hold,
// and the route's ends and stopovers as the address search reaches them.
class OrderRouteFields : public OrderRoute {
protected:
    explicit OrderRouteFields(std::function<PricingParty()> party) : m_route(std::move(party)) {}

    PricedRoute m_route;

public:
    Rx<QString>& departAddress = m_route.departure.address;
    Rx<QString>& departLat = m_route.departure.lat;
    Rx<QString>& departLong = m_route.departure.lng;
    Rx<QString>& departContact = m_route.departure.contact;
    Rx<QString>& arriveAddress = m_route.arrival.address;
    Rx<QString>& arriveLat = m_route.arrival.lat;
    Rx<QString>& arriveLong = m_route.arrival.lng;
    Rx<QString>& arriveContact = m_route.arrival.contact;
    Rx<QString>& startUpperAddrName = m_route.departure.upper;
    Rx<QString>& startMiddleAddrName = m_route.departure.middle;
    Rx<QString>& startLowerAddrName = m_route.departure.lower;
    Rx<QString>& startDetailAddrName = m_route.departure.detail;
    Rx<QString>& endUpperAddrName = m_route.arrival.upper;
    Rx<QString>& endMiddleAddrName = m_route.arrival.middle;
    Rx<QString>& endLowerAddrName = m_route.arrival.lower;
    Rx<QString>& endDetailAddrName = m_route.arrival.detail;
    RxList<std::shared_ptr<StopoverModel>>& stopovers = m_route.stopovers;
    Rx<QString>& distance = m_route.distance; // whole kilometres, or "실패"
    Rx<QString>& returnDistance = m_route.returnDistance;
    Rx<QString>& pay = m_route.pay;
    Rx<QString>& payForDriver = m_route.payForDriver;

    PricedRoute& route() { return m_route; }
    const PricedRoute& route() const { return m_route; }

    // The route list of a stopover layout and what its rows' buttons do. By default the list is
    // made afresh from the route each time (the ends copied), a cleared box empties the end it
    // stands for with the distance and the customer fare, and every change that moves a point
    // measures the route again through the stopovers.
    using RouteRows = QList<std::shared_ptr<StopoverModel>>;
    virtual RouteRows routeRows() const { return m_route.routeList(); }
    // The rows are made again when one of these changes.
    virtual QList<RxBase*> routeRowSources();
    virtual void addStopover() { m_route.addStopover(); }
    virtual void removeStopover(int index) { m_route.removeStopover(index); }
    // The clear button of an address box, where the form has one.
    virtual bool offersAddressClear() const { return true; }
    virtual void clearAddress(const AddressPickTarget& target) { m_route.clearAddress(target); }
    // Text typed into an address box: only a picked place is sent (PricedRoute::addressTyped).
    void addressTyped(const AddressPickTarget& target) { m_route.addressTyped(target); }
    // A stopover row's delete button: the row goes and the route is measured again.
    void removeRouteStopover(int index);
    // The departure row's copy button: the arrival becomes the departure point.
    virtual void copyDepartureToArrival(const RouteRows& rows);
    // A dropped row: `rows` in their new order.
    virtual void reorderRoute(const RouteRows& rows);

    // An end was set from outside the route's boxes (a member's address copied as the
    // departure): a route with both ends is measured again (and priced) as a pick would; one left
    // without an end has no distance and no customer fare.
    void routeEndSet();

    // The route made ready to be saved with: the measures and pricings on their way are waited
    // for, and a route changed since its distance was measured (a cleared row, a point picked
    // while the other end had none) is measured now, the way a pick measures it. A round trip
    // (`wayBack`) has its way back measured again when it was measured for other ends or not at
    // all, or always with `WayBack::Again`. Ready when the distance then stored was measured for
    // this route and can be sent, with its way back; withdrawn, at once, when the question's
    // "취소" comes while it waits (PricedRoute::withdrawWrite) or the route goes, which sends
    // nothing and leaves what it waited for to end by itself.
    enum class Readiness { Ready, NoDistance, NoWayBack, Withdrawn };
    enum class WayBack { Own, WhenStale, Again };
    QCoro::Task<Readiness> routeReadyToSave(
        WayBack wayBack = WayBack::WhenStale,
        PricedRoute::WayBackPricing pricing = PricedRoute::WayBackPricing::UnlessPriced);

protected:
    // The route as it stands, measured (and priced where the form prices) as a pick would.
    virtual QCoro::Task<void> measureRouteAsItStands();

public:
    // OrderRoute
    RoutePoint departurePoint() override { return m_route.departure.point(); }
    RoutePoint arrivalPoint() override { return m_route.arrival.point(); }
    RxList<std::shared_ptr<StopoverModel>>& stopoverRows() override { return m_route.stopovers; }
};
