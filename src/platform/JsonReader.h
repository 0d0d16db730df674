#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <string_view>

// The one reader of JSON text in the program. It is strict: the text must be valid UTF-8 and
// plain JSON (no byte-order mark, no leading zeros, no lone surrogate escapes, nothing after the
// value), and every number must be representable: an integer within 64 bits, a real within the
// range of a double. Anything else makes the whole text unreadable.
//
// Numbers keep whether they were written as integers or as reals, so that a whole real such as
// 127.0 is still a real to the reading rules (Qt's own parser turns it into the integer 127).
namespace JsonReader {

class Nested;
class TextCache;

// One value as the reader hands it over. An array or object is reached through `nested`, a
// text through `utf8`; both are valid only during the call that hands the value over.
struct Value {
    enum class Type : quint8 { Absent, Null, Bool, Integer, Real, String, Array, Object };
    Type type = Type::Absent;
    bool boolean = false;
    qint64 integer = 0;
    double real = 0;
    std::string_view utf8; // a text's bytes, escapes decoded
    Nested* nested = nullptr;

    bool isNone() const { return type == Type::Absent || type == Type::Null; }
    bool isString() const { return type == Type::String; }
    bool isNumber() const { return type == Type::Integer || type == Type::Real; }

    // The text, made when first asked for: rules that only look at the bytes allocate nothing,
    // and equal short texts of one reading share one string.
    const QString& text() const;
    // The text, taken: the one rule that reads a value may take it instead of copying it.
    QString takeText() const;
    // The integer in decimal, shared like the texts.
    QString integerText() const;
    // The value as Qt's JSON types (whole reals become integers there); absent is undefined.
    QJsonValue toQt() const;

    // A text as the reader hands it over: its bytes, and the cache that makes its string.
    static Value ofText(std::string_view utf8, TextCache* cache);
    // A text already held as a string; `utf8` holds its bytes.
    static Value ofText(const QString& text, std::string_view utf8);
    // An integer whose decimal text is made by `cache`.
    static Value ofInteger(qint64 integer, TextCache* cache);

private:
    TextCache* m_cache = nullptr;
    mutable QString m_text;
    mutable bool m_made = false;
};

// Receives the members of an object in the order they are written (a key given twice is handed
// over twice), or the elements of an array.
class MemberVisitor {
public:
    virtual void member(std::string_view key, const Value& value) = 0;

protected:
    ~MemberVisitor() = default;
};
class ElementVisitor {
public:
    virtual void element(const Value& value) = 0;

protected:
    ~ElementVisitor() = default;
};

// An array or object met while reading. Each can be walked once; what a visitor leaves unwalked
// is still checked by the reader.
class Nested {
public:
    virtual void forEachMember(MemberVisitor& visitor) = 0;
    virtual void forEachElement(ElementVisitor& visitor) = 0;
    // The value as Qt's JSON types (whole reals stay reals).
    virtual QJsonValue toQt() = 0;

protected:
    ~Nested() = default;
};

// Thrown by read() when the text is not strict JSON; visitors may throw their own exceptions,
// which pass through unchanged.
class Unreadable : public std::exception {
public:
    explicit Unreadable(const char* what) : m_what(what) {}
    const char* what() const noexcept override { return m_what; }

private:
    const char* m_what;
};

// A large text whose top object holds a list is read a piece of that list at a time, so that
// the reading needs memory for a piece and not for the whole text. Tests make both small.
struct Chunking {
    qsizetype from = qsizetype(4) << 20;  // texts of this size and larger
    qsizetype bytes = qsizetype(1) << 19; // about this much of the list at a time
};

// Reads `text` once and hands its top value to `visit`. The text needs no copy when the bytes
// after it up to 64 are readable (a QByteArray with that much free capacity).
void read(const QByteArray& text, ElementVisitor& visit, const Chunking& chunking = {});
// Whether read() reads `text` where it lies, without a padded copy.
bool readsInPlace(const QByteArray& text);

// Reads `text` once and hands its top object to `read`; false when the text is not strict JSON
// or its top value is not an object. What `read` throws passes unchanged. Records are read this
// way rather than from Qt's types, which cannot hold a whole real (17.0 becomes the integer 17).
bool readObject(const QByteArray& text, const std::function<void(Nested& object)>& read);

// The whole text as Qt's JSON types, or nothing when it is not strict JSON. Qt's types keep one
// value per key (a key given twice makes the text unreadable here) and no whole reals.
std::optional<QJsonValue> parse(const QByteArray& text, const Chunking& chunking = {});
// The same when the text is a JSON object; nothing for anything else.
std::optional<QJsonObject> parseObject(const QByteArray& text);

// Hands a value held as Qt's JSON types over the way read() hands over its values, so that
// records read from Qt's types and from a text go through the same rules.
void visit(const QJsonValue& value, ElementVisitor& visitor);
// Calls `visitor` with the members of `object` (in key order).
void forEachMember(const QJsonObject& object, MemberVisitor& visitor);

// The compact JSON text of a value (Qt's writer: keys sorted, whole reals without a point).
QString compactText(const QJsonValue& value);

} // namespace JsonReader
