/*
 * Posts an edited user as a form, unlike the JSON of a new user, and leaves the verdict to
 * readRegisterReply.
 */
#include "employees/service/EditUserService.h"

#include "api/API.h"
#include "employees/service/RegisterReply.h"
#include "platform/Http.h"

QCoro::Task<Result<bool>> EditUserService::editUser(AddNewUserInfo info) {
    const auto endpoint = QUrl(API::editUser());
    const auto form = info.toForm();
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    co_return readRegisterReply(response);
}
