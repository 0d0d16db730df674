#include "view/Ask.h"

#include "view/EnterKey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

AskDetail::Asked AskDetail::build(QWidget* parent, const AskQuestion& question) {
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    Asked asked;
    asked.dialog =
        ModalDialog::withTitle(parent, question.title, content, buttons, question.widest);
    asked.dialog->setObjectName(question.name);
    if (!question.text.isEmpty()) {
        auto* text = new QLabel(question.text, asked.dialog);
        text->setObjectName(QStringLiteral("dialogText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        // A wrapped label's smallest size does not know the width it will wrap at: it keeps the
        // width of its one line, or of the dialog at its widest, and the height it needs there,
        // so that the dialog at its smallest still shows it whole.
        text->ensurePolished();
        const QMargins margins = asked.dialog->layout()->contentsMargins();
        const int room = question.widest - margins.left() - margins.right();
        const int width =
            std::min(text->fontMetrics().horizontalAdvance(question.text) + 2, std::max(room, 1));
        text->setMinimumSize(width, text->heightForWidth(width));
        content->addWidget(text);
    }
    for (QWidget* widget : question.below)
        content->addWidget(widget);
    asked.wayOut = ModalDialog::addButton(buttons, question.wayOut, asked.dialog);
    asked.action = ModalDialog::addButton(buttons, question.action, asked.dialog, true);
    if (!question.actionName.isEmpty())
        asked.action->setObjectName(question.actionName);
    if (!question.enterPressesAction)
        EnterKey::takesNoEnter(asked.action);
    if (question.opensOnWayOut) {
        asked.action->setDefault(false);
        asked.action->setAutoDefault(false);
        // Given before the dialog shows, the focus is where it opens.
        asked.wayOut->setFocus(Qt::OtherFocusReason);
    }
    // What the action reads is the question's last step: Enter there answers it.
    for (QWidget* widget : question.below)
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            EnterKey::presses(box, asked.action);
    asked.wayOutWaits = question.wayOutWaits;
    asked.dialog->setLeavable(question.leavable);
    if (question.closeLeaves) {
        ModalDialog* leaving = asked.dialog;
        leaving->setCloseLeaves([leaving, before = question.closeLeaves] {
            before();
            leaving->closeByButton(QDialog::Rejected);
        });
    }
    if (question.escapeLeaves)
        asked.dialog->setEscapePresses(asked.wayOut);
    ModalDialog* dialog = asked.dialog;
    if (question.least > 0) {
        dialog->setMinimumWidth(question.least);
        dialog->adjustSize();
    }
    QPushButton* wayOut = asked.wayOut;
    QObject::connect(asked.wayOut, &QPushButton::clicked, dialog,
                     [dialog, wayOut, mayLeave = question.mayLeave] {
                         if (!mayLeave || mayLeave(wayOut))
                             dialog->closeByButton(QDialog::Rejected);
                     });
    return asked;
}

void AskDetail::setSending(const Asked& asked, bool sending) {
    asked.action->setEnabled(!sending);
    if (asked.wayOutWaits)
        asked.wayOut->setEnabled(!sending);
}

ModalDialog* askThenProceed(QWidget* parent, const AskQuestion& question,
                            std::function<void()> proceed) {
    const AskDetail::Asked built = AskDetail::build(parent, question);
    ModalDialog* dialog = built.dialog;
    QObject::connect(built.action, &QPushButton::clicked, dialog,
                     [dialog, proceed = std::move(proceed)] {
                         dialog->closeByButton();
                         proceed();
                     });
    dialog->open();
    return dialog;
}
