/*
 * Shows where an order's driver is by posting markers to a map page and publishing the distance to
 * his next stop. onInit loads the page; sendLocations then fetches the reply, has markerMessage
 * check the six coordinates and build the message, and has calculateDistance measure from the
 * driver. Markers and distance are published only when both steps succeed. Overlapping calls share
 * m_latestQuery, by which an older one gives way to a newer one after its wait.
 */
#include "customers/controller/WebViewController.h"

#include "api/API.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/FailureMessage.h"

#include <QPointer>
#include <QUrl>
#include <cmath>

namespace {
constexpr double kEarthRadiusMetres = 6378137.0;

// A coordinate of the reply: a text holding a number of degrees.
std::optional<double> degrees(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
} // namespace

WebViewController::WebViewController(std::unique_ptr<WebMessagePort> webView)
    : m_webView(std::move(webView)) {
    // The unique_ptr is the sole owner: a QObject parent left in place would delete the view as
    // well.
    if (m_webView)
        m_webView->setParent(nullptr);
}

WebViewController::~WebViewController() = default;

void WebViewController::onInit() {
    initializeWebView();
}

void WebViewController::initializeWebView() {
    if (m_webView && !m_webView->isLoaded())
        m_webView->load(QUrl(API::naverMap()));
}

std::optional<QString> WebViewController::calculateDistance(const QString& targetLat,
                                                            const QString& targetLng,
                                                            const QString& driverLat,
                                                            const QString& driverLng) {
    const auto lat1 = degrees(targetLat);
    const auto lng1 = degrees(targetLng);
    const auto lat2 = degrees(driverLat);
    const auto lng2 = degrees(driverLng);
    if (!lat1 || !lng1 || !lat2 || !lng2)
        return std::nullopt;
    const double toRadians = M_PI / 180.0;
    const double phi1 = *lat1 * toRadians;
    const double phi2 = *lat2 * toRadians;
    const double dPhi = (*lat2 - *lat1) * toRadians;
    const double dLambda = (*lng2 - *lng1) * toRadians;
    // The haversine term, 0 for equal points. For latitudes 37 and 38 on one meridian dPhi is
    // about 0.01745 and h about 0.0000762, which gives some 111319 metres and the text "111.3".
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) + std::sin(dLambda / 2) *
                                                                   std::sin(dLambda / 2) *
                                                                   std::cos(phi1) * std::cos(phi2);
    const double metres = 2 * kEarthRadiusMetres * std::asin(std::sqrt(h));
    return QString::number(metres / 1000.0, 'f', 1);
}

std::optional<QString> WebViewController::markerMessage(const OrderLocation& reply) {
    // One bad coordinate drops the whole message, so the page does not get a partial set. Blanks
    // are trimmed for this check only and stay in the texts sent on.
    for (const QString* text : {&reply.departureLat, &reply.departureLng, &reply.arrivalLat,
                                &reply.arrivalLng, &reply.driverLat, &reply.driverLng})
        if (!degrees(*text))
            return std::nullopt;
    auto marker = [](const QString& lat, const QString& lng, const QString& title,
                     const QString& type) {
        OrderedJson m = OrderedJson::object();
        m.insert(QStringLiteral("lat"), lat);
        m.insert(QStringLiteral("lng"), lng);
        m.insert(QStringLiteral("title"), title);
        m.insert(QStringLiteral("type"), type);
        return m;
    };
    OrderedJson locations = OrderedJson::array();
    locations.append(marker(reply.departureLat, reply.departureLng, QStringLiteral("출발지"),
                            QStringLiteral("depart")));
    locations.append(marker(reply.arrivalLat, reply.arrivalLng, QStringLiteral("도착지"),
                            QStringLiteral("arrival")));
    locations.append(marker(reply.driverLat, reply.driverLng, QStringLiteral("기사 위치"),
                            QStringLiteral("driver")));
    OrderedJson message = OrderedJson::object();
    message.insert(QStringLiteral("type"), QStringLiteral("addMarker"));
    message.insert(QStringLiteral("locations"), locations);
    message.insert(QStringLiteral("isDeparted"), reply.isDeparted);
    return QString::fromUtf8(message.toJson());
}

QCoro::Task<void> WebViewController::sendLocations(QString regiId) {
    // With query 1 still waiting, a second call makes the counter 2; when query 1 resumes it finds
    // 1 != 2 and leaves without touching the state.
    const quint64 query = ++m_latestQuery;
    // Cleared before the wait, so that the old distance, which stays in place, does not pass for
    // the new query's.
    locationReady.set(false);
    failure.set(QString());
    // The controller may be destroyed while the coroutine is suspended, so self is tested before
    // the member m_latestQuery is read.
    QPointer<WebViewController> self(this);
    const Result<OrderLocation> reply = co_await GetDriverLocationService::fetchLocation(regiId);
    if (!self || query != m_latestQuery)
        co_return; // a later query decides what is shown
    const OrderLocation& where = reply.value();
    const std::optional<QString> message = reply.ok() ? markerMessage(where) : std::nullopt;
    const std::optional<QString> km =
        message ? calculateDistance(where.isDeparted ? where.arrivalLat : where.departureLat,
                                    where.isDeparted ? where.arrivalLng : where.departureLng,
                                    where.driverLat, where.driverLng)
                : std::nullopt;
    // km can hold a value only when message does, so this one test also covers the dereference of
    // message below.
    if (!km) {
        qCWarning(lcController).noquote()
            << "driver location of order" << regiId << "not had:"
            << (reply.ok() ? QStringLiteral("a coordinate is not a number") : reply.error());
        // A coordinate that is no number is a reply that cannot be read.
        failure.set(reply.ok() ? FailureMessage::reason(FailureKind::Unreadable)
                               : FailureMessage::reason(reply));
        co_return;
    }
    if (m_webView)
        m_webView->postWebMessage(*message);
    isDeparted.set(where.isDeparted);
    distance.set(*km);
    // Set last, so that isDeparted and distance are already the new ones when it turns true.
    locationReady.set(true);
}
