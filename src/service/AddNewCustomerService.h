#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <optional>

// Registers a new customer from the order form.
class AddNewCustomerService {
public:
    // The reply decoded as JSON whatever the status: `success`, then the new customer's
    // `user_id` and `branch_id`, or a `message`. Nothing (with an "AddError: " line on the debug
    // console) when no reply arrives or the body is not a JSON object. Never throws.
    QCoro::Task<std::optional<QJsonObject>> addNewCustomer(QString companyId, QString companyName,
                                                           QString branchId, QString branchName,
                                                           QString userName, QString phoneNumber,
                                                           QString branchType);
};
