#pragma once

#include "model/StopoverModel.h"
#include "platform/Rx.h"

#include <QCoroTask>

// One end of an order's route as a form holds it: the observables an address pick writes.
struct RoutePoint {
    Rx<QString>* address = nullptr;
    Rx<QString>* lat = nullptr;
    Rx<QString>* lng = nullptr;
    Rx<QString>* upper = nullptr;
    Rx<QString>* middle = nullptr;
    Rx<QString>* lower = nullptr;
    Rx<QString>* detail = nullptr;
    Rx<QString>* box = nullptr; // the text holder of the point's address box

    // Empties every field the point has.
    void clear() const {
        for (Rx<QString>* v : {address, lat, lng, upper, middle, lower, detail, box})
            if (v)
                v->set({});
    }
};

// The point a stopover row stands for: its own fields and its address box's text.
inline RoutePoint stopoverPoint(StopoverModel& row) {
    return {&row.address,
            &row.lat,
            &row.lng,
            &row.upperAddrName,
            &row.middleAddrName,
            &row.lowerAddrName,
            &row.detailAddrName,
            &row.addressText};
}

// How a form lays out the route of a service type: the two ends alone (measured directly), the
// list from the departure through the stopovers to the arrival, or no route at all.
enum class RouteLayout { Ends, Stopovers, None };

inline RouteLayout routeLayoutFor(const QString& serviceType) {
    if (keepsStopovers(serviceType))
        return RouteLayout::Stopovers;
    if (serviceType == QStringLiteral("차량탁송") || serviceType == QStringLiteral("셀프카"))
        return RouteLayout::Ends;
    return RouteLayout::None;
}

// What the address search needs of an order being entered or edited: its two ends, its
// stopover rows, its service type and its distance operations. The new-order form controller
// and the order edit controller both offer it.
class OrderRoute {
public:
    virtual ~OrderRoute() = default;

    virtual RoutePoint departurePoint() = 0;
    virtual RoutePoint arrivalPoint() = 0;
    virtual RxList<std::shared_ptr<StopoverModel>>& stopoverRows() = 0;
    virtual QString routeServiceType() const = 0;

    // The direct route, then the fares.
    virtual QCoro::Task<void> getDistance() = 0;
    // The route through the stopovers that have coordinates, then the fares.
    virtual QCoro::Task<void> getDistanceWithStopover() = 0;

    // A place picked in a route row has been written: once both ends have a latitude, the route
    // is measured again, directly for the services of two ends, else through the stopovers.
    virtual void routePointPicked() {
        if (departurePoint().lat->value().isEmpty() || arrivalPoint().lat->value().isEmpty())
            return;
        if (routeLayoutFor(routeServiceType()) == RouteLayout::Ends)
            getDistance();
        else
            getDistanceWithStopover();
    }
};
