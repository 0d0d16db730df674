#pragma once

#include "customers/model/InfoListForCustomer.h"
#include "customers/model/NamesData.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

class PaymentDataSource;

// What the ticked orders come to.
struct PaymentAmounts {
    qint64 supply = 0; // the fares (`regi_pay`) of the ticked orders
    qint64 vat = 0;    // 10 % of the supply, to the nearest won, halves away from zero
    qint64 total = 0;
    // "차량번호 " + the first ticked car number + " 외 " + the number of further orders + "건".
    QString orderName;
};

// The card payment list of a customer's company: the orders awaiting payment, the orders the
// user ticked (in the order ticked), the grid's columns and widths, and what the ticks come to.
//
// Only orders still listed can stay ticked: after every fetch a tick whose order has left the
// list (paid or cancelled meanwhile) is dropped, so it is neither charged nor sent again. A fetch
// that fails keeps the list, ends the loading state and says why in `paymentFailure`.
class CustomerPayments : public QObject {
    Q_OBJECT
public:
    explicit CustomerPayments(QObject* parent = nullptr);

    Rx<bool> paymentLoading{false};
    // Why the last fetch failed, in Korean; empty when it went through.
    Rx<QString> paymentFailure;
    RxList<InfoListForCustomer> paymentList;
    RxList<InfoListForCustomer> selectedPayments;
    Rx<bool> allPaymentsSelected{false};
    RxList<QString> paymentColumns;
    RxMap<QString, double> paymentColumnWidths; // in memory only
    PaymentDataSource& paymentDataSource() const { return *m_dataSource; }

    // Fetches the list; the reply's additional-field labels, or none when the fetch failed. Only
    // the latest fetch's answer is taken.
    QCoro::Task<std::optional<NamesData>> fetchPaymentData(int userLevel, int companyId,
                                                           int branchId, int userId);

    void selectAllRows();
    void deselectAllRows();
    void updateAllRowsCheckedStatus();
    // A row's tick box: ticking adds the listed order of that id, unticking removes it.
    void setTicked(const QString& regiId, bool ticked);
    bool isTicked(const QString& regiId) const;

    PaymentAmounts amounts() const;
    // The ticked orders' ids in the order ticked.
    QStringList selectedIds() const;

    static qint64 valueAddedTax(qint64 amount);

private:
    void pruneSelection();

    PaymentDataSource* m_dataSource;
    quint64 m_latestFetch = 0;
};
