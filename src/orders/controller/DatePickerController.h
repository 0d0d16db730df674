#pragma once

#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QString>

// The date ranges of the list pages, "yyyy-MM-dd" texts. All four start on the day the controller
// is made and stay there (they do not move on at midnight), so the lists open on today's orders.
class DatePickerController : public Controller {
    Q_OBJECT
public:
    DatePickerController();

    static QString today();

    Rx<QString> startDate;
    Rx<QString> endDate;
    Rx<QString> deletionStartDate;
    Rx<QString> deletionEndDate;
};
