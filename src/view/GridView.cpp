#include "view/GridView.h"

#include "platform/GridColumnLayout.h"
#include "platform/GridModel.h"
#include "platform/GridSortFilterProxy.h"
#include "view/BandedFillStyle.h"
#include "view/GridDelegate.h"
#include "view/GridFilterPopup.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScrollBar>

GridView::GridView(GridModel* model, QWidget* parent)
    : QTableView(parent), m_model(model), m_delegate(new GridDelegate(this)),
      m_header(new GridHeader(this)) {
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    setWordWrap(false);
    // Tab leaves the grid for the next control, as everywhere else; the arrows move within it.
    setTabKeyNavigation(false);
    // A long grid's scroll bar is tall: its fills stay on the window's thread.
    auto* banded = new BandedFillStyle;
    banded->setParent(this);
    verticalScrollBar()->setStyle(banded);
    setModel(model);
    // A change of the rows keeps the row at the top of the view where it is (a view scrolled to
    // the top stays there and shows the rows that came): a refresh never scrolls the grid.
    followChanges(model);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const int row = sourceRow(index); row >= 0)
            Q_EMIT rowActivated(row);
    });
    connect(m_header, &QHeaderView::sectionMoved, this,
            [this](int logical) { userMovedSection(logical); });
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int logical, int, int newSize) { userResizedSection(logical, newSize); });
    connect(m_header, &GridHeader::resizeFinished, this, [this] {
        if (m_layout)
            m_layout->save();
    });
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // Enter does on the current row what a double tap does, so that a row is picked without the
    // mouse. A grid that picks nothing lets Enter go on to its window (a dialog's default button).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Tab, which Qt leaves to the widget, leaves the grid as Tab does.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        event->accept();
        focusNextPrevChild(!back);
        return;
    }
    // Reached by Tab, the grid frames its first row without choosing it: the first Up or Down
    // chooses the framed row rather than pass over it to the next.
    const bool upDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (upDown && event->modifiers() == Qt::NoModifier && selectionMode() != NoSelection &&
        currentIndex().isValid() && !selectionModel()->hasSelection()) {
        event->accept();
        selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        return;
    }
    if (enter && isSignalConnected(QMetaMethod::fromSignal(&GridView::rowActivated))) {
        if (const int row = sourceRow(currentIndex()); row >= 0) {
            event->accept();
            Q_EMIT rowActivated(row);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::setModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    QItemSelectionModel* oldSelection = selectionModel();
    m_quiet = 0;
    if (!model) {
        QTableView::setModel(nullptr);
        delete oldSelection;
        return;
    }
    // Connected before the view and its selection model connect, so that the flag is raised
    // before the selection model reacts to a change of the rows...
    auto quiet = [this] { ++m_quiet; };
    using M = QAbstractItemModel;
    m_modelConnections = {
        connect(model, &M::modelAboutToBeReset, this,
                [this] {
                    m_keptId = selectedId();
                    ++m_quiet;
                }),
        connect(model, &M::rowsAboutToBeRemoved, this, quiet),
        connect(model, &M::rowsAboutToBeInserted, this, quiet),
        connect(model, &M::rowsAboutToBeMoved, this, quiet),
        connect(model, &M::columnsAboutToBeRemoved, this, quiet),
        connect(model, &M::columnsAboutToBeInserted, this, quiet),
        connect(model, &M::columnsAboutToBeMoved, this, quiet),
        connect(model, &M::layoutAboutToBeChanged, this, quiet),
    };
    QTableView::setModel(model);
    delete oldSelection;
    // ...and lowered after it has.
    auto loud = [this] { m_quiet = std::max(0, m_quiet - 1); };
    m_modelConnections += {
        connect(model, &M::modelReset, this,
                [this, loud] {
                    restoreSelection();
                    loud();
                }),
        connect(model, &M::rowsRemoved, this, loud),
        connect(model, &M::rowsInserted, this, loud),
        connect(model, &M::rowsMoved, this, loud),
        connect(model, &M::columnsRemoved, this, loud),
        connect(model, &M::columnsInserted, this, loud),
        connect(model, &M::columnsMoved, this, loud),
        connect(model, &M::layoutChanged, this, loud),
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] {
                    if (m_quiet == 0)
                        Q_EMIT rowSelectedByUser(selectedSourceRow());
                }),
    };
    applyColumns();
}

void GridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // The view would select the next row in place of a removed current one: a filter or a
    // removal must not pick an order for the user.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end) {
        ++m_quiet;
        selectionModel()->clear();
        --m_quiet;
    }
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

template <typename Rows> void GridView::followChanges(Rows* rows) {
    for (const QMetaObject::Connection& c : std::as_const(m_changeConnections))
        disconnect(c);
    m_changeConnections = {
        connect(rows, &Rows::changeStarting, this,
                [this] {
                    m_anchor = verticalScrollBar()->value() > verticalScrollBar()->minimum()
                                   ? QPersistentModelIndex(indexAt(QPoint(0, 0)))
                                   : QPersistentModelIndex();
                    m_anchorOffset = m_anchor.isValid() ? -visualRect(m_anchor).top() : 0;
                }),
        connect(rows, &Rows::changeFinished, this, [this] { keepAnchor(); }),
    };
}

GridSortFilterProxy* GridView::ensureProxy() {
    if (!m_proxy) {
        m_proxy = new GridSortFilterProxy(m_model, this);
        setModel(m_proxy);
        // The proxy lays its rows out again within the model's change: the row at the top is
        // found again once it has.
        followChanges(m_proxy);
    }
    return m_proxy;
}

void GridView::enableSorting(const QStringList& sortableTitles) {
    if (!m_header->isSortIndicatorShown()) {
        ensureProxy();
        m_header->setSectionsClickable(true);
        m_header->setSortIndicatorShown(true);
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
        // The header flips its indicator on a tap. A sortable column sorts by it alone, or,
        // with Ctrl held, becomes the next key of the sort (a key already in it turns round);
        // any other column leaves the sort as it was.
        connect(m_header, &QHeaderView::sortIndicatorChanged, this,
                [this](int logical, Qt::SortOrder order) {
                    if (logical >= 0 && m_proxy->isSortable(logical)) {
                        if (m_header->tapModifiers() & Qt::ControlModifier)
                            m_proxy->sortBy(withKey(m_proxy->sortKeys(), logical));
                        else
                            m_proxy->sortBy({{logical, order}});
                    }
                    showSortKeys();
                });
    }
    m_proxy->setSortableTitles(sortableTitles);
}

QList<GridSortKey> GridView::withKey(QList<GridSortKey> keys, int column) {
    for (GridSortKey& key : keys)
        if (key.column == column) {
            key.order = key.order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            return keys;
        }
    keys.append({column, Qt::AscendingOrder});
    return keys;
}

void GridView::showSortKeys() {
    const QList<GridSortKey>& keys = m_proxy->sortKeys();
    const QSignalBlocker block(m_header);
    if (keys.isEmpty())
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        m_header->setSortIndicator(keys.first().column, keys.first().order);
    m_header->setSortKeys(keys);
}

void GridView::enableFiltering(const QStringList& filterableTitles) {
    ensureProxy();
    QSet<int> sections;
    for (const QString& title : filterableTitles)
        if (const int column = m_model->columnOf(title); column >= 0)
            sections.insert(column);
    m_header->setFilterable(sections);
    disconnect(m_header, &GridHeader::filterRequested, this, nullptr);
    connect(m_header, &GridHeader::filterRequested, this, &GridView::showColumnFilter);
}

void GridView::showColumnFilter(int column, const QPoint& at) {
    GridSortFilterProxy* proxy = ensureProxy();
    auto* popup = new GridFilterPopup(proxy, column, this);
    connect(popup, &GridFilterPopup::changed, this,
            [this, proxy] { m_header->setFiltered(proxy->filteredColumns()); });
    popup->popup(at);
}

void GridView::bindLayout(GridColumnLayout& layout, int minimumWidth) {
    m_layout = &layout;
    m_minimumWidth = minimumWidth;
    m_header->setSectionsMovable(true);
    if (minimumWidth > 0)
        m_header->setMinimumSectionSize(minimumWidth);
    connect(&layout.shown, &RxBase::changed, this, &GridView::applyLayout);
    connect(&layout.widths, &RxBase::changed, this, &GridView::applyLayout);
    applyLayout();
}

void GridView::applyColumns() {
    if (m_layout) {
        applyLayout();
        return;
    }
    const QSignalBlocker block(m_header);
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i)
        m_header->resizeSection(i, columns.at(i).width);
}

void GridView::applyLayout() {
    if (!m_layout || m_applying)
        return;
    m_applying = true;
    const QStringList shown = m_layout->shown.value();
    for (int logical = 0; logical < m_model->columnCount(); ++logical) {
        const QString title = m_model->title(logical);
        const double width = m_layout->widths.get(title, m_model->columns().at(logical).width);
        const bool visible = shown.contains(title) && width > 0;
        // A section hidden while 0 wide would come back 0 wide; give it its drawn width first.
        if (!m_header->isSectionHidden(logical))
            m_header->resizeSection(logical, std::max({int(width), m_minimumWidth, 1}));
        m_header->setSectionHidden(logical, !visible);
    }
    for (int i = 0; i < shown.size(); ++i) {
        const int logical = m_model->columnOf(shown.at(i));
        if (logical >= 0 && m_header->visualIndex(logical) != i)
            m_header->moveSection(m_header->visualIndex(logical), i);
    }
    m_applying = false;
}

void GridView::userMovedSection(int logical) {
    if (!m_layout || m_applying)
        return;
    const QString title = m_model->title(logical);
    QStringList order = m_layout->shown.value();
    const int from = int(order.indexOf(title));
    std::stable_sort(order.begin(), order.end(), [this](const QString& a, const QString& b) {
        return m_header->visualIndex(m_model->columnOf(a)) <
               m_header->visualIndex(m_model->columnOf(b));
    });
    const int to = int(order.indexOf(title));
    m_applying = true;
    m_layout->move(from, to);
    m_applying = false;
}

void GridView::userResizedSection(int logical, int newSize) {
    // Only a drag of the edge is the user's: the header also resizes sections for its minimum
    // size and when it hides them.
    if (!m_layout || m_applying || !m_header->isPressed() || m_header->isSectionHidden(logical))
        return;
    m_applying = true;
    m_layout->setWidth(m_model->title(logical), newSize);
    m_applying = false;
}

int GridView::sourceRow(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    return m_proxy && index.model() == m_proxy ? m_proxy->mapToSource(index).row() : index.row();
}

QModelIndex GridView::viewIndex(int row, int column) const {
    const QModelIndex source = m_model->index(row, column);
    return m_proxy ? m_proxy->mapFromSource(source) : source;
}

int GridView::selectedSourceRow() const {
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : sourceRow(rows.first());
}

QVariant GridView::selectedId() const {
    return m_model->rowId(selectedSourceRow());
}

bool GridView::selectId(const QVariant& id) {
    if (id.isValid() && selectedId() == id)
        return true; // already there: the view stays where the user left it
    const QModelIndex index = viewIndex(m_model->rowOfId(id));
    selectQuietly(index);
    return index.isValid();
}

void GridView::clearSelectionQuietly() {
    // The current row stays: the keys go on from the row the user left, not from the top.
    ++m_quiet;
    selectionModel()->clearSelection();
    --m_quiet;
}

void GridView::restoreSelection() {
    const QVariant id = std::exchange(m_keptId, QVariant());
    if (id.isValid())
        selectQuietly(viewIndex(m_model->rowOfId(id)));
}

void GridView::selectQuietly(const QModelIndex& index) {
    ++m_quiet;
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    --m_quiet;
}

void GridView::keepAnchor() {
    const QPersistentModelIndex anchor = std::exchange(m_anchor, QPersistentModelIndex());
    if (!anchor.isValid())
        return;
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(verticalHeader()->visualIndex(anchor.row()));
    else
        bar->setValue(verticalHeader()->sectionPosition(anchor.row()) + m_anchorOffset);
}

void GridView::setFootRoom(int height) {
    if (height == m_footRoom)
        return;
    m_footRoom = height;
    updateGeometries();
}

void GridView::setBarRoom(int height) {
    if (height == m_barRoom)
        return;
    m_barRoom = height;
    updateGeometries();
}

QRect GridView::rowsRoom() const {
    QRect room = viewport()->geometry();
    room.setBottom(room.bottom() + viewportMargins().bottom());
    return room;
}

void GridView::updateGeometries() {
    // The table sets the viewport's margins for its headers alone, dropping the foot's band: it
    // is put back at once, before anything is painted, and the scroll range is then reckoned
    // over the viewport that shows the rows.
    QTableView::updateGeometries();
    const QMargins margins = viewportMargins();
    const int foot = qMax(m_footRoom, m_barRoom);
    if (margins.bottom() != foot)
        setViewportMargins(margins.left(), margins.top(), margins.right(), foot);
}
