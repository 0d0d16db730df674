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
    co_return co_await GetRegionalPayService().getRegionalPay();
}

QCoro::Task<QString> GetRegionalPayController::storePrices(QList<RegionalPayList> fares) {
    co_return co_await UpdateRegionalPayService().updateRegionalPay(fares);
}

QCoro::Task<QString> GetRegionalPayController::addFare(QStringList p, QString price) {
    co_return co_await AddRegionalPriceService().addRegionalPrice(
        p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6),
        p.value(7), price);
}

std::unique_ptr<RegionalFareSource> GetRegionalPayController::makeSource() {
    return std::make_unique<RegionalDataSource>(*this, filteredRegionalPayList.value());
}
