#pragma once

#include "model/JsonReadError.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/ServiceError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

// Reading a reply inside a service: each step either gives what it reads or throws a
// ServiceError (a TransportError when no reply arrived), which the service turns into its
// failed Result.
namespace ReplyReading {

// Throws TransportError with the cause when no HTTP reply arrived.
void requireReply(const HttpResponse& response);
// The body as a JSON object; throws ServiceError (its text after `prefix`) when it is anything
// else.
QJsonObject requireObject(const HttpResponse& response, const QString& prefix = {});
// `success` as a JSON boolean; throws ServiceError (its text after `prefix`) when it is missing
// or of another type.
bool requireSuccessFlag(const QJsonObject& body, const QString& prefix = {});
// `success` of the body's top object, read from the text alone (nothing else is kept, so a long
// list beside it costs no copy): nothing when it is missing or not a boolean. Throws ServiceError
// (its text after `prefix`) when the body is not a JSON object or gives `success` twice.
std::optional<bool> successFlag(const HttpResponse& response, const QString& prefix = {});
// The same, throwing ServiceError when the flag is missing or not a boolean.
bool requireSuccessFlag(const HttpResponse& response, const QString& prefix = {});
// Hands the members of the body's top object named in `keys` to `read`, with the index of their
// key, straight from the text; a member given twice refuses the reply. Gives which keys were met
// (bit i for keys[i]). Throws ServiceError (its text after `prefix`) when the body is not a JSON
// object or a member breaks the rule `read` applies.
quint32 readTopMembers(const QByteArray& body, std::initializer_list<std::string_view> keys,
                       const std::function<void(int key, const JsonReader::Value&)>& read,
                       const QString& prefix = {});

// What a reply says of itself: `success` and `message`, read from the text alone.
struct Verdict {
    std::optional<bool> success; // nothing when missing or not a boolean
    // `message` when it is a text: what a refusing server tells the user.
    QString message;
    // `message` in text form whatever its type ("null" when missing), for the log.
    QString messageForm = QStringLiteral("null");

    bool succeeded() const { return success.value_or(false); }
};
// Throws ServiceError (its text after `prefix`) when the body is not a JSON object or gives
// `success` or `message` twice.
Verdict verdict(const QByteArray& body, const QString& prefix = {});
// The same, nothing when the body cannot be read so.
std::optional<Verdict> verdictIfReadable(const QByteArray& body);

// A value as the server sent it, for results handed on unread (prices, ids); an absent key is
// null.
QJsonValue valueOrNull(const QJsonValue& value);

// Runs a record reader; a reading error becomes a ServiceError naming the key.
template <typename Read>
auto readRecord(Read&& read, const QString& prefix = {}) -> decltype(read()) {
    try {
        return read();
    } catch (const JsonReadError& e) {
        throw ServiceError(prefix + QStringLiteral("Unreadable reply: ") + e.key() +
                           QStringLiteral(": ") + e.reason());
    }
}

// The body's top object read as the record `T` by `T::read`, straight from the text: Qt's JSON
// types cannot hold a whole real, so a record read from them would take 17.0 for an integer and
// write 127.0 as "127". Throws ServiceError (its text after `prefix`) when the body is not a JSON
// object or a member breaks its rule.
template <typename T> T requireRecord(const QByteArray& body, const QString& prefix = {}) {
    std::optional<T> record;
    const bool object = readRecord(
        [&] {
            return JsonReader::readObject(body,
                                          [&](JsonReader::Nested& o) { record = T::read(o); });
        },
        prefix);
    if (!object || !record)
        throw ServiceError(prefix + QStringLiteral("Reply is not a JSON object"));
    return std::move(*record);
}
template <typename T> T requireRecord(const HttpResponse& response, const QString& prefix = {}) {
    return requireRecord<T>(response.body, prefix);
}

// Hands each element of the list under `key` in the body's top object to `read`, straight from
// the text. Throws ServiceError (its text after `prefix`) when the body is not a JSON object, the
// list is missing, given twice, or an element is not an object or breaks its record's rule.
void forEachListRecord(const HttpResponse& response, QLatin1StringView key,
                       const std::function<void(JsonReader::Nested& record)>& read,
                       const QString& prefix = {});

// The list under `key` read as records `T`, as forEachListRecord.
template <typename T>
QList<T> requireList(const HttpResponse& response, QLatin1StringView key,
                     const QString& prefix = {}) {
    QList<T> list;
    forEachListRecord(
        response, key, [&](JsonReader::Nested& record) { list.append(T::read(record)); }, prefix);
    return list;
}

} // namespace ReplyReading
