#include "platform/JsonReader.h"

#include "platform/HttpResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <simdjson.h>
#include <string>
#include <utility>
#include <vector>

namespace JsonReader {

namespace {
// A text's bytes as a string, every character kept: QString::fromUtf8 drops a leading U+FEFF, which
// would make "\ufeffregi_user_id" the key "regi_user_id" and change texts.
QString utf8Text(const char* bytes, qsizetype size) {
    if (size >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF')
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom)
            .decode(QByteArrayView(bytes, size));
    return QString::fromUtf8(bytes, size);
}
} // namespace

// Texts that recur across the rows of a list ("0", a payment method, a branch name) are made once
// and shared, which saves an allocation each time and memory for as long as the rows live. Texts
// up to 64 bytes only; each slot keeps the bytes of the last text that hashed to it.
class TextCache {
public:
    explicit TextCache(qsizetype textSize) {
        size_t count = 64;
        while (count < 4096 && qsizetype(count) * 256 < textSize)
            count *= 2;
        m_slots.resize(count);
    }

    // A text is kept from the second time its slot meets it: a text met once (a phone number,
    // a time) costs no more than without the cache.
    QString text(std::string_view s) {
        const qsizetype size = qsizetype(s.size());
        if (size == 0)
            return {};
        if (size > kLongest)
            return utf8Text(s.data(), size);
        quint32 h = 2166136261u;
        for (const char c : s)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        Slot& slot = m_slots[h & (m_slots.size() - 1)];
        if (slot.size == size && std::memcmp(slot.bytes, s.data(), size_t(size)) == 0) {
            if (slot.text.isNull())
                slot.text = utf8Text(s.data(), size);
            return slot.text;
        }
        if (!slot.text.isNull())
            slot.text = QString();
        std::memcpy(slot.bytes, s.data(), size_t(size));
        slot.size = size;
        return utf8Text(s.data(), size);
    }

private:
    static constexpr qsizetype kLongest = 64;
    struct Slot {
        char bytes[kLongest];
        qsizetype size = 0;
        QString text;
    };
    std::vector<Slot> m_slots;
};

namespace {

namespace dom = simdjson::dom;

[[noreturn]] void fail(simdjson::error_code error) {
    throw Unreadable(simdjson::error_message(error));
}

// Forwards the values of an object's members to a member visitor under their key.
class KeyedVisitor final : public ElementVisitor {
public:
    KeyedVisitor(MemberVisitor& to, std::string_view key) : m_to(to), m_key(key) {}
    void element(const Value& value) override { m_to.member(m_key, value); }

private:
    MemberVisitor& m_to;
    std::string_view m_key;
};

// Runs a visitor over the values of an array or object until it fails, then only checks the
// rest, so that the text is always read to its end and the failure is raised afterwards.
// A text that is not JSON stops the reading at once.
class WalkToEnd {
public:
    template <typename Visit, typename Check> void run(Visit visit, Check check) {
        if (m_failure) {
            check();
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
    template <typename Visit> void run(Visit visit) {
        run(visit, [] {});
    }
    void rethrow() {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    std::exception_ptr m_failure;
};

// Each array or object can be walked once.
// Which of two values of one key the writer meant cannot be known, so an object that gives a
// key twice makes the text unreadable, whether or not anything reads that object.
template <typename Keys> void refuseKeyGivenTwice(Keys& keys) {
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
        throw Unreadable("key given twice");
}

void walkOnce(bool& walked, const char* twice) {
    if (walked)
        throw Unreadable(twice);
    walked = true;
}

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
        const QString name = utf8Text(key.data(), qsizetype(key.size()));
        // Qt's object keeps one value per key; the records refuse a key given twice, and so does
        // this path rather than keep one of the two silently.
        if (m_object->contains(name))
            throw Unreadable("key given twice");
        m_object->insert(name, build(value));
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
            return value.text();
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

} // namespace

QJsonValue Value::toQt() const {
    QtBuilder builder;
    builder.element(*this);
    return builder.result;
}

namespace {

QJsonValue qtValue(Nested& nested, Value::Type type) {
    Value v;
    v.type = type;
    v.nested = &nested;
    QtBuilder builder;
    builder.element(v);
    return builder.result;
}

// Parsers are kept per thread between readings, so that their buffers are allocated and paged in
// once; one that grew for a large text is let go, so that it does not hold its memory.
class ParserLease {
public:
    ParserLease() {
        if (!pool().empty()) {
            m_parser = std::move(pool().back());
            pool().pop_back();
        } else {
            m_parser = std::make_unique<dom::parser>();
        }
    }
    ~ParserLease() {
        if (m_parser->capacity() <= kKeptCapacity && pool().size() < 4)
            pool().push_back(std::move(m_parser));
    }
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;

    dom::parser& operator*() { return *m_parser; }
    dom::parser* operator->() { return m_parser.get(); }

private:
    static constexpr size_t kKeptCapacity = size_t(4) << 20;
    static std::vector<std::unique_ptr<dom::parser>>& pool() {
        thread_local std::vector<std::unique_ptr<dom::parser>> parsers;
        return parsers;
    }
    std::unique_ptr<dom::parser> m_parser;
};

// A text put together from pieces, with the padding the parser reads past its end.
class PaddedText {
public:
    template <typename... Pieces> std::string_view assign(const Pieces&... pieces) {
        const size_t size = (std::string_view(pieces).size() + ...);
        if (m_bytes.size() < size + simdjson::SIMDJSON_PADDING)
            m_bytes.resize(size + simdjson::SIMDJSON_PADDING);
        char* at = m_bytes.data();
        ((at = std::copy_n(std::string_view(pieces).data(), std::string_view(pieces).size(), at)),
         ...);
        return {m_bytes.data(), size};
    }

private:
    std::vector<char> m_bytes;
};

// `padded` is followed by the padding the parser may read.
dom::element parseWith(dom::parser& parser, std::string_view padded) {
    dom::element root;
    if (const simdjson::error_code error =
            parser.parse(padded.data(), padded.size(), false).get(root))
        fail(error);
    return root;
}

// Whether a number of `text` is a real too small for a double that the parser read as 0 (1e-400):
// a zero whose digits are not all zeros. Looked for only once a real 0 is met, which is rare.
bool hasUnderflowingReal(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            for (++p; p < end && *p != '"'; ++p)
                if (*p == '\\')
                    ++p;
            ++p;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            ++p;
            continue;
        }
        const char* const start = p;
        bool nonZeroDigit = false;
        bool exponent = false;
        for (; p < end && (std::strchr("+-.eE0123456789", *p) != nullptr && *p != '\0'); ++p) {
            if (*p == 'e' || *p == 'E')
                exponent = true;
            else if (!exponent && *p >= '1' && *p <= '9')
                nonZeroDigit = true;
        }
        if (!nonZeroDigit)
            continue;
        double value = 0;
        const auto [rest, error] = std::from_chars(start, p, value);
        if (error == std::errc::result_out_of_range || (error == std::errc() && value == 0))
            return true;
    }
    return false;
}

// One reading of a text: hands each value over as it is met.
class Pass {
public:
    explicit Pass(std::string_view text) : m_text(text), m_texts(qsizetype(text.size())) {}

    void hand(dom::element element, ElementVisitor& visitor);

private:
    using Keys = QVarLengthArray<std::string_view, 128>;

    // The keys of a walked object, in the order given, at its depth below the top value.
    void checkKeys(const Keys& keys, size_t depth);

    // What no visitor walked is held to the same rules as what one did: its reals within a
    // double's range, its integers within 64 bits and no key of its objects given twice. So
    // a value no record reads makes the text unreadable here just as in Qt's types.
    void checkUnread(dom::element element);

    class ArrayNested;
    class ObjectNested;

    // The parser reads a real below a double's range as 0; the reader promises a real within it.
    void checkZeroReal() {
        if (m_zeroRealChecked)
            return;
        if (hasUnderflowingReal(m_text))
            throw Unreadable("real out of range");
        m_zeroRealChecked = true;
    }

    std::string_view m_text;
    TextCache m_texts;
    bool m_zeroRealChecked = false;
    size_t m_depth = 0; // of the object being walked
    // The rows of a list give the same keys in the same order: the keys of the last object at
    // each depth found to give no key twice, so that the next alike one needs no sorting.
    std::vector<std::vector<std::string>> m_uniqueKeys;
};

class Pass::ArrayNested final : public Nested {
public:
    ArrayNested(Pass& pass, dom::array array) : m_pass(pass), m_array(array) {}

    void forEachMember(MemberVisitor&) override { throw Unreadable("not an object"); }
    void forEachElement(ElementVisitor& visitor) override {
        walkOnce(m_walked, "array walked twice");
        WalkToEnd walk;
        for (const dom::element element : m_array)
            walk.run([&] { m_pass.hand(element, visitor); });
        walk.rethrow();
    }
    QJsonValue toQt() override { return qtValue(*this, Value::Type::Array); }
    bool walked() const { return m_walked; }

private:
    Pass& m_pass;
    dom::array m_array;
    bool m_walked = false;
};

class Pass::ObjectNested final : public Nested {
public:
    ObjectNested(Pass& pass, dom::object object) : m_pass(pass), m_object(object) {}

    void forEachMember(MemberVisitor& visitor) override {
        walkOnce(m_walked, "object walked twice");
        WalkToEnd walk;
        Keys keys;
        const size_t depth = m_pass.m_depth++;
        for (const dom::key_value_pair member : m_object) {
            keys.append(member.key);
            KeyedVisitor keyed(visitor, member.key);
            walk.run([&] { m_pass.hand(member.value, keyed); });
        }
        m_pass.m_depth = depth;
        walk.rethrow();
        m_pass.checkKeys(keys, depth);
    }
    void forEachElement(ElementVisitor&) override { throw Unreadable("not an array"); }
    QJsonValue toQt() override { return qtValue(*this, Value::Type::Object); }
    bool walked() const { return m_walked; }

private:
    Pass& m_pass;
    dom::object m_object;
    bool m_walked = false;
};

void Pass::checkKeys(const Keys& keys, size_t depth) {
    if (m_uniqueKeys.size() <= depth)
        m_uniqueKeys.resize(depth + 1);
    std::vector<std::string>& last = m_uniqueKeys[depth];
    if (std::equal(keys.begin(), keys.end(), last.begin(), last.end()))
        return;
    Keys sorted = keys;
    refuseKeyGivenTwice(sorted);
    last.assign(keys.begin(), keys.end());
}

void Pass::checkUnread(dom::element element) {
    switch (element.type()) {
    case dom::element_type::OBJECT: {
        Keys keys;
        // Named first: a range taken from the temporary result would outlive it.
        const dom::object object = element.get_object().value_unsafe();
        for (const dom::key_value_pair member : object) {
            keys.append(member.key);
            checkUnread(member.value);
        }
        refuseKeyGivenTwice(keys);
        return;
    }
    case dom::element_type::ARRAY: {
        const dom::array array = element.get_array().value_unsafe();
        for (const dom::element inner : array)
            checkUnread(inner);
        return;
    }
    case dom::element_type::UINT64:
        throw Unreadable("integer out of range");
    case dom::element_type::DOUBLE: {
        const double real = element.get_double().value_unsafe();
        if (!std::isfinite(real))
            throw Unreadable("real out of range");
        if (real == 0)
            checkZeroReal();
        return;
    }
    case dom::element_type::STRING:
    case dom::element_type::INT64:
    case dom::element_type::BOOL:
    case dom::element_type::NULL_VALUE:
        return;
    }
}

void Pass::hand(dom::element element, ElementVisitor& visitor) {
    Value v;
    switch (element.type()) {
    case dom::element_type::OBJECT: {
        ObjectNested object(*this, element.get_object().value_unsafe());
        v.type = Value::Type::Object;
        v.nested = &object;
        visitor.element(v);
        if (!object.walked())
            checkUnread(element);
        return;
    }
    case dom::element_type::ARRAY: {
        ArrayNested array(*this, element.get_array().value_unsafe());
        v.type = Value::Type::Array;
        v.nested = &array;
        visitor.element(v);
        if (!array.walked())
            checkUnread(element);
        return;
    }
    case dom::element_type::STRING:
        visitor.element(Value::ofText(element.get_string().value_unsafe(), &m_texts));
        return;
    case dom::element_type::INT64:
        visitor.element(Value::ofInteger(element.get_int64().value_unsafe(), &m_texts));
        return;
    case dom::element_type::UINT64:
        throw Unreadable("integer out of range");
    case dom::element_type::DOUBLE:
        v.type = Value::Type::Real;
        v.real = element.get_double().value_unsafe();
        if (!std::isfinite(v.real))
            throw Unreadable("real out of range");
        if (v.real == 0)
            checkZeroReal();
        break;
    case dom::element_type::BOOL:
        v.type = Value::Type::Bool;
        v.boolean = element.get_bool().value_unsafe();
        break;
    case dom::element_type::NULL_VALUE:
        v.type = Value::Type::Null;
        break;
    }
    visitor.element(v);
}

// Reading a large text in pieces. The parser's index and tape take several bytes for every byte
// of the text, so a list of tens of thousands of rows is not parsed as one document: the
// members of the top object around its first list are parsed as a small document of their own,
// and the list's elements in pieces of about `Chunking::bytes`, each parsed as a list of its own.
// Every byte of the text is parsed in one of these documents, except the commas between the
// pieces, which are checked to be commas; so the reading is exactly as strict as a whole one.
//
// A piece must end where an element of the list ends. A piece is taken from the start of an
// element to a comma (or the closing bracket) that follows a closing brace; if the piece parses
// as a list, its end is such a place: the piece starts outside any text, so the parser sees the
// same texts and the same nesting as in the whole text. When the guess does not parse, the end
// is looked for by a plain scan that follows texts and nesting.
namespace scan {

const char* skipSpace(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

// Just past the text starting with the quote at `p`, or nullptr.
const char* skipText(const char* p, const char* end) {
    for (++p; p < end; ++p) {
        if (*p == '\\')
            ++p;
        else if (*p == '"')
            return p + 1;
    }
    return nullptr;
}

// The first comma at the nesting level of `p` at or after `from`, or the bracket or brace that
// closes that level; nullptr when the text ends first.
const char* levelEnd(const char* p, const char* from, const char* end) {
    int depth = 0;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            p = skipText(p, end);
            if (!p)
                return nullptr;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                return p;
            --depth;
        } else if (c == ',' && depth == 0 && p >= from) {
            return p;
        }
        ++p;
    }
    return nullptr;
}

// The opening bracket of the first member of the top object whose value is a list, or nullptr.
const char* firstList(const char* p, const char* end) {
    p = skipSpace(p, end);
    if (p == end || *p != '{')
        return nullptr;
    for (;;) {
        p = skipSpace(p + 1, end);
        if (p == end || *p != '"')
            return nullptr;
        p = skipText(p, end);
        if (!p)
            return nullptr;
        p = skipSpace(p, end);
        if (p == end || *p != ':')
            return nullptr;
        p = skipSpace(p + 1, end);
        if (p == end)
            return nullptr;
        if (*p == '[')
            return p;
        p = levelEnd(p, p, end);
        if (!p || *p != ',')
            return nullptr;
    }
}

} // namespace scan

// The elements of a large list, parsed a piece at a time as they are walked.
class ChunkedArray final : public Nested {
public:
    ChunkedArray(Pass& pass, const char* open, const char* end, qsizetype pieceBytes)
        : m_pass(pass), m_next(open + 1), m_end(end),
          m_pieceBytes(std::max<qsizetype>(1, pieceBytes)) {
        const char* p = scan::skipSpace(m_next, m_end);
        if (p < m_end && *p == ']')
            m_close = p;
    }

    void forEachMember(MemberVisitor&) override { throw Unreadable("not an object"); }
    void forEachElement(ElementVisitor& visitor) override {
        walkOnce(m_walked, "array walked twice");
        WalkToEnd walk;
        while (!m_close) {
            const dom::array piece = nextPiece();
            for (const dom::element element : piece)
                walk.run([&] { m_pass.hand(element, visitor); });
        }
        walk.rethrow();
    }
    QJsonValue toQt() override { return qtValue(*this, Value::Type::Array); }

    // Checks what was not walked by the rules of what was; the closing bracket, from which the
    // text goes on.
    const char* finish() {
        if (!m_walked) {
            struct Ignore final : ElementVisitor {
                void element(const Value&) override {}
            } ignore;
            forEachElement(ignore);
        }
        while (!m_close)
            nextPiece();
        return m_close;
    }

private:
    dom::array nextPiece() {
        if (const char* guess = guessEnd()) {
            const std::string_view text = pieceText(guess);
            dom::element root;
            if (!m_parser->parse(text.data(), text.size(), false).get(root))
                return accept(root.get_array().value_unsafe(), guess);
        }
        const char* from = m_next + std::min(m_pieceBytes, qsizetype(m_end - m_next));
        const char* end = scan::levelEnd(m_next, from, m_end);
        if (!end || *end == '}')
            throw Unreadable("unclosed list");
        return accept(parseWith(*m_parser, pieceText(end)).get_array().value_unsafe(), end);
    }

    // Rows of a list are alike: where the first one starts with {"key": the next row probably
    // starts after the first }, {"key": that follows the piece's planned size.
    const char* guessEnd() {
        if (m_pieceBytes >= m_end - m_next)
            return nullptr;
        if (m_firstKey.empty())
            m_firstKey = firstKey();
        if (m_firstKey.empty())
            return nullptr;
        const char* p = m_next + m_pieceBytes;
        while (const void* hit =
                   memmem(p, size_t(m_end - p), m_firstKey.data(), m_firstKey.size())) {
            p = static_cast<const char*>(hit);
            const char* before = backOverSpace(p);
            if (*before == '{') {
                const char* comma = backOverSpace(before);
                if (*comma == ',' && comma > m_next && *backOverSpace(comma) == '}')
                    return comma;
            }
            ++p;
        }
        return nullptr;
    }

    // The first key of the first row with its quotes, when it needs no unescaping.
    std::string_view firstKey() const {
        const char* p = scan::skipSpace(m_next, m_end);
        if (p == m_end || *p != '{')
            return {};
        p = scan::skipSpace(p + 1, m_end);
        if (p == m_end || *p != '"')
            return {};
        const char* end = scan::skipText(p, m_end);
        if (!end || std::find(p, end, '\\') != end)
            return {};
        return std::string_view(p, size_t(end - p));
    }

    // The character before `p` and the blanks before it; the text before every key holds at
    // least the top object's opening brace.
    static const char* backOverSpace(const char* p) {
        do
            --p;
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t');
        return p;
    }

    // The elements from the next one up to `end`, as a list of their own.
    std::string_view pieceText(const char* end) {
        return m_text.assign(std::string_view("["), std::string_view(m_next, size_t(end - m_next)),
                             std::string_view("]"));
    }

    dom::array accept(dom::array piece, const char* end) {
        // A piece holds at least one element: "[1,]" is not a list.
        if (piece.size() == 0)
            throw Unreadable("missing list element");
        if (*end == ']')
            m_close = end;
        else
            m_next = end + 1;
        return piece;
    }

    Pass& m_pass;
    const char* m_next;
    const char* const m_end;
    const qsizetype m_pieceBytes;
    const char* m_close = nullptr;
    std::string_view m_firstKey;
    bool m_walked = false;
    ParserLease m_parser;
    PaddedText m_text;
};

// The top object of a large text whose first list is read in pieces.
class ChunkedObject final : public Nested {
public:
    ChunkedObject(Pass& pass, const QByteArray& text, const char* open, qsizetype pieceBytes)
        : m_pass(pass), m_text(text), m_open(open), m_pieceBytes(pieceBytes) {}

    void forEachMember(MemberVisitor& visitor) override {
        walkOnce(m_walked, "object walked twice");
        const char* const begin = m_text.constData();
        const char* const end = begin + m_text.size();
        WalkToEnd walk;
        // The members before and after the list are parsed apart: their keys are kept as copies.
        std::vector<std::string> keys;
        ChunkedArray list(m_pass, m_open, end, m_pieceBytes);
        // The members before the list, and the list's key.
        {
            ParserLease parser;
            PaddedText text;
            const dom::object before =
                parseWith(*parser, text.assign(std::string_view(begin, size_t(m_open - begin)),
                                               std::string_view("[]}")))
                    .get_object()
                    .value_unsafe();
            const size_t count = before.size();
            size_t i = 0;
            for (const dom::key_value_pair member : before) {
                keys.emplace_back(member.key);
                KeyedVisitor keyed(visitor, member.key);
                if (++i < count) {
                    walk.run([&] { m_pass.hand(member.value, keyed); });
                    continue;
                }
                // The stand-in for the list, as the scan found it.
                dom::array standIn;
                if (member.value.get_array().get(standIn) || standIn.size() != 0)
                    throw Unreadable("list not found");
                Value v;
                v.type = Value::Type::Array;
                v.nested = &list;
                walk.run([&] { keyed.element(v); });
                break;
            }
        }
        const char* const close = list.finish();
        // The members after it, behind a stand-in for the list.
        ParserLease parser;
        PaddedText text;
        const dom::object after =
            parseWith(*parser, text.assign(std::string_view("{\"\":[]"),
                                           std::string_view(close + 1, size_t(end - close - 1))))
                .get_object()
                .value_unsafe();
        bool standIn = true;
        for (const dom::key_value_pair member : after) {
            if (std::exchange(standIn, false))
                continue;
            keys.emplace_back(member.key);
            KeyedVisitor keyed(visitor, member.key);
            walk.run([&] { m_pass.hand(member.value, keyed); });
        }
        walk.rethrow();
        refuseKeyGivenTwice(keys);
    }
    void forEachElement(ElementVisitor&) override { throw Unreadable("not an array"); }
    QJsonValue toQt() override { return qtValue(*this, Value::Type::Object); }

    // Checks the whole text when it was not walked.
    void finish() {
        struct Ignore final : MemberVisitor {
            void member(std::string_view, const Value&) override {}
        } ignore;
        if (!m_walked)
            forEachMember(ignore);
    }

private:
    Pass& m_pass;
    const QByteArray& m_text;
    const char* const m_open;
    const qsizetype m_pieceBytes;
    bool m_walked = false;
};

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

const QString& Value::text() const {
    if (!m_made) {
        m_text = m_cache ? m_cache->text(utf8) : utf8Text(utf8.data(), qsizetype(utf8.size()));
        m_made = true;
    }
    return m_text;
}

QString Value::takeText() const {
    text();
    return std::move(m_text);
}

QString Value::integerText() const {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, integer).ptr;
    const std::string_view decimal(digits, size_t(end - digits));
    return m_cache ? m_cache->text(decimal) : QString::fromLatin1(digits, end - digits);
}

Value Value::ofText(std::string_view utf8, TextCache* cache) {
    Value v;
    v.type = Type::String;
    v.utf8 = utf8;
    v.m_cache = cache;
    return v;
}

Value Value::ofInteger(qint64 integer, TextCache* cache) {
    Value v;
    v.type = Type::Integer;
    v.integer = integer;
    v.m_cache = cache;
    return v;
}

Value Value::ofText(const QString& text, std::string_view utf8) {
    Value v;
    v.type = Type::String;
    v.utf8 = utf8;
    v.m_text = text;
    v.m_made = true;
    return v;
}

void read(const QByteArray& text, ElementVisitor& visitor, const Chunking& chunking) {
    Pass pass(std::string_view(text.constData(), size_t(text.size())));
    if (text.size() >= chunking.from) {
        const char* const begin = text.constData();
        if (const char* list = scan::firstList(begin, begin + text.size())) {
            ChunkedObject top(pass, text, list, chunking.bytes);
            Value v;
            v.type = Value::Type::Object;
            v.nested = &top;
            visitor.element(v);
            top.finish();
            return;
        }
    }
    // The parser may read up to 64 bytes past the end; copy the text only when they are not ours.
    PaddedText padded;
    std::string_view bytes(text.constData(), size_t(text.size()));
    if (!readsInPlace(text))
        bytes = padded.assign(bytes);
    ParserLease parser;
    pass.hand(parseWith(*parser, bytes), visitor);
}

bool readsInPlace(const QByteArray& text) {
    // A received body is made with this much room after it (see HttpResponse.h).
    static_assert(kBodyPadding >= qsizetype(simdjson::SIMDJSON_PADDING));
    // data_ptr() is only a view of the storage here: nothing is changed or detached.
    return const_cast<QByteArray&>(text).data_ptr().freeSpaceAtEnd() >=
           qsizetype(simdjson::SIMDJSON_PADDING);
}

bool readObject(const QByteArray& text, const std::function<void(Nested& object)>& read) {
    struct Top final : ElementVisitor {
        const std::function<void(Nested&)>& read;
        bool object = false;
        explicit Top(const std::function<void(Nested&)>& r) : read(r) {}
        void element(const Value& v) override {
            object = v.type == Value::Type::Object;
            if (object)
                read(*v.nested);
        }
    } top(read);
    try {
        JsonReader::read(text, top);
    } catch (const Unreadable&) {
        return false;
    }
    return top.object;
}

std::optional<QJsonValue> parse(const QByteArray& text, const Chunking& chunking) {
    QtBuilder builder;
    try {
        read(text, builder, chunking);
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
    case QJsonValue::String: {
        const QString text = value.toString();
        const QByteArray utf8 = text.toUtf8();
        visitor.element(
            Value::ofText(text, std::string_view(utf8.constData(), size_t(utf8.size()))));
        return;
    }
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
