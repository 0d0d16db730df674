#pragma once

#include "employees/model/AddNewBranchInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// Edits a branch of the register. True only when the server answers 200 with `success` true;
// false for any other answer; a failure when no reply arrived.
class EditBranchService {
public:
    QCoro::Task<Result<bool>> editBranch(AddNewBranchInfo info);
};
