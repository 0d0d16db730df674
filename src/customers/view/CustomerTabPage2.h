#pragma once

#include <QWidget>

class CustomerUpdateController;

// "요금정보 수정", the second tab of the customer's detail pane: the payment method, which the
// customer may change while the order is not completed, and the amounts, which follow the
// selected-order controller as the edit tab's recomputations change them.
class CustomerTabPage2 : public QWidget {
    Q_OBJECT
public:
    explicit CustomerTabPage2(CustomerUpdateController& order, QWidget* parent = nullptr);

    // The payment methods in the customer's menu order.
    static const QStringList& payTypes();

private:
    QWidget* buildRegiPayTypeSelector();

    CustomerUpdateController& m_order;
};
