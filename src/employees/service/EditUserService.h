#pragma once

#include "employees/model/AddNewUserInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// Edits a user of the register. True only when the server answers 200 with `success` true;
// false for any other answer; a failure when no reply arrived.
class EditUserService {
public:
    QCoro::Task<Result<bool>> editUser(AddNewUserInfo info);
};
