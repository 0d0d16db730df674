#include "controller/SearchAddressController.h"

#include "model/JsonRead.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <exception>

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
    const std::optional<QJsonDocument> doc = response.json();
    if (!doc || !doc->isObject())
        throw ServiceError(QStringLiteral("POI reply is not JSON"));
    const QJsonValue poi = doc->object()
                               .value(QStringLiteral("searchPoiInfo"))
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

void writePlace(const RoutePoint& point, const POI& poi, const QString& address) {
    point.upper->set(poi.upperAddrName);
    point.middle->set(poi.middleAddrName);
    point.lower->set(poi.lowerAddrName);
    point.detail->set(poi.detailAddrName);
    point.lat->set(poi.noorLat);
    point.lng->set(poi.noorLon);
    point.address->set(address);
    if (point.box)
        point.box->set(address);
}

bool measuresDirectly(const QString& serviceType) {
    return serviceType == QStringLiteral("차량탁송") || serviceType == QStringLiteral("셀프카");
}
} // namespace

QCoro::Task<QList<POI>> SearchAddressController::searchPOI(QString keyword) {
    const QString appKey = Config::value(QStringLiteral("SK_APP_KEY"));
    if (appKey.isEmpty())
        throw ServiceError(QStringLiteral("SK_APP_KEY is not configured"));
    const QPointer<SearchAddressController> self(this);
    const quint64 request = ++m_latestSearch;
    isSearching.set(true);
    const HttpResponse response = co_await Http::get(searchUrl(keyword), searchHeaders(appKey));
    // The page closed while the provider answered, or a newer search (in this box or the
    // other) owns the shown places now.
    if (!self || request != m_latestSearch)
        co_return {};
    isSearching.set(false);
    if (response.isTransportFailure())
        throw TransportError(response.transportError);
    if (response.status != 200)
        throw ServiceError(QStringLiteral("Failed to load POI service"));
    // A reply without a result list found nothing: the previous search's places must not
    // come back as if they matched this keyword.
    m_kept = placesOf(response);
    shownResults.set(m_kept);
    promptText.set(QStringLiteral("주소를 선택해주세요"));
    co_return shownResults.value();
}

QCoro::Task<void> SearchAddressController::searchQuietly(QString keyword) {
    try {
        co_await searchPOI(keyword);
    } catch (const std::exception& e) {
        qDebug().noquote() << "address search failed:" << e.what();
    }
}

void SearchAddressController::startSearch(const QString& keyword) {
    searchQuietly(keyword);
}

void SearchAddressController::resetSearch() {
    shownResults.clear();
    isSearching.set(false);
}

void SearchAddressController::pick(const POI& poi, const AddressPickTarget& target,
                                   OrderRoute* addInfoController,
                                   OrderRoute* updateInfoController) {
    const QString address = poi.pickedAddress();
    writePlace(target.box, poi, address);

    OrderRoute* order = addInfoController ? addInfoController : updateInfoController;
    if (order) {
        if (target.isStartAddress) {
            writePlace(order->departurePoint(), poi, address);
        } else if (target.isStopover && target.stopoverIndex && *target.stopoverIndex >= 0) {
            RxList<std::shared_ptr<StopoverModel>>& rows = order->stopoverRows();
            if (*target.stopoverIndex < rows.size()) {
                StopoverModel& row = *rows.at(*target.stopoverIndex);
                writePlace({&row.address, &row.lat, &row.lng, &row.upperAddrName,
                            &row.middleAddrName, &row.lowerAddrName, &row.detailAddrName,
                            &row.addressText},
                           poi, address);
            }
        } else if (!target.isOneway) {
            writePlace(order->arrivalPoint(), poi, address);
        }
        if (!order->departurePoint().lat->value().isEmpty() &&
            !order->arrivalPoint().lat->value().isEmpty()) {
            if (measuresDirectly(order->routeServiceType()))
                order->getDistance();
            else
                order->getDistanceWithStopover();
        }
    }
    shownResults.clear();
}
