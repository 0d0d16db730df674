/*
 * Shows one fare table, chosen by its key, and passes typed edits on to the controller. Headers
 * and column names are both read from columnsOf in the same order, so one column index fits the
 * headers, m_names and the cells of a row. An edit does not touch the rows held here: setData
 * calls setCell, and when the table signals a change, follow reads every row again and hands the
 * result to setRecords.
 */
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
    : ListGridModel(gridColumns(key), parent), m_controller(controller), m_key(std::move(key)) {
    for (const GetPriceListController::Column& c : GetPriceListController::columnsOf(m_key))
        m_names.append(c.name);
    // A cell is found by the place of its title among the headers, so the headers of one table
    // must differ: the first match wins. An unknown title gives index -1, for which value()
    // returns an empty text.
    setText([headers = titles()](const FareTableRow& row, const QString& title) {
        return row.cells.value(headers.indexOf(title));
    });
    setRowId([](const FareTableRow& row) { return row.id; });
    // What a cell takes, as the controller reads what is typed (setCell).
    QHash<QString, QString> rules;
    for (const GetPriceListController::Column& c : GetPriceListController::columnsOf(m_key))
        if (c.name != u"Distance")
            rules.insert(c.header,
                         c.name == u"Price"
                             ? QStringLiteral("요금은 0 이상의 정수(원)만 입력할 수 있습니다.")
                         : m_key == GetPriceListController::kChauffeurTime
                             ? QStringLiteral("이 칸에는 0 이상의 정수만 입력할 수 있습니다.")
                             : QStringLiteral("이 칸에는 정수만 입력할 수 있습니다."));
    setRole(GridRole::EditRule,
            [rules](const FareTableRow&, const QString& title) { return rules.value(title); });
    // The first fill is done by hand because the signal reports later changes only. A key without
    // a table gets no connection and keeps these first rows.
    follow();
    if (const RxBase* table = m_controller.table(m_key))
        connect(table, &RxBase::changed, this, &GenericDataGridSource::follow);
}

QString GenericDataGridSource::columnName(int column) const {
    return m_names.value(column);
}

Qt::ItemFlags GenericDataGridSource::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ListGridModel::flags(index);
    if (index.isValid() && columnName(index.column()) != u"Distance")
        f |= Qt::ItemIsEditable;
    return f;
}

bool GenericDataGridSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags are asked again here, so a "Distance" cell refuses a value set from code as well.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_controller.setCell(m_key, index.row(), columnName(index.column()), value.toString());
}

void GenericDataGridSource::follow() {
    QList<FareTableRow> rows;
    const int count = m_controller.rowCount(m_key);
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        FareTableRow shown{m_controller.rowId(m_key, row), {}};
        for (const QString& name : m_names)
            shown.cells.append(m_controller.cellText(m_key, row, name));
        rows.append(shown);
    }
    setRecords(rows);
}
