#pragma once

#include "model/InfoDatum.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>

// The member directory: every user with company, branch and address, in the server's order.
class GetCompanyInfoService {
public:
    // Never throws. Any failure (no reply, another status, `success` not true, a body that is
    // not JSON, one unreadable row) gives an empty list with an error, so that the directory can
    // tell it from an empty register.
    static QCoro::Task<Result<QList<InfoDatum>>> fetchGetCompanyInfo();
};
