#pragma once

#include "model/RegionalPayList.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// Saves the prices of a regional fare list: every row's `id` and `price`, in list order.
//
// True for status 200 with `success` true. Another status-200 reply is a refusal with the
// server's message in its text form (none when it has none), any other status a refusal too.
// Fails as unreadable when a status-200 body is not JSON, and with the transport's kind when no
// reply arrives.
class UpdateRegionalPayService {
public:
    QCoro::Task<Result<bool>> updateRegionalPay(QList<RegionalPayList> rows);
    QCoro::Task<Result<bool>> updateRegionalPayForDriver(QList<RegionalPayList> rows);
};
