/*
 * Applies the customer form's service-type choice, which resets whatever the new type does not
 * carry and prices again, and answers two read-only checks made on the form before it is
 * submitted.
 */
#include "customers/controller/CustomerOrderRules.h"

#include "orders/controller/AddInfoController.h"
#include "orders/controller/OrderFormRules.h"

namespace CustomerOrderRules {

QStringList serviceTypes() {
    return {QStringLiteral("차량탁송"), QStringLiteral("대리운전"), QStringLiteral("일일기사"),
            QStringLiteral("셀프카")};
}

QStringList payTypes() {
    return OrderFormRules::payTypes();
}

void chooseServiceType(AddInfoController& form, const QString& type) {
    form.serviceType.set(type);
    if (type == QStringLiteral("차량탁송"))
        form.stopovers.clear();
    else
        form.isRoundTrip.set(false);
    form.setPay();
}

bool hasRequiredValues(const AddInfoController& form) {
    // One empty text is enough to refuse; the distance is judged separately below because it may
    // still be on its way.
    for (const Rx<QString>* v :
         {&form.departAddress, &form.arriveAddress, &form.departLat, &form.departLong,
          &form.startUpperAddrName, &form.arriveLat, &form.arriveLong, &form.endUpperAddrName})
        if (v->value().isEmpty())
            return false;
    // A route being measured has the submission wait for its distance.
    return !form.distance().isEmpty() || form.route().isWorking();
}

bool reserveDateHasPassed(const AddInfoController& form) {
    // Empty or malformed text parses to an invalid day and counts as not passed, and so does today
    // itself.
    const QDate day = QDate::fromString(form.date(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() && day < form.now().date();
}

} // namespace CustomerOrderRules
