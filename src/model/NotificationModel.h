#pragma once

#include "platform/JsonReader.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// A desktop change notification: what changed in which order, before and after, by whom, when.
struct NotificationModel {
    int id = 0;
    QDateTime modified_time;
    int modified_user = 0;
    int modified_regi_id = 0;
    QString before_modified;
    QString after_modified;
    QString driver_phone_number;
    QString pay;
    int type = 0; // the kind of change, interpreted by the notification panel
    bool is_removed = false;
    int removed_user = 0;
    QString regi_car_num;
    QString regi_d_address;
    QString regi_a_address;
    QString CompanyName;
    QString BranchName;
    QString modified_user_name;
    QString removed_user_name;
    std::optional<QDateTime> removed_date;
    QString memo;

    // Throws JsonReadError when a key breaks its reading rule.
    static NotificationModel fromJson(const QJsonObject& o);
    static NotificationModel read(JsonReader::Nested& object);

    bool operator==(const NotificationModel&) const = default;
};
