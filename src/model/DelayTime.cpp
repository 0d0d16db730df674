#include "model/DelayTime.h"

#include "model/JsonRead.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

DelayTime DelayTime::fromJson(const QJsonObject& o) {
    DelayTime d;
    d.id = JsonRead::requiredInt(o, QStringLiteral("id"));
    d.level = JsonRead::requiredInt(o, QStringLiteral("level"));
    d.delay = JsonRead::requiredInt(o, QStringLiteral("delay"));
    return d;
}

OrderedJson DelayTime::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("level"), level);
    o.insert(QStringLiteral("delay"), delay);
    return o;
}

QList<DelayTime> delayTimeFromJson(const QByteArray& body) {
    const std::optional<QJsonValue> doc = JsonReader::parse(body);
    if (!doc || !doc->isArray())
        throw JsonReadError(QString(), QStringLiteral("not a JSON array"));
    return JsonRead::readList<DelayTime>(doc->toArray(), &DelayTime::fromJson);
}
