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

    // The month's menu arrow stands beside its name, within the height of its letters, not under
    // their baseline.
    void theMonthMenuArrowStandsOnTheNamesLine() {
        Calendar calendar;
        calendar.setCurrentPage(2026, 12);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        // The name and the arrow stand out from the bar's blue: the rows each column has ink in.
        const QImage shot =
            calendar.grab(QRect(month->mapTo(&calendar, QPoint()), month->size())).toImage();
        const QRgb bar = shot.pixel(1, 1);
        QList<QPair<int, int>> inkedRows; // per column: first and last row, or -1
        for (int x = 0; x < shot.width(); ++x) {
            int first = -1;
            int last = -1;
            for (int y = 0; y < shot.height(); ++y)
                if (qAbs(qGray(shot.pixel(x, y)) - qGray(bar)) > 40) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            inkedRows.append({first, last});
        }
        // The arrow is the last run of inked columns; the name, the runs before it.
        int x = shot.width() - 1;
        while (x >= 0 && inkedRows.at(x).first < 0)
            --x;
        int arrowTop = shot.height();
        int arrowBottom = -1;
        for (; x >= 0 && inkedRows.at(x).first >= 0; --x) {
            arrowTop = qMin(arrowTop, inkedRows.at(x).first);
            arrowBottom = qMax(arrowBottom, inkedRows.at(x).second);
        }
        int nameTop = shot.height();
        int nameBottom = -1;
        for (; x >= 0; --x)
            if (inkedRows.at(x).first >= 0) {
                nameTop = qMin(nameTop, inkedRows.at(x).first);
                nameBottom = qMax(nameBottom, inkedRows.at(x).second);
            }
        QVERIFY2(nameBottom >= 0 && arrowBottom >= 0, "no name or no arrow drawn");
        QVERIFY2(arrowTop >= nameTop && arrowBottom <= nameBottom,
                 qPrintable(QStringLiteral("the arrow in rows %1 to %2, the name in %3 to %4")
                                .arg(arrowTop)
                                .arg(arrowBottom)
                                .arg(nameTop)
                                .arg(nameBottom)));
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
