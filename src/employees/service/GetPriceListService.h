#pragma once

#include "model/InfoData.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <optional>
#include <variant>

// Loads the five distance fare tables of a branch ("0" for the base fares).
//
// Gives the tables. A status other than 200, or `success` false (with the server's message), is
// a refusal. Fails as unreadable when the body is not JSON, `success` is no boolean or a table
// cannot be read, and with the transport's kind when no reply arrives.
class GetPriceListService {
public:
    QCoro::Task<Result<InfoData>> getPriceList(QString branchId);
};
