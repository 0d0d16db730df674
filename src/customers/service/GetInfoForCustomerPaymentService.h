#pragma once

#include "customers/model/GetInfoForCustomer.h"

#include <QCoroTask>

// A customer's orders that await card payment.
class GetInfoForCustomerPaymentService {
public:
    // Every failure is thrown as ServiceError "Error occurred while fetching data: <cause>".
    static QCoro::Task<GetInfoForCustomer> fetchList(int userLevel, int companyId, int branchId,
                                                     int userId);
};
