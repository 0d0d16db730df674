#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <optional>

// Reading the server's JSON text. Qt stores a whole real such as 127.0 as the integer 127, but
// the records' text form must tell the two apart ("127.0" vs "127"). parseJson therefore hands
// such reals over as a marked text that JsonRead recognises as a real number.
namespace JsonText {

// The document, or nothing when the text is not JSON.
std::optional<QJsonDocument> parseJson(const QByteArray& text);

// A whole real number as parseJson delivers it: the digits as they were sent, or nothing when
// `v` is not one.
std::optional<QString> wholeReal(const QJsonValue& v);
// The same test on a text already taken from a JSON text value.
bool isWholeRealText(const QString& text);

} // namespace JsonText
