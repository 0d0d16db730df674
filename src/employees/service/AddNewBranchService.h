#pragma once

#include "employees/model/AddNewBranchInfo.h"

#include <QCoroTask>

// Adds a branch of the register. True only when the server answers 200 with `success` true;
// false for anything else, a failed connection included. Every outcome is written to the debug
// console.
class AddNewBranchService {
public:
    QCoro::Task<bool> addNewBranch(AddNewBranchInfo info);
};
