#include "service/UpdatePasswordService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceSupport.h"

namespace {
FormBody passwordForm(const QString& phoneNumber, const QString& newPassword) {
    return {{QStringLiteral("user_phone_number"), phoneNumber},
            {QStringLiteral("new_password"), newPassword}};
}

PasswordUpdateResult failed(const QString& message, FailureKind kind) {
    return {false, message, kind};
}

PasswordUpdateResult readPasswordReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        return failed(QStringLiteral("An error occurred: ") + response.transportError,
                      failureKindOf(response.failure));
    if (response.status != 200)
        return failed(QStringLiteral("Server error"), FailureKind::Refused);
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        return failed(QStringLiteral("An error occurred: the reply is not JSON"),
                      FailureKind::Unreadable);
    return {body->value(QStringLiteral("success")), body->value(QStringLiteral("message"))};
}
} // namespace

QCoro::Task<PasswordUpdateResult> UpdatePasswordService::updatePassword(QString phoneNumber,
                                                                        QString newPassword) {
    const auto endpoint = QUrl(API::updatePassword());
    const auto form = passwordForm(phoneNumber, newPassword);
    co_return readPasswordReply(co_await Http::postForm(endpoint, form));
}
