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
