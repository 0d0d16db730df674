#include "view/PasswordChangeDialog.h"

#include "controller/LoginController.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/EnterKey.h"
#include "view/InputFormatterAdapter.h"
#include "view/OutcomeBar.h"
#include "view/WriteRun.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kLabelWidth = 110;

QLabel* rowLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(kLabelWidth);
    return label;
}
} // namespace

PasswordChangeDialog::PasswordChangeDialog(LoginController& login, QWidget* page)
    : ModalDialog(page), m_login(login), m_page(page) {
    setObjectName(QStringLiteral("PasswordChangeDialog"));
    setWindowTitle(QStringLiteral("비밀번호 변경"));
    setStyleSheet(QStringLiteral("PasswordChangeDialog { background: white; }"));
    setMinimumWidth(480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("비밀번호 변경"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    title->setContentsMargins(24, 0, 24, 0);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: black;"));

    auto* content = new QVBoxLayout;
    content->setContentsMargins(24, 8, 24, 8);
    content->setSpacing(10);
    content->addWidget(buildNumberBox());
    // The code row and the two password rows that take its place share one place as high as the
    // two: a verified code moves neither "취소" nor "변경".
    auto* steps = new QWidget(this);
    auto* stepsLayout = new QVBoxLayout(steps);
    stepsLayout->setContentsMargins(0, 0, 0, 0);
    stepsLayout->addWidget(buildAuthBox());
    m_passwordRows = new QWidget(steps);
    auto* passwordLayout = new QVBoxLayout(m_passwordRows);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    auto* newPassword = new QLineEdit(m_passwordRows);
    m_newPasswordBox = newPassword;
    newPassword->setObjectName(QStringLiteral("newPasswordBox"));
    BoxBinding::bind(newPassword, m_login.newPasswordBox);
    auto* confirm = new QLineEdit(m_passwordRows);
    confirm->setObjectName(QStringLiteral("confirmPasswordBox"));
    BoxBinding::bind(confirm, m_login.confirmPasswordBox);
    passwordLayout->addWidget(buildTextBox(QStringLiteral("변경할 비밀번호"), newPassword));
    passwordLayout->addWidget(buildTextBox(QStringLiteral("비밀번호 확인"), confirm));
    stepsLayout->addWidget(m_passwordRows);
    stepsLayout->addStretch(1);
    steps->setMinimumHeight(m_passwordRows->sizeHint().height());
    content->addWidget(steps);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("buttonBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#buttonBand { background: #B5D3FF; }"));
    auto* bandLayout = new QHBoxLayout(band);
    auto* cancel = new QPushButton(QStringLiteral("취소"), band);
    auto* change = new QPushButton(QStringLiteral("변경"), band);
    bandLayout->addWidget(cancel);
    bandLayout->addWidget(change);

    layout->addWidget(title);
    layout->addWidget(divider);
    layout->addLayout(content);
    layout->addWidget(band);

    connect(cancel, &QPushButton::clicked, this, [this] {
        m_login.resetPasswordChange();
        closeByButton(QDialog::Rejected);
    });
    setEscapePresses(cancel);
    connect(change, &QPushButton::clicked, this, [this] {
        press(m_login.passwordChange, m_login.passwordChangeKey(), [this] { changePassword(); });
    });
    // Enter takes the step of the row it is typed in: the new password goes on to its
    // confirmation, which is the last step.
    connect(newPassword, &QLineEdit::returnPressed, confirm, qOverload<>(&QWidget::setFocus));
    EnterKey::presses(confirm, change);
    LoginController* controller = &m_login;
    connect(this, &QDialog::finished, controller,
            [controller] { controller->resetPasswordChange(); });
    connect(&m_login.isRequested, &RxBase::changed, this, &PasswordChangeDialog::updateCodeRow);
    connect(&m_login.isVerified, &RxBase::changed, this, &PasswordChangeDialog::updateCodeRow);
    updateCodeRow();
}

QWidget* PasswordChangeDialog::buildNumberBox() {
    auto* row = new QWidget(this);
    m_numberRow = row;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QLineEdit(row);
    m_numberBox = box;
    box->setObjectName(QStringLiteral("changePhoneBox"));
    box->setAccessibleName(QStringLiteral("휴대폰 번호"));
    // The number is shown with hyphens as it is typed; the steps below remove them whatever the
    // box shows.
    BoxBinding::bind(box, m_login.changePhoneBox);
    attachInputFormatter<NumberFormatter>(box);
    auto* request = new QPushButton(QStringLiteral("인증요청"), row);
    layout->addWidget(rowLabel(QStringLiteral("휴대폰 번호"), row));
    layout->addWidget(box, 1);
    layout->addWidget(request);
    connect(request, &QPushButton::clicked, this, [this] {
        press(m_login.codeRequest, m_login.codeRequestKey(), [this] { requestCode(); });
    });
    EnterKey::presses(box, request);
    return row;
}

QWidget* PasswordChangeDialog::buildAuthBox() {
    m_codeRow = new QWidget(this);
    auto* layout = new QHBoxLayout(m_codeRow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_codeBox = new QLineEdit(m_codeRow);
    m_codeBox->setObjectName(QStringLiteral("codeBox"));
    m_codeBox->setAccessibleName(QStringLiteral("인증번호"));
    BoxBinding::bind(m_codeBox, m_login.codeBox);
    auto* confirm = new QPushButton(QStringLiteral("인증확인"), m_codeRow);
    confirm->setObjectName(QStringLiteral("confirmCodeButton"));
    m_confirmCode = confirm;
    layout->addWidget(rowLabel(QStringLiteral("인증번호"), m_codeRow));
    layout->addWidget(m_codeBox, 1);
    layout->addWidget(confirm);
    connect(confirm, &QPushButton::clicked, this, [this] {
        press(m_login.codeCheck, m_login.codeCheckKey(), [this] { confirmCode(); });
    });
    EnterKey::presses(m_codeBox, confirm);
    return m_codeRow;
}

QWidget* PasswordChangeDialog::buildTextBox(const QString& label, QLineEdit* box) {
    auto* row = new QWidget(m_passwordRows);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The label beside the box is no buddy of it: a screen reader is told the name here.
    box->setAccessibleName(label);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    layout->addWidget(rowLabel(label, row));
    layout->addWidget(box, 1);
    return row;
}

void PasswordChangeDialog::updateCodeRow() {
    const bool requested = m_login.isRequested();
    // Off until a code has been sent: greyed, they take no Tab stop before the number's button.
    m_codeBox->setReadOnly(!requested);
    m_codeBox->setEnabled(requested);
    m_confirmCode->setEnabled(requested);
    // Greyed (the scheme's grey at 15 %) until a code has been sent.
    const QString background =
        requested ? QStringLiteral("white") : QStringLiteral("rgba(120, 120, 120, 38)");
    // The button's face while off is that same grey laid over white, opaque: a see-through one
    // is drawn dark, and its text must still read on it.
    m_codeRow->setStyleSheet(
        QStringLiteral("QLineEdit, QPushButton { background: %1; }"
                       " QPushButton:disabled { background: #EBEBEB; color: #605E5C;"
                       " border: 1px solid #C8C6C4; border-radius: 3px; padding: 2px 12px; }")
            .arg(background));
    const bool verified = m_login.isVerified();
    // The new password is set for the number whose code was checked: the box keeps showing that
    // number, not one typed over it afterwards.
    m_numberBox->setReadOnly(verified);
    // The code typed and checked, the new password is the next step: hiding the code box would
    // otherwise hand its focus on to "취소", where the next Enter would close the dialog.
    const bool codeHadFocus = m_codeRow->isAncestorOf(QApplication::focusWidget());
    m_passwordRows->setVisible(verified);
    m_codeRow->setVisible(!verified);
    if (verified && codeHadFocus)
        m_newPasswordBox->setFocus();
}

void PasswordChangeDialog::press(const WritePath& step, const QString& key,
                                 std::function<void()> go) {
    // One step at a time: a press while another is out is ignored, as the controller would.
    if (m_login.isPasswordStepRunning())
        return;
    pressWrite(this, step, key, std::move(go));
}

QCoro::Task<> PasswordChangeDialog::requestCode() {
    QPointer<PasswordChangeDialog> self(this);
    const ActionOutcome outcome = co_await m_login.requestPasswordCode();
    if (!self)
        co_return;
    showWriteOutcome(this, m_login.codeRequest, outcome);
    if (outcome.isFailed() && !outcome.unknown)
        co_return;
    // The code is on its way: typing it is the next step. Left in the number row, the code would
    // be typed into the full number box and its Enter would ask for yet another code.
    if ((outcome.isDone() || outcome.unknown) &&
        m_numberRow->isAncestorOf(QApplication::focusWidget()))
        m_codeBox->setFocus();
}

QCoro::Task<> PasswordChangeDialog::confirmCode() {
    QPointer<PasswordChangeDialog> self(this);
    const ActionOutcome outcome = co_await m_login.confirmPasswordCode();
    if (self && outcome.isFailed())
        showWriteOutcome(self, m_login.codeCheck, outcome);
}

QCoro::Task<> PasswordChangeDialog::changePassword() {
    QPointer<PasswordChangeDialog> self(this);
    const QPointer<QWidget> page = m_page;
    const ActionOutcome outcome = co_await m_login.changePassword();
    if (outcome.isFailed()) {
        if (self)
            showWriteOutcome(self, m_login.passwordChange, outcome);
        co_return;
    }
    if (!outcome.isDone())
        co_return;
    if (self) {
        // The next step is signing in with the new password: the keys go to its emptied box,
        // not back to the link or button that opened the change.
        if (auto* password =
                page ? page->findChild<QLineEdit*>(QStringLiteral("passwordBox")) : nullptr)
            self->setFocusAfter(password, true);
        self->closeByButton();
    }
    // The dialog has left the screen: the sign-in page says it, where the user now is.
    if (page)
        showOutcome(page, outcome);
}
