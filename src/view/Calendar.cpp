#include "view/Calendar.h"

#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace {
const QColor kDisabledBackground(0xF0, 0xF0, 0xF0);
const QColor kDisabledText(0xB0, 0xB0, 0xB0);

// The month's button with its menu arrow beside the name, on the middle of its letters: the
// style puts the arrow of a button that opens a menu in its lower right corner, under the
// baseline of the name.
class MonthButtonStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (control != CC_ToolButton || !button ||
            !(button->features & QStyleOptionToolButton::HasMenu) ||
            (button->features & QStyleOptionToolButton::MenuButtonPopup)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionToolButton plain(*button);
        plain.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        // As large as the style draws it, a little after the name, which the button centres.
        const int size = pixelMetric(PM_MenuButtonIndicator, button, widget) - 6;
        const int nameEnd = button->rect.center().x() +
                            (button->fontMetrics.horizontalAdvance(button->text) + 1) / 2;
        QStyleOptionToolButton arrow(*button);
        arrow.rect = QRect(nameEnd + 4, button->rect.center().y() - size / 2, size, size);
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
};
} // namespace

Calendar::Calendar(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("calendar"));
    // Month and weekday names in Korean like the rest of the program, whatever the machine's.
    setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    setGridVisible(true);
    if (auto* days = findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleName(QStringLiteral("달력"));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The month's menu arrow gets a place of its own beside the name ("12월" is the widest).
    if (auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))) {
        const int arrow = month->style()->pixelMetric(QStyle::PM_MenuButtonIndicator);
        month->setMinimumWidth(month->fontMetrics().horizontalAdvance(QStringLiteral("12월")) +
                               arrow + 16);
        // The calendar owns the style; its own children, the button among them, go first.
        auto* style = new MonthButtonStyle;
        style->setParent(this);
        month->setStyle(style);
    }
}

bool Calendar::isPickable(QDate day) const {
    return day.isValid() && day >= minimumDate() && day <= maximumDate();
}

void Calendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    if (isPickable(date)) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    painter->save();
    painter->fillRect(rect, kDisabledBackground);
    painter->setPen(kDisabledText);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
