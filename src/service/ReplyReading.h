#pragma once

#include "model/JsonReadError.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading a reply in the services that let failures reach their caller: each step either gives
// what it reads or throws a ServiceError (a TransportError when no reply arrived).
namespace ReplyReading {

// Throws TransportError with the cause when no HTTP reply arrived.
void requireReply(const HttpResponse& response);
// The body as a JSON object; throws ServiceError (its text after `prefix`) when it is anything
// else.
QJsonObject requireObject(const HttpResponse& response, const QString& prefix = {});
// `success` as a JSON boolean; throws ServiceError (its text after `prefix`) when it is missing
// or of another type.
bool requireSuccessFlag(const QJsonObject& body, const QString& prefix = {});
// A value as the server sent it, for results handed on unread (prices, ids); an absent key is
// null.
QJsonValue valueOrNull(const QJsonValue& value);

// Runs a record reader; a reading error becomes a ServiceError naming the key.
template <typename Read> auto readRecord(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const JsonReadError& e) {
        throw ServiceError(QStringLiteral("Unreadable reply: ") + e.key() + QStringLiteral(": ") +
                           e.reason());
    }
}

} // namespace ReplyReading
