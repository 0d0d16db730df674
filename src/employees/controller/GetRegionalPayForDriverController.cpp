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
    GetRegionalPayService service;
    co_return co_await service.getRegionalPayForDriver();
}

QCoro::Task<QString> GetRegionalPayForDriverController::storePrices(QList<RegionalPayList> fares) {
    UpdateRegionalPayService service;
    co_return co_await service.updateRegionalPayForDriver(fares);
}

QCoro::Task<QString> GetRegionalPayForDriverController::addFare(QStringList p, QString price) {
    // The eight address parts: the start's upper to detail, then the end's.
    const QString startUpper = p.value(0);
    const QString startMiddle = p.value(1);
    const QString startLower = p.value(2);
    const QString startDetail = p.value(3);
    const QString endUpper = p.value(4);
    const QString endMiddle = p.value(5);
    const QString endLower = p.value(6);
    const QString endDetail = p.value(7);
    AddRegionalPriceService service;
    co_return co_await service.addRegionalPriceForDriver(startUpper, startMiddle, startLower,
                                                         startDetail, endUpper, endMiddle, endLower,
                                                         endDetail, price);
}

std::unique_ptr<RegionalFareSource> GetRegionalPayForDriverController::makeSource() {
    return std::make_unique<RegionalDataForDriverSource>(*this, filteredRegionalPayList.value());
}
