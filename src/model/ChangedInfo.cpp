/*
 * Reads the server's current state of an order out of the reply that refuses an update. One table
 * ties each JSON key to a member and a rule, and both ChangedInfo::fromJson and ChangedInfo::read
 * fill a fresh struct from it. changedInfoFromRefusal starts from the raw body, reads it as a
 * small wrapper record whose one key holds the order, and hands out only that inner order.
 */
#include "model/ChangedInfo.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// The array's element type is deduced from the entries, so they must all have one type whatever
// the type of the member they fill. The rule is chosen key by key: the two kilometre readings, the
// scheduled date and the user's name and contact are lenient, while most other texts are required,
// so changing a rule changes which replies are accepted.
constexpr std::array kChangedInfoFields{
    readOnly<&ChangedInfo::regi_id, ReadRule::requiredInt>("regi_id"),
    readOnly<&ChangedInfo::regi_name, ReadRule::requiredText>("regi_name"),
    readOnly<&ChangedInfo::regi_company, ReadRule::requiredText>("regi_company"),
    readOnly<&ChangedInfo::regi_company_branch, ReadRule::requiredText>("regi_company_branch"),
    readOnly<&ChangedInfo::regi_branch_type, ReadRule::requiredText>("regi_branch_type"),
    readOnly<&ChangedInfo::regi_contact, ReadRule::requiredText>("regi_contact"),
    readOnly<&ChangedInfo::regi_car_type, ReadRule::requiredText>("regi_car_type"),
    readOnly<&ChangedInfo::regi_car_num, ReadRule::requiredText>("regi_car_num"),
    readOnly<&ChangedInfo::regi_type, ReadRule::requiredText>("regi_type"),
    readOnly<&ChangedInfo::regi_date, ReadRule::requiredText>("regi_date"),
    readOnly<&ChangedInfo::regi_reserve_dt, ReadRule::requiredText>("regi_reserve_dt"),
    readOnly<&ChangedInfo::regi_d_address, ReadRule::requiredText>("regi_d_address"),
    readOnly<&ChangedInfo::regi_d_contact, ReadRule::requiredText>("regi_d_contact"),
    readOnly<&ChangedInfo::regi_a_address, ReadRule::requiredText>("regi_a_address"),
    readOnly<&ChangedInfo::regi_a_contact, ReadRule::requiredText>("regi_a_contact"),
    readOnly<&ChangedInfo::regi_depart_time, ReadRule::requiredText>("regi_depart_time"),
    readOnly<&ChangedInfo::regi_depart_km, ReadRule::lenientText>("regi_depart_km"),
    readOnly<&ChangedInfo::regi_arrive_time, ReadRule::requiredText>("regi_arrive_time"),
    readOnly<&ChangedInfo::regi_arrive_km, ReadRule::lenientText>("regi_arrive_km"),
    readOnly<&ChangedInfo::regi_pay, ReadRule::requiredText>("regi_pay"),
    readOnly<&ChangedInfo::regi_pay_plus, ReadRule::requiredText>("regi_pay_plus"),
    readOnly<&ChangedInfo::regi_pay_for_driver, ReadRule::requiredText>("regi_pay_for_driver"),
    readOnly<&ChangedInfo::regi_pay_type, ReadRule::requiredText>("regi_pay_type"),
    readOnly<&ChangedInfo::regi_level, ReadRule::requiredText>("regi_level"),
    readOnly<&ChangedInfo::distance, ReadRule::requiredText>("distance"),
    readOnly<&ChangedInfo::regi_fuel, ReadRule::requiredText>("regi_fuel"),
    readOnly<&ChangedInfo::regi_misc, ReadRule::requiredText>("regi_misc"),
    readOnly<&ChangedInfo::regi_rent, ReadRule::requiredText>("regi_rent"),
    readOnly<&ChangedInfo::scheduled_date, ReadRule::lenientText>("scheduled_date"),
    readOnly<&ChangedInfo::regi_program, ReadRule::requiredText>("regi_program"),
    readOnly<&ChangedInfo::regi_user_id, ReadRule::textForm>("regi_user_id"),
    readOnly<&ChangedInfo::regi_memo_for_office, ReadRule::requiredText>("regi_memo_for_office"),
    readOnly<&ChangedInfo::regi_memo_for_customer, ReadRule::requiredText>(
        "regi_memo_for_customer"),
    readOnly<&ChangedInfo::regi_memo_for_driver, ReadRule::requiredText>("regi_memo_for_driver"),
    readOnly<&ChangedInfo::user_name, ReadRule::lenientText>("user_name"),
    readOnly<&ChangedInfo::user_contact, ReadRule::lenientText>("user_contact"),
    readOnly<&ChangedInfo::last_modified_time, ReadRule::time>("last_modified_time"),
    readOnly<&ChangedInfo::last_modified_user_company, ReadRule::requiredText>(
        "last_modified_user_company"),
    readOnly<&ChangedInfo::last_modified_user_branch, ReadRule::requiredText>(
        "last_modified_user_branch"),
    readOnly<&ChangedInfo::last_modified_user_name, ReadRule::requiredText>(
        "last_modified_user_name"),
};
} // namespace

// Starts from a default struct, so nothing of an earlier order can remain in the result.
ChangedInfo ChangedInfo::fromJson(const QJsonObject& o) {
    ChangedInfo r;
    RecordFields::read(r, kChangedInfoFields, o);
    return r;
}

ChangedInfo ChangedInfo::read(JsonReader::Nested& object) {
    ChangedInfo r;
    RecordFields::read(r, kChangedInfoFields, object);
    return r;
}

namespace {
// The refusal reply: the order as it is now under "infoData".
struct Refusal {
    // The wrapper exists so that the outer object can be read by the same table mechanism as the
    // order within it.
    ChangedInfo infoData;
    static Refusal read(JsonReader::Nested& object);
};

// This table has to follow kChangedInfoFields and the ChangedInfo readers, as it nests that record
// under its key.
constexpr std::array kRefusalFields{
    readOnly<&Refusal::infoData, record<ChangedInfo>>("infoData"),
};

Refusal Refusal::read(JsonReader::Nested& object) {
    Refusal r;
    RecordFields::read(r, kRefusalFields, object);
    return r;
}
} // namespace

// The wrapper is a temporary, and its order is moved into the returned value, so the result does
// not refer to it. An exception from the read passes on to the caller, as nothing is caught here.
ChangedInfo changedInfoFromRefusal(const QByteArray& body) {
    return RecordFields::fromText<Refusal>(body).infoData;
}
