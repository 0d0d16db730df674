#pragma once

#include "employees/model/AddNewBranchInfo.h"

#include <QCoroTask>

// Edits a branch of the register. True only when the server answers 200 with `success` true;
// false for anything else, a failed connection included.
class EditBranchService {
public:
    QCoro::Task<bool> editBranch(AddNewBranchInfo info);
};
