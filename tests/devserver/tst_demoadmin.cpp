/*
 * Runs the administrator's controllers against the demo server and checks that what one view
 * changes shows up in the others. The server and its data are started once for the class, while
 * settings and controllers are new for each test, so a deletion made in one test still holds in
 * those after it.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "employees/controller/DelayTimeController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Registry.h"

#include <QSet>
#include <memory>

// The administrator pages on the demo server: the overview of a period, orders deleted for good
// (the desk no longer gets them), and the delay minutes kept between loads.
class TestDemoAdministration : public DemoServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

    static QSet<int> idsIn(const RxList<GetInfo>& orders) {
        QSet<int> ids;
        for (const GetInfo& o : orders)
            ids.insert(o.regi_id);
        return ids;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() {
        // The settings come before the controllers because a controller may query the server as
        // soon as it is created, as DelayTimeController does below.
        configureForDemo(server.baseUrl());
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
    }
    void cleanup() { Registry::instance().clear(); }

    void overviewHasRequestedToCompletedOrdersOfThePeriod() {
        const QString from = QDate::currentDate().addDays(-4).toString(Qt::ISODate);
        const QString to = DatePickerController::today();
        QVERIFY(await(list->fetchDataForAdmin(from, to)));
        QVERIFY(!list->infoListForAdmin.isEmpty());
        // The levels are compared as texts, which matches their numeric order only while they have
        // one digit: "10" would also pass as lying between "1" and "4".
        for (const GetInfo& o : list->infoListForAdmin)
            QVERIFY2(o.regi_level >= u"1" && o.regi_level <= u"4", qPrintable(o.regi_level));
        list->calculateSummaries();
        int counted = 0;
        // The company totals have to add up to the size of the list, so an order left out of the
        // summaries or counted twice shows here.
        for (const CompanySummary& s : list->companySummaries)
            counted += s.total().count;
        QCOMPARE(counted, list->infoListForAdmin.size());
    }

    void deletedOrdersAreGoneFromTheDeskToo() {
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->deletionStartDate.set(QDate::currentDate().addDays(-4).toString(Qt::ISODate));
        // Both start dates are the same, so an order missing from the desk later is not simply
        // outside its period.
        dates->startDate.set(dates->deletionStartDate());
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        // Guards the access to index 2 below.
        QVERIFY(list->filteredInfoListForDelete.size() > 3);
        // These are copies, because the list they come from changes with the deletion while their
        // ids are still needed.
        const GetInfo first = list->filteredInfoListForDelete.at(0);
        const GetInfo second = list->filteredInfoListForDelete.at(2);
        list->setRowChecked(first.regi_id, true);
        list->setRowChecked(second.regi_id, true);
        QVERIFY(await(list->deleteCheckedOrders()).isDone());
        QVERIFY(!idsIn(list->infoListForDelete).contains(first.regi_id));
        QVERIFY(!idsIn(list->infoListForDelete).contains(second.regi_id));

        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // Without this, an empty desk list would pass the two checks that follow.
        QVERIFY(!list->infoList.isEmpty());
        QVERIFY(!idsIn(list->infoList).contains(first.regi_id));
        QVERIFY(!idsIn(list->infoList).contains(second.regi_id));
    }

    void delayMinutesAreKept() {
        auto* delays = Registry::instance().put<DelayTimeController>();
        // Nothing here asks for the load: creating the controller starts it, and QTRY_VERIFY keeps
        // the event loop running until the rows arrive or its time runs out.
        QTRY_VERIFY(!delays->delayTimes.isEmpty());
        const int last = int(delays->delayTimes.size()) - 1;
        delays->setDelayText(last, QStringLiteral("42"));
        QVERIFY(await(delays->saveDelayTimes()).isDone());
        // Dropping the controller discards its local values, so the 42 read at the end has to come
        // from the server. The old pointer is dead from here until the next line replaces it.
        Registry::instance().remove<DelayTimeController>();
        delays = Registry::instance().put<DelayTimeController>();
        QTRY_VERIFY(!delays->delayTimes.isEmpty());
        QCOMPARE(delays->delayTimes.at(last).delay, 42);
    }
};

DD_TEST(TestDemoAdministration)
#include "tst_demoadmin.moc"
