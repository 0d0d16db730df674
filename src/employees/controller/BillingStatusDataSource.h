#pragma once

#include "employees/controller/SummaryGridSource.h"

class BillingStatusController;

// The billing status grid: one row per record of the loaded month over the 17 columns, then the
// five summary rows captioned with that month. The six columns with a code can be edited; an
// edit is saved through BillingStatusController::updateBillingStatusCell. The model follows the
// list for its life.
class BillingStatusDataSource : public SummaryGridSource {
    Q_OBJECT
public:
    explicit BillingStatusDataSource(BillingStatusController& controller,
                                     QObject* parent = nullptr);

protected:
    QCoro::Task<ActionOutcome> onCellSubmit(int row, QString title, QString typed) override;
    QString cellKey(int row, const QString& title, const QString& typed) const override;

private:
    void follow();

    BillingStatusController& m_controller;
};
