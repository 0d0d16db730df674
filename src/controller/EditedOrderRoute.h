#pragma once

#include "controller/PricedRoute.h"
#include "model/POI.h"

#include <QCoroTask>

// The route of an existing order as an edit tab changes it: besides the route and its fares
// (OrderRouteFields), the service type that decides its layout, the exchange of its two ends
// and a place picked for one end. The desk's order editor and the customer's both offer it, so
// one address section serves both edit tabs.
class EditedOrderRoute : public OrderRouteFields {
protected:
    using OrderRouteFields::OrderRouteFields;

public:
    virtual Rx<QString>& serviceTypeField() = 0;
    // Exchanges departure and arrival, then measures the new route without waiting.
    virtual void swapAddresses() = 0;
    // A place picked in an end's search dialog: written into that end, then the route between
    // the ends is measured and priced. False when it could not be measured.
    virtual QCoro::Task<bool> pickEndAddress(POI place, bool departure) = 0;
};
