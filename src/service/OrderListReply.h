#pragma once

#include "model/GetInfo.h"
#include "platform/Http.h"
#include "service/Result.h"

// Reads an office order list reply strictly: status 200, `success` exactly true, and every row
// readable. Any other reply is a failure (with an empty list), so that callers can tell it from a
// day without orders; an unreadable row's key and order number go to the debug console.
Result<QList<GetInfo>> readOrderListReply(const HttpResponse& response);
