#include "service/RequestSendSmsService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"
#include "service/ServiceSupport.h"

namespace {

QByteArray messagesBody(const QList<OrderedJson>& messages) {
    OrderedJson list = OrderedJson::array();
    for (const OrderedJson& m : messages)
        list.append(m);
    return list.toJson();
}

bool readSent(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response.transportError);
    if (response.status != 200)
        return false;
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        throw ServiceError(QStringLiteral("Text message reply is not a JSON object"));
    const QJsonValue success = body->value(QStringLiteral("success"));
    if (!success.isBool())
        throw ServiceError(QStringLiteral("Text message reply has no boolean success"));
    return success.toBool();
}

} // namespace

OrderedJson RequestSendSmsService::message(const QString& number, const QString& text) {
    OrderedJson m = OrderedJson::object();
    m.insert(QStringLiteral("checked"), true);
    m.insert(QStringLiteral("number"), number);
    m.insert(QStringLiteral("message"), text);
    return m;
}

QCoro::Task<bool> RequestSendSmsService::requestSendSms(QList<OrderedJson> messages) {
    co_return readSent(
        co_await Http::postJson(QUrl(API::sendSMSMessage()), messagesBody(messages)));
}
