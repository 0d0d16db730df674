#pragma once

#include "employees/model/AddNewCompanyInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// Adds a company of the register. True only when the server answers 200 with `success` true;
// false for any other answer; a failure when no reply arrived.
class AddNewCompanyService {
public:
    QCoro::Task<Result<bool>> addNewCompany(AddNewCompanyInfo info);
};
