#pragma once

#include "platform/OrderedJson.h"

#include <QJsonObject>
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
    OrderedJson toJson() const;

    bool operator==(const Stopover&) const = default;
};
