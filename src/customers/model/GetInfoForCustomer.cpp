#include "customers/model/GetInfoForCustomer.h"

#include "model/JsonRead.h"
#include "platform/JsonText.h"

GetInfoForCustomer GetInfoForCustomer::fromJson(const QJsonObject& o) {
    GetInfoForCustomer g;
    g.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    g.infoData = JsonRead::readList<InfoListForCustomer>(
        JsonRead::list(o, QStringLiteral("infoData")), &InfoListForCustomer::fromJson);
    const QJsonValue names = o.value(QStringLiteral("namesData"));
    if (!names.isUndefined() && !names.isNull())
        g.namesData = NamesData::fromJson(JsonRead::object(o, QStringLiteral("namesData")));
    return g;
}

OrderedJson GetInfoForCustomer::toJson() const {
    OrderedJson rows = OrderedJson::array();
    for (const InfoListForCustomer& row : infoData)
        rows.append(row.toJson());
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("success"), success);
    o.insert(QStringLiteral("infoData"), rows);
    o.insert(QStringLiteral("namesData"), namesData.toJson());
    return o;
}

GetInfoForCustomer getInfoForCustomerFromJson(const QByteArray& body) {
    const std::optional<QJsonDocument> doc = JsonText::parseJson(body);
    if (!doc || !doc->isObject())
        throw JsonReadError(QStringLiteral("body"), QStringLiteral("not a JSON object"));
    return GetInfoForCustomer::fromJson(doc->object());
}
