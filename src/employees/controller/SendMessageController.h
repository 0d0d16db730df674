#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/OrderedJson.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QString>
#include <optional>

class UpdateInfoController;

// The dispatch text messages of the order the desk has loaded: four recipients (requester,
// driver, departure contact, arrival contact), each with a tick, a number and a text composed
// from the order and editable before sending. The ticks last as long as the desk page; numbers
// and texts are composed anew each time the messages are opened.
class SendMessageController : public Controller {
    Q_OBJECT
public:
    // The configuration keys of the business texts in the messages, and their defaults.
    static inline const QString kBrandHeadingKey = QStringLiteral("SMS_BRAND_HEADING");
    static inline const QString kOfficePhoneKey = QStringLiteral("OFFICE_PHONE_NUMBER");
    static inline const QString kDefaultBrandHeading = QStringLiteral("[드라벨론]");
    static inline const QString kDefaultOfficePhone = QStringLiteral("1500-2718");

    // What pressing "전송하기" came to: a bar for the desk page (the dialog then closes), or the
    // reason nothing was sent, which the dialog shows while it stays open.
    struct SendOutcome {
        ActionOutcome bar = ActionOutcome::ignored();
        QString refusal;
    };

    explicit SendMessageController(UpdateInfoController* order = nullptr);

    Rx<bool> requesterChecked{false};
    Rx<bool> driverChecked{true};
    Rx<bool> departureChecked{false};
    Rx<bool> arriveChecked{false};
    Rx<QString> requesterNumber;
    Rx<QString> driverNumber;
    Rx<QString> departureNumber;
    Rx<QString> arriveNumber;
    Rx<QString> requesterMessage;
    Rx<QString> driverMessage;
    Rx<QString> departureMessage;
    Rx<QString> arriveMessage;
    BusyFlag isOpening;
    // The send's one path: one send at a time, and messages that may have gone remembered until
    // the user closes what says so (no read can show whether a text reached its recipient).
    WritePath sending{WriteId::Messages};
    const BusyFlag& isSending = sending.isSending;
    // The order id the messages were composed for; empty when none was loaded.
    Rx<QString> regiId;

    // The assignment text (requester, departure and arrival contacts), stored in the recipient's
    // message and returned.
    QString requesterMessaging(const QString& driverName, const QString& driverPhone,
                               const QString& date, const QString& departure,
                               const QString& arrival, const QString& reserveTime);
    QString departureMessaging(const QString& driverName, const QString& driverPhone,
                               const QString& date, const QString& departure,
                               const QString& arrival, const QString& reserveTime);
    QString arriveMessaging(const QString& driverName, const QString& driverPhone,
                            const QString& date, const QString& departure, const QString& arrival,
                            const QString& reserveTime);
    // The driver's text, ending with the order's page link.
    QString driverMessaging(const QString& departureContact, const QString& arrivalContact,
                            const QString& date, const QString& departure, const QString& arrival,
                            const QString& reserveTime, const QString& carType,
                            const QString& carNum, const QString& link, const QString& memo);

    // "문자전송": asks the server for the order's page link and composes the four numbers and
    // texts from the order being edited. Done: the page opens the dialog. Failed: no order is
    // loaded or no link was given, and the page shows why.
    QCoro::Task<ActionOutcome> openMessages();
    // Composes the numbers and texts from the order with the given page link.
    void composeFromOrder(const QString& link);
    // "전송하기": sends the ticked recipients' numbers and texts as they stand. Nothing is sent
    // without an order or without a ticked recipient, nor while a send runs.
    QCoro::Task<SendOutcome> sendMessages();
    // Messages sent whole without a clear answer may have reached their recipients: they are
    // told as unknown and kept, so that sending to the same recipients of the same order again
    // asks first, in these words, naming them; none otherwise.
    std::optional<QString> repeatSendQuestion() const;
    // The order and the ticked recipients' numbers: what makes a send this one.
    QString sendKey() const;

private:
    QString assignmentText(const QString& driverName, const QString& driverPhone,
                           const QString& date, const QString& departure, const QString& arrival,
                           const QString& reserveTime) const;
    UpdateInfoController* order() const;

    QString recipientsName() const;
    QCoro::Task<WriteAnswer> send(QList<OrderedJson> messages);
    UpdateInfoController* m_order;
};
