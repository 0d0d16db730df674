/*
 * Fetches order lists from the server and hands each reply to the shared order-list reader. Both
 * operations build a form, await the request, then await a reader that takes over the response.
 * The desk's list also passes on the orders already shown; the notification lookup passes none.
 */
#include "service/GetInfoListService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/OrderListReply.h"
#include "service/ServiceSupport.h"

QCoro::Task<Result<QList<GetInfo>>>
GetInfoListService::fetchList(bool level0, bool level1, bool level2, bool level3, bool level4,
                              bool level5, QString startDate, QString endDate,
                              QList<GetInfo> shown) {
    // The position is the level number, so choosing levels 0 and 2 gives {true, false, true,
    // false, false, false}.
    const bool levels[6] = {level0, level1, level2, level3, level4, level5};
    const FormBody form = {{QStringLiteral("startDate"), startDate},
                           {QStringLiteral("endDate"), endDate},
                           {QStringLiteral("regiLevels"), ServiceSupport::levelFlagsJson(levels)}};
    const auto endpoint = QUrl(API::getInfoForDesktop());
    HttpResponse response = co_await Http::queryForm(endpoint, form, Http::Timeout::List);
    // The response and the shown list are moved, so neither may be used here after this line.
    co_return co_await readOrderListReplyOffThread(std::move(response), nullptr, std::move(shown));
}

QCoro::Task<Result<QList<GetInfo>>> GetInfoListService::fetchListForNotification(int regiId) {
    const FormBody form = {{QStringLiteral("regi_id"), QString::number(regiId)}};
    const auto endpoint = QUrl(API::getRegiInfoFromNotification());
    HttpResponse response = co_await Http::queryForm(endpoint, form);
    co_return co_await readOrderListReplyOffThread(std::move(response));
}
