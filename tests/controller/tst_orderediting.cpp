/*
 * Checks date proposals and field comparison as plain functions of their input, without a server
 * or an event loop. Data tables pass an order's date and time, and where a rule depends on it the
 * current moment, to the edit tab, follow-up and entry form rules and compare the formatted
 * result. The conflict tests build a fetched order and a server copy from matching fixtures,
 * change single JSON fields and compare the rows changedRows returns. Nothing is shared between
 * tests, so they can run in any order.
 */
#include "OrderFixtures.h"
#include "TestMain.h"

#include "employees/controller/EditScheduleRules.h"
#include "employees/controller/OrderChanges.h"
#include "model/ChangedInfo.h"
#include "model/DateTimeUtils.h"
#include "model/GetInfo.h"
#include "orders/controller/OrderFormRules.h"

#include <QJsonDocument>
#include <QJsonObject>

// The rules of the desk's order editing that need no server: the reservation proposals of the
// edit tab and of the follow-up order, and the fields the conflict dialog lists.
class TestOrderEditing : public QObject {
    Q_OBJECT

    static GetInfo fetched(const QJsonObject& changes = {}) {
        // Changes are laid over the fixture's order, so a test names just the fields it is about.
        return GetInfo::fromJson(OrderFixtures::order(changes));
    }
    // Without changes this copy equals fetched() in the fields the dialog compares; the "nothing
    // differs" row holds the two fixtures to that.
    static ChangedInfo serverCopy(const QJsonObject& changes = {}) {
        return ChangedInfo::fromJson(OrderFixtures::serverCopy(changes));
    }

private Q_SLOTS:
    // The hour decides. From 11 on the proposal is two hours earlier with the minutes kept, so
    // 11:20 gives 09:20; before 11 it is 14:30 on the day before.
    void editTabReservationProposal_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("11 o'clock: two hours before") << "2024-03-05"
                                                      << "11:20"
                                                      << "2024-03-05 09:20";
        QTest::newRow("late evening") << "2024-03-05"
                                      << "23:45"
                                      << "2024-03-05 21:45";
        // One minute short of the limit: the hour is still 10, so the proposal moves to the day
        // before rather than to 08:59.
        QTest::newRow("10 o'clock: the day before") << "2024-03-05"
                                                    << "10:59"
                                                    << "2024-03-04 14:30";
        // Going back a day crosses the month, and 2024 is a leap year, so March 1 leads to
        // February 29.
        QTest::newRow("first of the month") << "2024-03-01"
                                            << "08:00"
                                            << "2024-02-29 14:30";
        QTest::newRow("new year's day") << "2024-01-01"
                                        << "09:00"
                                        << "2023-12-31 14:30";
        // A time without a readable hour is treated like an early one and still gives a valid
        // proposal.
        QTest::newRow("time not a number") << "2024-03-05"
                                           << ""
                                           << "2024-03-04 14:30";
    }
    void editTabReservationProposal() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        // Compared as text down to the minute; seconds are not covered.
        QTEST(EditScheduleRules::calculateInitialDateTime(date, time)
                  .toString(QStringLiteral("yyyy-MM-dd HH:mm")),
              "proposal");
    }

    // The edit tab proposes from the order alone; the entry form also looks at the clock and
    // drops the minutes after noon. The same order gets different proposals.
    void editTabAndEntryFormProposeDifferently_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("entry");
        // Both rules go back two hours from 12:20. The edit tab keeps 10:20, the entry form cuts
        // it to 10:00.
        QTest::newRow("after noon, booked days ahead") << "12:20"
                                                       << "2024-03-01 09:00"
                                                       << "2024-03-05 10:20"
                                                       << "2024-03-05 10:00";
        // At 07:00 on the day itself the edit tab still proposes the afternoon before, which has
        // already passed. The entry form sees the clock and gives 08:30, two hours before 10:30,
        // with the minutes kept because it is before noon.
        QTest::newRow("morning, on the day itself") << "10:30"
                                                    << "2024-03-05 07:00"
                                                    << "2024-03-04 14:30"
                                                    << "2024-03-05 08:30";
    }
    void editTabAndEntryFormProposeDifferently() {
        QFETCH(QString, time);
        QFETCH(QString, now);
        const QString form = QStringLiteral("yyyy-MM-dd HH:mm");
        QTEST(EditScheduleRules::calculateInitialDateTime("2024-03-05", time).toString(form),
              "edit");
        // The current moment is passed in, so the result does not depend on when the test runs.
        QTEST(OrderFormRules::calculateInitialDateTime("2024-03-05", time,
                                                       QDateTime::fromString(now, form))
                  .toString(form),
              "entry");
    }

    // Level "0" comes with a reservation moment; level "1" means the order is requested at once
    // and the moment stays empty. The clock is checked as well as the operation's hour.
    void followUpReservation_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("scheduled");
        // Three hours before 15:40 is 12:40, and dropping the minutes gives 12:00.
        QTest::newRow("15:40, hours ahead: three hours before, on the hour") << "2024-03-05 08:00"
                                                                             << "2024-03-05 15:40"
                                                                             << "0"
                                                                             << "2024-03-05 12:00";
        QTest::newRow("11:20, hours ahead") << "2024-03-05 06:00"
                                            << "2024-03-05 11:20"
                                            << "0"
                                            << "2024-03-05 08:00";
        // The early rule matches the edit tab's except for its time: 14:00 here, 14:30 there.
        QTest::newRow("10 o'clock or earlier: the day before at 14:00") << "2024-03-04 09:00"
                                                                        << "2024-03-05 10:30"
                                                                        << "0"
                                                                        << "2024-03-04 14:00";
        // Midnight belongs to the day it begins, so the day before March 5 00:00 is March 4, as
        // for a morning order.
        QTest::newRow("at midnight: the day before") << "2024-03-04 09:00"
                                                     << "2024-03-05 00:00"
                                                     << "0"
                                                     << "2024-03-04 14:00";
        // One minute over the limit is enough for a reservation. 15:01 less three hours is 12:01,
        // cut to 12:00, so the reserved moment can be the current one.
        QTest::newRow("three hours and a minute") << "2024-03-05 12:00"
                                                  << "2024-03-05 15:01"
                                                  << "0"
                                                  << "2024-03-05 12:00";
        // The limit itself counts as too close: a reservation needs more than three hours.
        QTest::newRow("exactly three hours: requested at once") << "2024-03-05 12:00"
                                                                << "2024-03-05 15:00"
                                                                << "1" << QString();
        QTest::newRow("two hours ahead") << "2024-03-05 12:00"
                                         << "2024-03-05 14:00"
                                         << "1" << QString();
        // A past operation has a negative distance and so falls on the same side as one that is
        // too close.
        QTest::newRow("already past") << "2024-03-05 12:00"
                                      << "2024-03-04 18:00"
                                      << "1" << QString();
    }
    void followUpReservation() {
        QFETCH(QString, now);
        QFETCH(QString, operation);
        const QString form = QStringLiteral("yyyy-MM-dd HH:mm");
        // The operation comes first and the current moment second. Both are QDateTime, so swapping
        // them would still compile.
        const auto rule = EditScheduleRules::followUpReservation(
            QDateTime::fromString(operation, form), QDateTime::fromString(now, form));
        QTEST(rule.level, "level");
        QTEST(rule.scheduledDate, "scheduled");
    }

    // The two rules differ on purpose: for the same order at 11:20 the edit tab proposes two
    // hours before, the follow-up three hours before on the hour.
    void theTwoProposalsDiffer() {
        const QString form = QStringLiteral("yyyy-MM-dd HH:mm");
        const QDateTime operation = QDateTime::fromString("2024-03-05 11:20", form);
        const QString edit =
            EditScheduleRules::calculateInitialDateTime("2024-03-05", "11:20").toString(form);
        // The current moment is set a full day before the operation, well beyond three hours, so
        // that the follow-up rule makes a reservation at all. 11:20 less three hours is 08:20, cut
        // to 08:00.
        const QString followUp =
            EditScheduleRules::followUpReservation(operation, operation.addDays(-1)).scheduledDate;
        QCOMPARE(edit, QStringLiteral("2024-03-05 09:20"));
        QCOMPARE(followUp, QStringLiteral("2024-03-05 08:00"));
    }

    void conflictRows_data() {
        QTest::addColumn<QJsonObject>("before");
        QTest::addColumn<QJsonObject>("after");
        QTest::addColumn<QStringList>("rows"); // "label|before|after"
        QTest::newRow("nothing differs") << QJsonObject() << QJsonObject() << QStringList();
        // A field that is empty on one side is still listed, with nothing between the two bars.
        QTest::newRow("only the office memo")
            << QJsonObject() << QJsonObject{{"regi_memo_for_office", "급함"}}
            << QStringList{"사무실 메모||급함"};
        // The codes are compared but their labels are shown; the fixture's own level appears as
        // 접수요청.
        QTest::newRow("the level, as labels") << QJsonObject() << QJsonObject{{"regi_level", "2"}}
                                              << QStringList{"승인 유무|접수요청|접수승인"};
        // Level 7 has no label, so the code itself is shown and the change stays visible.
        QTest::newRow("waiting and an unknown level")
            << QJsonObject{{"regi_level", "0"}} << QJsonObject{{"regi_level", "7"}}
            << QStringList{"승인 유무|접수대기|7"};
        // The same stamp on both sides must give no row, even though the moment is shown in
        // another form than it arrives in.
        QTest::newRow("an unchanged reservation moment")
            << QJsonObject{{"scheduled_date", "2024-03-01T03:00:00.000Z"}}
            << QJsonObject{{"scheduled_date", "2024-03-01T03:00:00.000Z"}} << QStringList();
        // QJsonObject keeps its keys sorted, which would put distance first. The expected order,
        // name, fare, distance and user, therefore comes from the comparison and not from the
        // JSON.
        QTest::newRow("fields in the table's order")
            << QJsonObject()
            << QJsonObject{{"user_name", "이기사"},
                           {"regi_pay", "40000"},
                           {"regi_name", "김철수"},
                           {"distance", "22"}}
            << QStringList{"이름|김민수|김철수", "요금|35000|40000", "거리|21|22",
                           "사용자 이름||이기사"};
    }
    void conflictRows() {
        QFETCH(QJsonObject, before);
        QFETCH(QJsonObject, after);
        QStringList shown;
        // Each row becomes one string, so the comparison covers the label, both values and the
        // order of the rows.
        for (const ChangedRow& row : changedRows(fetched(before), serverCopy(after)))
            shown << row.label + u'|' + row.before + u'|' + row.after;
        QTEST(shown, "rows");
    }

    // A changed reservation moment is shown in local time on both sides.
    void aChangedReservationMomentIsLocalTime() {
        const QString stamp = QStringLiteral("2024-03-01T03:00:00.000Z");
        // The fixture's order has no reservation, so the before side stays empty and the stamp is
        // the one difference.
        const auto rows = changedRows(fetched(), serverCopy({{"scheduled_date", stamp}}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().label, QStringLiteral("예정 날짜"));
        QCOMPARE(rows.first().before, QString());
        // The expected text comes from the same formatter, which keeps its format out of this
        // test. The check for 'T' then makes sure that the raw ISO stamp was not passed through.
        QCOMPARE(rows.first().after, DateTimeUtils::formatToKST(stamp));
        QVERIFY(!rows.first().after.contains(u'T'));
    }
};

DD_TEST(TestOrderEditing)
#include "tst_orderediting.moc"
