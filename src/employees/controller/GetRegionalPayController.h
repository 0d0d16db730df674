#pragma once

#include "employees/controller/RegionalPayControllerBase.h"

class GetRegionalPayController;

// The customer fare grid's rows.
class RegionalDataSource : public RegionalFareSource {
    Q_OBJECT
public:
    RegionalDataSource(GetRegionalPayController& controller, const QList<RegionalFare>& fares,
                       QObject* parent = nullptr);
};

// The regional customer fares.
class GetRegionalPayController : public RegionalPayControllerBase {
    Q_OBJECT
public:
    GetRegionalPayController() = default;

    // Made by the start step and kept for the controller's life; none before it.
    RegionalDataSource* regionalDataSource() const;

protected:
    QCoro::Task<Result<QList<RegionalPayList>>> loadFares() override;
    QCoro::Task<Result<bool>> storePrices(QList<RegionalPayList> fares) override;
    QCoro::Task<Result<bool>> addFare(QStringList parts, QString price) override;
    std::unique_ptr<RegionalFareSource> makeSource() override;
};
