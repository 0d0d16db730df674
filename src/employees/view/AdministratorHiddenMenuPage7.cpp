/*
 * Runs the common regional fare page on the drivers' fare controller from the registry; only the
 * controller and the two names set it apart.
 */
#include "employees/view/AdministratorHiddenMenuPage7.h"

#include "employees/controller/GetRegionalPayForDriverController.h"
#include "platform/Registry.h"
#include "view/GridView.h"

AdministratorHiddenMenuPage7::AdministratorHiddenMenuPage7(QWidget* parent)
    : RegionalFarePage(*Registry::instance().put<GetRegionalPayForDriverController>(), parent) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage7"));
    grid()->setAccessibleName(QStringLiteral("지역별 기사 요금"));
}
