#include "employees/service/AddNewUserService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"

namespace {
QJsonObject readAddNewUserReply(const HttpResponse& response) {
    const QString successKey = QStringLiteral("success");
    // No reply is no refusal: it raises.
    ReplyReading::requireReply(response);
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

QCoro::Task<QJsonObject> AddNewUserService::addNewUser(AddNewUserInfo info) {
    const auto endpoint = QUrl(API::addNewUser());
    const auto body = info.toJson().toJson();
    co_return readAddNewUserReply(co_await Http::postJson(endpoint, body));
}
