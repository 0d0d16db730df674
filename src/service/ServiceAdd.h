#pragma once

#include "model/OrderBodies.h"
#include "service/Result.h"

#include <QCoroTask>

// Creates an order: succeeds (true) when the server says `success` true; the reply carries no
// order number. A failure says why the order was not created: no reply, a refusal (another
// status, or `success` false with the server's message) or an unreadable reply.
class ServiceAdd {
public:
    QCoro::Task<Result<bool>> addList(AddInfo info);
};
