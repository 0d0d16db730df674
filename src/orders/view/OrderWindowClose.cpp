#include "orders/view/OrderWindowClose.h"

#include "orders/controller/AddInfoController.h"
#include "view/ModalDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    ModalDialog* dialog = ModalDialog::withTitle(
        window, QStringLiteral("접수하지 않은 운행이 있습니다."), content, buttons, 420);
    dialog->setObjectName(QStringLiteral("unregisteredOrderDialog"));
    auto* text = new QLabel(
        QStringLiteral("입력한 운행은 접수되지 않았습니다.\n창을 닫으면 입력한 내용이 사라집니다."),
        dialog);
    text->setAlignment(Qt::AlignCenter);
    content->addWidget(text);
    QPushButton* stay = ModalDialog::addButton(buttons, QStringLiteral("취소"), dialog, true);
    QPushButton* close = ModalDialog::addButton(buttons, QStringLiteral("닫기"), dialog);
    QObject::connect(stay, &QPushButton::clicked, dialog,
                     [dialog] { dialog->closeByButton(QDialog::Rejected); });
    const QPointer<QWidget> guarded(window);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog, guarded] {
        dialog->closeByButton();
        if (!guarded)
            return;
        guarded->setProperty(kCloseAgreed, true);
        guarded->close();
    });
    dialog->open();
}
