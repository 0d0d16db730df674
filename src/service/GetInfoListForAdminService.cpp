/*
 * Requests the orders between two dates for a fixed choice of levels and has the reply read off
 * this thread. The result goes to the caller unchanged, after a log line for those failures that
 * isErrorOnTheWay() picks out.
 */
#include "service/GetInfoListForAdminService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "service/OrderListReply.h"
#include "service/ServiceSupport.h"

namespace {
FormBody adminForm(const QString& startDate, const QString& endDate) {
    // The flags go by position: indexes 1 to 4 are on, 0 and 5 are off. Callers cannot change this
    // choice.
    const bool levels[6] = {false, true, true, true, true, false};
    return {{QStringLiteral("startDate"), startDate},
            {QStringLiteral("endDate"), endDate},
            {QStringLiteral("regiLevels"), ServiceSupport::levelFlagsJson(levels)}};
}
} // namespace

QCoro::Task<Result<QList<GetInfo>>> GetInfoListForAdminService::fetchListForAdmin(QString startDate,
                                                                                  QString endDate) {
    const auto endpoint = QUrl(API::getInfoForDesktop());
    const auto form = adminForm(startDate, endDate);
    HttpResponse response = co_await Http::queryForm(endpoint, form, Http::Timeout::List);
    OrderListFailure why = OrderListFailure::None;
    // The reply is moved into the reader and is not usable here afterwards; `why` is set through
    // the pointer and read once the await is over.
    Result<QList<GetInfo>> result = co_await readOrderListReplyOffThread(std::move(response), &why);
    if (isErrorOnTheWay(why))
        qCWarning(lcService).noquote() << "Error:" << result.error();
    co_return result;
}
