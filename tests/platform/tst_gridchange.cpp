#include "PoolHeldBusy.h"
#include "TestMain.h"

#include "platform/GridModel.h"

#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <memory>

namespace {

struct Entry {
    int id = 0;
    QString value;
    bool operator==(const Entry&) const = default;
};

// "1a 2b" is the entry 1 with "a", then the entry 2 with "b".
QList<Entry> entries(const QString& text) {
    QList<Entry> out;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        out.append({word.chopped(1).toInt(), word.right(1)});
    return out;
}

QString textOf(const QList<Entry>& list) {
    QStringList words;
    for (const Entry& e : list)
        words.append(QString::number(e.id) + e.value);
    return words.join(u' ');
}

// `count` entries numbered from 1, each with "a", where every third one is left out (`gaps`) or,
// when `fresh`, followed by a new entry numbered 1000 more: changes scattered over many runs.
QString scattered(int count, bool gaps, bool fresh) {
    QStringList words;
    for (int i = 1; i <= count; ++i) {
        if (!(gaps && i % 3 == 0))
            words.append(QStringLiteral("%1a").arg(i));
        if (fresh && i % 3 == 1)
            words.append(QStringLiteral("%1n").arg(1000 + i));
    }
    return words.join(u' ');
}

// `count` entries numbered from 1, each with "a"; backwards when `reversed`.
QString numbered(int count, bool reversed) {
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words.append(QStringLiteral("%1a").arg(reversed ? count + 1 - i : i));
    return words.join(u' ');
}

ListGridModel<Entry>* entryGrid(QObject* parent, bool keyed = true) {
    auto* model = new ListGridModel<Entry>(
        {GridColumn{QStringLiteral("번호")}, GridColumn{QStringLiteral("값")}}, parent);
    model->setText([](const Entry& e, const QString& title) {
        return title == u"값" ? e.value : QString::number(e.id);
    });
    if (keyed)
        model->setRowId([](const Entry& e) { return e.id; });
    return model;
}

// The row signals of a model, written down in the order they came: "-first..last" removed,
// "m from>to" moved, "L" one layout change, "+first..last" inserted, "~first..last" changed,
// "R" reset.
class SignalLog : public QObject {
public:
    explicit SignalLog(QAbstractItemModel* model) {
        using M = QAbstractItemModel;
        connect(model, &M::rowsRemoved, this, [this](const QModelIndex&, int a, int b) {
            add(QStringLiteral("-%1..%2").arg(a).arg(b));
        });
        connect(model, &M::rowsInserted, this, [this](const QModelIndex&, int a, int b) {
            add(QStringLiteral("+%1..%2").arg(a).arg(b));
        });
        connect(model, &M::rowsMoved, this,
                [this](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                    add(QStringLiteral("m%1>%2").arg(a).arg(to));
                });
        connect(model, &M::layoutChanged, this, [this] { add(QStringLiteral("L")); });
        connect(model, &M::modelReset, this, [this] { add(QStringLiteral("R")); });
        connect(model, &M::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            add(QStringLiteral("~%1..%2").arg(a.row()).arg(b.row()));
        });
    }
    QString text() const { return m_log.join(u' '); }
    int count(QChar kind) const {
        return int(std::count_if(m_log.cbegin(), m_log.cend(),
                                 [kind](const QString& s) { return s.startsWith(kind); }));
    }
    void clear() { m_log.clear(); }

private:
    void add(const QString& s) { m_log.append(s); }
    QStringList m_log;
};

QString shownText(const ListGridModel<Entry>& model) {
    QStringList words;
    for (int row = 0; row < model.rowCount(); ++row)
        words.append(model.cellText(row, 0) + model.cellText(row, 1));
    return words.join(u' ');
}

} // namespace

class TestGridChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new list by key: exactly the rows that went, moved, came and changed, then the grid shows
    // the new list (checked row by row and by Qt's model tester along the way).
    void aNewListTellsWhatChanged_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("signals");
        QTest::newRow("the same list") << "1a 2b 3c"
                                       << "1a 2b 3c"
                                       << "";
        QTest::newRow("one value") << "1a 2b 3c"
                                   << "1a 2x 3c"
                                   << "~1..1";
        QTest::newRow("adjacent values in one signal") << "1a 2b 3c 4d"
                                                       << "1x 2y 3c 4z"
                                                       << "~0..1 ~3..3";
        QTest::newRow("one went") << "1a 2b 3c"
                                  << "1a 3c"
                                  << "-1..1";
        QTest::newRow("one came on top") << "1a 2b"
                                         << "0z 1a 2b"
                                         << "+0..0";
        QTest::newRow("came and went, bottom removal first") << "1a 2b 3c 4d"
                                                             << "5e 1a 3c 6f"
                                                             << "-3..3 -1..1 +0..0 +3..3";
        QTest::newRow("one moved down, the rest stay") << "1a 2b 3c 4d"
                                                       << "2b 3c 4d 1a"
                                                       << "m0>4";
        QTest::newRow("one moved up and changed") << "1a 2b 3c"
                                                  << "3x 1a 2b"
                                                  << "m2>0 ~0..0";
        QTest::newRow("moves, removals and insertions together") << "1a 2b 3c 4d 5e"
                                                                 << "4d 9i 2b 1a 5x"
                                                                 << "-2..2 m2>0 m2>1 +1..1 ~4..4";
        QTest::newRow("repeated keys pair in order") << "1a 1b 2c"
                                                     << "1a 2c 1b"
                                                     << "m2>1";
        QTest::newRow("from nothing") << ""
                                      << "1a 2b"
                                      << "+0..1";
        QTest::newRow("to nothing") << "1a 2b"
                                    << ""
                                    << "-0..1";
        QTest::newRow("many moves: one layout change")
            << numbered(GridChange::kMostMoves + 8, false)
            << numbered(GridChange::kMostMoves + 8, true) << "L";
        // Runs beyond kMostRuns are gathered: the same rows go and come, each side in one run.
        const int many = 3 * GridChange::kMostRuns + 3; // a third of them: one run too many
        QTest::newRow("many scattered removals: gathered, then one run")
            << scattered(many, false, false) << scattered(many, true, false)
            << QStringLiteral("L -%1..%2").arg(many - many / 3).arg(many - 1);
        QTest::newRow("many scattered insertions: one run, then placed")
            << scattered(many, false, false) << scattered(many, false, true)
            << QStringLiteral("+%1..%2 L").arg(many).arg(many + many / 3 - 1);
        QTest::newRow("many scattered both ways, with a change")
            << scattered(many, false, false)
            << scattered(many, true, true).replace(QStringLiteral(" 2a "), QStringLiteral(" 2x "))
            << QStringLiteral("L -%1..%2 +%1..%3 L ~2..2")
                   .arg(many - many / 3)
                   .arg(many - 1)
                   .arg(many - many / 3 + many / 3 - 1);
    }
    void aNewListTellsWhatChanged() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QObject owner;
        ListGridModel<Entry>* model = entryGrid(&owner);
        model->setRecords(entries(before));
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        SignalLog log(model);
        model->setRecords(entries(after));
        QTEST(log.text(), "signals");
        QCOMPARE(shownText(*model), textOf(entries(after)));
    }

    // The figures a desk refresh is held to, on 10,000 rows: 1 % changed gives dataChanged for
    // those rows only; 100 in and 100 out give exactly those insertions and removals.
    void aRefreshOfTenThousandRows() {
        QList<Entry> rows;
        for (int i = 0; i < 10000; ++i)
            rows.append({i, QStringLiteral("a")});
        QObject owner;
        ListGridModel<Entry>* model = entryGrid(&owner);
        model->setRecords(rows);
        SignalLog log(model);
        int changedRows = 0;
        connect(model, &QAbstractItemModel::dataChanged, &owner,
                [&](const QModelIndex& a, const QModelIndex& b) {
                    changedRows += b.row() - a.row() + 1;
                    QCOMPARE(a.column(), 0);
                    QCOMPARE(b.column(), 1);
                });

        QList<Entry> changed = rows;
        for (int i = 0; i < 10000; i += 100)
            changed[i].value = QStringLiteral("b");
        model->setRecords(changed);
        QCOMPARE(changedRows, 100);
        QCOMPARE(log.count(u'~'), 100);
        QCOMPARE(int(log.text().count(u'~')), int(log.text().split(u' ').size()));

        log.clear();
        changedRows = 0;
        QList<Entry> turned;
        for (int i = 0; i < 10000; ++i)
            if (i % 100 != 50)
                turned.append(changed.at(i));
        for (int i = 0; i < 100; ++i)
            turned.insert(i * 99, {20000 + i, QStringLiteral("n")});
        int inserted = 0;
        int removed = 0;
        connect(model, &QAbstractItemModel::rowsInserted, &owner,
                [&](const QModelIndex&, int a, int b) { inserted += b - a + 1; });
        connect(model, &QAbstractItemModel::rowsRemoved, &owner,
                [&](const QModelIndex&, int a, int b) { removed += b - a + 1; });
        model->setRecords(turned);
        QCOMPARE(inserted, 100);
        QCOMPARE(removed, 100);
        QCOMPARE(changedRows, 0);
        // Scattered over 200 runs, they are gathered: one run each way between two layouts.
        QCOMPARE(log.count(u'-'), 1);
        QCOMPARE(log.count(u'+'), 1);
        QCOMPARE(log.count(u'm') + log.count(u'R'), 0);
        QCOMPARE(model->records(), turned);
        QCOMPARE(model->rowOfId(20050), 50 * 99);
    }

    // A grid without ids knows its rows by place: a longer list adds at the end.
    void withoutIdsRowsAreTheirPlaces() {
        QObject owner;
        ListGridModel<Entry>* model = entryGrid(&owner, false);
        model->setRecords(entries(QStringLiteral("1a 2b")));
        SignalLog log(model);
        model->setRecords(entries(QStringLiteral("2b 2b 3c")));
        QCOMPARE(log.text(), QStringLiteral("+2..2 ~0..0"));
        QCOMPARE(shownText(*model), QStringLiteral("2b 2b 3c"));
    }

    // Worked out on the pool: the newest call is shown; an older one that comes back later, or a
    // change made meanwhile, wins over nothing it should not.
    void offThreadTheNewestListWins() {
        QObject owner;
        ListGridModel<Entry>* model = entryGrid(&owner);
        model->setRecords(entries(QStringLiteral("1a 2b")));
        // The pool is held busy until both calls are made, or a quick pool could finish the older
        // one before the newer is asked for (then it rightly wins for its moment).
        QCoro::Task<bool> older, newer;
        {
            PoolHeldBusy held;
            older = model->setRecordsOffThread(entries(QStringLiteral("1x")));
            newer = model->setRecordsOffThread(entries(QStringLiteral("3c 1a")));
        }
        QVERIFY(!await(std::move(older)));
        QVERIFY(await(std::move(newer)));
        QCOMPARE(shownText(*model), QStringLiteral("3c 1a"));

        // A list set directly while the pool works overtakes the one on its way.
        QCoro::Task<bool> overtaken;
        {
            PoolHeldBusy held;
            overtaken = model->setRecordsOffThread(entries(QStringLiteral("9z")));
            model->setRecords(entries(QStringLiteral("4d")));
        }
        QVERIFY(!await(std::move(overtaken)));
        QCOMPARE(shownText(*model), QStringLiteral("4d"));
    }

    // The model goes while its change is worked out: nothing is applied and nothing crashes.
    void aModelThatGoesDropsItsPendingChange() {
        auto* model = entryGrid(nullptr);
        QList<Entry> many;
        for (int i = 0; i < 20000; ++i)
            many.append({i, QStringLiteral("a")});
        QCoro::Task<bool> pending;
        {
            // Work that ended before the call got to wait for it would be applied at once.
            PoolHeldBusy held;
            pending = model->setRecordsOffThread(many);
            delete model;
        }
        QVERIFY(!await(std::move(pending)));
    }
};

DD_TEST(TestGridChange)

#include "tst_gridchange.moc"
