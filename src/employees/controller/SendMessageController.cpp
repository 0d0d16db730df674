/*
 * Builds four text messages from the order being edited and sends the ticked ones as one batch.
 * Opening first asks for a page link, then copies the order's id and numbers into reactive fields
 * and fills the texts; sending reads those same fields, so edits made in between go out. A send
 * runs through WritePath under a key made from the order id, the ticks and the numbers, and the
 * repeat question uses the same key. Composing has to come before sending, which refuses while the
 * order id is empty.
 */
#include "employees/controller/SendMessageController.h"

#include "controller/InputFormatters.h"
#include "employees/controller/UpdateInfoController.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "service/GenerateTokenService.h"
#include "service/RequestSendSmsService.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcMessages, "dd.controller.messages", QtWarningMsg)

namespace {

// A key that is set but empty counts as unset, so the text is blank only if the fallback is.
QString configured(const QString& key, const QString& fallback) {
    const QString value = Config::value(key);
    return value.isEmpty() ? fallback : value;
}

QString phone(const QString& number) {
    return NumberFormatter().format(number);
}

} // namespace

SendMessageController::SendMessageController(UpdateInfoController* order) : m_order(order) {}

// Looked up on each call when the constructor got no controller, so the result can be null and can
// differ between two calls; callers check it before use.
UpdateInfoController* SendMessageController::order() const {
    return m_order ? m_order : Registry::instance().find<UpdateInfoController>();
}

// Only builds the text; the three callers each store it in their own field. The two empty strings
// become the blank lines after the heading and before the thanks, and an empty argument still
// leaves its label standing.
QString SendMessageController::assignmentText(const QString& driverName, const QString& driverPhone,
                                              const QString& date, const QString& departure,
                                              const QString& arrival,
                                              const QString& reserveTime) const {
    return QStringList{
        configured(kBrandHeadingKey, kDefaultBrandHeading) + QStringLiteral(" 배정정보"),
        QString(),
        QStringLiteral("운행날짜: ") + date,
        QStringLiteral("예약시간: ") + reserveTime,
        QStringLiteral("담당기사: ") + driverName,
        QStringLiteral("담당기사연락처: ") + phone(driverPhone),
        QStringLiteral("출발지주소: ") + departure,
        QStringLiteral("도착지주소: ") + arrival,
        QString(),
        QStringLiteral("이용해 주셔서 감사드립니다."),
        QStringLiteral("안전운행 하겠습니다."),
    }
        .join(QLatin1Char('\n'));
}

QString SendMessageController::requesterMessaging(const QString& driverName,
                                                  const QString& driverPhone, const QString& date,
                                                  const QString& departure, const QString& arrival,
                                                  const QString& reserveTime) {
    requesterMessage.set(
        assignmentText(driverName, driverPhone, date, departure, arrival, reserveTime));
    return requesterMessage();
}

QString SendMessageController::departureMessaging(const QString& driverName,
                                                  const QString& driverPhone, const QString& date,
                                                  const QString& departure, const QString& arrival,
                                                  const QString& reserveTime) {
    departureMessage.set(
        assignmentText(driverName, driverPhone, date, departure, arrival, reserveTime));
    return departureMessage();
}

QString SendMessageController::arriveMessaging(const QString& driverName,
                                               const QString& driverPhone, const QString& date,
                                               const QString& departure, const QString& arrival,
                                               const QString& reserveTime) {
    arriveMessage.set(
        assignmentText(driverName, driverPhone, date, departure, arrival, reserveTime));
    return arriveMessage();
}

QString SendMessageController::driverMessaging(const QString& departureContact,
                                               const QString& arrivalContact, const QString& date,
                                               const QString& departure, const QString& arrival,
                                               const QString& reserveTime, const QString& carType,
                                               const QString& carNum, const QString& link,
                                               const QString& memo) {
    // The office number is shown just as configured, while the two contacts go through the
    // formatter. The link stands alone as the last line.
    driverMessage.set(QStringList{
        configured(kBrandHeadingKey, kDefaultBrandHeading) + QStringLiteral(" 접수정보"),
        QStringLiteral("운행날짜: ") + date,
        QStringLiteral("예약시간: ") + reserveTime,
        QStringLiteral("상황실: ") + configured(kOfficePhoneKey, kDefaultOfficePhone),
        QStringLiteral("차량종류: ") + carType + QStringLiteral(" 차량번호: ") + carNum,
        QStringLiteral("출발지주소: ") + departure,
        QStringLiteral("도착지주소: ") + arrival,
        QStringLiteral("출발지연락처: ") + phone(departureContact),
        QStringLiteral("도착지연락처: ") + phone(arrivalContact),
        QStringLiteral("특이사항: ") + memo,
        link,
    }
                          .join(QLatin1Char('\n')));
    return driverMessage();
}

void SendMessageController::composeFromOrder(const QString& link) {
    const UpdateInfoController* o = order();
    // Without an order every field keeps its earlier value, the order id included.
    if (!o)
        return;
    // From here on all four numbers and texts are overwritten, edits included, while the ticks are
    // left alone. The id is set with them because sendMessages and sendKey read it from this field
    // and not from the order.
    regiId.set(o->regiId());
    requesterNumber.set(o->regiContact());
    driverNumber.set(o->driverContact());
    departureNumber.set(o->departContact());
    arriveNumber.set(o->arriveContact());
    requesterMessaging(o->driverName(), o->driverContact(), o->date(), o->departAddress(),
                       o->arriveAddress(), o->reserveTime());
    driverMessaging(o->departContact(), o->arriveContact(), o->date(), o->departAddress(),
                    o->arriveAddress(), o->reserveTime(), o->carType(), o->carNum(), link,
                    o->memoForDriver());
    departureMessaging(o->driverName(), o->driverContact(), o->date(), o->departAddress(),
                       o->arriveAddress(), o->reserveTime());
    arriveMessaging(o->driverName(), o->driverContact(), o->date(), o->departAddress(),
                    o->arriveAddress(), o->reserveTime());
}

QCoro::Task<ActionOutcome> SendMessageController::openMessages() {
    if (isOpening())
        co_return ActionOutcome::ignored();
    const UpdateInfoController* o = order();
    const QString id = o ? o->regiId() : QString();
    if (id.isEmpty())
        co_return ActionOutcome::failed(QStringLiteral("문자전송"),
                                        QStringLiteral("선택된 운행이 없습니다."));
    // The controller can be destroyed while the request is awaited; the guarded pointer then turns
    // null, which is checked before the fields are written. The failure branch in between reads
    // only locals.
    QPointer self(this);
    const BusyScope busy(isOpening);
    GenerateTokenService service;
    const Result<QString> link = co_await service.generateToken(id);
    if (!link.ok()) {
        qCWarning(lcMessages) << "no page link for order" << id << link.error();
        co_return ActionOutcome::failed(
            QStringLiteral("문자전송"),
            FailureMessage::text(QStringLiteral("운행 링크를 받지 못했습니다."), link));
    }
    if (!self)
        co_return ActionOutcome::ignored();
    composeFromOrder(link.value());
    co_return ActionOutcome::done();
}

QCoro::Task<SendMessageController::SendOutcome> SendMessageController::sendMessages() {
    // The default outcome has an ignored bar and an empty refusal, so a second press during a send
    // gives no reason to show.
    if (isSending())
        co_return SendOutcome{};
    if (regiId().isEmpty())
        co_return SendOutcome{ActionOutcome::ignored(), QStringLiteral("선택된 운행이 없습니다.")};

    // The rows hold references to the reactive fields, not copies. They are read in the loop
    // below, before the coroutine first suspends.
    const struct {
        QString name;
        const Rx<bool>& checked;
        const Rx<QString>& number;
        const Rx<QString>& message;
    } recipients[] = {
        {QStringLiteral("의뢰자 연락처"), requesterChecked, requesterNumber, requesterMessage},
        {QStringLiteral("담당기사 연락처"), driverChecked, driverNumber, driverMessage},
        {QStringLiteral("출발지 연락처"), departureChecked, departureNumber, departureMessage},
        {QStringLiteral("도착지 연락처"), arriveChecked, arriveNumber, arriveMessage}};
    QList<OrderedJson> messages;
    // A ticked recipient without a number would be a message to nobody, said sent.
    QStringList withoutNumber;
    for (const auto& r : recipients) {
        if (!r.checked())
            continue;
        const QString number = removeHyphens(r.number());
        // The message is appended even when the number is empty, so an empty list means that
        // nobody is ticked; the later check on withoutNumber returns before such a list can be
        // sent. With the driver ticked with a number and the requester without one, the list holds
        // two messages, yet nothing goes out and the refusal names the requester.
        if (number.isEmpty())
            withoutNumber << r.name;
        messages.append(RequestSendSmsService::message(number, r.message()));
    }
    if (messages.isEmpty())
        co_return SendOutcome{ActionOutcome::ignored(),
                              QStringLiteral("받는 사람을 한 명 이상 선택해 주세요.")};
    if (!withoutNumber.isEmpty())
        co_return SendOutcome{ActionOutcome::ignored(),
                              withoutNumber.join(QStringLiteral(", ")) +
                                  QStringLiteral("에 번호가 없습니다. 번호를 입력하거나 선택을 "
                                                 "해제해 주세요.")};

    // Key and name are taken before the wait, from the same field values the messages were built
    // from, so later edits cannot make them describe another send.
    const QString key = sendKey();
    const QString name = recipientsName();
    // The list is captured by value, so the send keeps the texts and numbers as they stood at this
    // moment.
    WritePath::Send sendIt = [this, messages] { return send(messages); };
    QCoro::Task<ActionOutcome> run = sending.run(key, name, std::move(sendIt));
    const ActionOutcome outcome = co_await std::move(run);
    co_return SendOutcome{outcome, {}};
}

QCoro::Task<WriteAnswer> SendMessageController::send(QList<OrderedJson> messages) {
    RequestSendSmsService service;
    const Result<bool> sent = co_await service.requestSendSms(messages);
    // An answer counts as success only when its value is also true. An answer of false is not
    // logged and, unless mayHaveArrived claims it, ends below as a refusal.
    if (sent.ok() && sent.value())
        co_return WriteAnswer{ActionOutcome::done(QStringLiteral("전송완료"),
                                                  QStringLiteral("메세지를 전송했습니다."))};
    if (!sent.ok())
        qCWarning(lcMessages) << "text messages not sent:" << sent.error();
    // No answer says whether they went: not a failure, and not to be sent twice blindly.
    if (FailureMessage::mayHaveArrived(sent))
        co_return WriteAnswer::of(sending.declaration().unknownOutcome());
    // A refusal unless the service says why it could not send.
    const QString why =
        sent.ok() ? FailureMessage::reason(FailureKind::Refused)
                  : FailureMessage::changeReason(sent, QStringLiteral("받는 분께 문자가 갔는지"));
    co_return WriteAnswer{ActionOutcome::failed(
        QStringLiteral("전송실패"), QStringLiteral("메세지전송을 실패했습니다.") + u' ' + why)};
}

// Each recipient has a fixed place, so the same number ticked under another role gives another
// key. For order 7 with only the driver ticked at 12-34, the parts are 7, -, +1234, - and -,
// joined by newlines. The texts and the numbers of unticked recipients are left out, so editing
// those does not change the key.
QString SendMessageController::sendKey() const {
    QStringList parts{regiId()};
    for (const auto& [checked, number] : {std::pair{requesterChecked(), requesterNumber()},
                                          std::pair{driverChecked(), driverNumber()},
                                          std::pair{departureChecked(), departureNumber()},
                                          std::pair{arriveChecked(), arriveNumber()}})
        parts << (checked ? u'+' + removeHyphens(number) : QStringLiteral("-"));
    return parts.join(u'\n');
}

// Lists the ticked numbers, not the roles, in the order the key uses; empty when nobody is ticked.
QString SendMessageController::recipientsName() const {
    QStringList numbers;
    for (const auto& [checked, number] : {std::pair{requesterChecked(), requesterNumber()},
                                          std::pair{driverChecked(), driverNumber()},
                                          std::pair{departureChecked(), departureNumber()},
                                          std::pair{arriveChecked(), arriveNumber()}})
        if (checked)
            numbers << NumberFormatter().format(number);
    return numbers.join(QStringLiteral(", "));
}

std::optional<QString> SendMessageController::repeatSendQuestion() const {
    // The key is built from the ticks and numbers as they are now, so changing one after an
    // unclear send asks about a different key than that send used.
    return sending.repeatQuestion(sendKey());
}
