#pragma once

#include "employees/model/AddNewCompanyInfo.h"

#include <QCoroTask>

// Adds a company of the register. True only when the server answers 200 with `success` true;
// false for anything else, a failed connection included.
class AddNewCompanyService {
public:
    QCoro::Task<bool> addNewCompany(AddNewCompanyInfo info);
};
