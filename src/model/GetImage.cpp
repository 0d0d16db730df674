#include "model/GetImage.h"

#include "model/JsonRead.h"

GetImage GetImage::fromJson(const QJsonObject& o) {
    GetImage g;
    g.image_name = JsonRead::lenientText(o, QStringLiteral("image_name"));
    g.image_path = JsonRead::lenientText(o, QStringLiteral("image_path"));
    const QJsonValue regiId = o.value(QStringLiteral("regi_id"));
    g.regi_id = regiId.isNull() || regiId.isUndefined()
                    ? 0
                    : JsonRead::intFromTextForm(o, QStringLiteral("regi_id"));
    g.image_url = JsonRead::lenientText(o, QStringLiteral("image_url"));
    return g;
}

CheckImage CheckImage::fromJson(const QJsonObject& o) {
    CheckImage c;
    c.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    c.infoData = JsonRead::readList<GetImage>(
        JsonRead::list(o, QStringLiteral("infoData"), /*allowMissing=*/true), &GetImage::fromJson);
    return c;
}
