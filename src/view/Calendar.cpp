#include "view/Calendar.h"

#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {
const QColor kDisabledBackground(0xF0, 0xF0, 0xF0);
const QColor kDisabledText(0xB0, 0xB0, 0xB0);
} // namespace

Calendar::Calendar(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("calendar"));
    // Month and weekday names in Korean like the rest of the program, whatever the machine's.
    setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The month's menu arrow gets a place of its own beside the name ("12월" is the widest).
    if (auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))) {
        const int arrow = month->style()->pixelMetric(QStyle::PM_MenuButtonIndicator);
        month->setMinimumWidth(month->fontMetrics().horizontalAdvance(QStringLiteral("12월")) +
                               arrow + 16);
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
