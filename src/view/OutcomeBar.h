#pragma once

#include "controller/ActionOutcome.h"

class InfoBar;
class QWidget;

// Shows what a page action came to as an information bar over `context`'s window: a failure as
// an error bar, a success that carries a title as a success bar; an ignored action, or a success
// without a title, shows nothing; an outcome still unknown is a lasting warning on `context`'s
// page, and a lasting outcome (what a read found of a write whose answer was lost) stays until
// closed. A page the user has left tells what came of it on the page shown in its place; nothing
// is said once `context`'s window has left the screen. Returns the bar shown, if any.
InfoBar* showOutcome(QWidget* context, const ActionOutcome& outcome);
