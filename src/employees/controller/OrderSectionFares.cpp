/*
 * Stores one fare in two regional fare tables, customer first and driver second, and then hands
 * the customer price to the edited order. `prepare` copies the order's region names into both
 * tables' entry boxes and forgets what was stored earlier; `clearPart` keeps the boxes in step;
 * `save` sends the halves. Each half that succeeds leaves its `newFareKey` behind, which is how a
 * repeated save knows what it can skip.
 */
#include "employees/controller/OrderSectionFares.h"

#include "controller/InputFormatters.h"
#include "employees/controller/RegionalPayControllerBase.h"
#include "employees/controller/UpdateInfoController.h"

#include <array>

namespace {
using Parts = std::array<Rx<QString>*, 4>;

// The order upper, middle, lower, detail is shared with `arrivalParts`, the arrays in `prepare`
// and the index of `clearPart`.
Parts departureParts(RegionalPayControllerBase& fares) {
    return {&fares.startUpperAddrName, &fares.startMiddleAddrName, &fares.startLowerAddrName,
            &fares.startDetailAddrName};
}
Parts arrivalParts(RegionalPayControllerBase& fares) {
    return {&fares.endUpperAddrName, &fares.endMiddleAddrName, &fares.endLowerAddrName,
            &fares.endDetailAddrName};
}
} // namespace

OrderSectionFares::OrderSectionFares(UpdateInfoController& order,
                                     RegionalPayControllerBase& customer,
                                     RegionalPayControllerBase& driver, QObject* parent)
    : QObject(parent), m_order(order), m_customer(&customer), m_driver(&driver) {}

void OrderSectionFares::prepare() {
    // Keys kept from an earlier opening would make `save` skip a fare entered again now.
    m_abandoned = false;
    m_customerStored.clear();
    m_driverStored.clear();
    const std::array<QString, 4> from{m_order.startUpperAddrName(), m_order.startMiddleAddrName(),
                                      m_order.startLowerAddrName(), m_order.startDetailAddrName()};
    const std::array<QString, 4> to{m_order.endUpperAddrName(), m_order.endMiddleAddrName(),
                                    m_order.endLowerAddrName(), m_order.endDetailAddrName()};
    for (RegionalPayControllerBase* fares : {m_customer.data(), m_driver.data()}) {
        const Parts start = departureParts(*fares);
        const Parts end = arrivalParts(*fares);
        for (int i = 0; i < 4; ++i) {
            start[i]->set(from[i]);
            end[i]->set(to[i]);
        }
        fares->price.set(QString());
    }
}

// An index outside 0 to 3 is ignored, since indexing a `std::array` is not range-checked.
void OrderSectionFares::clearPart(bool departure, int index) {
    if (index < 0 || index > 3)
        return;
    for (RegionalPayControllerBase* fares : {m_customer.data(), m_driver.data()})
        (departure ? departureParts(*fares) : arrivalParts(*fares))[index]->set(QString());
}

QCoro::Task<ActionOutcome> OrderSectionFares::save() {
    if (isSaving())
        co_return ActionOutcome::ignored();
    if (m_customer->price().isEmpty() || m_driver->price().isEmpty())
        co_return ActionOutcome::failed(
            QStringLiteral("정보를 입력해 주세요."),
            QStringLiteral("출발지 / 도착지 / 요금중 입력안된 정보가 있습니다."));
    QPointer<OrderSectionFares> self(this);
    const BusyScope busy(isSaving);
    // Read before the waits, so the order gets the price that was there when the save began.
    const QString price = m_customer->price();
    ActionOutcome customer = ActionOutcome::done();
    const QString customerKey = m_customer->newFareKey();
    // A retry with the same regions and price skips this half; changing the price from 50000 to
    // 60000 gives another key and sends it again.
    if (m_customerStored != customerKey) {
        QCoro::Task<ActionOutcome> adding = m_customer->addPairedFare();
        customer = co_await std::move(adding);
        // Either table may have gone during the wait, and the driver's is needed next.
        if (!self || !m_driver)
            co_return ActionOutcome::ignored();
        // A failed or unclear half leaves no key, so the next save goes through the add path
        // again.
        if (customer.isDone())
            m_customerStored = customerKey;
    }
    ActionOutcome driver = ActionOutcome::done();
    const QString driverKey = m_driver->newFareKey();
    if (m_driverStored != driverKey) {
        QCoro::Task<ActionOutcome> adding = m_driver->addPairedFare();
        driver = co_await std::move(adding);
        if (!self || !m_customer)
            co_return ActionOutcome::ignored();
        if (driver.isDone())
            m_driverStored = driverKey;
    }
    // A half ignored was out already from another press of the same tables.
    for (const ActionOutcome& half : {customer, driver})
        if (!half.isDone())
            co_return half.isIgnored() ? ActionOutcome::ignored() : half;
    // Checked after both halves: closing the dialog does not take back stored fares, it just keeps
    // them from changing the order.
    if (m_abandoned)
        co_return ActionOutcome::ignored();
    // The order keeps the price as entered, while its text box gets it with thousands separators.
    m_order.pay.set(price);
    m_order.payController.set(StringNumberFormatter().format(price));
    co_return ActionOutcome::done(QStringLiteral("정보저장 성공"),
                                  QStringLiteral("요금정보가 성공적으로 저장되었습니다."));
}
