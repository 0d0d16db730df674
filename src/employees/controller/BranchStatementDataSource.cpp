/*
 * Feeds the statement grid from the controller's branch list and hands typed cells back to the
 * controller. Each change of the list rebuilds all rows, ids, claim marks and totals together, so
 * a row index in the grid is also an index into that list. Column widths and editable titles are
 * fixed when the object is constructed.
 */
#include "employees/controller/BranchStatementDataSource.h"

#include "employees/controller/BranchStatement.h"
#include "employees/controller/GetInfoListController.h"

namespace {
// Has to match the number of such rows at the end of BranchStatement::summaryRows.
constexpr int kFooterLines = 2; // the bank-account and contact lines

QList<GridColumn> statementColumns(const GetInfoListController& controller) {
    // The footer's "청구금액:" and its amount stand in these two columns.
    constexpr int kFooterWidth = 90;
    QMap<QString, int> widths;
    for (const QString& title : GetInfoListController::columnsForBranchAdmin()) {
        int width = int(controller.columnWidthsForAdmin.value().value(
            title, GetInfoListController::kAdminColumnWidth));
        // The width is raised, not replaced: 60 becomes 90, while 120 stays 120.
        if (title == u"도착Km" || title == u"편도/왕복")
            width = std::max(width, kFooterWidth);
        widths.insert(title, width);
    }
    return GridColumn::list(GetInfoListController::columnsForBranchAdmin(), widths);
}

QStringList editableTitles() {
    QStringList titles;
    // A column is editable exactly when it has a database field, so the grid offers no cell that
    // the save would ignore for its title.
    for (const QString& title : GetInfoListController::columnsForBranchAdmin())
        if (!GetInfoListController::getDatabaseFieldName(title).isEmpty())
            titles.append(title);
    return titles;
}
} // namespace

BranchStatementDataSource::BranchStatementDataSource(GetInfoListController& controller,
                                                     QObject* parent)
    : SummaryGridSource(statementColumns(controller), editableTitles(), parent),
      m_controller(controller) {
    // The signal reports later changes; the call after it shows the orders the list already holds.
    connect(&controller.branchList, &RxBase::changed, this, &BranchStatementDataSource::follow);
    follow();
}

void BranchStatementDataSource::follow() {
    const QList<GetInfo>& orders = m_controller.branchList.value();
    QList<QVariant> ids;
    QList<bool> claimed;
    // Both lists get one entry per order, in row order, to stay aligned with the rows.
    for (const GetInfo& o : orders) {
        ids.append(o.regi_id);
        claimed.append(o.is_claimed);
    }
    showRows(m_controller.createRowsForBranchAdmin(orders), ids, claimed,
             BranchStatement::summaryRows(StatementTotals::of(orders)), kFooterLines);
}

QCoro::Task<ActionOutcome> BranchStatementDataSource::onCellSubmit(int row, QString title,
                                                                   QString typed) {
    return m_controller.updateBranchStatementCell(row, std::move(title), std::move(typed));
}

QString BranchStatementDataSource::cellKey(int row, const QString& title,
                                           const QString& typed) const {
    return m_controller.statementCellKey(row, title, typed);
}
