#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "controller/LoginController.h"

// The password change's three steps, for the number 010-1234-5678.
namespace PasswordDrivers {
using namespace WriteDrivers;

const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");

// The dialog's boxes as the user filled them to the step; the server knows the number.
std::shared_ptr<LoginController> steps() {
    auto c = std::make_shared<LoginController>();
    server().answer(pathOf(API::checkExistingUser()), 200, "EXISTING_USER");
    c->changePhoneBox = QStringLiteral("010-1234-5678");
    c->codeBox = QStringLiteral("123456");
    return c;
}

// The code that came, typed and checked.
QCoro::Task<void> checkCode(LoginController* c, QString code) {
    c->codeBox = code;
    co_await c->confirmPasswordCode();
}

const bool request = add(QStringLiteral("인증요청"), [] {
    Driver d;
    d.path = pathOf(API::requestSmsAuth());
    d.ok = "OK";
    d.anyTextAnswers = true;
    d.sent = QStringLiteral("POST phone=01012345678");
    // A code accepted for the number shows that the request came.
    d.readPath = pathOf(API::checkAuthCode());
    d.holding = "OK";
    d.lacking = "WRONG";
    d.fill = [] {
        auto c = steps();
        LoginController* l = c.get();
        return Filled{c, &l->codeRequest, l->codeRequestKey(),
                      [l] { return l->requestPasswordCode(); },
                      [l] { return checkCode(l, QStringLiteral("123456")); }};
    };
    d.unknown = {
        QStringLiteral("인증요청 확인 필요"),
        QStringLiteral("인증요청의 응답을 제대로 받지 못했습니다. 인증번호가 발송되었을 수 "
                       "있으니, 문자를 받으셨다면 인증번호를 입력해 주시고, 받지 "
                       "못하셨다면 다시 인증요청해 주세요.")};
    d.notSent = {QStringLiteral("인증요청 실패"), kNoConnection};
    d.question = {QStringLiteral("인증번호를 다시 요청하시겠습니까?"),
                  QStringLiteral("앞서 보낸 인증요청(010-1234-5678)의 응답을 받지 못해 서버에 "
                                 "접수되었을 수 있습니다. 받은 문자를 확인하지 않았다면 두 번 "
                                 "발송될 수 있습니다.")};
    // The verified number says it all; a code refused says nothing of the request.
    d.heldForgets = true;
    return d;
});

const bool check = add(QStringLiteral("인증확인"), [] {
    Driver d;
    d.path = pathOf(API::checkAuthCode());
    d.ok = "OK";
    d.anyTextAnswers = true;
    d.sent = QStringLiteral("POST phone=01012345678&code=123456");
    // A new code checked with a clear answer leaves the first one's question moot.
    d.readPath = pathOf(API::checkAuthCode());
    d.holding = "OK";
    d.lacking = "WRONG";
    d.fill = [] {
        auto c = steps();
        LoginController* l = c.get();
        return Filled{c, &l->codeCheck, l->codeCheckKey(), [l] { return l->confirmPasswordCode(); },
                      [l] { return checkCode(l, QStringLiteral("654321")); }};
    };
    d.unknown = {QStringLiteral("인증확인 확인 필요"),
                 QStringLiteral("인증확인의 응답을 제대로 받지 못했습니다. 인증번호가 이미 "
                                "사용되었을 수 있으니, 다시 인증요청하여 새 인증번호로 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("인증확인 실패"), kNoConnection};
    d.question = {QStringLiteral("같은 인증번호로 다시 확인하시겠습니까?"),
                  QStringLiteral("앞서 보낸 인증확인(인증번호 123456)의 응답을 받지 못해 서버에 "
                                 "사용되었을 수 있습니다. 새로 받은 인증번호가 있는지 먼저 확인해 "
                                 "주세요.")};
    d.heldForgets = true;
    d.lackedForgets = true;
    return d;
});

const bool change = add(QStringLiteral("비밀번호 변경"), [] {
    Driver d;
    d.path = pathOf(API::updatePassword());
    d.ok = R"({"success":true,"message":"ok"})";
    d.sent = QStringLiteral("POST user_phone_number=01012345678&new_password=new-secret-1");
    // No read shows it: signing in with the new password is the user's own check.
    d.fill = [] {
        auto c = steps();
        c->isVerified = true;
        c->verifiedNumber = QStringLiteral("01012345678");
        c->newPasswordBox = QStringLiteral("new-secret-1");
        c->confirmPasswordBox = QStringLiteral("new-secret-1");
        LoginController* l = c.get();
        return Filled{
            c, &l->passwordChange, l->passwordChangeKey(), [l] { return l->changePassword(); }, {}};
    };
    d.unknown = {QStringLiteral("비밀번호 변경 확인 필요"),
                 QStringLiteral("비밀번호 변경의 응답을 제대로 받지 못했습니다. 서버에는 "
                                "변경되었을 수 있으니, 다시 변경하기 전에 새 비밀번호로 로그인해 "
                                "확인해 주세요.")};
    d.notSent = {QStringLiteral("오류"),
                 QStringLiteral("비밀번호 변경에 실패하였습니다. ") + kNoConnection};
    d.question = {QStringLiteral("비밀번호를 다시 변경하시겠습니까?"),
                  QStringLiteral("앞서 보낸 비밀번호 변경(010-1234-5678)의 응답을 받지 못해 "
                                 "서버에 변경되었을 수 있습니다. 새 비밀번호로 로그인해 먼저 "
                                 "확인해 주세요.")};
    return d;
});
} // namespace PasswordDrivers
