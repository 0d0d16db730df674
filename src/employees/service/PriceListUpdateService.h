#pragma once

#include "platform/OrderedJson.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <concepts>

// Saves one distance fare table of a branch.
//
// `type` names the table ("deliveryList", "chauffeurList", "chauffeurTimeList",
// "carrierDeliveryList", "designatedDriverList"); `isNew` is set while the branch still shows the
// base fares. Gives true when it was saved. A status other than 200, or `success` false (with the
// server's message), is a refusal. Fails as unreadable when the body is not JSON or `success` is
// no boolean, and with the transport's kind when no reply arrives.
class PriceListUpdateService {
public:
    template <typename Row>
    requires requires(const Row& row) {
        { row.toJson() } -> std::same_as<OrderedJson>;
    }
    QCoro::Task<Result<bool>> priceListUpdate(const QList<Row>& rows, QString type, bool isNew,
                                              int branchId) {
        OrderedJson data = OrderedJson::array();
        for (const Row& row : rows)
            data.append(row.toJson());
        return send(std::move(data), std::move(type), isNew, branchId);
    }

private:
    static QCoro::Task<Result<bool>> send(OrderedJson data, QString type, bool isNew, int branchId);
};
