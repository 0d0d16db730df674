#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace JsonReader {
class Nested;
}

class OrderedJson;

// One regional fare: from an address area to another, each named by four address parts (upper,
// middle, lower, detail), and its price in won as digits. Only the price is edited.
struct RegionalPayList {
    int id = 0;
    QString start_upperAddrName;
    std::optional<QString> start_middleAddrName;
    std::optional<QString> start_lowerAddrName;
    std::optional<QString> start_detailAddrName;
    QString end_upperAddrName;
    std::optional<QString> end_middleAddrName;
    std::optional<QString> end_lowerAddrName;
    std::optional<QString> end_detailAddrName;
    QString price;

    // Throws JsonReadError.
    static RegionalPayList fromJson(const QJsonObject& o);
    static RegionalPayList read(JsonReader::Nested& object);
    // The element of a fare update: `id` and `price` only.
    OrderedJson toJson() const;

    bool operator==(const RegionalPayList&) const = default;
};

// The envelope of the regional fare lists.
struct RegionalPay {
    bool success = false;
    QList<RegionalPayList> infoData;

    // Throws JsonReadError.
    static RegionalPay fromJson(const QJsonObject& o);
    static RegionalPay read(JsonReader::Nested& object);
};
