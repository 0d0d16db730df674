#pragma once

#include "view/ModalDialog.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AddInfoController;
class CustomerOrderForm;
class InfoBar;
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
    // The page keeps the confirmation open after a failed submission, so that it can be tried
    // again; the window closes it and reports the failure.
    bool keepsDialogOnFailure = true;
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
    void confirmed(bool registered);
    // After an order whose registration went unanswered: the list that may show it asks again.
    void showWhatTheServerHolds();
    // The customer's list is read for that order whenever it changes ("검색", the countdown),
    // and noted before an order goes out.
    void watchOrderList();
    void unclearOrderFound();
    void warnWhenNoPrice();

    CustomerOrderHostSetup m_setup;
    CustomerOrderForm* m_orderForm = nullptr;
    QPointer<ModalDialog> m_confirmation;
    QPointer<ModalDialog> m_success;
    // The warning that an order may have been registered, while it stands.
    QPointer<InfoBar> m_unclearBar;
    QPointer<QObject> m_watchedList;
};
