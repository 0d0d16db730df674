/*
 * Posts a new company as a form and leaves the verdict on the reply to readRegisterReply, which
 * the edit services share.
 */
#include "employees/service/AddNewCompanyService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<Result<bool>> AddNewCompanyService::addNewCompany(AddNewCompanyInfo info) {
    const auto endpoint = QUrl(API::addNewCompany());
    const auto form = info.toForm();
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return readRegisterReply(response);
}
