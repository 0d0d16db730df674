#include "employees/service/GetRegionalPayService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
Result<QList<RegionalPayList>> readRegionalPay(const HttpResponse& response) {
    using R = Result<QList<RegionalPayList>>;
    if (response.status != 200)
        return R::failure(ServiceError::of(response));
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
    co_return readRegionalPay(co_await Http::get(QUrl(API::getRegionalPay())));
}

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayService::getRegionalPayForDriver() {
    co_return readRegionalPay(co_await Http::get(QUrl(API::getRegionalPayForDriver())));
}
