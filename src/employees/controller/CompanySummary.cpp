/*
 * Totals orders by payment method and turns the totals of several programs into rows of text
 * cells. Orders enter a summary through addInfo, which files the amounts under the matching entry
 * of payments; that list is searched by exact method text and keeps its order. SummaryTable::rows
 * reads finished summaries, sorts a copy, writes the rows of each program and merges the same
 * entries into one overall summary for the closing rows.
 */
#include "employees/controller/CompanySummary.h"

#include "controller/InputFormatters.h"
#include "model/FareNumbers.h"
#include "orders/controller/OrderFormRules.h"

#include <algorithm>

void PaymentSummary::addPayment(qint64 fare, qint64 driverFare) {
    ++count;
    fareSum += fare;
    driverFareSum += driverFare;
}

CompanySummary::CompanySummary(QString programName) : name(std::move(programName)) {
    for (const QString& method : paymentMethods())
        payments.append({method, PaymentSummary{}});
}

const QStringList& CompanySummary::paymentMethods() {
    static const QStringList methods = {QStringLiteral("현금결제"), QStringLiteral("카드결제"),
                                        QStringLiteral("업체결제"), QStringLiteral("외상결제")};
    return methods;
}

void CompanySummary::addInfo(const GetInfo& order) {
    // Each part is read on its own, so a fare of 10000 with an empty extra gives 10000, and with
    // an extra of 2000 gives 12000.
    const qint64 fare = amountOrZero(order.regi_pay) + amountOrZero(order.regi_pay_plus);
    const qint64 driverFare = amountOrZero(order.regi_pay_for_driver);
    for (auto& [method, summary] : payments)
        if (method == order.regi_pay_type) {
            summary.addPayment(fare, driverFare);
            return;
        }
    // No entry had this exact text. The new one starts with this order, and later orders of the
    // same method find it in the loop above.
    PaymentSummary added;
    added.addPayment(fare, driverFare);
    payments.append({order.regi_pay_type, added});
}

PaymentSummary CompanySummary::payment(const QString& method) const {
    for (const auto& [m, summary] : payments)
        if (m == method)
            return summary;
    return {};
}

PaymentSummary CompanySummary::total() const {
    PaymentSummary sum;
    for (const auto& entry : payments) {
        sum.count += entry.second.count;
        sum.fareSum += entry.second.fareSum;
        sum.driverFareSum += entry.second.driverFareSum;
    }
    return sum;
}

// The order has to match the cells amountRow builds: company, count, kind, one amount per payment
// method, total.
const QStringList& SummaryTable::headers() {
    static const QStringList titles = {QStringLiteral("업체"),     QStringLiteral("개수"),
                                       QStringLiteral("요금구분"), QStringLiteral("현금결제"),
                                       QStringLiteral("카드결제"), QStringLiteral("업체결제"),
                                       QStringLiteral("외상결제"), QStringLiteral("합계")};
    return titles;
}

const QStringList& SummaryTable::programOrder() {
    static const QStringList order = OrderFormRules::programs();
    return order;
}

QList<QStringList> SummaryTable::rows(const QList<CompanySummary>& summaries) {
    // Programs outside the menu rank -1 and so come first; equal ranks keep the order in which
    // their programs first occur.
    QList<CompanySummary> sorted = summaries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CompanySummary& a, const CompanySummary& b) {
                         // Ranks 1, -1, 0, -1 come out as -1, -1, 0, 1.
                         return programOrder().indexOf(a.name) < programOrder().indexOf(b.name);
                     });

    const QStringList& methods = CompanySummary::paymentMethods();
    const QString fareLabel = QStringLiteral("청구요금");
    const QString driverLabel = QStringLiteral("기사요금");
    // The amount comes in as a function of the method, so fares, driver fares and their difference
    // share one layout. The total is passed separately because it can differ from the sum of the
    // cells: 10000 in cash and 5000 under an unlisted method show 10000 and a total of 15000.
    const auto amountRow = [&](const QString& company, const QString& count, const QString& kind,
                               const auto& amountOfMethod, qint64 total) {
        QStringList row{company, count, kind};
        for (const QString& method : methods)
            row.append(StringNumberFormatter::amount(amountOfMethod(method)));
        row.append(StringNumberFormatter::amount(total));
        return row;
    };

    QList<QStringList> out;
    CompanySummary all; // every program's payments summed per method
    for (const CompanySummary& summary : sorted) {
        for (const auto& [method, payment] : summary.payments) {
            auto it = std::find_if(all.payments.begin(), all.payments.end(),
                                   [&](const auto& entry) { return entry.first == method; });
            // Inserting can invalidate the iterator held so far, so the one returned for the new
            // entry replaces it before the sums are added.
            if (it == all.payments.end())
                it = all.payments.insert(all.payments.end(), {method, PaymentSummary{}});
            it->second.count += payment.count;
            it->second.fareSum += payment.fareSum;
            it->second.driverFareSum += payment.driverFareSum;
        }
        const PaymentSummary total = summary.total();
        out.append(amountRow(
            summary.name, StringNumberFormatter::amount(total.count), fareLabel,
            [&](const QString& m) { return summary.payment(m).fareSum; }, total.fareSum));
        out.append(amountRow(
            QString(), QString(), driverLabel,
            [&](const QString& m) { return summary.payment(m).driverFareSum; },
            total.driverFareSum));
    }
    // The closing three rows are written even for an empty input, then all zero; two programs give
    // 4 + 3 = 7 rows.
    const PaymentSummary total = all.total();
    out.append(amountRow(
        QStringLiteral("합계"), StringNumberFormatter::amount(total.count), fareLabel,
        [&](const QString& m) { return all.payment(m).fareSum; }, total.fareSum));
    out.append(amountRow(
        QString(), QString(), driverLabel,
        [&](const QString& m) { return all.payment(m).driverFareSum; }, total.driverFareSum));
    out.append(amountRow(
        QString(), QString(), QStringLiteral("차액"),
        [&](const QString& m) {
            // Fares of 12000 against driver fares of 9000 show 3000.
            const PaymentSummary p = all.payment(m);
            return p.fareSum - p.driverFareSum;
        },
        total.fareSum - total.driverFareSum));
    return out;
}
