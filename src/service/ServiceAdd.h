#pragma once

#include "model/OrderBodies.h"

#include <QCoroTask>

// Creates an order. True when the server says `success` true; the reply carries no order number.
class ServiceAdd {
public:
    QCoro::Task<bool> addList(AddInfo info);
};
