/*
 * Builds the widgets with which a day and a time are chosen over a working moment held by the
 * owner. `content` lays them out from a `Spec`, whose empty callbacks fall back to defaults or
 * leave a button without effect. Calendar and time boxes write to the moment as they are used,
 * while the form's value changes only in the callbacks of the two buttons. The boxes and the save
 * button share the `kPutBack` property: a box sets it, the next save press reads and clears it.
 */
#include "orders/view/ScheduleFlyout.h"

#include "controller/InputFormatters.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/view/OrderFormCells.h"
#include "view/Calendar.h"
#include "view/InputFormatterAdapter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ScheduleFlyout {

namespace {
// Set on a time box that put back what was typed as the focus left it for another control.
constexpr char kPutBack[] = "timePutBack";

// `max` also picks the unit: 23 makes an hour box, any other value a minute box. The lambdas hold
// `moment` by reference, so it must outlive the box.
QLineEdit* timeBox(Rx<QDateTime>& moment, const QString& name, const QString& format, int max) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    const bool isHour = max == 23;
    attachTimeInputFormatter(box, isHour ? TimeInputFormatter::Unit::Hour
                                         : TimeInputFormatter::Unit::Minute);
    const auto show = [box, &moment, format] { box->setText(moment().toString(format)); };
    show();
    QObject::connect(&moment, &RxBase::changed, box, show);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, &moment, show, max, isHour] {
        const std::optional<int> part = OrderFormRules::timePart(box->text(), max);
        if (!part) {
            show();
            OrderFormCells::sayTimePutBack(box, max);
            // Return also ends editing but leaves the focus here, so the user already sees the
            // restored value and no mark is needed.
            box->setProperty(kPutBack, !box->hasFocus());
            return;
        }
        // A good entry clears the mark of an earlier bad one, which would otherwise hold back the
        // next save.
        box->setProperty(kPutBack, false);
        const QTime t = moment().time();
        // Only this box's part changes: at 14:30, "9" in the hour box gives 09:30. Seconds become
        // zero.
        moment.set(
            QDateTime(moment().date(), isHour ? QTime(*part, t.minute()) : QTime(t.hour(), *part)));
        // Rewrites a short entry in two digits, "7" as "07", without relying on `changed`, since
        // the moment may already hold that hour.
        show();
    });
    return box;
}
} // namespace

QWidget* buildTimeForSchedule(Rx<QDateTime>& moment, const QString& name) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(timeBox(moment, name + QStringLiteral("Hour"), QStringLiteral("HH"), 23));
    layout->addWidget(new QLabel(QStringLiteral("시 :")));
    layout->addWidget(timeBox(moment, name + QStringLiteral("Minute"), QStringLiteral("mm"), 59));
    layout->addWidget(new QLabel(QStringLiteral("분")));
    return row;
}

Spec reservationSpec(Rx<QString>& scheduledDate, const Rx<QDateTime>& working,
                     std::function<void()> close) {
    Spec spec;
    spec.name = QStringLiteral("schedule");
    spec.dayTitle = QStringLiteral("예약날짜선택");
    spec.timeTitle = QStringLiteral("예약시간선택");
    spec.shownDay = working().date();
    spec.cancelText = QStringLiteral("예약취소");
    // `working` is read when the button is pressed, not when the spec is made, so later picks are
    // included.
    spec.saved = [&scheduledDate, &working, close] {
        scheduledDate.set(working().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        close();
    };
    spec.cancelled = [&scheduledDate, close] {
        scheduledDate.set(QString());
        close();
    };
    return spec;
}

QWidget* content(Rx<QDateTime>& moment, const Spec& spec) {
    auto* content = new QWidget;
    content->setObjectName(spec.name);
    auto* column = new QVBoxLayout(content);
    column->addWidget(new QLabel(spec.dayTitle));
    auto* calendar = new Calendar;
    calendar->setObjectName(spec.name + QStringLiteral("Calendar"));
    if (spec.firstDay.isValid())
        calendar->setMinimumDate(spec.firstDay);
    if (spec.lastDay.isValid())
        calendar->setMaximumDate(spec.lastDay);
    // Selected before the signals are connected, so that opening the flyout does not count as a
    // pick.
    calendar->setSelectedDate(spec.shownDay);
    // A click on the day already selected is a pick too.
    const auto pick = [&moment, dayPicked = spec.dayPicked](const QDate& day) {
        if (!day.isValid())
            return;
        // A given `dayPicked` replaces the default, so the moment then changes only if that
        // handler sets it.
        if (dayPicked)
            dayPicked(day);
        else
            moment.set(QDateTime(day, moment().time()));
    };
    // A click on a new day raises both signals and `pick` runs twice with the same day, so
    // `dayPicked` must bear a repeat. Moves by key come through the selection alone.
    QObject::connect(calendar, &QCalendarWidget::clicked, content, pick);
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, content,
                     [calendar, pick] { pick(calendar->selectedDate()); });
    column->addWidget(calendar);
    // The flyout opens with the keys on the chosen day, as the date pickers do.
    calendar->setFocus(Qt::PopupFocusReason);
    column->addWidget(new QLabel(spec.timeTitle));
    column->addWidget(spec.timeRow ? spec.timeRow() : buildTimeForSchedule(moment, spec.name));
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(spec.saveText);
    save->setObjectName(spec.name + QStringLiteral("Save"));
    auto* cancel = new QPushButton(spec.cancelText);
    cancel->setObjectName(spec.name + QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    if (spec.saved)
        QObject::connect(save, &QPushButton::clicked, content, [content, saved = spec.saved] {
            // "저장" took the focus from a box that then put back what was typed: the flyout
            // stays, saying why, so that the time put back is seen before it is saved.
            bool putBack = false;
            // Searches the whole content, so boxes of a custom `timeRow` are found too; a line
            // edit that never had the property reads as false.
            for (QLineEdit* box : content->findChildren<QLineEdit*>())
                if (box->property(kPutBack).toBool()) {
                    // Cleared so that the second press saves, and without leaving the loop, as
                    // both boxes may be marked.
                    box->setProperty(kPutBack, false);
                    putBack = true;
                }
            if (!putBack)
                saved();
        });
    if (spec.cancelled)
        QObject::connect(cancel, &QPushButton::clicked, content, spec.cancelled);
    return content;
}

} // namespace ScheduleFlyout
