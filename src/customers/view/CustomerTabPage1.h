#pragma once

#include "platform/Rx.h"

#include <QWidget>

class CustomerUpdateController;
class GetInfoForCustomerController;
class SearchAddressController;

// "운행정보 수정", the first tab of the customer's detail pane: the selected order's date,
// reservation time, service type, round trip, car, addresses or route with stopovers, phones,
// memo and the company's additional fields. Every control writes straight into the selected-order
// controller; the pane's "수정" sends. While the order is completed the controls are locked.
class CustomerTabPage1 : public QWidget {
    Q_OBJECT
public:
    CustomerTabPage1(GetInfoForCustomerController& list, CustomerUpdateController& order,
                     QWidget* parent = nullptr);

    // The "배정상황" label and its colour (ARGB) for a level.
    struct LevelLabel {
        QString text;
        quint32 color;
    };
    static LevelLabel levelLabel(const QString& level);

private:
    QWidget* build();
    QWidget* buildDriverInfo();
    QWidget* buildVehicleInfo();
    QWidget* buildReturnCarCell();
    QWidget* _buildTextBox(Rx<QString>& field);
    // The parts a completed order locks.
    void lock(QWidget* part);

    GetInfoForCustomerController& m_list;
    CustomerUpdateController& m_order;
    SearchAddressController& m_search;
    // The boxes' own text holders, made with the tab.
    Rx<QString> m_carTypeBox, m_carNumBox, m_memoBox, m_hourBox, m_minuteBox;
};
