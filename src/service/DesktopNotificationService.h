#pragma once

#include "model/NotificationModel.h"

#include <QCoroTask>
#include <QList>

// The desktop change notifications of the office's notification panel. Neither operation catches
// transport errors; a reply that is not JSON, a `success` that is not a boolean or an unreadable
// notification raises ServiceError.
class DesktopNotificationService {
public:
    // Raises "Failed to load notifications" on a status other than 200, and ServiceError when
    // `success` is false (an empty list would read as "no notifications").
    QCoro::Task<QList<NotificationModel>> fetchNotifications();
    // Removes the notifications from the panel for this user. Raises "Failed to mark
    // notifications as read" on a status other than 200.
    QCoro::Task<bool> markNotificationsAsRead(int userId, QList<int> notificationIds);
};
