#include "model/BillingStatus.h"

#include "model/JsonRead.h"

BillingStatus BillingStatus::fromJson(const QJsonObject& o) {
    using JsonRead::optionalText;
    BillingStatus b;
    b.id = JsonRead::intOrZero(o, QStringLiteral("id"));
    b.billing_year = optionalText(o, QStringLiteral("billing_year"));
    b.billing_month = optionalText(o, QStringLiteral("billing_month"));
    b.CompanyID = JsonRead::requiredInt(o, QStringLiteral("CompanyID"));
    b.BranchID = JsonRead::requiredInt(o, QStringLiteral("BranchID"));
    b.CompanyName = JsonRead::requiredText(o, QStringLiteral("CompanyName"));
    b.BranchName = JsonRead::requiredText(o, QStringLiteral("BranchName"));
    b.start_date = optionalText(o, QStringLiteral("start_date"));
    b.end_date = optionalText(o, QStringLiteral("end_date"));
    b.billing_fare = optionalText(o, QStringLiteral("billing_fare"));
    b.billing_vat = optionalText(o, QStringLiteral("billing_vat"));
    b.billing_fuel = optionalText(o, QStringLiteral("billing_fuel"));
    b.billing_fuel_vat = optionalText(o, QStringLiteral("billing_fuel_vat"));
    b.billing_misc = optionalText(o, QStringLiteral("billing_misc"));
    b.billing_misc_vat = optionalText(o, QStringLiteral("billing_misc_vat"));
    b.billing_total = optionalText(o, QStringLiteral("billing_total"));
    b.billing_claimed_date = optionalText(o, QStringLiteral("billing_claimed_date"));
    b.billing_issued_invoice_date = optionalText(o, QStringLiteral("billing_issued_invoice_date"));
    b.billing_deposited_date = optionalText(o, QStringLiteral("billing_deposited_date"));
    b.amount_deposited = optionalText(o, QStringLiteral("amount_deposited"));
    b.outstanding_amount = optionalText(o, QStringLiteral("outstanding_amount"));
    b.total_outstanding_amount_before =
        optionalText(o, QStringLiteral("total_outstanding_amount_before"));
    return b;
}

CheckBillingStatus CheckBillingStatus::fromJson(const QJsonObject& o) {
    CheckBillingStatus c;
    c.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    c.infoData = JsonRead::readList<BillingStatus>(JsonRead::list(o, QStringLiteral("infoData")),
                                                   &BillingStatus::fromJson);
    return c;
}
