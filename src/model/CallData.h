#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QString>

// One inbound call of an office line as the telephony provider logs it. Times, duration and
// status are kept as the provider writes them.
struct CallData {
    int NO = 0;
    QString TIME;
    QString SRC; // the calling number; the lookup pairs the call with a member by it
    QString DST;
    QString DURATION;
    QString STATUS;
    QString CHANNEL;
    QString DSTCHANNEL;
    QString ENDTIME;
    QString APPDATA;

    // Throws JsonReadError when a key is missing or of the wrong type.
    static CallData fromJson(const QJsonObject& o);
    static CallData read(JsonReader::Nested& object);

    bool operator==(const CallData&) const = default;
};
