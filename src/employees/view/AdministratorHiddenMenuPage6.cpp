#include "employees/view/AdministratorHiddenMenuPage6.h"

#include "employees/controller/GetRegionalPayController.h"
#include "platform/Registry.h"

AdministratorHiddenMenuPage6::AdministratorHiddenMenuPage6(QWidget* parent)
    : RegionalFarePage(*Registry::instance().put<GetRegionalPayController>(), parent) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage6"));
}
