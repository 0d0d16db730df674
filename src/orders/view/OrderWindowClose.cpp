#include "orders/view/OrderWindowClose.h"

#include "orders/controller/AddInfoController.h"
#include "view/Ask.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPointer>

namespace {
const char* const kCloseAgreed = "orderCloseAgreed";

const QString kUnregistered = QStringLiteral("unregisteredOrderDialog");
const QString kOnItsWay = QStringLiteral("orderOnItsWayDialog");

void askBeforeClosing(QWidget* window, const AddInfoController& form, QCloseEvent* event) {
    // An order on its way is told in this window once its answer is in: closed before, the
    // window would leave the user not knowing whether it was registered.
    const bool onItsWay = form.isAddingInfo();
    if (window->property(kCloseAgreed).toBool() || (!onItsWay && !form.hasUnregisteredInput())) {
        event->accept();
        return;
    }
    event->ignore();
    // Asked once at a time; a question closed a moment ago may not be gone yet.
    for (const ModalDialog* open : window->findChildren<ModalDialog*>())
        if ((open->objectName() == kUnregistered || open->objectName() == kOnItsWay) &&
            open->isVisible())
            return;
    AskQuestion question;
    if (onItsWay) {
        question.name = kOnItsWay;
        question.title = QStringLiteral("접수 중인 운행이 있습니다.");
        // Still waiting for its route, the order has not gone: the window's close drops it.
        question.text =
            form.route().writeStage() == PricedRoute::WriteStage::Out
                ? QStringLiteral("운행을 서버로 보냈고 응답을 기다리고 있습니다.\n창을 "
                                 "닫으면 접수되었는지 이 창에서 알 수 없습니다.")
                : QStringLiteral("거리와 요금을 계산하고 있습니다. 끝나는 대로 보냅니다.\n창을 "
                                 "닫으면 운행을 보내지 않습니다.");
    } else if (form.ordering.isUnclear()) {
        // Orders got no clear answer: whether they are registered is what the user does not
        // know, and closing must not tell them they were not.
        QStringList names;
        for (const UnclearCopy& copy : form.ordering.unclearCopies())
            names << copy.name;
        question.name = kUnregistered;
        question.title = QStringLiteral("접수되었을 수 있는 운행이 있습니다.");
        question.text = QStringLiteral("응답을 받지 못한 운행(") +
                        names.join(QStringLiteral("), (")) +
                        QStringLiteral(")은 접수되었을 수 있습니다. 운행 목록에서 확인해 주세요.") +
                        QStringLiteral("\n창을 닫으면 입력한 내용이 사라집니다.");
    } else {
        question.name = kUnregistered;
        question.title = QStringLiteral("접수하지 않은 운행이 있습니다.");
        question.text = QStringLiteral(
            "입력한 운행은 접수되지 않았습니다.\n창을 닫으면 입력한 내용이 사라집니다.");
    }
    question.wayOut = QStringLiteral("취소");
    question.action = QStringLiteral("닫기");
    // Dropping the order cannot be undone: the first Enter keeps the window.
    question.opensOnWayOut = true;
    const QPointer<QWidget> guarded(window);
    ModalDialog* asked = askThenProceed(window, question, [guarded] {
        if (!guarded)
            return;
        guarded->setProperty(kCloseAgreed, true);
        guarded->close();
    });
    if (!onItsWay || !asked)
        return;
    // Once the order's answer is in, the window tells it, and the question about a send on its
    // way asks about nothing: it goes, and the window stays.
    const AddInfoController* watched = &form;
    QObject::connect(&form.route().writeStage, &RxBase::changed, asked, [asked, watched] {
        if (!watched->isAddingInfo() && asked->isVisible())
            asked->closeByButton(QDialog::Rejected);
    });
}

// Watches the close of the window the content is shown in: a close event reaches only that
// window, not the widgets inside it. The window is known once the content is shown in it.
class CloseWatch : public QObject {
public:
    CloseWatch(QWidget* content, AddInfoController* form)
        : QObject(content), m_content(content), m_form(form) {
        content->installEventFilter(this);
        watchWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_content && event->type() == QEvent::Show)
            watchWindow();
        if (watched != m_window || event->type() != QEvent::Close || !m_form)
            return false;
        auto* close = static_cast<QCloseEvent*>(event);
        askBeforeClosing(m_window, *m_form, close);
        if (close->isAccepted())
            leaveWhatWaits();
        return !close->isAccepted();
    }

private:
    // The window goes, and what it asked with it: an order still waiting for its route is never
    // sent, and no question of it stays open over nothing.
    void leaveWhatWaits() {
        m_form->route().withdrawWrite();
        for (ModalDialog* open : m_window->findChildren<ModalDialog*>())
            if (open->isVisible())
                open->closeByButton(QDialog::Rejected);
    }

    void watchWindow() {
        QWidget* window = m_content->window();
        if (window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_window->installEventFilter(this);
    }

    QWidget* m_content;
    QPointer<QWidget> m_window;
    QPointer<AddInfoController> m_form;
};
} // namespace

void askBeforeOrderWindowCloses(QWidget* content, AddInfoController* form) {
    new CloseWatch(content, form);
}
