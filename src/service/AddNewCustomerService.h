#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// The ids of a customer the server has just registered, in text form as they came.
struct NewCustomer {
    QString userId;
    QString branchId;
};

// Registers a new customer from the order form.
class AddNewCustomerService {
public:
    // The reply is read whatever its status: `success` true gives the new customer's `user_id`
    // and `branch_id`; anything else is a refusal with the server's `message` when it is a text.
    // No reply, or a body that is not a JSON object, is a failure of its kind (with an
    // "AddError: " line on the debug console). Never throws.
    QCoro::Task<Result<NewCustomer>> addNewCustomer(QString companyId, QString companyName,
                                                    QString branchId, QString branchName,
                                                    QString userName, QString phoneNumber,
                                                    QString branchType);
};
