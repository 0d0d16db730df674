#include "employees/controller/GetRegionalPayForDriverController.h"

#include "employees/service/AddRegionalPriceService.h"
#include "employees/service/GetRegionalPayService.h"
#include "employees/service/UpdateRegionalPayService.h"

RegionalDataForDriverSource::RegionalDataForDriverSource(
    GetRegionalPayForDriverController& controller, const QList<RegionalFare>& fares,
    QObject* parent)
    : RegionalFareSource(controller, fares, parent) {}

RegionalDataForDriverSource* GetRegionalPayForDriverController::regionalDataSource() const {
    return static_cast<RegionalDataForDriverSource*>(source());
}

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayForDriverController::loadFares() {
    co_return co_await GetRegionalPayService().getRegionalPayForDriver();
}

QCoro::Task<QString> GetRegionalPayForDriverController::storePrices(QList<RegionalPayList> fares) {
    co_return co_await UpdateRegionalPayService().updateRegionalPayForDriver(fares);
}

QCoro::Task<QString> GetRegionalPayForDriverController::addFare(QStringList p, QString price) {
    co_return co_await AddRegionalPriceService().addRegionalPriceForDriver(
        p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6),
        p.value(7), price);
}

std::unique_ptr<RegionalFareSource> GetRegionalPayForDriverController::makeSource() {
    return std::make_unique<RegionalDataForDriverSource>(*this, filteredRegionalPayList.value());
}
