#include "TestMain.h"

#include "orders/view/ScheduleFlyout.h"
#include "view/Calendar.h"
#include "view/DateSelector.h"
#include "view/FlyoutController.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {
// The darkest grey of the first cell that shows `day` (from the 2nd to the 28th, which shows
// once in the month's grid before the month after begins).
int darkestIn(Calendar* calendar, int day) {
    auto* view = calendar->findChild<QTableView*>();
    const QImage shot = view->viewport()->grab().toImage();
    const QAbstractItemModel* model = view->model();
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() != QString::number(day))
                continue;
            const QRect cell = view->visualRect(index);
            int darkest = 255;
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                    darkest = qMin(darkest, qGray(shot.pixel(x, y)));
            return darkest;
        }
    return -1;
}
} // namespace

// One calendar everywhere: no week numbers, Korean names, and days that cannot be picked look so.
class TestCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void daysOutsideTheRangeLookDisabled() {
        Calendar calendar;
        calendar.resize(300, 260);
        calendar.setCurrentPage(2026, 12);
        calendar.setMinimumDate(QDate(2026, 12, 15));
        calendar.setSelectedDate(QDate(2026, 12, 20));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        const int past = darkestIn(&calendar, 10);
        const int open = darkestIn(&calendar, 17);
        QVERIFY(past >= 0 && open >= 0);
        // A pickable day's figure is near black; one that cannot be picked is a light grey.
        QVERIFY2(open < 90 && past > 140, qPrintable(QStringLiteral("%1 %2").arg(open).arg(past)));
        QVERIFY(!calendar.isPickable(QDate(2026, 12, 10)));
        QVERIFY(calendar.isPickable(QDate(2026, 12, 17)));
    }

    // The month's menu button has room for "12월" and its arrow.
    void theMonthMenuArrowLeavesTheNameFree() {
        Calendar calendar;
        calendar.setCurrentPage(2026, 12);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("12월"));
        const int needed = month->fontMetrics().horizontalAdvance(month->text()) +
                           month->style()->pixelMetric(QStyle::PM_MenuButtonIndicator);
        QVERIFY2(month->width() > needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(month->width()).arg(needed)));
    }

    // The date selectors' and the schedule flyouts' calendars are the one calendar.
    void everyFlyoutUsesTheOneCalendar() {
        QWidget page;
        page.resize(800, 700);
        Rx<QString> date(QStringLiteral("2026-12-20"));
        FlyoutController flyout;
        QPushButton* button = buildDateSelector(&flyout, date, QStringLiteral("regi"), &page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        button->click();
        QVERIFY(flyout.isOpen());
        QVERIFY(flyout.flyout()->findChild<Calendar*>());
        flyout.close();

        Rx<QDateTime> moment(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
        ScheduleFlyout::Spec spec;
        spec.name = QStringLiteral("reservation");
        spec.firstDay = QDate(2026, 12, 15);
        spec.shownDay = QDate(2026, 12, 20);
        QWidget* content = ScheduleFlyout::content(moment, spec);
        auto* calendar = content->findChild<Calendar*>();
        QVERIFY(calendar);
        QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        delete content;
    }
};

DD_TEST(TestCalendar)
#include "tst_calendar.moc"
