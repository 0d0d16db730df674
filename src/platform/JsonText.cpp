/*
 * Gets whole reals such as 127.0 through Qt's JSON types, which would store them as integers.
 * Before Qt parses the text, each such number outside a string is rewritten as a string that
 * starts with a marker character. The readers then look for that marker: one gives a double, one
 * the digits as sent, and one rebuilds a whole value with ordinary numbers. All of them rest on
 * the same marker test, so writing and recognising it must change together.
 */
#include "platform/JsonText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace JsonText {

namespace {
// A private-use character cannot begin a real server text by accident in practice, and the
// marked value is never shown: JsonRead turns it back into a number's text form.
constexpr char16_t kMarker = u'\uE000';
const QByteArray kMarkerUtf8 = QString(QChar(kMarker)).toUtf8();

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Rewrites every whole real (127.0, 1e2) outside strings into "\uE000127.0". Returns false
// when there is nothing to rewrite, which is the usual case, so the text is parsed as it is.
bool markWholeReals(const QByteArray& in, QByteArray& out) {
    bool changed = false;
    bool inString = false;
    // Input before this index is already in `out`; it moves only when a token is replaced.
    qsizetype copied = 0;
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in.at(i);
        if (inString) {
            // An escape hides the next byte, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (!(c == '-' || (c >= '0' && c <= '9')))
            continue;
        qsizetype j = i;
        bool real = false;
        while (j < n && isNumberChar(in.at(j))) {
            const char d = in.at(j);
            real = real || d == '.' || d == 'e' || d == 'E';
            ++j;
        }
        if (real) {
            const QByteArray token = in.mid(i, j - i);
            bool ok = false;
            const double value = token.toDouble(&ok);
            // Only whole values are marked: 1e2 is 100 and qualifies, 1.5 truncates to 1 and stays
            // a number. Below this bound a double holds every integer exactly.
            if (ok && std::isfinite(value) && std::trunc(value) == value &&
                std::fabs(value) < 9.0e15) {
                // For {"a":127.0} the token spans i = 5 to j = 10: the five bytes before it are
                // copied, the quoted token follows, and copying resumes at 10.
                out.append(in.constData() + copied, i - copied);
                out.append('"').append(kMarkerUtf8).append(token).append('"');
                copied = j;
                changed = true;
            }
        }
        // The loop's own ++i then lands on j, the first byte after the token.
        i = j - 1;
    }
    if (changed)
        out.append(in.constData() + copied, n - copied);
    return changed;
}
} // namespace

std::optional<QJsonDocument> parseJson(const QByteArray& text) {
    QByteArray marked;
    QJsonParseError error{};
    // The condition runs first, so `marked` is filled before it is chosen.
    const QJsonDocument doc =
        QJsonDocument::fromJson(markWholeReals(text, marked) ? marked : text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}

std::optional<double> number(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    if (const auto real = wholeReal(v))
        return real->toDouble();
    return std::nullopt;
}

std::optional<QString> wholeReal(const QJsonValue& v) {
    if (!v.isString())
        return std::nullopt;
    const QString s = v.toString();
    if (!isWholeRealText(s))
        return std::nullopt;
    // The marker is one UTF-16 unit, so dropping one character leaves the digits.
    return s.mid(1);
}

QJsonValue plain(const QJsonValue& v) {
    if (const auto real = wholeReal(v))
        return QJsonValue(real->toDouble());
    if (v.isArray()) {
        QJsonArray out;
        for (const QJsonValue& element : v.toArray())
            out.append(plain(element));
        return out;
    }
    if (v.isObject()) {
        const QJsonObject in = v.toObject();
        QJsonObject out;
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), plain(it.value()));
        return out;
    }
    return v;
}

bool isWholeRealText(const QString& text) {
    return !text.isEmpty() && text.front() == QChar(kMarker);
}

} // namespace JsonText
