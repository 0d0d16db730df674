#pragma once

#include "employees/model/AddNewUserInfo.h"

#include <QCoroTask>
#include <QJsonObject>

// Adds a user to the register. Never throws.
class AddNewUserService {
public:
    // Status 200: {"success": <the reply's boolean success>, "userId": <the reply's userId>}.
    // Another status: {"success": false}. No reply, a body that is not JSON or a `success` that
    // is no boolean: {"success": false, "error": <what went wrong>}. The user was added only
    // when `success` is true.
    QCoro::Task<QJsonObject> addNewUser(AddNewUserInfo info);
};
