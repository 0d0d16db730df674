/*
 * Builds flat buttons that show a date held as text and open a calendar flyout to change it. A
 * pick only sets the holder and closes the flyout; the button learns of it through the holder's
 * change signal, as it would of a change made elsewhere. The range row is two such buttons, each
 * on its own holder.
 */
#include "view/DateSelector.h"

#include "view/Calendar.h"
#include "view/FlyoutController.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used both to read the holder and to write it, so a picked day such as 2024-08-31 is found again
// when the panel is next built.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kFlyoutWidth = 300;
constexpr int kFlyoutHeight = 395;
constexpr int kMargin = 8;

QWidget* buildCalendarPanel(FlyoutController* flyout, Rx<QString>& date, const QString& type) {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

    auto* title = new QLabel(QStringLiteral("날짜선택"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto* calendar = new Calendar(panel);
    // This type starts at today, so earlier days are greyed by the calendar and refused by the
    // pick below; other types keep the calendar's own minimum.
    if (type == QLatin1String("regi"))
        calendar->setMinimumDate(QDate::currentDate());
    // Text that is no date in this format gives an invalid QDate, and the calendar then stays on
    // its default day.
    const QDate held = QDate::fromString(date(), kDateFormat);
    if (held.isValid()) {
        calendar->setSelectedDate(held);
        calendar->setCurrentPage(held.year(), held.month());
    }
    layout->addWidget(calendar, 1);
    // The flyout opens with the keys on the chosen day: the arrows move from it and Enter picks.
    calendar->setFocus(Qt::PopupFocusReason);

    auto* today = new QPushButton(QStringLiteral("오늘"), panel);
    layout->addWidget(today);

    // The holder is set before the flyout is closed, and a change of it may run other code; the
    // guarded pointer skips the close if the flyout is gone by then.
    QPointer<FlyoutController> owner(flyout);
    Rx<QString>* target = &date;
    auto pick = [owner, target, calendar](const QDate& day) {
        // A day outside the calendar's range cannot be picked, whatever the widget reports.
        if (!day.isValid() || day < calendar->minimumDate() || day > calendar->maximumDate())
            return;
        target->set(day.toString(kDateFormat));
        if (owner)
            owner->close();
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, panel, pick);
    // clicked comes from the mouse, activated from Enter or a double click; both lead to the same
    // pick.
    QObject::connect(calendar, &QCalendarWidget::activated, panel, pick);
    // Needs no range check: the only minimum set here is today itself.
    QObject::connect(today, &QPushButton::clicked, panel, [owner, target] {
        target->set(QDate::currentDate().toString(kDateFormat));
        if (owner)
            owner->close();
    });
    return panel;
}
} // namespace

// The holder and the flyout are captured by reference and by pointer, so both must outlive the
// button's use.
QPushButton* buildDateSelector(FlyoutController* flyout, Rx<QString>& date, const QString& type,
                               QWidget* parent, const QString& role) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: black; }"));
    // The name is set with the text, each time, so that a reader is told the date now shown.
    auto show = [button, &date, role] {
        button->setText(date());
        button->setAccessibleName(role.isEmpty() ? date() : role + QLatin1Char(' ') + date());
    };
    show();
    QObject::connect(&date, &RxBase::changed, button, show);
    QObject::connect(button, &QPushButton::clicked, button, [flyout, button, &date, type] {
        // The panel is built anew at each click, so it opens on the date held now and takes its
        // minimum from the current day.
        flyout->showFlyout(button, buildCalendarPanel(flyout, date, type),
                           QSize(kFlyoutWidth, kFlyoutHeight));
    });
    return button;
}

QString startRole() {
    return QStringLiteral("시작일");
}

QString endRole() {
    return QStringLiteral("종료일");
}

QHBoxLayout* buildDateRangeRow(FlyoutController* flyout, Rx<QString>& start, Rx<QString>& end,
                               const QString& heading, const QString& namePrefix, QWidget* parent) {
    auto* dates = new QHBoxLayout;
    dates->addStretch();
    auto* title = new QLabel(heading, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    dates->addWidget(title);
    // The empty type leaves past days open at both ends of the range.
    QPushButton* from = buildDateSelector(flyout, start, QString(), parent, startRole());
    from->setObjectName(namePrefix + QStringLiteral("StartDate"));
    QPushButton* to = buildDateSelector(flyout, end, QString(), parent, endRole());
    to->setObjectName(namePrefix + QStringLiteral("EndDate"));
    dates->addWidget(from);
    dates->addWidget(new QLabel(QStringLiteral("~"), parent));
    dates->addWidget(to);
    return dates;
}
