#include "employees/service/AddNewUserService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"

namespace {
QJsonObject readAddNewUserReply(const HttpResponse& response) {
    const QString successKey = QStringLiteral("success");
    try {
        if (response.status != 200) {
            qCWarning(lcService).noquote() << "addNewUser statusCode:" << response.status;
            return QJsonObject{{successKey, false}};
        }
        const QJsonObject body = ReplyReading::requireObject(response);
        const bool success = ReplyReading::requireSuccessFlag(body);
        return QJsonObject{{successKey, success},
                           {QStringLiteral("userId"),
                            ReplyReading::valueOrNull(body.value(QStringLiteral("userId")))}};
    } catch (const ServiceError& e) {
        return QJsonObject{{successKey, false}, {QStringLiteral("error"), e.text()}};
    }
}
} // namespace

QCoro::Task<Result<QJsonObject>> AddNewUserService::addNewUser(AddNewUserInfo info) {
    const auto endpoint = QUrl(API::addNewUser());
    const auto body = info.toJson().toJson();
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    // No reply is no refusal.
    if (response.isTransportFailure())
        co_return Result<QJsonObject>::failure(ServiceError::of(response));
    co_return Result<QJsonObject>::success(readAddNewUserReply(response));
}
