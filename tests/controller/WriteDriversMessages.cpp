#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/SendMessageController.h"

// The desk's dispatch texts, to the driver and the departure contact of order 42.
namespace MessageDrivers {
using namespace WriteDrivers;

// "전송하기" as the dialog presses it; the dialog shows the refusal beside it, the page the bar.
QCoro::Task<ActionOutcome> sendAll(SendMessageController* m) {
    const SendMessageController::SendOutcome outcome = co_await m->sendMessages();
    co_return outcome.bar;
}

const bool messages = add(QStringLiteral("문자전송"), [] {
    Driver d;
    d.path = pathOf(API::sendSMSMessage());
    d.sent =
        QStringLiteral(R"(POST [{"checked":true,"number":"01012345678","message":"배차 안내"},)"
                       R"({"checked":true,"number":"0212345678","message":"기사 배정 안내"}])");
    // No read shows whether a text reached its recipient.
    d.fill = [] {
        auto c = std::make_shared<SendMessageController>();
        c->regiId.set(QStringLiteral("42"));
        c->driverNumber.set(QStringLiteral("01012345678"));
        c->driverMessage.set(QStringLiteral("배차 안내"));
        c->departureChecked.set(true);
        c->departureNumber.set(QStringLiteral("0212345678"));
        c->departureMessage.set(QStringLiteral("기사 배정 안내"));
        SendMessageController* m = c.get();
        return Filled{c, &m->sending, m->sendKey(), [m] { return sendAll(m); }, {}};
    };
    d.unknown = {QStringLiteral("문자전송 확인 필요"),
                 QStringLiteral("문자전송의 응답을 제대로 받지 못했습니다. 서버에는 전송되었을 수 "
                                "있으니, 다시 전송하기 전에 받는 분께 문자가 갔는지 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("전송실패"),
                 QStringLiteral("메세지전송을 실패했습니다. 서버에 연결할 수 없습니다. 네트워크 "
                                "연결을 확인한 뒤 다시 시도해 주세요.")};
    d.question = {QStringLiteral("같은 문자를 다시 전송하시겠습니까?"),
                  QStringLiteral("앞서 보낸 문자(010-1234-5678, 02-1234-5678)의 응답을 받지 못해 "
                                 "서버에 전송되었을 수 있습니다. 받는 분께 문자가 갔는지 확인하지 "
                                 "않았다면 두 번 전송될 수 있습니다.")};
    return d;
});
} // namespace MessageDrivers
