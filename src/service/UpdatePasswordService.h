#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// Sets a new password for a phone number. The update is done only when `success` is the JSON
// boolean true; the value is then the server's `message` as text. Anything else fails: a status
// other than 200 ("Server error") or a `success` that is not true is a refusal (with the server's
// `message` when it gave one as text), a body that is
// not JSON unreadable, and a failed connection ("An error occurred: " and why) of its kind.
class UpdatePasswordService {
public:
    QCoro::Task<Result<QString>> updatePassword(QString phoneNumber, QString newPassword);
};
