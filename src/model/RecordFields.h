#pragma once

#include "model/ReadRule.h"
#include "platform/JsonReader.h"

#include <QList>
#include <QString>
#include <array>
#include <bitset>
#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>

// A record's fields described once, in the order the server writes them: the JSON key, the
// member, the rule that reads it and the way it is written. Reading and writing both go through
// the description, so that a field is named in one place. Included by the records' sources only;
// the records that are also written include RecordFieldWriting.h, which describes written fields.
class OrderedJson;

namespace RecordFields {

using Value = JsonReader::Value;

template <typename R> struct Field {
    std::string_view key;                                         // ASCII
    void (*read)(R&, const Value&, QAnyStringView key) = nullptr; // none: written only
    OrderedJson (*write)(const R&) = nullptr;                     // none: read only
    // Takes the earlier record's value when it is equal: none for members that share no data.
    void (*shareEqual)(R& record, const R& earlier) = nullptr;
};

template <typename T> struct MemberPointer;
template <typename R, typename M> struct MemberPointer<M R::*> {
    using Record = R;
    using Type = M;
};
template <auto Member> using RecordOf = typename MemberPointer<decltype(Member)>::Record;

template <typename T> constexpr bool kSharesData = false;
template <> inline constexpr bool kSharesData<QString> = true;
template <typename T> constexpr bool kSharesData<QList<T>> = true;

// Read with `Rule`, never written.
template <auto Member, auto Rule> constexpr Field<RecordOf<Member>> readOnly(std::string_view key) {
    using R = RecordOf<Member>;
    Field<R> f{key};
    f.read = [](R& r, const Value& v, QAnyStringView k) { r.*Member = Rule(v, k); };
    using M = typename MemberPointer<decltype(Member)>::Type;
    if constexpr (kSharesData<M> && std::equality_comparable<M>) {
        f.shareEqual = [](R& r, const R& earlier) {
            if (r.*Member == earlier.*Member)
                r.*Member = earlier.*Member;
        };
    }
    return f;
}

// Lets `record` share the data of every text and list that is equal in `earlier` (the same
// record as read before), freeing its own copy: a list read again holds only what changed.
template <typename R, size_t N>
void shareEqualData(R& record, const R& earlier, const std::array<Field<R>, N>& fields) {
    for (const Field<R>& f : fields)
        if (f.shareEqual)
            f.shareEqual(record, earlier);
}

// The description of several blocks in one, in order.
template <typename R, size_t... N> constexpr auto join(const std::array<Field<R>, N>&... blocks) {
    std::array<Field<R>, (N + ...)> all{};
    size_t i = 0;
    ((std::copy(blocks.begin(), blocks.end(), all.begin() + i), i += N), ...);
    return all;
}

// Reads the members handed over into `record` and gives every field the value of its member,
// an absent value where the object has none. A key of the record given twice refuses the record:
// which of the two values the server meant cannot be known.
template <typename R, size_t N> class Reader final : public JsonReader::MemberVisitor {
public:
    Reader(R& record, const std::array<Field<R>, N>& fields) : m_record(record), m_fields(fields) {}

    void member(std::string_view key, const Value& value) override {
        const size_t i = find(key);
        if (i == N)
            return;
        if (m_seen.test(i))
            throw JsonReadError(keyOf(i), QStringLiteral("given twice"));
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

// Read with `Rule` for its checks alone; the value is not kept.
template <typename R, auto Rule> constexpr Field<R> checkOnly(std::string_view key) {
    Field<R> f{key};
    f.read = [](R&, const Value& v, QAnyStringView k) { (void)Rule(v, k); };
    return f;
}

// Read with `Rule` a value that holds further values: an error inside it is named under `key`
// ("LISTINFO.page", "DATAS[3].NO"), an error of the value itself stays as it is.
template <auto Member, auto Rule>
constexpr Field<RecordOf<Member>> readOnlyNamingInner(std::string_view key) {
    using R = RecordOf<Member>;
    Field<R> f{key};
    f.read = [](R& r, const Value& v, QAnyStringView k) {
        try {
            r.*Member = Rule(v, k);
        } catch (const JsonReadError& e) {
            const QString outer = k.toString();
            if (e.key() == outer)
                throw;
            throw JsonReadError(
                outer + (e.key().startsWith(u'[') ? QString() : QStringLiteral(".")) + e.key(),
                e.reason());
        }
    };
    return f;
}

// A nested record, read straight from the reader: never through Qt's JSON types, which cannot
// hold a whole real.
template <typename T> T nestedRecord(JsonReader::Nested& object) {
    return T::read(object);
}

// A list of nested records; absent or null give an empty list when `allowMissing`, and are an
// error otherwise.
template <typename T, bool allowMissing> QList<T> listOf(const Value& v, QAnyStringView key) {
    QList<T> out;
    ReadRule::forEachElement(v, key, allowMissing, [&](const Value& element) {
        if (element.type != Value::Type::Object)
            throw JsonReadError(QString(), QStringLiteral("not an object"));
        out.append(nestedRecord<T>(*element.nested));
    });
    return out;
}

// A nested record; absent or null give an empty record.
template <typename T> T recordOrEmpty(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return T();
    return nestedRecord<T>(ReadRule::object(v, key));
}

// A nested record that must be there.
template <typename T> T record(const Value& v, QAnyStringView key) {
    return nestedRecord<T>(ReadRule::object(v, key));
}

// What `read` makes of the top value of a whole reply text; `Made()` when the text is not strict
// JSON (what `read` made is dropped then: the text was unreadable after it).
template <typename Made, typename Read> Made readTop(const QByteArray& text, const Read& read) {
    struct Top final : JsonReader::ElementVisitor {
        const Read& read;
        Made made;
        explicit Top(const Read& r) : read(r) {}
        void element(const Value& v) override { made = read(v); }
    } top(read);
    try {
        JsonReader::read(text, top);
    } catch (const JsonReader::Unreadable&) {
        return Made();
    }
    return std::move(top.made);
}

// A whole reply text read as the record `T`; throws JsonReadError when it is not a JSON object
// or a key breaks its rule.
template <typename T> T fromText(const QByteArray& text) {
    std::optional<T> record = readTop<std::optional<T>>(text, [](const Value& v) {
        return v.type == Value::Type::Object ? std::optional<T>(T::read(*v.nested)) : std::nullopt;
    });
    if (!record)
        throw JsonReadError(QStringLiteral("body"), QStringLiteral("not a JSON object"));
    return std::move(*record);
}

// A whole reply text that is a list of records `T`; throws JsonReadError when it is not a JSON
// array or an element breaks its record's rule (the error names its position).
template <typename T> QList<T> listFromText(const QByteArray& text) {
    std::optional<QList<T>> rows = readTop<std::optional<QList<T>>>(text, [](const Value& v) {
        return v.type == Value::Type::Array
                   ? std::optional<QList<T>>(listOf<T, false>(v, QLatin1StringView()))
                   : std::nullopt;
    });
    if (!rows)
        throw JsonReadError(QString(), QStringLiteral("not a JSON array"));
    return std::move(*rows);
}

} // namespace RecordFields
