/*
 * Posts a new user as JSON and turns the reply into an answer or a failure, with the reply checks
 * throwing and resultOf turning what they throw into a failed Result.
 */
#include "employees/service/AddNewUserService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"

namespace {
// A declined user is a normal return with added false; an exception means that the reply gave no
// usable answer.
NewUserAnswer readAddNewUserReply(const HttpResponse& response) {
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "addNewUser statusCode:" << response.status;
        throw ServiceError::of(response);
    }
    const QJsonObject body = ReplyReading::requireObject(response);
    const bool success = ReplyReading::requireSuccessFlag(body);
    return {success, ReplyReading::valueOrNull(body.value(QStringLiteral("userId")))};
}
} // namespace

QCoro::Task<Result<NewUserAnswer>> AddNewUserService::addNewUser(AddNewUserInfo info) {
    const auto endpoint = QUrl(API::addNewUser());
    // The first toJson builds the object, the second writes it out as bytes.
    const auto body = info.toJson().toJson();
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    // No reply is no refusal.
    if (response.isTransportFailure())
        co_return Result<NewUserAnswer>::failure(ServiceError::of(response));
    co_return resultOf<NewUserAnswer>([&response] { return readAddNewUserReply(response); });
}
