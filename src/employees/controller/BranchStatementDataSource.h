#pragma once

#include "employees/controller/SummaryGridSource.h"

class GetInfoListController;

// The statement grid: the company-paid orders of the branch shown (`branchList`) over the 23
// statement columns, claimed orders highlighted, then the eight summary rows. Nine columns can
// be edited (GetInfoListController::getDatabaseFieldName); an edit is saved through
// GetInfoListController::updateBranchStatementCell. The model follows the list for its life.
class BranchStatementDataSource : public SummaryGridSource {
    Q_OBJECT
public:
    explicit BranchStatementDataSource(GetInfoListController& controller,
                                       QObject* parent = nullptr);

protected:
    QCoro::Task<ActionOutcome> onCellSubmit(int row, QString title, QString typed) override;
    QString cellKey(int row, const QString& title, const QString& typed) const override;

private:
    void follow();

    GetInfoListController& m_controller;
};
