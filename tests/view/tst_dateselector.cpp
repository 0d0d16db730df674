/*
 * Presses the date selector's button and the controls of its calendar flyout, and checks the date
 * string they share. The cases build a page, an Rx that holds the date as text, and a
 * FlyoutController, and hand them to buildDateSelector. A press opens the calendar in the
 * controller's flyout; a pick goes into the Rx, which the button's text follows, and closes the
 * flyout. With "regi" the calendar starts at today.
 */
#include "TestMain.h"

#include "view/DateSelector.h"
#include "view/FlyoutController.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
// The selector holds its date as a string, so expected dates must be written in the same form: 9
// May 2024 is "2024-05-09", with zeros kept.
QString text(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Finds by exact label, so a changed Korean caption gives null here. With equal labels the first
// one found wins.
QPushButton* buttonLabelled(QWidget* in, const QString& label) {
    for (auto* b : in->findChildren<QPushButton*>())
        if (b->text() == label)
            return b;
    return nullptr;
}
} // namespace

// The cases share no state: each has its own page, dates and controllers on the stack, so their
// order does not matter.
class TestDateSelector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonShowsTheDateAndFollowsIt() {
        QWidget page;
        Rx<QString> date(QStringLiteral("2024-05-10"));
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QString(), &page);
        QCOMPARE(button->text(), QStringLiteral("2024-05-10"));
        // No event loop runs between the set and the check, so the button must take the new text
        // within the call.
        date.set(QStringLiteral("2024-06-01"));
        QCOMPARE(button->text(), QStringLiteral("2024-06-01"));
        QVERIFY(!flyout.isOpen());
    }

    void pressingOpensTheCalendarFlyoutBelowTheButton() {
        QWidget page;
        // At 500 high, the page leaves room for the 395 high flyout below the button; without that
        // room it could open on another side.
        page.resize(400, 500);
        Rx<QString> date(QStringLiteral("2024-05-10"));
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QString(), &page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(flyout.isOpen());
        QFrame* panel = flyout.flyout();
        QCOMPARE(panel->size(), QSize(300, 395));
        // Both sides are in global coordinates. The "- 1" lets the flyout's top touch the button's
        // bottom edge but not go above it.
        QVERIFY(panel->geometry().top() > button->mapToGlobal(QPoint(0, button->height())).y() - 1);
        QVERIFY(panel->findChild<QLabel*>()->text() == QStringLiteral("날짜선택"));
        auto* calendar = panel->findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 10)); // opened on the held date
        QCOMPARE(calendar->monthShown(), 5);
        QCOMPARE(calendar->minimumDate() <= QDate(1900, 1, 1), true); // no bound for lists
        QVERIFY(buttonLabelled(panel, QStringLiteral("오늘")));
    }

    void todayWritesTodayAndCloses() {
        QWidget page;
        Rx<QString> date(QStringLiteral("2024-05-10"));
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QString(), &page);
        page.show();
        QTest::mouseClick(button, Qt::LeftButton);
        // A QPointer turns null when the panel is deleted, which is how the last check tells
        // deleted from hidden.
        QPointer<QFrame> panel = flyout.flyout();
        QTest::mouseClick(buttonLabelled(panel, QStringLiteral("오늘")), Qt::LeftButton);
        QCOMPARE(date(), text(QDate::currentDate()));
        QCOMPARE(button->text(), text(QDate::currentDate()));
        QVERIFY(!flyout.isOpen());
        QTRY_VERIFY(!panel); // the flyout is gone, not just hidden
    }

    void pickingADayWritesItAndCloses() {
        QWidget page;
        Rx<QString> date(QStringLiteral("2024-05-10"));
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QString(), &page);
        page.show();
        QTest::mouseClick(button, Qt::LeftButton);
        auto* view = flyout.flyout()->findChild<QTableView*>();
        QVERIFY(view);
        // The keys go to the table inside the calendar, which holds the days. Left moves the
        // selection from the 10th to the 9th; only Return picks it.
        QTest::keyClick(view, Qt::Key_Left);            // to the 9th
        QCOMPARE(date(), QStringLiteral("2024-05-10")); // moving is not picking
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(date(), QStringLiteral("2024-05-09"));
        QVERIFY(!flyout.isOpen());
    }

    void reservationDatesStartToday() {
        QWidget page;
        const QDate today = QDate::currentDate();
        // The calendar cannot select a day before its minimum, but opening it must not write the
        // day it shows instead back into the held date.
        Rx<QString> date(QStringLiteral("2020-01-01")); // a past date already held stays
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QStringLiteral("regi"), &page);
        page.show();
        QTest::mouseClick(button, Qt::LeftButton);
        auto* calendar = flyout.flyout()->findChild<QCalendarWidget*>();
        QCOMPARE(calendar->minimumDate(), today);
        QCOMPARE(date(), QStringLiteral("2020-01-01"));
        QCOMPARE(button->text(), QStringLiteral("2020-01-01"));
        // Going back from today is not possible; Enter picks today.
        auto* view = flyout.flyout()->findChild<QTableView*>();
        // Starts from a known day, so that Left would lead to yesterday. The minimum stops it
        // there, and Return writes today.
        calendar->setSelectedDate(today);
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(date(), text(today));
    }

    void pickingADayBeforeTheMinimumIsIgnored() {
        QWidget page;
        Rx<QString> date(QStringLiteral("2020-01-01"));
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QStringLiteral("regi"), &page);
        page.show();
        QTest::mouseClick(button, Qt::LeftButton);
        auto* calendar = flyout.flyout()->findChild<QCalendarWidget*>();
        // Emitting the signal by hand brings the handler a day that the calendar's own minimum
        // would not let a user click, so the handler's own check is tested. The flyout stays open
        // for another pick.
        Q_EMIT calendar->clicked(QDate::currentDate().addDays(-1));
        QCOMPARE(date(), QStringLiteral("2020-01-01"));
        QVERIFY(flyout.isOpen());
        // A null date is no day at all and must be ignored in the same way.
        Q_EMIT calendar->clicked(QDate());
        QCOMPARE(date(), QStringLiteral("2020-01-01"));
        QVERIFY(flyout.isOpen());
    }

    void eachSelectorHasItsOwnFlyout() {
        QWidget page;
        Rx<QString> start(QStringLiteral("2024-05-01"));
        Rx<QString> end(QStringLiteral("2024-05-31"));
        FlyoutController startFlyout;
        FlyoutController endFlyout;
        QPushButton* startButton = buildDateSelector(&startFlyout, start, QString(), &page);
        buildDateSelector(&endFlyout, end, QString(), &page);
        page.show();
        QTest::mouseClick(startButton, Qt::LeftButton);
        QTest::mouseClick(buttonLabelled(startFlyout.flyout(), QStringLiteral("오늘")),
                          Qt::LeftButton);
        // Today lies after 31 May 2024, so the start is now past the end, and still the end keeps
        // its value.
        QCOMPARE(start(), text(QDate::currentDate()));
        QCOMPARE(end(), QStringLiteral("2024-05-31")); // the other end is not compared or moved
        QVERIFY(!endFlyout.isOpen());
    }
};

DD_TEST(TestDateSelector)
#include "tst_dateselector.moc"
