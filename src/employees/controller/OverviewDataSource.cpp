/*
 * Shows the administrator's orders as grid rows by asking the controller for each cell's value.
 * The value's type splits the work: a bool becomes a check state with empty text, anything else
 * becomes text.
 */
#include "employees/controller/OverviewDataSource.h"

#include "employees/controller/GetInfoListController.h"

namespace {
// Takes each title's default width, or `kAdminColumnWidth` without an entry: "업체명" gets 90, "청구완료"
// 50.
QList<GridColumn> overviewColumns() {
    QMap<QString, int> widths;
    for (const QString& title : GetInfoListController::columnsForAdmin())
        widths.insert(title, int(GetInfoListController::defaultColumnWidthsForAdmin().value(
                                 title, GetInfoListController::kAdminColumnWidth)));
    return GridColumn::list(GetInfoListController::columnsForAdmin(), widths);
}
} // namespace

OverviewDataSource::OverviewDataSource(GetInfoListController& controller, QObject* parent)
    : ListGridModel(overviewColumns(), parent) {
    const GetInfoListController* list = &controller;
    setRowId([](const GetInfo& o) { return o.regi_id; });
    // A flag is no text: it is drawn as the cell's check box.
    setText([list](const GetInfo& o, const QString& title) {
        const QVariant value = list->getValueForColumnForAdmin(o, title);
        return value.typeId() == QMetaType::Bool ? QString() : value.toString();
    });
    setRole(Qt::CheckStateRole, [list](const GetInfo& o, const QString& title) {
        const QVariant value = list->getValueForColumnForAdmin(o, title);
        // An invalid value tells the view that the cell has no check box.
        if (value.typeId() != QMetaType::Bool)
            return QVariant();
        return QVariant(int(value.toBool() ? Qt::Checked : Qt::Unchecked));
    });
    follow(controller.infoListForAdmin);
}

QVariant OverviewDataSource::cell(int row, int column, int role) const {
    // With 30 orders row 0 shows 30 and row 29 shows 1. Other roles of this column go to the base
    // class.
    if (role == Qt::DisplayRole && columns().at(column).title == u"번호")
        return QString::number(rowCount() - row);
    return ListGridModel::cell(row, column, role);
}
