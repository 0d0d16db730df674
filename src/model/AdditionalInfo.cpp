/*
 * Converts an order's additional fields and their labels from JSON into records and back. Three
 * constant tables tie each member to its JSON key and read rule, and the fromJson, read and toJson
 * of a record all go through the same table, so both directions agree on the keys. The table of
 * the outer record names the two inner record types, so one read of AdditionalInfo fills labels
 * and values together.
 */
#include "model/AdditionalInfo.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// The array takes its length from its entries: another label needs a member in Names and a line
// here, while the three methods below stay as they are.
constexpr std::array kNamesFields{
    field<&Names::additional_info1_name, ReadRule::lenientText>("additional_info1_name"),
    field<&Names::additional_info2_name, ReadRule::lenientText>("additional_info2_name"),
    field<&Names::additional_info3_name, ReadRule::lenientText>("additional_info3_name"),
    field<&Names::additional_info4_name, ReadRule::lenientText>("additional_info4_name"),
    field<&Names::additional_info5_name, ReadRule::lenientText>("additional_info5_name"),
    field<&Names::additional_info6_name, ReadRule::lenientText>("additional_info6_name"),
};
} // namespace

Names Names::fromJson(const QJsonObject& o) {
    Names r;
    RecordFields::read(r, kNamesFields, o);
    return r;
}

Names Names::read(JsonReader::Nested& object) {
    Names r;
    RecordFields::read(r, kNamesFields, object);
    return r;
}

OrderedJson Names::toJson() const {
    return RecordFields::write(*this, kNamesFields);
}

namespace {

using namespace RecordFields;

// The keys differ from those of the labels in more than the suffix: the value labelled by
// additional_info3_name comes under additional_info_3, with an underscore before the digit.
constexpr std::array kAdditionalInfoDataFields{
    field<&AdditionalInfoData::additional_info_1, ReadRule::lenientText>("additional_info_1"),
    field<&AdditionalInfoData::additional_info_2, ReadRule::lenientText>("additional_info_2"),
    field<&AdditionalInfoData::additional_info_3, ReadRule::lenientText>("additional_info_3"),
    field<&AdditionalInfoData::additional_info_4, ReadRule::lenientText>("additional_info_4"),
    field<&AdditionalInfoData::additional_info_5, ReadRule::lenientText>("additional_info_5"),
    field<&AdditionalInfoData::additional_info_6, ReadRule::lenientText>("additional_info_6"),
};
} // namespace

AdditionalInfoData AdditionalInfoData::fromJson(const QJsonObject& o) {
    AdditionalInfoData r;
    RecordFields::read(r, kAdditionalInfoDataFields, o);
    return r;
}

AdditionalInfoData AdditionalInfoData::read(JsonReader::Nested& object) {
    AdditionalInfoData r;
    RecordFields::read(r, kAdditionalInfoDataFields, object);
    return r;
}

OrderedJson AdditionalInfoData::toJson() const {
    return RecordFields::write(*this, kAdditionalInfoDataFields);
}

namespace {
// field, record and ReadRule are found through the using directive above, since the unnamed
// namespace blocks of one source file are one namespace.
constexpr std::array kAdditionalInfoFields{
    field<&AdditionalInfo::success, ReadRule::requiredBool>("success"),
    field<&AdditionalInfo::names, record<Names>>("names"),
    field<&AdditionalInfo::datas, record<AdditionalInfoData>>("datas"),
};
} // namespace

AdditionalInfo AdditionalInfo::fromJson(const QJsonObject& o) {
    AdditionalInfo a;
    RecordFields::read(a, kAdditionalInfoFields, o);
    return a;
}

AdditionalInfo AdditionalInfo::read(JsonReader::Nested& object) {
    AdditionalInfo a;
    RecordFields::read(a, kAdditionalInfoFields, object);
    return a;
}

OrderedJson AdditionalInfo::toJson() const {
    return RecordFields::write(*this, kAdditionalInfoFields);
}

AdditionalInfo additionalInfoFromJson(const QByteArray& body) {
    return RecordFields::fromText<AdditionalInfo>(body);
}
