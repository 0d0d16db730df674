/*
 * Runs three phone verification requests that share one course: build the form, await the reply,
 * and hand it to plainTextReply. No state is kept between the calls, so the phone number is given
 * anew each time.
 */
#include "service/SmsAuthServices.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

namespace {
FormBody phoneForm(const QString& phone) {
    return {{QStringLiteral("phone"), phone}};
}

FormBody codeForm(const QString& phone, const QString& code) {
    return {{QStringLiteral("phone"), phone}, {QStringLiteral("code"), code}};
}

// The body is not interpreted here: a 200 reply whose text says the code is wrong is still a
// success, and the caller has to compare the text.
Result<QString> plainTextReply(const HttpResponse& response) {
    if (response.status != 200 || response.isTransportFailure())
        return Result<QString>::failure(ServiceError::of(response));
    return Result<QString>::success(response.text());
}
} // namespace

QCoro::Task<Result<QString>> CheckExistingUserService::checkExistingUser(QString phone) {
    const auto endpoint = QUrl(API::checkExistingUser());
    const auto form = phoneForm(phone);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    co_return plainTextReply(response);
}

QCoro::Task<Result<QString>> RequestSmsService::requestSmsService(QString phone) {
    const auto endpoint = QUrl(API::requestSmsAuth());
    const auto form = phoneForm(phone);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return plainTextReply(response);
}

// The strings are taken by value because the coroutine keeps its parameters in its own frame;
// references could dangle while the request is awaited.
QCoro::Task<Result<QString>> CheckAuthCodeService::checkAuthCode(QString phone, QString code) {
    const auto endpoint = QUrl(API::checkAuthCode());
    const auto form = codeForm(phone, code);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return plainTextReply(response);
}
