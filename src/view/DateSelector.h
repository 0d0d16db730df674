#pragma once

#include "platform/Rx.h"

#include <QString>

class FlyoutController;
class QHBoxLayout;
class QPushButton;
class QWidget;

// A button showing a "yyyy-MM-dd" date text; pressing it opens a calendar flyout through
// `flyout`, and picking a day (or "오늘") writes it back. With `type` "regi" (reservation dates)
// no day before today can be picked; dates already held are left as they are.
QPushButton* buildDateSelector(FlyoutController* flyout, Rx<QString>& date, const QString& type,
                               QWidget* parent = nullptr);

// The order lists' date-range line: a bold `heading`, then the `start` and `end` selectors with
// "~" between them, all at the right. The selectors are named `namePrefix` + "StartDate" and
// `namePrefix` + "EndDate".
QHBoxLayout* buildDateRangeRow(FlyoutController* flyout, Rx<QString>& start, Rx<QString>& end,
                               const QString& heading, const QString& namePrefix, QWidget* parent);
