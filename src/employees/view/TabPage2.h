#pragma once

#include "platform/Rx.h"

#include <QWidget>

class LoginController;
class OrderSectionFares;
class QPushButton;
class UpdateInfoController;

// "요금정보 수정", the detail pane's second tab: the payment method and the money fields of the
// order being edited. For an office administrator also the customer fare with "요금정보추가",
// which adds a customer and a driver section fare for the order's regions. The tab computes no
// amounts; what is typed or picked goes into the order editor, which [수정] sends.
class TabPage2 : public QWidget {
    Q_OBJECT
public:
    explicit TabPage2(QWidget* parent = nullptr);

    // "요금정보추가": the section fare dialog over the tab.
    void openSectionFareDialog();

private:
    QWidget* build();
    static QWidget* buildSection(const QString& label, QWidget* control);
    // An amount box over a field whose box text is made when the tab is built.
    QWidget* _buildTextFormBox(const QString& name, Rx<QString>& field);
    QWidget* _buildTextFormBoxForRegiPay();
    QWidget* buildRegiTypeSelector();
    void showCustomerFareRow();

    UpdateInfoController& m_order;
    LoginController* m_login;
    OrderSectionFares* m_sectionFares;
    QWidget* m_customerFareRow = nullptr;
};
