#pragma once

#include <QDateTime>
#include <QString>

// The reservation moments the desk proposes for an order it edits and for the follow-up order
// it registers. They differ from the entry form's proposal and from each other on purpose: the
// desk books an existing order two hours ahead, a follow-up order three.
namespace EditScheduleRules {

// The reservation the edit tab proposes for an order of `date` ("yyyy-MM-dd") at `time`
// ("HH:mm"): from 11 o'clock on, two hours before; earlier, the day before at 14:30.
QDateTime calculateInitialDateTime(const QString& date, const QString& time);

// A follow-up order's status and reservation moment ("yyyy-MM-dd HH:mm", or empty for none).
struct FollowUpReservation {
    QString level;
    QString scheduledDate;
};

// More than three hours ahead, it waits ("0") for a reservation three hours before with the
// minutes dropped, or the day before at 14:00 when it runs at 10 o'clock or earlier; otherwise
// it is requested at once ("1") without a reservation.
FollowUpReservation followUpReservation(const QDateTime& operation, const QDateTime& now);

} // namespace EditScheduleRules
