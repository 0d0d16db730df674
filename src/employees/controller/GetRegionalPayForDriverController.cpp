/*
 * Connects the same regional fare base class to the driver fares: the hooks mirror those of the
 * customer controller but go to the ForDriver calls of the shared services, so a call without that
 * suffix here would read or change customer fares.
 */
#include "employees/controller/GetRegionalPayForDriverController.h"

#include "employees/service/AddRegionalPriceService.h"
#include "employees/service/GetRegionalPayService.h"
#include "employees/service/UpdateRegionalPayService.h"

RegionalDataForDriverSource::RegionalDataForDriverSource(
    GetRegionalPayForDriverController& controller, const QList<RegionalFare>& fares,
    QObject* parent)
    : RegionalFareSource(controller, fares, parent) {}

RegionalDataForDriverSource* GetRegionalPayForDriverController::regionalDataSource() const {
    // Valid only while makeSource() builds a RegionalDataForDriverSource, since nothing checks the
    // type at run time.
    return static_cast<RegionalDataForDriverSource*>(source());
}

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayForDriverController::loadFares() {
    GetRegionalPayService service;
    co_return co_await service.getRegionalPayForDriver();
}

QCoro::Task<Result<bool>>
GetRegionalPayForDriverController::storePrices(QList<RegionalPayList> fares) {
    UpdateRegionalPayService service;
    // The service lives in this coroutine's frame, which the co_await keeps until the answer is
    // there.
    co_return co_await service.updateRegionalPayForDriver(fares);
}

QCoro::Task<Result<bool>> GetRegionalPayForDriverController::addFare(QStringList parts,
                                                                     QString price) {
    return addWith(&AddRegionalPriceService::addRegionalPriceForDriver, std::move(parts),
                   std::move(price));
}

std::unique_ptr<RegionalFareSource> GetRegionalPayForDriverController::makeSource() {
    // The rows start from the filtered list, not from the full one.
    return std::make_unique<RegionalDataForDriverSource>(*this, filteredRegionalPayList.value());
}
