#include "app/StartupRegistrations.h"

#include "controller/LoginController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/ImageController.h"
#include "platform/Registry.h"

// The one place where start-up registers the controllers of order entry and the dispatch desk,
// in this order. The notification and photo controllers join here once they are built.

void StartupRegistrations::registerMainControllers() {
    AddInfoController* form = Registry::instance().put<AddInfoController>(true);
    Registry::instance().put<UpdateInfoController>();
    Registry::instance().lazyPut<CompanyInfoController>(true);
    Registry::instance().lazyPut<ImageController>();
    // A customer's sign-in prefills the order form with the customer's company and branch.
    if (LoginController* login = Registry::instance().peek<LoginController>())
        QObject::connect(login, &LoginController::customerSignedIn, form,
                         &AddInfoController::prepareForCustomer, Qt::UniqueConnection);
}

void StartupRegistrations::registerSubWindowControllers() {
    Registry::instance().lazyPut<AddInfoController>();
    Registry::instance().lazyPut<CompanyInfoController>();
}
