/*
 * Reads the bodies of server replies and raises ServiceError where one breaks the expected shape.
 * Most readers here go through readTopMembers, which walks the top object once, picks out the
 * named members and refuses repeats; the verdict, the success flag and the record lists are built
 * on it. requireObject and the flag check on a QJsonObject serve callers that want the whole body
 * parsed instead. Status codes are not examined here, so callers check them themselves.
 */
#include "service/ReplyReading.h"

#include "model/ReadRule.h"
#include "service/ServiceSupport.h"

namespace ReplyReading {

void requireReply(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
}

QJsonObject requireObject(const HttpResponse& response, const QString& prefix) {
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        throw ServiceError(prefix + QStringLiteral("Reply is not a JSON object"));
    return *body;
}

bool requireSuccessFlag(const QJsonObject& body, const QString& prefix) {
    const QJsonValue success = body.value(QStringLiteral("success"));
    // toBool() gives false for any other type, so without this check a missing flag, or "true"
    // sent as text, would pass for a refusal by the server.
    if (!success.isBool())
        throw ServiceError(prefix + QStringLiteral("Reply without a boolean success"));
    return success.toBool();
}

quint32 readTopMembers(const QByteArray& body, std::initializer_list<std::string_view> keys,
                       const std::function<void(int key, const JsonReader::Value&)>& read,
                       const QString& prefix) {
    struct Members final : JsonReader::MemberVisitor {
        std::initializer_list<std::string_view> keys;
        const std::function<void(int, const JsonReader::Value&)>& read;
        quint32 seen = 0;
        Members(std::initializer_list<std::string_view> k,
                const std::function<void(int, const JsonReader::Value&)>& r)
            : keys(k), read(r) {}
        void member(std::string_view name, const JsonReader::Value& value) override {
            int i = 0;
            for (const std::string_view key : keys) {
                if (key == name) {
                    // Bit i stands for the i-th key. With keys {"success", "message"}, meeting
                    // `message` alone gives 2 and meeting both gives 3; a second `message` finds
                    // bit 1 already set and throws.
                    if (seen & (1u << i))
                        throw JsonReadError(QString::fromLatin1(key.data(), qsizetype(key.size())),
                                            QStringLiteral("given twice"));
                    // Marked before `read` runs and whatever it makes of the value, so a repeat is
                    // refused even when the first value was of a type `read` ignores.
                    seen |= 1u << i;
                    read(i, value);
                    return;
                }
                ++i;
            }
        }
    } members(keys, read);
    // `seen` has 32 bits, and shifting by 32 or more would be undefined.
    Q_ASSERT(keys.size() <= 32);
    // Two ways to fail meet here: a JsonReadError thrown during the walk becomes a ServiceError
    // inside readRecord, while a body that is not an object comes back as false and is raised
    // below.
    const bool object = readRecord(
        [&] {
            return JsonReader::readObject(body,
                                          [&](JsonReader::Nested& o) { o.forEachMember(members); });
        },
        prefix);
    if (!object)
        throw ServiceError(prefix + QStringLiteral("Reply is not a JSON object"));
    return members.seen;
}

Verdict verdict(const QByteArray& body, const QString& prefix) {
    Verdict v;
    readTopMembers(
        body, {"success", "message"},
        [&](int key, const JsonReader::Value& value) {
            // Index 0 is `success`, after the order of the key list above; reordering that list
            // means changing this test.
            if (key == 0) {
                if (value.type == JsonReader::Value::Type::Bool)
                    v.success = value.boolean;
                return;
            }
            v.messageForm = ReadRule::textForm(value);
            // A message of another type, such as a number, is kept only in messageForm for the
            // log, so the user is not shown it.
            if (value.isString())
                v.message = value.text();
        },
        prefix);
    return v;
}

std::optional<Verdict> verdictIfReadable(const QByteArray& body) {
    try {
        return verdict(body);
    } catch (const ServiceError&) {
        // A body that is not an object and one that repeats a member both end here, so the caller
        // cannot tell them apart.
        return std::nullopt;
    }
}

namespace {
// Reads the body's top object, handing the member `key` to `read`; a member given twice refuses
// the reply. False when the member is missing; throws ServiceError when the body is unreadable.
bool readMember(const HttpResponse& response, std::string_view key, const QString& prefix,
                const std::function<void(const JsonReader::Value&)>& read) {
    // With a single key the mask is 1 when the member was met and 0 when not.
    return readTopMembers(
               response.body, {key}, [&](int, const JsonReader::Value& value) { read(value); },
               prefix) != 0;
}
} // namespace

std::optional<bool> successFlag(const HttpResponse& response, const QString& prefix) {
    // Stays empty both when the member is missing and when it has another type; requireSuccessFlag
    // raises the same error for either.
    std::optional<bool> flag;
    readMember(response, "success", prefix, [&](const JsonReader::Value& v) {
        if (v.type == JsonReader::Value::Type::Bool)
            flag = v.boolean;
    });
    return flag;
}

bool requireSuccessFlag(const HttpResponse& response, const QString& prefix) {
    const std::optional<bool> flag = successFlag(response, prefix);
    if (!flag)
        throw ServiceError(prefix + QStringLiteral("Reply without a boolean success"));
    return *flag;
}

void forEachListRecord(const HttpResponse& response, QLatin1StringView key,
                       const std::function<void(JsonReader::Nested& record)>& read,
                       const QString& prefix) {
    const std::string_view name(key.data(), size_t(key.size()));
    // Elements reach `read` while the text is being walked, so those before a broken one have
    // already been handed over when the error is thrown. A caller that collects them must drop
    // what it has, as requireList does with its local list.
    const bool seen = readMember(response, name, prefix, [&](const JsonReader::Value& v) {
        ReadRule::forEachElement(v, key, false, [&](const JsonReader::Value& element) {
            read(ReadRule::object(element, QLatin1StringView()));
        });
    });
    if (!seen)
        throw ServiceError(prefix + QStringLiteral("Unreadable reply: ") + key +
                           QStringLiteral(": missing"));
}

QJsonValue valueOrNull(const QJsonValue& value) {
    // Inserting an undefined value into a QJsonObject removes the key, whereas null keeps it
    // present.
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

} // namespace ReplyReading
