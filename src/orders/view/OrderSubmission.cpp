#include "orders/view/OrderSubmission.h"

#include "orders/controller/AddInfoController.h"
#include "view/RouteWriteQuestion.h"
#include "view/WriteRun.h"

ModalDialog* askToSubmit(const OrderSubmission& s, const QPointer<ModalDialog>& open) {
    // A second press meets the question already asked.
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    AddInfoController* form = s.form;
    // The order of a question left while it was out has no answer yet: no second question.
    if (form->isAddingInfo()) {
        showOrderOnItsWay(s.host);
        return nullptr;
    }
    if (s.formReady && !s.formReady())
        return nullptr;
    AskQuestion question;
    question.name = QStringLiteral("confirmSubmission");
    question.title = QStringLiteral("접수하시겠습니까?");
    question.wayOut = QStringLiteral("취소");
    question.action = QStringLiteral("접수");
    question.actionName = s.actionName;
    // One order per press: the button stays off until the answer is in. "취소" drops an order
    // still waiting for its route; one already out is told on the host when its answer comes.
    const std::function<bool()> dropped = followRouteWrite(question, form->route());
    ModalDialog* dialog = askWrite(
        s.host, question, s.host, form->ordering, [form] { return form->orderKey(); },
        [form, myId = s.myId, before = s.beforeSend] {
            if (before)
                before();
            return form->addInfo(myId ? myId() : QString());
        },
        [dropped, answered = s.answered](const ActionOutcome& outcome, ModalDialog* asked) {
            if (dropped() || outcome.isIgnored())
                return;
            if (asked)
                asked->closeByButton();
            if (answered)
                answered(outcome);
        });
    dialog->open();
    return dialog;
}
