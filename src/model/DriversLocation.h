#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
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
    // A reply that is a list of drivers, read from its text. Throws JsonReadError: with an empty
    // key when the text is no JSON list, naming the driver's position when one cannot be read.
    static QList<DriversLocation> listFromText(const QByteArray& body);

    bool operator==(const DriversLocation&) const = default;
};
