#include "service/GetDriverLocationService.h"

#include "api/API.h"
#include "model/JsonReadError.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The decoded body, or false when the status is not the expected one or the body is not JSON.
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

QCoro::Task<Result<DriverPositions>> GetDriverLocationService::getDriversLocation() {
    using R = Result<DriverPositions>;
    const HttpResponse response = co_await Http::get(QUrl(API::getDriversLocation()));
    if (response.status != 200)
        co_return R::failure(ServiceError::of(response));
    DriverPositions positions;
    positions.listText = response.body.trimmed();
    try {
        positions.drivers = DriversLocation::listFromText(response.body);
    } catch (const JsonReadError& e) {
        if (e.key().isEmpty())
            co_return R::failure(QStringLiteral("driver positions: not a JSON list"));
        co_return R::failure(QStringLiteral("driver positions: ") + QString::fromUtf8(e.what()),
                             std::move(positions));
    }
    co_return R::success(std::move(positions));
}

QCoro::Task<QJsonValue> GetDriverLocationService::fetchLocation(QString regiId) {
    co_return decodedOrFalse(
        co_await Http::postForm(QUrl(API::getLocationInfo()), locationForm(regiId)), 201);
}
