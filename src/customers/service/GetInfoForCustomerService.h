#pragma once

#include "customers/model/GetInfoForCustomer.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// A customer's orders of a period, filtered by the five status levels the customer side shows.
class GetInfoForCustomerService {
public:
    // Every failure is the failure "Error occurred while fetching data: <cause>", with its kind.
    static QCoro::Task<Result<GetInfoForCustomer>>
    fetchList(bool level0, bool level1, bool level2, bool level3, bool level4, QString startDate,
              QString endDate, int userLevel, int companyId, int branchId, int userId);
};
