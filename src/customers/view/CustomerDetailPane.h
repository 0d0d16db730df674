#pragma once

#include "orders/view/DetailPane.h"

class GetInfoForCustomerController;

// The pane beside the customer's order grid while an order is selected: the tabs
// "운행정보 수정", "요금정보 수정", "차량 사진" and "기사위치" with the close icon, and
// "접수취소" and "수정" under them.
class CustomerDetailPane : public DetailPane {
    Q_OBJECT
public:
    static const QStringList& tabLabels();

    CustomerDetailPane(GetInfoForCustomerController& list, TabBarController& tabs,
                       QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

Q_SIGNALS:
    void cancelRequested();
    void saveRequested();

protected:
    bool hasOrder() const override;
    QString selectedOrderKey() const override;
    QWidget* makeTab(int index, bool current, QWidget* parent) override;

private:
    GetInfoForCustomerController& m_list;
    QPushButton* m_cancel;
    QPushButton* m_save;
};
