/*
 * Posts an edited company as a form and leaves the verdict to readRegisterReply, passing
 * "editCompany" along with the reply.
 */
#include "employees/service/EditCompanyService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<Result<bool>> EditCompanyService::editCompany(AddNewCompanyInfo info) {
    const auto endpoint = QUrl(API::editCompany());
    const auto form = info.toForm();
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return readRegisterReply(response, "editCompany");
}
