#pragma once

#include "model/User.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <variant>

// What a sign-in gives: the user, the server's refusal text, or nothing at all (a refusal without
// a text, a success without a user record).
using LoginOutcome = std::variant<std::monostate, User, QString>;

// Posts the phone number and password. Fails with the transport's kind when no reply arrived, as
// a refusal with the body's JSON `message` for a status other than 200, and as unreadable when a
// status-200 reply is not JSON, has no boolean `success` or carries an unreadable user record;
// never gives a partial user.
class LoginService {
public:
    QCoro::Task<Result<LoginOutcome>> login(QString phoneNumber, QString password);
};
