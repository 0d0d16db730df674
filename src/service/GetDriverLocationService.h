#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

// Driver positions for the order detail panels. Neither operation throws: every failure is the
// JSON value false, which is neither a list nor an object.
class GetDriverLocationService {
public:
    // The last positions of all drivers: the decoded reply (a list of driver objects, each
    // readable as DriversLocation), or false.
    static QCoro::Task<QJsonValue> getDriversLocation();
    // The departure, arrival and driver positions of one order: the decoded reply, or false.
    // The server answers this one with status 201.
    static QCoro::Task<QJsonValue> fetchLocation(QString regiId);
};
