/*
 * Puts up the program's information bars and the login and password dialogs. The bars are handed
 * to InfoBarLayer; the dialogs are shown without waiting and returned, so what follows an answer
 * runs from signal handlers. The first-login prompt leads on to the password change when it
 * finishes, while the login success dialog sets a flag on the LoginController once its button is
 * clicked.
 */
#include "view/Dialogs.h"

#include "controller/LoginController.h"
#include "platform/Registry.h"
#include "view/Icons.h"
#include "view/ModalDialog.h"
#include "view/PasswordChangeDialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

InfoBar* Dialogs::showInfoBar(QWidget* context, const QString& title, const QString& text,
                              InfoBarSeverity severity) {
    return InfoBarLayer::show(context, title, text, severity);
}

InfoBar* Dialogs::showLastingBar(QWidget* context, const QString& title, const QString& text,
                                 const QString& subject, InfoBarSeverity severity) {
    // The `true` makes the bar a lasting one; `subject` decides which older bar it replaces.
    return InfoBarLayer::show(context, title, text, severity, true, subject);
}

ModalDialog* Dialogs::showLoginSuccessDialog(QWidget* context) {
    ModalDialog* dialog =
        ModalDialog::message(context, QStringLiteral("로그인 성공"), QStringLiteral("환영합니다!"),
                             QStringLiteral("확인"));
    // The controller is looked up at the click, not when the dialog is built, so none is held in
    // between; without one the click admits nobody.
    QObject::connect(dialog->button(), &QPushButton::clicked, [] {
        if (auto* login = findController<LoginController>())
            login->isAdmitted = true;
    });
    dialog->show();
    return dialog;
}

ModalDialog* Dialogs::showLoginFailureDialog(const QString& message, QWidget* context) {
    ModalDialog* dialog = ModalDialog::message(context, QStringLiteral("로그인 실패"), message,
                                               QStringLiteral("확인"));
    dialog->show();
    return dialog;
}

ModalDialog* Dialogs::firstLoginDialog(QWidget* context) {
    auto* dialog = new ModalDialog(context);
    dialog->setWindowTitle(QStringLiteral("초기 비밀번호로 로그인"));
    dialog->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(dialog);
    // No side margins here, so that the coloured band reaches both edges; the heading and the text
    // bring their own 24 pixels.
    layout->setContentsMargins(0, 20, 0, 0);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(24, 0, 24, 0);
    auto* icon = new QLabel(dialog);
    icon->setPixmap(Icons::icon(QStringLiteral("lock")).pixmap(24, 24));
    auto* title = new QLabel(QStringLiteral("초기 비밀번호로 로그인"), dialog);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    heading->addWidget(icon);
    heading->addWidget(title, 1);
    auto* text = new QLabel(QStringLiteral("비밀번호 변경이 필요합니다."), dialog);
    text->setContentsMargins(24, 8, 24, 16);
    auto* band = new QWidget(dialog);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: #B5D3FF;"));
    auto* bandLayout = new QVBoxLayout(band);
    auto* change = new QPushButton(QStringLiteral("변경하기"), band);
    change->setStyleSheet(QStringLiteral("background: white;"));
    bandLayout->addWidget(change);
    layout->addLayout(heading);
    layout->addWidget(text);
    layout->addWidget(band);
    QObject::connect(change, &QPushButton::clicked, dialog, [dialog] { dialog->closeByButton(); });
    // The prompt's one way on is its one way out.
    dialog->setEscapePresses(change);
    // The prompt outlives this call, and the page may be gone by the time it finishes. The guarded
    // pointer then reads null and no password change opens, as with a null `context`.
    const QPointer<QWidget> page = context;
    // Tied to finished rather than to the button's click, so the password change follows however
    // the prompt is ended.
    QObject::connect(dialog, &QDialog::finished, [page] {
        if (page)
            changePasswordDialog(page);
    });
    dialog->show();
    return dialog;
}

// Returns nullptr, with nothing shown, when there is no LoginController; callers must check before
// using the result.
ModalDialog* Dialogs::changePasswordDialog(QWidget* context) {
    auto* login = findController<LoginController>();
    if (!login)
        return nullptr;
    auto* dialog = new PasswordChangeDialog(*login, context);
    dialog->show();
    return dialog;
}
