#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Text in the Korean Windows code page 949, the form spreadsheets on Korean Windows read and
// write. Through ICU's "windows-949": the plain "CP949" name covers only the basic Korean set and
// turns syllables such as "똠" into errors.
namespace Cp949 {

// None when the text holds a character the code page cannot hold.
std::optional<QByteArray> encode(const QString& text);
// The text with every character the code page cannot hold written as "?", and those characters,
// each once, in the order they first occur. The bytes are empty only for the empty text (or when
// the system has no such code page).
struct Replacing {
    QByteArray bytes;
    QStringList replaced;
};
Replacing encodeReplacing(const QString& text);
// None when the bytes are not valid in the code page.
std::optional<QString> decode(const QByteArray& bytes);

} // namespace Cp949
