/*
 * Fills a setup with the order form's controllers and two callbacks that look up the signed-in
 * user when called, then hands it to the host widget that covers the page.
 */
#include "customers/view/CustomersPage2.h"

#include "controller/LoginController.h"
#include "controller/SearchAddressController.h"
#include "customers/view/CustomerOrderHost.h"
#include "orders/controller/AddInfoController.h"
#include "platform/Registry.h"

#include <QVBoxLayout>

CustomersPage2::CustomersPage2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CustomersPage2"));
    Registry& registry = Registry::instance();
    LoginController* login = registry.find<LoginController>();
    CustomerOrderHostSetup setup;
    setup.form = registry.find<AddInfoController>();
    setup.search = registry.put<SearchAddressController>();
    // Empty while nobody is signed in.
    setup.myId = [login] {
        return login && login->user() ? QString::number(login->user()->user_id) : QString();
    };
    // The callback below captures this pointer, not `setup`, which is moved into the host and gone
    // when the constructor returns.
    AddInfoController* form = setup.form;
    setup.prepare = [login, form] {
        if (login && login->user())
            form->readyForCustomer(*login->user());
    };
    m_host = new CustomerOrderHost(std::move(setup), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
}
