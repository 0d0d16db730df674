#pragma once

#include "model/BillingStatus.h"
#include "platform/OrderedJson.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The monthly billing of the customer branches.
class BillingStatusService {
public:
    // The billing rows of a month, in the server's order (the value of `success` is not
    // consulted). Fails "Failed to load billing status" (a refusal) for a status other than 200,
    // and with its kind when no reply arrives or the reply cannot be read.
    QCoro::Task<Result<QList<BillingStatus>>> getBillingStatus(QString year, QString month);

    // Changes one value of a billing row; `column` is the column code "1" to "6". True for
    // status 200. Fails "Failed to load billing status" (a refusal) for another status, and with
    // the transport's kind when no reply arrives.
    QCoro::Task<Result<bool>> updateBillingStatusSingleValue(QString id, QString column,
                                                             QString value);

    // Records the billing of a branch for the orders billed. `billingInfo` is the billing record
    // in its key order. True when the reply's `status` is "success"; otherwise a refusal with the
    // reply's `message` in its text form (none when it has none), and for a status other than
    // 200 a refusal with the body's JSON `message` when it has one. Fails with its kind when no
    // reply arrives or the body is not a JSON object.
    QCoro::Task<Result<bool>> billingStatusUpdate(QList<int> regiIds, OrderedJson billingInfo);
};
