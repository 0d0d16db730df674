#include "service/SearchPOIService.h"

#include "model/JsonRead.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/ServiceError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString kDefaultBase = QStringLiteral("https://apis.openapi.sk.com");

QString baseUrl() {
    const QString configured = Config::value(QStringLiteral("SK_TMAP_BASE_URL"));
    return configured.isEmpty() ? kDefaultBase : configured;
}

// The keyword is percent-encoded as a URI component, so that "&", "=" or "#" in it stay part of
// the keyword.
QUrl searchUrl(const QString& keyword) {
    const QList<QPair<QString, QByteArray>> query = {
        {QStringLiteral("version"), "1"},
        {QStringLiteral("searchKeyword"), QUrl::toPercentEncoding(keyword, "!*'()")},
        {QStringLiteral("searchType"), "all"},
        {QStringLiteral("searchtypCd"), "A"},
        {QStringLiteral("reqCoordType"), "WGS84GEO"},
        {QStringLiteral("resCoordType"), "WGS84GEO"},
        {QStringLiteral("page"), "1"},
        {QStringLiteral("count"), "20"},
        {QStringLiteral("multiPoint"), "N"},
        {QStringLiteral("poiGroupYn"), "N"}};
    QByteArray text;
    for (const auto& [key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += key.toLatin1() + '=' + value;
    }
    return QUrl::fromEncoded((baseUrl() + QStringLiteral("/tmap/pois?")).toUtf8() + text,
                             QUrl::StrictMode);
}

HeaderList searchHeaders(const QString& appKey) {
    return {qMakePair(QByteArray("Accept"), QByteArray("application/json")),
            qMakePair(QByteArray("appKey"), appKey.toUtf8())};
}

// The places of a successful reply; none when the reply carries no result list.
QList<POI> placesOf(const HttpResponse& response) {
    const std::optional<QJsonObject> doc = JsonReader::parseObject(response.body);
    if (!doc)
        throw ServiceError(QStringLiteral("POI reply is not JSON"));
    const QJsonValue poi = doc->value(QStringLiteral("searchPoiInfo"))
                               .toObject()
                               .value(QStringLiteral("pois"))
                               .toObject()
                               .value(QStringLiteral("poi"));
    if (!poi.isArray())
        return {};
    try {
        return JsonRead::readList<POI>(poi.toArray(), &POI::fromJson);
    } catch (const JsonReadError& e) {
        throw ServiceError(QStringLiteral("Unreadable POI: ") + e.key() + QStringLiteral(": ") +
                           e.reason());
    }
}

} // namespace

QCoro::Task<QList<POI>> SearchPOIService::searchPOI(QString keyword) {
    const QString appKey = Config::value(QStringLiteral("SK_APP_KEY"));
    if (appKey.isEmpty())
        throw ServiceError(QStringLiteral("SK_APP_KEY is not configured"),
                           FailureKind::NotConfigured);
    const auto endpoint = searchUrl(keyword);
    const auto headers = searchHeaders(appKey);
    const HttpResponse response = co_await Http::get(endpoint, headers);
    if (response.isTransportFailure())
        throw TransportError(response);
    // The provider answers a search that found nothing with "204 No Content".
    if (response.status == 204)
        co_return QList<POI>();
    if (response.status != 200)
        throw ServiceError::of(response, QStringLiteral("Failed to load POI service: "));
    co_return placesOf(response);
}
