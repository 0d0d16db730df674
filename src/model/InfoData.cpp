#include "model/InfoData.h"

#include "model/JsonRead.h"

namespace {
template <typename Row> QList<Row> readTable(const QJsonObject& o, const QString& key) {
    try {
        return JsonRead::readList<Row>(JsonRead::list(o, key), &Row::fromJson);
    } catch (const JsonReadError& e) {
        // "delivery[3].price" rather than "[3].price": say which table it was.
        if (e.key() == key)
            throw;
        throw JsonReadError(key + e.key(), e.reason());
    }
}
} // namespace

InfoData InfoData::fromJson(const QJsonObject& o) {
    InfoData d;
    d.delivery = readTable<Delivery>(o, QStringLiteral("delivery"));
    d.chauffeur = readTable<Chauffeur>(o, QStringLiteral("chauffeur"));
    d.chauffeurTime = readTable<ChauffeurTime>(o, QStringLiteral("chauffeurTime"));
    d.designated_driver = readTable<DesignatedDriver>(o, QStringLiteral("designated_driver"));
    d.carrier_delivery = readTable<CarrierDelivery>(o, QStringLiteral("carrier_delivery"));
    return d;
}

ResponseModel ResponseModel::fromJson(const QJsonObject& o) {
    ResponseModel r;
    r.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    r.infoData = InfoData::fromJson(JsonRead::object(o, QStringLiteral("infoData")));
    return r;
}
