#pragma once

#include "platform/Rx.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class AddInfoController;
class AddNewCompanyController;
class CurrentListController;
class SearchAddressController;
class StopoverModel;
class FlyoutController;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The order form of the office order hosts: the scrolling left panel whose sections show and
// edit one AddInfoController. Boxes write their text to the field they stand for when it differs
// and show the controller's text holder; the controller changes a box only through its holder.
// Parts that depend on a value (route layout, level, round trip, additional fields) follow it in
// place, so a box keeps its focus while the user types.
class OrderForm : public QWidget {
    Q_OBJECT
public:
    OrderForm(AddInfoController& form, SearchAddressController& search,
              AddNewCompanyController* companies, CurrentListController& currentList,
              std::function<int()> userLevel, QWidget* parent = nullptr);

    // "Now" for the reservation level rule and the booking flyout; tests fix it. Setting it
    // counts as building the time boxes afresh.
    void setClock(std::function<QDateTime()> clock);

    // A dropped route row: old position a, new position b (as the list reports them).
    void moveRouteRow(int a, int b);
    // Shows the fare row for the current user level.
    void refreshFareRow();

    // The route rows of the stopover section as last built.
    const QList<std::shared_ptr<StopoverModel>>& routeRows() const { return m_route; }

private:
    QWidget* buildBasicInfoSection();
    QWidget* buildRequesterInfoSection();
    QWidget* buildDriverInfoSection();
    QWidget* buildVehicleInfoSection();
    QWidget* buildAddressInfoSection();
    QWidget* buildStopoversSection();
    QWidget* buildMiscInfoSection();
    QWidget* buildMemoSection();
    QWidget* buildAdditionalInfoToggle();
    QWidget* buildTime();
    QWidget* buildDateTime();
    QWidget* buildDistanceCells(bool withRing);

    QPushButton* buildProgramSelector(Rx<QString>& value, const QString& name);
    QLineEdit* buildAddressBox(Rx<QString>& address, Rx<QString>& lat, Rx<QString>& lng,
                               Rx<QString>& upper, Rx<QString>& middle, Rx<QString>& lower,
                               Rx<QString>& detail, Rx<QString>& holder, bool isOneway,
                               bool isStartAddress, bool isStopover, int stopoverIndex,
                               QWidget** row);
    QWidget* buildCarNumBox(Rx<QString>& field, Rx<QString>& holder, const QString& name,
                            bool looksUp);
    QWidget* buildCompanyBox();
    QWidget* buildBranchBox();

    void rebuildRoute();
    void scheduleRouteRebuild();
    void rebuildAdditionalTable();
    void onTimeBoxLeft(QLineEdit* box, int max);
    void openScheduleFlyout(QWidget* anchor);
    void lookUpCar(QString carNumber);

    AddInfoController& m_form;
    SearchAddressController& m_search;
    AddNewCompanyController* m_companies;
    CurrentListController& m_currentList;
    std::function<int()> m_userLevel;
    std::function<QDateTime()> m_clock;
    QDateTime m_timeBoxesBuilt;

    QStackedWidget* m_routeStack = nullptr;
    QVBoxLayout* m_stopoverRows = nullptr;
    QListWidget* m_routeList = nullptr;
    QList<std::shared_ptr<StopoverModel>> m_route;
    bool m_routeRebuildPending = false;

    QWidget* m_additionalToggle = nullptr;
    QWidget* m_additionalBlock = nullptr;
    QWidget* m_additionalTable = nullptr;
    QBoxLayout* m_fareRow = nullptr;
    QWidget* m_billedCell = nullptr;
    QLabel* m_billedValue = nullptr;
    QLineEdit* m_hourBox = nullptr;
    QLineEdit* m_minuteBox = nullptr;
    FlyoutController* m_scheduleFlyout = nullptr;
    FlyoutController* m_addressFlyout = nullptr;
};
