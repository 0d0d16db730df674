/*
 * Walks JSON text with a cursor `p` that the scan functions move past what they accept.
 * scanValue() picks a reader by the first character; arrays and objects are checked by recursion
 * through scanContainer() and come back as their extent alone, so their contents are scanned again
 * when opened. Object::scan() opens one object: it lists the members, then index() builds the hash
 * table that find() searches. A refusal leaves the scan as an Unsupported exception, not as a
 * return value. TextCache works on the scanned strings and lets short ones share a QString.
 */
#include "platform/JsonScan.h"

#include <QByteArray>
#include <cstring>

namespace JsonScan {

namespace {

// The outermost container has depth 0, so depths 0 to 63 pass. The limit also bounds the recursion
// between scanValue() and scanContainer().
constexpr int kMaxDepth = 64;

// Being noreturn, it can end a branch of a function that must return a value.
[[noreturn]] void unsupported() {
    throw Unsupported();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits after "\u" at `p`; -1 when they are not.
int hexCode(const char* p, const char* end) {
    // Checked before the loop, which reads four bytes unconditionally.
    if (end - p < 4)
        return -1;
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = hexValue(p[i]);
        if (h < 0)
            return -1;
        code = code * 16 + h;
    }
    return code;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Validates one UTF-8 sequence of a non-ASCII character at `p` and returns its length. Only
// well-formed sequences of characters that are not noncharacters are taken; QJsonDocument then
// reads them exactly as QString::fromUtf8 does.
qsizetype utf8Sequence(const char* p, const char* end) {
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const qsizetype left = end - p;
    char32_t code = 0;
    qsizetype length = 0;
    // 0xC0 and 0xC1 could start nothing but overlong forms, and a lead byte above 0xF4 would pass
    // U+10FFFF, so neither has a branch.
    if (s[0] >= 0xC2 && s[0] <= 0xDF) {
        length = 2;
        code = s[0] & 0x1F;
    } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        length = 3;
        code = s[0] & 0x0F;
    } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        length = 4;
        code = s[0] & 0x07;
    } else {
        unsupported();
    }
    if (left < length)
        unsupported();
    for (qsizetype i = 1; i < length; ++i) {
        if (!isContinuation(char(s[i])))
            unsupported();
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (s[i] & 0x3F);
    }
    // Refuses overlong forms: E0 80 80 has the right shape but decodes to 0, below the 0x800 that
    // three bytes must reach.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        unsupported();
    // The mask finds the last two code points of every plane: 0x1FFFF & 0xFFFE is 0xFFFE, as is
    // 0x1FFFE & 0xFFFE.
    if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
        unsupported();
    return length;
}

// Expects `p` on the opening quote. The view it returns is the raw text, with escapes checked but
// not decoded; Value::toString() relies on that check and does none of its own.
Value scanString(const char*& p, const char* end) {
    Value v;
    v.type = Type::String;
    ++p; // the opening quote
    v.begin = p;
    // JsonText::parseJson marks whole real numbers with this private-use character at the start
    // of a text; a text that really begins with it is left to that path.
    if (end - p >= 3 && std::memcmp(p, "\xEE\x80\x80", 3) == 0)
        unsupported();
    for (;;) {
        if (p == end)
            unsupported();
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            v.end = p;
            ++p;
            return v;
        }
        if (c == '\\') {
            v.escaped = true;
            if (++p == end)
                unsupported();
            switch (*p) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                ++p;
                break;
            case 'u': {
                // `p` is on the 'u' here. Surrogates are refused even in valid pairs, so a decoded
                // escape never needs more than three UTF-8 bytes.
                const int code = hexCode(p + 1, end);
                if (code < 0 || (code >= 0xD800 && code <= 0xDFFF))
                    unsupported();
                // The marker character written as an escape at the start: as above.
                if (code == 0xE000 && p - 1 == v.begin)
                    unsupported();
                // The 'u' and its four digits.
                p += 5;
                break;
            }
            default:
                unsupported();
            }
        } else if (c < 0x20) {
            unsupported();
        } else if (c < 0x80) {
            ++p;
        } else if (end - p >= 3 && c >= 0xE1 && c <= 0xED && isContinuation(p[1]) &&
                   isContinuation(p[2]) && (c != 0xED || static_cast<unsigned char>(p[1]) < 0xA0)) {
            // A character of U+1000 to U+D7FF, Hangul among them: well formed, and no surrogate
            // or noncharacter lives there.
            p += 3;
        } else {
            p += utf8Sequence(p, end);
        }
    }
}

// Expects `p` on a digit or a minus sign. What follows the digits is left to the caller: in
// "[12x]" scanContainer() refuses the 'x'.
Value scanNumber(const char*& p, const char* end) {
    Value v;
    v.type = Type::Integer;
    v.begin = p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (p == end || !isDigit(*p))
        unsupported();
    const char* digits = p;
    if (*p == '0') {
        ++p;
        // "-0" and leading zeros are left to the general reader.
        if (negative || (p != end && isDigit(*p)))
            unsupported();
    } else {
        while (p != end && isDigit(*p))
            ++p;
    }
    // Fifteen digits stay below 10^15, so the sum below cannot overflow a qint64, and a double
    // could hold the value exactly.
    if (p - digits > 15)
        unsupported();
    if (p != end && (*p == '.' || *p == 'e' || *p == 'E'))
        unsupported(); // real numbers: the general reader keeps their written form
    qint64 value = 0;
    for (const char* d = digits; d != p; ++d)
        value = value * 10 + (*d - '0');
    v.integer = negative ? -value : value;
    v.end = p;
    return v;
}

// Compares just the word's own bytes; a stray character after it is met by whoever scans on.
bool literal(const char*& p, const char* end, const char* word, qsizetype size) {
    if (end - p < size || std::memcmp(p, word, size) != 0)
        return false;
    p += size;
    return true;
}

// Validates the contents and drops the values; the caller takes the extent from where `p` stops.
// Keys with escapes pass here and are refused when Object::scan() opens the object.
void scanContainer(const char*& p, const char* end, int depth, bool object) {
    if (depth >= kMaxDepth)
        unsupported();
    const char close = object ? '}' : ']';
    ++p;
    p = skipSpace(p, end);
    if (p != end && *p == close) {
        ++p;
        return;
    }
    for (;;) {
        if (object) {
            p = skipSpace(p, end);
            if (p == end || *p != '"')
                unsupported();
            scanString(p, end);
            p = skipSpace(p, end);
            if (p == end || *p != ':')
                unsupported();
            ++p;
        }
        scanValue(p, end, depth + 1);
        p = skipSpace(p, end);
        if (p == end)
            unsupported();
        if (*p == ',') {
            ++p;
            // A closing bracket right after a comma is refused, because the next round demands a
            // key or a value: "[1,]" fails in scanValue().
            continue;
        }
        if (*p != close)
            unsupported();
        ++p;
        return;
    }
}

// find() repeats this computation on the key it is given, so the constants and the order of steps
// must stay the same in both. The product wraps modulo 2^32.
quint32 hashBytes(const char* p, qsizetype size) {
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < size; ++i)
        h = (h ^ static_cast<unsigned char>(p[i])) * 16777619u;
    return h;
}

// `code` comes from four hex digits that scanString() accepted, so it is at most 0xFFFF and no
// surrogate. For example 0xE9 becomes C3 A9.
void appendUtf8(QByteArray& out, int code) {
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

} // namespace

const char* skipSpace(const char* p, const char* end) {
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

Value scanValue(const char*& p, const char* end, int depth) {
    p = skipSpace(p, end);
    if (p == end)
        unsupported();
    Value v;
    switch (*p) {
    case '"':
        return scanString(p, end);
    case '{':
    case '[':
        // Type and start are taken before scanContainer() moves `p`; afterwards `p` is one past
        // the closing bracket, which makes that bracket part of the view.
        v.type = *p == '{' ? Type::Object : Type::Array;
        v.begin = p;
        scanContainer(p, end, depth, v.type == Type::Object);
        v.end = p;
        return v;
    case 't':
        v.type = Type::Bool;
        v.integer = 1;
        if (!literal(p, end, "true", 4))
            unsupported();
        return v;
    case 'f':
        v.type = Type::Bool;
        if (!literal(p, end, "false", 5))
            unsupported();
        return v;
    case 'n':
        if (!literal(p, end, "null", 4))
            unsupported();
        // `v` still has its default type, Null.
        return v;
    default:
        if (*p == '-' || isDigit(*p))
            return scanNumber(p, end);
        unsupported();
    }
}

// Gives a null QString for other types. Escapes are decoded into UTF-8 first, so that raw
// multi-byte characters can be copied byte by byte and converted together at the end.
QString Value::toString() const {
    if (type != Type::String)
        return {};
    if (!escaped)
        return QString::fromUtf8(begin, end - begin);
    QByteArray text;
    text.reserve(end - begin);
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\\') {
            text.append(*p);
            continue;
        }
        // No bounds check is needed: scanString() accepted a backslash only with a complete escape
        // behind it.
        ++p;
        switch (*p) {
        case 'b':
            text.append('\b');
            break;
        case 'f':
            text.append('\f');
            break;
        case 'n':
            text.append('\n');
            break;
        case 'r':
            text.append('\r');
            break;
        case 't':
            text.append('\t');
            break;
        case 'u':
            appendUtf8(text, hexCode(p + 1, end));
            // Stops on the last hex digit; the loop's own step moves past it.
            p += 4;
            break;
        default: // '"', '\\', '/'
            text.append(*p);
            break;
        }
    }
    return QString::fromUtf8(text);
}

TextCache::TextCache(qsizetype textSize) {
    size_t count = 64;
    // Doubling keeps the count a power of two, which the mask in text() needs. A text of 100000
    // bytes gets 512 slots, since 256 * 256 is 65536 and 512 * 256 is 131072.
    while (count < 4096 && qsizetype(count) * 256 < textSize)
        count *= 2;
    m_slots.resize(count);
}

QString TextCache::text(const Value& value) {
    const qsizetype size = value.end - value.begin;
    // Size 0 marks an unused slot, so an empty string must not reach the table. Escaped strings
    // stay out because their bytes are not their text.
    if (value.type != Type::String || value.escaped || size == 0 || size > 24)
        return value.toString();
    Slot& slot = m_slots[hashBytes(value.begin, size) & (m_slots.size() - 1)];
    // Comparing sizes first keeps memcmp away from the null pointer of an unused slot. A different
    // text with the same slot simply replaces the old one.
    if (slot.size != size || std::memcmp(slot.bytes, value.begin, size) != 0) {
        slot.text = value.toString();
        slot.bytes = value.begin;
        slot.size = size;
    }
    return slot.text;
}

// Compares raw bytes, so a string written with an escape is unequal even if it decodes to the same
// characters.
bool Value::equals(const char* latin1, qsizetype size) const {
    return type == Type::String && !escaped && end - begin == size &&
           std::memcmp(begin, latin1, size) == 0;
}

void Object::scan(const char*& p, const char* end, int depth) {
    if (depth >= kMaxDepth)
        unsupported();
    // Scanning again reuses the vector's storage, so pointers that find() returned for the
    // previous object must no longer be used.
    m_entries.clear();
    p = skipSpace(p, end);
    if (p == end || *p != '{')
        unsupported();
    ++p;
    p = skipSpace(p, end);
    if (p != end && *p == '}') {
        ++p;
        // An empty object is indexed too, or the table would still describe the object scanned
        // before.
        index();
        return;
    }
    for (;;) {
        p = skipSpace(p, end);
        if (p == end || *p != '"')
            unsupported();
        const Value key = scanString(p, end);
        // Keys are hashed and compared as raw bytes, so an escaped spelling would not be found
        // under its decoded name.
        if (key.escaped)
            unsupported();
        p = skipSpace(p, end);
        if (p == end || *p != ':')
            unsupported();
        ++p;
        const qsizetype keySize = key.end - key.begin;
        m_entries.push_back(
            {key.begin, keySize, hashBytes(key.begin, keySize), scanValue(p, end, depth + 1)});
        p = skipSpace(p, end);
        if (p == end)
            unsupported();
        if (*p == ',') {
            ++p;
            continue;
        }
        if (*p != '}')
            unsupported();
        ++p;
        index();
        return;
    }
}

void Object::scan(const Value& value) {
    if (value.type != Type::Object)
        unsupported();
    const char* p = value.begin;
    scan(p, value.end, 1);
}

void Object::index() {
    // Positions are stored as qint16, so the member count must stay well within 32767.
    if (m_entries.size() > 8000)
        unsupported();
    size_t capacity = 16;
    // At most half the slots are filled, so probing always meets an empty one and ends. Nine
    // members get 32 slots.
    while (capacity < m_entries.size() * 2)
        capacity *= 2;
    m_slots.assign(capacity, -1);
    m_hasDuplicates = false;
    m_hint = 0;
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        size_t slot = e.hash & mask;
        for (;;) {
            const qint16 taken = m_slots[slot];
            if (taken < 0) {
                m_slots[slot] = qint16(i);
                break;
            }
            const Entry& other = m_entries[size_t(taken)];
            if (other.keySize == e.keySize && std::memcmp(other.key, e.key, e.keySize) == 0) {
                // The earlier member stays in m_entries but can no longer be reached through the
                // table.
                m_slots[slot] = qint16(i); // the later member wins
                m_hasDuplicates = true;
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
}

// Compares bytes with UTF-16 units, which agree for ASCII alone; a key with any other character
// never matches here.
bool Object::matches(const Entry& e, QStringView key) {
    if (e.keySize != key.size())
        return false;
    for (qsizetype i = 0; i < e.keySize; ++i) {
        const char16_t c = key.at(i).unicode();
        if (c >= 0x80 || c != static_cast<unsigned char>(e.key[i]))
            return false;
    }
    return true;
}

const Value* Object::find(QStringView key) const {
    // No object has been indexed yet.
    if (m_slots.empty())
        return nullptr;
    // Records ask for their keys mostly in the order the server writes them: try the member after
    // the one found last before hashing. With a key given twice the table alone decides.
    if (!m_hasDuplicates && m_hint < m_entries.size() && matches(m_entries[m_hint], key))
        return &m_entries[m_hint++].value;
    quint32 hash = 2166136261u;
    for (const QChar ch : key) {
        const char16_t c = ch.unicode();
        if (c >= 0x80) {
            // Keys of the records are ASCII; any other key is compared the long way.
            const QByteArray utf8 = key.toUtf8();
            const Value* found = nullptr;
            for (const Entry& e : m_entries)
                if (e.keySize == utf8.size() &&
                    std::memcmp(e.key, utf8.constData(), e.keySize) == 0)
                    found = &e.value;
            return found;
        }
        hash = (hash ^ c) * 16777619u;
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qint16 taken = m_slots[slot];
        // An empty slot ends the probe run, so the key is absent. The hint stays as it was, and a
        // missing optional member does not spoil the next lookup.
        if (taken < 0)
            return nullptr;
        const Entry& e = m_entries[size_t(taken)];
        if (matches(e, key)) {
            m_hint = size_t(taken) + 1;
            return &e.value;
        }
    }
}

} // namespace JsonScan
