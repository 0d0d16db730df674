/*
 * Asks for the fare between two areas, for the customer or for the driver. Both public operations
 * differ just in their endpoint: they build the same form and share one coroutine, which sends it
 * and reads the reply. The reader raises errors, and resultOf turns them into failed results.
 */
#include "service/GetRegionalPriceService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/RegionalAreaForm.h"
#include "service/ReplyReading.h"

namespace {
// The checks go from the outside in: reply, status, JSON object, flag, data. A status other than
// 200 ends as nothing, while a false flag raises with the Refused kind, so callers can tell the
// two apart.
std::optional<QJsonValue> readRegionalPrice(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return std::nullopt;
    const QJsonObject body = ReplyReading::requireObject(response);
    if (!ReplyReading::requireSuccessFlag(body))
        throw ServiceError(QStringLiteral("No regional fare between these areas"),
                           FailureKind::Refused);
    const QJsonValue data = body.value(QStringLiteral("data"));
    if (!data.isObject())
        throw ServiceError(QStringLiteral("Reply without data"));
    return ReplyReading::valueOrNull(data.toObject().value(QStringLiteral("price")));
}

// The parameters are taken by value because they must live in the coroutine's frame until the
// reply arrives; the callers' temporaries are gone by then.
QCoro::Task<Result<std::optional<QJsonValue>>> regionalPrice(QString url, FormBody form) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    co_return resultOf<std::optional<QJsonValue>>([&] { return readRegionalPrice(response); });
}
} // namespace

QCoro::Task<Result<std::optional<QJsonValue>>>
GetRegionalPriceService::getRegionalPrice(QString startUpper, QString startMiddle,
                                          QString startLower, QString startDetail, QString endUpper,
                                          QString endMiddle, QString endLower, QString endDetail) {
    // The departure's four parts come first, then the arrival's. All eight are plain texts, so the
    // compiler would not notice a swap.
    return regionalPrice(API::regionalPay(),
                         regionalAreaForm({startUpper, startMiddle, startLower, startDetail,
                                           endUpper, endMiddle, endLower, endDetail}));
}

QCoro::Task<Result<std::optional<QJsonValue>>> GetRegionalPriceService::getRegionalPriceForDriver(
    QString startUpper, QString startMiddle, QString startLower, QString startDetail,
    QString endUpper, QString endMiddle, QString endLower, QString endDetail) {
    return regionalPrice(API::regionalPayForDriver(),
                         regionalAreaForm({startUpper, startMiddle, startLower, startDetail,
                                           endUpper, endMiddle, endLower, endDetail}));
}
