#pragma once

#include "model/GetInfo.h"
#include "platform/Http.h"
#include "service/Result.h"

#include <QCoroTask>

// Why an order list reply was not accepted. Services that log only the errors "on the way" (no
// connection, a body that is not JSON, an unreadable row) tell these apart from a plain refusal.
enum class OrderListFailure { None, Transport, Status, NotJson, Refused, Unreadable };

// No connection, a body that is not JSON, or an unreadable row: the reply never became an answer.
inline bool isErrorOnTheWay(OrderListFailure f) {
    return f == OrderListFailure::Transport || f == OrderListFailure::NotJson ||
           f == OrderListFailure::Unreadable;
}

// Reads an office order list reply strictly: status 200, `success` exactly true, and every row
// readable. Any other reply is a failure (with an empty list), so that callers can tell it from a
// day without orders; an unreadable row's key and order number go to the debug console.
// The orders that `earlier` (the list this reply refreshes) holds unchanged share its data.
Result<QList<GetInfo>> readOrderListReply(const HttpResponse& response,
                                          OrderListFailure* failure = nullptr,
                                          const QList<GetInfo>& earlier = {});

// The same, read on the thread pool (a list of thousands of orders takes long enough to stall
// the window); the caller resumes on its own thread. `failure` is written there, after the
// reading.
QCoro::Task<Result<QList<GetInfo>>> readOrderListReplyOffThread(HttpResponse response,
                                                                OrderListFailure* failure = nullptr,
                                                                QList<GetInfo> earlier = {});
