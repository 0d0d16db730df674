#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QString>

// One place found by the point-of-interest search. Members are named after the provider's keys.
struct POI {
    QString name;
    QString noorLat; // WGS84 latitude as decimal text
    QString noorLon; // WGS84 longitude as decimal text
    QString upperAddrName;
    QString middleAddrName;
    QString lowerAddrName;
    QString detailAddrName;
    QString mlClass; // "1" ordinary parcel, "2" mountain parcel
    QString firstNo;
    QString secondNo;
    QString fullAddressRoad; // the first road-name address of `newAddressList.newAddress`
    QString roadName;
    QString upperBizName;

    // Reads one element of the provider's result list. The name, both coordinates and the upper,
    // middle and lower address parts must be texts (JsonReadError otherwise); the rest read as
    // the empty text when absent.
    static POI fromJson(const QJsonObject& o);
    static POI read(JsonReader::Nested& object);

    // The parcel-number address: "upper middle lower[ detail]" with the parcel number.
    QString oldAddress() const;
    // The address a pick writes: the road-name address when the place lies on a named road,
    // else the parcel-number address; followed by the place's name for a business.
    QString pickedAddress() const;

    bool operator==(const POI&) const = default;
};
