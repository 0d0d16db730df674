#include "employees/service/GetRegionalPayService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
QList<RegionalPayList> readRegionalPay(const HttpResponse& response) {
    if (response.status != 200)
        return {};
    try {
        const QJsonObject body = ReplyReading::requireObject(response);
        if (!ReplyReading::requireSuccessFlag(body))
            return {};
        return RegionalPay::fromJson(body).infoData;
    } catch (const std::exception&) {
        return {};
    }
}
} // namespace

QCoro::Task<QList<RegionalPayList>> GetRegionalPayService::getRegionalPay() {
    co_return readRegionalPay(co_await Http::get(QUrl(API::getRegionalPay())));
}

QCoro::Task<QList<RegionalPayList>> GetRegionalPayService::getRegionalPayForDriver() {
    co_return readRegionalPay(co_await Http::get(QUrl(API::getRegionalPayForDriver())));
}
