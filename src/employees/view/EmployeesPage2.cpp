#include "employees/view/EmployeesPage2.h"

#include "controller/LoginController.h"
#include "employees/controller/AddInfoController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/view/OrderEntryHost.h"
#include "employees/view/OrderForm.h"
#include "platform/Registry.h"

#include <QVBoxLayout>

EmployeesPage2::EmployeesPage2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EmployeesPage2"));
    Registry& registry = Registry::instance();
    // Start-up registers both; a shell built without that start (tests) gets them here.
    if (!registry.isRegistered<AddInfoController>())
        registry.put<AddInfoController>(std::make_unique<AddInfoController>(), true);
    if (!registry.isRegistered<CompanyInfoController>())
        registry.lazyPut<CompanyInfoController>(true);
    const OrderHostControllers c = OrderHostControllers::registerForHost();
    LoginController* login = registry.find<LoginController>();
    m_host = new OrderEntryHost(
        c,
        [login] {
            return login && login->user() ? QString::number(login->user()->user_id) : QString();
        },
        [login] { return login && login->user() ? login->user()->user_level : 0; }, this);
    if (login)
        connect(&login->user, &RxBase::changed, m_host,
                [this] { m_host->form()->refreshFareRow(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
}
