#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class AddInfoController;
class ModalDialog;
class QWidget;
struct ActionOutcome;

// "접수" on either order host: the office's order window and reception page, and the customer's
// entry page and window. One rule for all of them: one question at a time; while the form's
// order is on its way no second question, the host says the first is still out; the question
// "접수하시겠습니까?" follows the order's wait for its route (RouteWriteQuestion); its action
// presses the form's order path, which asks first, naming the first copy, before the same order
// goes again while the first's outcome is unknown; once an answer is in the question goes and
// the host is told, the form keeping everything typed whatever the outcome.
struct OrderSubmission {
    QWidget* host = nullptr;
    AddInfoController* form = nullptr;
    // The registering user's id as decimal text.
    std::function<QString()> myId;
    // Checks the host's own rules first (missing items, a past day) and says what is wrong;
    // false asks nothing.
    std::function<bool()> formReady;
    // Just before the order goes: the lists a lost answer is looked for in are noted.
    std::function<void()> beforeSend;
    // What the press came to, once the question has gone (a withdrawn or ignored press is not
    // told).
    std::function<void(const ActionOutcome&)> answered;
    // The action's object name, or none.
    QString actionName;
};

// Opens the question of `submission` over its host and returns it; `open` is the host's question
// of an earlier press, raised again while it stands. None when nothing is asked.
ModalDialog* askToSubmit(const OrderSubmission& submission, const QPointer<ModalDialog>& open);
