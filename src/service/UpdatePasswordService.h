#pragma once

#include "service/ServiceError.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

// The outcome of a password update as the server words it. The update is done only when
// `success` is the JSON boolean true.
struct PasswordUpdateResult {
    QJsonValue success = false;
    QJsonValue message;                      // the server's, or the technical cause for the log
    FailureKind kind = FailureKind::Refused; // why it did not succeed

    bool succeeded() const { return success.isBool() && success.toBool(); }
};

// Sets a new password for a phone number. Never raises: a status other than 200 gives
// "Server error", a failed connection or a body that is not JSON "An error occurred: " and why.
class UpdatePasswordService {
public:
    QCoro::Task<PasswordUpdateResult> updatePassword(QString phoneNumber, QString newPassword);
};
