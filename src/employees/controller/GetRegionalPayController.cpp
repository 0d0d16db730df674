#include "employees/controller/GetRegionalPayController.h"

#include "employees/service/AddRegionalPriceService.h"
#include "employees/service/GetRegionalPayService.h"
#include "employees/service/UpdateRegionalPayService.h"

RegionalDataSource::RegionalDataSource(GetRegionalPayController& controller,
                                       const QList<RegionalFare>& fares, QObject* parent)
    : RegionalFareSource(controller, fares, parent) {}

RegionalDataSource* GetRegionalPayController::regionalDataSource() const {
    return static_cast<RegionalDataSource*>(source());
}

QCoro::Task<Result<QList<RegionalPayList>>> GetRegionalPayController::loadFares() {
    GetRegionalPayService service;
    co_return co_await service.getRegionalPay();
}

QCoro::Task<QString> GetRegionalPayController::storePrices(QList<RegionalPayList> fares) {
    UpdateRegionalPayService service;
    co_return co_await service.updateRegionalPay(fares);
}

QCoro::Task<QString> GetRegionalPayController::addFare(QStringList p, QString price) {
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
    co_return co_await service.addRegionalPrice(startUpper, startMiddle, startLower, startDetail,
                                                endUpper, endMiddle, endLower, endDetail, price);
}

std::unique_ptr<RegionalFareSource> GetRegionalPayController::makeSource() {
    return std::make_unique<RegionalDataSource>(*this, filteredRegionalPayList.value());
}
