#pragma once

#include "customers/model/InfoListForCustomer.h"
#include "platform/GridModel.h"

#include <QMap>
#include <QStringList>

// The rows of the card payment grid: one per order awaiting payment, over the 11 payment
// columns. "선택" and "상세정보" have no text: the view draws the tick box and the info icon there.
class PaymentDataSource : public ListGridModel<InfoListForCustomer> {
    Q_OBJECT
public:
    explicit PaymentDataSource(QObject* parent = nullptr);

    // The 11 titles in order, and each one's width at first ("접수번호" is 0: it only names the
    // row).
    static const QStringList& paymentColumns();
    static const QMap<QString, int>& paymentColumnWidths();

    // A cell's text; empty for "선택", "상세정보" and any title not in the grid.
    static QString getValueForPayment(const InfoListForCustomer& order, const QString& title);
    // The order's amount: fare, extra fare, fuel, miscellaneous and rent together, each money text
    // that is no whole number counting as 0.
    static qint64 amountOf(const InfoListForCustomer& order);
};
