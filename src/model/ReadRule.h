#pragma once

#include "model/JsonReadError.h"
#include "platform/JsonReader.h"

#include <QAnyStringView>
#include <QString>
#include <functional>
#include <optional>

// The reading rules every record uses, one function per rule, on one value as the reader hands it
// over. Each takes the value and its key and throws JsonReadError where the rule calls the value
// unreadable. A value of Type::Absent stands for a missing key.
namespace ReadRule {

using Value = JsonReader::Value;

// A JSON text unchanged; absent or null gives ""; any other type is an error.
QString lenientText(const Value& v, QAnyStringView key);
// A JSON text; absent, null or another type is an error.
QString requiredText(const Value& v, QAnyStringView key);
// A JSON text, or nothing when absent or null; another type is an error.
std::optional<QString> optionalText(const Value& v, QAnyStringView key);
// Any value as text: integers in decimal, reals shortest with a point (37.5, 127.0),
// true/false, and "null" for absent or null; lists and objects as compact JSON.
QString textForm(const Value& v, QAnyStringView key = {});
// textForm, except that the empty text stays empty (absent or null still give "null").
QString textFormKeepEmpty(const Value& v, QAnyStringView key);
// textForm, except that absent or null give "".
QString textFormOrEmpty(const Value& v, QAnyStringView key);
// textForm, or nothing when absent or null.
std::optional<QString> optionalTextForm(const Value& v, QAnyStringView key);
// A JSON integer that fits the field; anything else is an error.
int requiredInt(const Value& v, QAnyStringView key);
// A JSON integer that fits the field, or 0 when absent or null; anything else is an error.
int intOrZero(const Value& v, QAnyStringView key);
// A JSON integer that fits the field, or nothing when absent or null; anything else is an error.
std::optional<int> optionalInt(const Value& v, QAnyStringView key);
// The integer written in the value's text form: a JSON integer or a text of digits, either
// within the field's range.
int intFromTextForm(const Value& v, QAnyStringView key);
// An optional text turned into local "yyyy-MM-dd HH:mm:ss"; "" for none.
QString time(const Value& v, QAnyStringView key);
// A JSON boolean; anything else is an error.
bool requiredBool(const Value& v, QAnyStringView key);

// Flags. A JSON boolean always reads as itself; the texts and numbers follow each record's rule.
// False exactly for "0" and 0; everything else (absent and null included) is true.
bool flagUnlessZero(const Value& v, QAnyStringView key);
// True exactly for the number 1.
bool flagIfNumberOne(const Value& v, QAnyStringView key);
// True for the number 1 and the text "1".
bool flagIfOne(const Value& v, QAnyStringView key);
// True for the number 1 alone: here a JSON boolean, the text "1" and absence all read false.
bool flagOnlyNumberOne(const Value& v, QAnyStringView key);

// The elements of a list value, each handed to `read`; absent or null is an error unless
// `allowMissing`. The first unreadable element fails the list, the error naming its position.
void forEachElement(const Value& v, QAnyStringView key, bool allowMissing,
                    const std::function<void(const Value& element)>& read);
// The nested object of a value; anything else is an error naming `key`.
JsonReader::Nested& object(const Value& v, QAnyStringView key);

} // namespace ReadRule
