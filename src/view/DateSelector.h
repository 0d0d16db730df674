#pragma once

#include "platform/Rx.h"

#include <QString>

class FlyoutController;
class QPushButton;
class QWidget;

// A button showing a "yyyy-MM-dd" date text; pressing it opens a calendar flyout through
// `flyout`, and picking a day (or "오늘") writes it back. With `type` "regi" (reservation dates)
// no day before today can be picked; dates already held are left as they are.
QPushButton* buildDateSelector(FlyoutController* flyout, Rx<QString>& date, const QString& type,
                               QWidget* parent = nullptr);
