/*
 * Saves the prices of a regional fare list with one PUT. The two public methods choose the
 * endpoint and serialise the rows; the free function sends them, and readRegionalPaysSaved throws
 * for whatever is not a confirmed save, which resultOf turns into a failed Result.
 */
#include "employees/service/UpdateRegionalPayService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceSupport.h"

namespace {
QByteArray pricesJson(const QList<RegionalPayList>& rows) {
    OrderedJson list = OrderedJson::array();
    for (const RegionalPayList& row : rows)
        list.append(row.toJson());
    return list.toJson();
}

bool readRegionalPaysSaved(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    // The body of a refusal by status is no message: it may be a whole page.
    if (response.status != 200)
        throw ServiceError::of(response);
    const QJsonObject body = ReplyReading::requireObject(response);
    if (ServiceSupport::isSuccess(body))
        return true;
    // The message in its text form, whatever its type; none when the reply has none.
    const QString message = JsonRead::textForm(body, QStringLiteral("message"));
    // A message whose text form is "null" is left out of the server's message, though the error
    // text then still reads "Error: null".
    throw ServiceError(QStringLiteral("Error: ") + message, FailureKind::Refused,
                       message == QLatin1String("null") ? QString() : message);
}

QCoro::Task<Result<bool>> updateRegionalPay(QString url, QByteArray json) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::putJson(endpoint, json);
    co_return resultOf<bool>([&] { return readRegionalPaysSaved(response); });
}
} // namespace

QCoro::Task<Result<bool>> UpdateRegionalPayService::updateRegionalPay(QList<RegionalPayList> rows) {
    // The leading :: picks the free function above; without it the name would resolve to this
    // one-argument member and the call would not compile.
    return ::updateRegionalPay(API::updateRegionalPay(), pricesJson(rows));
}

QCoro::Task<Result<bool>>
UpdateRegionalPayService::updateRegionalPayForDriver(QList<RegionalPayList> rows) {
    return ::updateRegionalPay(API::updateRegionalPayForDriver(), pricesJson(rows));
}
