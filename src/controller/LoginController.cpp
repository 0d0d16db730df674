#include "controller/LoginController.h"

#include "controller/InputFormatters.h"
#include "controller/NoticeController.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "service/SmsAuthServices.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSettings>
#include <cmath>

LoginController::LoginController() : slides(defaultSlides()) {}

QList<Slide> LoginController::defaultSlides() {
    return {{QStringLiteral("완벽한 업무수행을 넘어 고객 감동 실현"),
             QStringLiteral("목적지까지 안전하고 완벽하게"), QStringLiteral("차량탁송 서비스"),
             0xFFB5D3FF, QStringLiteral("assets/images/mainPageCar.png")},
            {QStringLiteral("최상의 일일기사 서비스를 제공합니다."),
             QStringLiteral("최상의 고객 감동을 전달하는"), QStringLiteral("일일기사 서비스"),
             0xFFB5C1FF, QStringLiteral("assets/images/carDriver.png")},
            {QStringLiteral("목적지까지 편안하게 모셔다 드리는"),
             QStringLiteral("목적지까지 최상의 편안함을"), QStringLiteral("대리운전 서비스"),
             0xFFD1B5FF, QStringLiteral("assets/images/handPhone.png")}};
}

void LoginController::onInit() {
    timer();
}

void LoginController::onClose() {
    if (m_timer)
        m_timer->stop();
}

void LoginController::timer() {
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kCarouselIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &LoginController::advanceCarousel);
    }
    m_timer->start();
}

void LoginController::advanceCarousel() {
    if (!carousel.hasClients())
        return;
    const qsizetype count = qMax<qsizetype>(1, slides.size());
    const int next = int((std::lround(carousel.page()) + 1) % count);
    if (next != 0)
        carousel.animateToPage(next, kCarouselStepMs);
    else
        carousel.jumpToPage(0);
}

void LoginController::getSavedPhoneNumber() {
    const QSettings settings;
    if (settings.contains(kPhoneNumberKey)) {
        rememberPhoneNumber = true;
        phoneBox = settings.value(kPhoneNumberKey).toString();
    } else {
        rememberPhoneNumber = false;
    }
}

void LoginController::savePhoneNumber() {
    QSettings().setValue(kPhoneNumberKey, phoneNumber());
}

void LoginController::removePhoneNumber() {
    QSettings().remove(kPhoneNumberKey);
}

void LoginController::toggleRememberUserPhoneNumber(bool remember) {
    rememberPhoneNumber = remember;
}

QCoro::Task<bool> LoginController::login() {
    const QPointer<LoginController> self(this);
    // The box shows the number with hyphens; it goes out as its digits, as the password
    // change and every other form send a phone number.
    const QString phone = digitsOnly(phoneNumber());
    const QString secret = password();
    const Result<LoginOutcome> reply = co_await m_loginService.login(phone, secret);
    if (!reply.ok())
        qCWarning(lcController).noquote() << "sign-in failed:" << reply.error();
    if (!self) // removed from the registry while the request ran
        co_return false;
    if (!reply.ok()) {
        failureMessage = FailureMessage::reason(reply);
        co_return false;
    }
    const LoginOutcome& outcome = reply.value();
    if (const User* signedIn = std::get_if<User>(&outcome)) {
        user = *signedIn;
        // The notice board's controller loads the notices as it is registered.
        Registry::instance().put<NoticeController>();
        if (signedIn->CompanyLevel == 1)
            emit customerSignedIn(*signedIn);
        co_return true;
    }
    if (const QString* refusal = std::get_if<QString>(&outcome)) {
        // The server's words, cut as every message is: a page of text must not fill the dialog.
        failureMessage = FailureMessage::quoted(*refusal);
        co_return false;
    }
    // Another status, or a reply that neither signs in nor says why: the server would not.
    failureMessage = FailureMessage::reason(FailureKind::Refused);
    co_return false;
}

QCoro::Task<Result<QString>> LoginController::checkExistingUser(QString phoneNumber) {
    CheckExistingUserService service;
    co_return co_await service.checkExistingUser(phoneNumber);
}

QCoro::Task<Result<QString>> LoginController::requestSmsAuth(QString phoneNumber) {
    RequestSmsService service;
    co_return co_await service.requestSmsService(phoneNumber);
}

QCoro::Task<Result<QString>> LoginController::checkAuthCode() {
    const QString number = digitsOnly(changePhoneBox());
    const QPointer<LoginController> self(this);
    CheckAuthCodeService service;
    const QString code = codeBox();
    const Result<QString> reply = co_await service.checkAuthCode(number, code);
    if (self && reply.ok() && reply.value() == QLatin1String("OK")) {
        isVerified = true;
        verifiedNumber = number;
    }
    co_return reply;
}

QCoro::Task<bool> LoginController::updatePassword(QString phoneNumber, QString newPassword) {
    const Result<QString> result =
        co_await m_updatePasswordService.updatePassword(phoneNumber, newPassword);
    co_return result.ok();
}

QCoro::Task<ActionOutcome> LoginController::requestPasswordCode() {
    const QString number = digitsOnly(changePhoneBox());
    if (number.size() != 11 || m_passwordStep)
        co_return ActionOutcome::ignored();
    const BusyScope step(m_passwordStep);
    // The code goes to the number as it was at the press, and is named so: one typed while the
    // number is being checked gets none.
    const QString key = codeRequestKey();
    const QString shownNumber = NumberFormatter().format(number);
    WritePath::Send send = [this, number] { return sendCodeRequest(number); };
    QCoro::Task<ActionOutcome> run = codeRequest.run(key, shownNumber, std::move(send));
    co_return co_await std::move(run);
}

QCoro::Task<WriteAnswer> LoginController::sendCodeRequest(QString number) {
    const QPointer<LoginController> self(this);
    const QString failedTitle = QStringLiteral("인증요청 실패");
    // A refusing server does not know the number (or sends no code); a request that got no
    // answer is said as such.
    const Result<QString> known = co_await checkExistingUser(number);
    if (!known.ok() && known.kind() != FailureKind::Refused) {
        qCWarning(lcController).noquote() << "no verification code sent:" << known.error();
        co_return WriteAnswer{ActionOutcome::failed(failedTitle, FailureMessage::reason(known))};
    }
    if (known.value() != QLatin1String("EXISTING_USER"))
        co_return WriteAnswer{
            ActionOutcome::failed(QStringLiteral("등록되지 않은 전화번호 입니다."),
                                  QStringLiteral("회원가입 후 이용해 주세요."))};
    const Result<QString> requested = co_await requestSmsAuth(number);
    if (FailureMessage::mayHaveArrived(requested)) {
        // The code may be on its way: the user can type it when it comes, or ask again.
        qCWarning(lcController).noquote() << "verification code perhaps sent:" << requested.error();
        if (self)
            isRequested = true;
        co_return WriteAnswer::of(ActionOutcome::unclear(
            QStringLiteral("인증요청"),
            QStringLiteral("인증요청의 응답을 제대로 받지 못했습니다. 인증번호가 발송되었을 수 "
                           "있으니, 문자를 받으셨다면 인증번호를 입력해 주시고, 받지 못하셨다면 "
                           "다시 인증요청해 주세요.")));
    }
    if (!requested.ok()) {
        qCWarning(lcController).noquote() << "no verification code sent:" << requested.error();
        co_return WriteAnswer{
            ActionOutcome::failed(failedTitle, FailureMessage::reason(requested))};
    }
    if (requested.value() != QLatin1String("OK"))
        co_return WriteAnswer{ActionOutcome::failed(
            failedTitle, FailureMessage::reason(FailureKind::Refused, requested.value()))};
    if (self)
        isRequested = true;
    co_return WriteAnswer{ActionOutcome::done()};
}

QCoro::Task<ActionOutcome> LoginController::confirmPasswordCode() {
    if (codeBox().size() != 6 || m_passwordStep)
        co_return ActionOutcome::ignored();
    const BusyScope step(m_passwordStep);
    const QPointer<LoginController> self(this);
    const QString key = codeCheckKey();
    const QString code = QStringLiteral("인증번호 ") + codeBox();
    WritePath::Send send = [this] { return sendCodeCheck(); };
    QCoro::Task<ActionOutcome> run = codeCheck.run(key, code, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    // An accepted code came to the number verified: a request for it told as unknown did
    // arrive, and needs no word more than the verified number does.
    if (self && outcome.isDone())
        codeRequest.forget();
    co_return outcome;
}

QCoro::Task<WriteAnswer> LoginController::sendCodeCheck() {
    const QPointer<LoginController> self(this);
    const Result<QString> checked = co_await checkAuthCode();
    const QString failedTitle = QStringLiteral("인증확인 실패");
    if (FailureMessage::mayHaveArrived(checked)) {
        // The server may have taken the code, and a code is taken once: a new one is the way on.
        qCWarning(lcController).noquote()
            << "verification code perhaps checked:" << checked.error();
        co_return WriteAnswer::of(ActionOutcome::unclear(
            QStringLiteral("인증확인"),
            QStringLiteral("인증확인의 응답을 제대로 받지 못했습니다. 인증번호가 이미 사용되었을 "
                           "수 있으니, 다시 인증요청하여 새 인증번호로 확인해 주세요.")));
    }
    if (!checked.ok() && checked.kind() != FailureKind::Refused) {
        qCWarning(lcController).noquote() << "verification code not checked:" << checked.error();
        co_return WriteAnswer{ActionOutcome::failed(failedTitle, FailureMessage::reason(checked))};
    }
    // A refusal (a wrong or used code) is always said: nothing else would tell the user. The
    // server has then answered a check, so one told as unknown before no longer matters.
    if (!checked.ok() || checked.value() != QLatin1String("OK")) {
        if (self)
            codeCheck.forget();
        co_return WriteAnswer{ActionOutcome::failed(
            failedTitle, QStringLiteral("인증번호가 맞지 않습니다. 문자로 받은 인증번호를 "
                                        "확인하거나 다시 인증요청해 주세요."))};
    }
    co_return WriteAnswer{ActionOutcome::done()};
}

QCoro::Task<ActionOutcome> LoginController::changePassword() {
    if (m_passwordStep)
        co_return ActionOutcome::ignored();
    const BusyScope step(m_passwordStep);
    const QString title = QStringLiteral("오류");
    if (!isVerified() || newPasswordBox().isEmpty() || confirmPasswordBox().isEmpty())
        co_return ActionOutcome::failed(title, QStringLiteral("모든 필드를 채워주세요."));
    if (newPasswordBox() != confirmPasswordBox())
        co_return ActionOutcome::failed(title, QStringLiteral("비밀번호가 일치하지 않습니다."));
    const QPointer<LoginController> self(this);
    const QString key = passwordChangeKey();
    const QString number = verifiedNumber;
    const QString newPassword = newPasswordBox();
    const QString shownNumber = NumberFormatter().format(number);
    WritePath::Send send = [this, number, newPassword] {
        return sendPasswordChange(number, newPassword);
    };
    QCoro::Task<ActionOutcome> run = passwordChange.run(key, shownNumber, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    if (self && outcome.isDone()) {
        resetPasswordChange();
        // The old password left in the sign-in box would be sent before the new one typed there.
        passwordBox = QString();
    }
    co_return outcome;
}

QCoro::Task<WriteAnswer> LoginController::sendPasswordChange(QString number, QString newPassword) {
    const Result<QString> result =
        co_await m_updatePasswordService.updatePassword(number, newPassword);
    if (!result.ok()) {
        qCWarning(lcController).noquote() << "password not changed:" << result.error();
        if (FailureMessage::mayHaveArrived(result))
            co_return WriteAnswer::of(passwordChange.declaration().unknownOutcome());
        co_return WriteAnswer{ActionOutcome::failed(
            QStringLiteral("오류"),
            QStringLiteral("비밀번호 변경에 실패하였습니다. ") + FailureMessage::reason(result))};
    }
    co_return WriteAnswer{ActionOutcome::done(
        QStringLiteral("비밀번호 변경 성공"),
        QStringLiteral("비밀번호 변경에 성공하였습니다. 새로운 비밀번호로 로그인 해주세요."))};
}

void LoginController::resetPasswordChange() {
    changePhoneBox = QString();
    newPasswordBox = QString();
    confirmPasswordBox = QString();
    codeBox = QString();
    verifiedNumber.clear();
    isVerified = false;
    isRequested = false;
}

QString LoginController::codeRequestKey() const {
    return digitsOnly(changePhoneBox());
}

QString LoginController::codeCheckKey() const {
    return digitsOnly(changePhoneBox()) + u'\n' + codeBox();
}

QString LoginController::passwordChangeKey() const {
    // Only a digest: the new password is kept nowhere after the step.
    const QByteArray digest =
        QCryptographicHash::hash(newPasswordBox().toUtf8(), QCryptographicHash::Sha256);
    return verifiedNumber + u'\n' + QString::fromLatin1(digest.toHex());
}

QString LoginController::digitsOnly(const QString& phone) {
    return removeHyphens(phone);
}
