#pragma once

#include "controller/SearchAddressController.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class AddInfoController;
class FlyoutController;
class OrderRouteFields;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class StopoverModel;

// The route parts of the order forms: the address box with its clear and search buttons, the
// two-address section of car delivery and self-drive orders, the route list of designated
// driving and day-driver orders, and the row of contacts and distance under either. The address
// box, the route list and the distance row serve both the entry form and the desk's edit tab:
// they take the order's route (OrderRouteFields), whose controller decides what their buttons do.

// One address box: the text, a clear button and a search button (both red); Enter or the search
// button opens the place results under it, and a picked place goes into the point the box
// stands for (`target`).
class AddressBox : public QWidget {
    Q_OBJECT
public:
    AddressBox(OrderRouteFields& form, SearchAddressController& search, AddressPickTarget target,
               QWidget* parent = nullptr);

    QLineEdit* box() const { return m_box; }
    // What the search button and Enter do instead of the place results under the box.
    void setSearchOpener(std::function<void()> open) { m_openSearch = std::move(open); }

private:
    void search();

    OrderRouteFields& m_form;
    SearchAddressController& m_search;
    AddressPickTarget m_target;
    QLineEdit* m_box;
    FlyoutController* m_flyout;
    QWidget* m_searchButton = nullptr;
    std::function<void()> m_openSearch;
};

// The distance as its cell reads it: whole kilometres with their unit ("12 km"); a route that
// failed reads "실패", after the distance it held before when it had one ("12 km (실패)").
QString distanceText(const QString& distance, const QString& beforeFailure);

// The departure and arrival contacts and the distance; a busy ring stands in for the distance
// while it is measured. A route that failed reads as distanceText says, in red. `withRing` names
// the distance label of a route list's row ("routeDistanceText", else "distanceText").
class DistanceRow : public QWidget {
    Q_OBJECT
public:
    // The titles of the three cells, the widths of the second and third labels (-1: the form's)
    // and the cells' shares of the width.
    struct Cells {
        QString depart = QStringLiteral("출발전화");
        QString arrive = QStringLiteral("도착전화");
        QString distance = QStringLiteral("     거리");
        int arriveLabelWidth = 60;
        int distanceLabelWidth = 60;
        int stretch[3] = {3, 3, 2};
    };

    DistanceRow(OrderRouteFields& form, bool withRing, QWidget* parent = nullptr);
    DistanceRow(OrderRouteFields& form, bool withRing, const Cells& cells,
                QWidget* parent = nullptr);
};

// The pages of an order form's route stack: the two ends, the stopover list, and (where the
// service has no route) nothing.
enum RouteStackPage { EndsPage = 0, StopoversPage = 1, NoRoutePage = 2 };

// Two rows, "출발주소" and "도착주소", with the swap button beside them, over the distance row
// (`withDistanceRow`).
class EndsSection : public QWidget {
    Q_OBJECT
public:
    EndsSection(AddInfoController& form, SearchAddressController& search, QWidget* parent = nullptr,
                bool withDistanceRow = true);
};

// The route from the departure through the stopovers to the arrival, one row each, in an order
// the user can change by dragging; the departure row copies itself to the arrival, a stopover
// row removes itself, the arrival row adds a stopover. The rows are made again whenever the route
// changes.
class StopoverSection : public QWidget {
    Q_OBJECT
public:
    // With `withDistanceRow` the distance row stands under the list.
    StopoverSection(OrderRouteFields& form, SearchAddressController& search,
                    QWidget* parent = nullptr, bool withDistanceRow = true);

    // Makes the rows again from the form's route.
    void rebuild();
    // Makes the rows again once the current change has run its course, while the section is on
    // show; several changes in a row make them once.
    void scheduleRebuild();
    // A dropped row: old position a, put before the row at b.
    void moveRow(int a, int b);
    // The dragged (current) row dropped at `y` of the list's viewport, its borders included.
    void dropAt(int y);
    // While a row is dragged over `y`: a thin line between the rows where it would go.
    void markPlace(int y);

    const QList<std::shared_ptr<StopoverModel>>& rows() const { return m_route; }

    // Where a row's search button and Enter lead instead of the results under the box: given
    // the point the row stands for.
    using RowSearch = std::function<void(const AddressPickTarget&)>;
    void setRowSearch(RowSearch open) { m_rowSearch = std::move(open); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OrderRouteFields& m_form;
    SearchAddressController& m_search;
    // The row before which a row dropped at `y` goes (the count for the end).
    int placeAt(int y) const;
    // Alt or Ctrl with Up or Down on a row's control moves that row; the list takes no key.
    bool keyOnRow(QKeyEvent* key);
    // Puts `stops` into the Tab order right after the list, in this order.
    void placeInTabOrder(const QList<QWidget*>& stops);

    QListWidget* m_list;
    QWidget* m_dropMarker;
    QList<std::shared_ptr<StopoverModel>> m_route;
    RowSearch m_rowSearch;
    bool m_rebuildPending = false;
    int m_focusRow = -1; // the row whose box takes the keys once the rows are made again
};
