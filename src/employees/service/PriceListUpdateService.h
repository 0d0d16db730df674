#pragma once

#include "platform/OrderedJson.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <concepts>
#include <optional>
#include <variant>

// true when the table was saved, or the server's refusal message.
using PriceListUpdateReply = std::variant<bool, QString>;

// Saves one distance fare table of a branch.
//
// `type` names the table ("deliveryList", "chauffeurList", "chauffeurTimeList",
// "carrierDeliveryList", "designatedDriverList"); `isNew` is set while the branch still shows the
// base fares. Gives true, the server's message when it refuses, or nothing for a status other
// than 200. Throws ServiceError when no reply arrives, the body is not JSON or `success` is no
// boolean.
class PriceListUpdateService {
public:
    template <typename Row>
    requires requires(const Row& row) {
        { row.toJson() } -> std::same_as<OrderedJson>;
    }
    QCoro::Task<std::optional<PriceListUpdateReply>>
    priceListUpdate(const QList<Row>& rows, QString type, bool isNew, int branchId) {
        OrderedJson data = OrderedJson::array();
        for (const Row& row : rows)
            data.append(row.toJson());
        return send(std::move(data), std::move(type), isNew, branchId);
    }

private:
    static QCoro::Task<std::optional<PriceListUpdateReply>> send(OrderedJson data, QString type,
                                                                 bool isNew, int branchId);
};
