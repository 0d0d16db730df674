#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <optional>

// The regional fare of one order, from the departure's area to the arrival's, each named by its
// four address parts (upper, middle, lower, detail).
//
// Both operations give the reply's `data.price` exactly as the server sent it for status 200
// with `success` true, and nothing for any other status. `success` false is a refusal: there is
// no fare between these areas. They fail as unreadable when the body is not JSON, `success` is
// no boolean or a successful reply has no `data`, and with the transport's kind when no reply
// arrives.
class GetRegionalPriceService {
public:
    // The customer's fare.
    QCoro::Task<Result<std::optional<QJsonValue>>>
    getRegionalPrice(QString startUpper, QString startMiddle, QString startLower,
                     QString startDetail, QString endUpper, QString endMiddle, QString endLower,
                     QString endDetail);
    // The driver's fare.
    QCoro::Task<Result<std::optional<QJsonValue>>>
    getRegionalPriceForDriver(QString startUpper, QString startMiddle, QString startLower,
                              QString startDetail, QString endUpper, QString endMiddle,
                              QString endLower, QString endDetail);
};
