#pragma once

#include "view/InfoBar.h"

#include <QString>

class QWidget;

// The program's dialog functions. Other dialog functions live beside the pages that use them.
namespace Dialogs {

// Shows an information bar over the window that holds `context` and returns at once; the bar
// removes itself after three seconds.
InfoBar* showInfoBar(QWidget* context, const QString& title, const QString& text,
                     InfoBarSeverity severity);

} // namespace Dialogs
