#include "customers/service/GetInfoForCustomerPaymentService.h"

#include "api/API.h"
#include "customers/service/CustomerListReply.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "service/ServiceError.h"

namespace {
GetInfoForCustomer readPaymentList(const HttpResponse& response) {
    const QJsonObject body = customerListBody(response);
    if (!JsonRead::requiredBool(body, QStringLiteral("success")))
        throw ServiceError(QStringLiteral("Data fetch was unsuccessful: ") +
                           JsonRead::textForm(body, QStringLiteral("message")));
    return getInfoForCustomerFromJson(response.body);
}
} // namespace

QCoro::Task<GetInfoForCustomer> GetInfoForCustomerPaymentService::fetchList(int userLevel,
                                                                            int companyId,
                                                                            int branchId,
                                                                            int userId) {
    const FormBody form = {{QStringLiteral("user_level"), QString::number(userLevel)},
                           {QStringLiteral("company_id"), QString::number(companyId)},
                           {QStringLiteral("branch_id"), QString::number(branchId)},
                           {QStringLiteral("user_id"), QString::number(userId)}};
    const HttpResponse response = co_await Http::postForm(
        QUrl(API::getInfoForCustomerPaymentDesktop()), form, Http::Timeout::List);
    co_return readCustomerList(response, [&response] { return readPaymentList(response); });
}
