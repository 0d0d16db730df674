#pragma once

#include "model/RegionalPayList.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>

// The regional fare lists of the administrators, in the server's order. Never throws: any
// failure (no reply, another status, a refusal, a body that is not JSON, one unreadable row)
// is a failed result holding an empty list, so that a page can keep what it shows.
class GetRegionalPayService {
public:
    QCoro::Task<Result<QList<RegionalPayList>>> getRegionalPay();
    QCoro::Task<Result<QList<RegionalPayList>>> getRegionalPayForDriver();
};
