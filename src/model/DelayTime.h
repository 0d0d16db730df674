#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace JsonReader {
class Nested;
}

class OrderedJson;

// The delay of one user level, as the administrators set it.
struct DelayTime {
    int id = 0;
    int level = 0;
    int delay = 0;

    // Throws JsonReadError.
    static DelayTime fromJson(const QJsonObject& o);
    static DelayTime read(JsonReader::Nested& object);
    OrderedJson toJson() const;

    bool operator==(const DelayTime&) const = default;
};

// Reads a body that is a bare JSON array of delay objects. Throws JsonReadError when the body is
// not such an array or a row cannot be read.
QList<DelayTime> delayTimeFromJson(const QByteArray& body);
