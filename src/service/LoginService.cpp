/*
 * Signs a user in and sorts the reply into a user, a refusal text or nothing. The body is parsed
 * first as a general object for the flag and message, then a second time from its raw text for the
 * user record. Errors leave the reader as ServiceError, which resultOf turns into a failed result.
 */
#include "service/LoginService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/ServiceError.h"
#include "service/ServiceSupport.h"

namespace {
FormBody loginForm(const QString& phoneNumber, const QString& password) {
    return {{QStringLiteral("user_phone_number"), phoneNumber},
            {QStringLiteral("passwrd"), password}};
}

LoginOutcome readLoginReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    // Another status is a refusal, and the server may say why in the body's `message`.
    if (response.status != 200)
        throw ServiceError::of(response, QStringLiteral("Error: sign-in "));
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        throw ServiceError(QStringLiteral("Error: sign-in reply is not JSON"));
    try {
        // A missing or non-boolean flag raises JsonReadError, caught below. For
        // {"success":false,"message":"Locked"} the outcome is the text "Locked"; with a number as
        // the message it is the empty alternative.
        if (!JsonRead::requiredBool(*body, QStringLiteral("success"))) {
            const QJsonValue message = body->value(QStringLiteral("message"));
            if (message.isString())
                return message.toString();
            return std::monostate{};
        }
        // The user is read from the text itself, by the rules every record follows.
        Login reply;
        // If a field cannot be read, the exception leaves before the return, so a half-filled
        // record is dropped.
        JsonReader::readObject(response.body,
                               [&](JsonReader::Nested& object) { reply = Login::read(object); });
        if (reply.infoData)
            return *reply.infoData;
        return std::monostate{};
    } catch (const JsonReadError& e) {
        // JsonReadError is turned into ServiceError here, so callers of this reader have one error
        // type to handle.
        throw ServiceError(QStringLiteral("Error: unreadable sign-in reply: ") +
                           QString::fromUtf8(e.what()));
    }
}
} // namespace

QCoro::Task<Result<LoginOutcome>> LoginService::login(QString phoneNumber, QString password) {
    const auto endpoint = QUrl(API::login());
    const auto form = loginForm(phoneNumber, password);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    co_return resultOf<LoginOutcome>([&] { return readLoginReply(response); });
}
