#include "orders/view/OrderWindowClose.h"

#include "orders/controller/AddInfoController.h"
#include "view/Ask.h"

#include <QCloseEvent>
#include <QPointer>

namespace {
const char* const kCloseAgreed = "orderCloseAgreed";
} // namespace

void askBeforeClosingOrderWindow(QWidget* window, const AddInfoController& form,
                                 QCloseEvent* event) {
    if (window->property(kCloseAgreed).toBool() || !form.hasUnregisteredInput()) {
        event->accept();
        return;
    }
    event->ignore();
    // Asked once at a time; a question closed a moment ago may not be gone yet.
    for (const ModalDialog* open :
         window->findChildren<ModalDialog*>(QStringLiteral("unregisteredOrderDialog")))
        if (open->isVisible())
            return;
    AskQuestion question;
    question.name = QStringLiteral("unregisteredOrderDialog");
    question.title = QStringLiteral("접수하지 않은 운행이 있습니다.");
    question.text =
        QStringLiteral("입력한 운행은 접수되지 않았습니다.\n창을 닫으면 입력한 내용이 사라집니다.");
    question.wayOut = QStringLiteral("취소");
    question.action = QStringLiteral("닫기");
    // Dropping the order cannot be undone: the first Enter keeps the window.
    question.opensOnWayOut = true;
    const QPointer<QWidget> guarded(window);
    askThenProceed(window, question, [guarded] {
        if (!guarded)
            return;
        guarded->setProperty(kCloseAgreed, true);
        guarded->close();
    });
}
