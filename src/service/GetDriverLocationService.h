#pragma once

#include "model/DriversLocation.h"
#include "service/Result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

// The drivers' last positions, read from a reply by the reader's rules.
struct DriverPositions {
    QList<DriversLocation> drivers;
    // The list as the server wrote it, handed on to the map page unchanged (whole reals and key
    // order kept). On a failure: the list whose drivers could not be read, else empty.
    QByteArray listText;
};

// Driver positions for the order detail panels.
class GetDriverLocationService {
public:
    // The last positions of all drivers. Fails with its kind when no reply came, the status is
    // not 200 (refused), the body is no JSON list, or a driver in the list cannot be read (then
    // `listText` holds the list). Never throws.
    static QCoro::Task<Result<DriverPositions>> getDriversLocation();
    // The departure, arrival and driver positions of one order: the decoded reply, or false when
    // the status is not 201 (the server answers this one with 201) or the body is not JSON. Its
    // members are all texts and a flag, read alike on Qt's types and by the reader's rules.
    static QCoro::Task<QJsonValue> fetchLocation(QString regiId);
};
