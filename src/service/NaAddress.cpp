/*
 * Asks the directions provider for driving routes and turns them into whole kilometres or a route
 * description. Each request takes the same path: read the keys from the configuration, build the
 * URL, await the GET, then check transport, status and body in that order. The private helpers
 * raise ServiceError, and the public operations turn it into a failed result. Points are
 * (latitude, longitude) inside the program but longitude first on the wire, so pointText and
 * pointOf swap them. kilometresBetween builds on coordinate, wayPath and kilometresOf.
 */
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
const QString kDirectionsDefaultBase = QStringLiteral("https://naveropenapi.apigw.ntruss.com");

// The paths are appended directly and begin with a slash, so a configured base must not end with
// one.
QString directionsBaseUrl() {
    const QString configured = Config::value(QStringLiteral("NAVER_MAP_BASE_URL"));
    return configured.isEmpty() ? kDirectionsDefaultBase : configured;
}

// The two key headers; raises when the configuration lacks them, so nothing is sent.
HeaderList keyHeaders() {
    const QString id = Config::value(QStringLiteral("NAVER_MAP_CLIENT_ID"));
    const QString secret = Config::value(QStringLiteral("NAVER_MAP_CLIENT_SECRET"));
    // One missing key is enough to stop the request.
    if (id.isEmpty() || secret.isEmpty())
        throw ServiceError(QStringLiteral("directions client keys are not configured"),
                           FailureKind::NotConfigured);
    return {qMakePair(QByteArray("X-NCP-APIGW-API-KEY-ID"), id.toUtf8()),
            qMakePair(QByteArray("X-NCP-APIGW-API-KEY"), secret.toUtf8())};
}

// Every item is "key=value", an empty value included ("waypoints="): QUrlQuery writes a null
// value as the bare key, which the provider reads differently.
QUrl directionsUrl(const QString& path, const QList<QPair<QString, QString>>& query) {
    QUrl url(directionsBaseUrl() + path);
    QUrlQuery q;
    for (const auto& [key, value] : query) {
        // Commas and bars stay unescaped in this step because they separate coordinates and
        // points, as in "127.1,37.5|127.2,37.6". Other reserved characters are escaped: an
        // ampersand becomes %26 and cannot begin a new item.
        const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(value, ",|"));
        q.addQueryItem(key, encoded.isNull() ? QStringLiteral("") : encoded);
    }
    // The query is already encoded, so strict mode takes it as it stands; tolerant mode would try
    // to correct it.
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// The transport check comes first, so that a lost connection is not reported as a reply that is
// not JSON.
QJsonObject readBody(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    const std::optional<QJsonObject> doc = JsonReader::parseObject(response.body);
    if (!doc)
        throw ServiceError(QStringLiteral("directions reply is not JSON"));
    return *doc;
}

// Missing or wrongly typed levels turn into empty values on the way down, so this one check covers
// them all. When the provider lists several routes, the first is used.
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

// A reply that names no route: the provider's refusal, not a fault of the request.
Result<QString> refusedRoute(const QString& why) {
    return Result<QString>::failure(QStringLiteral("directions refused: ") + why, {},
                                    FailureKind::Refused);
}

// Swaps the order: the reply's [127.1, 37.5] becomes (37.5, 127.1). Fewer than two entries, or one
// that is not a number, raises; further entries are ignored.
RouteDescription::Point pointOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (a.size() < 2 || !a.at(0).isDouble() || !a.at(1).isDouble())
        throw ServiceError(QStringLiteral("directions reply has a malformed point"));
    return {a.at(1).toDouble(), a.at(0).toDouble()};
}
// The route of a status-200 reply; raises ServiceError when the reply describes none.
RouteDescription describeRoute(const HttpResponse& response);
} // namespace

// Rounds once, from metres: 12499 gives "12" and 12500 gives "13".
QString NaAddress::kilometresFromMetres(double metres) {
    return QString::number(static_cast<qint64>(std::round(metres / 1000.0)));
}

// Writes the pair's second part first, so (37.5, 127.1) becomes "127.1,37.5". The C locale uses a
// decimal point whatever the system's language, which leaves the comma free as the separator.
QString NaAddress::pointText(RouteDescription::Point point) {
    const QLocale c = QLocale::c();
    return c.toString(point.second, 'g', QLocale::FloatingPointShortest) + u',' +
           c.toString(point.first, 'g', QLocale::FloatingPointShortest);
}

QCoro::Task<Result<QString>> NaAddress::getDistance(QString start, QString goal) {
    try {
        // Inside the try block, so missing keys come back as a NotConfigured failure before a
        // request is made.
        const HeaderList headers = keyHeaders();
        const QUrl url = directionsUrl(QStringLiteral("/map-direction/v1/driving"),
                                       {{QStringLiteral("start"), start},
                                        {QStringLiteral("goal"), goal},
                                        {QStringLiteral("option"), QStringLiteral("traoptimal")}});
        const HttpResponse response = co_await Http::get(url, headers);
        // A transport failure is let through on purpose: readBody raises it below with its own
        // kind, instead of it ending here as a refusal.
        if (!response.isTransportFailure() && response.status != 200)
            co_return refusedRoute(QStringLiteral("HTTP ") + QString::number(response.status));
        const QJsonObject body = readBody(response);
        const QJsonValue code = body.value(QStringLiteral("code"));
        // Only a numeric 0 counts as success. A missing code is not a number, so it is refused as
        // well.
        if (!code.isDouble() || code.toDouble() != 0)
            co_return refusedRoute(QStringLiteral("code ") + JsonReader::compactText(code));
        co_return Result<QString>::success(kilometresFromMetres(metresOf(firstRoute(body))));
    } catch (const ServiceError& e) {
        co_return Result<QString>::failure(e);
    }
}

// Works like getDistance but on the endpoint for waypoints, and sends no option. The reply's route
// is still looked up under the same key by firstRoute.
QCoro::Task<Result<QString>> NaAddress::wayPathWithStopover(QString start, QString goal,
                                                            QString waypoints) {
    try {
        const HeaderList headers = keyHeaders();
        const QUrl url = directionsUrl(QStringLiteral("/map-direction-15/v1/driving"),
                                       {{QStringLiteral("start"), start},
                                        {QStringLiteral("goal"), goal},
                                        {QStringLiteral("waypoints"), waypoints}});
        const HttpResponse response = co_await Http::get(url, headers);
        if (!response.isTransportFailure() && response.status != 200)
            co_return refusedRoute(QStringLiteral("HTTP ") + QString::number(response.status));
        const QJsonObject body = readBody(response);
        const QJsonValue code = body.value(QStringLiteral("code"));
        // Here the code may be the number 0 or the text "0"; getDistance accepts just the number.
        const bool codeOk = (code.isDouble() && code.toDouble() == 0) ||
                            (code.isString() && code.toString() == QLatin1String("0"));
        if (!codeOk)
            co_return refusedRoute(QStringLiteral("code ") + JsonReader::compactText(code));
        co_return Result<QString>::success(kilometresFromMetres(metresOf(firstRoute(body))));
    } catch (const ServiceError& e) {
        co_return Result<QString>::failure(e);
    }
}

QCoro::Task<Result<std::optional<RouteDescription>>>
NaAddress::wayPath(RouteDescription::Point from, RouteDescription::Point to) {
    using R = Result<std::optional<RouteDescription>>;
    // Optional because the headers are filled inside the try block and used after it.
    std::optional<HeaderList> headers;
    try {
        headers = keyHeaders();
    } catch (const ServiceError& e) {
        co_return R::failure(e);
    }
    const QUrl url = directionsUrl(QStringLiteral("/map-direction/v1/driving"),
                                   {{QStringLiteral("start"), pointText(from)},
                                    {QStringLiteral("goal"), pointText(to)},
                                    {QStringLiteral("option"), QStringLiteral("traoptimal")}});
    const HttpResponse response = co_await Http::get(url, *headers);
    if (response.isTransportFailure())
        co_return R::failure(ServiceError::of(response));
    // Another status means no route was given, which is a success holding nothing. Callers must
    // therefore check the optional as well as the result.
    if (response.status != 200)
        co_return R::success(std::nullopt);
    // A status-200 body without a route raises in firstRoute, and resultOf makes that a failure
    // rather than nothing.
    co_return resultOf<std::optional<RouteDescription>>(
        [&] { return std::optional(describeRoute(response)); });
}

namespace {
// Declared further up because wayPath calls it before this definition. The start, the goal and at
// least one route must be readable, or the whole description is dropped.
RouteDescription describeRoute(const HttpResponse& response) {
    const QJsonObject route = firstRoute(readBody(response));
    const QJsonObject summary = route.value(QStringLiteral("summary")).toObject();
    RouteDescription d;
    d.start = pointOf(
        summary.value(QStringLiteral("start")).toObject().value(QStringLiteral("location")));
    d.goal =
        pointOf(summary.value(QStringLiteral("goal")).toObject().value(QStringLiteral("location")));
    // Distance and duration are kept as sent, without a type check; kilometresOf checks the
    // distance before using it.
    d.distance = summary.value(QStringLiteral("distance"));
    d.duration = summary.value(QStringLiteral("duration"));
    const QJsonArray bbox = summary.value(QStringLiteral("bbox")).toArray();
    // Takes at most two corners. A missing or shorter box is accepted, so readers of bbox must
    // check its size.
    for (qsizetype i = 0; i < qMin<qsizetype>(2, bbox.size()); ++i)
        d.bbox << pointOf(bbox.at(i));
    // One malformed point raises and loses the whole route, so a path is never returned with gaps.
    // A missing path gives an empty list.
    for (const QJsonValue& p : route.value(QStringLiteral("path")).toArray())
        d.path << pointOf(p);
    return d;
}
} // namespace

// An absent route and a distance that is not a number both give nothing, so neither can appear as
// "0".
std::optional<QString> NaAddress::kilometresOf(const std::optional<RouteDescription>& route) {
    if (!route || !route->distance.isDouble())
        return std::nullopt;
    return kilometresFromMetres(route->distance.toDouble());
}

// Surrounding blanks are dropped, so " 37.5 " gives 37.5. An empty text fails to parse, and the
// finite check rejects texts such as "nan" or "inf" that can parse as numbers.
std::optional<double> NaAddress::coordinate(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QCoro::Task<Result<QString>> NaAddress::kilometresBetween(QString fromLat, QString fromLng,
                                                          QString toLat, QString toLng) {
    // All four texts are parsed before anything is sent, so one bad coordinate costs no request.
    const auto aLat = coordinate(fromLat), aLng = coordinate(fromLng);
    const auto bLat = coordinate(toLat), bLng = coordinate(toLng);
    if (!aLat || !aLng || !bLat || !bLng) {
        qCWarning(lcController).noquote() << "route not measured: a coordinate is not a number";
        co_return Result<QString>::failure(QStringLiteral("a coordinate is not a number"));
    }
    // Lives in this coroutine's frame, so it outlasts the call awaited on it.
    NaAddress service;
    const RouteDescription::Point from{*aLat, *aLng};
    const RouteDescription::Point to{*bLat, *bLng};
    const Result<std::optional<RouteDescription>> route = co_await service.wayPath(from, to);
    if (!route.ok()) {
        qCWarning(lcController).noquote() << "route not measured:" << route.error();
        // The kind and the server's message are passed on, so the caller can still tell a missing
        // key from a lost connection.
        co_return Result<QString>::failure(route.error(), {}, route.kind(), route.serverMessage());
    }
    const std::optional<QString> km = kilometresOf(route.value());
    // Reached for a status other than 200 and for a route whose distance is not a number. A
    // distance of 12500 metres passes and ends as "13".
    if (!km) {
        qCWarning(lcController).noquote() << "route not measured: no route";
        co_return Result<QString>::failure(QStringLiteral("no route"));
    }
    co_return Result<QString>::success(*km);
}
