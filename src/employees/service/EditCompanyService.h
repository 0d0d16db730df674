#pragma once

#include "employees/model/AddNewCompanyInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// Edits a company of the register. True only when the server answers 200 with `success` true;
// false for any other answer; a failure when no reply arrived. Every outcome is written to the
// debug console.
class EditCompanyService {
public:
    QCoro::Task<Result<bool>> editCompany(AddNewCompanyInfo info);
};
