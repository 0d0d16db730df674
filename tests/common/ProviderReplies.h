#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Replies of the map provider and the fare endpoints as the tests' fake server gives them.
namespace ProviderReplies {

inline const QString kPois = QStringLiteral("/tmap/pois");
inline const QString kDriving = QStringLiteral("/map-direction/v1/driving");
inline const QString kWaypoints = QStringLiteral("/map-direction-15/v1/driving");
inline const QString kPriceInfo = QStringLiteral("/price/getPriceInfo");
inline const QString kRegional = QStringLiteral("/price/regionalPay");
inline const QString kRegionalDriver = QStringLiteral("/price/regionalPayForDriver");

// A directions answer with `code` and a route of `metres` between two "lng,lat" points (JSON
// array texts such as "127.0364,37.5006"), its path passing one point between them.
inline QByteArray directionsReply(const QByteArray& code, const QByteArray& metres,
                                  const QByteArray& start = "127.0364,37.5006",
                                  const QByteArray& goal = "127.108,37.367") {
    return "{\"code\":" + code +
           ",\"route\":{\"traoptimal\":[{\"summary\":{\"start\":{\"location\":[" + start +
           "]},\"goal\":{\"location\":[" + goal + "]},\"distance\":" + metres +
           ",\"duration\":1500000,\"bbox\":[[127.0,37.3],[127.2,37.6]]},\"path\":[[" + start +
           "],[127.05,37.45],[" + goal + "]]}]}}";
}

// A directions answer that holds no more than the route's distance.
inline QByteArray distanceReply(const QByteArray& metres) {
    return "{\"code\":0,\"route\":{\"traoptimal\":[{\"summary\":{\"distance\":" + metres + "}}]}}";
}

// The fare of a distance; `price` is the JSON value as sent (a number, or a text in quotes).
inline QByteArray priceInfoReply(const QByteArray& price) {
    return "{\"success\":true,\"price\":" + price + "}";
}

// A regional fare; `price` is the JSON value as sent.
inline QByteArray regionalPriceReply(const QByteArray& price) {
    return "{\"success\":true,\"data\":{\"price\":" + price + "}}";
}

// A place search that finds one place in 서울 중구 with a road-name address.
inline QByteArray poiReply(const QString& name, const QString& lat, const QString& lng) {
    const QJsonObject poi{
        {"name", name},
        {"noorLat", lat},
        {"noorLon", lng},
        {"upperAddrName", "서울"},
        {"middleAddrName", "중구"},
        {"lowerAddrName", "태평로1가"},
        {"detailAddrName", ""},
        {"mlClass", "1"},
        {"firstNo", "31"},
        {"secondNo", ""},
        {"roadName", "세종대로"},
        {"upperBizName", ""},
        {"newAddressList",
         QJsonObject{{"newAddress",
                      QJsonArray{QJsonObject{{"fullAddressRoad", "서울 중구 세종대로 110"}}}}}}};
    return QJsonDocument(
               QJsonObject{
                   {"searchPoiInfo", QJsonObject{{"pois", QJsonObject{{"poi", QJsonArray{poi}}}}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace ProviderReplies
