#pragma once

#include "employees/view/RegionalFarePage.h"

// "지역별 고객 요금 수정": the customers' regional fares.
class AdministratorHiddenMenuPage6 : public RegionalFarePage {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage6(QWidget* parent = nullptr);
};
