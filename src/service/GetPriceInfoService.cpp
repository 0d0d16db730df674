/*
 * Asks the server for a distance fare and reduces the reply to a price, to nothing or to a
 * failure. The reading runs inside resultOf, so what the checks raise comes back as a failed
 * result.
 */
#include "service/GetPriceInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
FormBody priceInfoForm(const QString& branchId, const QString& distance, const QString& type) {
    return {{QStringLiteral("branchId"), branchId},
            {QStringLiteral("distance"), distance},
            {QStringLiteral("type"), type}};
}
} // namespace

QCoro::Task<Result<std::optional<QJsonValue>>>
GetPriceInfoService::getPriceInfo(QString branchId, QString distance, QString type) {
    const auto endpoint = QUrl(API::getPriceInfo());
    const auto form = priceInfoForm(branchId, distance, type);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    co_return resultOf<std::optional<QJsonValue>>([&]() -> std::optional<QJsonValue> {
        // This comes before the status check: otherwise a request that got no reply would look
        // like a refusing status and give nothing instead of a failure.
        ReplyReading::requireReply(response);
        if (response.status != 200)
            return std::nullopt;
        const QJsonObject body = ReplyReading::requireObject(response);
        if (!ReplyReading::requireSuccessFlag(body))
            return std::nullopt;
        return ReplyReading::valueOrNull(body.value(QStringLiteral("price")));
    });
}
