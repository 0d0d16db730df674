#include "view/UnsavedChangesDialog.h"

#include "view/ModalDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ModalDialog* askAboutUnsavedChanges(QWidget* parent, std::function<void(UnsavedChoice)> decided) {
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    ModalDialog* dialog = ModalDialog::withTitle(
        parent, QStringLiteral("저장하지 않은 변경사항이 있습니다."), content, buttons, 460);
    dialog->setObjectName(QStringLiteral("unsavedChangesDialog"));
    // Two lines of their own, so that the dialog's smallest size still shows them whole.
    auto* text = new QLabel(
        QStringLiteral("저장하지 않으면 변경한 내용이 사라집니다.\n저장하시겠습니까?"), dialog);
    text->setObjectName(QStringLiteral("dialogText"));
    text->setAlignment(Qt::AlignCenter);
    content->addWidget(text);
    QPushButton* cancel = ModalDialog::addButton(buttons, QStringLiteral("취소"), dialog);
    QPushButton* discard = ModalDialog::addButton(buttons, QStringLiteral("저장하지 않음"), dialog);
    QPushButton* save = ModalDialog::addButton(buttons, QStringLiteral("저장"), dialog, true);
    const auto answer = [dialog, decided](UnsavedChoice choice) {
        dialog->closeByButton(choice == UnsavedChoice::Cancel ? QDialog::Rejected
                                                              : QDialog::Accepted);
        if (decided)
            decided(choice);
    };
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     [answer] { answer(UnsavedChoice::Cancel); });
    QObject::connect(discard, &QPushButton::clicked, dialog,
                     [answer] { answer(UnsavedChoice::Discard); });
    QObject::connect(save, &QPushButton::clicked, dialog,
                     [answer] { answer(UnsavedChoice::Save); });
    // Asked when the keys moved on (a row chosen, a page left), it opens on its way out, so that
    // the next key typed for what came before throws nothing away and saves nothing: Escape and
    // Enter there keep the edits where they are.
    save->setDefault(false);
    save->setAutoDefault(false);
    cancel->setFocus(Qt::OtherFocusReason);
    dialog->setEscapePresses(cancel);
    dialog->open();
    return dialog;
}
