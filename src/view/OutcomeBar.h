#pragma once

#include "controller/ActionOutcome.h"

class QWidget;

// Shows what a page action came to as an information bar over `context`'s window: a failure as
// an error bar, a success that carries a title as a success bar; an ignored action, or a success
// without a title, shows nothing. A page hidden behind another of its window still tells it;
// nothing once `context`'s window has left the screen.
void showOutcome(QWidget* context, const ActionOutcome& outcome);
