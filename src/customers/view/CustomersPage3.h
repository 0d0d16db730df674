#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

class CustomerPayments;
class FlyoutController;
class GetInfoForCustomerController;
class LoginController;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;
struct InfoListForCustomer;

// "카드결제" of the customer shell: the company's orders awaiting card payment, with a tick box
// per order, the ticked orders' amounts and "결제하기", which opens the server's checkout for
// their total. Each time the page is shown the list is fetched again. The list and the ticks
// live in the customer order list controller's payments.
class CustomersPage3 : public QWidget {
    Q_OBJECT
public:
    CustomersPage3(GetInfoForCustomerController& list, LoginController& login,
                   QWidget* parent = nullptr);

    // Fetches the payment list for the signed-in user.
    void fetch();
    // "결제하기": the checkout dialog for the ticked orders.
    void pay();

    // The grid of every column, and the fixed columns laid over its left and right edges.
    QTableView* grid() const { return m_scrolling; }
    QTableView* tickColumn() const { return m_ticks; }
    QTableView* fixedRight() const { return m_right; }
    QDialog* checkoutDialog() const { return m_checkout; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListArea();
    QWidget* buildGrid();
    QWidget* buildDetailsPane();
    void placeFixedColumns();
    void fitColumns();
    void showListArea();
    void rebuildDetails();
    void showDetail(QWidget* target, QRect cell, const InfoListForCustomer& order);
    void checkoutClosed();

    GetInfoForCustomerController& m_list;
    CustomerPayments& m_payments;
    LoginController& m_login;
    FlyoutController* m_detailFlyout;
    QStackedWidget* m_listArea = nullptr;
    QWidget* m_tickColumn = nullptr;
    QTableView* m_ticks = nullptr;
    QTableView* m_scrolling = nullptr;
    QTableView* m_right = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QStackedWidget* m_details = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QLabel* m_supply = nullptr;
    QLabel* m_vat = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_payButton = nullptr;
    QPointer<QDialog> m_checkout;
    bool m_fitting = false;
    // What each scrolling column is shown wider (or narrower) than its width, so that the grid
    // rests on whole columns.
    QHash<int, int> m_extra;
    // The payment ended: the rows take the keys once the list is shown again.
    bool m_rowsTakeFocus = false;
};
