/*
 * Checks the grid's model, its sorting and filtering proxy, and the column layout kept in
 * settings. In the first class, trips go into a ListGridModel and, for sorting and filtering, a
 * GridSortFilterProxy reads them from it; the tests then change the list or a row and compare the
 * ids in shown order, and some also count signals or sort keys. The second class chooses, moves
 * and resizes columns in a GridColumnLayout and passes it through an ini file in a temporary
 * folder. That file is shared by its tests, so it is emptied before each one.
 */
#include "TestMain.h"

#include "platform/GridColumnLayout.h"
#include "platform/GridModel.h"
#include "platform/GridSortFilterProxy.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// The level has no column of its own and leaves the model through the Status role; the minutes are
// both shown as text and given as a sort key.
struct Trip {
    int id = 0;
    QString driver;
    QString level;
    int minutes = 0;

    bool operator==(const Trip&) const = default;
};

const QString kId = QStringLiteral("번호");
const QString kDriver = QStringLiteral("담당기사");
const QString kWait = QStringLiteral("경과시간");
const QString kArrival = QStringLiteral("도착/시도");

// A grid of trips: the id, the driver, the waiting time shown as "H:MM" (which sorts wrongly as
// text, so it gives the minutes as its sort key) and a column whose title holds a "/".
ListGridModel<Trip>* tripGrid(QObject* parent) {
    auto* model = new ListGridModel<Trip>(
        {{kId, 60}, {kDriver, 80, Qt::AlignLeft | Qt::AlignVCenter}, {kWait, 70}, {kArrival, 0}},
        parent);
    // The arrival column has no branch and gets a null text, which cellsRolesAndIds() counts on.
    model->setText([](const Trip& t, const QString& title) {
        if (title == kId)
            return QString::number(t.id);
        if (title == kDriver)
            return t.driver;
        // The minutes are padded to two digits: 125 becomes "2:05" and 9 becomes "0:09".
        if (title == kWait)
            return QStringLiteral("%1:%2")
                .arg(t.minutes / 60)
                .arg(t.minutes % 60, 2, 10, QLatin1Char('0'));
        return QString();
    });
    model->setRowId([](const Trip& t) { return QVariant(t.id); });
    // The title is ignored, so the status can be read from any cell of the row.
    model->setRole(GridRole::Status,
                   [](const Trip& t, const QString&) { return QVariant(t.level); });
    // An invalid value means the column has no sort key of its own, and the proxy then sorts it by
    // its text.
    model->setRole(GridRole::SortKey, [](const Trip& t, const QString& title) {
        return title == kWait ? QVariant(t.minutes) : QVariant();
    });
    return model;
}

// The ids are out of order on purpose: the list order 7, 3, 12 differs from the order by wait (3,
// 12, 7) and by driver (3, 7, 12). Trips 7 and 12 share a driver, which gives a tie.
QList<Trip> trips() {
    return {{7, QStringLiteral("박기사"), QStringLiteral("1"), 125},
            {3, QStringLiteral("김기사"), QStringLiteral("5"), 9},
            {12, QStringLiteral("박기사"), QStringLiteral("2"), 30}};
}

QList<int> idsOf(const QAbstractItemModel& m) {
    QList<int> ids;
    for (int row = 0; row < m.rowCount(); ++row)
        ids.append(m.index(row, 0).data(GridRole::RowId).toInt());
    return ids;
}

} // namespace

// Lets the keys travel through a QTest data column; like other template specializations made by
// this macro, it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GridSortKey)

class TestGridModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A list change updates the one model by key; nothing replaces or resets it.
    void theModelFollowsItsListInPlace() {
        RxList<Trip> list(trips());
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        model->follow(list);
        QCOMPARE(model->rowCount(), 3);
        // The spies start after the first fill, so its insertion is not counted.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

        // Trips 7 and 3 go. They are rows 0 and 1, one unbroken run, so a single rowsRemoved tells
        // of both.
        list.set({trips().at(2)});
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->cellText(0, 0), QStringLiteral("12"));
        QCOMPARE(model->recordAt(0)->driver, QStringLiteral("박기사"));
        // A row past the end gives no record rather than failing.
        QVERIFY(!model->recordAt(1));

        // Following another list lets go of the first.
        RxList<Trip> other(trips());
        model->follow(other);
        // If the model still listened to the first list, this would empty it.
        list.clear();
        QCOMPARE(model->rowCount(), 3);
        other.removeAt(0);
        QCOMPARE(model->rowCount(), 2);
    }

    void cellsRolesAndIds() {
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        model->setRecords(trips());
        QCOMPARE(model->titles(), (QStringList{kId, kDriver, kWait, kArrival}));
        QCOMPARE(model->columnOf(kWait), 2);
        QCOMPARE(model->columnOf(QStringLiteral("없음")), -1);
        // 125 minutes are 2 hours and 5 minutes.
        QCOMPARE(model->cellText(0, 2), QStringLiteral("2:05"));
        QCOMPARE(model->cellText(0, 3), QString());
        // A row outside the list reads as an empty text.
        QCOMPARE(model->cellText(5, 0), QString());
        QCOMPARE(model->index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        // The id column names no alignment, so it gets the centred default.
        QCOMPARE(model->index(1, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(model->index(1, 3).data(GridRole::Status).toString(), QStringLiteral("5"));
        // A role nobody gives is absent, not an empty text.
        QVERIFY(!model->index(1, 0).data(GridRole::Badge).isValid());
        // The role is given here, but its function answers with an invalid value for the id
        // column, and that has to come out as no value at all.
        QVERIFY(!model->index(1, 0).data(GridRole::SortKey).isValid());
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), kWait);
        QCOMPARE(model->rowOfId(12), 2);
        QCOMPARE(model->rowOfId(99), -1);
        // An invalid id matches no row, although a row outside the list reads back as just such an
        // id.
        QCOMPARE(model->rowOfId(QVariant()), -1);
        QCOMPARE(model->rowId(3), QVariant());
    }

    // One changed row redraws that row only; the rows stay where they are.
    void aRowUpdateChangesOneRow() {
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        model->setRecords(trips());
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // The copy keeps id 3, so the row stays the same row with another driver.
        Trip moved = trips().at(1);
        moved.driver = QStringLiteral("Lee");
        model->setRecord(1, moved);
        model->setRecord(3, moved); // outside: nothing
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changed.size(), 1);
        // The signal spans columns 0 to 3, as one record can feed each cell of its row.
        QCOMPARE(changed.first().at(0).toModelIndex(), model->index(1, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), model->index(1, 3));
        QCOMPARE(model->cellText(1, 1), QStringLiteral("Lee"));
    }

    void columnsFromTitlesAndWidths() {
        // Only "b" has a width in the map; "a" has to fall back to the default of GridColumn,
        // which is read from the type so that the test holds if it changes.
        const QList<GridColumn> columns =
            GridColumn::list({QStringLiteral("a"), QStringLiteral("b")},
                             {{QStringLiteral("b"), 30}}, Qt::AlignRight);
        QCOMPARE(columns.size(), 2);
        QCOMPARE(columns.at(0).width, GridColumn{}.width);
        QCOMPARE(columns.at(1).width, 30);
        QCOMPARE(columns.at(1).alignment, Qt::Alignment(Qt::AlignRight));
    }

    // Sorting: only the sortable titles, by the sort key where there is one.
    void sorting_data() {
        // "ids" is the order of the three trips, "afterReset" the order once trip 1 (강기사, 0
        // minutes) has been added at the end of the list.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("afterReset");
        // The keys 9, 30 and 125 give 3, 12, 7; the added trip has 0 minutes and goes to the
        // front.
        QTest::newRow("waiting time by minutes, not by text")
            << kWait << int(Qt::AscendingOrder) << QList<int>{3, 12, 7} << QList<int>{1, 3, 12, 7};
        QTest::newRow("waiting time descending")
            << kWait << int(Qt::DescendingOrder) << QList<int>{7, 12, 3} << QList<int>{7, 12, 3, 1};
        // 김기사 comes before 박기사, and 7 stays ahead of 12 because that is their order in the model.
        QTest::newRow("driver by text, equal rows keep their order")
            << kDriver << int(Qt::AscendingOrder) << QList<int>{3, 7, 12}
            << QList<int>{1, 3, 7, 12};
        // The id is not among the sortable titles, so the model's order stays and the added trip
        // comes last.
        QTest::newRow("a column that does not sort")
            << kId << int(Qt::AscendingOrder) << QList<int>{7, 3, 12} << QList<int>{7, 3, 12, 1};
    }
    void sorting() {
        QFETCH(QString, title);
        QFETCH(int, order);
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        model->setRecords(trips());
        GridSortFilterProxy proxy(model);
        proxy.setSortableTitles({kWait, kDriver});
        proxy.sort(model->columnOf(title), Qt::SortOrder(order));
        QTEST(idsOf(proxy), "ids");
        // A new list keeps the sort.
        QList<Trip> more = trips();
        more.append({1, QStringLiteral("강기사"), QStringLiteral("1"), 0});
        model->setRecords(more);
        QTEST(idsOf(proxy), "afterReset");
    }

    // Several keys: the first decides, the next breaks its ties, each in its own direction.
    void sortingBySeveralColumns_data() {
        QTest::addColumn<QList<GridSortKey>>("keys");
        QTest::addColumn<QList<int>>("ids");
        // These are column numbers in the order tripGrid() lists them; 0 is the id, which does not
        // sort.
        const int driver = 1;
        const int wait = 2;
        // 김기사 has trip 5 (200) and 3 (9), 박기사 has 7 (125) and 12 (30), longest first within each
        // driver.
        QTest::newRow("driver, then the longest wait")
            << QList<GridSortKey>{{driver, Qt::AscendingOrder}, {wait, Qt::DescendingOrder}}
            << QList<int>{5, 3, 7, 12};
        QTest::newRow("driver backwards, then the shortest wait")
            << QList<GridSortKey>{{driver, Qt::DescendingOrder}, {wait, Qt::AscendingOrder}}
            << QList<int>{12, 7, 3, 5};
        // With the id key dropped, the wait alone decides: 9, 30, 125, 200.
        QTest::newRow("a column that does not sort is left out")
            << QList<GridSortKey>{{0, Qt::DescendingOrder}, {wait, Qt::AscendingOrder}}
            << QList<int>{3, 12, 7, 5};
        QTest::newRow("no keys: the model's order")
            << QList<GridSortKey>{} << QList<int>{7, 3, 12, 5};
    }
    void sortingBySeveralColumns() {
        QFETCH(QList<GridSortKey>, keys);
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        QList<Trip> four = trips();
        four.append({5, QStringLiteral("김기사"), QStringLiteral("1"), 200});
        model->setRecords(four);
        GridSortFilterProxy proxy(model);
        proxy.setSortableTitles({kWait, kDriver});
        // Sorted another way first, so that every row shows the new keys take hold.
        proxy.sortBy({{1, Qt::AscendingOrder}, {2, Qt::AscendingOrder}});
        // The sort before this leaves 3, 5, 12, 7, which matches none of the expected orders, so
        // keys that were ignored would show.
        proxy.sortBy(keys);
        QTEST(idsOf(proxy), "ids");
        // A first key on column 0 is not kept, so two keys become one. The empty list is tested
        // first because first() needs an element.
        QCOMPARE(proxy.sortKeys().size(),
                 keys.isEmpty() ? 0 : int(keys.size()) - (keys.first().column == 0));
    }

    // The sort follows a changed row (its key is read again, not remembered from before).
    void aChangedRowSortsAgain() {
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        model->setRecords(trips());
        GridSortFilterProxy proxy(model);
        proxy.setSortableTitles({kWait});
        proxy.sort(model->columnOf(kWait));
        QCOMPARE(idsOf(proxy), (QList<int>{3, 12, 7}));
        Trip waited = trips().at(0);
        // Trip 7 drops from 125 minutes to 1 and has to pass 3 (9) and 12 (30).
        waited.minutes = 1;
        model->setRecord(0, waited);
        QCOMPARE(idsOf(proxy), (QList<int>{7, 3, 12}));
        QList<Trip> fresh = trips();
        // Trip 7 is back at 125 and trip 3 now waits 500, so the order is 30, 125, 500.
        fresh[1].minutes = 500;
        model->setRecords(fresh);
        QCOMPARE(idsOf(proxy), (QList<int>{12, 7, 3}));
    }

    // A refresh of many rows, gathered into two layout changes, keeps the sort, and works out
    // the keys of the rows that came or changed only: the others' keys follow their rows.
    void aBigRefreshKeepsTheSortAndTheKeysOfTheRowsLeft() {
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        // Rows are compared by their minutes alone, so a kept row counts as changed just when its
        // sort key differs.
        model->setSame([](const Trip& a, const Trip& b) { return a.minutes == b.minutes; });
        int keysWorkedOut = 0;
        model->setRole(GridRole::SortKey, [&](const Trip& t, const QString& title) {
            // Each request counts, whichever column it is for.
            ++keysWorkedOut;
            return title == kWait ? QVariant(t.minutes) : QVariant();
        });
        QList<Trip> before;
        // The minutes jump about (0, 37, 74 and so on, starting over at 500), so the sorted order
        // is far from the list's. Ids 500 apart share a value, which gives ties as well.
        for (int id = 0; id < 600; ++id)
            before.append({id, QStringLiteral("기사"), QStringLiteral("1"), (id * 37) % 500});
        model->setRecords(before);
        GridSortFilterProxy proxy(model);
        proxy.setSortableTitles({kWait});
        proxy.sort(model->columnOf(kWait));

        QList<Trip> after;
        for (const Trip& t : before)
            if (t.id % 15 != 7) // 40 go
                after.append(t);
        // Each insertion is further down than the last, so new trip i ends up exactly at row 14 *
        // i.
        for (int i = 0; i < 40; ++i) // 40 come, scattered
            after.insert(i * 14, {1000 + i, QStringLiteral("기사"), QStringLiteral("1"), i * 11});
        for (int i = 0; i < 5; ++i) // 5 wait longer
            after[i * 100].minutes = 900 + i;
        // Zeroed after the proxy's first sort, so that what is counted belongs to the refresh.
        keysWorkedOut = 0;
        model->setRecords(after);

        QList<Trip> expected = after;
        // The expected order is worked out apart from the proxy. It must be a stable sort: rows
        // with equal minutes keep their list order, and a plain sort would leave them in any
        // order.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Trip& a, const Trip& b) { return a.minutes < b.minutes; });
        QList<int> expectedIds;
        for (const Trip& t : expected)
            expectedIds.append(t.id);
        QCOMPARE(idsOf(proxy), expectedIds);
        // The 45 rows that came or changed, a few of them twice; not the 600.
        QVERIFY2(keysWorkedOut <= 2 * 45, qPrintable(QString::number(keysWorkedOut)));
    }

    void columnFilters() {
        QObject owner;
        ListGridModel<Trip>* model = tripGrid(&owner);
        model->setRecords(trips());
        GridSortFilterProxy proxy(model);
        const int driver = model->columnOf(kDriver);
        // Each driver comes once and in text order, though the list has 박기사 first and twice.
        QCOMPARE(proxy.columnValues(driver),
                 (QStringList{QStringLiteral("김기사"), QStringLiteral("박기사")}));
        proxy.setColumnFilter(driver, {QStringLiteral("박기사")});
        QCOMPARE(idsOf(proxy), (QList<int>{7, 12}));
        // The values are the shown texts, not the minutes behind them. They let 3 and 12 through,
        // and the driver filter still hides 3.
        proxy.setColumnFilter(model->columnOf(kWait),
                              {QStringLiteral("0:30"), QStringLiteral("0:09")});
        QCOMPARE(idsOf(proxy), (QList<int>{12}));
        // The filter holds across a new list.
        model->setRecords(trips());
        QCOMPARE(idsOf(proxy), (QList<int>{12}));
        // The waiting time filter stays in force, so trip 7 ("2:05") remains hidden.
        proxy.clearColumnFilter(driver);
        QCOMPARE(idsOf(proxy), (QList<int>{3, 12}));
        QVERIFY(!proxy.hasColumnFilter(driver));
        // The distinct values come from every row, not only the shown ones.
        QCOMPARE(proxy.columnValues(driver).size(), 2);
    }
};

class TestGridColumnLayout : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;

    // The last column has width 0 and is the one that layout() requires, so it also shows that a
    // zero width is kept.
    static QList<GridColumn> columns() {
        return {
            {kId, 60}, {kDriver, 75}, {kWait, 70}, {kArrival, 100}, {QStringLiteral("요금"), 0}};
    }
    // Gives the columns, the titles that must stay shown, then the settings key of the shown list
    // and the prefix of the width keys. The result is built right in the caller's variable, with
    // no copy made.
    GridColumnLayout layout() {
        return GridColumnLayout(
            columns(), {QStringLiteral("요금")},
            {QStringLiteral("selectedColumns"), QStringLiteral("columnWidths_")});
    }

private Q_SLOTS:
    // QtTest calls this before each test function. The file name is the same each time, so keys
    // left by an earlier test would be loaded by the next without the clear().
    void init() {
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("grid.ini")),
                                               QSettings::IniFormat);
        settings->clear();
    }

    void startsWithEveryColumnAndItsWidth() {
        GridColumnLayout l = layout();
        QCOMPARE(l.shown.value(), l.allTitles());
        QCOMPARE(l.widths.get(kDriver), 75.0);
        // The fallback of -1 tells a width of 0 from a missing one.
        QCOMPARE(l.widths.get(QStringLiteral("요금"), -1), 0.0);
    }

    // A choice takes the fixed order and keeps the required titles; moves are checked.
    void chooseAndMove() {
        GridColumnLayout l = layout();
        // Asked for wait then id, the layout gives id then wait, and adds the required fare column
        // that was not asked for.
        l.choose({kWait, kId});
        QCOMPARE(l.shown.value(), (QStringList{kId, kWait, QStringLiteral("요금")}));
        // The column at 0 is taken out and lands at position 2: id, wait, fare becomes wait, fare,
        // id.
        QVERIFY(l.move(0, 2));
        QCOMPARE(l.shown.value(), (QStringList{kWait, QStringLiteral("요금"), kId}));
        QSignalSpy changes(&l.shown, &RxBase::changed);
        // Moving to the same place, past the last position (2) or from a negative one is refused,
        // and a refused move must not signal a change.
        QVERIFY(!l.move(1, 1));
        QVERIFY(!l.move(0, 3));
        QVERIFY(!l.move(-1, 0));
        QCOMPARE(changes.size(), 0);
        // A new choice drops the dragged order.
        l.choose({kId, kWait});
        QCOMPARE(l.shown.value(), (QStringList{kId, kWait, QStringLiteral("요금")}));
    }

    // Every width is written (the 0 included) with the shown list, and read back; a "/" in a
    // title stays inside its key instead of opening a settings group.
    void savedAndLoaded() {
        GridColumnLayout l = layout();
        l.setWidth(kArrival, 140);
        // The id goes from the front to position 3, behind the arrival column, so the saved order
        // differs from the default.
        l.move(0, 3);
        l.save(*settings);
        // Writes the values out before a second QSettings opens the same file.
        settings->sync();
        // QSettings takes a "/" in a key as the start of a group, so an unencoded title would show
        // up here.
        QCOMPARE(settings->childGroups(), QStringList());
        // Five widths and the one list of shown titles.
        QCOMPARE(settings->allKeys().size(), 6);
        QCOMPARE(settings->value(QStringLiteral("columnWidths_도착/시도")), QVariant());
        QCOMPARE(settings->value(QStringLiteral("columnWidths_도착%2F시도")).toDouble(), 140.0);
        QCOMPARE(settings->value(QStringLiteral("columnWidths_요금")).toDouble(), 0.0);
        QCOMPARE(settings->value(QStringLiteral("columnWidths_담당기사")).toDouble(), 75.0);
        QCOMPARE(settings->value(QStringLiteral("selectedColumns")).toStringList(),
                 (QStringList{kDriver, kWait, kArrival, kId, QStringLiteral("요금")}));

        QSettings reread(settings->fileName(), QSettings::IniFormat);
        // Starts from the default widths and order, so it can equal the first layout only through
        // what load() read.
        GridColumnLayout fresh = layout();
        fresh.load(reread);
        QCOMPARE(fresh.widths.value(), l.widths.value());
        QCOMPARE(fresh.shown.value(), l.shown.value());
    }

    void settingsKeys_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << "출발지"
                               << "columnWidths_출발지";
        QTest::newRow("slash") << "출발/시도"
                               << "columnWidths_출발%2F시도";
        QTest::newRow("backslash") << "a\\b"
                                   << "columnWidths_a%5Cb";
        // Without encoding the percent sign, the title "a%2Fb" would get the same key as "a/b",
        // and the two columns would overwrite each other's width.
        QTest::newRow("percent, so that an encoded title stays apart") << "a%2Fb"
                                                                       << "columnWidths_a%252Fb";
    }
    void settingsKeys() {
        QFETCH(QString, title);
        QTEST(GridColumnLayout::settingsKey(QStringLiteral("columnWidths_"), title), "key");
    }

    // A stored list from another version: unknown titles go, repeats go, required ones come back.
    void aStoredListIsCleaned() {
        // The unknown title and the second wait go, the stored order of the rest stays, and the
        // required fare column is added at the end.
        settings->setValue(QStringLiteral("selectedColumns"),
                           QStringList{kWait, QStringLiteral("사라진열"), kWait, kId});
        // A width that is no number is passed over and the column keeps its own 70, while the 88
        // below replaces the 60 of the id column.
        settings->setValue(QStringLiteral("columnWidths_경과시간"), QStringLiteral("not a width"));
        settings->setValue(QStringLiteral("columnWidths_번호"), 88);
        GridColumnLayout l = layout();
        l.load(*settings);
        QCOMPARE(l.shown.value(), (QStringList{kWait, kId, QStringLiteral("요금")}));
        QCOMPARE(l.widths.get(kWait), 70.0);
        QCOMPARE(l.widths.get(kId), 88.0);
    }

    void withoutKeysNothingIsStored() {
        // Neither required titles nor settings keys are given, so choose() can leave a single
        // column, and save() and load() have nothing to write or read under.
        GridColumnLayout l(columns());
        l.save(*settings);
        l.choose({kId});
        QCOMPARE(settings->allKeys(), QStringList());
        // Placed under the key the other tests use: a layout without keys must not pick it up, so
        // the choice of the id column stays.
        settings->setValue(QStringLiteral("selectedColumns"), QStringList{kWait});
        l.load(*settings);
        QCOMPARE(l.shown.value(), QStringList{kId});
    }
};

DD_TEST(TestGridModel)
DD_TEST(TestGridColumnLayout)
#include "tst_gridmodel.moc"
