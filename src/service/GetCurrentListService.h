#pragma once

#include "model/GetInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// The recent orders of a car ("carNum"), a driver, a customer or an unknown caller, for the
// lookup panel beside the order form. A failure gives an empty list with an error.
class GetCurrentListService {
public:
    QCoro::Task<Result<QList<GetInfo>>> getCurrentList(QString userId, QString userNumber,
                                                       QString type);
};
