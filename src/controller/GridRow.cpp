/*
 * Presents column titles and rows of cells to Qt's views as a flat table. data answers the text
 * roles through cellText and passes roles it does not handle to cellLook, which gives no value
 * here, so views use their defaults. Content changes through resetRows for the whole table or
 * replaceRow for one row, each with the notice that Qt's views need.
 */
#include "controller/GridRow.h"

GridRowSource::GridRowSource(QStringList columns, QList<GridRow> rows, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_rows(std::move(rows)) {}

int GridRowSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridRowSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString GridRowSource::cellText(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    const GridRow& cells = m_rows.at(row);
    // A row may hold fewer cells than there are titles; the columns beyond its end show empty
    // text.
    return column >= 0 && column < cells.size() ? cells.at(column).value : QString();
}

QVariant GridRowSource::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlignment());
    default:
        return cellLook(index.row(), index.column(), role);
    }
}

QVariant GridRowSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant GridRowSource::cellLook(int, int, int) const {
    return {};
}

void GridRowSource::resetRows(QStringList columns, QList<GridRow> rows) {
    // The reset makes views drop their selection and indexes, since the old positions may no
    // longer exist.
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    endResetModel();
}

void GridRowSource::replaceRow(int row, GridRow cells) {
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = std::move(cells);
    // Only this row is announced, so a view keeps its selection. The cells are stored first
    // because views read them back on the signal.
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}
