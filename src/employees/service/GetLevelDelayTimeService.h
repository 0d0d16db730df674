#pragma once

#include "model/DelayTime.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>

// The delay minutes of each user level. Neither operation throws: a failure is a value, its cause
// on the debug console.
class GetLevelDelayTimeService {
public:
    // The rows of the reply's bare JSON array, in its order, for status 200. A failure for no
    // reply, another status (a refusal) or a body that cannot be read.
    QCoro::Task<Result<QList<DelayTime>>> getLevelDelayTime();
    // Sends every row in list order. Succeeds for status 200 unless the body is a JSON object
    // whose `success` is false (a refusal, with the server's `message`); a failure for no reply
    // or another status.
    QCoro::Task<Result<bool>> saveLevelDelayTimes(QList<DelayTime> rows);
};
