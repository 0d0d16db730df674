#include "employees/service/GetAllCompanyInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/OffThread.h"
#include "service/ReplyReading.h"

namespace {
QList<AllCompany> readAllCompanies(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return {};
    if (!ReplyReading::successFlag(response).value_or(false))
        return {};
    return ReplyReading::requireRecord<GetAllCompanyInfo>(response).infoData;
}
} // namespace

QCoro::Task<Result<QList<AllCompany>>> GetAllCompanyInfoService::getAllCompanyInfo() {
    const auto endpoint = QUrl(API::getAllCompanyInfo());
    HttpResponse response = co_await Http::get(endpoint);
    auto reading = OffThread::run([response = std::move(response)] {
        return resultOf<QList<AllCompany>>([&] { return readAllCompanies(response); });
    });
    co_return co_await std::move(reading);
}
