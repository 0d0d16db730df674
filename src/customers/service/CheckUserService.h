#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// May the customer still change this order? The server answers with an empty body while no
// driver has been assigned.
class CheckUserService {
public:
    // True exactly for status 200 with an empty body; any other answer is false. No reply is a
    // failure of its kind (whose value is false).
    static QCoro::Task<Result<bool>> checkUser(QString regiId);
};
