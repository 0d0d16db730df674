#include "platform/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <exception>
#include <simdjson.h>
#include <vector>

namespace JsonReader {

namespace {

namespace od = simdjson::ondemand;

[[noreturn]] void fail(simdjson::error_code error) {
    throw Unreadable(simdjson::error_message(error));
}

template <typename T> T take(simdjson::simdjson_result<T>&& result) {
    T value;
    if (const simdjson::error_code error = std::move(result).get(value))
        fail(error);
    return value;
}

// The parser's position, which tells whether anything follows the top value ("{}{}").
struct DocumentAccess : od::document {
    static bool atEnd(od::document& document) {
        return (document.*(&DocumentAccess::iter)).at_end();
    }
};

// Texts that recur across the rows of a list ("0", a payment method, a branch name) are made once
// and shared, which saves an allocation each time and memory for as long as the rows live. Short
// texts only; each slot keeps the last text that hashed to it. The slots point into the JSON
// text, so a cache serves the reading of one text only.
class TextCache {
public:
    explicit TextCache(qsizetype textSize) {
        size_t count = 64;
        while (count < 4096 && qsizetype(count) * 256 < textSize)
            count *= 2;
        m_slots.resize(count);
    }

    QString text(const char* bytes, qsizetype size) {
        if (size == 0)
            return {};
        if (size > 24)
            return QString::fromUtf8(bytes, size);
        quint32 h = 2166136261u;
        for (qsizetype i = 0; i < size; ++i)
            h = (h ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
        Slot& slot = m_slots[h & (m_slots.size() - 1)];
        if (slot.size != size || std::memcmp(slot.bytes, bytes, size) != 0) {
            slot.text = QString::fromUtf8(bytes, size);
            slot.bytes = bytes;
            slot.size = size;
        }
        return slot.text;
    }

private:
    struct Slot {
        const char* bytes = nullptr;
        qsizetype size = 0;
        QString text;
    };
    std::vector<Slot> m_slots;
};

// The characters between the quotes of a text that holds no escape, or nothing. The text was
// checked for UTF-8 and raw control characters before reading began.
std::optional<std::string_view> unescaped(const char* afterQuote, const char* end) {
    for (const char* p = afterQuote; p != end; ++p) {
        if (*p == '"')
            return std::string_view(afterQuote, size_t(p - afterQuote));
        if (*p == '\\')
            return std::nullopt;
    }
    return std::nullopt;
}

class Pass;

// Forwards the values of an object's members to a member visitor under their key.
class KeyedVisitor final : public ElementVisitor {
public:
    KeyedVisitor(MemberVisitor& to, std::string_view key) : m_to(to), m_key(key) {}
    void element(const Value& value) override { m_to.member(m_key, value); }

private:
    MemberVisitor& m_to;
    std::string_view m_key;
};

// Walks what nobody asked for, so that every part of the text is checked.
class Checker final : public ElementVisitor, public MemberVisitor {
public:
    void element(const Value& value) override { walk(value); }
    void member(std::string_view, const Value& value) override { walk(value); }

private:
    void walk(const Value& value) {
        if (value.type == Value::Type::Object)
            value.nested->forEachMember(*this);
        else if (value.type == Value::Type::Array)
            value.nested->forEachElement(*this);
    }
};

// Runs a visitor over the values of an array or object until it fails, then only checks the
// rest, so that the text is always read to its end and the failure is raised afterwards.
// A text that is not JSON stops the reading at once.
class WalkToEnd {
public:
    template <typename Visit, typename Check> void run(Visit visit, Check check) {
        if (m_failure) {
            check(m_checker);
            return;
        }
        try {
            visit();
        } catch (const Unreadable&) {
            throw;
        } catch (...) {
            m_failure = std::current_exception();
        }
    }
    void rethrow() {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    std::exception_ptr m_failure;
    Checker m_checker;
};

// Builds Qt's JSON types from the values handed over.
class QtBuilder final : public ElementVisitor, public MemberVisitor {
public:
    QJsonValue result;

    void element(const Value& value) override {
        if (m_array)
            m_array->append(build(value));
        else
            result = build(value);
    }
    void member(std::string_view key, const Value& value) override {
        m_object->insert(QString::fromUtf8(key.data(), qsizetype(key.size())), build(value));
    }

private:
    QJsonValue build(const Value& value) {
        switch (value.type) {
        case Value::Type::Absent:
            return QJsonValue(QJsonValue::Undefined);
        case Value::Type::Null:
            return QJsonValue(QJsonValue::Null);
        case Value::Type::Bool:
            return value.boolean;
        case Value::Type::Integer:
            return value.integer;
        case Value::Type::Real:
            return value.real;
        case Value::Type::String:
            return value.text;
        case Value::Type::Array: {
            QJsonArray array;
            QtBuilder inner;
            inner.m_array = &array;
            value.nested->forEachElement(inner);
            return array;
        }
        case Value::Type::Object: {
            QJsonObject object;
            QtBuilder inner;
            inner.m_object = &object;
            value.nested->forEachMember(inner);
            return object;
        }
        }
        return {};
    }

    QJsonArray* m_array = nullptr;
    QJsonObject* m_object = nullptr;
};

QJsonValue qtValue(Nested& nested, Value::Type type) {
    Value v;
    v.type = type;
    v.nested = &nested;
    QtBuilder builder;
    builder.element(v);
    return builder.result;
}

// One reading of a text: hands each value over as it is met.
class Pass {
public:
    Pass(const char* begin, const char* end) : m_end(end), m_texts(end - begin) {}

    void top(od::document& document, ElementVisitor& visitor) {
        switch (take(document.type())) {
        case od::json_type::object:
        case od::json_type::array:
            hand(take(document.get_value()), visitor);
            break;
        case od::json_type::string: {
            Value v;
            v.type = Value::Type::String;
            const std::string_view s = take(document.get_string());
            v.text = QString::fromUtf8(s.data(), qsizetype(s.size()));
            visitor.element(v);
            break;
        }
        case od::json_type::number: {
            Value v;
            number(take(document.get_number()), take(document.raw_json_token()), v);
            visitor.element(v);
            break;
        }
        case od::json_type::boolean: {
            Value v;
            v.type = Value::Type::Bool;
            v.boolean = take(document.get_bool());
            visitor.element(v);
            break;
        }
        case od::json_type::null: {
            if (!take(document.is_null()))
                throw Unreadable("not null");
            Value v;
            v.type = Value::Type::Null;
            visitor.element(v);
            break;
        }
        }
        if (!DocumentAccess::atEnd(document))
            throw Unreadable("text after the JSON value");
    }

    void hand(od::value value, ElementVisitor& visitor);

private:
    class ArrayNested;
    class ObjectNested;

    void number(od::number n, std::string_view token, Value& v) {
        switch (n.get_number_type()) {
        case simdjson::ondemand::number_type::signed_integer:
            v.type = Value::Type::Integer;
            v.integer = n.get_int64();
            return;
        case simdjson::ondemand::number_type::unsigned_integer:
            throw Unreadable("integer out of range");
        case simdjson::ondemand::number_type::floating_point_number:
            // An integer too long for 64 bits is handed over as a real by the parser.
            if (token.find_first_of(".eE") == std::string_view::npos)
                throw Unreadable("integer out of range");
            v.type = Value::Type::Real;
            v.real = n.get_double();
            if (!std::isfinite(v.real))
                throw Unreadable("real out of range");
            return;
        }
    }

    QString string(od::value& value) {
        const std::string_view token = value.raw_json_token();
        if (const auto plain = unescaped(token.data() + 1, m_end))
            return m_texts.text(plain->data(), qsizetype(plain->size()));
        const std::string_view decoded = take(value.get_string());
        return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
    }

    const char* m_end;
    TextCache m_texts;
};

class Pass::ArrayNested final : public Nested {
public:
    ArrayNested(Pass& pass, od::array array) : m_pass(pass), m_array(array) {}

    void forEachMember(MemberVisitor&) override { throw Unreadable("not an object"); }
    void forEachElement(ElementVisitor& visitor) override {
        if (m_walked)
            throw Unreadable("array walked twice");
        m_walked = true;
        WalkToEnd walk;
        for (auto element : m_array) {
            const od::value value = take(std::move(element));
            walk.run([&] { m_pass.hand(value, visitor); },
                     [&](Checker& checker) { m_pass.hand(value, checker); });
        }
        walk.rethrow();
    }
    QJsonValue toQt() override { return qtValue(*this, Value::Type::Array); }
    void finish() {
        if (!m_walked) {
            Checker checker;
            forEachElement(checker);
        }
    }

private:
    Pass& m_pass;
    od::array m_array;
    bool m_walked = false;
};

class Pass::ObjectNested final : public Nested {
public:
    ObjectNested(Pass& pass, od::object object) : m_pass(pass), m_object(object) {}

    void forEachMember(MemberVisitor& visitor) override {
        if (m_walked)
            throw Unreadable("object walked twice");
        m_walked = true;
        WalkToEnd walk;
        for (auto member : m_object) {
            od::field field = take(std::move(member));
            const char* raw = field.key().raw();
            std::string_view key;
            if (const auto plain = unescaped(raw, m_pass.m_end))
                key = *plain;
            else
                key = take(field.unescaped_key());
            KeyedVisitor keyed(visitor, key);
            walk.run([&] { m_pass.hand(field.value(), keyed); },
                     [&](Checker& checker) { m_pass.hand(field.value(), checker); });
        }
        walk.rethrow();
    }
    void forEachElement(ElementVisitor&) override { throw Unreadable("not an array"); }
    QJsonValue toQt() override { return qtValue(*this, Value::Type::Object); }
    void finish() {
        if (!m_walked) {
            Checker checker;
            forEachMember(checker);
        }
    }

private:
    Pass& m_pass;
    od::object m_object;
    bool m_walked = false;
};

void Pass::hand(od::value value, ElementVisitor& visitor) {
    Value v;
    switch (take(value.type())) {
    case od::json_type::object: {
        ObjectNested object(*this, take(value.get_object()));
        v.type = Value::Type::Object;
        v.nested = &object;
        visitor.element(v);
        object.finish();
        return;
    }
    case od::json_type::array: {
        ArrayNested array(*this, take(value.get_array()));
        v.type = Value::Type::Array;
        v.nested = &array;
        visitor.element(v);
        array.finish();
        return;
    }
    case od::json_type::string:
        v.type = Value::Type::String;
        v.text = string(value);
        break;
    case od::json_type::number:
        number(take(value.get_number()), value.raw_json_token(), v);
        break;
    case od::json_type::boolean:
        v.type = Value::Type::Bool;
        v.boolean = take(value.get_bool());
        break;
    case od::json_type::null:
        if (!take(value.is_null()))
            throw Unreadable("not null");
        v.type = Value::Type::Null;
        break;
    }
    visitor.element(v);
}

// A value held as Qt's types, walked the way a text is.
class QtNested final : public Nested {
public:
    explicit QtNested(const QJsonValue& value) : m_value(value) {}

    void forEachMember(MemberVisitor& visitor) override {
        if (!m_value.isObject())
            throw Unreadable("not an object");
        JsonReader::forEachMember(m_value.toObject(), visitor);
    }
    void forEachElement(ElementVisitor& visitor) override {
        if (!m_value.isArray())
            throw Unreadable("not an array");
        const QJsonArray array = m_value.toArray();
        for (const QJsonValue& element : array)
            visit(element, visitor);
    }
    QJsonValue toQt() override { return m_value; }

private:
    const QJsonValue& m_value;
};

bool isQtInteger(const QJsonValue& v) {
    // Qt keeps integers as integers internally; the variant tells them from reals that happen to
    // be whole (127.0).
    return v.toVariant().typeId() == QMetaType::LongLong;
}

} // namespace

void read(const QByteArray& text, ElementVisitor& visitor) {
    // The parser may read up to 64 bytes past the end; copy the text only when they are not ours.
    // (data_ptr() is only a view of the storage here: nothing is changed or detached.)
    const qsizetype spare = const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd();
    QByteArray padded;
    const char* bytes = text.constData();
    if (spare < qsizetype(simdjson::SIMDJSON_PADDING)) {
        padded.reserve(text.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        padded.append(text);
        bytes = padded.constData();
    }
    od::parser parser;
    od::document document;
    if (const simdjson::error_code error =
            parser
                .iterate(bytes, size_t(text.size()),
                         size_t(text.size()) + simdjson::SIMDJSON_PADDING)
                .get(document))
        fail(error);
    Pass pass(bytes, bytes + text.size());
    pass.top(document, visitor);
}

std::optional<QJsonValue> parse(const QByteArray& text) {
    QtBuilder builder;
    try {
        read(text, builder);
    } catch (const Unreadable&) {
        return std::nullopt;
    }
    return builder.result;
}

std::optional<QJsonObject> parseObject(const QByteArray& text) {
    std::optional<QJsonValue> value = parse(text);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

void visit(const QJsonValue& value, ElementVisitor& visitor) {
    Value v;
    switch (value.type()) {
    case QJsonValue::Undefined:
        break;
    case QJsonValue::Null:
        v.type = Value::Type::Null;
        break;
    case QJsonValue::Bool:
        v.type = Value::Type::Bool;
        v.boolean = value.toBool();
        break;
    case QJsonValue::Double:
        if (isQtInteger(value)) {
            v.type = Value::Type::Integer;
            v.integer = value.toInteger();
        } else {
            v.type = Value::Type::Real;
            v.real = value.toDouble();
        }
        break;
    case QJsonValue::String:
        v.type = Value::Type::String;
        v.text = value.toString();
        break;
    case QJsonValue::Array:
    case QJsonValue::Object: {
        QtNested nested(value);
        v.type = value.isArray() ? Value::Type::Array : Value::Type::Object;
        v.nested = &nested;
        visitor.element(v);
        return;
    }
    }
    visitor.element(v);
}

void forEachMember(const QJsonObject& object, MemberVisitor& visitor) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QByteArray key = it.key().toUtf8();
        KeyedVisitor keyed(visitor, std::string_view(key.constData(), size_t(key.size())));
        visit(it.value(), keyed);
    }
}

QString compactText(const QJsonValue& value) {
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace JsonReader
