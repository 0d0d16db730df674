#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// The three verification steps before a password change. Each answers the reply body as plain
// text on status 200 ("EXISTING_USER", "OK", or whatever else the server says); any other status
// is a refusal, and no reply a failure of its kind.

class CheckExistingUserService {
public:
    QCoro::Task<Result<QString>> checkExistingUser(QString phone);
};

class RequestSmsService {
public:
    QCoro::Task<Result<QString>> requestSmsService(QString phone);
};

class CheckAuthCodeService {
public:
    QCoro::Task<Result<QString>> checkAuthCode(QString phone, QString code);
};
