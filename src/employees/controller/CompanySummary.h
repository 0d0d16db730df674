#pragma once

#include "model/GetInfo.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The totals of one payment method of one processing program.
struct PaymentSummary {
    int count = 0;
    qint64 fareSum = 0;       // fare plus extra fare
    qint64 driverFareSum = 0; // driver fare

    void addPayment(qint64 fare, qint64 driverFare);
    bool operator==(const PaymentSummary&) const = default;
};

// The totals of one processing program per payment method. A summary starts with the four
// methods of the order form at zero, in the order the overview lists them; any other method an
// order carries (the empty text too) gets an entry of its own after them.
struct CompanySummary {
    explicit CompanySummary(QString programName = {});

    QString name;
    QList<QPair<QString, PaymentSummary>> payments;

    // "현금결제", "카드결제", "업체결제", "외상결제".
    static const QStringList& paymentMethods();

    // Counts an order under its payment method. Amounts that are not whole numbers (empty,
    // "12,000", letters) count as 0.
    void addInfo(const GetInfo& order);
    // The totals of a method; zero for one the summary has no entry for.
    PaymentSummary payment(const QString& method) const;
    // Over every method of the summary.
    PaymentSummary total() const;

    bool operator==(const CompanySummary&) const = default;
};

// The overview's table of totals: two rows per program (its fares, its driver fares) in the
// order of the program menu, programs outside it first, then the rows "합계" (fares and driver
// fares over every program) and "차액" (their difference). Every amount is written "#,###",
// negative ones with a minus. A method outside the four counts in "개수" and "합계" only.
namespace SummaryTable {
const QStringList& headers();
// "드라벨론", "칼데온", "모르픽", "티넬로".
const QStringList& programOrder();
QList<QStringList> rows(const QList<CompanySummary>& summaries);
} // namespace SummaryTable
