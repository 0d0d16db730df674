/*
 * Holds the monthly billing rows and the envelope they arrive in, as plain values that own their
 * data. The static functions build a complete record or throw, and nothing here converts a text to
 * a number or a date; code that calculates with the amounts has to do so itself.
 */
#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace JsonReader {
class Nested;
}

// The billing of one branch for one month. Amounts and dates are texts as the server sends them.
struct BillingStatus {
    int id = 0;
    std::optional<QString> billing_year;
    std::optional<QString> billing_month;
    int CompanyID = 0;
    int BranchID = 0;
    QString CompanyName;
    QString BranchName;
    std::optional<QString> start_date;
    std::optional<QString> end_date;
    // An unset amount differs from an empty text, so test for a value before using it.
    std::optional<QString> billing_fare;
    std::optional<QString> billing_vat;
    std::optional<QString> billing_fuel;
    std::optional<QString> billing_fuel_vat;
    std::optional<QString> billing_misc;
    std::optional<QString> billing_misc_vat;
    std::optional<QString> billing_total;
    std::optional<QString> billing_claimed_date;
    std::optional<QString> billing_issued_invoice_date;
    std::optional<QString> billing_deposited_date;
    std::optional<QString> amount_deposited;
    std::optional<QString> outstanding_amount;
    std::optional<QString> total_outstanding_amount_before;

    // Throws JsonReadError.
    static BillingStatus fromJson(const QJsonObject& o);
    static BillingStatus read(JsonReader::Nested& object);

    // Compares member by member, amounts as text: "1000" and "1000.0" make two rows unequal.
    bool operator==(const BillingStatus&) const = default;
};

// The envelope of the monthly billing list.
struct CheckBillingStatus {
    bool success = false;
    QList<BillingStatus> infoData;

    // Throws JsonReadError.
    static CheckBillingStatus fromJson(const QJsonObject& o);
    static CheckBillingStatus read(JsonReader::Nested& object);
};
