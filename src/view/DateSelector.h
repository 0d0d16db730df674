#pragma once

#include "platform/Rx.h"

#include <QString>

class FlyoutController;
class QHBoxLayout;
class QPushButton;
class QWidget;

// A button showing a "yyyy-MM-dd" date text; pressing it opens a calendar flyout through
// `flyout`, and picking a day (or "오늘") writes it back. With `type` "regi" (reservation dates)
// no day before today can be picked; dates already held are left as they are. A screen reader
// is told `role` before the date ("시작일 2024-03-01"), renamed with every date the button shows.
QPushButton* buildDateSelector(FlyoutController* flyout, Rx<QString>& date, const QString& type,
                               QWidget* parent = nullptr, const QString& role = QString());

// What a range's two selectors are told as: "시작일", "종료일".
QString startRole();
QString endRole();

// The order lists' date-range line: a bold `heading`, then the `start` and `end` selectors with
// "~" between them, all at the right. The selectors are named `namePrefix` + "StartDate" and
// `namePrefix` + "EndDate", and told to a screen reader as "시작일" and "종료일".
QHBoxLayout* buildDateRangeRow(FlyoutController* flyout, Rx<QString>& start, Rx<QString>& end,
                               const QString& heading, const QString& namePrefix, QWidget* parent);
