#pragma once

#include "employees/controller/RegionalPayControllerBase.h"

class GetRegionalPayForDriverController;

// The driver fare grid's rows.
class RegionalDataForDriverSource : public RegionalFareSource {
    Q_OBJECT
public:
    RegionalDataForDriverSource(GetRegionalPayForDriverController& controller,
                                const QList<RegionalFare>& fares, QObject* parent = nullptr);
};

// The regional driver fares.
class GetRegionalPayForDriverController : public RegionalPayControllerBase {
    Q_OBJECT
public:
    GetRegionalPayForDriverController() = default;

    // Made by the start step and kept for the controller's life; none before it.
    RegionalDataForDriverSource* regionalDataSource() const;

protected:
    QCoro::Task<Result<QList<RegionalPayList>>> loadFares() override;
    QCoro::Task<Result<bool>> storePrices(QList<RegionalPayList> fares) override;
    QCoro::Task<Result<bool>> addFare(QStringList parts, QString price) override;
    std::unique_ptr<RegionalFareSource> makeSource() override;
};
