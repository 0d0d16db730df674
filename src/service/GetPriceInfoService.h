#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <optional>

// The distance fare of one order for a branch.
class GetPriceInfoService {
public:
    // `type` is "delivery", "designated", "chauffeur" or "carrier"; `distance` whole kilometres.
    // The reply's `price` exactly as the server sent it (the pricing accepts only a text) when
    // the server answers 200 with `success` true; nothing for another status or a refusal.
    // Fails when no reply arrives, the body is not JSON or `success` is no boolean.
    QCoro::Task<Result<std::optional<QJsonValue>>> getPriceInfo(QString branchId, QString distance,
                                                                QString type);
};
