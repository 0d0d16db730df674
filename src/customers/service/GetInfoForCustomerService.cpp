/*
 * Queries a customer's orders by level, date range and user, and hands the answer to
 * readCustomerList, which also deals with a missing reply.
 */
#include "customers/service/GetInfoForCustomerService.h"

#include "api/API.h"
#include "customers/service/CustomerListReply.h"
#include "platform/Http.h"
#include "service/ServiceSupport.h"

QCoro::Task<Result<GetInfoForCustomer>>
GetInfoForCustomerService::fetchList(bool level0, bool level1, bool level2, bool level3,
                                     bool level4, QString startDate, QString endDate, int userLevel,
                                     int companyId, int branchId, int userId) {
    // The position in the array is the level's number, so the order must stay: with only level2
    // ticked, levels[2] alone is true.
    const bool levels[5] = {level0, level1, level2, level3, level4};
    const FormBody form = {{QStringLiteral("regiLevels"), ServiceSupport::levelFlagsJson(levels)},
                           {QStringLiteral("startDate"), startDate},
                           {QStringLiteral("endDate"), endDate},
                           {QStringLiteral("user_level"), QString::number(userLevel)},
                           {QStringLiteral("company_id"), QString::number(companyId)},
                           {QStringLiteral("branch_id"), QString::number(branchId)},
                           {QStringLiteral("user_id"), QString::number(userId)}};
    const auto endpoint = QUrl(API::getInfoForCustomerDesktop());
    const HttpResponse response = co_await Http::queryForm(endpoint, form, Http::Timeout::List);
    co_return readCustomerList(response);
}
