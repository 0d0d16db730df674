/*
 * Posts a new branch as a form and leaves the verdict to readRegisterReply, passing "addNewBranch"
 * along with the reply.
 */
#include "employees/service/AddNewBranchService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<Result<bool>> AddNewBranchService::addNewBranch(AddNewBranchInfo info) {
    const auto endpoint = QUrl(API::addNewBranch());
    const auto form = info.toForm();
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return readRegisterReply(response, "addNewBranch");
}
