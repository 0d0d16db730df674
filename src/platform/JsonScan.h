#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <exception>
#include <vector>

// A one-pass reader for the plain JSON the server writes, for replies too large to go through
// QJsonDocument at an acceptable cost (an order list of tens of thousands of rows). It reads
// objects in place, without building a document: values are views into the text, turned into
// QString only when a record asks for them.
//
// It accepts only a strict subset of JSON and throws Unsupported for anything else: numbers other
// than integers of at most 15 digits, strings that are not valid UTF-8 or hold raw control
// characters, \u escapes of surrogates, escapes in keys, a leading byte-order mark, nesting
// deeper than 64. A caller then reads the text with JsonText::parseJson, which handles all of
// JSON, so what this reader accepts it must read exactly as that path does.
namespace JsonScan {

class Unsupported : public std::exception {
public:
    const char* what() const noexcept override { return "outside the plain JSON read in place"; }
};

enum class Type { Null, Bool, Integer, String, Array, Object };

// One JSON value as a view into the text, which must outlive it.
struct Value {
    Type type = Type::Null;
    // String: the characters between the quotes; Array and Object: from the bracket to the
    // closing bracket included.
    const char* begin = nullptr;
    const char* end = nullptr;
    qint64 integer = 0;   // Integer; Bool: 1 for true
    bool escaped = false; // String holding escape sequences

    bool isNull() const { return type == Type::Null; }
    bool isString() const { return type == Type::String; }
    bool isEmptyString() const { return type == Type::String && begin == end; }
    // The string's text (escapes decoded).
    QString toString() const;
    // The string is exactly `latin1` (no escapes involved).
    bool equals(const char* latin1, qsizetype size) const;
};

// Skips white space; returns the first other position (or `end`).
const char* skipSpace(const char* p, const char* end);
// Reads the value at `p` (after white space), validating nested values, and moves `p` past it.
Value scanValue(const char*& p, const char* end, int depth = 0);

// Texts that recur across the rows of a list ("0", a payment method, a branch name) are made once
// and shared, which saves an allocation each time and memory for as long as the rows live. Short
// texts only; each slot keeps the last text that hashed to it. The slots point into the JSON
// text, so a cache serves the reading of one text only.
class TextCache {
public:
    // Sized for a JSON text of `textSize` bytes: a short reply gets a small table.
    explicit TextCache(qsizetype textSize);
    QString text(const Value& value);

private:
    struct Slot {
        const char* bytes = nullptr;
        qsizetype size = 0;
        QString text;
    };
    std::vector<Slot> m_slots;
};

// The members of one object, found by key. A key given twice keeps its last value, as
// QJsonDocument does.
class Object {
public:
    // Reads the object at `p` ('{' after white space) and moves `p` past its '}'.
    void scan(const char*& p, const char* end, int depth = 0);
    // Reads an object value found earlier.
    void scan(const Value& value);
    // The member's value, or nullptr when the key is absent.
    const Value* find(QStringView key) const;
    // A string value's text, shared through `cache` when one is set.
    QString text(const Value& value) const {
        return m_cache ? m_cache->text(value) : value.toString();
    }
    void setTextCache(TextCache* cache) { m_cache = cache; }

private:
    struct Entry {
        const char* key;
        qsizetype keySize;
        quint32 hash;
        Value value;
    };
    void index();
    static bool matches(const Entry& e, QStringView key);

    std::vector<Entry> m_entries;
    std::vector<qint16> m_slots; // open addressing over m_entries, -1 = empty
    TextCache* m_cache = nullptr;
    bool m_hasDuplicates = false;
    mutable size_t m_hint = 0; // the member after the one found last
};

// Calls `visit(const Value&)` for each element of an array value, in order.
template <typename Visit> void forEachElement(const Value& array, Visit visit) {
    const char* p = array.begin + 1;
    const char* end = array.end;
    p = skipSpace(p, end);
    if (*p == ']')
        return;
    for (;;) {
        const Value element = scanValue(p, end, 1);
        visit(element);
        p = skipSpace(p, end);
        if (*p == ',') {
            ++p;
            continue;
        }
        return; // ']': the array was validated when it was scanned
    }
}

} // namespace JsonScan
