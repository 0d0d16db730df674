#include "customers/view/CustomersDashboard.h"

#include "customers/controller/CustomersNavigationController.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/NavigationPane.h"
#include "view/PlaceholderPage.h"

#include <QHBoxLayout>
#include <QStackedWidget>

CustomersDashboard::CustomersDashboard(QWidget* parent)
    : QWidget(parent), m_controller(Registry::instance().put<CustomersNavigationController>(
                           std::make_unique<CustomersNavigationController>())),
      m_pane(new NavigationPane(false, QColor::fromRgba(0xFF3E8AFB), false, this)),
      m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("CustomersDashboard"));
    // Item order. Each page replaces its placeholder here once it is built; the payment page
    // is then handed the customer order list controller and the sign-in controller.
    m_pages << new DashBoardPage(this);                               // 공지사항
    m_pages << new PlaceholderPage(QStringLiteral("운행정보"), this); // CustomersPage1
    m_pages << new PlaceholderPage(QStringLiteral("운행접수"), this); // CustomersPage2
    m_pages << new PlaceholderPage(QStringLiteral("카드결제"), this); // CustomersPage3
    for (QWidget* page : std::as_const(m_pages))
        m_body->addWidget(page);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pane);
    layout->addWidget(m_body, 1);

    CustomersNavigationController& c = *m_controller;
    m_pane->setItems(c.items);
    connect(m_pane, &NavigationPane::itemSelected, this, [&c](int index) { c.changeIndex(index); });
    connect(&c.selectedIndex, &RxBase::changed, this, &CustomersDashboard::refresh);
    refresh();
}

void CustomersDashboard::refresh() {
    m_pane->setSelectedIndex(m_controller->selectedIndex());
    m_body->setCurrentIndex(qBound(0, m_controller->selectedIndex(), int(m_pages.size()) - 1));
}

QWidget* CustomersDashboard::currentPage() const {
    return m_body->currentWidget();
}
