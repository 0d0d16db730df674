/*
 * Connects the regional fare base class to the customer fares: its hooks load, store and add
 * through the customer calls of the services, and build the row source that the grid reads.
 */
#include "employees/controller/GetRegionalPayController.h"

#include "employees/service/AddRegionalPriceService.h"
#include "employees/service/GetRegionalPayService.h"
#include "employees/service/UpdateRegionalPayService.h"

RegionalDataSource::RegionalDataSource(GetRegionalPayController& controller,
                                       const QList<RegionalFare>& fares, QObject* parent)
    : RegionalFareSource(controller, fares, parent) {}

RegionalDataSource* GetRegionalPayController::regionalDataSource() const {
    // The cast is unchecked and holds because makeSource() below builds this very type; a null
    // source stays null.
    return static_cast<RegionalDataSource*>(source());
}

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayController::loadFares() {
    GetRegionalPayService service;
    // Awaiting here, instead of handing the task on, keeps the local service alive until the
    // request has ended.
    co_return co_await service.getRegionalPay();
}

QCoro::Task<Result<bool>> GetRegionalPayController::storePrices(QList<RegionalPayList> fares) {
    UpdateRegionalPayService service;
    co_return co_await service.updateRegionalPay(fares);
}

QCoro::Task<Result<bool>> GetRegionalPayController::addFare(QStringList parts, QString price) {
    return addWith(&AddRegionalPriceService::addRegionalPrice, std::move(parts), std::move(price));
}

std::unique_ptr<RegionalFareSource> GetRegionalPayController::makeSource() {
    return std::make_unique<RegionalDataSource>(*this, filteredRegionalPayList.value());
}
