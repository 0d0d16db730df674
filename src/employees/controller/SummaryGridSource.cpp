/*
 * Feeds a text grid whose record rows come first and summary rows after them, all replaced
 * together by showRows. An edit enters through setData, which checks flags, hands a keyed send to
 * the press handler or runs it directly, and awaits onCellSubmit. The typed text is never written
 * into the rows here; the outcome leaves through cellSubmitted.
 */
#include "employees/controller/SummaryGridSource.h"

#include <QPointer>

SummaryGridSource::SummaryGridSource(QList<GridColumn> columns, QStringList editableTitles,
                                     QObject* parent)
    : ListGridModel(std::move(columns), parent), m_editable(std::move(editableTitles)) {
    // Cells are matched to columns by title position, so each row's texts must follow the column
    // order. A row with too few cells, or an unknown title (index -1), gives an empty text.
    setText([headers = titles()](const SummaryGridRow& row, const QString& title) {
        return row.cells.value(headers.indexOf(title));
    });
    setRowId([](const SummaryGridRow& row) { return row.id; });
    setRole(GridRole::Emphasis, [](const SummaryGridRow& row, const QString&) {
        return row.highlighted ? QVariant(int(GridEmphasis::Highlight)) : QVariant();
    });
}

QList<int> SummaryGridSource::summaryRowIndexes() const {
    QList<int> rows;
    for (int row = 0; row < records().size(); ++row)
        if (records().at(row).summary)
            rows.append(row);
    return rows;
}

bool SummaryGridSource::isLine(int row) const {
    const SummaryGridRow* r = recordAt(row);
    return r && r->line;
}

QVariant SummaryGridSource::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole && index.isValid() && isLine(index.row()))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return ListGridModel::data(index, role);
}

Qt::ItemFlags SummaryGridSource::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ListGridModel::flags(index);
    const SummaryGridRow* row = index.isValid() ? recordAt(index.row()) : nullptr;
    // Summary rows stay read-only even under an editable title; setData relies on this flag too.
    if (row && !row->summary && m_editable.contains(title(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool SummaryGridSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The coroutine takes its values as parameters, not captures: parameters are copied into its
    // frame and outlive the lambda across the co_await. The QPointer is checked again afterwards,
    // since the grid may be gone by then.
    auto run = [](QPointer<SummaryGridSource> self, int row, QString title,
                  QString typed) -> QCoro::Task<void> {
        const ActionOutcome outcome = co_await self->onCellSubmit(row, title, typed);
        if (self)
            Q_EMIT self->cellSubmitted(outcome);
    };
    const int row = index.row();
    const QString column = title(index.column());
    const QString typed = value.toString();
    // The press handler may call this later, hence the guarded pointer.
    std::function<void()> send = [self = QPointer<SummaryGridSource>(this), run, row, column,
                                  typed] {
        if (self)
            run(self, row, column, typed);
    };
    if (m_press)
        m_press(cellKey(row, column, typed), std::move(send));
    else
        send();
    // The cell shows the server's value once the list is loaded again, not what was typed.
    return false;
}

void SummaryGridSource::showRows(const QList<QStringList>& records, const QList<QVariant>& ids,
                                 const QList<bool>& highlighted, const QList<QStringList>& summary,
                                 int lines) {
    QList<SummaryGridRow> rows;
    rows.reserve(records.size() + summary.size());
    // The records set the row count; a missing id becomes an invalid QVariant and a missing
    // highlight false.
    for (qsizetype i = 0; i < records.size(); ++i)
        rows.append({ids.value(i), records.at(i), false, highlighted.value(i)});
    // With 3 summary rows and lines = 1, only i = 2 is a line; lines = 0 marks none.
    for (qsizetype i = 0; i < summary.size(); ++i)
        rows.append({QStringLiteral("summary-%1").arg(i), summary.at(i), true, false,
                     i >= summary.size() - lines});
    setRecords(rows);
}
