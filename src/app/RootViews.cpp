/*
 * Builds the root widgets that fill the program's windows. In the main window, MyApp shows a
 * LoginPage until the login controller's isAdmitted flag turns true, then swaps it for a
 * FluentAppRoot, which picks the dashboard by company level. In an order sub window, SubApp
 * registers the controllers, then lets the argument choose one of two order windows. Child widgets
 * are handed a parent, so Qt's ownership frees them with their root.
 */
#include "app/RootViews.h"

#include "app/AppStart.h"
#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "controller/StartArguments.h"
#include "customers/view/CustomersDashboard.h"
#include "customers/view/NewWindowForCustomer.h"
#include "employees/view/EmployeeDashboard.h"
#include "employees/view/NewWindowAddInfo.h"
#include "view/InfoBar.h"
#include "view/LoginPage.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
void paintWhite(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}
} // namespace

FluentAppRoot::FluentAppRoot(int companyLevel, QWidget* parent)
    : QWidget(parent), m_companyLevel(companyLevel) {
    setObjectName(QStringLiteral("FluentAppRoot"));
    paintWhite(this);
    m_home = _getHomePageBasedOnLevel(companyLevel, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_home);
}

QWidget* FluentAppRoot::_getHomePageBasedOnLevel(int companyLevel, QWidget* parent) {
    if (companyLevel == 0)
        return new EmployeeDashboard(parent);
    return new CustomersDashboard(parent);
}

MyApp::MyApp(LoginController& login, QWidget* parent)
    : QWidget(parent), m_login(login), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("MyApp"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // A user admitted before this widget exists goes straight to the dashboard, and m_loginPage
    // stays null.
    if (m_login.isAdmitted()) {
        showAdmitted();
    } else {
        m_loginPage = new LoginPage(m_login, this);
        m_stack->addWidget(m_loginPage);
    }
    connect(&m_login.isAdmitted, &RxBase::changed, this, [this] {
        // m_root guards against a second dashboard: once it is set, later changes of the flag do
        // nothing here.
        if (m_login.isAdmitted() && !m_root)
            showAdmitted();
    });
}

void MyApp::showAdmitted() {
    // The flag is set only after a sign-in that stored the user.
    const int level = m_login.user() ? m_login.user()->CompanyLevel : 1;
    m_root = new FluentAppRoot(level, this);
    m_stack->addWidget(m_root);
    // Needed because a QStackedLayout keeps its current widget when another is added.
    m_stack->setCurrentWidget(m_root);
    // The signed-in pages have web views (the maps, the checkout): their engine starts once the
    // dashboard is up, rather than at the first click on one.
    AppStart::warmUpWebViewsAfter(window());
    if (m_loginPage) {
        m_stack->removeWidget(m_loginPage);
        m_loginPage->hide();
        // Deletion waits for the event loop, so a handler of the page that is still on the call
        // stack can return first.
        m_loginPage->deleteLater();
        m_loginPage = nullptr;
    }
}

SubApp::SubApp(const QJsonObject& argument, QWidget* parent)
    : QWidget(parent), m_argument(argument) {
    setObjectName(QStringLiteral("SubApp"));
    // Comes before the content, so that a controller looked up while the order window is built is
    // already registered.
    StartupRegistrations::registerSubWindowControllers();
    StartArguments start;
    start.mode = StartMode::SubWindow;
    start.argument = argument;
    if (start.form() == SubWindowForm::OfficeOrderEntry) {
        m_content = new NewWindowAddInfo(argument, this);
        m_content->setObjectName(QStringLiteral("NewWindowAddInfo"));
    } else {
        m_content = new NewWindowForCustomer(argument, this);
    }
    paintWhite(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
}
