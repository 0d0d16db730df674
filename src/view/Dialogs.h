#pragma once

#include "view/InfoBar.h"

#include <QString>

class QWidget;
class ModalDialog;

// The program's dialog functions. Other dialog functions live beside the pages that use them.
namespace Dialogs {

// Shows an information bar over the window (or the dialog) holding `context` (InfoBarLayer) and
// returns at once; the bar removes itself after three seconds.
InfoBar* showInfoBar(QWidget* context, const QString& title, const QString& text,
                     InfoBarSeverity severity);
// The same for a warning the user must not miss (a change whose outcome is unknown): the bar
// stays until the user closes it or the page takes it away (InfoBar::dismiss). A newer lasting
// bar of the same `subject` takes its place.
InfoBar* showLastingBar(QWidget* context, const QString& title, const QString& text,
                        const QString& subject = {},
                        InfoBarSeverity severity = InfoBarSeverity::Warning);

// "로그인 성공": its "확인" admits the signed-in user into the main window.
ModalDialog* showLoginSuccessDialog(QWidget* context);
// "로그인 실패" with the reason.
ModalDialog* showLoginFailureDialog(const QString& message, QWidget* context);
// The prompt for a user on the initial password; closing it opens the password change.
ModalDialog* firstLoginDialog(QWidget* context);
// The password change with SMS verification. Every close empties its state.
ModalDialog* changePasswordDialog(QWidget* context);

} // namespace Dialogs
