#include "platform/GridSortFilterProxy.h"

GridSortFilterProxy::GridSortFilterProxy(GridModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model) {
    m_collator.setNumericMode(true);
    // Connected before the proxy connects, so that the keys are gone before it sorts again.
    using M = QAbstractItemModel;
    auto forget = [this] { forgetKeys(); };
    connect(model, &M::modelAboutToBeReset, this, forget);
    connect(model, &M::rowsAboutToBeInserted, this, forget);
    connect(model, &M::rowsAboutToBeRemoved, this, forget);
    connect(model, &M::rowsAboutToBeMoved, this, forget);
    connect(model, &M::layoutAboutToBeChanged, this, forget);
    connect(model, &M::dataChanged, this, forget);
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
    forgetKeys();
    QSortFilterProxyModel::sort(column, order);
}

void GridSortFilterProxy::forgetKeys() const {
    m_keyColumn = -1;
    m_keys.clear();
}

const GridSortFilterProxy::Key& GridSortFilterProxy::keyOf(const QModelIndex& index) const {
    if (index.column() != m_keyColumn || m_keys.size() != m_model->rowCount()) {
        m_keyColumn = index.column();
        m_keys = QList<std::optional<Key>>(m_model->rowCount());
    }
    std::optional<Key>& key = m_keys[index.row()];
    if (!key) {
        QVariant value = index.data(GridRole::SortKey);
        if (!value.isValid())
            value = index.data(Qt::DisplayRole);
        if (value.typeId() == QMetaType::QString)
            key = Key{{}, m_collator.sortKey(value.toString())};
        else
            key = Key{value, std::nullopt};
    }
    return *key;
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
    std::sort(values.begin(), values.end(), m_collator);
    return values;
}

bool GridSortFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const Key& a = keyOf(left);
    const Key& b = keyOf(right);
    if (a.text && b.text)
        return a.text->compare(*b.text) < 0;
    if (a.text || b.text) // a text beside a number: compare what is shown
        return m_collator.compare(left.data().toString(), right.data().toString()) < 0;
    return QVariant::compare(a.value, b.value) == QPartialOrdering::Less;
}

bool GridSortFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (!it.value().contains(m_model->cellText(sourceRow, it.key())))
            return false;
    return true;
}
