#pragma once

#include "model/OrderBodies.h"
#include "service/Result.h"

#include <QCoroTask>

// Creates an order. True when the server says `success` true; the reply carries no order number.
class ServiceAdd {
public:
    QCoro::Task<bool> addList(AddInfo info);
    // The same, with why an order was not created: no reply, a refusal or an unreadable reply.
    QCoro::Task<Result<bool>> addListSaying(AddInfo info);
};
