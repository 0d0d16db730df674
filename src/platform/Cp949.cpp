/*
 * Converts text to and from one code page in strict form, where a single bad character fails the
 * whole call. The replacing form tries that first and falls back to encoding character by
 * character.
 */
#include "platform/Cp949.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodec = "windows-949";
}

namespace Cp949 {

std::optional<QByteArray> encode(const QString& text) {
    QStringEncoder encoder(kCodec);
    if (!encoder.isValid())
        return std::nullopt;
    // The encoder converts only when its result is turned into a QByteArray, so the explicit type
    // here makes hasError() below see the outcome.
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

Replacing encodeReplacing(const QString& text) {
    if (std::optional<QByteArray> whole = encode(text))
        return {*whole, {}};
    Replacing out;
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the basic plane is two UTF-16 units; it goes (or fails) whole.
        const qsizetype units =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        // "A😀B😀" gives "A?B?" with 😀 listed once, i stepping 0, 1, 3, 4, 6.
        const QString character = text.mid(i, units);
        if (const std::optional<QByteArray> one = encode(character)) {
            out.bytes += *one;
        } else {
            out.bytes += '?';
            if (!out.replaced.contains(character))
                out.replaced.append(character);
        }
        i += units;
    }
    return out;
}

std::optional<QString> decode(const QByteArray& bytes) {
    QStringDecoder decoder(kCodec);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace Cp949
