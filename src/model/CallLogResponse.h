#pragma once

#include "platform/JsonReader.h"

#include "model/CallData.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// The paging block of a call-log reply. Only the first page is ever asked for, so nothing here
// drives further requests.
struct ListInfo {
    int page = 0;
    QJsonValue numperpage; // the provider sends a number or a text; kept as it came
    QString total;

    static ListInfo fromJson(const QJsonObject& o);
    static ListInfo read(JsonReader::Nested& object);
};

// The telephony provider's reply for one office line. The result code and message are read
// but decide nothing: a reply with status 200 contributes its calls whatever they say.
struct CallLogResponse {
    QString SVC_RT;
    QString SVC_MSG;
    ListInfo LISTINFO;
    QList<CallData> DATAS; // in the provider's order

    // Throws JsonReadError when the reply or one of its calls cannot be read.
    static CallLogResponse fromJson(const QJsonObject& o);
    static CallLogResponse read(JsonReader::Nested& object);
};
