/*
 * Decides whether a typed reserve time is taken, and what level and scheduled request time follow
 * from it. The boxes are parsed strictly, then compared with the copy's hours, the reserve date
 * and the earliest half hour counted from `now`. The functions keep no state:
 * `validateAndUpdateTime` reads and writes the caller's own values through the references in
 * `Fields`, and its outcome tells the caller which of them changed. The current time is passed in,
 * so one check works with a single moment throughout.
 */
#include "customers/controller/CustomerReserveTime.h"

#include "orders/controller/OrderFormRules.h"

#include <algorithm>

namespace CustomerReserveTime {

namespace {
constexpr qint64 kThreeHours = 3 * 60 * 60;

// Digits only: a sign or a blank is no part of a time, and would be sent with it.
std::optional<int> number(const QString& text) {
    // At most two digits pass, so the conversion cannot overflow; "7" and "07" both give 7, while
    // "+7" and "107" give nothing.
    if (text.isEmpty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return text.toInt();
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}
} // namespace

QDateTime calculateNextHalfHour(const QDateTime& now, Copy copy) {
    if (!copy.floorAtSeven)
        return OrderFormRules::nextHalfHour(now);
    // Counting from 05:30 gives (5+2):00, so any time before seven yields 07:00 of the same day.
    if (now.time().hour() < 7)
        return OrderFormRules::nextHalfHour(QDateTime(now.date(), QTime(5, 30)));
    // Past 22:30 the half hour falls after midnight, an hour the flyout refuses: its first time
    // is then seven o'clock of that day.
    const QDateTime next = OrderFormRules::nextHalfHour(now);
    // At 23:10 the next half hour is 00:30 tomorrow, which becomes 07:00 tomorrow.
    if (next.time().hour() < copy.firstHour)
        return QDateTime(next.date(), QTime(copy.firstHour, 0));
    return next;
}

QDateTime momentOf(const QString& date, const QString& time) {
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    // Only the first two parts are read, so "10:30:45" names 10:30; a missing minute part gives an
    // invalid moment.
    const std::optional<int> hour = number(time.section(u':', 0, 0));
    const std::optional<int> minute = number(time.section(u':', 1, 1));
    if (!day.isValid() || !hour || !minute || !QTime::isValid(*hour, *minute, 0))
        return {};
    return QDateTime(day, QTime(*hour, *minute));
}

QString scheduledText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString rejectedText(Copy copy) {
    return QStringLiteral("예약시간은 %1시 00분부터 23시 59분 사이의 숫자로 입력해 주세요. 이전 "
                          "시간으로 되돌렸습니다.")
        .arg(twoDigits(copy.firstHour));
}

Outcome validateAndUpdateTime(const Fields& f, const QDate& day, const QDateTime& now, Copy copy) {
    const QDateTime next = calculateNextHalfHour(now, copy);
    const std::optional<int> hour = number(f.hourBox());
    const std::optional<int> minute = number(f.minuteBox());
    const bool accepted =
        hour && minute && *hour >= copy.firstHour && *hour <= 23 && *minute >= 0 && *minute <= 59;
    // A rejection puts the boxes back from the last accepted time and leaves the level, the
    // scheduled time and the date alone. An unreadable reserve date is rejected the same way,
    // however good the time is.
    if (!accepted || !day.isValid()) {
        const QString last = f.reserveTime();
        f.hourBox.set(last.section(u':', 0, 0));
        f.minuteBox.set(last.section(u':', 1, 1));
        f.reserveTime.set(f.hourBox() + u':' + f.minuteBox());
        return Outcome::Rejected;
    }
    // An order for a day gone by would be registered in the past.
    if (day < now.date())
        return Outcome::PastDate;

    const QDateTime t(day, QTime(*hour, *minute));
    const QString typed = f.hourBox() + u':' + f.minuteBox();
    if (day == now.date()) {
        // At 09:10 the next half hour is 10:30. A typed 12:00 is later and due within three hours,
        // so its level is "1"; 12:30 lies beyond 12:10, gets "0" and is scheduled for 09:30. A
        // typed 10:30 is not later than the half hour and takes the branch below.
        if (t > next) {
            f.reserveTime.set(typed);
            if (t > now.addSecs(kThreeHours)) {
                f.level.set(QStringLiteral("0"));
                f.scheduledDate.set(scheduledText(t.addSecs(-kThreeHours)));
            } else {
                f.level.set(QStringLiteral("1"));
                f.scheduledDate.set(QString());
            }
            return Outcome::Accepted;
        }
        f.hourBox.set(twoDigits(next.time().hour()));
        f.minuteBox.set(twoDigits(next.time().minute()));
        f.reserveTime.set(f.hourBox() + u':' + f.minuteBox());
        f.level.set(QStringLiteral("1"));
        f.scheduledDate.set(QString());
        // Past 22:30 the next half hour is tomorrow's; keeping today's date would book it in
        // the past.
        if (next.date() != day)
            f.reserveDate.set(next.date().toString(QStringLiteral("yyyy-MM-dd")));
        return Outcome::MovedToNextHalfHour;
    }
    f.reserveTime.set(typed);
    f.level.set(QStringLiteral("0"));
    // For a later day, hours from 11 on are scheduled three hours ahead, so 13:30 gives 10:30 that
    // day. Up to 10:59 the request goes out at 14:30 the day before.
    f.scheduledDate.set(scheduledText(*hour > 10 ? t.addSecs(-kThreeHours)
                                                 : QDateTime(day.addDays(-1), QTime(14, 30))));
    return Outcome::Accepted;
}

} // namespace CustomerReserveTime
