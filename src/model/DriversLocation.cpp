#include "model/DriversLocation.h"

#include "model/JsonRead.h"

DriversLocation DriversLocation::fromJson(const QJsonObject& o) {
    DriversLocation d;
    d.user_name = JsonRead::requiredText(o, QStringLiteral("user_name"));
    d.user_lat = JsonRead::requiredText(o, QStringLiteral("user_lat"));
    d.user_long = JsonRead::requiredText(o, QStringLiteral("user_long"));
    d.user_profile = JsonRead::optionalText(o, QStringLiteral("user_profile"));
    d.user_id = JsonRead::textForm(o, QStringLiteral("user_id"));
    d.last_modified_time = JsonRead::requiredText(o, QStringLiteral("last_modified_time"));
    d.user_phone_number = JsonRead::requiredText(o, QStringLiteral("user_phone_number"));
    return d;
}
