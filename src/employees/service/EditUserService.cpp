#include "employees/service/EditUserService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<bool> EditUserService::editUser(AddNewUserInfo info) {
    const HttpResponse response = co_await Http::postForm(QUrl(API::editUser()), info.toForm());
    co_return readRegisterReply(response);
}
