/*
 * Checks how a date and two typed boxes become a reservation: whether the time is accepted, moved
 * or refused, and when its request is due. One table of shared rows runs through both copies of
 * the rule, entry and flyout, and each copy adds rows for the hours where the two differ. Further
 * tests go through CustomerUpdateController, to see the flyout's rule arrive in the controller's
 * own values. The current moment is passed in as an argument, so the results do not depend on the
 * machine's clock.
 */
#include "TestMain.h"

#include "customers/controller/CustomerReserveTime.h"
#include "customers/controller/CustomerUpdateController.h"

using namespace CustomerReserveTime;

namespace {
// The texts of one controller as the rule sees them.
struct ReserveTexts {
    // The rule writes its results through fields(), and checkTable reads them back from these
    // members. All six have the same type, so the order in the braces has to follow that of
    // Fields: two swapped names would still compile.
    Rx<QString> date, time, hour, minute, level, scheduled;
    Fields fields() { return {date, time, hour, minute, level, scheduled}; }
};

// Text that does not fit the pattern gives an invalid QDateTime and no error, so a row needs
// two-digit fields and no seconds: "2025-03-14 09:10", not "2025-03-14 9:10".
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot's `_data` partner first to fill its
// table. checkTable and the add functions stand outside the slots section, so they stay helpers.
class TestCustomerReserveTime : public QObject {
    Q_OBJECT

    // One check: the boxes hold `hour` and `minute`, the last accepted time is "10:30", the
    // level "1" and no scheduled time; the date is `day` and now is `now`.
    void checkTable(Copy copy) {
        // QFETCH finds a column by name and needs the type it was declared with, so these lines
        // and addColumns have to change together. The outcome travels as an int, which is why the
        // rows cast the enum.
        QFETCH(QString, now);
        QFETCH(QString, day);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(int, outcome);
        QFETCH(QString, time);
        QFETCH(QString, boxes);
        QFETCH(QString, level);
        QFETCH(QString, scheduled);
        QFETCH(QString, dateAfter);

        ReserveTexts t;
        t.date.set(day);
        t.time.set(QStringLiteral("10:30"));
        t.hour.set(hour);
        t.minute.set(minute);
        t.level.set(QStringLiteral("1"));
        // A marker no row expects from a successful check. It tells "left alone" from "cleared": a
        // refused time leaves "unchanged" here, while a time requested at once has to replace it
        // with an empty text.
        t.scheduled.set(QStringLiteral("unchanged"));
        // The day goes in twice, as text in the fields and as a QDate. `dateAfter` shows whether
        // the rule rewrote the text, as it does when a late evening time moves to the next day.
        const Outcome result = validateAndUpdateTime(
            t.fields(), QDate::fromString(day, Qt::ISODate), at(now.toLatin1()), copy);
        QCOMPARE(int(result), outcome);
        QCOMPARE(t.time(), time);
        QCOMPARE(t.hour() + u'|' + t.minute(), boxes);
        QCOMPARE(t.level(), level);
        QCOMPARE(t.scheduled(), scheduled);
        QCOMPARE(t.date(), dateAfter);
    }

    void addColumns() {
        // Columns have to exist before the first newRow, and a row streams its values in exactly
        // this order, so a new column means a new value in each row of both tables.
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("scheduled");
        QTest::addColumn<QString>("dateAfter");
    }

    // The rows both copies share; now is 2025-03-14 09:10, so the next half hour is 10:30 and
    // three hours on is 12:10.
    void addSharedRows() {
        const QString now = QStringLiteral("2025-03-14 09:10");
        const QString today = QStringLiteral("2025-03-14");
        const QString tomorrow = QStringLiteral("2025-03-15");
        const int accepted = int(Outcome::Accepted);
        const int moved = int(Outcome::MovedToNextHalfHour);
        const int rejected = int(Outcome::Rejected);
        // 09:00 lies before 09:10, so the time is replaced: an hour on is 10:10, and the next
        // half-hour mark is 10:30. That falls before 12:10, hence level "1" and an empty scheduled
        // time.
        QTest::newRow("past time today moves to the next half hour") << now << today << "09"
                                                                     << "00" << moved << "10:30"
                                                                     << "10|30"
                                                                     << "1"
                                                                     << "" << today;
        QTest::newRow("within three hours is requested at once") << now << today << "11"
                                                                 << "00" << accepted << "11:00"
                                                                 << "11|00"
                                                                 << "1"
                                                                 << "" << today;
        // 13:00 lies beyond 12:10, so the level drops to "0" and the request is due at 13:00 less
        // three hours, 10:00 the same day.
        QTest::newRow("later today waits until three hours before")
            << now << today << "13"
            << "00" << accepted << "13:00"
            << "13|00"
            << "0"
            << "2025-03-14 10:00:00.000" << today;
        QTest::newRow("23:59 today") << now << today << "23"
                                     << "59" << accepted << "23:59"
                                     << "23|59"
                                     << "0"
                                     << "2025-03-14 20:59:00.000" << today;
        // 11 is the first hour of another day that still counts back three hours, here to 08:00 on
        // that day. The next row, one hour earlier, falls under the other rule.
        QTest::newRow("another day from 11 o'clock: three hours before")
            << now << tomorrow << "11"
            << "00" << accepted << "11:00"
            << "11|00"
            << "0"
            << "2025-03-15 08:00:00.000" << tomorrow;
        // Three hours before 10:00 would be 07:00. Below 11 o'clock the request is instead due at
        // 14:30 on the previous day.
        QTest::newRow("another day at 10 o'clock: the day before at 14:30")
            << now << tomorrow << "10"
            << "00" << accepted << "10:00"
            << "10|00"
            << "0"
            << "2025-03-14 14:30:00.000" << tomorrow;
        // Covers two things at once. The day before has to come from the calendar, as 1 April
        // leads back to 31 March, and single digits are accepted and kept as typed: the time
        // becomes "9:5", without padding.
        QTest::newRow("the 1st of a month: the last day of the month before")
            << now << "2025-04-01"
            << "9"
            << "5" << accepted << "9:5"
            << "9|5"
            << "0"
            << "2025-03-31 14:30:00.000"
            << "2025-04-01";
        // 24 is one past the last valid hour. A rejection writes nothing but the boxes, which are
        // refilled from the last accepted "10:30"; time, level, scheduled time and date keep what
        // they had.
        QTest::newRow("hour 24 restores the last accepted boxes") << now << tomorrow << "24"
                                                                  << "00" << rejected << "10:30"
                                                                  << "10|30"
                                                                  << "1"
                                                                  << "unchanged" << tomorrow;
        QTest::newRow("minute 60") << now << tomorrow << "12"
                                   << "60" << rejected << "10:30"
                                   << "10|30"
                                   << "1"
                                   << "unchanged" << tomorrow;
        QTest::newRow("letters") << now << tomorrow << "ab"
                                 << "00" << rejected << "10:30"
                                 << "10|30"
                                 << "1"
                                 << "unchanged" << tomorrow;
        // An empty box is rejected and does not count as zero, so "12" with no minute does not
        // become 12:00.
        QTest::newRow("empty minute") << now << tomorrow << "12"
                                      << "" << rejected << "10:30"
                                      << "10|30"
                                      << "1"
                                      << "unchanged" << tomorrow;
        // Unlike Rejected, PastDate leaves the boxes as typed: 12|00 stays and 10|30 does not come
        // back. The refused date stays in its field too.
        QTest::newRow("a date before today is refused") << now << "2025-03-13"
                                                        << "12"
                                                        << "00" << int(Outcome::PastDate) << "10:30"
                                                        << "12|00"
                                                        << "1"
                                                        << "unchanged"
                                                        << "2025-03-13";
    }

    // Past 22:30 a time typed for today moves to the copy's next half hour, which is tomorrow's:
    // `first` and `second` are the times it gives at 22:40 and at 23:10.
    void addLateEveningRows(const char* first, const char* second) {
        const QString today = QStringLiteral("2025-03-14");
        const QString tomorrow = QStringLiteral("2025-03-15");
        const int moved = int(Outcome::MovedToNextHalfHour);
        // The boxes are derived from the expected time, so "07:00" is also checked as "07|00" and
        // the two cannot drift apart.
        const QString boxes1 = QString::fromLatin1(first).replace(u':', u'|');
        const QString boxes2 = QString::fromLatin1(second).replace(u':', u'|');
        // 22:50 is still ahead of 22:40 but is moved all the same, because it comes before the
        // next half hour: 23:40 rounds up to midnight. A moved time keeps level "1" with no
        // scheduled time, even though its date is now tomorrow.
        QTest::newRow("22:40: the next half hour is tomorrow's")
            << "2025-03-14 22:40" << today << "22"
            << "50" << moved << first << boxes1 << "1"
            << "" << tomorrow;
        QTest::newRow("23:10: tomorrow's") << "2025-03-14 23:10" << today << "23"
                                           << "20" << moved << second << boxes2 << "1"
                                           << "" << tomorrow;
    }

private Q_SLOTS:
    void entry_data() {
        addColumns();
        addSharedRows();
        // An hour on from 22:40 and 23:10 is 23:40 and 00:10, which round up to 00:00 and 00:30.
        // The entry copy takes these hours as they come.
        addLateEveningRows("00:00", "00:30");
        // The same 07:30 is accepted by the flyout copy, so this row and its partner in
        // flyout_data hold the two lower limits apart.
        QTest::newRow("hour 7 is below the entry hours")
            << "2025-03-14 09:10"
            << "2025-03-15"
            << "07"
            << "30" << int(Outcome::Rejected) << "10:30"
            << "10|30"
            << "1"
            << "unchanged"
            << "2025-03-15";
        // With a next half hour of 07:30, 08:00 is late enough to be accepted, and it lies within
        // three hours of 06:10, so it is requested at once.
        QTest::newRow("06:10 gives 07:30 without a floor")
            << "2025-03-14 06:10"
            << "2025-03-14"
            << "08"
            << "00" << int(Outcome::Accepted) << "08:00"
            << "08|00"
            << "1"
            << ""
            << "2025-03-14";
    }
    void entry() { checkTable(kEntry); }

    void flyout_data() {
        addColumns();
        addSharedRows();
        // The flyout refuses the hours after midnight: its next half hour is then 07:00.
        addLateEveningRows("07:00", "07:00");
        QTest::newRow("hour 7 on another day: the day before at 14:30")
            << "2025-03-14 09:10"
            << "2025-03-15"
            << "07"
            << "30" << int(Outcome::Accepted) << "07:30"
            << "07|30"
            << "0"
            << "2025-03-14 14:30:00.000"
            << "2025-03-15";
        // Time, boxes and date come out just as they went in, so the outcome alone shows that
        // 07:00 was moved and not accepted.
        QTest::newRow("06:10: floored at 07:00, so 07:00 today is moved there")
            << "2025-03-14 06:10"
            << "2025-03-14"
            << "07"
            << "00" << int(Outcome::MovedToNextHalfHour) << "07:00"
            << "07|00"
            << "1"
            << ""
            << "2025-03-14";
    }
    void flyout() { checkTable(kFlyout); }

    // The re-registration flyout's choice goes through the flyout copy into the selected-order
    // controller; a rejected time keeps the last accepted one and is reported to the page.
    void theReRegistrationTakesTheFlyoutRule_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("scheduled");
        QTest::newRow("later today") << "2025-03-14 09:10"
                                     << "2025-03-14 13:00" << int(Outcome::Accepted) << "2025-03-14"
                                     << "13:00"
                                     << "0"
                                     << "2025-03-14 10:00:00.000";
        // The result is a moved time, so the level is "1" and nothing is scheduled, although seven
        // tomorrow lies more than three hours ahead.
        QTest::newRow("22:40 moves to tomorrow at seven")
            << "2025-03-14 22:40"
            << "2025-03-14 22:50" << int(Outcome::MovedToNextHalfHour) << "2025-03-15"
            << "07:00"
            << "1"
            << "";
        // The chosen day is taken over although the time is refused. The editor is new for each
        // row, so "00:00", level "0" and the empty scheduled time are what it held before the
        // call.
        QTest::newRow("06:30 is too early")
            << "2025-03-14 05:10"
            << "2025-03-15 06:30" << int(Outcome::Rejected) << "2025-03-15"
            << "00:00"
            << "0"
            << "";
    }
    void theReRegistrationTakesTheFlyoutRule() {
        QFETCH(QString, now);
        QFETCH(QString, chosen);
        QFETCH(int, outcome);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, level);
        QFETCH(QString, scheduled);
        CustomerUpdateController editor;
        QCOMPARE(int(editor.setReRegistration(at(chosen.toLatin1()), at(now.toLatin1()))), outcome);
        QCOMPARE(editor.additionalDate(), date);
        QCOMPARE(editor.additionalTime(), time);
        QCOMPARE(editor.additionalLevel(), level);
        QCOMPARE(editor.additionalScheduledDate(), scheduled);
    }

    // Each opening of the flyout starts at its next half hour, shown in the boxes, and checks it
    // at once against the flyout's day: the level and the scheduled request time come from what
    // the boxes show.
    void theFlyoutOpensAtItsNextHalfHour_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("keptDay");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("scheduled");
        QTest::newRow("before 7, the floor") << "2025-03-14 05:10"
                                             << "2025-03-14"
                                             << "07:00"
                                             << "07:00"
                                             << "2025-03-14"
                                             << "1"
                                             << "";
        // The kept day is still ahead, so 10:30 is placed on it and checked as a time of another
        // day: below 11 o'clock, hence due the day before at 14:30.
        QTest::newRow("tomorrow kept") << "2025-03-14 09:10"
                                       << "2025-03-15"
                                       << "10:30"
                                       << "10:30"
                                       << "2025-03-15"
                                       << "0"
                                       << "2025-03-14 14:30:00.000";
        QTest::newRow("a day gone by is today") << "2025-03-14 09:10"
                                                << "2025-03-10"
                                                << "10:30"
                                                << "10:30"
                                                << "2025-03-14"
                                                << "1"
                                                << "";
        // Past 22:30 it opens on tomorrow at seven, a time it accepts, waiting for its request.
        for (const char* late : {"2025-03-14 22:40", "2025-03-14 23:10", "2025-03-14 23:59"})
            QTest::addRow("%s: tomorrow at seven", late + 11) << late << "2025-03-14"
                                                              << "07:00"
                                                              << "07:00"
                                                              << "2025-03-15"
                                                              << "0"
                                                              << "2025-03-14 14:30:00.000";
        // The last minute that stays on today: an hour on is 23:29, which rounds up to 23:30. From
        // 22:30 the result would be midnight, as a time already on a mark goes on to the next one.
        QTest::newRow("22:29: still today") << "2025-03-14 22:29"
                                            << "2025-03-14"
                                            << "23:30"
                                            << "23:30"
                                            << "2025-03-14"
                                            << "1"
                                            << "";
    }
    void theFlyoutOpensAtItsNextHalfHour() {
        QFETCH(QString, now);
        QFETCH(QString, keptDay);
        QFETCH(QString, boxes);
        QFETCH(QString, time);
        QFETCH(QString, date);
        QFETCH(QString, level);
        QFETCH(QString, scheduled);
        CustomerUpdateController editor;
        editor.additionalDate.set(keptDay);
        // 13:00 is none of the expected times, so a row fails if the opening keeps the earlier
        // time and does not replace it.
        editor.additionalTime.set(QStringLiteral("13:00"));
        editor.startReRegistration(at(now.toLatin1()));
        QCOMPARE(QString(editor.additionalHourBox() + u':' + editor.additionalMinuteBox()), boxes);
        QCOMPARE(editor.additionalTime(), time);
        QCOMPARE(editor.additionalDate(), date);
        QCOMPARE(editor.additionalLevel(), level);
        QCOMPARE(editor.additionalScheduledDate(), scheduled);
    }

    void nextHalfHour_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("flyout");
        QTest::newRow("06:10") << "2025-03-14 06:10"
                               << "2025-03-14 07:30"
                               << "2025-03-14 07:00";
        // An hour on from 09:30 is 10:30, already on a mark, and the result is the following one,
        // 11:00. The rounding goes strictly upwards.
        QTest::newRow("09:30") << "2025-03-14 09:30"
                               << "2025-03-14 11:00"
                               << "2025-03-14 11:00";
        QTest::newRow("22:40") << "2025-03-14 22:40"
                               << "2025-03-15 00:00"
                               << "2025-03-15 07:00";
        QTest::newRow("23:10") << "2025-03-14 23:10"
                               << "2025-03-15 00:30"
                               << "2025-03-15 07:00";
    }
    void nextHalfHour() {
        QFETCH(QString, now);
        QFETCH(QString, entry);
        QFETCH(QString, flyout);
        const QDateTime moment = at(now.toLatin1());
        // Both copies get the same moment, and the whole QDateTime is compared, so a right time on
        // the wrong day fails as well.
        QCOMPARE(calculateNextHalfHour(moment, kEntry), at(entry.toLatin1()));
        QCOMPARE(calculateNextHalfHour(moment, kFlyout), at(flyout.toLatin1()));
    }
};

DD_TEST(TestCustomerReserveTime)
#include "tst_customerreservetime.moc"
