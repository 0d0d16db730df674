#include "employees/view/EmployeeDashboard.h"

#include "controller/LoginController.h"
#include "employees/controller/NavigationController.h"
#include "employees/controller/SocketController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/AdministratorHiddenMenuPage1.h"
#include "employees/view/AdministratorHiddenMenuPage2.h"
#include "employees/view/AdministratorHiddenMenuPage3.h"
#include "employees/view/AdministratorHiddenMenuPage4.h"
#include "employees/view/AdministratorHiddenMenuPage5.h"
#include "employees/view/AdministratorHiddenMenuPage6.h"
#include "employees/view/AdministratorHiddenMenuPage7.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/EmployeesPage2.h"
#include "employees/view/EmployeesPage3.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/NavigationPane.h"
#include "view/PageStack.h"
#include "view/PlaceholderPage.h"

#include <QHBoxLayout>
#include <QShortcut>

EmployeeDashboard::EmployeeDashboard(QWidget* parent)
    : QWidget(parent), m_controller(Registry::instance().put<NavigationController>(
                           std::make_unique<NavigationController>())),
      m_pane(new NavigationPane(true, QColor(0x00, 0x78, 0xD4), true, this)),
      m_body(new PageStack(this)) {
    setObjectName(QStringLiteral("EmployeeDashboard"));
    if (const LoginController* login = findController<LoginController>(); login && login->user()) {
        const User& user = *login->user();
        Registry::instance().put<SocketController>(
            std::make_unique<SocketController>(QString::number(user.user_id), user.CompanyLevel));
        if (auto* edit = findController<UpdateInfoController>())
            edit->setSignedInUser(user.user_id, user.CompanyLevel);
    }
    _buildPages();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pane);
    layout->addWidget(m_body, 1);

    NavigationController& c = *m_controller;
    connect(m_pane, &NavigationPane::itemSelected, this, [&c](int index) { c.changeIndex(index); });
    connect(m_pane, &NavigationPane::menuPressed, this, [&c] { c.togglePaneDisplayMode(); });
    connect(&c.selectedIndex, &RxBase::changed, this, &EmployeeDashboard::showSelected);
    connect(&c.hiddenItemsVisible, &RxBase::changed, this, &EmployeeDashboard::refresh);
    connect(&c.paneDisplayMode, &RxBase::changed, this,
            [this, &c] { m_pane->setDisplayMode(c.paneDisplayMode()); });
    refresh();

    const LoginController* login = findController<LoginController>();
    if (login && NavigationController::grantsHotKey(login->user()))
        _registerHotKey();
}

void EmployeeDashboard::_buildPages() {
    // Item order. A page is built when first shown, so each registers (or puts) the
    // controllers it needs itself.
    m_body->addPage([](QWidget* parent) { return new DashBoardPage(parent); });
    const QList<NavigationItem> later = m_controller->items.mid(1);
    for (qsizetype i = 0; i < later.size(); ++i) {
        if (i == 0) {
            m_body->addPage([](QWidget* parent) { return new EmployeesPage1(parent); });
        } else if (i == 1) {
            m_body->addPage([](QWidget* parent) { return new EmployeesPage2(parent); });
        } else if (i == 2) {
            m_body->addPage([](QWidget* parent) { return new EmployeesPage3(parent); });
        } else {
            const QString title = later[i].title;
            m_body->addPage(
                [title](QWidget* parent) { return new PlaceholderPage(title, parent); });
        }
    }
    const QList<NavigationItem>& hidden = m_controller->hiddenItems;
    for (qsizetype i = 0; i < hidden.size(); ++i) {
        if (i == 0) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage6(parent); });
        } else if (i == 1) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage7(parent); });
        } else if (i == 2) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage1(parent); });
        } else if (i == 3) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage5(parent); });
        } else if (i == 4) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage2(parent); });
        } else if (i == 5) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage3(parent); });
        } else if (i == 6) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage4(parent); });
        } else if (i == 7) {
            m_body->addPage(
                [](QWidget* parent) { return new AdministratorHiddenMenuPage8(parent); });
        } else {
            const QString title = hidden[i].title;
            m_body->addPage(
                [title](QWidget* parent) { return new PlaceholderPage(title, parent); });
        }
    }
}

void EmployeeDashboard::_registerHotKey() {
    delete m_hotKey;
    // Window-wide, and once per press: holding the keys does not toggle again.
    m_hotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_H), this);
    m_hotKey->setContext(Qt::WindowShortcut);
    m_hotKey->setAutoRepeat(false);
    NavigationController* c = m_controller;
    connect(m_hotKey, &QShortcut::activated, this, [c] { c->toggleHiddenItemVisibility(); });
}

void EmployeeDashboard::refresh() {
    const NavigationController& c = *m_controller;
    m_pane->setItems(c.shownItems());
    m_pane->setDisplayMode(c.paneDisplayMode());
    showSelected();
}

void EmployeeDashboard::showSelected() {
    const NavigationController& c = *m_controller;
    m_pane->setSelectedIndex(c.selectedIndex());
    m_body->showPage(c.selectedIndex());
}

QWidget* EmployeeDashboard::currentPage() const {
    return m_body->currentPage();
}
