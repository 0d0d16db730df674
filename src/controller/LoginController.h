#pragma once

#include "controller/ActionOutcome.h"
#include "controller/CarouselPosition.h"
#include "controller/WritePath.h"
#include "model/User.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/LoginService.h"
#include "service/UpdatePasswordService.h"

#include <QCoroTask>
#include <QTimer>
#include <optional>

// One picture of the sign-in page's carousel.
struct Slide {
    QString title;
    QString subtitle;
    QString description;
    quint32 backgroundArgb; // 0xAARRGGBB; the page makes it a colour
    QString imageName;

    bool operator==(const Slide&) const = default;
};

// The program's sign-in: the signed-in user (the one source of the user's id, levels, company
// and branch for every page), the flag that admits the user into the main window, the sign-in
// page's form with its remembered phone number and carousel, and the password change's state.
// The boxes of the sign-in page and the password change dialog show the text holders below.
class LoginController : public Controller {
    Q_OBJECT
public:
    LoginController();

    // The carousel's slides, which a new controller shows from the first.
    static QList<Slide> defaultSlides();

    static constexpr int kCarouselIntervalMs = 3000;
    static constexpr int kCarouselStepMs = 500;
    static constexpr int kCarouselDotMs = 600;
    // The preference that remembers the phone number of the sign-in page.
    static inline const QString kPhoneNumberKey = QStringLiteral("phoneNumber");

    Rx<bool> rememberPhoneNumber{false};
    Rx<QString> failureMessage; // the failure dialog's text, set by each failed sign-in
    Rx<bool> isAdmitted{false}; // set once by "확인" of the welcome dialog, never cleared
    Rx<QString> phoneNumber;    // of the last sign-in attempt, exactly as typed
    Rx<QString> password;
    Rx<bool> isVerified{false};  // the server accepted the SMS code
    Rx<bool> isRequested{false}; // an SMS code was sent
    CarouselPosition carousel;
    Rx<QString> phoneBox;
    Rx<QString> passwordBox;
    Rx<QString> changePhoneBox;
    Rx<QString> newPasswordBox;
    Rx<QString> confirmPasswordBox;
    Rx<QString> codeBox;
    QString verifiedNumber; // digits only, the number whose code the server accepted
    Rx<std::optional<User>> user;
    RxList<Slide> slides;

    void onInit() override;
    void onClose() override;

    // Starts the carousel's periodic timer.
    void timer();
    // One tick of the carousel: the next page, back to the first by a jump rather than a scroll.
    void advanceCarousel();
    bool isCarouselRunning() const { return m_timer && m_timer->isActive(); }

    // The remembered phone number: into the phone box with the check box ticked, or the check
    // box cleared when none is stored.
    void getSavedPhoneNumber();
    void savePhoneNumber();
    void removePhoneNumber();
    void toggleRememberUserPhoneNumber(bool remember);

    // Signs in with the phone number and password observables. True for a user; false with
    // `failureMessage` set for a refusal, an unexpected reply or no connection.
    QCoro::Task<bool> login();

    // The password change's steps: the server's plain-text answer, or why there is none (a
    // refusal for a status other than 200).
    QCoro::Task<Result<QString>> checkExistingUser(QString phoneNumber);
    QCoro::Task<Result<QString>> requestSmsAuth(QString phoneNumber);
    // Checks the code box against the change phone box's number (digits only); an accepted code
    // sets the verified flag and keeps the number.
    QCoro::Task<Result<QString>> checkAuthCode();
    QCoro::Task<bool> updatePassword(QString phoneNumber, QString newPassword);

    // The password change dialog's actions, each giving an outcome the dialog only shows. A press
    // of any of them while one of them runs is ignored: each step goes to the server once.
    // Sends a code to the change phone box's number, as it is at the press, once the server
    // knows the number; ignored until the number has 11 digits.
    QCoro::Task<ActionOutcome> requestPasswordCode();
    // Checks the code box; ignored until it has 6 characters. An accepted code settles the
    // steps before it that were told as unknown: the code came, and was taken.
    QCoro::Task<ActionOutcome> confirmPasswordCode();
    // Sets the verified number's new password when both password boxes agree; done (with the
    // message for the sign-in page) empties the change's boxes and flags.
    QCoro::Task<ActionOutcome> changePassword();
    // Empties the boxes and flags of the password change.
    void resetPasswordChange();
    // One of the steps is out.
    bool isPasswordStepRunning() const { return m_passwordStep(); }
    // The three steps' paths: each remembers a step told as unknown, and a second press of it
    // with what the boxes show asks first, naming the first.
    WritePath codeRequest{WriteId::CodeRequest};
    WritePath codeCheck{WriteId::CodeCheck};
    WritePath passwordChange{WriteId::PasswordChange};
    // What makes each step this one, from what the boxes show: the number, the number and the
    // code, the verified number and a digest of the new password.
    QString codeRequestKey() const;
    QString codeCheckKey() const;
    QString passwordChangeKey() const;

    // The change phone box's number without hyphens.
    static QString digitsOnly(const QString& phone);

signals:
    // A customer company's user signed in; the order form prepares itself for that customer.
    void customerSignedIn(const User& user);

private:
    QTimer* m_timer = nullptr;
    UpdatePasswordService m_updatePasswordService;
    LoginService m_loginService;
    BusyFlag m_passwordStep{BusyFlag::Holds::Any};
    QCoro::Task<WriteAnswer> sendCodeRequest(QString number);
    QCoro::Task<WriteAnswer> sendCodeCheck();
    QCoro::Task<WriteAnswer> sendPasswordChange(QString number, QString newPassword);
};
