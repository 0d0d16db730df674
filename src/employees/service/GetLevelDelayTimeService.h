#pragma once

#include "model/DelayTime.h"

#include <QCoroTask>
#include <QList>
#include <optional>

// The delay minutes of each user level. Neither operation throws.
class GetLevelDelayTimeService {
public:
    // The rows of the reply's bare JSON array, in its order, for status 200; nothing for another
    // status, and nothing (the cause on the debug console) when no reply arrives or the body
    // cannot be read.
    QCoro::Task<std::optional<QList<DelayTime>>> getLevelDelayTime();
    // Sends every row in list order. True for status 200 unless the body is a JSON object whose
    // `success` is false; false otherwise, the cause on the debug console.
    QCoro::Task<bool> saveLevelDelayTimes(QList<DelayTime> rows);
};
