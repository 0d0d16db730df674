#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// Changes one column of one order from an administrator grid cell.
class UpdateRegiInfoSingleValue {
public:
    // True when the server took it (status 200, whatever the body); a refusal for any other
    // status, and a failure of the transport's kind when no reply came.
    QCoro::Task<Result<bool>> updateRegiInfoSingleValue(QString id, QString column, QString value);
};
