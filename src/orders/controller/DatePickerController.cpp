/*
 * Reads the clock once, for `startDate`, and copies that text, so midnight cannot split the four
 * dates.
 */
#include "orders/controller/DatePickerController.h"

#include <QDate>

QString DatePickerController::today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

DatePickerController::DatePickerController()
    : startDate(today()), endDate(startDate()), deletionStartDate(startDate()),
      deletionEndDate(startDate()) {}
