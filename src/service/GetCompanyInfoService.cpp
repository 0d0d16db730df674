/*
 * Fetches the member directory and parses it away from the calling thread. readDirectory() does
 * all the judging: status first, then the success flag, then the rows, with exceptions turned into
 * failures at each stage.
 */
#include "service/GetCompanyInfoService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/OffThread.h"
#include "service/ReplyReading.h"

namespace {
Result<QList<InfoDatum>> readDirectory(const HttpResponse& response) {
    using R = Result<QList<InfoDatum>>;
    if (response.status != 200)
        return R::failure(ServiceError::of(response));
    try {
        // A flag without a value counts as false. requireObject() then throws if the body is no
        // object, and the catch below reports that instead of a refusal.
        if (!ReplyReading::successFlag(response).value_or(false)) {
            const QJsonObject body = ReplyReading::requireObject(response);
            const QString message = JsonRead::textFormOrEmpty(body, QStringLiteral("message"));
            return R::failure(QStringLiteral("Server refused: ") + message, {},
                              FailureKind::Refused, message);
        }
    } catch (const ServiceError& e) {
        return R::failure(e);
    }
    try {
        return R::success(checkCompanyInfoFromJson(response.body).infoData);
    } catch (const JsonReadError& e) {
        return R::failure(QStringLiteral("Unreadable member: ") + e.key() + QStringLiteral(": ") +
                          e.reason());
    }
}
} // namespace

QCoro::Task<Result<QList<InfoDatum>>> GetCompanyInfoService::fetchGetCompanyInfo() {
    const auto endpoint = QUrl(API::getCompanyInfo());
    HttpResponse response = co_await Http::get(endpoint);
    // The reply is moved into the lambda, so the work owns the body while it runs; `response` must
    // not be used in this coroutine afterwards.
    auto reading =
        OffThread::run([response = std::move(response)] { return readDirectory(response); });
    co_return co_await std::move(reading);
}
