#pragma once

#include "model/User.h"

#include <QCoroTask>
#include <QString>
#include <variant>

// What a sign-in gives: the user, the server's refusal text, or nothing at all (a reply other than
// status 200, a refusal without a text, a success without a user record).
using LoginOutcome = std::variant<std::monostate, User, QString>;

// Posts the phone number and password. Raises TransportError when no reply arrived and
// ServiceError when a status-200 reply is not JSON, has no boolean `success` or carries an
// unreadable user record; never returns a partial user.
class LoginService {
public:
    QCoro::Task<LoginOutcome> login(QString phoneNumber, QString password);
};
