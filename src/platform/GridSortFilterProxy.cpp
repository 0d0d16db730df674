#include "platform/GridSortFilterProxy.h"

#include <utility>

GridSortFilterProxy::GridSortFilterProxy(GridModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model) {
    m_collator.setNumericMode(true);
    // Connected before the proxy connects, so that the keys follow their rows (or are gone)
    // before it sorts again. Each follows the model once it has changed: the proxy may sort in
    // its handlers of the signals before a change, and then needs the keys as the rows stand.
    // A refresh of many rows changes a few of them; the keys of the others stay.
    using M = QAbstractItemModel;
    auto forget = [this] { forgetKeys(); };
    connect(model, &M::modelAboutToBeReset, this, forget);
    connect(model, &M::rowsAboutToBeMoved, this, forget);
    connect(model, &M::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (QList<std::optional<Key>>& keys : m_keys) {
            if (first <= keys.size())
                keys.insert(first, last - first + 1, std::nullopt);
            else
                keys.clear();
        }
    });
    connect(model, &M::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (QList<std::optional<Key>>& keys : m_keys) {
            if (last < keys.size())
                keys.remove(first, last - first + 1);
            else
                keys.clear();
        }
    });
    connect(model, &GridModel::rowsReordering, this,
            [this](const QList<int>& placeOf) { m_reordering = placeOf; });
    connect(model, &M::layoutChanged, this, [this] {
        const QList<int> placeOf = std::exchange(m_reordering, {});
        for (QList<std::optional<Key>>& keys : m_keys) {
            if (keys.size() != placeOf.size()) {
                keys.clear();
                continue;
            }
            QList<std::optional<Key>> placed(keys.size());
            for (qsizetype row = 0; row < keys.size(); ++row)
                placed[placeOf[row]] = std::move(keys[row]);
            keys.swap(placed);
        }
    });
    connect(model, &GridModel::rowsRewritten, this, [this](const QList<GridChange::Run>& runs) {
        for (const GridChange::Run& run : runs)
            forgetKeys(run.first, run.second);
    });
    connect(model, &M::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                forgetKeys(topLeft.row(), bottomRight.row());
            });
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
    if (column < 0) {
        sortBy({});
        return;
    }
    if (isSortable(column))
        sortBy({{column, order}});
}

void GridSortFilterProxy::sortBy(const QList<GridSortKey>& keys) {
    QList<GridSortKey> kept;
    for (const GridSortKey& key : keys)
        if (isSortable(key.column))
            kept.append(key);
    m_sortKeys = kept;
    forgetKeys();
    if (kept.isEmpty()) {
        QSortFilterProxyModel::sort(-1);
        return;
    }
    // The keys carry their own directions, so the base sorts "ascending" by the first column;
    // when only a later key changed, it would see nothing to do and must be told.
    const bool same = sortColumn() == kept.first().column && sortOrder() == Qt::AscendingOrder;
    QSortFilterProxyModel::sort(kept.first().column, Qt::AscendingOrder);
    if (same)
        invalidate();
}

void GridSortFilterProxy::forgetKeys() const {
    m_keys.clear();
}

void GridSortFilterProxy::forgetKeys(int first, int last) const {
    for (QList<std::optional<Key>>& keys : m_keys)
        for (int row = first; row <= last && row < keys.size(); ++row)
            keys[row].reset();
}

const GridSortFilterProxy::Key& GridSortFilterProxy::keyOf(const QModelIndex& index) const {
    QList<std::optional<Key>>& keys = m_keys[index.column()];
    if (keys.size() != m_model->rowCount())
        keys = QList<std::optional<Key>>(m_model->rowCount());
    std::optional<Key>& key = keys[index.row()];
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

int GridSortFilterProxy::compare(int column, const QModelIndex& left,
                                 const QModelIndex& right) const {
    const QModelIndex l = left.siblingAtColumn(column);
    const QModelIndex r = right.siblingAtColumn(column);
    const Key& a = keyOf(l);
    const Key& b = keyOf(r);
    if (a.text && b.text)
        return a.text->compare(*b.text);
    if (a.text || b.text) // a text beside a number: compare what is shown
        return m_collator.compare(l.data().toString(), r.data().toString());
    const QPartialOrdering order = QVariant::compare(a.value, b.value);
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
}

void GridSortFilterProxy::setColumnFilter(int column, const QSet<QString>& allowed) {
    m_filters.insert(column, allowed);
    invalidateFilter();
}

void GridSortFilterProxy::clearColumnValues(int column) {
    if (m_filters.remove(column))
        invalidateFilter();
}

void GridSortFilterProxy::setColumnConditions(int column, const GridAdvancedFilter& filter) {
    if (!filter.isActive()) {
        if (m_conditions.remove(column))
            invalidateFilter();
        return;
    }
    if (const auto it = m_conditions.constFind(column); it != m_conditions.cend() && *it == filter)
        return;
    m_conditions.insert(column, filter);
    invalidateFilter();
}

std::optional<GridAdvancedFilter> GridSortFilterProxy::columnConditions(int column) const {
    const auto it = m_conditions.constFind(column);
    return it == m_conditions.cend() ? std::nullopt : std::optional(*it);
}

void GridSortFilterProxy::clearColumnFilter(int column) {
    const bool values = m_filters.remove(column) > 0;
    const bool conditions = m_conditions.remove(column) > 0;
    if (values || conditions)
        invalidateFilter();
}

QSet<int> GridSortFilterProxy::filteredColumns() const {
    QSet<int> columns;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        columns.insert(it.key());
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it)
        columns.insert(it.key());
    return columns;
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
    for (const GridSortKey& key : m_sortKeys)
        if (const int c = compare(key.column, left, right); c != 0)
            return key.order == Qt::AscendingOrder ? c < 0 : c > 0;
    return false;
}

bool GridSortFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (!it.value().contains(m_model->cellText(sourceRow, it.key())))
            return false;
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it)
        if (!it.value().accepts(m_model->cellText(sourceRow, it.key())))
            return false;
    return true;
}
