/*
 * Reads the parts of a JSON reply that services check and writes level filters as JSON text.
 */
#include "service/ServiceSupport.h"

#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

namespace ServiceSupport {

bool isSuccess(const QJsonObject& body) {
    // A missing key gives an undefined value, which is not a bool, so it counts as no success.
    const QJsonValue v = body.value(QStringLiteral("success"));
    return v.isBool() && v.toBool();
}

std::optional<QJsonObject> jsonObject(const HttpResponse& response) {
    return JsonReader::parseObject(response.body);
}

namespace {
// Reads `count` entries from a bare pointer; the overloads below pair each array with its own
// size.
QString levelFlags(const bool* levels, int count) {
    OrderedJson o = OrderedJson::object();
    for (int i = 0; i < count; ++i)
        o.insert(QStringLiteral("regi_level_%1").arg(i), levels[i]);
    return QString::fromUtf8(o.toJson());
}
} // namespace

QString levelFlagsJson(const bool (&levels)[6]) {
    return levelFlags(levels, 6);
}

QString levelFlagsJson(const bool (&levels)[5]) {
    return levelFlags(levels, 5);
}

} // namespace ServiceSupport
