#pragma once

#include "controller/ActionOutcome.h"
#include "platform/BusyScope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class RegionalPayControllerBase;
class UpdateInfoController;

// The pair of section fares the desk's fare tab adds for the edited order's regions: one to the
// customers' regional fare table, one to the drivers', both for the same eight region names.
// Once both are stored the customer price becomes the order's fare; the driver's pay stays.
class OrderSectionFares : public QObject {
    Q_OBJECT
public:
    OrderSectionFares(UpdateInfoController& order, RegionalPayControllerBase& customer,
                      RegionalPayControllerBase& driver, QObject* parent = nullptr);

    RegionalPayControllerBase& customer() const { return *m_customer; }
    RegionalPayControllerBase& driver() const { return *m_driver; }

    BusyFlag isSaving; // "저장" runs

    // The dialog opens: both tables' region names become the order's, both prices empty.
    void prepare();
    // Empties one region name (0 to 3, upper to detail) in both tables, so that the two fares
    // always carry the same regions.
    void clearPart(bool departure, int index);
    // Stores the customer fare, then the driver fare whatever the first came to, each through
    // its table's add path (so that a lost answer is remembered there, asked about before a
    // second copy, and settled by that table's next load). A half stored is not sent again by a
    // retry of the same fares. Both prices are required; empty region names are allowed. A
    // second call while one runs is ignored.
    QCoro::Task<ActionOutcome> save();
    // The dialog closed: a save still on its way leaves the order's fare alone.
    void abandon() { m_abandoned = true; }

private:
    UpdateInfoController& m_order;
    QPointer<RegionalPayControllerBase> m_customer;
    QPointer<RegionalPayControllerBase> m_driver;
    bool m_abandoned = false;
    // What the halves stored since the dialog opened were (newFareKey), so that a retry after
    // the other half failed sends only that one.
    QString m_customerStored;
    QString m_driverStored;
};
