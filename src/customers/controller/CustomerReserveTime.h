#pragma once

#include "platform/Rx.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The reserve time a customer types for a new order, and what it decides: the order's level
// ("1" requested at once when it is due within three hours, "0" waiting) and the moment from
// which a waiting order becomes a request. Two copies of the rule exist: the re-registration
// flyout of the order list, and the entry page and window; they differ in the hours they accept
// and in the earliest next half hour.
namespace CustomerReserveTime {

struct Copy {
    int firstHour;     // the earliest hour a box accepts; the last is 23
    bool floorAtSeven; // before 07:00 the next half hour is counted from 05:30
};
inline constexpr Copy kFlyout{7, true};
inline constexpr Copy kEntry{8, false};

// The next half hour after `now`: (h+1):30 below minute 30, else (h+2):00, carried into the next
// day. The flyout's never lies before seven o'clock: before 07:00 it is counted from 05:30, and
// one that falls after midnight becomes seven o'clock of that day.
QDateTime calculateNextHalfHour(const QDateTime& now, Copy copy);

// The moment the flyout's day and time texts name, invalid when they name none.
QDateTime momentOf(const QString& date, const QString& time);

// The scheduled request time as the customer side writes it.
QString scheduledText(const QDateTime& moment);

// The controller's texts the rule reads and writes.
struct Fields {
    Rx<QString>& reserveDate; // "yyyy-MM-dd"
    Rx<QString>& reserveTime; // the last accepted time
    Rx<QString>& hourBox;
    Rx<QString>& minuteBox;
    Rx<QString>& level;
    Rx<QString>& scheduledDate;
};

enum class Outcome {
    Accepted,
    // Too early for today: the boxes now show the next half hour, requested at once. Past
    // 22:30 that half hour is tomorrow's, and the reserve date moved with it.
    MovedToNextHalfHour,
    // Not a time of the copy's hours: the boxes show the last accepted time again.
    Rejected,
    // The reserve date lies before today (a form left open past midnight): nothing written.
    PastDate,
};

// What the user is told when the boxes were put back (Outcome::Rejected).
QString rejectedText(Copy copy);

// Checks the boxes against the reserve date `day` at `now` and writes the reserve time, the
// level and the scheduled request time; a rejected input only restores the boxes.
Outcome validateAndUpdateTime(const Fields& fields, const QDate& day, const QDateTime& now,
                              Copy copy);

} // namespace CustomerReserveTime
