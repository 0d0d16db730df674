#include "controller/SearchAddressController.h"

#include "platform/Log.h"
#include "service/FailureMessage.h"
#include "service/SearchPOIService.h"

#include <QPointer>

namespace {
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
} // namespace

void writePlace(const RoutePoint& point, const POI& poi) {
    writePlace(point, poi, poi.pickedAddress());
}

QCoro::Task<Result<QList<POI>>> SearchAddressController::searchPOI(QString keyword) {
    const QPointer<SearchAddressController> self(this);
    const quint64 request = ++m_latestSearch;
    const BusyScope busy(isSearching);
    const Result<QList<POI>> places = co_await SearchPOIService::searchPOI(keyword);
    // The page closed while the provider answered, or a newer search (in this box or the
    // other) owns the shown places now.
    if (!self || request != m_latestSearch)
        co_return Result<QList<POI>>::success({});
    if (!places.ok())
        co_return places;
    // A reply without a result list found nothing: the previous search's places must not
    // come back as if they matched this keyword.
    m_kept = places.value();
    shownResults.set(m_kept);
    promptText.set(m_kept.isEmpty() ? QStringLiteral("검색 결과가 없습니다. 다른 검색어로 "
                                                     "검색해 주세요.")
                                    : QStringLiteral("주소를 선택해주세요"));
    co_return Result<QList<POI>>::success(shownResults.value());
}

QCoro::Task<void> SearchAddressController::searchQuietly(QString keyword) {
    const QPointer<SearchAddressController> self(this);
    searchFailed.set(false);
    failureReason.set(QString());
    const Result<QList<POI>> places = co_await searchPOI(keyword);
    if (!places.ok()) {
        qCWarning(lcController).noquote() << "address search failed:" << places.error();
        if (self) {
            failureReason.set(FailureMessage::reason(places));
            searchFailed.set(true);
        }
    }
}

void SearchAddressController::startSearch(const QString& keyword) {
    // The provider refuses an empty keyword: the flyout asks for an address instead.
    if (keyword.trimmed().isEmpty()) {
        askForKeyword();
        return;
    }
    searchQuietly(keyword);
}

void SearchAddressController::resetSearch() {
    shownResults.clear();
}

void SearchAddressController::askForKeyword() {
    // A newer search has nothing to wait for: an answer to an older one is dropped.
    ++m_latestSearch;
    searchFailed.set(false);
    failureReason.set(QString());
    shownResults.clear();
    promptText.set(QStringLiteral("검색할 주소를 입력해 주세요."));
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
                writePlace(stopoverPoint(row), poi, address);
            }
        } else if (!target.isOneway) {
            writePlace(order->arrivalPoint(), poi, address);
        }
        order->routePointPicked();
    }
    shownResults.clear();
}
