#pragma once

#include <QJsonObject>
#include <QString>

namespace JsonReader {
class Nested;
}

// One notice of the notice board.
struct NoticeDatum {
    int id = 0;
    QString notice_title;
    QString notice_content;
    int notice_writer = 0; // the writer's user id
    QString notice_created_date_time;
    QString user_name; // the writer's name
    int post_type = 0; // audience: 0 customers, 1 drivers, anything else everyone
    int isRead = 0;    // 0 unread, anything else read

    // Throws JsonReadError when a key breaks its reading rule.
    static NoticeDatum fromJson(const QJsonObject& o);
    static NoticeDatum read(JsonReader::Nested& object);

    bool operator==(const NoticeDatum&) const = default;
};
