#include "employees/controller/GenericDataGridSource.h"

#include "employees/controller/GetPriceListController.h"

namespace {
QList<GridColumn> gridColumns(const QString& key) {
    QList<GridColumn> columns;
    for (const GetPriceListController::Column& c : GetPriceListController::columnsOf(key))
        columns.append({c.header, 100, Qt::AlignCenter});
    return columns;
}
} // namespace

GenericDataGridSource::GenericDataGridSource(GetPriceListController& controller, QString key,
                                             QObject* parent)
    : GridModel(gridColumns(key), parent), m_controller(controller), m_key(std::move(key)) {
    for (const GetPriceListController::Column& c : GetPriceListController::columnsOf(m_key))
        m_names.append(c.name);
    m_rows = m_controller.rowCount(m_key);
    if (const RxBase* table = m_controller.table(m_key))
        connect(table, &RxBase::changed, this, &GenericDataGridSource::follow);
}

QString GenericDataGridSource::columnName(int column) const {
    return m_names.value(column);
}

int GenericDataGridSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

Qt::ItemFlags GenericDataGridSource::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = GridModel::flags(index);
    if (index.isValid() && columnName(index.column()) != u"Distance")
        f |= Qt::ItemIsEditable;
    return f;
}

bool GenericDataGridSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_editingRow = index.row();
    const bool stored =
        m_controller.setCell(m_key, index.row(), columnName(index.column()), value.toString());
    m_editingRow = -1;
    return stored;
}

QVariant GenericDataGridSource::cell(int row, int column, int role) const {
    if (role == Qt::DisplayRole)
        return m_controller.cellText(m_key, row, columnName(column));
    if (role == GridRole::RowId)
        return m_controller.rowId(m_key, row);
    return {};
}

void GenericDataGridSource::follow() {
    const int rows = m_controller.rowCount(m_key);
    if (m_editingRow >= 0 && rows == m_rows) {
        Q_EMIT dataChanged(index(m_editingRow, 0), index(m_editingRow, columnCount() - 1));
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}
