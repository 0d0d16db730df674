#include "model/Stopover.h"

Stopover Stopover::fromJson(const QJsonObject& o) {
    return read(o);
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

OrderedJson stopoverList(const QList<Stopover>& stopovers) {
    OrderedJson list = OrderedJson::array();
    for (const Stopover& s : stopovers)
        list.append(s.toJson());
    return list;
}
