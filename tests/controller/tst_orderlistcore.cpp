#include "TestMain.h"

#include "orders/controller/OrderListCore.h"

#include <QSignalSpy>
#include <QTest>

namespace {
struct CoreTestOrder {
    int id = 0;
    QString text;
    bool operator==(const CoreTestOrder&) const = default;
};

// The rows a grid shows, as the core looks them up.
class CoreTestRows {
public:
    QList<CoreTestOrder> shown;
    std::optional<int> findRowByRegiId(int id) const {
        for (qsizetype row = 0; row < shown.size(); ++row)
            if (shown.at(row).id == id)
                return int(row);
        return std::nullopt;
    }
    const CoreTestOrder* recordAt(int row) const {
        return row >= 0 && row < shown.size() ? &shown.at(row) : nullptr;
    }
};

using CoreTestList = OrderListCore<CoreTestOrder, CoreTestRows>;

// One list over its rows with a policy; counts the loads and whether the order was selected when
// it was loaded.
struct CoreTestBench {
    explicit CoreTestBench(CoreTestList::Policy policy)
        : list(
              owner, rows, {{QStringLiteral("수동"), 0}},
              [](const CoreTestOrder& o) { return o.id; }, policy) {
        list.setShowRows([this](const QList<CoreTestOrder>& orders) { rows.shown = orders; });
        list.setLoad([this](const CoreTestOrder& order) {
            loaded.append(order);
            selectedWhenLoaded.append(list.selected() == order);
        });
    }
    QObject owner;
    CoreTestRows rows;
    CoreTestList list;
    QList<CoreTestOrder> loaded;
    QList<bool> selectedWhenLoaded;
};

CoreTestList::Policy corePolicy(bool keepWhenGone, bool loadFirst, bool renotify) {
    CoreTestList::Policy policy;
    policy.keepSelectionWhenGone = keepWhenGone;
    policy.loadBeforeSelecting = loadFirst;
    policy.renotifyOnReload = renotify;
    return policy;
}

const CoreTestOrder kCoreFirst{1, QStringLiteral("서울")};
const CoreTestOrder kCoreFirstChanged{1, QStringLiteral("부산")};
const CoreTestOrder kCoreSecond{2, QStringLiteral("인천")};
} // namespace

// The parts both order lists share, under the policies by which the desk and the customer list
// differ: what a refresh or a reload does to the selected order, and when a chosen order is
// loaded.
class TestOrderListCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Order 1 is selected on the first list; a refresh or a reload then shows the second list.
    void aRefreshKeepsOrDropsTheSelectedOrder_data() {
        QTest::addColumn<CoreTestList::Policy>("policy");
        QTest::addColumn<QList<CoreTestOrder>>("refreshed");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("selectedText"); // "" for none
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("gridRow");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("selectionNotices");

        const auto desk = corePolicy(true, false, false);
        const auto customer = corePolicy(false, true, true);
        const QList<CoreTestOrder> gone = {kCoreSecond};
        const QList<CoreTestOrder> moved = {kCoreSecond, kCoreFirstChanged};
        const QList<CoreTestOrder> same = {kCoreSecond, kCoreFirst};
        QTest::newRow("kept while gone")
            << desk << gone << false << kCoreFirst.text << true << -1 << 0 << 0;
        QTest::newRow("dropped when gone")
            << customer << gone << false << QString() << false << -1 << 0 << 1;
        QTest::newRow("refresh keeps the held copy")
            << desk << moved << false << kCoreFirst.text << false << 1 << 0 << 0;
        QTest::newRow("reload takes the fresh copy")
            << desk << moved << true << kCoreFirstChanged.text << false << 1 << 1 << 1;
        QTest::newRow("reload of an unchanged order is silent")
            << desk << same << true << kCoreFirst.text << false << 1 << 1 << 0;
        QTest::newRow("reload of an unchanged order renotifies")
            << customer << same << true << kCoreFirst.text << false << 1 << 1 << 1;
    }
    void aRefreshKeepsOrDropsTheSelectedOrder() {
        QFETCH(CoreTestList::Policy, policy);
        QFETCH(QList<CoreTestOrder>, refreshed);
        QFETCH(bool, reload);
        QFETCH(QString, selectedText);
        QFETCH(bool, missing);
        QFETCH(int, gridRow);
        QFETCH(int, loads);
        QFETCH(int, selectionNotices);

        CoreTestBench bench(policy);
        bench.list.all.set({kCoreFirst});
        bench.list.showNow(OrderReload::Keep);
        bench.list.selectRow(0);
        bench.loaded.clear();
        QSignalSpy notices(&bench.list.selected, &RxBase::changed);
        QSignalSpy gridNotices(&bench.list.grid.selectedIndex, &RxBase::changed);

        bench.list.all.set(refreshed);
        bench.list.showNow(reload ? OrderReload::Full : OrderReload::Keep);

        QCOMPARE(bench.list.selected() ? bench.list.selected()->text : QString(), selectedText);
        QCOMPARE(bench.list.selectedMissing(), missing);
        QCOMPARE(bench.list.grid.selectedIndex(), gridRow);
        QCOMPARE(bench.loaded.size(), loads);
        QCOMPARE(notices.size(), selectionNotices);
        // The grid is told its row again after every refresh, even an unchanged one.
        QVERIFY(gridNotices.size() >= 1);
    }

    // The search narrows what is shown and the selection follows the order, not the row.
    void aSearchKeepsTheSelectedOrderByItsId() {
        CoreTestBench bench(corePolicy(true, false, false));
        bench.list.setNarrow([](const QList<CoreTestOrder>& all, const QString& term, bool) {
            QList<CoreTestOrder> kept;
            for (const CoreTestOrder& o : all)
                if (o.text.contains(term))
                    kept.append(o);
            return kept;
        });
        bench.list.all.set({kCoreFirst, kCoreSecond});
        bench.list.showNow(OrderReload::Keep);
        bench.list.selectRow(1);
        QCOMPARE(bench.list.selected()->id, kCoreSecond.id);

        bench.list.appliedTerm = kCoreSecond.text;
        bench.list.showNow(OrderReload::Keep);
        QCOMPARE(bench.list.shown.size(), 1);
        QCOMPARE(bench.list.grid.selectedIndex(), 0);
        QCOMPARE(bench.list.selected()->id, kCoreSecond.id);
    }

    // A side whose pane builds its tabs from the loaded order loads it before selecting it; the
    // other loads the order it has selected. Choosing a row nobody shows selects nothing.
    void choosingARowLoadsInTheSidesOrder_data() {
        QTest::addColumn<bool>("loadFirst");
        QTest::newRow("load, then select") << true;
        QTest::newRow("select, then load") << false;
    }
    void choosingARowLoadsInTheSidesOrder() {
        QFETCH(bool, loadFirst);
        CoreTestBench bench(corePolicy(true, loadFirst, false));
        bench.list.all.set({kCoreFirst, kCoreSecond});
        bench.list.showNow(OrderReload::Keep);

        bench.list.findReturnRow(kCoreSecond.id);
        QCOMPARE(bench.list.grid.selectedIndex(), 1);
        QCOMPARE(bench.loaded, QList<CoreTestOrder>{kCoreSecond});
        QCOMPARE(bench.selectedWhenLoaded, QList<bool>{!loadFirst});

        bench.list.selectRow(5);
        QVERIFY(!bench.list.selected());
        QCOMPARE(bench.list.grid.selectedIndex(), -1);
        QCOMPARE(bench.loaded.size(), 1);
    }
};

DD_TEST(TestOrderListCore)
#include "tst_orderlistcore.moc"
