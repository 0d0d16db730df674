#include "service/CheckHasAdditionalInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"

namespace {
QString failureText(const QString& error) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("success"), false);
    o.insert(QStringLiteral("error"), error);
    return QString::fromUtf8(o.toJson());
}
} // namespace

QCoro::Task<QString> CheckHasAdditionalInfoService::checkHasAdditionalInfo(QString companyId) {
    const FormBody form = {{QStringLiteral("company_id"), companyId}};
    const HttpResponse response =
        co_await Http::postForm(QUrl(API::checkHasAdditionalInfo()), form);
    if (response.isTransportFailure())
        co_return failureText(QStringLiteral("Exception during HTTP request: ") +
                              response.transportError);
    if (response.status != 200)
        co_return failureText(QStringLiteral("Server responded with status code: ") +
                              QString::number(response.status));
    co_return response.text();
}
