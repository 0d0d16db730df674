/*
 * Loads two regional fare lists whose requests differ only in the endpoint. Both replies are
 * decoded by the same function through OffThread::run. That function turns a ServiceError into a
 * failed Result itself, so the closures return its value without resultOf.
 */
#include "employees/service/GetRegionalPayService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/OffThread.h"
#include "service/ReplyReading.h"

namespace {
Result<QList<RegionalPayList>> readRegionalPay(const HttpResponse& response) {
    using R = Result<QList<RegionalPayList>>;
    if (response.status != 200)
        return R::failure(ServiceError::of(response));
    // The reading helpers report an unreadable body by throwing, and the catch passes that error
    // on as it is. A flag that reads as false does not throw: it returns a refusal with an empty
    // list.
    try {
        if (!ReplyReading::requireSuccessFlag(response))
            return R::failure(QStringLiteral("refused"), {}, FailureKind::Refused);
        return R::success(ReplyReading::requireRecord<RegionalPay>(response).infoData);
    } catch (const ServiceError& e) {
        return R::failure(e);
    }
}
} // namespace

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayService::getRegionalPay() {
    const auto endpoint = QUrl(API::getRegionalPay());
    HttpResponse response = co_await Http::get(endpoint);
    auto reading =
        OffThread::run([response = std::move(response)] { return readRegionalPay(response); });
    co_return co_await std::move(reading);
}

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayService::getRegionalPayForDriver() {
    const auto endpoint = QUrl(API::getRegionalPayForDriver());
    HttpResponse response = co_await Http::get(endpoint);
    auto reading =
        OffThread::run([response = std::move(response)] { return readRegionalPay(response); });
    co_return co_await std::move(reading);
}
