#pragma once

#include <QWidget>

class CustomersNavigationController;
class NavigationPane;
class PageStack;

// The customer shell: notice board, order list, order entry and card payment; the pane stays
// compact. A page is built the first time its item is selected, and kept.
class CustomersDashboard : public QWidget {
    Q_OBJECT
public:
    explicit CustomersDashboard(QWidget* parent = nullptr);

    CustomersNavigationController& controller() const { return *m_controller; }
    NavigationPane* pane() const { return m_pane; }
    PageStack* pages() const { return m_body; }
    QWidget* currentPage() const;

private:
    void refresh();

    CustomersNavigationController* m_controller;
    NavigationPane* m_pane;
    PageStack* m_body;
};
