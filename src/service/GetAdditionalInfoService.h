#pragma once

#include "model/AdditionalInfo.h"

#include <QCoroTask>
#include <optional>

// An order's six additional fields and their labels, for the order edit.
class GetAdditionalInfoService {
public:
    // Nothing for a status other than 200. Throws TransportError when no reply came and
    // ServiceError when a status-200 reply cannot be read.
    QCoro::Task<std::optional<AdditionalInfo>> getAdditionalInfo(QString companyId, QString regiId);
};
