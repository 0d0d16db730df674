#pragma once

#include "model/POI.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The client of the map provider's point-of-interest search. Made on the spot for each call;
// holds nothing.
//
// A reply without a result list found nothing. A missing client key, a refused request
// ("Failed to load POI service"), an unreadable reply or a failed connection is a failure of its
// kind.
class SearchPOIService {
public:
    static QCoro::Task<Result<QList<POI>>> searchPOI(QString keyword);
};
