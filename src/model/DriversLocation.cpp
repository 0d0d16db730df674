/*
 * Reads drivers' reported positions from JSON, one at a time or as a whole list from a reply's
 * text. One table holds the key and rule of each member, and fromJson and read both fill a default
 * struct from it.
 */
#include "model/DriversLocation.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// Only the photo's file name has an optional rule. The coordinates are read as texts and not
// checked here to be numbers, so a user of them must convert them.
constexpr std::array kDriversLocationFields{
    readOnly<&DriversLocation::user_name, ReadRule::requiredText>("user_name"),
    readOnly<&DriversLocation::user_lat, ReadRule::requiredText>("user_lat"),
    readOnly<&DriversLocation::user_long, ReadRule::requiredText>("user_long"),
    readOnly<&DriversLocation::user_profile, ReadRule::optionalText>("user_profile"),
    readOnly<&DriversLocation::user_id, ReadRule::textForm>("user_id"),
    readOnly<&DriversLocation::last_modified_time, ReadRule::requiredText>("last_modified_time"),
    readOnly<&DriversLocation::user_phone_number, ReadRule::requiredText>("user_phone_number"),
};
} // namespace

DriversLocation DriversLocation::fromJson(const QJsonObject& o) {
    DriversLocation r;
    RecordFields::read(r, kDriversLocationFields, o);
    return r;
}

DriversLocation DriversLocation::read(JsonReader::Nested& object) {
    DriversLocation r;
    RecordFields::read(r, kDriversLocationFields, object);
    return r;
}

QList<DriversLocation> DriversLocation::listFromText(const QByteArray& body) {
    return RecordFields::listFromText<DriversLocation>(body);
}
