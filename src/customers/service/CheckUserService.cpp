/*
 * Posts an order's id to the server and turns the bare form of the answer into a yes or no.
 */
#include "customers/service/CheckUserService.h"

#include "api/API.h"
#include "platform/Http.h"

QCoro::Task<Result<bool>> CheckUserService::checkUser(QString regiId) {
    const FormBody form = {{QStringLiteral("regi_id"), regiId}};
    const auto endpoint = QUrl(API::checkUser());
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    // Tested first, so that a request without an answer is not taken for the server's no.
    if (response.isTransportFailure())
        co_return Result<bool>::failure(ServiceError::of(response), false);
    co_return Result<bool>::success(response.status == 200 && response.body.isEmpty());
}
