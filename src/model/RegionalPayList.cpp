#include "model/RegionalPayList.h"

#include "model/JsonRead.h"
#include "platform/OrderedJson.h"

RegionalPayList RegionalPayList::fromJson(const QJsonObject& o) {
    RegionalPayList r;
    r.id = JsonRead::requiredInt(o, QStringLiteral("id"));
    r.start_upperAddrName = JsonRead::requiredText(o, QStringLiteral("start_upperAddrName"));
    r.start_middleAddrName = JsonRead::optionalText(o, QStringLiteral("start_middleAddrName"));
    r.start_lowerAddrName = JsonRead::optionalText(o, QStringLiteral("start_lowerAddrName"));
    r.start_detailAddrName = JsonRead::optionalText(o, QStringLiteral("start_detailAddrName"));
    r.end_upperAddrName = JsonRead::requiredText(o, QStringLiteral("end_upperAddrName"));
    r.end_middleAddrName = JsonRead::optionalText(o, QStringLiteral("end_middleAddrName"));
    r.end_lowerAddrName = JsonRead::optionalText(o, QStringLiteral("end_lowerAddrName"));
    r.end_detailAddrName = JsonRead::optionalText(o, QStringLiteral("end_detailAddrName"));
    r.price = JsonRead::requiredText(o, QStringLiteral("price"));
    return r;
}

OrderedJson RegionalPayList::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("price"), price);
    return o;
}

RegionalPay RegionalPay::fromJson(const QJsonObject& o) {
    RegionalPay r;
    r.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    r.infoData = JsonRead::readList<RegionalPayList>(JsonRead::list(o, QStringLiteral("infoData")),
                                                     &RegionalPayList::fromJson);
    return r;
}
