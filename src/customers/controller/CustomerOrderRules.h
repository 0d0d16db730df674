#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class AddInfoController;

// What the customer order form does around AddInfoController beyond the office form's rules: its
// service-type choice, its silent submission check and its reserve-time check.
namespace CustomerOrderRules {

// The service types and payment methods the customer menus offer, in their order.
QStringList serviceTypes();
QStringList payTypes();

// A service type chosen in the menu: car delivery drops the stopovers, any other type the round
// trip; then distance and fares are measured for the new type (not waited for).
void chooseServiceType(AddInfoController& form, const QString& type);

// The nine values an order cannot be sent without: both address texts, the distance, and each
// end's coordinates and upper address part. "접수" does nothing while one is empty, but for a
// distance still being measured: the submission waits for that.
bool hasRequiredValues(const AddInfoController& form);

// The reserve date lies before today (a form left open past midnight).
bool reserveDateHasPassed(const AddInfoController& form);

} // namespace CustomerOrderRules
