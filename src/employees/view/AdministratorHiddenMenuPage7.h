#pragma once

#include "employees/view/RegionalFarePage.h"

// "지역별 기사 요금 수정": the drivers' regional fares.
class AdministratorHiddenMenuPage7 : public RegionalFarePage {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage7(QWidget* parent = nullptr);
};
