#include "employees/controller/EmployeeDeleteDataSource.h"

#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"

EmployeeDeleteDataSource::EmployeeDeleteDataSource(GetInfoListController& controller,
                                                   QObject* parent)
    : GridModel(GridColumn::list(GetInfoListController::columnsForDelete(),
                                 GetInfoListController::defaultColumnWidths()),
                parent),
      m_controller(controller) {
    connect(&controller.filteredInfoListForDelete, &RxBase::changed, this,
            [this] { updateDataGridRows(m_controller.filteredInfoListForDelete.value()); });
    connect(&controller.checkedRegiIds, &RxBase::changed, this,
            &EmployeeDeleteDataSource::showTicks);
    updateDataGridRows(controller.filteredInfoListForDelete.value());
}

void EmployeeDeleteDataSource::updateDataGridRows(const QList<GetInfo>& orders) {
    beginResetModel();
    m_orders = orders;
    m_builtAt = m_controller.now();
    endResetModel();
}

void EmployeeDeleteDataSource::showTicks() {
    if (!m_orders.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

const GetInfo* EmployeeDeleteDataSource::orderAt(int row) const {
    return row >= 0 && row < m_orders.size() ? &m_orders.at(row) : nullptr;
}

int EmployeeDeleteDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_orders.size());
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
    const GetInfo& order = m_orders.at(row);
    const QString t = title(column);
    switch (role) {
    case Qt::DisplayRole:
        if (t == kCheckTitle)
            return QString();
        if (t == u"번호")
            return QString::number(m_orders.size() - row);
        return EmployeeDataSource::valueForColumn(order, t, m_builtAt);
    case Qt::CheckStateRole:
        if (t != kCheckTitle)
            return {};
        return int(m_controller.checkedRegiIds.value().contains(order.regi_id) ? Qt::Checked
                                                                               : Qt::Unchecked);
    case GridRole::RowId:
        return order.regi_id;
    case GridRole::Status:
        return order.regi_level;
    default:
        return {};
    }
}
