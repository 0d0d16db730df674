#pragma once

#include "employees/model/AddNewBranchInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// Adds a branch of the register. True only when the server answers 200 with `success` true;
// false for any other answer; a failure when no reply arrived. Every outcome is written to the
// debug console.
class AddNewBranchService {
public:
    QCoro::Task<Result<bool>> addNewBranch(AddNewBranchInfo info);
};
