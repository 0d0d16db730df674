/*
 * Feeds the billing grid from the controller: a change of the records or of the loaded month
 * rebuilds the rows, and edits and their keys are handed back to the controller, which checks and
 * saves them.
 */
#include "employees/controller/BillingStatusDataSource.h"

#include "employees/controller/BillingStatusController.h"

BillingStatusDataSource::BillingStatusDataSource(BillingStatusController& controller,
                                                 QObject* parent)
    : SummaryGridSource(GridColumn::list(BillingStatusController::columns(),
                                         BillingStatusController::columnWidths()),
                        BillingStatusController::columnCodes().keys(), parent),
      m_controller(controller) {
    connect(&controller.billingStatusList, &RxBase::changed, this,
            &BillingStatusDataSource::follow);
    // The summary captions carry the month, so a change of month needs a rebuild of its own.
    connect(&controller.loadedMonth, &RxBase::changed, this, &BillingStatusDataSource::follow);
    // Shows what was loaded before this source existed, as the connections report only later
    // changes.
    follow();
}

void BillingStatusDataSource::follow() {
    const QList<BillingStatus>& records = m_controller.billingStatusList.value();
    QList<QVariant> ids;
    // Ids are gathered in record order, so each stands at the index of its row.
    for (const BillingStatus& r : records)
        ids.append(r.id);
    showRows(m_controller.createRowsForBillingStatus(records), ids,
             QList<bool>(records.size(), false), m_controller.summaryRows(records));
}

QCoro::Task<ActionOutcome> BillingStatusDataSource::onCellSubmit(int row, QString title,
                                                                 QString typed) {
    return m_controller.updateBillingStatusCell(row, std::move(title), std::move(typed));
}

QString BillingStatusDataSource::cellKey(int row, const QString& title,
                                         const QString& typed) const {
    return m_controller.cellKey(row, title, typed);
}
