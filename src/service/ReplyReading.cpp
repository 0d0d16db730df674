#include "service/ReplyReading.h"

#include "service/ServiceSupport.h"

namespace ReplyReading {

void requireReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
}

QJsonObject requireObject(const HttpResponse& response, const QString& prefix) {
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        throw ServiceError(prefix + QStringLiteral("Reply is not a JSON object"));
    return *body;
}

bool requireSuccessFlag(const QJsonObject& body, const QString& prefix) {
    const QJsonValue success = body.value(QStringLiteral("success"));
    if (!success.isBool())
        throw ServiceError(prefix + QStringLiteral("Reply without a boolean success"));
    return success.toBool();
}

QJsonValue valueOrNull(const QJsonValue& value) {
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

} // namespace ReplyReading
