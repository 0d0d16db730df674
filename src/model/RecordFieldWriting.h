#pragma once

#include "model/RecordFields.h"
#include "platform/OrderedJson.h"

#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

// The fields of a record description that are written, and the writing of a record through its
// description, keys in the description's order.
namespace RecordFields {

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

template <typename R, size_t N>
OrderedJson write(const R& record, const std::array<Field<R>, N>& fields) {
    OrderedJson o = OrderedJson::object();
    for (const Field<R>& f : fields)
        if (f.write)
            o.insert(QString::fromLatin1(f.key.data(), qsizetype(f.key.size())), f.write(record));
    return o;
}

} // namespace RecordFields
