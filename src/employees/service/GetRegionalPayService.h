#pragma once

#include "model/RegionalPayList.h"

#include <QCoroTask>
#include <QList>

// The regional fare lists of the administrators, in the server's order. Never throws: any
// failure (no reply, another status, a refusal, a body that is not JSON, one unreadable row)
// gives an empty list, and the fare pages then show an empty table.
class GetRegionalPayService {
public:
    QCoro::Task<QList<RegionalPayList>> getRegionalPay();
    QCoro::Task<QList<RegionalPayList>> getRegionalPayForDriver();
};
