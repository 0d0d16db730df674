/*
 * Reads the monthly billing list from JSON. One table describes a branch's billing and a second
 * the envelope, whose list entry names BillingStatus as its element type, so one read of
 * CheckBillingStatus yields the rows as well. fromJson and read differ only in their source; a
 * change to a table reaches both.
 */
#include "model/BillingStatus.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// The company and branch numbers and names are required, while the period, the amounts and the
// dates are optional, so a month with no deposit yet can still be read. id has the looser
// intOrZero rule, so code that tells rows apart should not count on it being set.
constexpr std::array kBillingStatusFields{
    readOnly<&BillingStatus::id, ReadRule::intOrZero>("id"),
    readOnly<&BillingStatus::billing_year, ReadRule::optionalText>("billing_year"),
    readOnly<&BillingStatus::billing_month, ReadRule::optionalText>("billing_month"),
    readOnly<&BillingStatus::CompanyID, ReadRule::requiredInt>("CompanyID"),
    readOnly<&BillingStatus::BranchID, ReadRule::requiredInt>("BranchID"),
    readOnly<&BillingStatus::CompanyName, ReadRule::requiredText>("CompanyName"),
    readOnly<&BillingStatus::BranchName, ReadRule::requiredText>("BranchName"),
    readOnly<&BillingStatus::start_date, ReadRule::optionalText>("start_date"),
    readOnly<&BillingStatus::end_date, ReadRule::optionalText>("end_date"),
    readOnly<&BillingStatus::billing_fare, ReadRule::optionalText>("billing_fare"),
    readOnly<&BillingStatus::billing_vat, ReadRule::optionalText>("billing_vat"),
    readOnly<&BillingStatus::billing_fuel, ReadRule::optionalText>("billing_fuel"),
    readOnly<&BillingStatus::billing_fuel_vat, ReadRule::optionalText>("billing_fuel_vat"),
    readOnly<&BillingStatus::billing_misc, ReadRule::optionalText>("billing_misc"),
    readOnly<&BillingStatus::billing_misc_vat, ReadRule::optionalText>("billing_misc_vat"),
    readOnly<&BillingStatus::billing_total, ReadRule::optionalText>("billing_total"),
    readOnly<&BillingStatus::billing_claimed_date, ReadRule::optionalText>("billing_claimed_date"),
    readOnly<&BillingStatus::billing_issued_invoice_date, ReadRule::optionalText>(
        "billing_issued_invoice_date"),
    readOnly<&BillingStatus::billing_deposited_date, ReadRule::optionalText>(
        "billing_deposited_date"),
    readOnly<&BillingStatus::amount_deposited, ReadRule::optionalText>("amount_deposited"),
    readOnly<&BillingStatus::outstanding_amount, ReadRule::optionalText>("outstanding_amount"),
    readOnly<&BillingStatus::total_outstanding_amount_before, ReadRule::optionalText>(
        "total_outstanding_amount_before"),
};
} // namespace

BillingStatus BillingStatus::fromJson(const QJsonObject& o) {
    BillingStatus r;
    RecordFields::read(r, kBillingStatusFields, o);
    return r;
}

BillingStatus BillingStatus::read(JsonReader::Nested& object) {
    // Each call starts from a new record with the defaults of the header, and an exception from
    // the read leaves the caller no half-filled one.
    BillingStatus r;
    RecordFields::read(r, kBillingStatusFields, object);
    return r;
}

namespace {
// success is kept in the record, and neither method below acts on it: the caller has to look at it
// before taking an empty infoData for a month without billing.
constexpr std::array kCheckBillingStatusFields{
    readOnly<&CheckBillingStatus::success, ReadRule::requiredBool>("success"),
    readOnly<&CheckBillingStatus::infoData, listOf<BillingStatus, false>>("infoData"),
};
} // namespace

CheckBillingStatus CheckBillingStatus::fromJson(const QJsonObject& o) {
    CheckBillingStatus c;
    RecordFields::read(c, kCheckBillingStatusFields, o);
    return c;
}

CheckBillingStatus CheckBillingStatus::read(JsonReader::Nested& object) {
    CheckBillingStatus c;
    RecordFields::read(c, kCheckBillingStatusFields, object);
    return c;
}
