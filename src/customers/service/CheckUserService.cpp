#include "customers/service/CheckUserService.h"

#include "api/API.h"
#include "platform/Http.h"

QCoro::Task<bool> CheckUserService::checkUser(QString regiId) {
    const FormBody form = {{QStringLiteral("regi_id"), regiId}};
    const auto endpoint = QUrl(API::checkUser());
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return response.status == 200 && response.body.isEmpty();
}
