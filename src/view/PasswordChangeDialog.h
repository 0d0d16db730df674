#pragma once

#include "controller/ActionOutcome.h"
#include "controller/LoginController.h"
#include "view/ModalDialog.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

// "비밀번호 변경": the phone number is proved by an SMS code before a new password can be set.
// The state lives in the sign-in controller; every close of the dialog empties it.
class PasswordChangeDialog : public ModalDialog {
    Q_OBJECT
public:
    PasswordChangeDialog(LoginController& login, QWidget* page);

    // The three buttons, as coroutines so that tests can wait for them.
    QCoro::Task<> requestCode();
    QCoro::Task<> confirmCode();
    QCoro::Task<> changePassword();

private:
    QWidget* buildNumberBox();
    QWidget* buildAuthBox();
    QWidget* buildTextBox(const QString& label, QLineEdit* box);
    // Presses one of the three steps (`key` as the boxes show it): `go` runs it, after the
    // step's question when it would send again one told as unknown.
    void press(const WritePath& step, const QString& key, std::function<void()> go);
    void updateCodeRow();

    LoginController& m_login;
    QPointer<QWidget> m_page;
    QWidget* m_numberRow = nullptr;
    QLineEdit* m_numberBox = nullptr;
    QWidget* m_codeRow = nullptr;
    QLineEdit* m_codeBox = nullptr;
    QWidget* m_confirmCode = nullptr;
    QWidget* m_passwordRows = nullptr;
    QLineEdit* m_newPasswordBox = nullptr;
};
