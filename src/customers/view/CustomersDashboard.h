#pragma once

#include <QList>
#include <QWidget>

class CustomersNavigationController;
class NavigationPane;
class QStackedWidget;

// The customer shell: notice board, order list, order entry and card payment; the pane stays
// compact.
class CustomersDashboard : public QWidget {
    Q_OBJECT
public:
    explicit CustomersDashboard(QWidget* parent = nullptr);

    CustomersNavigationController& controller() const { return *m_controller; }
    NavigationPane* pane() const { return m_pane; }
    const QList<QWidget*>& pages() const { return m_pages; }
    QWidget* currentPage() const;

private:
    void refresh();

    CustomersNavigationController* m_controller;
    NavigationPane* m_pane;
    QStackedWidget* m_body;
    QList<QWidget*> m_pages;
};
