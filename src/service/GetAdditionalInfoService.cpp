/*
 * Fetches one order's additional fields by company and order number. The outcome has three forms:
 * a failure, a success that holds nothing, and a success with the fields, so callers must test the
 * optional as well as the result.
 */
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
        // Rethrown as a ServiceError, the type in which this layer's readers report a failure; the
        // parser's reason is kept in the text.
        throw ServiceError(QStringLiteral("unreadable additional information: ") +
                           QString::fromUtf8(e.what()));
    }
}
} // namespace

QCoro::Task<Result<std::optional<AdditionalInfo>>>
GetAdditionalInfoService::getAdditionalInfo(QString companyId, QString regiId) {
    const FormBody form = {{QStringLiteral("companyId"), companyId},
                           {QStringLiteral("regiId"), regiId}};
    const auto endpoint = QUrl(API::getAdditionalInfo());
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    using R = Result<std::optional<AdditionalInfo>>;
    // Must come before the status test, which would otherwise turn a lost connection into a
    // successful "nothing".
    if (response.isTransportFailure())
        co_return R::failure(ServiceError::of(response));
    if (response.status != 200)
        co_return R::success(std::nullopt);
    co_return resultOf<std::optional<AdditionalInfo>>(
        [&] { return std::optional(readAdditionalInfo(response.body)); });
}
