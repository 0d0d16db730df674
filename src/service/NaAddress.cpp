#include "service/NaAddress.h"

#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "service/ServiceError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QUrlQuery>
#include <cmath>

namespace {
const QString kDefaultBase = QStringLiteral("https://naveropenapi.apigw.ntruss.com");

QString baseUrl() {
    const QString configured = Config::value(QStringLiteral("NAVER_MAP_BASE_URL"));
    return configured.isEmpty() ? kDefaultBase : configured;
}

// The two key headers; raises when the configuration lacks them, so nothing is sent.
HeaderList keyHeaders() {
    const QString id = Config::value(QStringLiteral("NAVER_MAP_CLIENT_ID"));
    const QString secret = Config::value(QStringLiteral("NAVER_MAP_CLIENT_SECRET"));
    if (id.isEmpty() || secret.isEmpty())
        throw ServiceError(QStringLiteral("directions client keys are not configured"),
                           FailureKind::NotConfigured);
    return {qMakePair(QByteArray("X-NCP-APIGW-API-KEY-ID"), id.toUtf8()),
            qMakePair(QByteArray("X-NCP-APIGW-API-KEY"), secret.toUtf8())};
}

// Every item is "key=value", an empty value included ("waypoints="): QUrlQuery writes a null
// value as the bare key, which the provider reads differently.
QUrl directionsUrl(const QString& path, const QList<QPair<QString, QString>>& query) {
    QUrl url(baseUrl() + path);
    QUrlQuery q;
    for (const auto& [key, value] : query) {
        const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(value, ",|"));
        q.addQueryItem(key, encoded.isNull() ? QStringLiteral("") : encoded);
    }
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QJsonObject readBody(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    const std::optional<QJsonObject> doc = JsonReader::parseObject(response.body);
    if (!doc)
        throw ServiceError(QStringLiteral("directions reply is not JSON"));
    return *doc;
}

QJsonObject firstRoute(const QJsonObject& body) {
    const QJsonValue route =
        body.value(QStringLiteral("route")).toObject().value(QStringLiteral("traoptimal"));
    if (!route.isArray() || route.toArray().isEmpty() || !route.toArray().first().isObject())
        throw ServiceError(QStringLiteral("directions reply has no route"));
    return route.toArray().first().toObject();
}

double metresOf(const QJsonObject& route) {
    const QJsonValue d =
        route.value(QStringLiteral("summary")).toObject().value(QStringLiteral("distance"));
    if (!d.isDouble())
        throw ServiceError(QStringLiteral("directions reply has no distance"));
    return d.toDouble();
}

RouteDescription::Point pointOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (a.size() < 2 || !a.at(0).isDouble() || !a.at(1).isDouble())
        throw ServiceError(QStringLiteral("directions reply has a malformed point"));
    return {a.at(1).toDouble(), a.at(0).toDouble()};
}
} // namespace

QString NaAddress::kilometresFromMetres(double metres) {
    return QString::number(static_cast<qint64>(std::round(metres / 1000.0)));
}

QString NaAddress::pointText(RouteDescription::Point point) {
    const QLocale c = QLocale::c();
    return c.toString(point.second, 'g', QLocale::FloatingPointShortest) + u',' +
           c.toString(point.first, 'g', QLocale::FloatingPointShortest);
}

QCoro::Task<QString> NaAddress::getDistance(QString start, QString goal) {
    const HeaderList headers = keyHeaders();
    const QUrl url = directionsUrl(QStringLiteral("/map-direction/v1/driving"),
                                   {{QStringLiteral("start"), start},
                                    {QStringLiteral("goal"), goal},
                                    {QStringLiteral("option"), QStringLiteral("traoptimal")}});
    const HttpResponse response = co_await Http::get(url, headers);
    if (!response.isTransportFailure() && response.status != 200)
        co_return kFailedRoute;
    const QJsonObject body = readBody(response);
    const QJsonValue code = body.value(QStringLiteral("code"));
    if (!code.isDouble() || code.toDouble() != 0)
        co_return kFailedRoute;
    co_return kilometresFromMetres(metresOf(firstRoute(body)));
}

QCoro::Task<QString> NaAddress::wayPathWithStopover(QString start, QString goal,
                                                    QString waypoints) {
    const HeaderList headers = keyHeaders();
    const QUrl url = directionsUrl(QStringLiteral("/map-direction-15/v1/driving"),
                                   {{QStringLiteral("start"), start},
                                    {QStringLiteral("goal"), goal},
                                    {QStringLiteral("waypoints"), waypoints}});
    const HttpResponse response = co_await Http::get(url, headers);
    if (!response.isTransportFailure() && response.status != 200)
        co_return kFailedRoute;
    const QJsonObject body = readBody(response);
    const QJsonValue code = body.value(QStringLiteral("code"));
    const bool codeOk = (code.isDouble() && code.toDouble() == 0) ||
                        (code.isString() && code.toString() == QLatin1String("0"));
    if (!codeOk)
        co_return kFailedRoute;
    co_return kilometresFromMetres(metresOf(firstRoute(body)));
}

QCoro::Task<std::optional<RouteDescription>> NaAddress::wayPath(RouteDescription::Point from,
                                                                RouteDescription::Point to) {
    const HeaderList headers = keyHeaders();
    const QUrl url = directionsUrl(QStringLiteral("/map-direction/v1/driving"),
                                   {{QStringLiteral("start"), pointText(from)},
                                    {QStringLiteral("goal"), pointText(to)},
                                    {QStringLiteral("option"), QStringLiteral("traoptimal")}});
    const HttpResponse response = co_await Http::get(url, headers);
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        co_return std::nullopt;
    const QJsonObject route = firstRoute(readBody(response));
    const QJsonObject summary = route.value(QStringLiteral("summary")).toObject();
    RouteDescription d;
    d.start = pointOf(
        summary.value(QStringLiteral("start")).toObject().value(QStringLiteral("location")));
    d.goal =
        pointOf(summary.value(QStringLiteral("goal")).toObject().value(QStringLiteral("location")));
    d.distance = summary.value(QStringLiteral("distance"));
    d.duration = summary.value(QStringLiteral("duration"));
    const QJsonArray bbox = summary.value(QStringLiteral("bbox")).toArray();
    for (qsizetype i = 0; i < qMin<qsizetype>(2, bbox.size()); ++i)
        d.bbox << pointOf(bbox.at(i));
    for (const QJsonValue& p : route.value(QStringLiteral("path")).toArray())
        d.path << pointOf(p);
    co_return d;
}

QString NaAddress::kilometresOf(const std::optional<RouteDescription>& route) {
    if (!route || !route->distance.isDouble())
        throw ServiceError(QStringLiteral("no route"));
    return kilometresFromMetres(route->distance.toDouble());
}

std::optional<double> NaAddress::coordinate(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QCoro::Task<std::optional<QString>> NaAddress::kilometresBetween(QString fromLat, QString fromLng,
                                                                 QString toLat, QString toLng) {
    const auto aLat = coordinate(fromLat), aLng = coordinate(fromLng);
    const auto bLat = coordinate(toLat), bLng = coordinate(toLng);
    if (!aLat || !aLng || !bLat || !bLng) {
        qCWarning(lcController).noquote() << "route not measured: a coordinate is not a number";
        co_return std::nullopt;
    }
    try {
        NaAddress service;
        const RouteDescription::Point from{*aLat, *aLng};
        const RouteDescription::Point to{*bLat, *bLng};
        const auto route = co_await service.wayPath(from, to);
        co_return kilometresOf(route);
    } catch (const std::exception& e) {
        qCWarning(lcController).noquote() << "route not measured:" << e.what();
        co_return std::nullopt;
    }
}
