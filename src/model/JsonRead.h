#pragma once

#include "platform/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

// A record could not be read from the server's JSON. One unreadable record fails the whole reply;
// the service turns this into its failure value. `key` names the offending key.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(const QString& key, const QString& reason)
        : std::runtime_error(QString(key + QStringLiteral(": ") + reason).toStdString()),
          m_key(key), m_reason(reason) {}
    const QString& key() const { return m_key; }
    const QString& reason() const { return m_reason; }

private:
    QString m_key;
    QString m_reason;
};

// The reading rules every record uses, one function per rule, on one value as the reader hands it
// over. Each takes the value and its key and throws JsonReadError where the rule calls the value
// unreadable. A value of Type::Absent stands for a missing key.
namespace ReadRule {

using Value = JsonReader::Value;

// A JSON text unchanged; absent or null gives ""; any other type is an error.
QString lenientText(const Value& v, QAnyStringView key);
// A JSON text; absent, null or another type is an error.
QString requiredText(const Value& v, QAnyStringView key);
// A JSON text, or nothing when absent or null; another type is an error.
std::optional<QString> optionalText(const Value& v, QAnyStringView key);
// Any value as text: integers in decimal, reals shortest with a point (37.5, 127.0),
// true/false, and "null" for absent or null; lists and objects as compact JSON.
QString textForm(const Value& v, QAnyStringView key = {});
// textForm, except that the empty text stays empty (absent or null still give "null").
QString textFormKeepEmpty(const Value& v, QAnyStringView key);
// textForm, except that absent or null give "".
QString textFormOrEmpty(const Value& v, QAnyStringView key);
// textForm, or nothing when absent or null.
std::optional<QString> optionalTextForm(const Value& v, QAnyStringView key);
// A JSON integer that fits the field; anything else is an error.
int requiredInt(const Value& v, QAnyStringView key);
// A JSON integer that fits the field, or 0 when absent or null; anything else is an error.
int intOrZero(const Value& v, QAnyStringView key);
// A JSON integer that fits the field, or nothing when absent or null; anything else is an error.
std::optional<int> optionalInt(const Value& v, QAnyStringView key);
// The integer written in the value's text form: a JSON integer or a text of digits, either
// within the field's range.
int intFromTextForm(const Value& v, QAnyStringView key);
// An optional text turned into local "yyyy-MM-dd HH:mm:ss"; "" for none.
QString time(const Value& v, QAnyStringView key);
// A JSON boolean; anything else is an error.
bool requiredBool(const Value& v, QAnyStringView key);

// Flags. A JSON boolean always reads as itself; the texts and numbers follow each record's rule.
// False exactly for "0" and 0; everything else (absent and null included) is true.
bool flagUnlessZero(const Value& v, QAnyStringView key);
// True exactly for the number 1.
bool flagIfNumberOne(const Value& v, QAnyStringView key);
// True for the number 1 and the text "1".
bool flagIfOne(const Value& v, QAnyStringView key);
// True for the number 1 alone: here a JSON boolean, the text "1" and absence all read false.
bool flagOnlyNumberOne(const Value& v, QAnyStringView key);

// The elements of a list value, each handed to `read`; absent or null is an error unless
// `allowMissing`. The first unreadable element fails the list, the error naming its position.
void forEachElement(const Value& v, QAnyStringView key, bool allowMissing,
                    const std::function<void(const Value& element)>& read);
// The nested object of a value; anything else is an error naming `key`.
JsonReader::Nested& object(const Value& v, QAnyStringView key);

} // namespace ReadRule

// The same rules on a member of an object held as Qt's JSON types.
namespace JsonRead {

QString lenientText(const QJsonObject& o, const QString& key);
QString requiredText(const QJsonObject& o, const QString& key);
std::optional<QString> optionalText(const QJsonObject& o, const QString& key);
QString textForm(const QJsonObject& o, const QString& key);
QString textForm(const QJsonValue& v);
QString textFormKeepEmpty(const QJsonObject& o, const QString& key);
QString textFormOrEmpty(const QJsonObject& o, const QString& key);
std::optional<QString> optionalTextForm(const QJsonObject& o, const QString& key);
int requiredInt(const QJsonObject& o, const QString& key);
int intOrZero(const QJsonObject& o, const QString& key);
std::optional<int> optionalInt(const QJsonObject& o, const QString& key);
int intFromTextForm(const QJsonObject& o, const QString& key);
QString time(const QJsonObject& o, const QString& key);
bool requiredBool(const QJsonObject& o, const QString& key);
// A list; absent or null is an error unless `allowMissing`, which gives an empty list.
QJsonArray list(const QJsonObject& o, const QString& key, bool allowMissing = false);
// An object; absent, null or another type is an error.
QJsonObject object(const QJsonObject& o, const QString& key);
bool flagUnlessZero(const QJsonObject& o, const QString& key);
bool flagIfNumberOne(const QJsonObject& o, const QString& key);
bool flagIfOne(const QJsonObject& o, const QString& key);
bool flagOnlyNumberOne(const QJsonObject& o, const QString& key);

// True when the value is a JSON integer (as opposed to a real such as 37.5 or 127.0).
bool isInteger(const QJsonValue& v);

// Reads every element of `array` with `read`; the first unreadable element fails the whole
// list, and the error names its position.
template <typename T, typename Reader> QList<T> readList(const QJsonArray& array, Reader read) {
    QList<T> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue v = array.at(i);
        if (!v.isObject())
            throw JsonReadError(QStringLiteral("[%1]").arg(i), QStringLiteral("not an object"));
        try {
            out.append(read(v.toObject()));
        } catch (const JsonReadError& e) {
            throw JsonReadError(QStringLiteral("[%1].").arg(i) + e.key(), e.reason());
        }
    }
    return out;
}

} // namespace JsonRead
