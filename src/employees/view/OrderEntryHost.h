#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class AddInfoController;
class AddNewCompanyController;
class CallLogController;
class CompanyInfoController;
class CurrentListController;
class ModalDialog;
class OrderForm;
class QPushButton;
class SearchAddressController;
class TabBarController;
class TabPage1ForPage2;

// The controllers one order host works on.
struct OrderHostControllers {
    AddInfoController* form = nullptr;
    TabBarController* tabs = nullptr;
    CompanyInfoController* directory = nullptr;
    SearchAddressController* search = nullptr;
    CallLogController* calls = nullptr;
    AddNewCompanyController* companies = nullptr;

    // Finds the form controller and the member directory, and registers the host's own tab,
    // address search, call log and company controllers, in that order. A type already
    // registered keeps the instance there.
    static OrderHostControllers registerForHost();
};

// The frame both order hosts show: the heading "운행접수", the order form with the buttons
// "운행접수" and "리셋" under it, and the lookup panel (lookup tabs over the recent orders).
// The hosts differ only in whose id registers the order and which user level applies.
class OrderEntryHost : public QWidget {
    Q_OBJECT
public:
    // `myId` gives the registering user's id as text, `userLevel` the user level.
    OrderEntryHost(OrderHostControllers controllers, std::function<QString()> myId,
                   std::function<int()> userLevel, QWidget* parent = nullptr);

    OrderForm* form() const { return m_orderForm; }
    CurrentListController* currentList() const { return m_currentList; }
    // The confirmation dialog while it is open.
    ModalDialog* confirmation() const { return m_confirmation; }

    // "운행접수": checks the form, then asks for confirmation.
    void submit();

private:
    void build();
    QWidget* buildSectionButton();
    QWidget* buildRightPanel();
    void warnWhenNoPrice();
    // A refused submission takes the keys to the first box of what is `missing`.
    void focusFirstMissing(const QStringList& missing);
    // The search icon of the lookup panel: searches the members and fetches the call log,
    // saying so when the call log could not be fetched.
    QCoro::Task<> searchLookups();
    // After an order whose registration went unanswered: the lists that may show it ask again,
    // and one that shows it settles it.
    void showWhatTheServerHolds();
    // Every list that shows orders is read for that order whenever it changes (a car number's
    // look-up, the desk's refresh), and noted before an order goes out.
    void watchOrderLists();

    OrderHostControllers m_c;
    std::function<QString()> m_myId;
    std::function<int()> m_userLevel;
    CurrentListController* m_currentList = nullptr;
    OrderForm* m_orderForm = nullptr;
    QPointer<ModalDialog> m_confirmation;
    QPointer<QObject> m_watchedDesk;
    TabPage1ForPage2* m_memberTab = nullptr;
};
