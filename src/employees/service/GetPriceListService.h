#pragma once

#include "model/InfoData.h"

#include <QCoroTask>
#include <QString>
#include <optional>
#include <variant>

// The fare tables of a branch, or the server's refusal message.
using PriceListReply = std::variant<InfoData, QString>;

// Loads the five distance fare tables of a branch ("0" for the base fares).
//
// Gives the tables, the server's message when it refuses, or nothing for a status other than
// 200. Throws ServiceError when no reply arrives, the body is not JSON, `success` is no boolean
// or a table cannot be read.
class GetPriceListService {
public:
    QCoro::Task<std::optional<PriceListReply>> getPriceList(QString branchId);
};
