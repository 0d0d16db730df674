#pragma once

#include "model/GetInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// The administrator list of a period: requested, accepted, under way and completed orders
// (neither waiting nor cancelled ones). A failure gives an empty list with an error.
class GetInfoListForAdminService {
public:
    static QCoro::Task<Result<QList<GetInfo>>> fetchListForAdmin(QString startDate,
                                                                 QString endDate);
};
