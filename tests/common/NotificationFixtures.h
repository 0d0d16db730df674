#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Desktop notifications as the server sends them.
namespace NotificationFixtures {

inline const QString kFetch = QStringLiteral("/notification/getDesktopNotification");

// An open "배정요청" notification for order `id`, made `minutes` after midnight (UTC) through
// `program`.
inline QByteArray assignmentRequest(int id, int minutes, const QString& program) {
    return QStringLiteral(
               R"({"id":%1,"modified_time":"2026-12-15T%2:%3:00.000Z","modified_user":1,)"
               R"("modified_regi_id":%1,)"
               R"("before_modified":"%4","after_modified":"김기사","driver_phone_number":"",)"
               R"("pay":"35000","memo":"","regi_car_num":"12가3456","regi_d_address":"서울",)"
               R"("regi_a_address":"경기","type":5,"is_removed":0,"CompanyName":"한빛렌터카",)"
               R"("BranchName":"강남지점","modified_user_name":"이고객"})")
        .arg(id)
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(program)
        .toUtf8();
}

// The reply listing assignment requests for `ids`, oldest first (order `id` made at id * 5
// minutes), through each of the three programs in turn.
inline QByteArray assignmentRequests(const QList<int>& ids) {
    QList<QByteArray> items;
    const QStringList programs = {QStringLiteral("칼데온"), QStringLiteral("드라벨론"),
                                  QStringLiteral("모르픽")};
    for (int id : ids)
        items << assignmentRequest(id, id * 5, programs.at(id % programs.size()));
    return "{\"success\":true,\"infoData\":[" + items.join(',') + "]}";
}

} // namespace NotificationFixtures
