/*
 * Answers the column, header and cell queries that grids share, and turns a worked-out GridChange
 * into the signals views expect. Cell contents come from the subclass through cell(), which data()
 * calls only after checking the index. replay() steps m_rows, a scratch list saying where each row
 * comes from, through the stages of a change, so that a subclass can answer for the half-changed
 * list. The caller's adopt then swaps in the new list, and the changed values are announced last.
 */
#include "platform/GridModel.h"

QList<GridColumn> GridColumn::list(const QStringList& titles, const QMap<QString, int>& widths,
                                   Qt::Alignment alignment) {
    QList<GridColumn> columns;
    columns.reserve(titles.size());
    for (const QString& title : titles)
        columns.append({title, widths.value(title, GridColumn{}.width), alignment});
    return columns;
}

QStringList GridColumn::titles(const QList<GridColumn>& columns) {
    QStringList out;
    out.reserve(columns.size());
    for (const GridColumn& c : columns)
        out.append(c.title);
    return out;
}

GridModel::GridModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

QStringList GridModel::titles() const {
    return GridColumn::titles(m_columns);
}

QString GridModel::title(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).title : QString();
}

int GridModel::columnOf(const QString& title) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).title == title)
            return i;
    return -1;
}

QString GridModel::cellText(int row, int column) const {
    return data(index(row, column)).toString();
}

// cell() takes only positions inside the grid, so a grid without columns is refused as well: there
// is no column 0 to ask.
QVariant GridModel::rowId(int row) const {
    return row >= 0 && row < rowCount() && !m_columns.isEmpty() ? cell(row, 0, GridRole::RowId)
                                                                : QVariant();
}

int GridModel::rowOfId(const QVariant& id) const {
    // In a grid without ids each rowId() is invalid and would compare equal to an invalid `id`,
    // giving row 0.
    if (!id.isValid())
        return -1;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        if (rowId(row) == id)
            return row;
    return -1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() ||
        index.column() >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return cell(index.row(), index.column(), Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns.at(index.column()).alignment);
    case Qt::CheckStateRole:
    case Qt::AccessibleTextRole:
        return cell(index.row(), index.column(), role);
    // GridRole values start just above Qt::UserRole and go to the subclass; other Qt roles, such
    // as fonts and colours, stay invalid so that the view decides.
    default:
        return role >= GridRole::RowId ? cell(index.row(), index.column(), role) : QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    return {};
}

void GridModel::replay(const GridChange& change, const std::function<void()>& adopt) {
    if (!change.isStructural()) {
        adopt();
        ++m_revision;
    } else {
        Q_EMIT changeStarting();
        // Starts as the identity: entry r names old row r. Each stage below applies to the
        // numbering left by the one before it, so their order cannot change.
        m_rows.resize(size_t(change.oldCount));
        for (int row = 0; row < change.oldCount; ++row)
            m_rows[size_t(row)] = row;
        m_replaying = true;
        if (!change.gather.isEmpty())
            relayoutRows(change.gather);
        for (const GridChange::Run& run : change.removed) {
            beginRemoveRows({}, run.first, run.second);
            m_rows.erase(m_rows.begin() + run.first, m_rows.begin() + run.second + 1);
            endRemoveRows();
        }
        for (const auto& [from, to] : change.moved) {
            beginMoveRows({}, from, from, {}, to);
            const int row = m_rows[size_t(from)];
            m_rows.erase(m_rows.begin() + from);
            // `to` is counted before the row is taken out, as beginMoveRows() wants it. Moving 1
            // to 4 in [0,1,2,3,4] leaves [0,2,3,4], so the row goes in at 3: [0,2,3,1,4].
            m_rows.insert(m_rows.begin() + (from < to ? to - 1 : to), row);
            endMoveRows();
        }
        if (!change.relayout.isEmpty())
            relayoutRows(change.relayout);
        for (const GridChange::Run& run : change.inserted) {
            beginInsertRows({}, run.first, run.second);
            const auto at =
                m_rows.insert(m_rows.begin() + run.first, size_t(run.second - run.first + 1), 0);
            // The complement keeps new rows apart from old ones: new row 0 is stored as -1, new
            // row 2 as -3.
            for (int row = run.first; row <= run.second; ++row)
                at[row - run.first] = ~change.insertedRow(row);
            endInsertRows();
        }
        if (!change.scatter.isEmpty())
            relayoutRows(change.scatter);
        // The new list must be in place before m_replaying drops, since from then on rows are read
        // from it directly.
        adopt();
        m_replaying = false;
        m_rows = {};
        ++m_revision;
    }
    const int last = columnCount() - 1;
    if (!change.changed.isEmpty())
        Q_EMIT rowsRewritten(change.changed);
    Q_EMIT rowsAdopted(change.sorted, change.sortedBy);
    for (const GridChange::Run& run : change.changed)
        Q_EMIT dataChanged(index(run.first, 0), index(run.second, last));
    if (change.isStructural())
        Q_EMIT changeFinished();
}

// `placeOf` must be a permutation of the current rows. With {2,0,1}, rows [a,b,c] become [b,c,a].
// Persistent indexes are read only after layoutAboutToBeChanged, because listeners may create some
// while handling it.
void GridModel::relayoutRows(const QList<int>& placeOf) {
    Q_EMIT rowsReordering(placeOf);
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> placed(m_rows.size());
    for (size_t row = 0; row < m_rows.size(); ++row)
        placed[size_t(placeOf[qsizetype(row)])] = m_rows[row];
    m_rows.swap(placed);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(placeOf[index.row()], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
