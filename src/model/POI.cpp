#include "model/POI.h"

#include "model/JsonRead.h"

#include <QJsonArray>

namespace {
QString firstRoadAddress(const QJsonObject& o) {
    const QJsonArray list = o.value(QStringLiteral("newAddressList"))
                                .toObject()
                                .value(QStringLiteral("newAddress"))
                                .toArray();
    if (list.isEmpty())
        return {};
    return JsonRead::lenientText(list.first().toObject(), QStringLiteral("fullAddressRoad"));
}
} // namespace

POI POI::fromJson(const QJsonObject& o) {
    using namespace JsonRead;
    POI p;
    p.name = requiredText(o, QStringLiteral("name"));
    p.noorLat = requiredText(o, QStringLiteral("noorLat"));
    p.noorLon = requiredText(o, QStringLiteral("noorLon"));
    p.upperAddrName = requiredText(o, QStringLiteral("upperAddrName"));
    p.middleAddrName = requiredText(o, QStringLiteral("middleAddrName"));
    p.lowerAddrName = requiredText(o, QStringLiteral("lowerAddrName"));
    p.detailAddrName = lenientText(o, QStringLiteral("detailAddrName"));
    p.mlClass = lenientText(o, QStringLiteral("mlClass"));
    p.firstNo = lenientText(o, QStringLiteral("firstNo"));
    p.secondNo = lenientText(o, QStringLiteral("secondNo"));
    p.fullAddressRoad = firstRoadAddress(o);
    p.roadName = lenientText(o, QStringLiteral("roadName"));
    p.upperBizName = lenientText(o, QStringLiteral("upperBizName"));
    return p;
}

QString POI::oldAddress() const {
    QString out = upperAddrName + u' ' + middleAddrName + u' ' + lowerAddrName;
    if (!detailAddrName.isEmpty())
        out += u' ' + detailAddrName;
    if (mlClass == QLatin1String("1")) {
        out += u' ' + firstNo;
        if (!secondNo.isEmpty())
            out += u'-' + secondNo;
    } else if (mlClass == QLatin1String("2")) {
        out += QStringLiteral(" 산") + firstNo;
    }
    return out;
}

QString POI::pickedAddress() const {
    QString out = roadName.isEmpty() ? oldAddress() : fullAddressRoad;
    if (!upperBizName.isEmpty())
        out += u' ' + name;
    return out;
}
