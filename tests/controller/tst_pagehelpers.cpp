/*
 * Checks three page helpers: a delayer that runs just the newest of several actions, the date
 * texts a page starts with, and the tab state that clears the photos when a detail tab other than
 * the photo tab is chosen. The tab tests put a counting fake into the shared Registry, where the
 * tab controller looks for it during setTabIndex. The Registry outlives a single test, so it is
 * emptied before each one; otherwise a fake left behind could be counted in the next.
 */
#include "TestMain.h"

#include "controller/DeBouncer.h"
#include "controller/PhotoClearing.h"
#include "orders/controller/DatePickerController.h"
#include "orders/controller/TabBarController.h"
#include "platform/Registry.h"

#include <QDate>
#include <QElapsedTimer>

namespace {
// Stands in for the photo controller.
class FakePhotos : public Controller, public PhotoClearing {
public:
    int clears = 0;
    void clearImages() override { ++clears; }
};
} // namespace

class TestPageHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Registry::instance().clear(); }

    void deBouncerRunsOnlyTheLastActionAfterTheQuietTime() {
        DeBouncer debouncer(500);
        QElapsedTimer clock;
        clock.start();
        QStringList ran;
        qint64 ranAt = -1;
        qint64 lastCallAt = -1;
        for (const char* name : {"first", "second", "third"}) {
            // The second and third call each follow after about 200 ms, inside the 500 ms quiet
            // time, so each must replace an action that is still waiting.
            if (lastCallAt >= 0)
                QTest::qWait(200);
            // Read just before run, so the gap checked at the end starts no later than the quiet
            // time does.
            lastCallAt = clock.elapsed();
            // The name is captured by value because the loop variable is gone when the action
            // runs; the other captures live until the test ends.
            debouncer.run([&, name] {
                ran << QString::fromLatin1(name);
                ranAt = clock.elapsed();
            });
        }
        QVERIFY(ran.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!ran.isEmpty(), 2000);
        QTest::qWait(700); // nothing else may come
        QCOMPARE(ran, QStringList{QStringLiteral("third")});
        // Never before the quiet time; how late a loaded machine runs it is not this test's to say.
        QVERIFY2(ranAt - lastCallAt >= 500, qPrintable(QString::number(ranAt - lastCallAt)));
        QVERIFY(!debouncer.isPending());
    }

    void deBouncerCanBeRunAgainFromItsAction() {
        DeBouncer debouncer(50);
        int runs = 0;
        // Captured by reference so the action can hand itself in again. The count goes 1, 2, 3,
        // and the third run asks for no other.
        std::function<void()> again = [&] {
            if (++runs < 3)
                debouncer.run(again);
        };
        debouncer.run(again);
        QTRY_COMPARE(runs, 3);
        // More than twice the 50 ms delay, so an unwanted fourth run would show in the count.
        QTest::qWait(120);
        QCOMPARE(runs, 3);
    }

    void datePickerStartsOnToday() {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        DatePickerController dates;
        QCOMPARE(dates.startDate(), today);
        QCOMPARE(dates.endDate(), today);
        QCOMPARE(dates.deletionStartDate(), today);
        QCOMPARE(dates.deletionEndDate(), today);
        dates.startDate.set(QStringLiteral("2024-01-31"));
        QCOMPARE(dates.endDate(), today); // four independent texts
        QCOMPARE(dates.deletionStartDate(), today);
    }

    void tabBarStartsOnTheFirstTabs() {
        TabBarController tabs;
        QCOMPARE(tabs.detailTabIndex(), 0);
        QCOMPARE(tabs.lookupTabIndex(), 0);
    }

    void setTabIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("detail");
        QTest::addColumn<int>("lookup");
        QTest::addColumn<int>("clears");
        // Index 2 keeps the photos under type 1. The lookup row has the same index under type 2
        // and clears nothing either, as type 2 moves the other tab.
        QTest::newRow("photo tab keeps the photos") << 2 << 1 << 2 << 0 << 0;
        QTest::newRow("first detail tab clears") << 0 << 1 << 0 << 0 << 1;
        QTest::newRow("second detail tab clears") << 1 << 1 << 1 << 0 << 1;
        QTest::newRow("fourth detail tab clears") << 3 << 1 << 3 << 0 << 1;
        QTest::newRow("lookup tab") << 2 << 2 << 0 << 2 << 0;
        QTest::newRow("other type ignored") << 1 << 3 << 0 << 0 << 0;
        QTest::newRow("type 0 ignored") << 1 << 0 << 0 << 0 << 0;
    }
    void setTabIndex() {
        QFETCH(int, index);
        QFETCH(int, type);
        QFETCH(int, detail);
        QFETCH(int, lookup);
        QFETCH(int, clears);
        auto* photos = Registry::instance().put<FakePhotos>(std::make_unique<FakePhotos>());
        auto* tabs = Registry::instance().put<TabBarController>();
        tabs->setTabIndex(index, type);
        QCOMPARE(tabs->detailTabIndex(), detail);
        QCOMPARE(tabs->lookupTabIndex(), lookup);
        QCOMPARE(photos->clears, clears);
    }

    void leavingThePhotoTabClearsEveryTime() {
        auto* photos = Registry::instance().put<FakePhotos>(std::make_unique<FakePhotos>());
        TabBarController tabs;
        tabs.setTabIndex(2, 1);
        tabs.setTabIndex(0, 1);
        // Choosing tab 0 while it is already chosen clears again: the count follows the calls, not
        // the changes of tab, hence 2.
        tabs.setTabIndex(0, 1);
        QCOMPARE(photos->clears, 2);
        tabs.setTabIndex(2, 1);
        tabs.reSetTabInfo();
        QCOMPARE(tabs.detailTabIndex(), 0);
    }

    void withoutAPhotoControllerNothingIsCreated() {
        bool created = false;
        // Registers a maker without running it. The flag would turn true if setTabIndex asked the
        // Registry to build the controller just to clear it.
        Registry::instance().lazyPut<FakePhotos>([&] {
            created = true;
            return std::make_unique<FakePhotos>();
        });
        TabBarController tabs;
        tabs.setTabIndex(1, 1); // a photo controller not yet made holds no photos
        QCOMPARE(tabs.detailTabIndex(), 1);
        QVERIFY(!created);
        Registry::instance().clear();
        tabs.setTabIndex(0, 1); // none registered at all
        QCOMPARE(tabs.detailTabIndex(), 0);
    }
};

DD_TEST(TestPageHelpers)
#include "tst_pagehelpers.moc"
