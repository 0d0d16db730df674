/*
 * Feeds a map page in a web view with an order's departure and the drivers' last positions. Each
 * call of sendLocations takes a number, awaits the service, updates the observable fields and then
 * posts one JSON message to the page. The message builders are static and touch no state, and each
 * load or post first checks that there is a web view.
 */
#include "employees/controller/WebViewControllerForEach.h"

#include "api/API.h"
#include "platform/OrderedJson.h"
#include "service/FailureMessage.h"
#include "service/GetDriverLocationService.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcDriverMap, "dd.controller.drivermap", QtWarningMsg)

namespace {
OrderedJson point(const QString& lat, const QString& lng) {
    OrderedJson p = OrderedJson::object();
    p.insert(QStringLiteral("lat"), lat);
    p.insert(QStringLiteral("lng"), lng);
    return p;
}

// Gives a copy of the first driver with this id, or nullopt when none matches, as with an empty
// list.
std::optional<DriversLocation> driverOf(const QList<DriversLocation>& drivers,
                                        const QString& userId) {
    for (const DriversLocation& d : drivers)
        if (d.user_id == userId)
            return d;
    return std::nullopt;
}
} // namespace

WebViewControllerForEach::WebViewControllerForEach(std::unique_ptr<WebMessagePort> webView)
    : m_webView(std::move(webView)) {}

WebViewControllerForEach::~WebViewControllerForEach() = default;

void WebViewControllerForEach::onInit() {
    initializeWebView();
}

void WebViewControllerForEach::initializeWebView() {
    if (m_webView)
        m_webView->load(QUrl(API::naverMapForEach()));
}

// The arguments are taken by value because the coroutine's frame must own them across the wait;
// references could dangle by the time the answer is used.
QCoro::Task<void> WebViewControllerForEach::sendLocations(QString lat, QString lng,
                                                          QString userId) {
    const quint64 query = ++m_latestQuery;
    QPointer self(this);
    const Result<DriverPositions> reply = co_await GetDriverLocationService::getDriversLocation();
    // The controller may be destroyed during the wait, so self is tested before m_latestQuery is
    // read. With queries 1 and 2 under way, m_latestQuery is 2 and the answer to 1 is dropped
    // here.
    if (!self || query != m_latestQuery)
        co_return;
    // Set on success too, so that an earlier query's reason is cleared.
    failure.set(reply.ok() ? QString() : FailureMessage::reason(reply));
    if (reply.ok())
        driversLocationList.set(reply.value().drivers);
    // The driver is looked up for this order every time, never kept from another order's query.
    selectedDriver.set(driverOf(driversLocationList(), userId));
    if (!reply.ok())
        qCWarning(lcDriverMap).noquote() << "driver positions not had:" << reply.error();
    // A list with a driver that cannot be read is not shown at all; any other failure tells the
    // map page there are no positions.
    const bool unreadableList = !reply.ok() && !reply.value().listText.isEmpty();
    if (unreadableList || !m_webView)
        co_return;
    // The list goes in as the server's own text, not rebuilt from the parsed drivers.
    m_webView->postWebMessage(positionsMessage(
        lat, lng, reply.ok() ? OrderedJson::verbatim(reply.value().listText) : OrderedJson(false)));
}

void WebViewControllerForEach::moveToLocation(const QString& lat, const QString& lng) {
    if (m_webView)
        m_webView->postWebMessage(moveMessage(lat, lng));
}

QString WebViewControllerForEach::positionsMessage(const QString& lat, const QString& lng,
                                                   const OrderedJson& drivers) {
    OrderedJson message = OrderedJson::object();
    message.insert(QStringLiteral("departure"), point(lat, lng));
    message.insert(QStringLiteral("drivers"), drivers);
    return QString::fromUtf8(message.toJson());
}

QString WebViewControllerForEach::moveMessage(const QString& lat, const QString& lng) {
    OrderedJson message = OrderedJson::object();
    message.insert(QStringLiteral("action"), QStringLiteral("moveToLocation"));
    message.insert(QStringLiteral("location"), point(lat, lng));
    return QString::fromUtf8(message.toJson());
}
