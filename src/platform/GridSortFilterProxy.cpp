/*
 * Shows a GridModel sorted and filtered without copying its cells. m_sorted holds the model's rows
 * in sort order, m_rows those that pass the filters (view row to model row), and m_place is the
 * inverse, with -1 for a hidden row. A change of the rows, keys or filters rebuilds these and
 * reaches the views as a layout change that carries persistent indexes along, not as row
 * insertions and removals. Sort values are cached per column in m_values and must follow the
 * model's rows before any sort reads them. A long sort may run on another thread and comes back
 * through relayout().
 */
#include "platform/GridSortFilterProxy.h"

#include <QPointer>
#include <algorithm>
#include <numeric>
#include <utility>

GridSortFilterProxy::GridSortFilterProxy(GridModel* model, QObject* parent)
    : QAbstractProxyModel(parent), m_model(model), m_collator(GridSortOrder::collator()) {
    using M = QAbstractItemModel;
    // The sort values follow their rows through every change of the model: a refresh of many
    // rows works out those of the few that came or changed. Connected before the handlers
    // below, which may sort once the rows have changed.
    auto forgetAll = [this] { m_values.clear(); };
    connect(model, &M::modelAboutToBeReset, this, forgetAll);
    connect(model, &M::rowsAboutToBeMoved, this, forgetAll);
    // New rows get empty slots that valueOf() fills on demand. Inserting rows 2 to 3 shifts the
    // cached value of row 2 to slot 4. A cache too short to hold the position is dropped whole.
    connect(model, &M::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (auto& values : m_values) {
            if (size_t(first) <= values.size())
                values.insert(values.begin() + first, size_t(last - first + 1), std::nullopt);
            else
                values.clear();
        }
    });
    connect(model, &M::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (auto& values : m_values) {
            if (size_t(last) < values.size())
                values.erase(values.begin() + first, values.begin() + last + 1);
            else
                values.clear();
        }
    });
    // Kept until the matching layoutChanged, when the model's rows really stand in the new order.
    connect(model, &GridModel::rowsReordering, this,
            [this](const QList<int>& placeOf) { m_reordering = placeOf; });
    // A layoutChanged that no rowsReordering announced finds an empty list here, so the sizes
    // differ and the cached values are dropped instead of being attached to the wrong rows.
    connect(model, &M::layoutChanged, this, [this] {
        const QList<int> placeOf = std::exchange(m_reordering, {});
        for (auto& values : m_values) {
            if (values.size() != size_t(placeOf.size())) {
                values.clear();
                continue;
            }
            std::vector<std::optional<GridSortValue>> placed(values.size());
            for (size_t row = 0; row < values.size(); ++row)
                placed[size_t(placeOf[qsizetype(row)])] = std::move(values[row]);
            values.swap(placed);
        }
    });

    // The rows: one layout change per change of the model.
    connect(model, &GridModel::changeStarting, this, [this] {
        Q_EMIT changeStarting();
        // The layout opens before the model's first row signal, while the old mapping still holds.
        // The row signals up to rowsAdopted are then ignored by sourceRowsChanging() and
        // sourceRowsChanged(), so the rows are sorted once per change rather than once per run.
        m_inReplay = true;
        beginLayout();
    });
    connect(model, &GridModel::rowsRewritten, this, [this](const QList<GridChange::Run>& runs) {
        for (const GridChange::Run& run : runs)
            forgetValues(run.first, run.second);
        // One dataChanged will follow for each run; the count lets that handler tell these from a
        // lone change such as a single replaced record.
        m_rewrittenPending = int(runs.size());
    });
    connect(model, &GridModel::rowsAdopted, this,
            [this](const QList<int>& sorted, const QList<GridSortKey>& sortedBy) {
                std::optional<QList<int>> offered;
                // An order worked out with the change is used only if it was made for the keys now
                // in force and covers each row; otherwise sortedOrder() sorts here.
                if (!m_sortKeys.isEmpty() && sortedBy == m_sortKeys &&
                    sorted.size() == m_model->rowCount())
                    offered = sorted;
                if (m_inReplay) {
                    m_inReplay = false;
                    buildRows(std::move(offered));
                    // Must come after buildRows(), since finishLayout() maps the saved indexes
                    // through the new m_place.
                    finishLayout();
                } else if (m_rewrittenPending > 0 &&
                           (!m_sortKeys.isEmpty() || !filteredColumns().isEmpty())) {
                    // Values changed but the structure did not. Sorting and filtering here, before
                    // the first dataChanged, handles all runs at once.
                    relayout(std::move(offered));
                }
            });
    connect(model, &GridModel::changeFinished, this, [this] { Q_EMIT changeFinished(); });
    connect(model, &M::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) {
                if (m_layoutDepth > 0)
                    return; // the layout change that is under way shows it
                if (m_rewrittenPending > 0) {
                    --m_rewrittenPending; // sorted and filtered already
                } else {
                    // A change outside a replay: the stale sort values must go before relayout()
                    // compares rows by them.
                    forgetValues(topLeft.row(), bottomRight.row());
                    if (!m_sortKeys.isEmpty() || !filteredColumns().isEmpty())
                        relayout();
                }
                // The rows as runs of the view, so that each view repaints only those.
                std::vector<int> rows;
                // Neighbours in the model may be far apart in the view. Model rows 0 to 3 at
                // places 5, 2, -1 and 3 give 2, 3, 5 once sorted, so the signals name rows 2 to 3
                // and row 5; the hidden row is left out.
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    if (size_t(row) < m_place.size() && m_place[size_t(row)] >= 0)
                        rows.push_back(m_place[size_t(row)]);
                std::sort(rows.begin(), rows.end());
                for (size_t i = 0; i < rows.size();) {
                    size_t j = i;
                    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
                        ++j;
                    Q_EMIT dataChanged(index(rows[i], topLeft.column()),
                                       index(rows[j], bottomRight.column()), roles);
                    i = j + 1;
                }
            });
    // Changes of the rows outside of a replay (a model of another kind, a single move).
    for (auto changing : {&M::rowsAboutToBeInserted, &M::rowsAboutToBeRemoved})
        connect(model, changing, this, [this] { sourceRowsChanging(); });
    // Qt calls slots in the order they were connected, so the cached values have already been
    // shifted by the handlers above when this one sorts.
    for (auto changed : {&M::rowsInserted, &M::rowsRemoved})
        connect(model, changed, this, [this] { sourceRowsChanged(); });
    connect(model, &M::rowsAboutToBeMoved, this, [this] { sourceRowsChanging(); });
    connect(model, &M::rowsMoved, this, [this] { sourceRowsChanged(); });
    connect(model, &M::layoutAboutToBeChanged, this, [this] { sourceRowsChanging(); });
    connect(model, &M::layoutChanged, this, [this] { sourceRowsChanged(); });
    connect(model, &M::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(model, &M::modelReset, this, [this] {
        // The reset itself invalidates the views' indexes, so the rows are rebuilt without opening
        // a layout change.
        buildRows();
        endResetModel();
    });
    connect(model, &M::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    Q_EMIT headerDataChanged(orientation, first, last);
            });
    QAbstractProxyModel::setSourceModel(model);
    buildRows();
}

void GridSortFilterProxy::sourceRowsChanging() {
    if (!m_inReplay)
        beginLayout();
}

void GridSortFilterProxy::sourceRowsChanged() {
    if (m_inReplay)
        return;
    buildRows();
    finishLayout();
}

// Calls nest, and only the outermost one signals and saves. The saved source indexes are
// persistent, so the model moves or invalidates them while its rows change. They have to be taken
// while m_rows still describes the rows the views know.
void GridSortFilterProxy::beginLayout() {
    if (m_layoutDepth++ > 0)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_savedProxy = persistentIndexList();
    m_savedSource.clear();
    m_savedSource.reserve(m_savedProxy.size());
    // mapToSource() gives an ordinary index; wrapping it is what makes it follow the model.
    for (const QModelIndex& index : std::as_const(m_savedProxy))
        m_savedSource.append(QPersistentModelIndex(mapToSource(index)));
}

// Each beginLayout() needs one finishLayout(), with the rows rebuilt in between; only the last
// call signals. An index whose row was removed or is now filtered out maps to an invalid one,
// which invalidates the view's persistent index, so selection and current cell drop that row.
void GridSortFilterProxy::finishLayout() {
    if (m_layoutDepth == 0 || --m_layoutDepth > 0)
        return;
    QModelIndexList after;
    after.reserve(m_savedProxy.size());
    for (const QPersistentModelIndex& source : std::as_const(m_savedSource))
        after.append(mapFromSource(source));
    changePersistentIndexList(m_savedProxy, after);
    m_savedProxy.clear();
    m_savedSource.clear();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Gives all the model's rows in sort order, filters aside. {2,0,1} puts model row 2 first. Without
// keys this is the model's own order and `sorted` is ignored; with keys, `sorted` is taken if its
// length fits, else the rows are sorted here from the cached values.
std::vector<int> GridSortFilterProxy::sortedOrder(std::optional<QList<int>> sorted) {
    const int count = m_model->rowCount();
    std::vector<int> order;
    if (m_sortKeys.isEmpty()) {
        order.resize(size_t(count));
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    if (!sorted || sorted->size() != count)
        sorted = GridSortOrder::sortedRows(
            count, m_sortKeys,
            [this](int row, int column) -> const GridSortValue& { return valueOf(row, column); },
            m_collator);
    order.assign(sorted->cbegin(), sorted->cend());
    ++m_sortCall; // a sort on its way elsewhere is older than this one
    return order;
}

std::vector<int> GridSortFilterProxy::filteredOf(const std::vector<int>& order) const {
    if (m_filters.isEmpty() && m_conditions.isEmpty())
        return order;
    std::vector<int> rows;
    rows.reserve(order.size());
    for (const int row : order)
        if (acceptsRow(row))
            rows.push_back(row);
    return rows;
}

// The only place that writes m_rows and m_place, so they stay inverse to each other. With order
// {2,0,1} and row 0 filtered out, `rows` is {2,1} and m_place becomes {-1,1,0}.
void GridSortFilterProxy::setRows(std::vector<int> order, std::vector<int> rows) {
    m_sorted = std::move(order);
    m_rows = std::move(rows);
    m_place.assign(m_sorted.size(), -1);
    for (size_t place = 0; place < m_rows.size(); ++place)
        m_place[size_t(m_rows[place])] = int(place);
}

// Sends no signals: after construction, call it only inside an open layout change or a reset, or
// views would hold indexes to rows that have moved.
void GridSortFilterProxy::buildRows(std::optional<QList<int>> sorted) {
    std::vector<int> order = sortedOrder(std::move(sorted));
    std::vector<int> rows = filteredOf(order);
    setRows(std::move(order), std::move(rows));
}

void GridSortFilterProxy::showRows(std::vector<int> order, std::vector<int> rows) {
    // Rows that stay where they are need no layout change: the views repaint nothing for it
    // and only the rows that changed (their dataChanged) are painted again.
    if (rows == m_rows && m_place.size() == order.size()) {
        // The order is still taken over, because hidden rows may have changed places among
        // themselves and refilter() starts from m_sorted.
        m_sorted = std::move(order);
        return;
    }
    beginLayout();
    setRows(std::move(order), std::move(rows));
    finishLayout();
}

void GridSortFilterProxy::relayout(std::optional<QList<int>> sorted) {
    std::vector<int> order = sortedOrder(std::move(sorted));
    std::vector<int> rows = filteredOf(order);
    showRows(std::move(order), std::move(rows));
}

// Filters do not affect the order, so m_sorted is reused and nothing is sorted again.
void GridSortFilterProxy::refilter() {
    std::vector<int> rows = filteredOf(m_sorted);
    showRows(m_sorted, std::move(rows));
}

void GridSortFilterProxy::setSortableTitles(const QStringList& titles) {
    m_sortable = titles;
}

bool GridSortFilterProxy::isSortable(int column) const {
    return m_sortable.contains(m_model->title(column));
}

// A negative column clears the sort, as Qt's views ask for it. A column that may not be sorted
// leaves the present sort as it is.
void GridSortFilterProxy::sort(int column, Qt::SortOrder order) {
    if (column < 0) {
        sortBy({});
        return;
    }
    if (isSortable(column))
        sortBy({{column, order}});
}

// Keys of columns that may not be sorted are dropped and the rest keep their priority. If none is
// left, the rows return to the model's order.
void GridSortFilterProxy::sortBy(const QList<GridSortKey>& keys) {
    QList<GridSortKey> kept;
    for (const GridSortKey& key : keys)
        if (isSortable(key.column))
            kept.append(key);
    m_sortKeys = kept;
    resort();
}

void GridSortFilterProxy::resort() {
    // Told first, so that a change prepared from now on can bring its rows already sorted by these
    // keys.
    m_model->setViewSort(m_sortKeys);
    std::function<QList<int>()> sorter;
    if (!m_sortKeys.isEmpty() && m_model->rowCount() > kSortedOffThread)
        sorter = m_model->sorterOffThread(m_sortKeys);
    if (!sorter) {
        relayout();
        return;
    }
    // Two stamps judge the result when it returns: the call number shows whether another order was
    // settled meanwhile, the revision whether the model's rows are still those that were sorted.
    const quint64 call = ++m_sortCall;
    const quint64 revision = m_model->revision();
    ++m_sortsRunning;
    // Everything is passed as a parameter, because a coroutine keeps its parameters alive across
    // co_await, while the lambda object and any captures would be gone once resort() returns.
    auto run = [](QPointer<GridSortFilterProxy> self, quint64 call, quint64 revision,
                  std::function<QList<int>()> sorter) -> QCoro::Task<void> {
        QCoro::Task<QList<int>> running = OffThread::run(std::move(sorter));
        QList<int> sorted = co_await std::move(running);
        // The proxy may have been destroyed during the wait, so no member is touched before this
        // check.
        if (!self)
            co_return;
        // Counted down before the checks below, so an overtaken sort does not remain counted as
        // running.
        --self->m_sortsRunning;
        if (call != self->m_sortCall)
            co_return; // a later sort or change of the rows decided the order
        if (revision != self->m_model->revision()) {
            self->resort(); // the rows changed meanwhile
            co_return;
        }
        self->relayout(std::move(sorted));
        Q_EMIT self->sortFinished();
    };
    run(QPointer(this), call, revision, std::move(sorter));
}

// Works out a sort value the first time it is needed and keeps it, so a comparison sort asks the
// model once per cell, not once per comparison. A cache whose length does not match the model is
// emptied first, since its slots could belong to other rows.
const GridSortValue& GridSortFilterProxy::valueOf(int row, int column) const {
    std::vector<std::optional<GridSortValue>>& values = m_values[column];
    const size_t count = size_t(m_model->rowCount());
    if (values.size() != count)
        values.assign(count, std::nullopt);
    std::optional<GridSortValue>& value = values[size_t(row)];
    if (!value) {
        const QModelIndex index = m_model->index(row, column);
        value =
            GridSortValue::of(index.data(GridRole::SortKey), index.data().toString(), m_collator);
    }
    return *value;
}

void GridSortFilterProxy::forgetValues(int first, int last) {
    for (auto& values : m_values)
        for (int row = first; row <= last && size_t(row) < values.size(); ++row)
            values[size_t(row)].reset();
}

// A row passes when its cell text is in `allowed`, so an empty set hides every row;
// clearColumnValues() is what lifts the filter.
void GridSortFilterProxy::setColumnFilter(int column, const QSet<QString>& allowed) {
    m_filters.insert(column, allowed);
    refilter();
}

void GridSortFilterProxy::clearColumnValues(int column) {
    if (!m_filters.remove(column))
        return;
    refilter();
}

// An inactive filter removes the column's conditions. Setting the same one again, or removing one
// that is not there, returns early without testing the rows.
void GridSortFilterProxy::setColumnConditions(int column, const GridAdvancedFilter& filter) {
    if (!filter.isActive()) {
        if (!m_conditions.remove(column))
            return;
    } else {
        if (const auto it = m_conditions.constFind(column);
            it != m_conditions.cend() && *it == filter)
            return;
        m_conditions.insert(column, filter);
    }
    refilter();
}

std::optional<GridAdvancedFilter> GridSortFilterProxy::columnConditions(int column) const {
    const auto it = m_conditions.constFind(column);
    return it == m_conditions.cend() ? std::nullopt : std::optional(*it);
}

// Drops the value list and the conditions together, so the rows are tested once.
void GridSortFilterProxy::clearColumnFilter(int column) {
    const bool values = m_filters.remove(column) > 0;
    const bool conditions = m_conditions.remove(column) > 0;
    if (!values && !conditions)
        return;
    refilter();
}

QSet<int> GridSortFilterProxy::filteredColumns() const {
    QSet<int> columns;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        columns.insert(it.key());
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it)
        columns.insert(it.key());
    return columns;
}

// Reads the model rather than the filtered rows, so values that a filter hides at present are
// listed too.
QStringList GridSortFilterProxy::columnValues(int column) const {
    QSet<QString> seen;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row)
        seen.insert(m_model->cellText(row, column));
    QStringList values(seen.cbegin(), seen.cend());
    std::sort(values.begin(), values.end(), m_collator);
    return values;
}

// All filters must agree. Both kinds test the displayed text, not the SortKey value the sorting
// uses.
bool GridSortFilterProxy::acceptsRow(int sourceRow) const {
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it)
        if (!it.value().contains(m_model->cellText(sourceRow, it.key())))
            return false;
    for (auto it = m_conditions.cbegin(); it != m_conditions.cend(); ++it)
        if (!it.value().accepts(m_model->cellText(sourceRow, it.key())))
            return false;
    return true;
}

QModelIndex GridSortFilterProxy::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || size_t(row) >= m_rows.size() || column < 0 ||
        column >= m_model->columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GridSortFilterProxy::parent(const QModelIndex&) const {
    return {};
}

// The table is flat, so the position alone is enough and no parent has to be looked up.
QModelIndex GridSortFilterProxy::sibling(int row, int column, const QModelIndex&) const {
    return index(row, column);
}

int GridSortFilterProxy::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridSortFilterProxy::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_model->columnCount();
}

bool GridSortFilterProxy::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && !m_rows.empty() && m_model->columnCount() > 0;
}

QModelIndex GridSortFilterProxy::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() < 0 ||
        size_t(proxyIndex.row()) >= m_rows.size())
        return {};
    return m_model->index(m_rows[size_t(proxyIndex.row())], proxyIndex.column());
}

// Invalid for a row that is filtered out; finishLayout() relies on this to let go of hidden rows.
QModelIndex GridSortFilterProxy::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != m_model)
        return {};
    const int row = sourceIndex.row();
    if (row < 0 || size_t(row) >= m_place.size() || m_place[size_t(row)] < 0)
        return {};
    return index(m_place[size_t(row)], sourceIndex.column());
}

QVariant GridSortFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    // Columns are never reordered here, so the section number is the model's own. Asking it
    // directly keeps the titles when the filters leave no rows.
    if (orientation == Qt::Horizontal)
        return m_model->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}
