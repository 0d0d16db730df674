#pragma once

#include "employees/model/AddNewUserInfo.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QJsonValue>

// What the server answered to a new user: whether it added the user (its boolean `success`)
// and the reply's `userId` as it came (null when the reply has none).
struct NewUserAnswer {
    bool added = false;
    QJsonValue userId;
    bool operator==(const NewUserAnswer&) const = default;
};

// Adds a user to the register.
class AddNewUserService {
public:
    // Status 200 with a boolean `success`: the answer, `added` false when the server declined.
    // Another status: a failed Result of kind Refused, with the server's JSON `message` when it
    // sent one. A body that is not a JSON object or a `success` that is no boolean: a failed
    // Result of kind Unreadable. No reply: a failure of the transport's kind.
    QCoro::Task<Result<NewUserAnswer>> addNewUser(AddNewUserInfo info);
};
