#include "service/GetRegionalPriceService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/RegionalAreaForm.h"
#include "service/ReplyReading.h"

namespace {
QCoro::Task<std::optional<QJsonValue>> regionalPrice(QString url, FormBody form,
                                                     QJsonValue refusal) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    ReplyReading::requireReply(response);
    if (response.status != 200)
        co_return std::nullopt;
    const QJsonObject body = ReplyReading::requireObject(response);
    if (!ReplyReading::requireSuccessFlag(body))
        co_return refusal;
    const QJsonValue data = body.value(QStringLiteral("data"));
    if (!data.isObject())
        throw ServiceError(QStringLiteral("Reply without data"));
    co_return ReplyReading::valueOrNull(data.toObject().value(QStringLiteral("price")));
}
} // namespace

QCoro::Task<std::optional<QJsonValue>>
GetRegionalPriceService::getRegionalPrice(QString startUpper, QString startMiddle,
                                          QString startLower, QString startDetail, QString endUpper,
                                          QString endMiddle, QString endLower, QString endDetail) {
    return regionalPrice(API::regionalPay(),
                         regionalAreaForm({startUpper, startMiddle, startLower, startDetail,
                                           endUpper, endMiddle, endLower, endDetail}),
                         QJsonValue(QStringLiteral("noData")));
}

QCoro::Task<std::optional<QJsonValue>> GetRegionalPriceService::getRegionalPriceForDriver(
    QString startUpper, QString startMiddle, QString startLower, QString startDetail,
    QString endUpper, QString endMiddle, QString endLower, QString endDetail) {
    return regionalPrice(API::regionalPayForDriver(),
                         regionalAreaForm({startUpper, startMiddle, startLower, startDetail,
                                           endUpper, endMiddle, endLower, endDetail}),
                         QJsonValue(QStringLiteral("0")));
}
