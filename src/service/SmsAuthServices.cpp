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
    const auto endpoint = QUrl(API::checkExistingUser());
    const auto form = phoneForm(phone);
    co_return plainTextReply(co_await Http::postForm(endpoint, form));
}

QCoro::Task<QString> RequestSmsService::requestSmsService(QString phone) {
    const auto endpoint = QUrl(API::requestSmsAuth());
    const auto form = phoneForm(phone);
    co_return plainTextReply(co_await Http::postForm(endpoint, form));
}

QCoro::Task<QString> CheckAuthCodeService::checkAuthCode(QString phone, QString code) {
    const auto endpoint = QUrl(API::checkAuthCode());
    const auto form = codeForm(phone, code);
    co_return plainTextReply(co_await Http::postForm(endpoint, form));
}
