/*
 * Fetches the notifications of the panel and removes chosen ones for a user. Each operation awaits
 * its reply and then passes it to a reader function, which throws when the reply gives no usable
 * answer. The readers run inside resultOf(), so what they return or throw reaches the caller as a
 * Result.
 */
#include "service/DesktopNotificationService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

namespace {
const QString kNotificationError = QStringLiteral("Error: ");

QList<NotificationModel> readNotifications(const HttpResponse& response) {
    // Tested first, because without a reply there is no status or body to judge and the failure
    // has to keep the transport's kind.
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError::refusal(response, QStringLiteral("Failed to load notifications"));
    // A refusal is no answer: the panel keeps what it showed rather than show no notifications.
    if (!ReplyReading::requireSuccessFlag(response, kNotificationError))
        throw ServiceError(QStringLiteral("Error: the server refused the notifications"),
                           FailureKind::Refused);
    return ReplyReading::requireList<NotificationModel>(response, QLatin1StringView("infoData"),
                                                        kNotificationError);
}

// For user 7 and notifications 3 and 4 the members are `user_id` 7 and `notification_ids` [3, 4],
// inserted in that order.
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
        throw ServiceError::refusal(response,
                                    QStringLiteral("Failed to mark notifications as read"));
    // Unlike in readNotifications(), a false flag is not thrown here but returned as the value. A
    // caller therefore has to look at the value too, not just at whether the result failed.
    return ReplyReading::requireSuccessFlag(response, kNotificationError);
}
} // namespace

QCoro::Task<Result<QList<NotificationModel>>> DesktopNotificationService::fetchNotifications() {
    const auto endpoint = QUrl(API::getDesktopNotification());
    const HttpResponse response = co_await Http::get(endpoint);
    co_return resultOf<QList<NotificationModel>>([&] { return readNotifications(response); });
}

QCoro::Task<Result<bool>>
DesktopNotificationService::markNotificationsAsRead(int userId, QList<int> notificationIds) {
    const auto endpoint = QUrl(API::removeNotification());
    const auto body = removalBody(userId, notificationIds);
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    // The lambda refers to `response` in this coroutine's frame, so it must run before the
    // coroutine ends, as it does here.
    co_return resultOf<bool>([&] { return readRemovalReply(response); });
}
