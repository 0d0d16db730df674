/*
 * Works out reservation moments by plain date arithmetic on the order's own time; the current time
 * matters only for a follow-up order.
 */
#include "employees/controller/EditScheduleRules.h"

namespace EditScheduleRules {

QDateTime calculateInitialDateTime(const QString& date, const QString& time) {
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    bool isNumber = false;
    // An unreadable hour counts as 0 and so leads to the day before.
    int hour = time.section(u':', 0, 0).toInt(&isNumber);
    if (!isNumber)
        hour = 0;
    if (hour >= 11) {
        const int minute = time.section(u':', 1, 1).toInt();
        return QDateTime(day, QTime(hour % 24, minute % 60)).addSecs(-7200);
    }
    return QDateTime(day.addDays(-1), QTime(14, 30));
}

FollowUpReservation followUpReservation(const QDateTime& operation, const QDateTime& now) {
    // Exactly three hours ahead, or already past, still means at once.
    if (now.secsTo(operation) <= 10800)
        return {QStringLiteral("1"), QString()};
    QDateTime reservation;
    if (operation.time().hour() > 10) {
        const QDateTime earlier = operation.addSecs(-10800);
        // 13:45 less three hours is 10:45, which becomes 10:00.
        reservation = QDateTime(earlier.date(), QTime(earlier.time().hour(), 0));
    } else {
        reservation = QDateTime(operation.date().addDays(-1), QTime(14, 0));
    }
    return {QStringLiteral("0"), reservation.toString(QStringLiteral("yyyy-MM-dd HH:mm"))};
}

} // namespace EditScheduleRules
