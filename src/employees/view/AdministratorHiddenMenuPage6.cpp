/*
 * Runs the common regional fare page on the customers' fare controller from the registry, adding
 * only an object name and the grid's accessible name.
 */
#include "employees/view/AdministratorHiddenMenuPage6.h"

#include "employees/controller/GetRegionalPayController.h"
#include "platform/Registry.h"
#include "view/GridView.h"

AdministratorHiddenMenuPage6::AdministratorHiddenMenuPage6(QWidget* parent)
    : RegionalFarePage(*Registry::instance().put<GetRegionalPayController>(), parent) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage6"));
    grid()->setAccessibleName(QStringLiteral("지역별 고객 요금"));
}
