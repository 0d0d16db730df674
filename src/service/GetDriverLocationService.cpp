#include "service/GetDriverLocationService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The decoded body as any JSON consumer would see it (the map page receives it unchanged), or
// false when the status is not the expected one or the body is not JSON.
QJsonValue decodedOrFalse(const HttpResponse& response, int expectedStatus) {
    if (response.status != expectedStatus)
        return false;
    const std::optional<QJsonValue> doc = JsonReader::parse(response.body);
    if (!doc)
        return false;
    if (doc->isArray())
        return doc->toArray();
    if (doc->isObject())
        return doc->toObject();
    return false;
}

FormBody locationForm(const QString& regiId) {
    return {{QStringLiteral("regiId"), regiId}};
}

} // namespace

QCoro::Task<QJsonValue> GetDriverLocationService::getDriversLocation() {
    co_return decodedOrFalse(co_await Http::get(QUrl(API::getDriversLocation())), 200);
}

QCoro::Task<QJsonValue> GetDriverLocationService::fetchLocation(QString regiId) {
    co_return decodedOrFalse(
        co_await Http::postForm(QUrl(API::getLocationInfo()), locationForm(regiId)), 201);
}
