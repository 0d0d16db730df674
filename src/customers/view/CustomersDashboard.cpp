/*
 * Joins a navigation pane and a page stack side by side, with the selected index kept in a
 * navigation controller. A press in the pane only changes that index; the change then comes back
 * through one refresh that sets both the pane's mark and the page. Code that changes the index
 * elsewhere therefore moves both in the same way.
 */
#include "customers/view/CustomersDashboard.h"

#include "controller/LoginController.h"
#include "customers/controller/CustomersNavigationController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/view/CustomersPage1.h"
#include "customers/view/CustomersPage2.h"
#include "customers/view/CustomersPage3.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/NavigationPane.h"
#include "view/PageStack.h"

#include <QHBoxLayout>

CustomersDashboard::CustomersDashboard(QWidget* parent)
    : QWidget(parent), m_controller(Registry::instance().put<CustomersNavigationController>(
                           std::make_unique<CustomersNavigationController>())),
      m_pane(new NavigationPane(false, QColor::fromRgba(0xFF3E8AFB), false, this)),
      m_body(new PageStack(this)) {
    setObjectName(QStringLiteral("CustomersDashboard"));
    // The payment page is handed the customer order list controller and the sign-in controller.
    m_body->addPages(m_controller->items,
                     {
                         {QStringLiteral("공지사항"), PageStack::of<DashBoardPage>()},
                         {QStringLiteral("운행정보"), PageStack::of<CustomersPage1>()},
                         {QStringLiteral("운행접수"), PageStack::of<CustomersPage2>()},
                         {QStringLiteral("카드결제"),
                          [](QWidget* parent) {
                              // The controllers are fetched when this factory is called for the
                              // page, not while the shell is being built.
                              Registry& registry = Registry::instance();
                              return new CustomersPage3(
                                  *registry.put<GetInfoForCustomerController>(),
                                  *registry.put<LoginController>(), parent);
                          }},
                     });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pane);
    // Only the body has a stretch factor, so it takes the width the pane leaves.
    layout->addWidget(m_body, 1);

    // The lambda below captures the controller itself through this reference, not the local name,
    // so it stays valid after the constructor returns for as long as the controller lives.
    CustomersNavigationController& c = *m_controller;
    m_pane->setItems(c.items);
    connect(m_pane, &NavigationPane::itemSelected, this, [&c](int index) { c.changeIndex(index); });
    connect(&c.selectedIndex, &RxBase::changed, this, &CustomersDashboard::refresh);
    // The connection reports later changes only, so the page for the starting index is shown here.
    refresh();
}

void CustomersDashboard::refresh() {
    m_pane->setSelectedIndex(m_controller->selectedIndex());
    m_body->showPage(m_controller->selectedIndex());
}

QWidget* CustomersDashboard::currentPage() const {
    return m_body->currentPage();
}
