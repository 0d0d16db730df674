#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace JsonReader {
class Nested;
}

// One photo of an order's car.
struct GetImage {
    QString image_name;
    QString image_path; // where the server keeps it
    int regi_id = 0;
    QString image_url; // the address the photo is shown and downloaded from

    // Throws JsonReadError when a key has the wrong type.
    static GetImage fromJson(const QJsonObject& o);
    static GetImage read(JsonReader::Nested& object);

    bool operator==(const GetImage&) const = default;
};

// The photo reply of one order. An order without photos may come without `infoData`.
struct CheckImage {
    bool success = false;
    QList<GetImage> infoData;

    static CheckImage fromJson(const QJsonObject& o);

    static CheckImage read(JsonReader::Nested& object);
};
