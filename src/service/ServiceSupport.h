#pragma once

#include "platform/Http.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// Small pieces every request service shares.
namespace ServiceSupport {

// The reply's `success` is exactly the JSON boolean true ("true" or 1 do not count).
bool isSuccess(const QJsonObject& body);
// The body decoded as a JSON object by the strict reader; nothing when it is not one.
std::optional<QJsonObject> jsonObject(const HttpResponse& response);
// The compact JSON text of a map of level flags {"regi_level_0": bool, ...} in level order.
QString levelFlagsJson(const bool (&levels)[6]);
// The same for the customer side, which has no filter for level 5.
QString levelFlagsJson(const bool (&levels)[5]);

} // namespace ServiceSupport
