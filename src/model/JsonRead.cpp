/*
 * Applies one reading rule to one member of a QJsonObject. Most functions pass a ReadRule function
 * to onMember, which looks the key up, lets JsonReader::visit turn the Qt value into a
 * JsonReader::Value, and returns what the rule made of it. That way the rules exist once,
 * whichever form the JSON is held in. list(), object() and isInteger() look at the Qt value
 * directly, and the first two throw JsonReadError themselves.
 */
#include "model/JsonRead.h"

#include "model/ReadRule.h"

#include <QMetaType>
#include <QVariant>

namespace JsonRead {

namespace {

// Runs `rule` on the member `key` of `o`, handed over as the reader hands over its values.
template <typename Rule>
auto onMember(const QJsonObject& o, const QString& key, Rule rule)
    -> decltype(rule(std::declval<const JsonReader::Value&>(), QAnyStringView())) {
    using Result = decltype(rule(std::declval<const JsonReader::Value&>(), QAnyStringView()));
    // The rule runs inside the element() callback, and its result is kept here until the visit is
    // over. The references to rule and key are enough because the visitor does not outlive
    // onMember.
    struct Apply final : JsonReader::ElementVisitor {
        Rule& rule;
        const QString& key;
        std::optional<Result> result;
        Apply(Rule& r, const QString& k) : rule(r), key(k) {}
        void element(const JsonReader::Value& v) override { result = rule(v, key); }
    } apply(rule, key);
    // value() gives an undefined QJsonValue for an absent key, so absence also goes through the
    // visit and is left to the rule.
    JsonReader::visit(o.value(key), apply);
    // Dereferencing relies on visit() having called element(), for an undefined or null value too.
    return std::move(*apply.result);
}

} // namespace

bool isInteger(const QJsonValue& v) {
    // isDouble() is true for every JSON number, so the variant's type is what separates integers
    // from reals.
    return v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong;
}

QString lenientText(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::lenientText);
}

QString requiredText(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::requiredText);
}

std::optional<QString> optionalText(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::optionalText);
}

QString textForm(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::textForm);
}

// Wraps the bare value in a one-member object so that it takes the same path as the others. The
// key the rule receives is therefore "v", not the place the value came from.
QString textForm(const QJsonValue& v) {
    return onMember(QJsonObject{{QStringLiteral("v"), v}}, QStringLiteral("v"), ReadRule::textForm);
}

QString textFormKeepEmpty(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::textFormKeepEmpty);
}

QString textFormOrEmpty(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::textFormOrEmpty);
}

std::optional<QString> optionalTextForm(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::optionalTextForm);
}

int requiredInt(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::requiredInt);
}

int intOrZero(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::intOrZero);
}

std::optional<int> optionalInt(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::optionalInt);
}

int intFromTextForm(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::intFromTextForm);
}

QString time(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::time);
}

bool requiredBool(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::requiredBool);
}

QJsonArray list(const QJsonObject& o, const QString& key, bool allowMissing) {
    const QJsonValue v = o.value(key);
    // Only absent and null are forgiven: with allowMissing, null gives an empty list, but a text
    // still throws "not a list".
    if (allowMissing && (v.isUndefined() || v.isNull()))
        return {};
    if (!v.isArray())
        throw JsonReadError(
            key, QString::fromLatin1(v.isUndefined() || v.isNull() ? "missing" : "not a list"));
    return v.toArray();
}

QJsonObject object(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    // An empty object passes; only the type is checked here.
    if (!v.isObject())
        throw JsonReadError(
            key, QString::fromLatin1(v.isUndefined() || v.isNull() ? "missing" : "not an object"));
    return v.toObject();
}

bool flagUnlessZero(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::flagUnlessZero);
}

bool flagIfNumberOne(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::flagIfNumberOne);
}

bool flagIfOne(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::flagIfOne);
}

bool flagOnlyNumberOne(const QJsonObject& o, const QString& key) {
    return onMember(o, key, ReadRule::flagOnlyNumberOne);
}

} // namespace JsonRead
