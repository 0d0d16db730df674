#pragma once

class AddInfoController;
class QCloseEvent;
class QWidget;

// An order window about to close while its form holds a typed order that was not registered:
// the close waits for the user's answer ("취소" keeps the window, "닫기" closes it and drops the
// order). Any other close goes on.
void askBeforeClosingOrderWindow(QWidget* window, const AddInfoController& form,
                                 QCloseEvent* event);
