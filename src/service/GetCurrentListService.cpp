/*
 * Requests the recent orders for a caller and leaves the reading of the reply to the order-list
 * reader, off this thread. Failures come back to the caller as they are; some of them are also
 * logged here.
 */
#include "service/GetCurrentListService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "service/OrderListReply.h"

QCoro::Task<Result<QList<GetInfo>>>
GetCurrentListService::getCurrentList(QString userId, QString userNumber, QString type) {
    const FormBody form = {{QStringLiteral("userId"), userId},
                           {QStringLiteral("userNumber"), userNumber},
                           {QStringLiteral("type"), type}};
    const auto endpoint = QUrl(API::getCurrentList());
    HttpResponse response = co_await Http::queryForm(endpoint, form);
    // The reader fills this in through the pointer, so it has to outlive the await and is
    // meaningful only after it.
    OrderListFailure why = OrderListFailure::None;
    Result<QList<GetInfo>> result = co_await readOrderListReplyOffThread(std::move(response), &why);
    if (isErrorOnTheWay(why))
        qCWarning(lcService).noquote() << result.error();
    co_return result;
}
