#include "employees/view/RegisterDialogs.h"

#include "employees/controller/RegisterActions.h"
#include "employees/view/RegisterFields.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/ModalDialog.h"
#include "view/WriteRun.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {
constexpr int kDialogWidth = 368;

InfoBarSeverity severityOf(RegisterMessage::Kind kind) {
    switch (kind) {
    case RegisterMessage::Kind::Success:
        return InfoBarSeverity::Success;
    case RegisterMessage::Kind::Warning:
    case RegisterMessage::Kind::Unknown:
        return InfoBarSeverity::Warning;
    case RegisterMessage::Kind::Error:
        break;
    }
    return InfoBarSeverity::Error;
}

// The common frame: the title above a divider, the body, then the cancel and action buttons.
struct Frame {
    ModalDialog* dialog = nullptr;
    QVBoxLayout* body = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* action = nullptr;
};

Frame frame(QWidget* page, const QString& title, const QString& actionText,
            const QString& objectName) {
    Frame f;
    f.dialog = new ModalDialog(page);
    f.dialog->setObjectName(objectName);
    f.dialog->setWindowTitle(title);
    f.dialog->setMaximumWidth(kDialogWidth);
    f.dialog->setMinimumWidth(kDialogWidth);
    auto* column = new QVBoxLayout(f.dialog);
    column->setContentsMargins(20, 16, 20, 16);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);
    f.body = new QVBoxLayout;
    f.body->setSpacing(0);
    column->addLayout(f.body);
    column->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    f.cancel = new QPushButton(QStringLiteral("취소"));
    f.action = new QPushButton(actionText);
    // Enter belongs to the boxes (the address box searches on it), never to a button.
    for (QPushButton* b : {f.cancel, f.action})
        b->setAutoDefault(false);
    // Escape leaves as "취소" does while nothing is typed; typed text is not lost to a stray key.
    f.dialog->setEscapePresses(f.cancel);
    buttons->addWidget(f.cancel, 1);
    buttons->addWidget(f.action, 1);
    column->addLayout(buttons);
    return f;
}

// The outcome of a register write as the write path shows it; a check's warning is none.
ActionOutcome outcomeOf(const RegisterMessage& message) {
    switch (message.kind) {
    case RegisterMessage::Kind::Success: {
        ActionOutcome done = ActionOutcome::done(message.title, message.text);
        done.lasting = message.lasting;
        done.subject = message.subject;
        return done;
    }
    case RegisterMessage::Kind::Unknown:
        return {
            ActionOutcome::Kind::Failed, message.title, message.text, true, false, message.subject};
    case RegisterMessage::Kind::Warning:
    case RegisterMessage::Kind::Error:
        break;
    }
    return ActionOutcome::failed(message.title, message.text);
}

// What a press of `path` came to, on `where`: an unknown outcome stays said until its copy is
// settled or the user closes it.
void showWritten(QWidget* where, const WritePath& path, const RegisterMessage& message) {
    if (message.kind == RegisterMessage::Kind::Warning)
        RegisterDialogs::showMessage(where, message);
    else
        showWriteOutcome(where, path, outcomeOf(message));
}

// An add dialog: "취소" closes whatever runs (what a save comes to is told over the page); "저장"
// runs `save` and shows what it returns, and is off while a write of the register is out.
using Save = QCoro::Task<RegisterSave> (RegisterActions::*)();

// A second copy of a save whose outcome is unknown is asked about first, through `path`, by
// what `key` makes of the fields.
ModalDialog* addDialog(QWidget* page, RegisterActions& actions, const QString& title,
                       const QString& objectName, QWidget* fields, Save save, const WritePath& path,
                       std::function<QString()> key) {
    Frame f = frame(page, title, QStringLiteral("저장"), objectName);
    f.action->setObjectName(QStringLiteral("addDialogAction"));
    f.body->addWidget(fields);
    ModalDialog* dialog = f.dialog;
    QObject::connect(f.cancel, &QPushButton::clicked, dialog,
                     [dialog] { dialog->closeByButton(QDialog::Rejected); });
    QPushButton* action = f.action;
    const auto follow = [action, &actions] { action->setEnabled(!actions.isSaving()); };
    for (const WritePath* write : actions.writes())
        QObject::connect(&write->isSending, &RxBase::changed, action, follow);
    follow();
    const auto run = [dialog, page, &actions, save, &path] {
        whenDone(
            page, (actions.*save)(),
            [page, dialog = QPointer<ModalDialog>(dialog), &path](const RegisterSave& outcome) {
                // What keeps the dialog open (a check, a refused save) is said on it, where
                // the user goes on; what closes it, and an unknown outcome, on the page.
                const bool unknown =
                    outcome.message && outcome.message->kind == RegisterMessage::Kind::Unknown;
                const bool staysOpen = dialog && !outcome.closes && !unknown;
                if (outcome.closes && dialog)
                    dialog->closeByButton();
                if (outcome.message)
                    showWritten(staysOpen ? dialog.data() : page, path, *outcome.message);
            });
    };
    QObject::connect(f.action, &QPushButton::clicked, dialog, [dialog, &actions, run, &path, key] {
        if (actions.isBusy())
            return;
        pressWrite(dialog, path, key(), run);
    });
    dialog->open();
    return dialog;
}

QWidget* fieldColumn() {
    auto* fields = new QWidget;
    auto* rows = new QVBoxLayout(fields);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(0);
    return fields;
}

// A confirmation: "취소" closes; the action runs `act`, shows its message over the page and
// closes the dialog; left meanwhile, what the change came to is told over the page all the same.
// A press while the action runs does nothing. When the same change went before without an
// answer, the write's question comes first, naming it.
using Confirmed = QCoro::Task<std::optional<RegisterMessage>> (RegisterActions::*)();

ModalDialog* confirmation(QWidget* page, RegisterActions& actions, const QString& title,
                          const QString& actionText, const QString& objectName, Confirmed act,
                          const WritePath& path) {
    Frame f = frame(page, title, actionText, objectName);
    ModalDialog* dialog = f.dialog;
    QObject::connect(f.cancel, &QPushButton::clicked, dialog,
                     [dialog] { dialog->closeByButton(QDialog::Rejected); });
    const auto run = [dialog, page, &actions, act, &path] {
        whenDone(page, (actions.*act)(),
                 [page, dialog = QPointer<ModalDialog>(dialog),
                  &path](const std::optional<RegisterMessage>& message) {
                     if (!message)
                         return;
                     showWritten(page, path, *message);
                     if (dialog)
                         dialog->closeByButton();
                 });
    };
    QObject::connect(f.action, &QPushButton::clicked, dialog, [dialog, &actions, run, &path] {
        pressWrite(dialog, path, actions.shownKey(), run);
    });
    dialog->open();
    return dialog;
}
} // namespace

InfoBar* RegisterDialogs::showMessage(QWidget* page, const RegisterMessage& message) {
    return Dialogs::showInfoBar(page, message.title, message.text, severityOf(message.kind));
}

ModalDialog* RegisterDialogs::showAddNewCompanyDialog(QWidget* page, RegisterFields& fields) {
    fields.actions().prepareNewCompany();
    QWidget* body = fieldColumn();
    fields.companyForm(static_cast<QVBoxLayout*>(body->layout()), {});
    RegisterActions& actions = fields.actions();
    return addDialog(page, actions, QStringLiteral("신규 업체 추가"),
                     QStringLiteral("addNewCompanyDialog"), body, &RegisterActions::saveNewCompany,
                     actions.newCompany, [&actions] { return actions.newCompanyKey(); });
}

ModalDialog* RegisterDialogs::showAddNewBranchDialog(QWidget* page, RegisterFields& fields) {
    fields.actions().prepareNewBranch();
    QWidget* body = fieldColumn();
    fields.branchForm(static_cast<QVBoxLayout*>(body->layout()),
                      QStringLiteral("업체 명을 입력 후 선택해 주세요."),
                      QStringLiteral("업체구분"));
    RegisterActions& actions = fields.actions();
    return addDialog(page, actions, QStringLiteral("신규 지점 추가"),
                     QStringLiteral("addNewBranchDialog"), body, &RegisterActions::saveNewBranch,
                     actions.newBranch, [&actions] { return actions.newBranchKey(); });
}

ModalDialog* RegisterDialogs::showAddNewUserDialog(QWidget* page, RegisterFields& fields) {
    fields.actions().prepareNewUser();
    QWidget* body = fieldColumn();
    fields.userForm(static_cast<QVBoxLayout*>(body->layout()),
                    QStringLiteral("업체명을 입력 후 선택해 주세요."));
    RegisterActions& actions = fields.actions();
    return addDialog(page, actions, QStringLiteral("신규 유저 추가"),
                     QStringLiteral("addNewUserDialog"), body, &RegisterActions::saveNewUser,
                     actions.newUser, [&actions] { return actions.newUserKey(); });
}

ModalDialog* RegisterDialogs::showDialogs(QWidget* page, RegisterActions& actions) {
    return confirmation(page, actions, QStringLiteral("수정 하시겠습니까?"), QStringLiteral("수정"),
                        QStringLiteral("editConfirmation"), &RegisterActions::edit,
                        actions.editing);
}

ModalDialog* RegisterDialogs::showDeleteDialogs(QWidget* page, RegisterActions& actions) {
    return confirmation(page, actions, QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"),
                        QStringLiteral("deleteConfirmation"), &RegisterActions::deleteShown,
                        actions.deleting);
}
