#pragma once

#include "model/BillingStatus.h"
#include "platform/OrderedJson.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

// true when the billing was recorded, or the server's refusal message.
using BillingUpdateReply = std::variant<bool, QString>;

// The monthly billing of the customer branches.
class BillingStatusService {
public:
    // The billing rows of a month, in the server's order (the value of `success` is not
    // consulted). Throws ServiceError "Failed to load billing status" for a status other than
    // 200, and ServiceError when no reply arrives or the reply cannot be read.
    QCoro::Task<QList<BillingStatus>> getBillingStatus(QString year, QString month);

    // Changes one value of a billing row; `column` is the column code "1" to "6". The empty
    // text for status 200. Throws ServiceError "Failed to load billing status" for another
    // status, and TransportError when no reply arrives.
    QCoro::Task<QString> updateBillingStatusSingleValue(QString id, QString column, QString value);

    // Records the billing of a branch for the orders billed. `billingInfo` is the billing record
    // in its key order. Gives true when the reply's `status` is "success", otherwise the
    // reply's `message` (nothing when it has none); nothing for a status other than 200. Throws
    // ServiceError when no reply arrives or the body is not a JSON object.
    QCoro::Task<std::optional<BillingUpdateReply>> billingStatusUpdate(QList<int> regiIds,
                                                                       OrderedJson billingInfo);
};
