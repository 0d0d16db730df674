#pragma once

#include "platform/Rx.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

// The content of the flyouts in which a reservation or an operation moment is chosen: a title,
// a one-day calendar, a second title, the hour and minute boxes and two buttons. The flyout edits
// a working moment of its owner; nothing reaches a form before the owner's "저장" handler runs.
namespace ScheduleFlyout {

struct Spec {
    QString name; // object name of the content; the boxes are `name` + "Hour" / "Minute"
    QString dayTitle;
    QString timeTitle;
    QDate firstDay;
    QDate lastDay;
    QDate shownDay; // the calendar's selected day when it opens
    QString saveText = QStringLiteral("저장");
    QString cancelText;
    // A day picked in the calendar; by default the working moment takes it, keeping its time.
    std::function<void(const QDate&)> dayPicked;
    // The row under the second title; by default the hour and minute boxes over the working
    // moment.
    std::function<QWidget*()> timeRow;
    std::function<void()> saved;
    std::function<void()> cancelled;
};

// The hour ("시") and minute ("분") boxes over a working moment: two digits each, following the
// moment. Leaving a box applies a whole number in range (0 to 23, 0 to 59) to the moment and
// puts the moment's value back for anything else; nothing applies while a box has the focus.
QWidget* buildTimeForSchedule(Rx<QDateTime>& moment, const QString& name);

// The reservation flyout ("접수요청예약") over `working`: "저장" writes the working moment into
// `scheduledDate` as "yyyy-MM-dd HH:mm", "예약취소" empties it, and either then calls `close`.
// Both must outlive the flyout.
Spec reservationSpec(Rx<QString>& scheduledDate, const Rx<QDateTime>& working,
                     std::function<void()> close);

// The flyout's content over `moment`, which must outlive it.
QWidget* content(Rx<QDateTime>& moment, const Spec& spec);

} // namespace ScheduleFlyout
