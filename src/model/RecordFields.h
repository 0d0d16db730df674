#pragma once

#include "model/JsonRead.h"
#include "platform/OrderedJson.h"

#include <QList>
#include <QString>
#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <type_traits>

// A record's fields described once, in the order the server writes them: the JSON key, the
// member, the rule that reads it and the way it is written. Reading and writing both go through
// the description, so that a field is named in one place. Included by the records' sources only.
namespace RecordFields {

using Value = JsonReader::Value;

template <typename R> struct Field {
    std::string_view key;                                         // ASCII
    void (*read)(R&, const Value&, QAnyStringView key) = nullptr; // none: written only
    OrderedJson (*write)(const R&) = nullptr;                     // none: read only
};

template <typename T> struct MemberPointer;
template <typename R, typename M> struct MemberPointer<M R::*> {
    using Record = R;
    using Type = M;
};
template <auto Member> using RecordOf = typename MemberPointer<decltype(Member)>::Record;

// A member written as its own JSON type.
inline OrderedJson plain(const QString& s) {
    return s;
}
inline OrderedJson plain(bool b) {
    return b;
}
inline OrderedJson plain(int n) {
    return n;
}
template <typename T> OrderedJson plain(const std::optional<T>& v) {
    return v ? plain(*v) : OrderedJson();
}
template <typename T>
requires requires(const T& record) {
    record.toJson();
}
OrderedJson plain(const T& record) {
    return record.toJson();
}
template <typename T> OrderedJson plain(const QList<T>& list) {
    OrderedJson array = OrderedJson::array();
    for (const T& element : list)
        array.append(element.toJson());
    return array;
}

// Read with `Rule`, never written.
template <auto Member, auto Rule> constexpr Field<RecordOf<Member>> readOnly(std::string_view key) {
    using R = RecordOf<Member>;
    Field<R> f{key};
    f.read = [](R& r, const Value& v, QAnyStringView k) { r.*Member = Rule(v, k); };
    return f;
}

// Written as its own type or with `Write`, never read.
template <auto Member, auto Write = nullptr>
constexpr Field<RecordOf<Member>> writeOnly(std::string_view key) {
    using R = RecordOf<Member>;
    Field<R> f{key};
    if constexpr (std::is_same_v<decltype(Write), std::nullptr_t>)
        f.write = [](const R& r) { return plain(r.*Member); };
    else
        f.write = [](const R& r) { return OrderedJson(Write(r.*Member)); };
    return f;
}

// Read with `Rule`, written as its own type or with `Write`.
template <auto Member, auto Rule, auto Write = nullptr>
constexpr Field<RecordOf<Member>> field(std::string_view key) {
    Field<RecordOf<Member>> f = readOnly<Member, Rule>(key);
    f.write = writeOnly<Member, Write>(key).write;
    return f;
}

// The description of several blocks in one, in order.
template <typename R, size_t... N> constexpr auto join(const std::array<Field<R>, N>&... blocks) {
    std::array<Field<R>, (N + ...)> all{};
    size_t i = 0;
    ((std::copy(blocks.begin(), blocks.end(), all.begin() + i), i += N), ...);
    return all;
}

// Reads the members handed over into `record` and gives every field the value of its member,
// an absent value where the object has none; with a key given twice the later value counts.
template <typename R, size_t N> class Reader final : public JsonReader::MemberVisitor {
public:
    Reader(R& record, const std::array<Field<R>, N>& fields) : m_record(record), m_fields(fields) {}

    void member(std::string_view key, const Value& value) override {
        const size_t i = find(key);
        if (i == N)
            return;
        m_seen.set(i);
        m_fields[i].read(m_record, value, keyOf(i));
    }

    void finish() {
        const Value absent;
        for (size_t i = 0; i < N; ++i)
            if (!m_seen[i] && m_fields[i].read)
                m_fields[i].read(m_record, absent, keyOf(i));
    }

private:
    // Keys usually come in the order of the description: try the one after the last first.
    size_t find(std::string_view key) {
        if (m_next < N && matches(m_fields[m_next], key))
            return m_next++;
        for (size_t i = 0; i < N; ++i) {
            if (matches(m_fields[i], key)) {
                m_next = i + 1;
                return i;
            }
        }
        return N;
    }

    static bool matches(const Field<R>& field, std::string_view key) {
        return field.read && field.key.size() == key.size() && field.key.front() == key.front() &&
               field.key == key;
    }

    QLatin1StringView keyOf(size_t i) const {
        return QLatin1StringView(m_fields[i].key.data(), qsizetype(m_fields[i].key.size()));
    }

    R& m_record;
    const std::array<Field<R>, N>& m_fields;
    std::bitset<N> m_seen;
    size_t m_next = 0;
};

template <typename R, size_t N>
void read(R& record, const std::array<Field<R>, N>& fields, JsonReader::Nested& object) {
    Reader<R, N> reader(record, fields);
    object.forEachMember(reader);
    reader.finish();
}

template <typename R, size_t N>
void read(R& record, const std::array<Field<R>, N>& fields, const QJsonObject& object) {
    Reader<R, N> reader(record, fields);
    JsonReader::forEachMember(object, reader);
    reader.finish();
}

template <typename R, size_t N>
OrderedJson write(const R& record, const std::array<Field<R>, N>& fields) {
    OrderedJson o = OrderedJson::object();
    for (const Field<R>& f : fields)
        if (f.write)
            o.insert(QString::fromLatin1(f.key.data(), qsizetype(f.key.size())), f.write(record));
    return o;
}

// A list of records read by `T::read(JsonReader::Nested&)`; absent or null give an empty list
// when `allowMissing`, and are an error otherwise.
template <typename T, bool allowMissing> QList<T> listOf(const Value& v, QAnyStringView key) {
    QList<T> out;
    ReadRule::forEachElement(v, key, allowMissing, [&](const Value& element) {
        if (element.type != Value::Type::Object)
            throw JsonReadError(QString(), QStringLiteral("not an object"));
        out.append(T::read(*element.nested));
    });
    return out;
}

// A nested record read by `T::read(JsonReader::Nested&)`; absent or null give an empty record.
template <typename T> T recordOrEmpty(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return T();
    return T::read(ReadRule::object(v, key));
}

// A nested record that must be there.
template <typename T> T record(const Value& v, QAnyStringView key) {
    return T::read(ReadRule::object(v, key));
}

// A whole reply text read as the record `T`; throws JsonReadError when it is not a JSON object
// or a key breaks its rule.
template <typename T> T fromText(const QByteArray& text) {
    struct Top final : JsonReader::ElementVisitor {
        std::optional<T> record;
        void element(const Value& v) override {
            if (v.type == Value::Type::Object)
                record = T::read(*v.nested);
        }
    } top;
    try {
        JsonReader::read(text, top);
    } catch (const JsonReader::Unreadable&) {
        top.record.reset();
    }
    if (!top.record)
        throw JsonReadError(QStringLiteral("body"), QStringLiteral("not a JSON object"));
    return std::move(*top.record);
}

} // namespace RecordFields
