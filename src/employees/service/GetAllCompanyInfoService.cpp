/*
 * Fetches the company register with one GET and decodes the reply through OffThread::run. Both
 * public methods take this same path and differ only in the `strict` flag, which decides whether a
 * reply without a usable success becomes an empty list or a thrown refusal.
 */
#include "employees/service/GetAllCompanyInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/OffThread.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

namespace {
QList<AllCompany> readAllCompanies(const HttpResponse& response, bool strict) {
    ReplyReading::requireReply(response);
    if (response.status != 200) {
        if (strict)
            throw ServiceError::refusal(response, QStringLiteral("Company register not given"));
        return {};
    }
    // The flag may hold no value; value_or(false) then treats the reply like an explicit false.
    if (!ReplyReading::successFlag(response).value_or(false)) {
        if (strict)
            throw ServiceError(QStringLiteral("Company register refused"), FailureKind::Refused);
        return {};
    }
    return ReplyReading::requireRecord<GetAllCompanyInfo>(response).infoData;
}

QCoro::Task<Result<QList<AllCompany>>> readCompanies(bool strict) {
    const auto endpoint = QUrl(API::getAllCompanyInfo());
    HttpResponse response = co_await Http::get(endpoint);
    // The closure owns the reply by move and copies `strict`, so the decoding refers to nothing in
    // this coroutine's frame.
    auto reading = OffThread::run([response = std::move(response), strict] {
        return resultOf<QList<AllCompany>>([&] { return readAllCompanies(response, strict); });
    });
    co_return co_await std::move(reading);
}
} // namespace

QCoro::Task<Result<QList<AllCompany>>> GetAllCompanyInfoService::getAllCompanyInfo() {
    return readCompanies(false);
}

QCoro::Task<Result<QList<AllCompany>>> GetAllCompanyInfoService::readRegister() {
    return readCompanies(true);
}
