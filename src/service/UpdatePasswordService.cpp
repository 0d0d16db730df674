/*
 * Posts a phone number with its new password and turns the reply into the server's message or a
 * failure. The coroutine only sends; readPasswordReply judges the reply, and each check there
 * relies on the ones before it.
 */
#include "service/UpdatePasswordService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/ServiceSupport.h"

namespace {
FormBody passwordForm(const QString& phoneNumber, const QString& newPassword) {
    return {{QStringLiteral("user_phone_number"), phoneNumber},
            {QStringLiteral("new_password"), newPassword}};
}

Result<QString> passwordChangeFailed(const QString& why, FailureKind kind) {
    return Result<QString>::failure(why, {}, kind);
}

// A refusal keeps the server's own words (a JSON `message`) for the user.
Result<QString> passwordChangeRefused(const HttpResponse& response, const QString& why) {
    return Result<QString>::failure(ServiceError::refusal(response, why));
}

Result<QString> readPasswordReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        return passwordChangeFailed(QStringLiteral("An error occurred: ") + response.transportError,
                                    failureKindOf(response.failure));
    // Tested before the body is parsed, so a 500 with an HTML page is a refusal and not an
    // unreadable reply.
    if (response.status != 200)
        return passwordChangeRefused(response, QStringLiteral("Server error"));
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        return passwordChangeFailed(QStringLiteral("An error occurred: the reply is not JSON"),
                                    FailureKind::Unreadable);
    // Read before the success check because both outcomes use it: as compact JSON text in a
    // refusal's reason, as a plain string on success.
    const QJsonValue message = body->value(QStringLiteral("message"));
    if (!ServiceSupport::isSuccess(*body))
        return passwordChangeRefused(response, QStringLiteral("refused: ") +
                                                   JsonReader::compactText(message));
    // toString gives an empty string for a value that is not a string, so {"success": true,
    // "message": 7} succeeds with an empty text.
    return Result<QString>::success(message.toString());
}
} // namespace

QCoro::Task<Result<QString>> UpdatePasswordService::updatePassword(QString phoneNumber,
                                                                   QString newPassword) {
    const auto endpoint = QUrl(API::updatePassword());
    const auto form = passwordForm(phoneNumber, newPassword);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return readPasswordReply(response);
}
