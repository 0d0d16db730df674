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
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QByteArray encodeReplacing(const QString& text) {
    if (std::optional<QByteArray> whole = encode(text))
        return *whole;
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the basic plane is two UTF-16 units; it goes (or fails) whole.
        const qsizetype units =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const std::optional<QByteArray> one = encode(text.mid(i, units));
        out += one ? *one : QByteArray("?");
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
