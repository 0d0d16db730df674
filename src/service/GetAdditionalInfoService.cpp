#include "service/GetAdditionalInfoService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

namespace {
AdditionalInfo readAdditionalInfo(const QByteArray& body) {
    try {
        return additionalInfoFromJson(body);
    } catch (const JsonReadError& e) {
        throw ServiceError(QStringLiteral("unreadable additional information: ") +
                           QString::fromUtf8(e.what()));
    }
}
} // namespace

QCoro::Task<std::optional<AdditionalInfo>>
GetAdditionalInfoService::getAdditionalInfo(QString companyId, QString regiId) {
    const FormBody form = {{QStringLiteral("companyId"), companyId},
                           {QStringLiteral("regiId"), regiId}};
    const auto endpoint = QUrl(API::getAdditionalInfo());
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        co_return std::nullopt;
    co_return readAdditionalInfo(response.body);
}
