#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class OrderedJson;
namespace JsonReader {
class Nested;
}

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
    // The same reading over an object met while reading a text.
    static Stopover read(JsonReader::Nested& object);
    OrderedJson toJson() const;

    bool operator==(const Stopover&) const = default;
};

// The stopovers as a JSON list, each in its key order.
OrderedJson stopoverList(const QList<Stopover>& stopovers);
