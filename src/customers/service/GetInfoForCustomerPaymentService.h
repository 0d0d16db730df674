#pragma once

#include "customers/model/GetInfoForCustomer.h"
#include "service/Result.h"

#include <QCoroTask>

// A customer's orders that await card payment.
class GetInfoForCustomerPaymentService {
public:
    // Every failure is the failure "Error occurred while fetching data: <cause>", with its kind.
    static QCoro::Task<Result<GetInfoForCustomer>> fetchList(int userLevel, int companyId,
                                                             int branchId, int userId);
};
