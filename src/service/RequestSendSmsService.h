#pragma once

#include "platform/OrderedJson.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// Sends the dispatch text messages, one message object per recipient.
class RequestSendSmsService {
public:
    // One recipient's message, keys in the order the server expects: {"checked": true,
    // "number": digits only, "message": the text}.
    static OrderedJson message(const QString& number, const QString& text);

    // False for a status other than 200; otherwise the reply's `success`. A reply whose
    // `success` is not a boolean, or that is not JSON, fails as unreadable; no connection fails
    // with the transport's kind.
    QCoro::Task<Result<bool>> requestSendSms(QList<OrderedJson> messages);
};
