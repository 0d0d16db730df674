#include "employees/service/EditBranchService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<bool> EditBranchService::editBranch(AddNewBranchInfo info) {
    const HttpResponse response = co_await Http::postForm(QUrl(API::editBranch()), info.toForm());
    co_return readRegisterReply(response);
}
