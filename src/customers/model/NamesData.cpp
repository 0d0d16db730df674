/*
 * Converts the six labels to and from JSON through one field table shared by both readers and the
 * writer.
 */
#include "customers/model/NamesData.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// These keys have no underscore before the digit, unlike the row's own additional_info_1 to
// additional_info_6. No entry names a conversion for writing, unlike the row's optional texts, so
// a missing label stays distinct from an empty one.
constexpr std::array kNamesDataFields{
    field<&NamesData::additional_info1_name, ReadRule::lenientText>("additional_info1_name"),
    field<&NamesData::additional_info2_name, ReadRule::lenientText>("additional_info2_name"),
    field<&NamesData::additional_info3_name, ReadRule::lenientText>("additional_info3_name"),
    field<&NamesData::additional_info4_name, ReadRule::lenientText>("additional_info4_name"),
    field<&NamesData::additional_info5_name, ReadRule::lenientText>("additional_info5_name"),
    field<&NamesData::additional_info6_name, ReadRule::lenientText>("additional_info6_name"),
};

} // namespace

NamesData NamesData::fromJson(const QJsonObject& o) {
    NamesData n;
    RecordFields::read(n, kNamesDataFields, o);
    return n;
}

NamesData NamesData::read(JsonReader::Nested& object) {
    NamesData n;
    RecordFields::read(n, kNamesDataFields, object);
    return n;
}

OrderedJson NamesData::toJson() const {
    return RecordFields::write(*this, kNamesDataFields);
}
