#include "employees/service/GetAllCompanyInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

QCoro::Task<QList<AllCompany>> GetAllCompanyInfoService::getAllCompanyInfo() {
    const HttpResponse response = co_await Http::get(QUrl(API::getAllCompanyInfo()));
    ReplyReading::requireReply(response);
    if (response.status != 200)
        co_return QList<AllCompany>();
    if (!ReplyReading::successFlag(response).value_or(false))
        co_return QList<AllCompany>();
    co_return ReplyReading::requireRecord<GetAllCompanyInfo>(response).infoData;
}
