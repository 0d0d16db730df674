#pragma once

#include "employees/model/AddNewUserInfo.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QJsonObject>

// Adds a user to the register.
class AddNewUserService {
public:
    // Status 200: {"success": <the reply's boolean success>, "userId": <the reply's userId>}.
    // Another status: {"success": false}. A body that is not JSON or a `success` that is no
    // boolean: {"success": false, "error": <what went wrong, for the log>}. The user was added
    // only when `success` is true. No reply is a failure of the transport's kind.
    QCoro::Task<Result<QJsonObject>> addNewUser(AddNewUserInfo info);
};
