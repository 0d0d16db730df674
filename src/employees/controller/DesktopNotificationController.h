#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/NotificationModel.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The desktop change notifications of the desk's notification panel: the open ones, the ones
// somebody already dealt with, and whether the panel and its removed list are shown.
//
// A fetch that fails in any way (no reply, an error status, a refusal, an unreadable reply) keeps
// both lists and sets `loadError`; the next successful fetch clears it.
class DesktopNotificationController : public Controller {
    Q_OBJECT
public:
    DesktopNotificationController() = default;

    RxList<NotificationModel> openNotifications;
    RxList<NotificationModel> removedNotifications;
    Rx<bool> isPanelOpen{false};
    Rx<bool> isRemovedListShown{false};
    Rx<QString> loadError; // why the last fetch failed; empty after a successful one
    // The panel's removal: one at a time, an unknown outcome remembered until a list read shows
    // whether the notifications removed are gone, and told then.
    WritePath removal{WriteId::NotificationRemoval};
    const BusyFlag& isRemoving = removal.isSending;

    // Closing the panel hides the removed list, so the panel always opens with the open list.
    void onInit() override;

    QCoro::Task<void> fetchNotifications();
    // The reply's `success`; false also when the removal did not reach the server.
    QCoro::Task<bool> removeNotification(int userId, QList<int> ids);
    // A card's close icon and "모두지우기": removes, and fetches the lists again when the server
    // took it, or may have (its answer was lost): the lists then show what is left, and the
    // outcome is what they show, or unknown when they could not be read. Refused or not sent:
    // the lists stay and the page says so. Ignored while a removal runs.
    QCoro::Task<ActionOutcome> removeAndRefresh(int userId, QList<int> ids);
    // Removing `ids` again would repeat a removal told as unknown that no list read since has
    // told: what the question before it says, naming it; none otherwise.
    std::optional<QString> repeatRemovalQuestion(const QList<int>& ids) const;
    // What makes a removal of `ids` this removal.
    static QString idsKey(QList<int> ids);
    // The ids of every open notification, in list order.
    QList<int> openIds() const;

    // What a card shows, by the notification's kind (`type`).
    static QString title(const NotificationModel& n);
    // The picture's asset name: the kind's picture, or the program's logo for kinds 5 to 8.
    static QString picture(const NotificationModel& n);
    // The status label of a status code; any other text unchanged.
    static QString statusLabel(const QString& code);
    // A time as the program shows times: local time, "MM-dd HH:mm"; empty for none.
    static QString shownTime(const QDateTime& time);

private:
    // Sends a removal: a success when the server took it, else why not.
    static QCoro::Task<Result<bool>> sendRemoval(int userId, QList<int> ids);
    QCoro::Task<WriteAnswer> sendAndRefresh(int userId, QList<int> ids);
};
