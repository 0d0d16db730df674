/*
 * Loads the desk's notifications, splits them into open and removed ones, and carries out removals
 * so that a lost reply is settled by what the server lists afterwards. A removal passes from
 * removeAndRefresh through `removal` to sendAndRefresh, which sends it and then calls
 * fetchNotifications; that fetch fills the lists and `loadError`, and both decide an outcome the
 * reply left open. The coroutines that use members after a wait first check a QPointer to the
 * controller, since it can be destroyed meanwhile. The static functions at the end turn a
 * notification into the text and picture of its card.
 */
#include "employees/controller/DesktopNotificationController.h"

#include "model/OrderLevel.h"
#include "platform/BusyScope.h"
#include "service/DesktopNotificationService.h"
#include "service/FailureMessage.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcNotifications, "dd.controller.notifications", QtWarningMsg)

namespace {
const QString kCaldeon = QStringLiteral("칼데온");
const QString kMorpic = QStringLiteral("모르픽");
const QString kCaldeonLogo = QStringLiteral("assets/images/caldeon.png");
const QString kMorpicLogo = QStringLiteral("assets/images/morpic.png");
const QString kOwnLogo = QStringLiteral("assets/images/dravelon.png");
} // namespace

void DesktopNotificationController::onInit() {
    connect(&isPanelOpen, &RxBase::changed, this, [this] {
        if (!isPanelOpen())
            isRemovedListShown.set(false);
    });
}

QCoro::Task<void> DesktopNotificationController::fetchNotifications() {
    // Becomes null when the controller is destroyed during the wait; members may be touched after
    // the co_await only once this has been checked.
    QPointer self(this);
    DesktopNotificationService service;
    const Result<QList<NotificationModel>> fetched = co_await service.fetchNotifications();
    if (!self)
        co_return;
    if (!fetched.ok()) {
        qCWarning(lcNotifications) << "notifications not loaded:" << fetched.error();
        loadError.set(FailureMessage::text(QStringLiteral("알림을 불러오지 못했습니다."), fetched));
        co_return;
    }
    const QList<NotificationModel>& all = fetched.value();
    QList<NotificationModel> open, removed;
    // Each list keeps the order of the reply.
    for (const NotificationModel& n : std::as_const(all))
        (n.is_removed ? removed : open).append(n);
    // sendAndRefresh takes an empty `loadError` after its fetch as proof that the lists are new,
    // so it has to be cleared on this path.
    loadError.set(QString());
    // The lists now show what a removal told as unknown came to: gone from the open list is
    // removed.
    removal.readKeys([&open](const QString& key) {
        // The key is the comma-joined form idsKey builds. One id still open is enough for Lacks:
        // with 8 and 12 open, "3,8" is lacking, while "3,7" holds.
        for (const QString& id : key.split(u',', Qt::SkipEmptyParts))
            if (std::any_of(open.begin(), open.end(), [&id](const NotificationModel& n) {
                    return QString::number(n.id) == id;
                }))
                return WritePath::Shown::Lacks;
        return WritePath::Shown::Holds;
    });
    openNotifications.set(open);
    removedNotifications.set(removed);
}

// Sends straight away, past `removal` and without a fetch, so the lists keep showing these ids
// until something else reads them.
QCoro::Task<bool> DesktopNotificationController::removeNotification(int userId, QList<int> ids) {
    const Result<bool> removed = co_await sendRemoval(userId, ids);
    co_return removed.ok();
}

// Static, so nothing here depends on the controller outliving the wait; `ids` is taken by value
// because the coroutine needs its own copy across the suspension.
QCoro::Task<Result<bool>> DesktopNotificationController::sendRemoval(int userId, QList<int> ids) {
    DesktopNotificationService service;
    const Result<bool> removed = co_await service.markNotificationsAsRead(userId, ids);
    if (!removed.ok()) {
        qCWarning(lcNotifications) << "notifications not removed:" << removed.error();
        co_return removed;
    }
    // A reply that arrived but says no becomes a failure of kind Refused, so callers have to test
    // just ok() to know that the server took the removal.
    if (!removed.value())
        co_return Result<bool>::failure(QStringLiteral("refused"), false, FailureKind::Refused);
    co_return removed;
}

QCoro::Task<ActionOutcome> DesktopNotificationController::removeAndRefresh(int userId,
                                                                           QList<int> ids) {
    // The key is what a later fetch and repeatRemovalQuestion find this removal by; the name, such
    // as "알림 3건" for three ids, is the wording for the user.
    const QString key = idsKey(ids);
    const QString name = QStringLiteral("알림 %1건").arg(ids.size());
    QPointer self(this);
    // The ids are captured by copy because the function is called from within the removal's run,
    // not here.
    WritePath::Send send = [this, userId, ids] { return sendAndRefresh(userId, ids); };
    QCoro::Task<ActionOutcome> run = removal.run(key, name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    if (!self)
        co_return outcome;
    // Left unknown, the removal may still be carried out until the program's wait has passed; the
    // list is read once more then, so that it settles also when nothing else reads it (the desk
    // refreshed by hand).
    if (const UnclearCopy* lost = removal.copy(key)) {
        // A negative remaining time plans no read. Otherwise one extra millisecond puts the read
        // behind the deadline: with 4000 ms left it starts after 4001. With `this` as the timer's
        // context, the call is dropped if the controller is gone by then.
        const qint64 landing = lost->mayLand.remainingTime();
        if (landing >= 0)
            QTimer::singleShot(landing + 1, this, [this] { fetchNotifications(); });
    }
    co_return outcome;
}

// The send that `removal` runs. It tells three cases apart: the server took it, it surely was not
// carried out, or the answer was lost and the lists have to tell.
QCoro::Task<WriteAnswer> DesktopNotificationController::sendAndRefresh(int userId, QList<int> ids) {
    QPointer self(this);
    const Result<bool> removed = co_await sendRemoval(userId, ids);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // A failure that cannot have reached the server, or was refused, changed nothing there, so the
    // lists are not fetched again.
    if (!removed.ok() && !FailureMessage::mayHaveArrived(removed))
        co_return WriteAnswer{ActionOutcome::failed(
            QStringLiteral("알림 삭제 실패"),
            FailureMessage::text(QStringLiteral("알림을 지우지 못했습니다."), removed))};
    co_await fetchNotifications();
    // A confirmed removal stays done even if the fetch after it failed; that failure shows in
    // `loadError` alone.
    if (!self || removed.ok())
        co_return WriteAnswer{ActionOutcome::done()};
    // The answer was lost: the list read again shows what the server removed.
    const QList<int> left = openIds();
    // After a failed fetch the open list is still the old one and proves nothing, hence the check
    // of `loadError`. With 8 and 12 left open, removing 3 and 8 counts as not removed, since every
    // id has to be gone.
    const bool removedAll =
        loadError().isEmpty() &&
        std::none_of(ids.begin(), ids.end(), [&left](int id) { return left.contains(id); });
    co_return readAtOnceAnswer(
        removedAll, removal.heldOutcome(QStringLiteral("알림 %1건").arg(ids.size())),
        ActionOutcome::unclear(
            QStringLiteral("알림 삭제"),
            FailureMessage::changeReason(removed, QStringLiteral("알림 목록에서 삭제 여부를"))));
}

// Sorts its own copy by number, so 12, 3, 7 and 7, 12, 3 both give "3,7,12" and count as the same
// removal. Duplicates are kept: 3, 3 gives "3,3", another key than "3". fetchNotifications splits
// the key at the commas again, so both must keep the same separator.
QString DesktopNotificationController::idsKey(QList<int> ids) {
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

std::optional<QString>
DesktopNotificationController::repeatRemovalQuestion(const QList<int>& ids) const {
    return removal.repeatQuestion(idsKey(ids));
}

QList<int> DesktopNotificationController::openIds() const {
    QList<int> ids;
    for (const NotificationModel& n : openNotifications)
        ids.append(n.id);
    return ids;
}

// For types 6 and 8 `before_modified` holds the name of a program and opens the title. Type 4 has
// no case of its own and takes the default, as does any unknown type.
QString DesktopNotificationController::title(const NotificationModel& n) {
    switch (n.type) {
    case 1:
        return QStringLiteral("날짜변경");
    case 2:
        return QStringLiteral("접수취소");
    case 3:
        return QStringLiteral("출발지변경");
    case 5:
        return QStringLiteral("배정요청");
    case 6:
        return n.before_modified + QStringLiteral("에 올린콜 배정함");
    case 7:
        return QStringLiteral("재배정요청");
    case 8:
        return n.before_modified + QStringLiteral("에 올린콜 배정 취소요청");
    default:
        return QStringLiteral("도착지변경");
    }
}

QString DesktopNotificationController::picture(const NotificationModel& n) {
    const QString& program = n.before_modified;
    switch (n.type) {
    case 1:
        return QStringLiteral("assets/images/calendar.png");
    case 2:
        return QStringLiteral("assets/images/cancel.png");
    case 5:
    case 7:
    case 8:
        return program == kCaldeon ? kCaldeonLogo : program == kMorpic ? kMorpicLogo : kOwnLogo;
    // Type 6 knows two logos and, unlike 5, 7 and 8, does not fall back to kOwnLogo.
    case 6:
        return program == kCaldeon ? kCaldeonLogo : kMorpicLogo;
    default:
        return QStringLiteral("assets/images/mapLocation.png");
    }
}

QString DesktopNotificationController::statusLabel(const QString& code) {
    return orderLevelLabel(code).value_or(code);
}

QString DesktopNotificationController::shownTime(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("MM-dd HH:mm")) : QString();
}
