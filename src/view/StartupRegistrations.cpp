#include "view/StartupRegistrations.h"

#include "employees/controller/AddInfoController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/UpdateInfoController.h"
#include "platform/Registry.h"

// The one place where start-up registers the controllers of order entry and the dispatch desk,
// in this order. The notification and photo controllers join here once they are built.

void StartupRegistrations::registerMainControllers() {
    Registry::instance().put<AddInfoController>(std::make_unique<AddInfoController>(), true);
    Registry::instance().put<UpdateInfoController>(std::make_unique<UpdateInfoController>());
    // Registry::instance().put<NotificationController>(std::make_unique<NotificationController>());
    Registry::instance().lazyPut<CompanyInfoController>(true);
    // Registry::instance().lazyPut<ImageController>();
}

void StartupRegistrations::registerSubWindowControllers() {
    Registry::instance().lazyPut<AddInfoController>();
    Registry::instance().lazyPut<CompanyInfoController>();
    // Registry::instance().lazyPut<NotificationController>();
}
