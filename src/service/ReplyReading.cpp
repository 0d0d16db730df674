#include "service/ReplyReading.h"

#include "platform/JsonText.h"
#include "service/ServiceSupport.h"

#include <QJsonArray>

namespace ReplyReading {

void requireReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response.transportError);
}

QJsonObject requireObject(const HttpResponse& response) {
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        throw ServiceError(QStringLiteral("Reply is not a JSON object"));
    return *body;
}

bool requireSuccessFlag(const QJsonObject& body) {
    const QJsonValue success = body.value(QStringLiteral("success"));
    if (!success.isBool())
        throw ServiceError(QStringLiteral("Reply without a boolean success"));
    return success.toBool();
}

QJsonValue plainValue(const QJsonValue& value) {
    if (const std::optional<QString> real = JsonText::wholeReal(value))
        return QJsonValue(real->toDouble());
    if (value.isUndefined())
        return QJsonValue(QJsonValue::Null);
    if (value.isObject())
        return plainObject(value.toObject());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray())
            array.append(plainValue(element));
        return array;
    }
    return value;
}

QJsonObject plainObject(const QJsonObject& object) {
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(), plainValue(it.value()));
    return out;
}

} // namespace ReplyReading
