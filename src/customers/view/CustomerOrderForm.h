#pragma once

#include "customers/controller/CustomerReserveTime.h"
#include "platform/Rx.h"

#include <QDate>
#include <QWidget>

class AddInfoController;
class QStackedWidget;
class SearchAddressController;
class StopoverSection;

// The order form of a customer's order hosts (the entry page and the entry window), one column
// of sections over one AddInfoController: "운행정보" (date and reserve time), "차량정보",
// "주소정보" (the two addresses or the route with stopovers, then contacts and distance),
// "추가정보" (while the company has additional fields), "기타사항" and "요금정보". It is built
// from the office form's cells and route sections; what the customer does not choose (requester,
// company, program, level) is the host's preparation and the reserve-time rule.
class CustomerOrderForm : public QWidget {
    Q_OBJECT
public:
    CustomerOrderForm(AddInfoController& form, SearchAddressController& search,
                      QWidget* parent = nullptr);

    // Runs the reserve-time check on the boxes for `day` (the date selector's new date, or the
    // current date when a box was left); gives what the check did.
    CustomerReserveTime::Outcome validateAndUpdateTime(const QDate& day);

    StopoverSection* stopoverSection() const { return m_stopovers; }

Q_SIGNALS:
    // The reserve date lies before today: nothing was taken from the boxes.
    void reserveDatePassed();

private:
    QWidget* _buildBasicInfoSection();
    QWidget* buildTime();
    QWidget* _buildVehicleInfoSection();
    QWidget* _buildAddressInfoSection();
    QWidget* buildAdditionalInfoTable();
    QWidget* _buildMiscInfoSection();
    QWidget* _buildFeeInfoSection();
    void showRouteSection();

    AddInfoController& m_form;
    SearchAddressController& m_search;
    QStackedWidget* m_routeStack = nullptr;
    StopoverSection* m_stopovers = nullptr;
    // The additional fields have no switch here: their table is open whenever there are any.
    Rx<bool> m_additionalSwitch{false};
    Rx<bool> m_additionalOpen{true};
};
