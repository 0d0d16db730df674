/*
 * Loads and saves the delay rows as a JSON array. Each public method awaits one HTTP call and
 * hands the response to a plain function that turns it into a Result. Those functions check in a
 * fixed order: transport failure, then status, then body. The load needs a body it can decode,
 * while the save takes status 200 as success unless the body says otherwise.
 */
#include "employees/service/GetLevelDelayTimeService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ServiceSupport.h"

namespace {
Result<QList<DelayTime>> readDelayTimes(const HttpResponse& response) {
    using R = Result<QList<DelayTime>>;
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "getLevelDelayTime error:" << response.transportError;
        return R::failure(ServiceError::of(response));
    }
    if (response.status != 200)
        return R::failure(ServiceError::of(response));
    // A JsonReadError from the decoding ends here as a failure value, so the caller gets no rows
    // rather than some of them.
    try {
        return R::success(delayTimeFromJson(response.body));
    } catch (const JsonReadError& e) {
        qCWarning(lcService).noquote() << "getLevelDelayTime error:" << e.what();
        return R::failure(QStringLiteral("getLevelDelayTime: unreadable reply"));
    }
}

QByteArray delayTimesJson(const QList<DelayTime>& rows) {
    OrderedJson list = OrderedJson::array();
    for (const DelayTime& row : rows)
        list.append(row.toJson());
    return list.toJson();
}

Result<bool> readSaveReply(const HttpResponse& response) {
    using R = Result<bool>;
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "saveLevelDelayTimes error:" << response.transportError;
        return R::failure(ServiceError::of(response), false);
    }
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "saveLevelDelayTimes statusCode:" << response.status;
        return R::failure(ServiceError::of(response), false);
    }
    // The server answers with an empty body when it saved; a refusal still comes with 200.
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (body) {
        const QJsonValue success = body->value(QStringLiteral("success"));
        // Only a boolean false refuses: {"success":false} fails, while {"success":"false"}, a
        // missing flag or a body that gives no object falls through to success.
        if (success.isBool() && !success.toBool()) {
            const QString message = JsonRead::textForm(*body, QStringLiteral("message"));
            qCWarning(lcService).noquote()
                << "saveLevelDelayTimes refused:" << Log::replyText(message);
            return R::failure(QStringLiteral("saveLevelDelayTimes: refused"), false,
                              FailureKind::Refused, message);
        }
    }
    return R::success(true);
}
} // namespace

QCoro::Task<Result<QList<DelayTime>>> GetLevelDelayTimeService::getLevelDelayTime() {
    const auto endpoint = QUrl(API::getLevelDelayTime());
    co_return readDelayTimes(co_await Http::get(endpoint));
}

QCoro::Task<Result<bool>> GetLevelDelayTimeService::saveLevelDelayTimes(QList<DelayTime> rows) {
    const auto endpoint = QUrl(API::saveLevelDelayTimes());
    // The text is complete before the request starts, with the rows in list order; an empty list
    // gives an array without elements.
    const auto body = delayTimesJson(rows);
    co_return readSaveReply(co_await Http::postJson(endpoint, body));
}
