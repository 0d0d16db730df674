#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// Adds a regional fare between two areas (the eight address parts, departure then arrival, as
// for the per-order regional fare) at a price in won.
//
// True when the server added it. `success` false is a refusal with the server's message; a
// status other than 200 is a refusal too. Fails as unreadable when the body is not JSON,
// `success` is no boolean or a refusal carries no text message, and with the transport's kind
// when no reply arrives.
class AddRegionalPriceService {
public:
    QCoro::Task<Result<bool>> addRegionalPrice(QString startUpper, QString startMiddle,
                                               QString startLower, QString startDetail,
                                               QString endUpper, QString endMiddle,
                                               QString endLower, QString endDetail, QString price);
    QCoro::Task<Result<bool>> addRegionalPriceForDriver(QString startUpper, QString startMiddle,
                                                        QString startLower, QString startDetail,
                                                        QString endUpper, QString endMiddle,
                                                        QString endLower, QString endDetail,
                                                        QString price);
};
