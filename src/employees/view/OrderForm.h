#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class AddInfoController;
class AddNewCompanyController;
class BasicInfoSection;
class CurrentListController;
class FareSection;
class QStackedWidget;
class SearchAddressController;
class StopoverModel;
class StopoverSection;

// The order form of the office order hosts: the scrolling left panel whose sections show and
// edit one AddInfoController, top to bottom "운행정보", "의뢰자정보", "기사정보", "차량정보",
// "주소정보" (the section for the service type's route), "요금정보", "메모" and the additional
// fields. Each section is a widget of its own (OrderFormSections.h, RouteSections.h) given the
// controllers it works on.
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
    const QList<std::shared_ptr<StopoverModel>>& routeRows() const;

private:
    void showRouteSection();

    AddInfoController& m_form;
    std::function<QDateTime()> m_clock;
    BasicInfoSection* m_basic = nullptr;
    FareSection* m_fares = nullptr;
    QStackedWidget* m_routeStack = nullptr;
    StopoverSection* m_stopovers = nullptr;
};
