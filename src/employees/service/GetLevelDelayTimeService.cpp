#include "employees/service/GetLevelDelayTimeService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ServiceSupport.h"

namespace {
std::optional<QList<DelayTime>> readDelayTimes(const HttpResponse& response) {
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "getLevelDelayTime error:" << response.transportError;
        return std::nullopt;
    }
    if (response.status != 200)
        return std::nullopt;
    try {
        return delayTimeFromJson(response.body);
    } catch (const JsonReadError& e) {
        qCWarning(lcService).noquote() << "getLevelDelayTime error:" << e.what();
        return std::nullopt;
    }
}

QByteArray delayTimesJson(const QList<DelayTime>& rows) {
    OrderedJson list = OrderedJson::array();
    for (const DelayTime& row : rows)
        list.append(row.toJson());
    return list.toJson();
}

bool readSaveReply(const HttpResponse& response) {
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "saveLevelDelayTimes error:" << response.transportError;
        return false;
    }
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "saveLevelDelayTimes statusCode:" << response.status;
        return false;
    }
    // The server answers with an empty body when it saved; a refusal still comes with 200.
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (body) {
        const QJsonValue success = body->value(QStringLiteral("success"));
        if (success.isBool() && !success.toBool()) {
            qCWarning(lcService).noquote() << "saveLevelDelayTimes refused:"
                                           << JsonRead::textForm(*body, QStringLiteral("message"));
            return false;
        }
    }
    return true;
}
} // namespace

QCoro::Task<std::optional<QList<DelayTime>>> GetLevelDelayTimeService::getLevelDelayTime() {
    co_return readDelayTimes(co_await Http::get(QUrl(API::getLevelDelayTime())));
}

QCoro::Task<bool> GetLevelDelayTimeService::saveLevelDelayTimes(QList<DelayTime> rows) {
    co_return readSaveReply(
        co_await Http::postJson(QUrl(API::saveLevelDelayTimes()), delayTimesJson(rows)));
}
