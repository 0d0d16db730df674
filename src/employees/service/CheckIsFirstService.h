#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

// Asks, before a statement is exported, whether the billing of the chosen branches for a period
// is the first one.
class CheckIsFirstService {
public:
    // `regiIds` are the ids chosen (texts), the dates "yyyy-MM-dd". The reply's bare JSON
    // boolean for status 200. Every failure is "Error sending data: " and the
    // cause; for another status the cause is "Failed to load data: " and the reply body.
    QCoro::Task<Result<bool>> checkIsFirstClaimed(QStringList regiIds, QString startDate,
                                                  QString endDate);
};
