/*
 * Checks how a grid column filters its rows: first how a column's kind (number, date, time or
 * text) is told from its cell texts, then which rows pass the conditions built on that kind. Five
 * fixed calls go into a ListGridModel, a GridSortFilterProxy on top of it gets the filters, and
 * the ids still readable through the proxy are compared with the expected list. The kind is set on
 * a filter before it goes to the proxy, because the same text compares differently as a number, a
 * day or plain text.
 */
#include "TestMain.h"

#include "platform/GridFilter.h"
#include "platform/GridModel.h"
#include "platform/GridSortFilterProxy.h"

namespace {

// The id is the row's key and appears in no column. The other fields are cell texts, so numbers,
// days and times have to be read back out of text by the filter.
struct Call {
    int id = 0;
    QString place;
    QString fare;
    QString day;
    QString taken;
    QString waited;
};

const QString kPlace = QStringLiteral("출발지");
const QString kFare = QStringLiteral("요금");
const QString kDay = QStringLiteral("운행날짜");
const QString kTaken = QStringLiteral("접수날짜");
const QString kWaited = QStringLiteral("경과시간");

// Five calls whose texts look as the desk shows them: places, fares with separators (one
// missing), days, "MM-dd HH:mm" moments and waiting times past a day.
QList<Call> filterCalls() {
    // Calls 2 and 3 were taken at 23:59 and at 00:00 of the next day, so a bound of "12-15" has to
    // cut exactly at midnight.
    return {{1, QStringLiteral("서울역"), QStringLiteral("12,000"), QStringLiteral("2026-12-13"),
             QStringLiteral("12-13 08:00"), QStringLiteral("00:05")},
            {2, QStringLiteral("강남역"), QStringLiteral("8,500"), QStringLiteral("2026-12-14"),
             QStringLiteral("12-14 23:59"), QStringLiteral("00:30")},
            {3, QStringLiteral("서울 시청"), QStringLiteral("25,000"), QStringLiteral("2026-12-15"),
             QStringLiteral("12-15 00:00"), QStringLiteral("125:00")},
            {4, QStringLiteral("인천공항"), QString(), QStringLiteral("2026-12-15"),
             QStringLiteral("12-15 09:30"), QString()},
            {5, QStringLiteral("PANGYO역"), QStringLiteral("100"), QStringLiteral("2026-12-16"),
             QStringLiteral("12-16 12:00"), QStringLiteral("02:30")}};
}

ListGridModel<Call>* callGrid(QObject* parent) {
    auto* model = new ListGridModel<Call>(
        GridColumn::list({kPlace, kFare, kDay, kTaken, kWaited}, {}), parent);
    // A title that matches none of the first four falls through to the waiting time, so a new
    // column needs its own branch here.
    model->setText([](const Call& c, const QString& title) {
        return title == kPlace   ? c.place
               : title == kFare  ? c.fare
               : title == kDay   ? c.day
               : title == kTaken ? c.taken
                                 : c.waited;
    });
    model->setRowId([](const Call& c) { return QVariant(c.id); });
    model->setRecords(filterCalls());
    return model;
}

// Reads the ids through the model interface, so the same helper sees a proxy's rows after
// filtering, in the proxy's order.
QList<int> shownCallIds(const QAbstractItemModel& m) {
    QList<int> ids;
    for (int row = 0; row < m.rowCount(); ++row)
        ids.append(m.index(row, 0).data(GridRole::RowId).toInt());
    return ids;
}

} // namespace

// The test table below has columns of this type, and the macro specializes a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GridCondition)

class TestGridFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aColumnsKindComesFromItsTexts_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("kind");
        const auto k = [](GridValueKind kind) { return int(kind); };
        // The empty text has no say in the kind: the three fares around it still make the column a
        // number.
        QTest::newRow("fares") << QStringList{"12,000", "8,500", "", "100"}
                               << k(GridValueKind::Number);
        QTest::newRow("distances") << QStringList{"12.5", "3"} << k(GridValueKind::Number);
        QTest::newRow("days") << QStringList{"2026-12-14", "2026-12-15"} << k(GridValueKind::Date);
        QTest::newRow("moments") << QStringList{"12-15 09:30", ""} << k(GridValueKind::Date);
        QTest::newRow("seconds") << QStringList{"2026-12-15 09:30:00"} << k(GridValueKind::Date);
        // Hours may run past 24, as a wait of "125:00" is a length of time and not a time of day.
        QTest::newRow("waits") << QStringList{"00:05", "125:00"} << k(GridValueKind::Time);
        QTest::newRow("phones") << QStringList{"010-1234-5678"} << k(GridValueKind::Text);
        // One text that is no number is enough to make the whole column text.
        QTest::newRow("mixed") << QStringList{"12", "서울역"} << k(GridValueKind::Text);
        QTest::newRow("blank") << QStringList{"", " "} << k(GridValueKind::Text);
    }
    void aColumnsKindComesFromItsTexts() {
        QFETCH(QStringList, texts);
        QFETCH(int, kind);
        QCOMPARE(int(GridAdvancedFilter::kindOf(texts)), kind);
    }

    // (column, conditions, and/or) -> the rows the proxy shows.
    void conditionsKeepTheirRows_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<GridCondition>("first");
        QTest::addColumn<GridCondition>("second");
        QTest::addColumn<bool>("matchAll");
        QTest::addColumn<QList<int>>("shown");
        using Op = GridOperator;
        // The upper bound matters to Between alone; left out, it is an empty text.
        const auto c = [](Op op, const char* value, const char* upper = "") {
            return GridCondition{op, QString::fromUtf8(value), QString::fromUtf8(upper)};
        };
        // A condition left as constructed asks nothing, so "and" with it gives the rows of the
        // first condition.
        const GridCondition none;
        QTest::newRow("contains") << kPlace << c(Op::Contains, "서울") << none << true
                                  << QList<int>{1, 3};
        QTest::newRow("contains ignores case")
            << kPlace << c(Op::Contains, "pangyo") << none << true << QList<int>{5};
        QTest::newRow("does not contain")
            << kPlace << c(Op::NotContains, "역") << none << true << QList<int>{3, 4};
        QTest::newRow("equals") << kPlace << c(Op::Equals, "강남역") << none << true
                                << QList<int>{2};
        QTest::newRow("equals the whole text")
            << kPlace << c(Op::Equals, "강남") << none << true << QList<int>{};
        QTest::newRow("does not equal")
            << kPlace << c(Op::NotEquals, "강남역") << none << true << QList<int>{1, 3, 4, 5};
        QTest::newRow("starts with")
            << kPlace << c(Op::StartsWith, "서울") << none << true << QList<int>{1, 3};
        QTest::newRow("does not start with")
            << kPlace << c(Op::NotStartsWith, "서울") << none << true << QList<int>{2, 4, 5};
        // "역" is in 1, 2 and 5; call 1 starts with "서울" and drops out, which leaves 2 and 5.
        QTest::newRow("and") << kPlace << c(Op::Contains, "역") << c(Op::NotStartsWith, "서울")
                             << true << QList<int>{2, 5};
        QTest::newRow("or") << kPlace << c(Op::StartsWith, "서울") << c(Op::Equals, "인천공항")
                            << false << QList<int>{1, 3, 4};
        // A condition with an empty value counts as not set. Taken literally, each text contains
        // "", and "or" would let all five calls through.
        QTest::newRow("only the second set")
            << kPlace << c(Op::Contains, "") << c(Op::Equals, "강남역") << false << QList<int>{2};
        // 12000 and 25000 are above 10000. Compared as text, "8,500" would pass too, since "8"
        // sorts after "1".
        QTest::newRow("greater by value, not as text")
            << kFare << c(Op::Greater, "10000") << none << true << QList<int>{1, 3};
        // The typed separator is dropped as in the cells: 8500 and 100 are below 10000. Call 4 has
        // no fare and must not count as 0.
        QTest::newRow("less, typed with a separator; no fare fails")
            << kFare << c(Op::Less, "10,000") << none << true << QList<int>{2, 5};
        QTest::newRow("between includes both bounds")
            << kFare << c(Op::Between, "100", "12,000") << none << true << QList<int>{1, 2, 5};
        QTest::newRow("before a day")
            << kDay << c(Op::Less, "2026-12-15") << none << true << QList<int>{1, 2};
        QTest::newRow("after a day")
            << kDay << c(Op::Greater, "2026-12-14") << none << true << QList<int>{3, 4, 5};
        QTest::newRow("between two days") << kDay << c(Op::Between, "2026-12-14", "2026-12-15")
                                          << none << true << QList<int>{2, 3, 4};
        // A bound without a time means the start of that day: "12-14 23:59" is before it, "12-15
        // 00:00" is not.
        QTest::newRow("before a day of moments")
            << kTaken << c(Op::Less, "12-15") << none << true << QList<int>{1, 2};
        QTest::newRow("between two moments")
            << kTaken << c(Op::Between, "12-15 00:00", "12-15 09:30") << none << true
            << QList<int>{3, 4};
        // 30 minutes, 125 hours and 2:30 are longer than 29 minutes; the 5 minutes of call 1 and
        // the empty wait of call 4 fail.
        QTest::newRow("waited longer, past a day")
            << kWaited << c(Op::Greater, "00:29") << none << true << QList<int>{2, 3, 5};
        QTest::newRow("waited between")
            << kWaited << c(Op::Between, "00:30", "03:00") << none << true << QList<int>{2, 5};
        QTest::newRow("a between without its upper bound filters nothing")
            << kDay << c(Op::Between, "2026-12-14") << none << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("a half-typed day filters nothing")
            << kDay << c(Op::Less, "2026-1") << none << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("a day and a range of days")
            << kDay << c(Op::Greater, "2026-12-13") << c(Op::Less, "2026-12-16") << true
            << QList<int>{2, 3, 4};
    }
    void conditionsKeepTheirRows() {
        QFETCH(QString, column);
        QFETCH(GridCondition, first);
        QFETCH(GridCondition, second);
        QFETCH(bool, matchAll);
        QObject owner;
        ListGridModel<Call>* model = callGrid(&owner);
        // Declared after the owner, so the proxy is destroyed before the model it reads from.
        GridSortFilterProxy proxy(model);
        const int at = model->columnOf(column);
        GridAdvancedFilter filter;
        // The kind comes from the column's own texts, so these rows also depend on kindOf()
        // choosing right.
        filter.kind = GridAdvancedFilter::kindOf(proxy.columnValues(at));
        filter.first = first;
        filter.second = second;
        filter.matchAll = matchAll;
        proxy.setColumnConditions(at, filter);
        QTEST(shownCallIds(proxy), "shown");
        // The proxy's answer must agree with the filter's own isActive(), also where no row was
        // hidden.
        QCOMPARE(proxy.hasColumnFilter(at), filter.isActive());
    }

    // The value list and the conditions of a column, and those of several columns, must all pass;
    // clearing a column lifts both of its filters and the filters survive new rows.
    void conditionsBesideTheValueList() {
        QObject owner;
        ListGridModel<Call>* model = callGrid(&owner);
        GridSortFilterProxy proxy(model);
        const int place = model->columnOf(kPlace);
        const int day = model->columnOf(kDay);
        // The list lets 1, 2 and 3 through and the condition below 1, 2 and 5, so both together
        // leave 1 and 2.
        proxy.setColumnFilter(place, {QStringLiteral("서울역"), QStringLiteral("서울 시청"),
                                      QStringLiteral("강남역")});
        GridAdvancedFilter ends;
        ends.first = {GridOperator::Contains, QStringLiteral("역"), {}};
        proxy.setColumnConditions(place, ends);
        QCOMPARE(shownCallIds(proxy), (QList<int>{1, 2}));
        GridAdvancedFilter days;
        // Set by hand here, since this filter is not built from the column's values.
        days.kind = GridValueKind::Date;
        days.first = {GridOperator::Greater, QStringLiteral("2026-12-13"), {}};
        proxy.setColumnConditions(day, days);
        QCOMPARE(shownCallIds(proxy), (QList<int>{2}));
        QCOMPARE(proxy.filteredColumns(), (QSet<int>{place, day}));
        // The filters belong to the proxy, so handing the model its list again must not lift them.
        model->setRecords(filterCalls());
        QCOMPARE(shownCallIds(proxy), (QList<int>{2}));

        // With the place free again, only the day condition is left: calls 2 to 5 are after
        // 2026-12-13.
        proxy.clearColumnFilter(place);
        QVERIFY(!proxy.hasColumnFilter(place));
        QVERIFY(!proxy.columnConditions(place));
        QCOMPARE(shownCallIds(proxy), (QList<int>{2, 3, 4, 5}));
        // An inactive filter lifts the column's conditions.
        proxy.setColumnConditions(day, GridAdvancedFilter{});
        QCOMPARE(shownCallIds(proxy), (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY(proxy.filteredColumns().isEmpty());
    }
};

DD_TEST(TestGridFilter)
#include "tst_gridfilter.moc"
