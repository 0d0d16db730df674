#include "employees/service/GetAllCompanyInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"
#include "service/ServiceSupport.h"

QCoro::Task<QList<AllCompany>> GetAllCompanyInfoService::getAllCompanyInfo() {
    const HttpResponse response = co_await Http::get(QUrl(API::getAllCompanyInfo()));
    ReplyReading::requireReply(response);
    if (response.status != 200)
        co_return QList<AllCompany>();
    const QJsonObject body = ReplyReading::requireObject(response);
    if (!ServiceSupport::isSuccess(body))
        co_return QList<AllCompany>();
    co_return ReplyReading::readRecord([&] { return GetAllCompanyInfo::fromJson(body).infoData; });
}
