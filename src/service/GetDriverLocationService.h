#pragma once

#include "model/DriversLocation.h"
#include "service/Result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

// The drivers' last positions, read from a reply by the reader's rules.
struct DriverPositions {
    QList<DriversLocation> drivers;
    // The list as the server wrote it, handed on to the map page unchanged (whole reals and key
    // order kept). On a failure: the list whose drivers could not be read, else empty.
    QByteArray listText;
};

// One order's departure, arrival and driver positions (decimal degrees as texts) and whether
// the driver has left the departure.
struct OrderLocation {
    QString departureLat;
    QString departureLng;
    QString arrivalLat;
    QString arrivalLng;
    QString driverLat;
    QString driverLng;
    bool isDeparted = false;
};

// Driver positions for the order detail panels.
class GetDriverLocationService {
public:
    // The last positions of all drivers. Fails with its kind when no reply came, the status is
    // not 200 (refused), the body is no JSON list, or a driver in the list cannot be read (then
    // `listText` holds the list). Never throws.
    static QCoro::Task<Result<DriverPositions>> getDriversLocation();
    // The positions of one order, read from the text: the six coordinates as texts and
    // `isDeparted` as a flag, all required. Fails with its kind when no reply came, the status is
    // not 201 (the server answers this one with 201; a refusal) or the reply cannot be read so.
    // Never throws.
    static QCoro::Task<Result<OrderLocation>> fetchLocation(QString regiId);
};
