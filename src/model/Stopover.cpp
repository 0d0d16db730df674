#include "model/Stopover.h"

#include "model/JsonRead.h"

Stopover Stopover::fromJson(const QJsonObject& o) {
    Stopover s;
    s.stopover_id = JsonRead::optionalInt(o, QStringLiteral("stopover_id"));
    s.stopover_address = JsonRead::lenientText(o, QStringLiteral("stopover_address"));
    s.stopover_lat = JsonRead::lenientText(o, QStringLiteral("stopover_lat"));
    s.stopover_long = JsonRead::lenientText(o, QStringLiteral("stopover_long"));
    s.upperAddrName = JsonRead::lenientText(o, QStringLiteral("upperAddrName"));
    s.middleAddrName = JsonRead::lenientText(o, QStringLiteral("middleAddrName"));
    s.lowerAddrName = JsonRead::lenientText(o, QStringLiteral("lowerAddrName"));
    s.detailAddrName = JsonRead::lenientText(o, QStringLiteral("detailAddrName"));
    s.order = JsonRead::intOrZero(o, QStringLiteral("order"));
    return s;
}

OrderedJson Stopover::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("stopover_id"),
             stopover_id ? OrderedJson(*stopover_id) : OrderedJson(QString()));
    o.insert(QStringLiteral("stopover_address"), stopover_address);
    o.insert(QStringLiteral("stopover_lat"), stopover_lat);
    o.insert(QStringLiteral("stopover_long"), stopover_long);
    o.insert(QStringLiteral("upperAddrName"), upperAddrName);
    o.insert(QStringLiteral("middleAddrName"), middleAddrName);
    o.insert(QStringLiteral("lowerAddrName"), lowerAddrName);
    o.insert(QStringLiteral("detailAddrName"), detailAddrName);
    o.insert(QStringLiteral("order"), order);
    return o;
}
