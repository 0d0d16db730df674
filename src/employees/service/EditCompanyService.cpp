#include "employees/service/EditCompanyService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<bool> EditCompanyService::editCompany(AddNewCompanyInfo info) {
    const HttpResponse response = co_await Http::postForm(QUrl(API::editCompany()), info.toForm());
    co_return readRegisterReply(response, "editCompany");
}
