#pragma once

#include "employees/model/AddNewCompanyInfo.h"

#include <QCoroTask>

// Edits a company of the register. True only when the server answers 200 with `success` true;
// false for anything else, a failed connection included. Every outcome is written to the debug
// console.
class EditCompanyService {
public:
    QCoro::Task<bool> editCompany(AddNewCompanyInfo info);
};
