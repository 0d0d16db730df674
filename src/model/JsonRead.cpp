#include "model/JsonRead.h"

#include "model/DateTimeUtils.h"
#include "platform/JsonText.h"

#include <QJsonDocument>
#include <QLocale>
#include <QMetaType>
#include <QVariant>
#include <cmath>

namespace JsonRead {

namespace {
[[noreturn]] void fail(const QString& key, const char* reason) {
    throw JsonReadError(key, QString::fromLatin1(reason));
}

bool isNone(const QJsonValue& v) {
    return v.isUndefined() || v.isNull();
}

// A text as the server sent it, not a whole real that parseJson marked.
bool isText(const QJsonValue& v) {
    return v.isString() && !JsonText::wholeReal(v);
}

// The text of `v` when isText(v), converted once: this runs for most fields of every record.
std::optional<QString> plainText(const QJsonValue& v) {
    if (!v.isString())
        return std::nullopt;
    QString text = v.toString();
    if (JsonText::isWholeRealText(text))
        return std::nullopt;
    return text;
}

// The numeric value of a JSON number, marked whole reals included.
std::optional<double> number(const QJsonValue& v) {
    return JsonText::number(v);
}
} // namespace

bool isInteger(const QJsonValue& v) {
    // Qt keeps integers that fit in 64 bits as integers internally; the variant tells them from
    // reals that happen to be whole (127.0).
    return v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong;
}

QString lenientText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isNone(v))
        return {};
    std::optional<QString> text = plainText(v);
    if (!text)
        fail(key, "not a text");
    return std::move(*text);
}

QString requiredText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    std::optional<QString> text = plainText(v);
    if (!text)
        fail(key, isNone(v) ? "missing" : "not a text");
    return std::move(*text);
}

std::optional<QString> optionalText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isNone(v))
        return std::nullopt;
    std::optional<QString> text = plainText(v);
    if (!text)
        fail(key, "not a text");
    return text;
}

QString textForm(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::String:
        if (const auto real = JsonText::wholeReal(v))
            return QString::number(real->toDouble(), 'f', 1);
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        if (isInteger(v))
            return QString::number(v.toInteger());
        const double d = v.toDouble();
        QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(d) && !s.contains(u'.') && !s.contains(u'e'))
            s += QStringLiteral(".0");
        return s;
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

QString textForm(const QJsonObject& o, const QString& key) {
    return textForm(o.value(key));
}

QString textFormKeepEmpty(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isText(v) && v.toString().isEmpty())
        return {};
    return textForm(v);
}

QString textFormOrEmpty(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isNone(v))
        return {};
    return textForm(v);
}

std::optional<QString> optionalTextForm(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isNone(v))
        return std::nullopt;
    return textForm(v);
}

int requiredInt(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!isInteger(v))
        fail(key, isNone(v) ? "missing" : "not an integer");
    return int(v.toInteger());
}

int intOrZero(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isNone(v))
        return 0;
    if (!isInteger(v))
        fail(key, "not an integer");
    return int(v.toInteger());
}

std::optional<int> optionalInt(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isNone(v))
        return std::nullopt;
    if (!isInteger(v))
        fail(key, "not an integer");
    return int(v.toInteger());
}

int intFromTextForm(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (isInteger(v))
        return int(v.toInteger());
    if (isText(v)) {
        bool ok = false;
        const int n = v.toString().toInt(&ok);
        if (ok)
            return n;
    }
    fail(key, isNone(v) ? "missing" : "not an integer");
}

QString time(const QJsonObject& o, const QString& key) {
    const std::optional<QString> text = optionalText(o, key);
    try {
        return DateTimeUtils::formatToKST(text);
    } catch (const std::exception& e) {
        throw JsonReadError(key, QString::fromUtf8(e.what()));
    }
}

bool requiredBool(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isBool())
        fail(key, isNone(v) ? "missing" : "not a boolean");
    return v.toBool();
}

QJsonArray list(const QJsonObject& o, const QString& key, bool allowMissing) {
    const QJsonValue v = o.value(key);
    if (allowMissing && isNone(v))
        return {};
    if (!v.isArray())
        fail(key, isNone(v) ? "missing" : "not a list");
    return v.toArray();
}

QJsonObject object(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        fail(key, isNone(v) ? "missing" : "not an object");
    return v.toObject();
}

bool flagUnlessZero(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isBool())
        return v.toBool();
    if (isText(v))
        return v.toString() != QLatin1String("0");
    if (const auto n = number(v))
        return *n != 0;
    return true;
}

bool flagIfNumberOne(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isBool())
        return v.toBool();
    return number(v) == 1.0;
}

bool flagIfOne(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isBool())
        return v.toBool();
    if (isText(v))
        return v.toString() == QLatin1String("1");
    return number(v) == 1.0;
}

bool flagOnlyNumberOne(const QJsonObject& o, const QString& key) {
    return number(o.value(key)) == 1.0;
}

namespace {
bool isNone(const JsonScan::Value* v) {
    return !v || v->isNull();
}

QString textForm(const JsonScan::Object& o, const JsonScan::Value* v) {
    if (isNone(v))
        return QStringLiteral("null");
    switch (v->type) {
    case JsonScan::Type::String:
        return o.text(*v);
    case JsonScan::Type::Bool:
        return v->integer ? QStringLiteral("true") : QStringLiteral("false");
    case JsonScan::Type::Integer:
        return QString::number(v->integer);
    default:
        // Qt's compact form of a nested value is left to the general reader.
        throw JsonScan::Unsupported();
    }
}
} // namespace

QString lenientText(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (isNone(v))
        return {};
    if (!v->isString())
        fail(key, "not a text");
    return o.text(*v);
}

QString textForm(const JsonScan::Object& o, const QString& key) {
    return textForm(o, o.find(key));
}

QString textFormKeepEmpty(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (v && v->isEmptyString())
        return {};
    return textForm(o, v);
}

int intOrZero(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (isNone(v))
        return 0;
    if (v->type != JsonScan::Type::Integer)
        fail(key, "not an integer");
    return int(v->integer);
}

std::optional<int> optionalInt(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (isNone(v))
        return std::nullopt;
    if (v->type != JsonScan::Type::Integer)
        fail(key, "not an integer");
    return int(v->integer);
}

int intFromTextForm(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (v && v->type == JsonScan::Type::Integer)
        return int(v->integer);
    if (v && v->isString()) {
        bool ok = false;
        const int n = v->toString().toInt(&ok);
        if (ok)
            return n;
    }
    fail(key, isNone(v) ? "missing" : "not an integer");
}

QString time(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    std::optional<QString> text;
    if (!isNone(v)) {
        if (!v->isString())
            fail(key, "not a text");
        text = v->toString();
    }
    try {
        return DateTimeUtils::formatToKST(text);
    } catch (const std::exception& e) {
        throw JsonReadError(key, QString::fromUtf8(e.what()));
    }
}

bool flagUnlessZero(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (!v)
        return true;
    switch (v->type) {
    case JsonScan::Type::Bool:
    case JsonScan::Type::Integer:
        return v->integer != 0;
    case JsonScan::Type::String:
        return v->escaped ? v->toString() != QLatin1String("0") : !v->equals("0", 1);
    default:
        return true;
    }
}

bool flagIfNumberOne(const JsonScan::Object& o, const QString& key) {
    const JsonScan::Value* v = o.find(key);
    if (!v)
        return false;
    if (v->type == JsonScan::Type::Bool || v->type == JsonScan::Type::Integer)
        return v->integer == 1;
    return false;
}

JsonScan::Value list(const JsonScan::Object& o, const QString& key, bool allowMissing) {
    const JsonScan::Value* v = o.find(key);
    if (allowMissing && isNone(v))
        return {};
    if (!v || v->type != JsonScan::Type::Array)
        fail(key, isNone(v) ? "missing" : "not a list");
    return *v;
}

} // namespace JsonRead
