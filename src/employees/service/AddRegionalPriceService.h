#pragma once

#include <QCoroTask>
#include <QString>

// Adds a regional fare between two areas (the eight address parts, departure then arrival, as
// for the per-order regional fare) at a price in won.
//
// Gives "success", the server's refusal message, or "서버 에러" for a status other than 200.
// Throws ServiceError when no reply arrives, the body is not JSON, `success` is no boolean or a
// refusal carries no text message.
class AddRegionalPriceService {
public:
    QCoro::Task<QString> addRegionalPrice(QString startUpper, QString startMiddle,
                                          QString startLower, QString startDetail, QString endUpper,
                                          QString endMiddle, QString endLower, QString endDetail,
                                          QString price);
    QCoro::Task<QString> addRegionalPriceForDriver(QString startUpper, QString startMiddle,
                                                   QString startLower, QString startDetail,
                                                   QString endUpper, QString endMiddle,
                                                   QString endLower, QString endDetail,
                                                   QString price);
};
