#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <optional>

// The regional fare of one order, from the departure's area to the arrival's, each named by its
// four address parts (upper, middle, lower, detail).
//
// Both operations give the reply's `data.price` exactly as the server sent it for status 200
// with `success` true, and nothing for any other status. They throw ServiceError when no reply
// arrives, the body is not JSON, `success` is no boolean or a successful reply has no `data`.
class GetRegionalPriceService {
public:
    // The customer's fare; a refusal (no fare between these areas) gives the text "noData".
    QCoro::Task<std::optional<QJsonValue>> getRegionalPrice(QString startUpper, QString startMiddle,
                                                            QString startLower, QString startDetail,
                                                            QString endUpper, QString endMiddle,
                                                            QString endLower, QString endDetail);
    // The driver's fare; a refusal gives the text "0". A failed request is not a fare of 0.
    QCoro::Task<std::optional<QJsonValue>>
    getRegionalPriceForDriver(QString startUpper, QString startMiddle, QString startLower,
                              QString startDetail, QString endUpper, QString endMiddle,
                              QString endLower, QString endDetail);
};
