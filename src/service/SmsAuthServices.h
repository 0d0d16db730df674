#pragma once

#include <QCoroTask>
#include <QString>

// The three verification steps before a password change. Each answers the reply body as plain
// text on status 200 ("EXISTING_USER", "OK", or whatever else the server says) and "실패" on any
// other status. None of them catches transport errors: a failed connection raises
// TransportError to the caller.

class CheckExistingUserService {
public:
    QCoro::Task<QString> checkExistingUser(QString phone);
};

class RequestSmsService {
public:
    QCoro::Task<QString> requestSmsService(QString phone);
};

class CheckAuthCodeService {
public:
    QCoro::Task<QString> checkAuthCode(QString phone, QString code);
};
