#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QString>
#include <optional>

class OrderedJson;

// The rows of a branch's distance fare tables. `branch_id` is none on the rows of the base
// fares, which a branch shows until it has a table of its own. Prices are won as digits.

// Car delivery ("차량탁송"): a price per distance.
struct Delivery {
    int id = 0;
    int distance = 0;
    QString price;
    std::optional<int> branch_id;

    static Delivery fromJson(const QJsonObject& o); // throws JsonReadError
    static Delivery read(JsonReader::Nested& object);
    OrderedJson toJson() const;
    bool operator==(const Delivery&) const = default;
};

// Designated driving ("대리운전"): a price per distance.
struct DesignatedDriver {
    int id = 0;
    int distance = 0;
    QString price;
    std::optional<int> branch_id;

    static DesignatedDriver fromJson(const QJsonObject& o); // throws JsonReadError
    static DesignatedDriver read(JsonReader::Nested& object);
    OrderedJson toJson() const;
    bool operator==(const DesignatedDriver&) const = default;
};

// Day driver ("일일기사"): a price per distance range. The server sends the bounds as `start_km`
// and `end_km` but takes them back as `startKm` and `endKm`.
struct Chauffeur {
    int id = 0;
    int startKm = 0;
    int endKm = 0;
    QString price;
    std::optional<int> branch_id;

    static Chauffeur fromJson(const QJsonObject& o); // throws JsonReadError
    static Chauffeur read(JsonReader::Nested& object);
    OrderedJson toJson() const;
    bool operator==(const Chauffeur&) const = default;
};

// Self-drive car hand-over ("셀프카"): a price per distance range, bounds as for Chauffeur.
struct CarrierDelivery {
    int id = 0;
    int startKm = 0;
    int endKm = 0;
    QString price;
    std::optional<int> branch_id;

    static CarrierDelivery fromJson(const QJsonObject& o); // throws JsonReadError
    static CarrierDelivery read(JsonReader::Nested& object);
    OrderedJson toJson() const;
    bool operator==(const CarrierDelivery&) const = default;
};

// Day driver by base time: the fares before and after nine o'clock. The server may send the
// three numbers as texts of digits; they are written back as numbers.
struct ChauffeurTime {
    int id = 0;
    int baseTime = 0;
    int before9 = 0;
    int after9 = 0;
    std::optional<int> branch_id;

    static ChauffeurTime fromJson(const QJsonObject& o); // throws JsonReadError
    static ChauffeurTime read(JsonReader::Nested& object);
    OrderedJson toJson() const;
    bool operator==(const ChauffeurTime&) const = default;
};
