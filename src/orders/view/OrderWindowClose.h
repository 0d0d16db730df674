#pragma once

class AddInfoController;
class QWidget;

// The window that shows `content` (the order window itself, or the program's frame around it)
// asks before it closes while `form` holds a typed order that was not registered: the close
// waits for the user's answer ("취소" keeps the window, "닫기" closes it and drops the order).
// So does it while the form's order is on its way, whose answer the window would no longer tell.
// Any other close goes on.
void askBeforeOrderWindowCloses(QWidget* content, AddInfoController* form);
