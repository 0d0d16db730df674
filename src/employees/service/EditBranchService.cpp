/*
 * Posts an edited branch with the same form as a new one and leaves the verdict on the reply to
 * readRegisterReply.
 */
#include "employees/service/EditBranchService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<Result<bool>> EditBranchService::editBranch(AddNewBranchInfo info) {
    const auto endpoint = QUrl(API::editBranch());
    const auto form = info.toForm();
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return readRegisterReply(response);
}
