#pragma once

#include <QCoroTask>
#include <QString>

// May the customer still change this order? The server answers with an empty body while no
// driver has been assigned.
class CheckUserService {
public:
    // True exactly for status 200 with an empty body; anything else, errors included, is false.
    static QCoro::Task<bool> checkUser(QString regiId);
};
