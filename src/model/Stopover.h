#pragma once

#include "model/JsonRead.h"
#include "platform/OrderedJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One intermediate stop of an order's route, as the server sends and accepts it.
struct Stopover {
    std::optional<int> stopover_id; // none for a stopover not stored yet
    QString stopover_address;
    QString stopover_lat;
    QString stopover_long;
    QString upperAddrName;
    QString middleAddrName;
    QString lowerAddrName;
    QString detailAddrName;
    int order = 0; // position along the route, the first stopover being 1

    static Stopover fromJson(const QJsonObject& o);
    // The same reading over any object the JsonRead rules take (QJsonObject, JsonScan::Object).
    template <typename Object> static Stopover read(const Object& o);
    OrderedJson toJson() const;

    bool operator==(const Stopover&) const = default;
};

// The stopovers as a JSON list, each in its key order.
OrderedJson stopoverList(const QList<Stopover>& stopovers);

template <typename Object> Stopover Stopover::read(const Object& o) {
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
