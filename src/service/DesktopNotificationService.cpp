#include "service/DesktopNotificationService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

namespace {
bool booleanSuccess(const HttpResponse& response, QJsonObject* bodyOut = nullptr) {
    const QString error = QStringLiteral("Error: ");
    const QJsonObject body = ReplyReading::requireObject(response, error);
    if (bodyOut)
        *bodyOut = body;
    return ReplyReading::requireSuccessFlag(body, error);
}

QList<NotificationModel> readNotifications(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError(QStringLiteral("Failed to load notifications"));
    QJsonObject body;
    // A refusal is no answer: the panel keeps what it showed rather than show no notifications.
    if (!booleanSuccess(response, &body))
        throw ServiceError(QStringLiteral("Error: the server refused the notifications"));
    try {
        return JsonRead::readList<NotificationModel>(
            JsonRead::list(body, QStringLiteral("infoData")), &NotificationModel::fromJson);
    } catch (const JsonReadError& e) {
        throw ServiceError(QStringLiteral("Error: unreadable notification ") +
                           QString::fromUtf8(e.what()));
    }
}

QByteArray removalBody(int userId, const QList<int>& ids) {
    OrderedJson list = OrderedJson::array();
    for (int id : ids)
        list.append(id);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("notification_ids"), list);
    return body.toJson();
}

bool readRemovalReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError(QStringLiteral("Failed to mark notifications as read"));
    return booleanSuccess(response);
}
} // namespace

QCoro::Task<QList<NotificationModel>> DesktopNotificationService::fetchNotifications() {
    co_return readNotifications(co_await Http::get(QUrl(API::getDesktopNotification())));
}

QCoro::Task<bool> DesktopNotificationService::markNotificationsAsRead(int userId,
                                                                      QList<int> notificationIds) {
    co_return readRemovalReply(co_await Http::postJson(QUrl(API::removeNotification()),
                                                       removalBody(userId, notificationIds)));
}
