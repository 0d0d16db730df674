#include "service/SmsAuthServices.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

namespace {
const QString kFailure = QStringLiteral("실패");

FormBody phoneForm(const QString& phone) {
    return {{QStringLiteral("phone"), phone}};
}

FormBody codeForm(const QString& phone, const QString& code) {
    return {{QStringLiteral("phone"), phone}, {QStringLiteral("code"), code}};
}

QString plainTextReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    return response.status == 200 ? response.text() : kFailure;
}
} // namespace

QCoro::Task<QString> CheckExistingUserService::checkExistingUser(QString phone) {
    co_return plainTextReply(
        co_await Http::postForm(QUrl(API::checkExistingUser()), phoneForm(phone)));
}

QCoro::Task<QString> RequestSmsService::requestSmsService(QString phone) {
    co_return plainTextReply(
        co_await Http::postForm(QUrl(API::requestSmsAuth()), phoneForm(phone)));
}

QCoro::Task<QString> CheckAuthCodeService::checkAuthCode(QString phone, QString code) {
    co_return plainTextReply(
        co_await Http::postForm(QUrl(API::checkAuthCode()), codeForm(phone, code)));
}
