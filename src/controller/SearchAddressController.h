#pragma once

#include "controller/OrderRoute.h"
#include "model/POI.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <optional>

// Where a picked place goes: the address box's own fields, and which point of the order's route
// the box stands for.
struct AddressPickTarget {
    RoutePoint box; // the box's address text, coordinates, four parts and its text holder
    bool isStartAddress = false;
    bool isStopover = false;
    std::optional<int> stopoverIndex;
    // The box is bound to the order's own departure or arrival fields already.
    bool isOneway = false;
};

// Writes a place into a point as a pick does: the four parts, the coordinates, and the address
// (the road address or the parcel-number one, see POI::pickedAddress) into the address and the box.
void writePlace(const RoutePoint& point, const POI& poi);

// The address search of one window: asks the point-of-interest provider for places matching a
// keyword and writes a picked place into an address box and the order's route.
//
// The result flyout is a view: it shows `shownResults`, calls startSearch() when it opens and
// pick() when a row is clicked.
class SearchAddressController : public Controller {
    Q_OBJECT
public:
    SearchAddressController() = default;

    // The places every open result flyout shows.
    RxList<POI> shownResults;
    // A search is on its way.
    BusyFlag isSearching;
    // The hint above the result list.
    Rx<QString> promptText{QStringLiteral("주소를 검색해주세요")};
    // The latest search started by startSearch failed (no answer, a refusal, an unreadable
    // reply); the flyout says so instead of showing the places of an earlier search.
    Rx<bool> searchFailed{false};
    // Why it failed, in Korean; empty while no search failed.
    Rx<QString> failureReason;

    // The places read from the last reply.
    const QList<POI>& keptResults() const { return m_kept; }

    // Sends one search and returns the shown results; a search that found nothing says so in
    // the prompt. A failed search hands back its failure and leaves the results as they were.
    QCoro::Task<Result<QList<POI>>> searchPOI(QString keyword);
    // Starts searchPOI without waiting; a failure sets searchFailed (the results stay as they
    // were) and goes to the debug console. A blank keyword is not sent: askForKeyword().
    void startSearch(const QString& keyword);
    // Empties the shown results.
    void resetSearch();
    // No keyword to search: nothing is sent, the shown results are emptied and the prompt asks
    // for an address.
    void askForKeyword();

    // Writes `poi` into the box's fields and into the route point it stands for, of
    // `addInfoController` when given, else of `updateInfoController`; when that order has both
    // ends, starts its distance without waiting. Empties the shown results.
    void pick(const POI& poi, const AddressPickTarget& target,
              OrderRoute* addInfoController = nullptr, OrderRoute* updateInfoController = nullptr);

private:
    QCoro::Task<void> searchQuietly(QString keyword);

    QList<POI> m_kept;
    quint64 m_latestSearch = 0;
};
