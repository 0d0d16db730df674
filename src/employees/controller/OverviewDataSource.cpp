#include "employees/controller/OverviewDataSource.h"

#include "employees/controller/GetInfoListController.h"

namespace {
QList<GridColumn> overviewColumns() {
    QMap<QString, int> widths;
    for (const QString& title : GetInfoListController::columnsForAdmin())
        widths.insert(title, int(GetInfoListController::defaultColumnWidthsForAdmin().value(
                                 title, GetInfoListController::kAdminColumnWidth)));
    return GridColumn::list(GetInfoListController::columnsForAdmin(), widths);
}
} // namespace

OverviewDataSource::OverviewDataSource(GetInfoListController& controller, QObject* parent)
    : GridModel(overviewColumns(), parent), m_controller(controller) {
    const auto follow = [this] {
        beginResetModel();
        m_orders = m_controller.infoListForAdmin.value();
        endResetModel();
    };
    connect(&controller.infoListForAdmin, &RxBase::changed, this, follow);
    follow();
}

int OverviewDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_orders.size());
}

QVariant OverviewDataSource::cell(int row, int column, int role) const {
    const GetInfo& order = m_orders.at(row);
    switch (role) {
    case Qt::DisplayRole: {
        if (title(column) == u"번호")
            return QString::number(m_orders.size() - row);
        const QVariant value = m_controller.getValueForColumnForAdmin(order, title(column));
        return value.typeId() == QMetaType::Bool ? QString() : value.toString();
    }
    case Qt::CheckStateRole: {
        const QVariant value = m_controller.getValueForColumnForAdmin(order, title(column));
        if (value.typeId() != QMetaType::Bool)
            return {};
        return int(value.toBool() ? Qt::Checked : Qt::Unchecked);
    }
    case GridRole::RowId:
        return order.regi_id;
    default:
        return {};
    }
}
