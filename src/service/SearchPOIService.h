#pragma once

#include "model/POI.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The client of the map provider's point-of-interest search. Made on the spot for each call;
// holds nothing.
//
// A reply without a result list found nothing. A missing client key, a refused request
// ("Failed to load POI service") or an unreadable reply raises ServiceError; a failed connection
// raises TransportError.
class SearchPOIService {
public:
    static QCoro::Task<QList<POI>> searchPOI(QString keyword);
};
