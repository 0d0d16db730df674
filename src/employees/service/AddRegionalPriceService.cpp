/*
 * Adds a regional fare through one of two endpoints that share the same form and the same reading
 * of the reply. The two public methods build the form and hand it with their address to one
 * file-local coroutine. That coroutine posts it and lets readAdded decide, whose exceptions
 * resultOf turns into a failed Result.
 */
#include "employees/service/AddRegionalPriceService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/RegionalAreaForm.h"
#include "service/ReplyReading.h"

namespace {
FormBody regionalPriceForm(const QStringList& parts, const QString& price) {
    FormBody form = regionalAreaForm(parts);
    form.append({QStringLiteral("price"), price});
    return form;
}

// Returns true or throws, so a refusal reaches the caller as a failed Result and not as a false
// value.
bool readAdded(const HttpResponse& response) {
    // Comes before the status check so that a missing reply keeps the transport's kind and is not
    // taken for a refusal.
    ReplyReading::requireReply(response);
    if (response.status != 200)
        throw ServiceError::of(response);
    const QJsonObject body = ReplyReading::requireObject(response);
    if (ReplyReading::requireSuccessFlag(body))
        return true;
    // The message is read before the refusal is thrown: without a text message the reply counts as
    // unreadable instead.
    const QString message = ReplyReading::readRecord(
        [&] { return JsonRead::requiredText(body, QStringLiteral("message")); });
    throw ServiceError(QStringLiteral("regional fare refused: ") + message, FailureKind::Refused,
                       message);
}

QCoro::Task<Result<bool>> addRegionalPrice(QString url, FormBody form) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return resultOf<bool>([&] { return readAdded(response); });
}
} // namespace

QCoro::Task<Result<bool>> AddRegionalPriceService::addRegionalPrice(
    QString startUpper, QString startMiddle, QString startLower, QString startDetail,
    QString endUpper, QString endMiddle, QString endLower, QString endDetail, QString price) {
    // The leading :: is needed because inside the class the plain name finds the nine-argument
    // member first and hides the file-local function.
    return ::addRegionalPrice(API::addRegionalPay(),
                              regionalPriceForm({startUpper, startMiddle, startLower, startDetail,
                                                 endUpper, endMiddle, endLower, endDetail},
                                                price));
}

QCoro::Task<Result<bool>> AddRegionalPriceService::addRegionalPriceForDriver(
    QString startUpper, QString startMiddle, QString startLower, QString startDetail,
    QString endUpper, QString endMiddle, QString endLower, QString endDetail, QString price) {
    return ::addRegionalPrice(API::addRegionalPayForDriver(),
                              regionalPriceForm({startUpper, startMiddle, startLower, startDetail,
                                                 endUpper, endMiddle, endLower, endDetail},
                                                price));
}
