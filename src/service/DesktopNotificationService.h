#pragma once

#include "model/NotificationModel.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>

// The desktop change notifications of the office's notification panel. Both operations fail, with
// the kind, when no reply arrives, the reply is not JSON, `success` is not a boolean or a
// notification cannot be read.
class DesktopNotificationService {
public:
    // Fails "Failed to load notifications" on a status other than 200, and as a refusal when
    // `success` is false (an empty list would read as "no notifications").
    QCoro::Task<Result<QList<NotificationModel>>> fetchNotifications();
    // Removes the notifications from the panel for this user. Fails "Failed to mark
    // notifications as read" on a status other than 200.
    QCoro::Task<Result<bool>> markNotificationsAsRead(int userId, QList<int> notificationIds);
};
