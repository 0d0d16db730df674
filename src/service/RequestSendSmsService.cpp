/*
 * Posts a batch of text messages as one JSON array and reports whether the server took them.
 * message() builds one element, messagesBody() joins them in the given order, and readSent()
 * judges the reply inside resultOf, which turns what it throws into a failed Result.
 */
#include "service/RequestSendSmsService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

namespace {

QByteArray messagesBody(const QList<OrderedJson>& messages) {
    OrderedJson list = OrderedJson::array();
    for (const OrderedJson& m : messages)
        list.append(m);
    return list.toJson();
}

bool readSent(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    // A gateway's failure says nothing of the server behind it, which may have sent them.
    if (ServiceError::isGatewayFailure(response))
        throw ServiceError::of(response, QStringLiteral("Text message: "));
    // This is a successful Result holding false, not a failure: a 500 ends here, while a 502
    // without a verdict has already thrown above. The gateway test must therefore come first.
    if (response.status != 200)
        return false;
    return ReplyReading::requireSuccessFlag(response, QStringLiteral("Text message: "));
}

} // namespace

OrderedJson RequestSendSmsService::message(const QString& number, const QString& text) {
    OrderedJson m = OrderedJson::object();
    m.insert(QStringLiteral("checked"), true);
    m.insert(QStringLiteral("number"), number);
    m.insert(QStringLiteral("message"), text);
    return m;
}

QCoro::Task<Result<bool>> RequestSendSmsService::requestSendSms(QList<OrderedJson> messages) {
    const auto endpoint = QUrl(API::sendSMSMessage());
    const auto body = messagesBody(messages);
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    co_return resultOf<bool>([&] { return readSent(response); });
}
