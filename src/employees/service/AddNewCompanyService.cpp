#include "employees/service/AddNewCompanyService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<bool> AddNewCompanyService::addNewCompany(AddNewCompanyInfo info) {
    const HttpResponse response =
        co_await Http::postForm(QUrl(API::addNewCompany()), info.toForm());
    co_return readRegisterReply(response);
}
