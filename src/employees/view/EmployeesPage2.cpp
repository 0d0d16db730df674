/*
 * Puts the order form for reception on a page and tells it who is signed in: the user id and level
 * are looked up afresh on each request, empty and 0 when nobody is.
 */
#include "employees/view/EmployeesPage2.h"

#include "controller/LoginController.h"
#include "employees/view/OrderEntryHost.h"
#include "employees/view/OrderForm.h"
#include "platform/Registry.h"

#include <QVBoxLayout>

EmployeesPage2::EmployeesPage2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EmployeesPage2"));
    const OrderHostControllers c = OrderHostControllers::registerForHost();
    LoginController* login = findController<LoginController>();
    m_host = new OrderEntryHost(
        c,
        [login] {
            return login && login->user() ? QString::number(login->user()->user_id) : QString();
        },
        [login] { return login && login->user() ? login->user()->user_level : 0; }, this);
    // The fare row is refreshed when the signed-in user changes; without a login controller there
    // is nothing to watch.
    if (login)
        connect(&login->user, &RxBase::changed, m_host,
                [this] { m_host->form()->refreshFareRow(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
}
