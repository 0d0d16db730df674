/*
 * Turns one JSON value into one C++ value, or throws JsonReadError with the key and a short
 * reason. The exported rules differ in how they treat an absent or null value and a value of
 * another type. The checks they share sit in the unnamed namespace, where the failing helpers do
 * not return, so code after them can rely on the check having passed. Lists and objects are walked
 * through the value's `nested` reader, and an error raised inside a list gains its position on the
 * way up.
 */
#include "model/ReadRule.h"

#include "model/DateTimeUtils.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace ReadRule {

namespace {

using Type = Value::Type;

[[noreturn]] void fail(QAnyStringView key, const char* reason) {
    throw JsonReadError(key.toString(), QString::fromLatin1(reason));
}

// An absent or null value is reported as "missing" whatever `reason` says, so the error tells a
// gap from a wrong type.
[[noreturn]] void failMissingOr(const Value& v, QAnyStringView key, const char* reason) {
    fail(key, v.isNone() ? "missing" : reason);
}

// Callers check for Type::Integer first. The range is tested before the narrowing cast, so
// 2147483648 throws instead of turning into another number.
int fitting(const Value& v, QAnyStringView key) {
    if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max())
        fail(key, "integer out of range");
    return int(v.integer);
}

// Integers and reals come out as one type, so the flag rules treat 1 and 1.0 alike.
std::optional<double> number(const Value& v) {
    if (v.type == Type::Integer)
        return double(v.integer);
    if (v.type == Type::Real)
        return v.real;
    return std::nullopt;
}

QString realText(double d) {
    // A whole real keeps its point (127.0); very large whole reals read as the integer they are.
    if (std::isfinite(d) && std::trunc(d) == d) {
        // One fixed decimal keeps the point: 127.0 gives "127.0", where the 'g' format below would
        // drop it.
        if (std::fabs(d) < 9.0e15)
            return QString::number(d, 'f', 1);
        // The bound lies just under the qint64 limit of about 9.22e18, so the cast cannot
        // overflow; 1e16 gives "10000000000000000".
        if (std::fabs(d) < 9.2e18)
            return QString::number(qint64(d));
    }
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    // A form with an exponent, such as 1e+19, already reads as a real and gets no point;
    // infinities and NaN stay as they are.
    if (std::isfinite(d) && !s.contains(u'.') && !s.contains(u'e'))
        s += QStringLiteral(".0");
    return s;
}

} // namespace

QString lenientText(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return {};
    if (v.type != Type::String)
        fail(key, "not a text");
    return v.takeText();
}

QString requiredText(const Value& v, QAnyStringView key) {
    if (v.type != Type::String)
        failMissingOr(v, key, "not a text");
    return v.takeText();
}

std::optional<QString> optionalText(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return std::nullopt;
    if (v.type != Type::String)
        fail(key, "not a text");
    return v.takeText();
}

QString textForm(const Value& v, QAnyStringView) {
    switch (v.type) {
    case Type::Absent:
    case Type::Null:
        return QStringLiteral("null");
    case Type::String:
        return v.text();
    case Type::Bool:
        return v.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Integer:
        return v.integerText();
    case Type::Real:
        return realText(v.real);
    case Type::Array:
    case Type::Object:
        return JsonReader::compactText(v.nested->toQt());
    }
    return {};
}

QString textFormKeepEmpty(const Value& v, QAnyStringView key) {
    if (v.type == Type::String && v.utf8.empty())
        return {};
    return textForm(v, key);
}

QString textFormOrEmpty(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return {};
    return textForm(v, key);
}

std::optional<QString> optionalTextForm(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return std::nullopt;
    return textForm(v, key);
}

int requiredInt(const Value& v, QAnyStringView key) {
    if (v.type != Type::Integer)
        failMissingOr(v, key, "not an integer");
    return fitting(v, key);
}

int intOrZero(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return 0;
    if (v.type != Type::Integer)
        fail(key, "not an integer");
    return fitting(v, key);
}

std::optional<int> optionalInt(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return std::nullopt;
    if (v.type != Type::Integer)
        fail(key, "not an integer");
    return fitting(v, key);
}

// A text goes through toInt: "12" reads as 12, while "12a", an empty text or a number too large
// for int leaves `ok` false and ends in the error below. A real is refused even when whole, so
// 12.0 fails.
int intFromTextForm(const Value& v, QAnyStringView key) {
    if (v.type == Type::Integer)
        return fitting(v, key);
    if (v.type == Type::String) {
        bool ok = false;
        const int n = v.text().toInt(&ok);
        if (ok)
            return n;
    }
    failMissingOr(v, key, "not an integer");
}

QString time(const Value& v, QAnyStringView key) {
    if (v.isNone())
        return {};
    if (v.type != Type::String)
        fail(key, "not a text");
    try {
        // Whatever std::exception the conversion throws leaves as a JsonReadError naming the key,
        // so callers have one error type to handle.
        return DateTimeUtils::formatToKST(v.utf8);
    } catch (const std::exception& e) {
        throw JsonReadError(key.toString(), QString::fromUtf8(e.what()));
    }
}

bool requiredBool(const Value& v, QAnyStringView key) {
    if (v.type != Type::Bool)
        failMissingOr(v, key, "not a boolean");
    return v.boolean;
}

bool flagUnlessZero(const Value& v, QAnyStringView) {
    if (v.type == Type::Bool)
        return v.boolean;
    // The text is compared as it stands: "0" is false, but "00", "0.0" and the empty text are
    // true.
    if (v.type == Type::String)
        return v.utf8 != "0";
    if (const auto n = number(v))
        return *n != 0;
    return true;
}

bool flagIfNumberOne(const Value& v, QAnyStringView) {
    if (v.type == Type::Bool)
        return v.boolean;
    // An empty optional never equals 1.0, so texts, lists, objects and absent values give false
    // without a test of their own.
    return number(v) == 1.0;
}

bool flagIfOne(const Value& v, QAnyStringView) {
    if (v.type == Type::Bool)
        return v.boolean;
    if (v.type == Type::String)
        return v.utf8 == "1";
    return number(v) == 1.0;
}

bool flagOnlyNumberOne(const Value& v, QAnyStringView) {
    return number(v) == 1.0;
}

void forEachElement(const Value& v, QAnyStringView key, bool allowMissing,
                    const std::function<void(const Value& element)>& read) {
    if (allowMissing && v.isNone())
        return;
    if (v.type != Type::Array)
        failMissingOr(v, key, "not a list");
    struct Elements final : JsonReader::ElementVisitor {
        // Held by reference, which is enough because the visitor lives only for this one call.
        const std::function<void(const Value&)>& read;
        qsizetype index = 0;
        explicit Elements(const std::function<void(const Value&)>& r) : read(r) {}
        void element(const Value& element) override {
            try {
                read(element);
            } catch (const JsonReadError& e) {
                // With index 3, an inner error on "NO" becomes "[3].NO", and an error without a
                // key becomes "[3]". Nested lists build longer paths this way, one level at a
                // time.
                throw JsonReadError(QStringLiteral("[%1]").arg(index) +
                                        (e.key().isEmpty() ? QString() : u'.' + e.key()),
                                    e.reason());
            }
            // Advanced only after a successful read, so the handler above sees the zero-based
            // position of the element that failed.
            ++index;
        }
    } elements(read);
    v.nested->forEachElement(elements);
}

JsonReader::Nested& object(const Value& v, QAnyStringView key) {
    if (v.type != Type::Object)
        failMissingOr(v, key, "not an object");
    return *v.nested;
}

} // namespace ReadRule
