/*
 * Converts one order row to and from JSON. A single table pairs each member with its key and its
 * reading rule, and for some members with a conversion used in writing. fromJson and read fill a
 * fresh row through that table from two kinds of source, and toJson walks the same table to write
 * the row. A change to a key or a rule is therefore made once and holds for both directions.
 */
#include "customers/model/InfoListForCustomer.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// Texts the reply may lack are sent back as "".
QString textOrEmpty(const std::optional<QString>& text) {
    // A text that is held passes unchanged, while a missing one becomes empty. The written row
    // therefore no longer shows whether user_name, say, was missing or was held as an empty text.
    return text.value_or(QString());
}

// The entries stand in the order of the struct's members, which is the writer's key order, so a
// new member goes to the same place in both. A member left out here still compiles and still
// counts in operator==, but is neither read nor written. The key is a literal of its own: renaming
// a member does not rename its key, and the compiler does not compare the two. The four
// std::optional members use the optional rules and name textOrEmpty for writing. The array's
// length is deduced from the entries, which must all have one type.
constexpr std::array kInfoListForCustomerFields{
    field<&InfoListForCustomer::regi_id, ReadRule::textForm>("regi_id"),
    field<&InfoListForCustomer::regi_car_type, ReadRule::lenientText>("regi_car_type"),
    field<&InfoListForCustomer::regi_car_num, ReadRule::lenientText>("regi_car_num"),
    field<&InfoListForCustomer::regi_type, ReadRule::lenientText>("regi_type"),
    field<&InfoListForCustomer::regi_is_return, ReadRule::flagIfOne>("regi_is_return"),
    field<&InfoListForCustomer::regi_return_id, ReadRule::textFormOrEmpty>("regi_return_id"),
    field<&InfoListForCustomer::regi_return_car_num, ReadRule::lenientText>("regi_return_car_num"),
    field<&InfoListForCustomer::regi_date, ReadRule::lenientText>("regi_date"),
    field<&InfoListForCustomer::regi_reserve_dt, ReadRule::lenientText>("regi_reserve_dt"),
    field<&InfoListForCustomer::regi_d_address, ReadRule::lenientText>("regi_d_address"),
    field<&InfoListForCustomer::regi_d_contact, ReadRule::lenientText>("regi_d_contact"),
    field<&InfoListForCustomer::regi_a_address, ReadRule::lenientText>("regi_a_address"),
    field<&InfoListForCustomer::regi_a_contact, ReadRule::lenientText>("regi_a_contact"),
    field<&InfoListForCustomer::regi_depart_time, ReadRule::lenientText>("regi_depart_time"),
    field<&InfoListForCustomer::regi_depart_km, ReadRule::lenientText>("regi_depart_km"),
    field<&InfoListForCustomer::regi_arrive_time, ReadRule::lenientText>("regi_arrive_time"),
    field<&InfoListForCustomer::regi_arrive_km, ReadRule::lenientText>("regi_arrive_km"),
    field<&InfoListForCustomer::regi_pay, ReadRule::textForm>("regi_pay"),
    field<&InfoListForCustomer::regi_pay_plus, ReadRule::textForm>("regi_pay_plus"),
    field<&InfoListForCustomer::regi_pay_for_driver, ReadRule::textForm>("regi_pay_for_driver"),
    field<&InfoListForCustomer::regi_pay_type, ReadRule::lenientText>("regi_pay_type"),
    field<&InfoListForCustomer::regi_level, ReadRule::textForm>("regi_level"),
    field<&InfoListForCustomer::regi_post_date, ReadRule::lenientText>("regi_post_date"),
    field<&InfoListForCustomer::regi_d_lat, ReadRule::textForm>("regi_d_lat"),
    field<&InfoListForCustomer::regi_d_long, ReadRule::textForm>("regi_d_long"),
    field<&InfoListForCustomer::regi_a_lat, ReadRule::textForm>("regi_a_lat"),
    field<&InfoListForCustomer::regi_a_long, ReadRule::textForm>("regi_a_long"),
    field<&InfoListForCustomer::distance, ReadRule::textForm>("distance"),
    field<&InfoListForCustomer::user_id, ReadRule::optionalTextForm, textOrEmpty>("user_id"),
    field<&InfoListForCustomer::regi_fuel, ReadRule::textForm>("regi_fuel"),
    field<&InfoListForCustomer::regi_misc, ReadRule::textForm>("regi_misc"),
    field<&InfoListForCustomer::regi_rent, ReadRule::textForm>("regi_rent"),
    field<&InfoListForCustomer::scheduled_date, ReadRule::optionalText, textOrEmpty>(
        "scheduled_date"),
    field<&InfoListForCustomer::is_claimed, ReadRule::textForm>("is_claimed"),
    field<&InfoListForCustomer::is_issued_invoice, ReadRule::textForm>("is_issued_invoice"),
    field<&InfoListForCustomer::is_deposited, ReadRule::textForm>("is_deposited"),
    field<&InfoListForCustomer::regi_user_id, ReadRule::textForm>("regi_user_id"),
    field<&InfoListForCustomer::regi_memo_for_customer, ReadRule::lenientText>(
        "regi_memo_for_customer"),
    field<&InfoListForCustomer::regi_name, ReadRule::lenientText>("regi_name"),
    field<&InfoListForCustomer::regi_company, ReadRule::lenientText>("regi_company"),
    field<&InfoListForCustomer::company_id, ReadRule::textForm>("company_id"),
    field<&InfoListForCustomer::regi_company_branch, ReadRule::lenientText>("regi_company_branch"),
    field<&InfoListForCustomer::regi_branch_type, ReadRule::lenientText>("regi_branch_type"),
    field<&InfoListForCustomer::regi_contact, ReadRule::lenientText>("regi_contact"),
    field<&InfoListForCustomer::user_name, ReadRule::optionalText, textOrEmpty>("user_name"),
    field<&InfoListForCustomer::user_contact, ReadRule::optionalText, textOrEmpty>("user_contact"),
    field<&InfoListForCustomer::additional_info_1, ReadRule::lenientText>("additional_info_1"),
    field<&InfoListForCustomer::additional_info_2, ReadRule::lenientText>("additional_info_2"),
    field<&InfoListForCustomer::additional_info_3, ReadRule::lenientText>("additional_info_3"),
    field<&InfoListForCustomer::additional_info_4, ReadRule::lenientText>("additional_info_4"),
    field<&InfoListForCustomer::additional_info_5, ReadRule::lenientText>("additional_info_5"),
    field<&InfoListForCustomer::additional_info_6, ReadRule::lenientText>("additional_info_6"),
    field<&InfoListForCustomer::start_upperAddrName, ReadRule::lenientText>("start_upperAddrName"),
    field<&InfoListForCustomer::start_middleAddrName, ReadRule::lenientText>(
        "start_middleAddrName"),
    field<&InfoListForCustomer::start_lowerAddrName, ReadRule::lenientText>("start_lowerAddrName"),
    field<&InfoListForCustomer::start_detailAddrName, ReadRule::lenientText>(
        "start_detailAddrName"),
    field<&InfoListForCustomer::end_upperAddrName, ReadRule::lenientText>("end_upperAddrName"),
    field<&InfoListForCustomer::end_middleAddrName, ReadRule::lenientText>("end_middleAddrName"),
    field<&InfoListForCustomer::end_lowerAddrName, ReadRule::lenientText>("end_lowerAddrName"),
    field<&InfoListForCustomer::end_detailAddrName, ReadRule::lenientText>("end_detailAddrName"),
    field<&InfoListForCustomer::last_modified_time, ReadRule::lenientText>("last_modified_time"),
    field<&InfoListForCustomer::stopovers, listOf<Stopover, true>>("stopovers"),
};

} // namespace

// Reads from an object that is already parsed.
InfoListForCustomer InfoListForCustomer::fromJson(const QJsonObject& o) {
    // The row starts from the member defaults: false, empty texts, optionals without a value and
    // no stopovers. When a rule is broken the exception leaves this function, and the caller gets
    // no half-filled row.
    InfoListForCustomer r;
    RecordFields::read(r, kInfoListForCustomerFields, o);
    return r;
}

// The same reading as fromJson, but from the reader's nested object, without a QJsonObject in
// between. Both go through the same table, so a rule changed there applies to both ways of
// reading.
InfoListForCustomer InfoListForCustomer::read(JsonReader::Nested& object) {
    InfoListForCustomer r;
    RecordFields::read(r, kInfoListForCustomerFields, object);
    return r;
}

// Writes from the table alone and does not consult the source the row was read from, so a key of
// the reply that has no entry there is not written back.
OrderedJson InfoListForCustomer::toJson() const {
    return RecordFields::write(*this, kInfoListForCustomerFields);
}
