#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace JsonReader {
class Nested;
}

// A driver's last reported position. Coordinates are decimal degrees as texts.
struct DriversLocation {
    QString user_name;
    QString user_lat;
    QString user_long;
    std::optional<QString> user_profile; // file name of the driver's photo, if any
    QString user_id;
    QString last_modified_time;
    QString user_phone_number;

    // Throws JsonReadError when a key is missing or of the wrong type.
    static DriversLocation fromJson(const QJsonObject& o);
    static DriversLocation read(JsonReader::Nested& object);

    bool operator==(const DriversLocation&) const = default;
};
