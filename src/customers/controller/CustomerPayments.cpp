/*
 * Keeps a list of orders to be paid and the user's selection from it in step, and works out the
 * amount the selection comes to. A fetch replaces the list and then prunes the selection against
 * it, so the ticks are copies of rows still listed. Ticks are matched by `regi_id`, and changes to
 * single ticks end by recomputing the "all selected" flag. The amounts and ids are derived from
 * the selection on request and stored nowhere.
 */
#include "customers/controller/CustomerPayments.h"

#include "customers/controller/PaymentDataSource.h"
#include "customers/service/GetInfoForCustomerPaymentService.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"

#include <QPointer>

CustomerPayments::CustomerPayments(QObject* parent)
    : QObject(parent), m_dataSource(new PaymentDataSource(this)) {
    // The columns and widths start from the data source's defaults; the whole-number widths are
    // widened to double because the observable map holds doubles.
    paymentColumns.set(PaymentDataSource::paymentColumns());
    QMap<QString, double> widths;
    const QMap<QString, int>& initial = PaymentDataSource::paymentColumnWidths();
    for (auto it = initial.cbegin(); it != initial.cend(); ++it)
        widths.insert(it.key(), it.value());
    paymentColumnWidths.set(widths);
    m_dataSource->follow(paymentList);
}

QCoro::Task<std::optional<NamesData>>
CustomerPayments::fetchPaymentData(int userLevel, int companyId, int branchId, int userId) {
    // Each call takes a new number. A reply whose number is no longer the latest is dropped, so a
    // slow older answer cannot overwrite a newer list.
    const quint64 fetch = ++m_latestFetch;
    paymentLoading.set(true);
    // The object may be destroyed while the reply is awaited; `self` turns null then, and it has
    // to be tested before any member is read, `m_latestFetch` included.
    const QPointer<CustomerPayments> self(this);
    const Result<GetInfoForCustomer> reply = co_await GetInfoForCustomerPaymentService::fetchList(
        userLevel, companyId, branchId, userId);
    QString failure;
    if (!reply.ok()) {
        qCWarning(lcController).noquote() << "payment list fetch failed:" << reply.error();
        failure = FailureMessage::reason(reply.kind(), reply.serverMessage());
    }
    // An overtaken fetch leaves `paymentLoading` on, since the newer fetch is still running and
    // will end it.
    if (!self || fetch != m_latestFetch)
        co_return std::nullopt;
    paymentFailure.set(failure);
    paymentLoading.set(false);
    // A failed fetch stops before the list and the ticks are touched, so both stay as they were.
    if (!reply.ok())
        co_return std::nullopt;
    paymentList.set(reply.value().infoData);
    pruneSelection();
    co_return reply.value().namesData;
}

// Rebuilds the selection in its ticked order from the rows now listed; ticks without a listed row
// fall out. Ticks 3, 1, 2 against a list of 1 and 3 become 3, 1.
void CustomerPayments::pruneSelection() {
    QList<InfoListForCustomer> kept;
    for (const InfoListForCustomer& ticked : selectedPayments) {
        for (const InfoListForCustomer& listed : paymentList)
            if (listed.regi_id == ticked.regi_id) {
                // The listed order, as it now stands, is what gets charged.
                kept.append(listed);
                break;
            }
    }
    // The selection is written only when an order was dropped or one of its values changed.
    if (kept.size() != selectedPayments.size() || kept != selectedPayments.value())
        selectedPayments.set(kept);
    updateAllRowsCheckedStatus();
}

void CustomerPayments::selectAllRows() {
    allPaymentsSelected.set(true);
    selectedPayments.set(paymentList.value());
}

void CustomerPayments::deselectAllRows() {
    allPaymentsSelected.set(false);
    selectedPayments.clear();
}

void CustomerPayments::updateAllRowsCheckedStatus() {
    // Comparing counts suffices because ticks come from the list and `setTicked` adds no id twice;
    // an empty list counts as not all selected.
    allPaymentsSelected.set(!paymentList.isEmpty() &&
                            selectedPayments.size() == paymentList.size());
}

void CustomerPayments::setTicked(const QString& regiId, bool ticked) {
    if (ticked) {
        if (isTicked(regiId))
            return;
        // An id that is not listed adds nothing. A found order goes to the end, which keeps the
        // selection in the order ticked.
        for (const InfoListForCustomer& o : paymentList)
            if (o.regi_id == regiId) {
                selectedPayments.append(o);
                break;
            }
    } else {
        selectedPayments.update([&regiId](QList<InfoListForCustomer>& list) {
            list.removeIf([&regiId](const InfoListForCustomer& o) { return o.regi_id == regiId; });
        });
    }
    updateAllRowsCheckedStatus();
}

bool CustomerPayments::isTicked(const QString& regiId) const {
    for (const InfoListForCustomer& o : selectedPayments)
        if (o.regi_id == regiId)
            return true;
    return false;
}

qint64 CustomerPayments::valueAddedTax(qint64 amount) {
    // Integer division truncates toward zero, so adding 5 first rounds halves up, and negative
    // amounts are mirrored: 14 gives 1, 15 gives 2, -15 gives -2.
    return amount >= 0 ? (amount + 5) / 10 : -((-amount + 5) / 10);
}

PaymentAmounts CustomerPayments::amounts() const {
    PaymentAmounts a;
    for (const InfoListForCustomer& o : selectedPayments) {
        bool ok = false;
        const qint64 fare = o.regi_pay.trimmed().toLongLong(&ok);
        // A fare text that is no whole number counts as 0.
        a.supply += ok ? fare : 0;
    }
    // The tax is taken once on the sum, not per order: three fares of 14 give 42 and a tax of 4,
    // where rounding each would give 3.
    a.vat = valueAddedTax(a.supply);
    a.total = a.supply + a.vat;
    if (!selectedPayments.isEmpty())
        a.orderName = QStringLiteral("차량번호 ") + selectedPayments.at(0).regi_car_num +
                      QStringLiteral(" 외 ") + QString::number(selectedPayments.size() - 1) +
                      QStringLiteral("건");
    return a;
}

QStringList CustomerPayments::selectedIds() const {
    QStringList ids;
    for (const InfoListForCustomer& o : selectedPayments)
        ids.append(o.regi_id);
    return ids;
}
