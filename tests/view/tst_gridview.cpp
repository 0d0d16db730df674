#include "TestMain.h"

#include "platform/GridColumnLayout.h"
#include "platform/GridModel.h"
#include "platform/GridSortFilterProxy.h"
#include "view/GridDelegate.h"
#include "view/GridView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>

namespace {

struct Order {
    int id = 0;
    QString level;
    QString driver;
    int minutes = 0;
};

const QString kNo = QStringLiteral("번호");
const QString kLevel = QStringLiteral("운행상태");
const QString kDriver = QStringLiteral("담당기사");
const QString kWait = QStringLiteral("경과시간");
const QString kFare = QStringLiteral("요금");

const QRgb kCancelledBackground = 0xFFF2C7CB;
const QRgb kCancelledText = 0xFFEE5865;
const QRgb kOtherBackground = 0xFFF3F2F1;
const QRgb kOverdue = 0xFFA80000;

// The desk-like grid's rows, sorted on the lists' thread as the desk's are: what each cell sorts
// by, as the cells below give it.
class ThreadSortedOrders : public ListGridModel<Order> {
public:
    using ListGridModel::ListGridModel;

protected:
    SortCells sortCells() const override {
        return [](const Order& o, int, int, int column) {
            switch (column) {
            case 0:
                return std::pair(QVariant(), QString::number(o.id));
            case 1:
                return std::pair(QVariant(), o.level);
            case 2:
                return std::pair(QVariant(), o.driver);
            case 3:
                return std::pair(QVariant(o.minutes), QString::number(o.minutes));
            default:
                return std::pair(QVariant(), QString());
            }
        };
    }
};

// A desk-like grid: a status column drawn as a badge, an overdue time highlighted and bold, a
// muted row for finished orders, a fare column of width 0.
template <typename Model = ListGridModel<Order>> Model* orderGrid(QObject* parent) {
    auto* model =
        new Model({{kNo, 60}, {kLevel, 80}, {kDriver, 90}, {kWait, 70}, {kFare, 0}}, parent);
    model->setText([](const Order& o, const QString& title) {
        if (title == kNo)
            return QString::number(o.id);
        if (title == kLevel)
            return o.level;
        if (title == kDriver)
            return o.driver;
        if (title == kWait)
            return QString::number(o.minutes);
        return QString();
    });
    model->setRowId([](const Order& o) { return QVariant(o.id); });
    model->setRole(GridRole::Status,
                   [](const Order& o, const QString&) { return QVariant(o.level); });
    model->setRole(GridRole::Badge, [](const Order& o, const QString& title) {
        return title == kLevel
                   ? QVariant(o.level == QStringLiteral("5") ? QStringLiteral("접수취소")
                                                             : QStringLiteral("기타"))
                   : QVariant();
    });
    model->setRole(GridRole::Emphasis, [](const Order& o, const QString& title) {
        if (title == kWait && o.minutes >= 30)
            return QVariant(GridEmphasis::Highlight | GridEmphasis::Strong);
        return QVariant(o.level == QStringLiteral("4") ? int(GridEmphasis::Muted) : 0);
    });
    model->setRole(GridRole::SortKey, [](const Order& o, const QString& title) {
        return title == kWait ? QVariant(o.minutes) : QVariant();
    });
    return model;
}

QList<Order> orders(const QList<int>& ids) {
    QList<Order> out;
    for (int id : ids)
        out.append({id, id % 2 ? QStringLiteral("5") : QStringLiteral("1"),
                    QStringLiteral("기사%1").arg(id), id * 7});
    return out;
}

// Exposes what the delegate decides for a cell before it paints.
class ProbeDelegate : public GridDelegate {
public:
    using GridDelegate::initStyleOption;
};

const GridPreferenceKeys kKeys{QStringLiteral("tstGridColumns"), QStringLiteral("tstGridWidth_")};

} // namespace

// Counts the key presses that reach the object it watches.
class KeyCounter : public QObject {
public:
    explicit KeyCounter(int* count) : m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++*m_count;
        return false;
    }

private:
    int* m_count;
};

class TestGridView : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    ListGridModel<Order>* model = nullptr;
    GridView* grid = nullptr;

    template <typename Model = ListGridModel<Order>> void makeGrid(const QList<int>& ids) {
        window = std::make_unique<QWidget>();
        window->resize(600, 300);
        model = orderGrid<Model>(window.get());
        model->setRecords(orders(ids));
        grid = new GridView(model, window.get());
        grid->setGeometry(0, 0, 600, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void clickRow(int viewRow) {
        const QRect cell = grid->visualRect(grid->model()->index(viewRow, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    int visualOf(const QString& title) {
        return grid->horizontalHeader()->visualIndex(model->columnOf(title));
    }
    // Dark pixels of a header inside `area`.
    static int inkIn(GridHeader* header, const QRect& area) {
        const QImage shot = header->viewport()->grab().toImage();
        int ink = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                ink += shot.pixelColor(x, y).lightness() < 100;
        return ink;
    }
    static void clearKeys() {
        QSettings settings;
        for (const QString& key : settings.allKeys())
            if (key.startsWith(QStringLiteral("tstGrid")))
                settings.remove(key);
    }

private Q_SLOTS:
    void init() { clearKeys(); }
    void cleanup() {
        window.reset();
        clearKeys();
    }

    // A reset with the selected order at another place selects it there, quietly.
    void theSelectionFollowsItsIdAcrossAReset() {
        makeGrid({10, 17, 20});
        QSignalSpy user(grid, &GridView::rowSelectedByUser);
        clickRow(1);
        QCOMPARE(user.size(), 1);
        QCOMPARE(user.takeFirst().at(0).toInt(), 1);
        QCOMPARE(grid->selectedId(), QVariant(17));

        QAbstractItemModel* before = grid->model();
        model->setRecords(orders({1, 2, 3, 4, 17, 30}));
        QCOMPARE(grid->model(), before);
        QCOMPARE(grid->selectedSourceRow(), 4);
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(user.size(), 0);

        // Gone: no selection, and still not the user's doing.
        model->setRecords(orders({1, 2}));
        QCOMPARE(grid->selectedSourceRow(), -1);
        QVERIFY(!grid->selectedId().isValid());
        QCOMPARE(user.size(), 0);
        // Nor does it come back when the order does.
        model->setRecords(orders({17}));
        QCOMPARE(grid->selectedSourceRow(), -1);
    }

    // A refresh by key keeps what the user looks at: the row at the top of the view, the
    // selection, the current cell and the header filter, with no reset and no user selection.
    void aRefreshKeepsScrollSelectionAndCurrentCell() {
        QList<int> ids;
        for (int id = 2; id <= 400; id += 2)
            ids.append(id);
        makeGrid(ids);
        grid->enableSorting({kWait});
        grid->proxy()->setColumnFilter(model->columnOf(kLevel), {QStringLiteral("1")});
        QSignalSpy user(grid, &GridView::rowSelectedByUser);
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
        grid->scrollTo(grid->viewIndex(100), QAbstractItemView::PositionAtTop);
        const QVariant top = grid->indexAt(QPoint(0, 0)).data(GridRole::RowId);
        QCOMPARE(top, QVariant(202));
        const QModelIndex cell = grid->viewIndex(103, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QCOMPARE(grid->selectedId(), QVariant(208));
        QCOMPARE(user.size(), 1);
        const int scrolled = grid->verticalScrollBar()->value();

        // Orders came above (one filtered out), some went above, the selected one changed.
        QList<Order> next = orders({1001, 1002, 1004, 1006});
        for (int id = 20; id <= 400; id += 2)
            next.append(orders({id}));
        for (Order& o : next)
            if (o.id == 208)
                o.driver = QStringLiteral("바뀐기사");
        model->setRecords(next);

        QCOMPARE(resets.size(), 0);
        QCOMPARE(user.size(), 1);
        QCOMPARE(grid->selectedId(), QVariant(208));
        QCOMPARE(grid->currentIndex().data(GridRole::RowId), QVariant(208));
        QCOMPARE(grid->currentIndex().column(), 2);
        QCOMPARE(grid->indexAt(QPoint(0, 0)).data(GridRole::RowId), top);
        QVERIFY(grid->verticalScrollBar()->value() < scrolled);
        QVERIFY(grid->proxy()->hasColumnFilter(model->columnOf(kLevel)));
        QCOMPARE(grid->model()->rowCount(), int(next.size()) - 1);
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("바뀐기사"));

        // The page tells the grid to select the order it holds: no scroll for it.
        grid->verticalScrollBar()->setValue(0);
        QVERIFY(grid->selectId(208));
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        // A grid at the top stays there and shows what came.
        model->setRecords(orders({2000}) + next);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->indexAt(QPoint(0, 0)).data(GridRole::RowId), QVariant(2000));
        QCOMPARE(user.size(), 1);
    }

    void selectionByCodeIsQuiet() {
        makeGrid({10, 17, 20});
        QSignalSpy user(grid, &GridView::rowSelectedByUser);
        QVERIFY(grid->selectId(20));
        QCOMPARE(grid->selectedSourceRow(), 2);
        QVERIFY(!grid->selectId(99));
        QCOMPARE(grid->selectedSourceRow(), -1);
        grid->selectId(10);
        grid->clearSelectionQuietly();
        QCOMPARE(grid->selectedSourceRow(), -1);
        QCOMPARE(user.size(), 0);
        // selectRow() stands for the user's choice (keyboard, tests).
        grid->selectRow(1);
        QCOMPARE(user.size(), 1);
        QCOMPARE(user.first().at(0).toInt(), 1);
    }

    // A sorted grid: taps sort the sortable columns only; rows come out as model rows; the
    // selection stays on its order without the user handler.
    void sortingByTheHeader() {
        makeGrid({3, 1, 2});
        grid->enableSorting({kWait});
        QSignalSpy user(grid, &GridView::rowSelectedByUser);
        QSignalSpy activated(grid, &GridView::rowActivated);
        QHeaderView* header = grid->horizontalHeader();
        auto tapHeader = [&](const QString& title) {
            const int logical = model->columnOf(title);
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(logical) + 10, header->height() / 2));
        };
        auto shownIds = [&] {
            QList<int> ids;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                ids.append(grid->model()->index(row, 0).data().toInt());
            return ids;
        };
        grid->selectRow(0); // order 3
        QCOMPARE(user.size(), 1);
        tapHeader(kWait);
        QCOMPARE(shownIds(), (QList<int>{1, 2, 3}));
        QCOMPARE(header->sortIndicatorSection(), model->columnOf(kWait));
        tapHeader(kWait);
        QCOMPARE(shownIds(), (QList<int>{3, 2, 1}));
        tapHeader(kDriver);
        QCOMPARE(shownIds(), (QList<int>{3, 2, 1}));
        QCOMPARE(header->sortIndicatorSection(), model->columnOf(kWait));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(grid->selectedId(), QVariant(3));
        QCOMPARE(user.size(), 1);

        // A double tap on the view's last row names the model row of order 1.
        Q_EMIT grid->doubleClicked(grid->model()->index(2, 0));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().at(0).toInt(), 1);
        QCOMPARE(grid->viewIndex(1).row(), 2);

        // A filter that hides the selected order drops the selection quietly.
        grid->proxy()->setColumnFilter(model->columnOf(kDriver), {QStringLiteral("기사1")});
        QCOMPARE(shownIds(), (QList<int>{1}));
        QCOMPARE(grid->selectedSourceRow(), -1);
        QCOMPARE(user.size(), 1);
    }

    // Enter picks the current row as a double tap does, naming the model row of a sorted view;
    // a grid that picks nothing leaves Enter to its window (a dialog's default button).
    void enterPicksTheCurrentRow_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterPicksTheCurrentRow() {
        QFETCH(int, key);
        makeGrid({3, 1, 2});
        int keysToWindow = 0;
        KeyCounter counter(&keysToWindow);
        window->installEventFilter(&counter);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(keysToWindow, 1);

        grid->enableSorting({kWait});
        QSignalSpy activated(grid, &GridView::rowActivated);
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(model->columnOf(kWait)) + 10,
                                 header->height() / 2));
        grid->setCurrentIndex(grid->model()->index(0, 0)); // order 1, model row 1
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().at(0).toInt(), 1);
        QCOMPARE(keysToWindow, 1);
        // No current row: nothing to pick.
        grid->setCurrentIndex(QModelIndex());
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(activated.size(), 1);
    }

    // The ids of the view's rows, top to bottom.
    QList<int> shownIds() const {
        QList<int> ids;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            ids.append(grid->model()->index(row, 0).data(GridRole::RowId).toInt());
        return ids;
    }
    // The ids of the model's rows as a sort of the view itself by `keys` puts them, on the
    // window's thread (over a model that cannot sort elsewhere).
    QList<int> idsSortedHere(const QList<GridSortKey>& keys) const {
        std::unique_ptr<ListGridModel<Order>> plain(orderGrid(nullptr));
        plain->setRecords(model->records());
        GridSortFilterProxy check(plain.get());
        check.setSortableTitles(plain->titles());
        check.sortBy(keys);
        QList<int> ids;
        for (int row = 0; row < check.rowCount(); ++row)
            ids.append(check.index(row, 0).data(GridRole::RowId).toInt());
        return ids;
    }
    static QList<Order> manyOrders(int count, int salt) {
        QList<Order> out;
        for (int id = 1; id <= count; ++id)
            out.append({id, QString::number(id % 6),
                        QStringLiteral("기사%1").arg((id * 7919 + salt) % 97),
                        (id * 37 + salt) % 500});
        return out;
    }

    // A refresh of a sorted grid, worked out and sorted on the lists' thread: the rows come in
    // the order a sort of the view would give, the selection, the current cell and the row at the
    // top stay, and the user handler hears nothing.
    void aSortedRefreshKeepsTheSortAndTheSelection() {
        makeGrid<ThreadSortedOrders>({});
        model->setRecords(manyOrders(600, 0));
        grid->enableSorting({kDriver, kWait});
        const QList<GridSortKey> keys{{model->columnOf(kDriver), Qt::AscendingOrder},
                                      {model->columnOf(kWait), Qt::DescendingOrder}};
        grid->proxy()->sortBy(keys);
        QCOMPARE(shownIds(), idsSortedHere(keys));
        // The view lays its rows out first, as it has before any user can scroll it.
        QCoreApplication::processEvents();
        grid->scrollTo(grid->model()->index(200, 0), QAbstractItemView::PositionAtTop);
        const QVariant top = grid->indexAt(QPoint(0, 0)).data(GridRole::RowId);
        const QModelIndex cell = grid->model()->index(203, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        const QVariant selected = grid->selectedId();
        QVERIFY(selected.isValid());
        QSignalSpy user(grid, &GridView::rowSelectedByUser);
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);

        // Every tenth order waits longer or has another driver, 30 go, 40 come.
        QList<Order> next;
        for (Order o : manyOrders(600, 0)) {
            if (o.id % 20 == 5 && o.id != selected.toInt() && o.id != top.toInt())
                continue;
            if (o.id % 10 == 3)
                o.minutes += 250;
            if (o.id % 10 == 7)
                o.driver = QStringLiteral("기사%1").arg(o.id % 13);
            next.append(o);
        }
        for (int i = 0; i < 40; ++i)
            next.insert(i * 13,
                        {5000 + i, QStringLiteral("1"), QStringLiteral("기사%1").arg(i), i * 11});
        bool done = false;
        auto refresh = [](ListGridModel<Order>* model, QList<Order> next,
                          bool* done) -> QCoro::Task<void> {
            QCoro::Task<bool> applying = model->setRecordsOffThread(std::move(next));
            co_await std::move(applying);
            *done = true;
        };
        refresh(model, next, &done);
        QVERIFY(QTest::qWaitFor([&] { return done; }));

        QCOMPARE(shownIds(), idsSortedHere(keys));
        QCOMPARE(grid->selectedId(), selected);
        QCOMPARE(grid->currentIndex().data(GridRole::RowId), selected);
        QCOMPARE(grid->currentIndex().column(), 2);
        QCOMPARE(grid->indexAt(QPoint(0, 0)).data(GridRole::RowId), top);
        QCOMPARE(user.size(), 0);
        QCOMPARE(resets.size(), 0);
    }

    // A tap on the header of a grid of many rows sorts them on the lists' thread: the window
    // shows the old order until the sorted one is there, then the sorted one, the selection kept.
    void aHeaderTapOnManyRowsSortsOffTheWindowsThread() {
        makeGrid<ThreadSortedOrders>({});
        const int count = GridSortFilterProxy::kSortedOffThread + 500;
        model->setRecords(manyOrders(count, 3));
        grid->enableSorting({kWait});
        grid->selectRow(10);
        const QVariant selected = grid->selectedId();
        QSignalSpy sorted(grid->proxy(), &GridSortFilterProxy::sortFinished);
        const int logical = model->columnOf(kWait);
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(logical) + 10, header->height() / 2));
        QVERIFY(grid->proxy()->isSorting());
        QCOMPARE(shownIds().first(), 1); // not yet
        QVERIFY(sorted.wait(10000));
        const QList<int> expected = idsSortedHere({{logical, Qt::AscendingOrder}});
        QCOMPARE(shownIds(), expected);
        QCOMPARE(model->recordAt(model->rowOfId(QVariant(expected.first())))->minutes, 0);
        QCOMPARE(grid->selectedId(), selected);
        QCOMPARE(header->sortIndicatorSection(), logical);
    }

    // A changed row that is not on screen paints nothing; a changed row on screen is painted.
    // Sorted, two neighbours of the model changed together stand far apart, one above the view
    // and one below it: the view between them is not painted for them.
    void onlyChangedRowsOnScreenArePainted_data() {
        QTest::addColumn<bool>("sorted");
        QTest::newRow("in the model's order") << false;
        QTest::newRow("sorted, neighbours far apart") << true;
    }
    void onlyChangedRowsOnScreenArePainted() {
        QFETCH(bool, sorted);
        // Odd orders wait as long as their number, even ones the longer the smaller it is: by
        // waiting time the odd ones come first and the even ones after them, in reverse.
        QList<Order> next;
        for (int id = 1; id <= 300; ++id)
            next.append({id, QStringLiteral("1"), QStringLiteral("기사"), id % 2 ? id : 1000 - id});
        makeGrid({});
        // The rows that differ are the changed ones (the grid's records have no == of their own).
        model->setSame([](const Order& a, const Order& b) {
            return a.id == b.id && a.level == b.level && a.driver == b.driver &&
                   a.minutes == b.minutes;
        });
        model->setRecords(next);
        if (sorted) {
            grid->enableSorting({kWait});
            grid->proxy()->sort(model->columnOf(kWait));
        }
        QCoreApplication::processEvents();
        grid->scrollTo(grid->model()->index(100, 0), QAbstractItemView::PositionAtTop);
        // Model rows 150 and 151 (orders 151 and 152) are shown at rows 75 and 224 sorted, at 150
        // and 151 unsorted: off screen either way.
        QVERIFY(grid->rowAt(grid->viewport()->height()) < 150);
        QTest::qWait(50);
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        grid->viewport()->installEventFilter(&counter);
        next[150].driver = QStringLiteral("바뀐기사");
        next[151].driver = QStringLiteral("바뀐기사");
        model->setRecords(next);
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
        const int onScreen = grid->sourceRow(grid->indexAt(QPoint(5, 5)));
        QVERIFY(onScreen >= 0);
        next[onScreen].driver = QStringLiteral("바뀐기사");
        model->setRecords(next);
        QVERIFY(QTest::qWaitFor([&] { return counter.paints > 0; }));
    }

    // Ctrl+tap adds a further sort key; a plain tap starts over with one.
    void sortingBySeveralHeaders() {
        makeGrid({});
        model->setRecords({{1, QStringLiteral("1"), QStringLiteral("기사A"), 10},
                           {2, QStringLiteral("1"), QStringLiteral("기사B"), 5},
                           {3, QStringLiteral("1"), QStringLiteral("기사A"), 20},
                           {4, QStringLiteral("1"), QStringLiteral("기사B"), 1}});
        grid->enableSorting({kWait, kDriver});
        GridHeader* header = grid->header();
        auto tap = [&](const QString& title, Qt::KeyboardModifiers modifiers = {}) {
            const int logical = model->columnOf(title);
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, modifiers,
                QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                       header->height() / 2));
        };
        auto shownIds = [&] {
            QList<int> ids;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                ids.append(grid->model()->index(row, 0).data().toInt());
            return ids;
        };
        tap(kDriver);
        QCOMPARE(shownIds(), (QList<int>{1, 3, 2, 4}));
        tap(kWait, Qt::ControlModifier);
        QCOMPARE(shownIds(), (QList<int>{1, 3, 4, 2}));
        tap(kWait, Qt::ControlModifier);
        QCOMPARE(shownIds(), (QList<int>{3, 1, 2, 4}));
        QCOMPARE(header->sortIndicatorSection(), model->columnOf(kDriver));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(grid->proxy()->sortKeys().size(), 2);
        // Ctrl+tap on the first key turns it round and keeps the second.
        tap(kDriver, Qt::ControlModifier);
        QCOMPARE(shownIds(), (QList<int>{2, 4, 3, 1}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        tap(kWait);
        QCOMPARE(shownIds(), (QList<int>{4, 2, 1, 3}));
        QCOMPARE(grid->proxy()->sortKeys().size(), 1);
        QCOMPARE(header->sortIndicatorSection(), model->columnOf(kWait));
    }

    // A filterable header opens its column's filter from its icon: unticking a value hides its
    // rows, a condition hides the rows it refuses, and "필터 지우기" lifts both.
    void filteringFromTheHeader() {
        makeGrid({1, 2, 3, 4});
        grid->enableSorting({kWait});
        grid->enableFiltering({kDriver, QStringLiteral("없는열")});
        GridHeader* header = grid->header();
        const int driver = model->columnOf(kDriver);
        QVERIFY(header->isFilterable(driver));
        QVERIFY(!header->isFilterable(model->columnOf(kWait)));

        QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                          header->filterIconRect(driver).center());
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QStringLiteral("gridColumnFilter"));
        auto* values = popup->findChild<QListWidget*>(QStringLiteral("filterValues"));
        QVERIFY(values);
        QCOMPARE(values->count(), 4);
        for (int i = 0; i < values->count(); ++i)
            QCOMPARE(values->item(i)->checkState(), Qt::Checked);
        values->item(1)->setCheckState(Qt::Unchecked); // 기사2
        QCOMPARE(grid->model()->rowCount(), 3);
        QVERIFY(header->isFiltered(driver));
        QVERIFY2(inkIn(header, header->filterIconRect(driver)) > 5,
                 "a filtered column shows its icon");
        values->item(2)->setCheckState(Qt::Unchecked);
        QCOMPARE(grid->model()->rowCount(), 2);
        popup->close();
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {},
                            header->filterIconRect(driver).center());
        // The tap opened the filter and neither sorted nor took the column away.
        QCOMPARE(header->sortIndicatorSection(), -1);
        QCOMPARE(header->visualIndex(driver), driver);

        // Opened again, it shows what is filtered; all ticked lifts the value filter.
        grid->showColumnFilter(driver, QPoint(0, 0));
        popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        values = popup->findChild<QListWidget*>(QStringLiteral("filterValues"));
        QCOMPARE(values->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(values->item(0)->checkState(), Qt::Checked);
        values->item(1)->setCheckState(Qt::Checked);
        values->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(grid->model()->rowCount(), 4);
        QVERIFY(!header->isFiltered(driver));
        QVERIFY(!grid->proxy()->hasColumnFilter(driver));
        QCOMPARE(inkIn(header, header->filterIconRect(driver)), 0);

        // A text column offers the text conditions; two of them joined by "또는".
        auto* op = popup->findChild<QComboBox*>(QStringLiteral("firstOperator"));
        auto* value = popup->findChild<QLineEdit*>(QStringLiteral("firstValue"));
        QVERIFY(op && value);
        QCOMPARE(op->count(), 6);
        op->setCurrentIndex(op->findText(QStringLiteral("포함하지 않음")));
        QTest::keyClicks(value, QStringLiteral("1"));
        QCOMPARE(grid->model()->rowCount(), 3);
        QVERIFY(header->isFiltered(driver));
        auto* second = popup->findChild<QLineEdit*>(QStringLiteral("secondValue"));
        auto* secondOp = popup->findChild<QComboBox*>(QStringLiteral("secondOperator"));
        secondOp->setCurrentIndex(secondOp->findText(QStringLiteral("같음")));
        second->setText(QStringLiteral("기사1"));
        QCOMPARE(grid->model()->rowCount(), 0);
        popup->findChild<QRadioButton*>(QStringLiteral("joinAny"))->click();
        QCOMPARE(grid->model()->rowCount(), 4);
        value->setText(QStringLiteral("2"));
        QCOMPARE(grid->model()->rowCount(), 3);
        values->item(3)->setCheckState(Qt::Unchecked); // 기사4
        QCOMPARE(grid->model()->rowCount(), 2);
        popup->close();

        // Opened again, the pop-up shows the conditions held; "필터 지우기" lifts both forms.
        grid->showColumnFilter(driver, QPoint(0, 0));
        popup = QApplication::activePopupWidget();
        QCOMPARE(popup->findChild<QLineEdit*>(QStringLiteral("secondValue"))->text(),
                 QStringLiteral("기사1"));
        QVERIFY(popup->findChild<QRadioButton*>(QStringLiteral("joinAny"))->isChecked());
        QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("clearFilter")),
                          Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 4);
        QVERIFY(!header->isFiltered(driver));
        QVERIFY(popup->findChild<QLineEdit*>(QStringLiteral("secondValue"))->text().isEmpty());
        values = popup->findChild<QListWidget*>(QStringLiteral("filterValues"));
        QCOMPARE(values->item(3)->checkState(), Qt::Checked);
        popup->close();
    }

    // Without a layout: the model's widths at first, the user's width kept across resets.
    void widthsOfAGridWithoutLayout() {
        makeGrid({1, 2});
        QHeaderView* header = grid->horizontalHeader();
        QCOMPARE(header->sectionSize(model->columnOf(kDriver)), 90);
        header->resizeSection(model->columnOf(kDriver), 150);
        model->setRecords(orders({5, 6, 7}));
        QCOMPARE(header->sectionSize(model->columnOf(kDriver)), 150);
        QCOMPARE(header->sectionSize(model->columnOf(kNo)), 60);
    }

    // The header shows the layout (order, hidden and zero-width columns, the minimum width) and
    // follows it; a drag and a resize go back into it and are stored.
    void theHeaderFollowsAndWritesItsLayout() {
        makeGrid({1, 2, 3});
        GridColumnLayout layout(model->columns(), {kFare}, kKeys);
        layout.shown.set({kWait, kNo, kDriver, kFare});
        layout.setWidth(kNo, 20);
        grid->bindLayout(layout, 65);
        QHeaderView* header = grid->horizontalHeader();
        QCOMPARE(visualOf(kWait), 0);
        QCOMPARE(visualOf(kNo), 1);
        QCOMPARE(visualOf(kDriver), 2);
        QVERIFY(header->isSectionHidden(model->columnOf(kLevel)));
        QVERIFY(header->isSectionHidden(model->columnOf(kFare)));
        QCOMPARE(header->sectionSize(model->columnOf(kNo)), 65);
        QCOMPARE(header->sectionSize(model->columnOf(kDriver)), 90);

        // The chooser (code) changes the layout; the header follows.
        layout.choose({kLevel, kDriver});
        QCOMPARE(visualOf(kLevel), 0);
        QCOMPARE(visualOf(kDriver), 1);
        QVERIFY(header->isSectionHidden(model->columnOf(kWait)));
        QVERIFY(!header->isSectionHidden(model->columnOf(kLevel)));
        // A reset does not disturb it.
        model->setRecords(orders({4}));
        QCOMPARE(visualOf(kDriver), 1);
        QVERIFY(header->isSectionHidden(model->columnOf(kWait)));

        // The user drags "담당기사" in front of "운행상태": the header's move reaches the layout,
        // which stores it.
        const int driver = model->columnOf(kDriver);
        header->moveSection(header->visualIndex(driver), 0);
        QCOMPARE(layout.shown.value(), (QStringList{kDriver, kLevel, kFare}));
        QCOMPARE(QSettings().value(kKeys.orderKey).toStringList(), layout.shown.value());
        // Every row shows its values under the moved header at once.
        QCOMPARE(grid->model()->index(0, driver).data().toString(), QStringLiteral("기사4"));
        QCOMPARE(header->logicalIndex(0), driver);

        // The user drags the right edge of "담당기사" 40 pixels to the right.
        QSettings().remove(kKeys.orderKey);
        const int edge = header->sectionViewportPosition(driver) + header->sectionSize(driver) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
        QCOMPARE(layout.widths.get(kDriver), 130.0);
        QVERIFY(!QSettings().contains(kKeys.orderKey)); // stored when let go, not while dragging
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
        QSettings stored;
        QCOMPARE(stored.value(GridColumnLayout::settingsKey(kKeys.widthPrefix, kDriver)).toDouble(),
                 130.0);
        QCOMPARE(stored.value(GridColumnLayout::settingsKey(kKeys.widthPrefix, kFare)).toDouble(),
                 0.0);
        QCOMPARE(stored.value(kKeys.orderKey).toStringList(), layout.shown.value());
    }

    // The delegate draws a status as the row's colours, a badge in its box, and emphasis.
    void statusColoursBadgesAndEmphasis() {
        makeGrid({1, 2});
        QList<Order> rows = orders({1, 2});
        rows.append({3, QStringLiteral("4"), QStringLiteral("기사3"), 5});
        rows.append({4, QStringLiteral("9"), QStringLiteral("기사4"), 5});
        model->setRecords(rows);
        grid->delegate()->setStatusColors(
            {{QStringLiteral("5"),
              {QColor::fromRgba(kCancelledBackground), QColor::fromRgba(kCancelledText)}}},
            GridStatusColors{QColor::fromRgba(kOtherBackground), Qt::darkGray});
        grid->delegate()->highlightColor = QColor::fromRgba(kOverdue);
        grid->delegate()->mutedColor = QColor(0xFF96989C);

        ProbeDelegate probe;
        probe.setStatusColors(
            {{QStringLiteral("5"),
              {QColor::fromRgba(kCancelledBackground), QColor::fromRgba(kCancelledText)}}},
            GridStatusColors{QColor::fromRgba(kOtherBackground), Qt::darkGray});
        probe.highlightColor = QColor::fromRgba(kOverdue);
        probe.mutedColor = QColor(0xFF96989C);
        auto option = [&](int row, const QString& title) {
            QStyleOptionViewItem o;
            o.initFrom(grid);
            probe.initStyleOption(&o, model->index(row, model->columnOf(title)));
            return o;
        };
        // Order 1 (level "5", 7 minutes): cancelled colours, plain text.
        QCOMPARE(option(0, kDriver).backgroundBrush.color().rgba(), kCancelledBackground);
        QVERIFY(!option(0, kWait).font.bold());
        // Order 2 (level "1", 14 minutes) has no entry: the fallback.
        QCOMPARE(option(1, kDriver).backgroundBrush.color().rgba(), kOtherBackground);
        // Order 3 (level "4"): muted text.
        QCOMPARE(option(2, kDriver).palette.color(QPalette::Text), QColor(0xFF96989C));
        rows[1].minutes = 30;
        model->setRecord(1, rows[1]);
        QCOMPARE(option(1, kWait).palette.color(QPalette::Text).rgba(), kOverdue);
        QVERIFY(option(1, kWait).font.bold());
        QVERIFY(!option(1, kDriver).font.bold());
        QCOMPARE(probe.colorsOf(QStringLiteral("9"))->background.rgba(), kOtherBackground);
        QVERIFY(!GridDelegate().colorsOf(QStringLiteral("5")));

        // As drawn: the row in its status colour, the badge box in it too, with its label
        // coloured inside.
        grid->clearSelection();
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect badgeCell = grid->visualRect(model->index(0, model->columnOf(kLevel)));
        const QRect driverCell = grid->visualRect(model->index(0, model->columnOf(kDriver)));
        QCOMPARE(shot.pixelColor(driverCell.left() + 3, driverCell.top() + 2).rgba(),
                 kCancelledBackground);
        bool labelInk = false;
        for (int x = badgeCell.left(); x < badgeCell.right() && !labelInk; ++x)
            for (int y = badgeCell.top(); y < badgeCell.bottom() && !labelInk; ++y) {
                const QColor c = shot.pixelColor(x, y);
                labelInk = c.red() > 200 && c.green() < 150 && c.blue() < 160;
            }
        QVERIFY2(labelInk, "the badge label is drawn in the status text colour");
        // The badge replaces the code: no other grid draws the raw text "5" there, which would be
        // dark ink.
        bool darkInk = false;
        for (int x = badgeCell.left(); x < badgeCell.right(); ++x)
            for (int y = badgeCell.top(); y < badgeCell.bottom(); ++y)
                darkInk = darkInk || shot.pixelColor(x, y).lightness() < 60;
        QVERIFY(!darkInk);
    }
};

DD_TEST(TestGridView)
#include "tst_gridview.moc"
