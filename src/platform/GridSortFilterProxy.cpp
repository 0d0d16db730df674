#include "platform/GridSortFilterProxy.h"

#include <QCollator>

GridSortFilterProxy::GridSortFilterProxy(GridModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model) {
    setSourceModel(model);
    setSortRole(GridRole::SortKey);
}

void GridSortFilterProxy::setSortableTitles(const QStringList& titles) {
    m_sortable = titles;
}

bool GridSortFilterProxy::isSortable(int column) const {
    return m_sortable.contains(m_model->title(column));
}

void GridSortFilterProxy::sort(int column, Qt::SortOrder order) {
    if (column >= 0 && !isSortable(column))
        return;
    QSortFilterProxyModel::sort(column, order);
}

void GridSortFilterProxy::setColumnFilter(int column, const QSet<QString>& allowed) {
    m_filters.insert(column, allowed);
    invalidateFilter();
}

void GridSortFilterProxy::clearColumnFilter(int column) {
    if (m_filters.remove(column))
        invalidateFilter();
}

QStringList GridSortFilterProxy::columnValues(int column) const {
    QSet<QString> seen;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row)
        seen.insert(m_model->cellText(row, column));
    QStringList values(seen.cbegin(), seen.cend());
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(values.begin(), values.end(), collator);
    return values;
}

bool GridSortFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    QVariant a = left.data(GridRole::SortKey);
    QVariant b = right.data(GridRole::SortKey);
    if (!a.isValid() || !b.isValid()) {
        a = left.data(Qt::DisplayRole);
        b = right.data(Qt::DisplayRole);
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        static const QCollator collator = [] {
            QCollator c;
            c.setNumericMode(true);
            return c;
        }();
        return collator.compare(a.toString(), b.toString()) < 0;
    }
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

bool GridSortFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (!it.value().contains(m_model->cellText(sourceRow, it.key())))
            return false;
    return true;
}
