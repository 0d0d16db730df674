#pragma once

#include "view/ModalDialog.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AddInfoController;
class CustomerOrderForm;
class QPushButton;
class SearchAddressController;

// What makes one customer order host differ from the other.
struct CustomerOrderHostSetup {
    AddInfoController* form = nullptr;
    SearchAddressController* search = nullptr;
    // The registering user's id as decimal text.
    std::function<QString()> myId;
    // Fills what the customer does not enter: requester, company, branch, departure, the next
    // half hour; after "리셋" and after a registered order the user chose to clear.
    std::function<void()> prepare;
};

// The frame of both customer order hosts: the heading "운행접수", the customer order form and
// the foot row "리셋" and "접수" with the submission dialogs.
class CustomerOrderHost : public QWidget {
    Q_OBJECT
public:
    explicit CustomerOrderHost(CustomerOrderHostSetup setup, QWidget* parent = nullptr);

    CustomerOrderForm* form() const { return m_orderForm; }
    // The dialogs while they are open.
    ModalDialog* confirmation() const { return m_confirmation; }
    ModalDialog* successDialog() const { return m_success; }

    // "접수": the silent check, then the confirmation.
    void submit();
    // "리셋": the order is emptied and prepared again.
    void reset();

private:
    QWidget* _buildSectionButton();
    // The order was registered: asks whether the form is to be emptied.
    void confirmed();
    // After an order whose registration went unanswered: the list that may show it asks again.
    void showWhatTheServerHolds();
    // The customer's list is read for that order whenever it changes ("검색", the countdown),
    // and noted before an order goes out.
    void watchOrderList();
    void warnWhenNoPrice();

    CustomerOrderHostSetup m_setup;
    CustomerOrderForm* m_orderForm = nullptr;
    QPointer<ModalDialog> m_confirmation;
    QPointer<ModalDialog> m_success;
    QPointer<QObject> m_watchedList;
};
