/*
 * Sets up two writes whose answer may get lost, clearing desktop notifications and saving the
 * delay minutes, so that the outcome can be settled by reading again. For each one a lambda builds
 * a Driver: the request expected on the wire, the read that follows, one reply that shows the
 * write and one that does not, and the texts for each outcome. Its fill step brings a fresh
 * controller to the moment before the press and hands back the write path, the key, the press and
 * the re-read.
 */
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/DelayTimeController.h"
#include "employees/controller/DesktopNotificationController.h"

// The desk's notification clearing and the administrator's delay minutes.
namespace DeskDrivers {
using namespace WriteDrivers;

// The id fills both %1 places, so notification(4) has id 4 and modified_regi_id 4.
QByteArray notification(int id) {
    return QStringLiteral(
               R"({"id":%1,"modified_time":"2026-12-15T00:30:00.000Z","modified_user":1,)"
               R"("modified_regi_id":%1,"before_modified":"서울","after_modified":"부산",)"
               R"("type":1,"is_removed":0,"CompanyName":"c","BranchName":"b",)"
               R"("modified_user_name":"u"})")
        .arg(id)
        .toUtf8();
}

QByteArray notifications(const QByteArrayList& rows) {
    return "{\"success\":true,\"infoData\":[" + rows.join(',') + "]}";
}

const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");

// The bool is there so that add runs during static initialisation. kNoConnection stands above it
// because constants of one source file are initialised from top to bottom.
const bool removal = add(QStringLiteral("알림 삭제"), [] {
    Driver d;
    d.path = pathOf(API::removeNotification());
    d.sent = QStringLiteral(R"(POST {"user_id":7,"notification_ids":[4,5]})");
    d.readPath = pathOf(API::getDesktopNotification());
    // A removal shows by absence: 4 and 5 are gone and the unrelated 6 stays.
    d.holding = notifications({notification(6)});
    // Notification 5 is gone but 4 is still listed, and one leftover of the two counts as not
    // removed.
    d.lacking = notifications({notification(4), notification(6)});
    d.fill = [] {
        auto c = std::make_shared<DesktopNotificationController>();
        DesktopNotificationController* n = c.get();
        // The lambdas capture the bare pointer, so they are valid just as long as the shared
        // pointer placed first in Filled. The ids in the key have to be the ones the press sends.
        return Filled{c, &n->removal, DesktopNotificationController::idsKey({4, 5}),
                      [n] {
                          return n->removeAndRefresh(7, {4, 5});
                      },
                      [n]() -> QCoro::Task<void> { co_await n->fetchNotifications(); }};
    };
    d.unknown = {QStringLiteral("알림 삭제 확인 필요"),
                 QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, "
                                "다시 시도하기 전에 알림 목록에서 삭제 여부를 확인해 주세요.")};
    d.notSent = {QStringLiteral("알림 삭제 실패"),
                 QStringLiteral("알림을 지우지 못했습니다. ") + kNoConnection};
    d.question = {QStringLiteral("알림을 다시 지우시겠습니까?"),
                  QStringLiteral("앞서 요청한 알림 삭제(알림 2건)의 응답을 받지 못해 서버에 "
                                 "삭제되었을 수 있습니다. 알림 목록을 새로 불러와 먼저 확인해 "
                                 "주세요.")};
    d.held = {QStringLiteral("알림 삭제 확인"),
              QStringLiteral("알림 삭제(알림 2건): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("알림 삭제 실패"),
                QStringLiteral("알림 삭제(알림 2건): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});

const bool delays = add(QStringLiteral("딜레이 저장"), [] {
    Driver d;
    d.path = pathOf(API::saveLevelDelayTimes());
    // The server answers with an empty body when it saved.
    d.ok = "";
    d.anyTextAnswers = true;
    // Both levels are sent, although just the first was edited.
    d.sent =
        QStringLiteral(R"(POST [{"id":1,"level":1,"delay":25},{"id":2,"level":2,"delay":10}])");
    d.readPath = pathOf(API::getLevelDelayTime());
    d.holding = R"([{"id":1,"level":1,"delay":25},{"id":2,"level":2,"delay":10}])";
    d.lacking = R"([{"id":1,"level":1,"delay":0},{"id":2,"level":2,"delay":10}])";
    d.fill = [] {
        auto c = std::make_shared<DelayTimeController>();
        DelayTimeController* t = c.get();
        // The reply must be in place before the read below, which gives the controller the rows
        // that setDelayText edits by index.
        server().answer(pathOf(API::getLevelDelayTime()), 200,
                        R"([{"id":1,"level":1,"delay":0},{"id":2,"level":2,"delay":10}])");
        if (!await(t->getDelayTime()))
            qWarning("the delays were not read");
        // Index 0 is the row of level 1, whose delay goes from 0 to 25. The edit comes before
        // boxesKey(), so the key is taken with 25 already in the box.
        t->setDelayText(0, QStringLiteral("25"));
        return Filled{c, &t->saving, t->boxesKey(), [t] { return t->saveDelayTimes(); },
                      [t]() -> QCoro::Task<void> { co_await t->getDelayTime(); }};
    };
    d.unknown = {QStringLiteral("딜레이 시간 저장 확인 필요"),
                 QStringLiteral("응답을 제대로 받지 못해 서버에 저장되었는지 알 수 없습니다. 같은 "
                                "딜레이 시간을 다시 저장해도 결과는 같습니다.")};
    d.notSent = {QStringLiteral("저장실패"),
                 QStringLiteral("딜레이 시간을 저장에 실패했습니다. ") + kNoConnection};
    d.question = {QStringLiteral("같은 딜레이 시간을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 보낸 딜레이 시간 저장(딜레이 시간)의 응답을 받지 못해 "
                                 "서버에 저장되었을 수 있습니다. 같은 딜레이 시간을 다시 저장해도 "
                                 "결과는 같습니다.")};
    d.held = {QStringLiteral("딜레이 시간 저장 확인"),
              QStringLiteral("딜레이 시간 저장(딜레이 시간): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("딜레이 시간 저장 실패"),
                QStringLiteral("딜레이 시간 저장(딜레이 시간): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});
} // namespace DeskDrivers
