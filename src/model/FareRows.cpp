/*
 * Converts the rows of the fare tables between JSON and structs. Row types with the same members
 * share a table template, one for a single distance and one for a distance range, while the
 * base-time row has its own. Reading goes through readRow and writing through RecordFields::write
 * on the same table, so a change to an entry can affect both directions.
 */
#include "model/FareRows.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// A fare of the whole company is sent with a null branch.
OrderedJson branchIdJson(const std::optional<int>& branchId) {
    return branchId ? OrderedJson(*branchId) : OrderedJson();
}

// A template variable gives each row type its own table from one definition. It compiles only for
// a Row that has all the members named here, so Delivery and DesignatedDriver must keep the same
// names.
template <typename Row>
constexpr std::array kDistanceFields{
    field<&Row::id, ReadRule::requiredInt>("id"),
    field<&Row::distance, ReadRule::requiredInt>("distance"),
    field<&Row::price, ReadRule::requiredText>("price"),
    field<&Row::branch_id, ReadRule::optionalInt, branchIdJson>("branch_id"),
};

// The range rows are read as "start_km" and "end_km" but sent as "startKm" and "endKm".
template <typename Row>
constexpr std::array kRangeFields{
    field<&Row::id, ReadRule::requiredInt>("id"),
    readOnly<&Row::startKm, ReadRule::requiredInt>("start_km"),
    writeOnly<&Row::startKm>("startKm"),
    readOnly<&Row::endKm, ReadRule::requiredInt>("end_km"),
    writeOnly<&Row::endKm>("endKm"),
    field<&Row::price, ReadRule::requiredText>("price"),
    field<&Row::branch_id, ReadRule::optionalInt, branchIdJson>("branch_id"),
};

// The three figures use a rule that also takes numbers sent as text, unlike the id.
constexpr std::array kChauffeurTimeFields{
    field<&ChauffeurTime::id, ReadRule::requiredInt>("id"),
    field<&ChauffeurTime::baseTime, ReadRule::intFromTextForm>("baseTime"),
    field<&ChauffeurTime::before9, ReadRule::intFromTextForm>("before9"),
    field<&ChauffeurTime::after9, ReadRule::intFromTextForm>("after9"),
    field<&ChauffeurTime::branch_id, ReadRule::optionalInt, branchIdJson>("branch_id"),
};

// Object is deduced as const QJsonObject or as JsonReader::Nested, so one body serves both the
// fromJson and the read methods. A by-value or const parameter would not do for the reader, which
// the read methods take by non-const reference.
template <typename Row, size_t N, typename Object>
Row readRow(Object& o, const std::array<Field<Row>, N>& fields) {
    Row r;
    RecordFields::read(r, fields, o);
    return r;
}

} // namespace

Delivery Delivery::fromJson(const QJsonObject& o) {
    return readRow(o, kDistanceFields<Delivery>);
}

Delivery Delivery::read(JsonReader::Nested& object) {
    return readRow(object, kDistanceFields<Delivery>);
}

OrderedJson Delivery::toJson() const {
    return RecordFields::write(*this, kDistanceFields<Delivery>);
}

DesignatedDriver DesignatedDriver::fromJson(const QJsonObject& o) {
    return readRow(o, kDistanceFields<DesignatedDriver>);
}

DesignatedDriver DesignatedDriver::read(JsonReader::Nested& object) {
    return readRow(object, kDistanceFields<DesignatedDriver>);
}

OrderedJson DesignatedDriver::toJson() const {
    return RecordFields::write(*this, kDistanceFields<DesignatedDriver>);
}

Chauffeur Chauffeur::fromJson(const QJsonObject& o) {
    return readRow(o, kRangeFields<Chauffeur>);
}

Chauffeur Chauffeur::read(JsonReader::Nested& object) {
    return readRow(object, kRangeFields<Chauffeur>);
}

// The bounds go out under their sending names only, so this output lacks the "start_km" and
// "end_km" that fromJson requires and cannot be read back as a row.
OrderedJson Chauffeur::toJson() const {
    return RecordFields::write(*this, kRangeFields<Chauffeur>);
}

CarrierDelivery CarrierDelivery::fromJson(const QJsonObject& o) {
    return readRow(o, kRangeFields<CarrierDelivery>);
}

CarrierDelivery CarrierDelivery::read(JsonReader::Nested& object) {
    return readRow(object, kRangeFields<CarrierDelivery>);
}

OrderedJson CarrierDelivery::toJson() const {
    return RecordFields::write(*this, kRangeFields<CarrierDelivery>);
}

ChauffeurTime ChauffeurTime::fromJson(const QJsonObject& o) {
    return readRow(o, kChauffeurTimeFields);
}

ChauffeurTime ChauffeurTime::read(JsonReader::Nested& object) {
    return readRow(object, kChauffeurTimeFields);
}

OrderedJson ChauffeurTime::toJson() const {
    return RecordFields::write(*this, kChauffeurTimeFields);
}
