/*
 * Feeds the order deletion grid and turns clicks on its check boxes into ticks kept by the
 * controller. No tick is stored here: setData passes the order's id to the controller, a change of
 * checkedRegiIds comes back through showTicks, and the grid then asks cell for the check state
 * again. Texts are taken from the desk's own column function, so both grids word an order alike.
 */
#include "employees/controller/EmployeeDeleteDataSource.h"

#include "employees/controller/DeskOrderList.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/OrderDeletionList.h"

EmployeeDeleteDataSource::EmployeeDeleteDataSource(OrderDeletionList& controller, QObject* parent)
    : ListGridModel(GridColumn::list(OrderDeletionList::columnsForDelete(),
                                     DeskOrderList::defaultColumnWidths()),
                    parent),
      m_controller(controller) {
    setRowId([](const GetInfo& o) { return o.regi_id; });
    // Ticks also change without a click on a row, as when all are ticked at once or a search drops
    // some, so the repaint hangs on the list of ids and not on setData.
    connect(&controller.checkedRegiIds, &RxBase::changed, this,
            &EmployeeDeleteDataSource::showTicks);
    follow(controller.filteredInfoListForDelete);
}

// Repaints column 0 alone, which works only while "선택" stays first in columnsForDelete. With no
// rows there is no last index to name, so nothing is signalled.
void EmployeeDeleteDataSource::showTicks() {
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

Qt::ItemFlags EmployeeDeleteDataSource::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = GridModel::flags(index);
    if (index.isValid() && title(index.column()) == kCheckTitle)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool EmployeeDeleteDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    const GetInfo* order = index.isValid() ? orderAt(index.row()) : nullptr;
    if (!order || role != Qt::CheckStateRole || title(index.column()) != kCheckTitle)
        return false;
    m_controller.setRowChecked(order->regi_id, value.toInt() == Qt::Checked);
    return true;
}

QVariant EmployeeDeleteDataSource::headerData(int section, Qt::Orientation orientation,
                                              int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && title(section) == kCheckTitle)
        return QString();
    return GridModel::headerData(section, orientation, role);
}

QVariant EmployeeDeleteDataSource::cell(int row, int column, int role) const {
    const GetInfo& order = *recordAt(row);
    const QString t = title(column);
    switch (role) {
    case Qt::DisplayRole:
        if (t == kCheckTitle)
            return QString();
        // With 5 rows, row 0 shows 5 and row 4 shows 1.
        if (t == u"번호")
            return QString::number(rowCount() - row);
        return EmployeeDataSource::valueForColumn(order, t, m_controller.clockNow());
    case Qt::CheckStateRole:
        if (t != kCheckTitle)
            return {};
        return int(m_controller.checkedRegiIds.value().contains(order.regi_id) ? Qt::Checked
                                                                               : Qt::Unchecked);
    case Qt::AccessibleTextRole:
        // The tick shows no words: it is named by the order it ticks.
        if (t != kCheckTitle)
            return {};
        return QStringLiteral("접수번호 %1 선택").arg(order.regi_id);
    case GridRole::RowId:
        return order.regi_id;
    case GridRole::Status:
        return order.regi_level;
    default:
        return {};
    }
}
