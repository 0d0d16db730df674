#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <optional>

// Reading the server's JSON text into records. Qt stores a whole real such as 127.0 as the
// integer 127, but the records' text form must tell the two apart ("127.0" vs "127"). parseJson
// therefore hands such reals over as a marked text that JsonRead recognises as a real number.
// Code that reads numbers out of such a document itself uses number(); code that does not read
// records (a provider's reply, say) parses with HttpResponse::json(), which marks nothing.
namespace JsonText {

// The document, or nothing when the text is not JSON.
std::optional<QJsonDocument> parseJson(const QByteArray& text);

// The value of a JSON number, whole reals marked by parseJson included; nothing for other values.
std::optional<double> number(const QJsonValue& v);

// A whole real number as parseJson delivers it: the digits as they were sent, or nothing when
// `v` is not one.
std::optional<QString> wholeReal(const QJsonValue& v);
// The same test on a text already taken from a JSON text value.
bool isWholeRealText(const QString& text);

// `v` with every marked whole real turned back into a JSON number, at any depth: for values that
// are held or handed on unchanged rather than read by the rules.
QJsonValue plain(const QJsonValue& v);

} // namespace JsonText
