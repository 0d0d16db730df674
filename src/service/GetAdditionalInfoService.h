#pragma once

#include "model/AdditionalInfo.h"
#include "service/Result.h"

#include <QCoroTask>
#include <optional>

// An order's six additional fields and their labels, for the order edit.
class GetAdditionalInfoService {
public:
    // Nothing for a status other than 200. Fails with the transport's kind when no reply came,
    // and as unreadable when a status-200 reply cannot be read.
    QCoro::Task<Result<std::optional<AdditionalInfo>>> getAdditionalInfo(QString companyId,
                                                                         QString regiId);
};
