#pragma once

#include "employees/model/AddNewUserInfo.h"

#include <QCoroTask>

// Edits a user of the register. True only when the server answers 200 with `success` true;
// false for anything else, a failed connection included.
class EditUserService {
public:
    QCoro::Task<bool> editUser(AddNewUserInfo info);
};
