/*
 * Queries one customer's payment list with a form of four numbers and leaves the judging of the
 * answer to readCustomerList.
 */
#include "customers/service/GetInfoForCustomerPaymentService.h"

#include "api/API.h"
#include "customers/service/CustomerListReply.h"
#include "platform/Http.h"

QCoro::Task<Result<GetInfoForCustomer>> GetInfoForCustomerPaymentService::fetchList(int userLevel,
                                                                                    int companyId,
                                                                                    int branchId,
                                                                                    int userId) {
    // The numbers travel as decimal texts, 12 as "12". Unlike the general order list, this query
    // sends no levels and no dates.
    const FormBody form = {{QStringLiteral("user_level"), QString::number(userLevel)},
                           {QStringLiteral("company_id"), QString::number(companyId)},
                           {QStringLiteral("branch_id"), QString::number(branchId)},
                           {QStringLiteral("user_id"), QString::number(userId)}};
    const auto endpoint = QUrl(API::getInfoForCustomerPaymentDesktop());
    const HttpResponse response = co_await Http::queryForm(endpoint, form, Http::Timeout::List);
    // The response is passed on unchecked, because readCustomerList itself tests for a missing
    // reply.
    co_return readCustomerList(response);
}
