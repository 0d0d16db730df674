#pragma once

#include "model/GetInfo.h"

class QWidget;

// The detail flyout content of one recent order; `userLevel` 1 also shows the billed fare.
QWidget* buildRecentOrderDetail(const GetInfo& order, int userLevel);
