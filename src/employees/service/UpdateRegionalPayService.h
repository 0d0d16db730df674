#pragma once

#include "model/RegionalPayList.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// Saves the prices of a regional fare list: every row's `id` and `price`, in list order.
//
// Gives "success" for status 200 with `success` true; "Error: " and the server's message (the
// word null when it has none) for another status-200 reply; "Error: " and the whole reply body
// for any other status. Throws ServiceError when no reply arrives or a status-200 body is not
// JSON.
class UpdateRegionalPayService {
public:
    QCoro::Task<QString> updateRegionalPay(QList<RegionalPayList> rows);
    QCoro::Task<QString> updateRegionalPayForDriver(QList<RegionalPayList> rows);
};
