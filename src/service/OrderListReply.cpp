/*
 * Turns the HTTP reply to an order list request into rows or a failure, and tells the failure
 * twice: as the Result's text and kind, and as an OrderListFailure for callers that choose what to
 * log. The synchronous reader checks the status, gives the body and the earlier list to
 * readOrderListText and maps its outcome. The coroutine runs that same reader on the pool and
 * passes on both answers once it has resumed.
 */
#include "service/OrderListReply.h"

#include "platform/Log.h"
#include "platform/OffThread.h"
#include "service/ServiceSupport.h"

Result<QList<GetInfo>> readOrderListReply(const HttpResponse& response, OrderListFailure* failure,
                                          const QList<GetInfo>& earlier) {
    using R = Result<QList<GetInfo>>;
    using Outcome = OrderListText::Outcome;
    OrderListFailure ignored;
    // With no `failure` given, the reference binds to the local, so the paths below write `why`
    // without a null check.
    OrderListFailure& why = failure ? *failure : ignored;
    why = OrderListFailure::None;
    if (response.status != 200) {
        why =
            response.isTransportFailure() ? OrderListFailure::Transport : OrderListFailure::Status;
        return R::failure(ServiceError::of(response));
    }
    OrderListText list = readOrderListText(response.body, earlier);
    switch (list.outcome) {
    case Outcome::Read:
        return R::success(std::move(list.rows));
    case Outcome::NotJson:
        why = OrderListFailure::NotJson;
        return R::failure(QStringLiteral("reply is not JSON"));
    case Outcome::Refused:
        why = OrderListFailure::Refused;
        // The log text takes the server's words through Log::replyText, while the serverMessage
        // argument carries them unchanged for the user.
        return R::failure(QStringLiteral("server refused: ") + Log::replyText(list.detail), {},
                          FailureKind::Refused, list.detail);
    case Outcome::Unreadable:
        break;
    }
    // Name the order so that the bad record can be found on the server.
    qCWarning(lcService).noquote() << "unreadable order row:" << list.detail << "-" << list.reason;
    why = OrderListFailure::Unreadable;
    return R::failure(QStringLiteral("unreadable order row: ") + list.detail);
}

QCoro::Task<Result<QList<GetInfo>>> readOrderListReplyOffThread(HttpResponse response,
                                                                OrderListFailure* failure,
                                                                QList<GetInfo> earlier) {
    // Carries both answers back from the pool, so the caller's `failure` pointer is not written on
    // the pool thread.
    struct Read {
        Result<QList<GetInfo>> result;
        OrderListFailure failure = OrderListFailure::None;
    };
    // The body is freed on the pool with the reading, and so is the earlier list when its
    // holder let it go meanwhile.
    QCoro::Task<Read> reading =
        OffThread::run([response = std::move(response), earlier = std::move(earlier)]() mutable {
            Read out;
            // std::exchange moves each capture into a temporary that dies at the end of this
            // statement; passing the captures themselves would keep them alive as long as the
            // lambda.
            out.result = readOrderListReply(std::exchange(response, {}), &out.failure,
                                            std::exchange(earlier, {}));
            return out;
        });
    Read read = co_await std::move(reading);
    // The pointer is used only after the wait, so its target must outlive the coroutine's
    // suspension.
    if (failure)
        *failure = read.failure;
    co_return std::move(read.result);
}
