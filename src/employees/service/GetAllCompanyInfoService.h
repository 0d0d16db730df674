#pragma once

#include "model/AllCompany.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>

// The company register: every company with its branches, in the server's order.
class GetAllCompanyInfoService {
public:
    // An empty list for a status other than 200 or a `success` that is not true. Fails when no
    // reply arrives, the body is not JSON or a row cannot be read, so the register can keep what
    // it showed.
    QCoro::Task<Result<QList<AllCompany>>> getAllCompanyInfo();
    // The same read, for a caller that must tell an empty register from none read (a write
    // looked for after its answer was lost): a status other than 200 or a `success` that is not
    // true is a refusal, not an empty list.
    QCoro::Task<Result<QList<AllCompany>>> readRegister();
};
