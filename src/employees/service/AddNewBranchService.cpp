#include "employees/service/AddNewBranchService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<bool> AddNewBranchService::addNewBranch(AddNewBranchInfo info) {
    const HttpResponse response = co_await Http::postForm(QUrl(API::addNewBranch()), info.toForm());
    co_return readRegisterReply(response, "addNewBranch");
}
