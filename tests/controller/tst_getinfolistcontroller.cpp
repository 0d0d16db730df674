/*
 * Runs the order desk's list controller against a fake server, then checks the grid rows built
 * from its lists. The first class sets a reply, awaits a fetch or drives ticks by hand, and
 * compares the controller's lists, selection and countdown, the requests the server recorded and
 * the editor's state. The second class needs no server: it hands orders straight to the controller
 * under a fixed clock and reads cells by column title and role. Controllers live in the shared
 * registry and preferences in QSettings, so both are reset around every test, the settings before
 * the list controller is created.
 */
#include "FieldRefreshRows.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "PoolHeldBusy.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/LoginController.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/GridSortFilterProxy.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

using namespace OrderPaths;
using OrderFixtures::idsOf;
using OrderFixtures::listReply;

namespace {
// A complete order as the server sends it: the id is a number, every other value a text, even
// distances and fare. Orders made here differ in id and level alone, so a test changes the one
// field it is about and can put any difference down to that field.
QJsonObject order(int id, const QString& level = QStringLiteral("2")) {
    return QJsonObject{{QStringLiteral("regi_id"), id},
                       {QStringLiteral("regi_date"), QStringLiteral("2024-03-01")},
                       {QStringLiteral("regi_level"), level},
                       {QStringLiteral("regi_type"), QStringLiteral("차량탁송")},
                       {QStringLiteral("regi_name"), QStringLiteral("홍길동")},
                       {QStringLiteral("regi_company"), QStringLiteral("한빛렌터카")},
                       {QStringLiteral("regi_company_branch"), QStringLiteral("강남지점")},
                       {QStringLiteral("regi_car_num"), QStringLiteral("12가3456")},
                       {QStringLiteral("regi_d_address"), QStringLiteral("서울 강남구")},
                       {QStringLiteral("regi_a_address"), QStringLiteral("경기 성남시")},
                       {QStringLiteral("regi_depart_km"), QStringLiteral("1200")},
                       {QStringLiteral("regi_arrive_km"), QStringLiteral("1250")},
                       {QStringLiteral("regi_pay"), QStringLiteral("30000")},
                       {QStringLiteral("user_name"), QStringLiteral("강민석")},
                       {QStringLiteral("company_id"), QStringLiteral("10")}};
}

// Orders with the ids given, in that order.
QByteArray replyOf(const QList<int>& ids) {
    QJsonArray rows;
    for (int id : ids)
        rows.append(order(id));
    return listReply(rows);
}

// Goes through the same JSON as the server replies, so lists handed over directly hold the same
// field values as fetched ones.
GetInfo info(int id, const QString& level = QStringLiteral("2")) {
    return GetInfo::fromJson(order(id, level));
}
} // namespace

// Covers fetching, the countdown, selection, the editor's refresh, searching and column
// preferences. Each test starts with an empty settings store and newly created controllers, so
// nothing chosen or saved in one test reaches the next.
class TestGetInfoListController : public ServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

    // Selecting or reloading an order makes the editor ask this path with the order's id, so the
    // count tells how often the editor was loaded. The server's record grows through a test: a
    // first selection gives 1, and one reload after it gives 2, not 1 again.
    int additionalRequestsFor(int id) const {
        int n = 0;
        for (const RecordedRequest& r : server.requestsTo(kAdditional))
            n += r.formValue(QStringLiteral("regiId")) == QString::number(id);
        return n;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        // Has to come before the list controller is created, since that reads the stored columns
        // and widths when it starts; leftovers from an earlier test would change its column order.
        QSettings().clear();
        // A refusal will do as the standing answer: the tests count these requests and take the
        // order's fields from the list reply.
        server.setReply(kAdditional, 200, R"({"success":false})");
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
        // The tests drive the countdown themselves.
        list->setTickInterval(3600 * 1000);
    }
    void cleanup() {
        QTest::qWait(20); // let loads of the editor land before the registry goes
        Registry::instance().clear();
        list = nullptr;
    }

    // Levels 1 and 5 alone are set here, so the four others expected as true are the controller's
    // defaults.
    void fetchSendsRangeAndLevels() {
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->startDate.set(QStringLiteral("2024-02-01"));
        dates->endDate.set(QStringLiteral("2024-03-01"));
        // Differs from the desk's start date, so that a fetch taking the wrong range shows in the
        // request.
        dates->deletionStartDate.set(QStringLiteral("2023-01-01"));
        list->regiLevel1.set(false);
        list->regiLevel5.set(true);
        server.setReply(kList, 200, replyOf({3, 2, 1}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        const RecordedRequest r = server.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, kList);
        QCOMPARE(r.formValue("startDate"), QStringLiteral("2024-02-01"));
        QCOMPARE(r.formValue("endDate"), QStringLiteral("2024-03-01"));
        // The levels travel as JSON text inside one form field. Parsing them before comparing
        // keeps the check independent of key order and spacing.
        const QJsonObject levels =
            QJsonDocument::fromJson(r.formValue("regiLevels").toUtf8()).object();
        QCOMPARE(levels, (QJsonObject{{"regi_level_0", true},
                                      {"regi_level_1", false},
                                      {"regi_level_2", true},
                                      {"regi_level_3", true},
                                      {"regi_level_4", true},
                                      {"regi_level_5", true}}));
        QCOMPARE(idsOf(list->infoList), (QList<int>{3, 2, 1}));
        QCOMPARE(idsOf(list->filteredInfoList), (QList<int>{3, 2, 1}));
        QCOMPARE(list->employeeDataSource().rowCount(), 3);
        QCOMPARE(list->isLoading.value(), false);

        // The deletion page's fetch asks for its own range.
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QCOMPARE(server.lastRequest().formValue("startDate"), QStringLiteral("2023-01-01"));
    }

    // An interval of n gives n + 1 ticks between fetches, because zero is shown for a whole tick
    // of its own. With 3 the values run 3, 2, 1, 0, and the fourth tick fetches and shows 3 again.
    // The row for 30 has 32 values, which makes 31 ticks.
    void countdown_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("shown"); // after the start, then after each tick
        QTest::newRow("3초: 03, 02, 01, 00, then a fetch and 03 again")
            << 3 << QList<int>{3, 2, 1, 0, 3};
        QList<int> thirty;
        for (int s = 30; s >= 0; --s)
            thirty << s;
        thirty << 30;
        QTest::newRow("30초: a fetch every 31 seconds") << 30 << thirty;
    }
    void countdown() {
        QFETCH(int, interval);
        QFETCH(QList<int>, shown);
        server.setReply(kList, 200, replyOf({1}));
        QSignalSpy due(list, &GetInfoListController::notificationsDue);
        list->refreshInterval.set(interval);
        list->startTimer();
        QVERIFY(list->isTimerRunning());
        QCOMPARE(list->remainingSeconds.value(), shown.first());
        for (qsizetype i = 1; i < shown.size(); ++i) {
            // Checked before each tick, the last one included, so showing zero must not have sent
            // a request yet. A request reaches the server only once the event loop runs, which is
            // why the check after the loop waits for it.
            QCOMPARE(server.requestsTo(kList).size(), 0);
            list->tick();
            QCOMPARE(list->remainingSeconds.value(), shown.at(i));
        }
        // The tick that found zero started the fetch and the notifications, and counted on.
        QTRY_COMPARE(server.requestsTo(kList).size(), 1);
        // No date was picked in this test, and the fetch's range starts today.
        QCOMPARE(server.lastRequest().formValue("startDate"), DatePickerController::today());
        QCOMPARE(due.size(), 1);
        QVERIFY(list->isTimerRunning());
        QTRY_COMPARE(list->infoList.size(), 1);
    }

    // An interval of 0 means refreshing by hand. Calling startTimer with it stops a running
    // countdown and leaves the shown value as it was: 5 became 4 on the single tick, and 4
    // remains.
    void manualStopsTheCountdown() {
        list->refreshInterval.set(5);
        list->startTimer();
        list->tick();
        list->refreshInterval.set(0);
        list->startTimer();
        QVERIFY(!list->isTimerRunning());
        QCOMPARE(list->remainingSeconds.value(), 4); // the last value stays
        // Gives a request sent by mistake time to arrive; without the wait the count of zero would
        // prove nothing.
        QTest::qWait(20);
        QCOMPARE(server.requestsTo(kList).size(), 0);
    }

    // A failed fetch returns false and emits fetchFailed, while rows, selection and countdown stay
    // as the last good fetch left them.
    void failedFetchKeepsRowsAndCountdown() {
        server.setReply(kList, 200, replyOf({5, 4}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        list->selectRow(1);

        server.setReply(kList, 500, "");
        QSignalSpy failed(list, &GetInfoListController::fetchFailed);
        list->refreshInterval.set(3);
        list->startTimer();
        // Four ticks with an interval of 3: down to 2, 1 and 0, then the one that fetches and sets
        // 3 again. The value 3 checked below therefore already belongs to the next round.
        for (int i = 0; i < 4; ++i)
            list->tick();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("서버가 요청을 거절했습니다."));
        QVERIFY(list->isTimerRunning());
        QCOMPARE(list->remainingSeconds.value(), 3);
        QCOMPARE(idsOf(list->filteredInfoList), (QList<int>{5, 4}));
        QCOMPARE(list->selectedInfo()->regi_id, 4);
        QCOMPARE(list->isLoading.value(), false);

        // A refusal and an unreadable reply are failures too, not quiet days.
        server.setReply(kList, 200, R"({"success":false,"message":"x"})");
        QVERIFY(!await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true)));
        server.setReply(kList, 200, "<html>");
        QVERIFY(!await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true)));
        // One signal for each kind of failure: the HTTP 500, the reply with success false, and the
        // text that is not JSON.
        QCOMPARE(failed.size(), 3);
        QCOMPARE(list->employeeDataSource().rowCount(), 2);
    }

    // The selection belongs to an order's id, not to a row number. The steps build on each other:
    // each fetch starts from the selection and the request count the one before it left.
    void selectionFollowsTheOrderAcrossFetches() {
        server.setReply(kList, 200, replyOf({20, 19, 17, 16}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        list->selectRow(2);
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        QCOMPARE(list->dataGridController.selectedIndex.value(), 2);
        QTRY_COMPARE(additionalRequestsFor(17), 1);

        // The grid learns of the moved row through this signal, so the new index alone is not
        // enough. The spy is made after the selection, so that it counts just what the fetch
        // causes.
        QSignalSpy told(&list->dataGridController.selectedIndex, &RxBase::changed);
        // The order was saved with a new departure meanwhile: a reload shows it as it now stands.
        QJsonArray rows;
        // Three newer orders come in on top, which moves order 17 from row 2 to row 5.
        for (int id : {23, 22, 21, 20, 19, 17, 16}) {
            QJsonObject row = order(id);
            if (id == 17)
                row[QStringLiteral("regi_d_address")] = QStringLiteral("서울 서초구");
            rows.append(row);
        }
        server.setReply(kList, 200, listReply(rows));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true)));
        QCOMPARE(list->dataGridController.selectedIndex.value(), 5);
        QVERIFY(told.size() >= 1);
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        QCOMPARE(list->selectedInfo()->regi_d_address, QStringLiteral("서울 서초구"));
        QTRY_COMPARE(additionalRequestsFor(17), 2); // loaded once more, with reload on
        QCOMPARE(Registry::instance().find<UpdateInfoController>()->regiId(), QStringLiteral("17"));

        // Without reload the editor and the pane's copy are left alone.
        server.setReply(kList, 200, replyOf({23, 22, 21, 20, 19, 17, 16}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QTest::qWait(20);
        QCOMPARE(additionalRequestsFor(17), 2);
        QCOMPARE(list->selectedInfo()->regi_d_address, QStringLiteral("서울 서초구"));

        // A deletion fetch leaves the desk as it is.
        server.setReply(kList, 200, replyOf({1}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QCOMPARE(idsOf(list->infoListForDelete), QList<int>{1});
        QCOMPARE(idsOf(list->filteredInfoList), (QList<int>{23, 22, 21, 20, 19, 17, 16}));
        QCOMPARE(list->dataGridController.selectedIndex.value(), 5);
        QCOMPARE(list->selectedInfo()->regi_id, 17);

        // Gone from the list: no row is selected, but the order stays chosen (its pane and what
        // was typed in it stay), marked as missing, until it comes back.
        QVERIFY(!list->selectedOrderMissing());
        server.setReply(kList, 200, replyOf({23, 22}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true)));
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        QVERIFY(list->selectedOrderMissing());
        QCOMPARE(list->dataGridController.selectedIndex.value(), -1);
        // A reload was asked for, but the order is not in the reply, so there is nothing to load
        // and the count stays at 2.
        QCOMPARE(additionalRequestsFor(17), 2);
        // Order 17 is back as the second of two rows. A plain fetch is enough to clear the missing
        // mark and select row 1.
        server.setReply(kList, 200, replyOf({23, 17}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QVERIFY(!list->selectedOrderMissing());
        QCOMPARE(list->dataGridController.selectedIndex.value(), 1);
    }

    // The reload after a save that a countdown fetch overtakes is done by that fetch: the editor
    // takes the saved order all the same.
    void aReloadOvertakenByARefreshStillLoadsTheEditor() {
        server.setReply(kList, 200, replyOf({20, 19, 17, 16}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        list->selectRow(2);
        QTRY_COMPARE(additionalRequestsFor(17), 1);
        // Holds back the answer to the next list request, the reload's, so that the plain fetch
        // started after it finishes first.
        server.holdNext(kList);
        // Starts as true because the overtaken fetch returns false: the wait for false further
        // down can pass only once the held answer has been handled.
        bool reloaded = true;
        // The pointers are parameters, not captures, because a coroutine copies its parameters
        // into its own frame, while captures stay in the lambda object. The task starts when
        // called and is not awaited, so the test can go on while the answer is held.
        auto reload = [](GetInfoListController* l, bool* done) -> QCoro::Task<void> {
            *done = co_await l->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true);
        };
        reload(list, &reloaded);
        // The first fetch and the held reload. Waiting for the second request makes sure that the
        // hold has caught the reload and not the plain fetch that follows.
        QTRY_COMPARE(server.requestsTo(kList).size(), 2);
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // The fetch that won asked for no reload itself, yet the editor loads again: the request
        // for a reload passes from the overtaken fetch to the one that replaced it.
        QTRY_COMPARE(additionalRequestsFor(17), 2);
        server.releaseHeld(kList);
        QTRY_VERIFY(!reloaded); // the overtaken answer is dropped
        QCOMPARE(additionalRequestsFor(17), 2);
        // A later plain refresh leaves the editor alone again.
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QTest::qWait(20);
        QCOMPARE(additionalRequestsFor(17), 2);
    }

    // "검색" and the refresh icon (one fetch) and the search box give the editor the server's
    // copy of every field the user left alone, with its box; a typed field keeps what was typed
    // and stays unsaved, and a colleague's change to it keeps the base a save is compared
    // against, so that the save is refused and the change listed. The countdown leaves the
    // editor alone.
    void deskFetchesRefreshWhatWasNotTyped_data() {
        // Each entry is a field, the text the server comes to hold and the text the user types.
        // The trigger names are numbered by their place: 0 is the countdown, 1 the fetch button
        // and 2 the search box, which is how the test tells them apart.
        FieldRefreshRows::add({{"regi_level", "3", "4"},
                               {"user_name", "김기사", "박기사"},
                               {"regi_depart_time", "09:45", "09:40"},
                               {"regi_pay", "35000", "32000"},
                               {"regi_car_num", "34나5678", "56다7890"},
                               {"regi_memo_for_office", "동료메모", "내메모"}},
                              // "검색" stands for the refresh icon too: one fetch.
                              {"countdown", "검색", "search box"});
    }
    void deskFetchesRefreshWhatWasNotTyped() {
        QFETCH(QString, key);
        QFETCH(QString, serverText);
        QFETCH(QString, typedText);
        QFETCH(bool, colleague);
        QFETCH(int, trigger);
        auto* editor = Registry::instance().find<UpdateInfoController>();
        // Leads from the server's key to the editor's observable, so that one test body serves
        // every field. A key added to the data rows needs an entry here too, or the lookup gives a
        // null pointer.
        const QHash<QString, Rx<QString>*> fields = {
            {"regi_level", &editor->level},
            {"user_name", &editor->driverName},
            {"regi_depart_time", &editor->departTime},
            {"regi_pay", &editor->pay},
            {"regi_car_num", &editor->carNum},
            {"regi_memo_for_office", &editor->memoForOffice}};
        Rx<QString>& field = *fields.value(key);
        const QString oldStamp = QStringLiteral("2024-03-01T00:10:00.000Z");
        const QString newStamp = QStringLiteral("2024-03-01T00:20:00.000Z");
        QJsonObject loaded = order(17, QStringLiteral("2"));
        loaded.insert(QStringLiteral("last_modified_time"), oldStamp);
        server.setReply(kList, 200, listReply({order(20), loaded}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        list->selectRow(1);
        QCOMPARE(editor->regiId(), QStringLiteral("17"));
        const QString loadedText = field();
        const QString stampAsLoaded = editor->lastModifiedTime(); // in the list's own form
        // An empty typed text stands for a field the user left alone. The text goes into the field
        // itself, not into its text box, which matters for the car number's box below.
        if (!typedText.isEmpty())
            field.set(typedText);

        // Meanwhile the driver started (level "3") and, in some rows, the field itself changed.
        QJsonObject fresh = loaded;
        fresh.insert(QStringLiteral("regi_level"), QStringLiteral("3"));
        fresh.insert(QStringLiteral("regi_arrive_km"), QStringLiteral("1300"));
        fresh.insert(QStringLiteral("last_modified_time"), newStamp);
        // The changed text goes in when the field was left alone or a colleague changed it.
        // Otherwise the field must look untouched by others. For most keys the copy of the loaded
        // order already does that, but the level was just set to "3" for the driver's start, so it
        // goes back to the loaded "2"; else the start itself would count as a colleague's change.
        if (typedText.isEmpty() || colleague)
            fresh.insert(key, serverText);
        else if (key == QLatin1String("regi_level"))
            fresh.insert(key, loadedText);
        server.setReply(kList, 200, listReply({order(20), fresh}));
        // The button refreshes the editor in the fetch itself. The two other triggers fetch with
        // Keep, which brings the new list and leaves the editor alone; for the search box a search
        // with Refresh then hands the editor the order from that list.
        if (trigger == 1) {
            QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode,
                                                         OrderReload::Refresh)));
        } else {
            QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode,
                                                         OrderReload::Keep)));
            if (trigger == 2)
                list->searchGetInfo(QString(), OrderReload::Refresh);
        }

        if (trigger == 0) {
            // The countdown: nothing of the editor moves.
            QCOMPARE(field(), typedText.isEmpty() ? loadedText : typedText);
            QCOMPARE(editor->arriveKm(), QStringLiteral("1250"));
            QCOMPARE(editor->lastModifiedTime(), stampAsLoaded);
            return;
        }
        // The arrival distance is not among the typed fields, so it must follow the server in each
        // remaining row. Its box shows the number with a thousands separator: 1300 becomes 1,300.
        QCOMPARE(editor->arriveKm(), QStringLiteral("1300"));
        QCOMPARE(editor->arriveKmController(), QStringLiteral("1,300"));
        // With the level as the tested field, the checks on that field below decide what it should
        // be.
        if (key != QLatin1String("regi_level"))
            QCOMPARE(editor->level(), QStringLiteral("3"));
        if (typedText.isEmpty()) {
            QCOMPARE(field(), serverText);
            QVERIFY(!editor->isUnsaved(field));
        } else {
            QCOMPARE(field(), typedText);
            QVERIFY(editor->isUnsaved(field));
        }
        // The typed text was set on the field and not in the box, so a box left alone by the
        // refresh still shows the loaded number. Had the refresh overwritten the typed field's
        // box, it would show the server's.
        if (key == QLatin1String("regi_car_num"))
            QCOMPARE(editor->carNumController(), typedText.isEmpty() ? serverText : loadedText);
        if (key == QLatin1String("regi_pay") && typedText.isEmpty())
            QCOMPARE(editor->payController(), QStringLiteral("35,000"));
        if (key == QLatin1String("regi_depart_time") && typedText.isEmpty())
            QCOMPARE(editor->departMinuteController(), QStringLiteral("45"));
        // The time stamp is what a save is compared against. It stays as loaded when a colleague
        // changed the typed field, so that the save is refused, and moves on in the other cases,
        // so that a save is not refused for changes the editor has already taken in.
        const bool overtaken = colleague;
        QCOMPARE(editor->lastModifiedTime() == stampAsLoaded, overtaken);
        // The base order and the editor's stamp have to move together, or a save would be compared
        // against one state and list its changes from another.
        QCOMPARE(editor->baseOrder()->last_modified_time, editor->lastModifiedTime());
    }

    // Two fetches overlap and the first one's answer comes last: it must return false and leave
    // list, rows and selection to the newer fetch.
    void olderReplyArrivingLateChangesNothing() {
        // The answer depends on the end date asked for, so the ids tell which request a list came
        // from: 1 and 2 for the older, 9 for the newer.
        server.setHandler(kList, [](const RecordedRequest& r) {
            return FakeReply::json(r.formValue("endDate") == QStringLiteral("2024-01-01")
                                       ? replyOf({1, 2})
                                       : replyOf({9}));
        });
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->endDate.set(QStringLiteral("2024-01-01"));
        server.holdNext(kList);
        auto older = list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false);
        // The first request has to be at the server before the end date changes; then it surely
        // carries the old date and is the one held back.
        QTRY_COMPARE(server.requestsTo(kList).size(), 1);
        dates->endDate.set(QStringLiteral("2024-02-01"));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        list->selectRow(0);
        QVERIFY(list->isLoading.value()); // the older one is still on its way
        server.releaseHeld(kList);
        QVERIFY(!await(std::move(older)));
        QCOMPARE(idsOf(list->infoList), QList<int>{9});
        QCOMPARE(list->employeeDataSource().rowCount(), 1);
        QCOMPARE(list->selectedInfo()->regi_id, 9);
        // Loading ends with the last outstanding answer, even though that answer is dropped.
        QCOMPARE(list->isLoading.value(), false);
    }

    // A refresh reads its reply over the list it refreshes: what did not change is held once by
    // both lists (the desk's and the deletion page's alike), what changed is the reply's.
    void aRefreshHoldsUnchangedTextsOnce_data() {
        QTest::addColumn<GetInfoListController::ListMode>("mode");
        QTest::newRow("desk") << GetInfoListController::kDeskMode;
        QTest::newRow("deletion") << GetInfoListController::kDeleteMode;
    }
    // Equal data pointers mean that two strings share one buffer, which is how the test tells a
    // text taken over from the old list from an equal text read anew.
    void aRefreshHoldsUnchangedTextsOnce() {
        QFETCH(GetInfoListController::ListMode, mode);
        const RxList<GetInfo>& fetched =
            mode == GetInfoListController::kDeleteMode ? list->infoListForDelete : list->infoList;
        server.setReply(kList, 200, replyOf({2, 1}));
        QVERIFY(await(list->fetchDataWithSelectedRow(mode, false)));
        // The copy keeps the old strings alive through the second fetch. Without it their memory
        // could be freed and used again, and equal addresses would prove nothing.
        const QList<GetInfo> before = fetched.value();
        QJsonObject moved = order(2);
        moved.insert(QStringLiteral("regi_a_address"), QStringLiteral("인천 연수구"));
        server.setReply(kList, 200, listReply({moved, order(1)}));
        QVERIFY(await(list->fetchDataWithSelectedRow(mode, false)));
        const QList<GetInfo> after = fetched.value();
        QCOMPARE(idsOf(fetched), (QList<int>{2, 1}));
        QCOMPARE(after[0].regi_a_address, QStringLiteral("인천 연수구"));
        // The first order changed in its destination alone, so its other texts are still shared:
        // sharing goes field by field, not order by order.
        QCOMPARE(after[0].regi_car_num.constData(), before[0].regi_car_num.constData());
        QCOMPARE(after[1].regi_a_address.constData(), before[1].regi_a_address.constData());
        QCOMPARE(after[1].company_id.constData(), before[1].company_id.constData());
    }

    // Worked out off the window's thread: a list overtaken by a newer one is dropped, and a
    // controller that goes while its list is worked out applies nothing and does not crash.
    void aListWorkedOutOffThreadYieldsToANewerOne() {
        QList<GetInfo> many;
        for (int id = 1; id <= 5000; ++id)
            many.append(info(id));
        // The pool is held while each list is handed over, so that none can be worked out and
        // applied before what the test does next.
        std::optional<QCoro::Task<bool>> older;
        {
            PoolHeldBusy hold;
            older.emplace(list->applyFetchedListOffThread(many, false));
        }
        // Started after the older list but wins: the older task, awaited next, returns false and
        // its 5000 rows are not shown.
        QVERIFY(await(list->applyFetchedListOffThread({info(9)}, false)));
        QVERIFY(!await(std::move(*older)));
        QCOMPARE(idsOf(list->filteredInfoList), QList<int>{9});
        QCOMPARE(list->employeeDataSource().rowCount(), 1);

        // A search made while the pool works holds for the list it brings.
        std::optional<QCoro::Task<bool>> searched;
        {
            PoolHeldBusy hold;
            searched.emplace(list->applyFetchedListOffThread({info(7), info(8)}, false));
            // Matches no order. The list handed over before the search is applied with this term
            // and not with the one in force when its work began: both orders are in the full list
            // and none is shown.
            list->searchGetInfo(QStringLiteral("없는 말"), false);
        }
        QVERIFY(await(std::move(*searched)));
        QCOMPARE(idsOf(list->infoList), (QList<int>{7, 8}));
        QCOMPARE(list->employeeDataSource().rowCount(), 0);
        list->searchGetInfo(QString(), false);

        std::optional<QCoro::Task<bool>> pending;
        {
            PoolHeldBusy hold;
            pending.emplace(list->applyFetchedListOffThread(many, false));
            // Removed while the work is still waiting for the pool. The task must end with false
            // instead of touching the controller that has gone, and the pointer is cleared because
            // nothing may use it after this.
            QVERIFY(Registry::instance().remove<GetInfoListController>());
            list = nullptr;
        }
        QVERIFY(!await(std::move(*pending)));
    }

    // The countdown goes on ticking, and fetching on its ticks, while each refresh reads and
    // compares a long list. (How evenly it ticks through lists of 10,000 orders is timed by the
    // refresh benchmark: a time limit here would fail on a loaded or instrumented machine.)
    void theCountdownKeepsTickingThroughRefreshes() {
        QJsonArray rows;
        // Every seventh order has level "1", the level whose rows show a waiting time, so the long
        // list is not uniform.
        for (int id = 1; id <= 2000; ++id)
            rows.append(order(id, id % 7 ? QStringLiteral("2") : QStringLiteral("1")));
        server.setReply(kList, 200, listReply(rows));
        // This test lets the real timer run, at a tenth of a second per tick, in place of the hour
        // set before each test.
        list->setTickInterval(100);
        // The watchers go with this function's frame: the controller ticks on after it returns.
        QObject watch;
        int ticks = 0;
        connect(&list->remainingSeconds, &RxBase::changed, &watch, [&ticks] { ++ticks; });
        // Each refresh brings the same list again, which changes no observable list: a refresh
        // is counted when its rows are shown.
        int shown = 0;
        // The flag changes twice in a fetch, on and off. Counting just the change to false gives
        // one for each finished refresh.
        connect(&list->isLoading, &RxBase::changed, &watch, [this, &shown] {
            if (!list->isLoading())
                ++shown;
        });
        list->refreshInterval.set(2); // a fetch every third tick
        list->startTimer();
        QTRY_VERIFY_WITH_TIMEOUT(shown >= 3, 60000);
        // An interval of 0 stops the countdown before the totals are checked, so that no further
        // fetch starts in between.
        list->refreshInterval.set(0);
        list->startTimer();
        QCOMPARE(list->employeeDataSource().rowCount(), 2000);
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        QVERIFY(server.requestsTo(kList).size() >= 3);
    }

    // "abc" is found in the first order's car number and in the second's company, in capitals both
    // times. "강남구 김" occurs in no single field: it spans the end of the departure address and the
    // start of the name that follows it in the joined search text.
    void search_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("car number and company, case ignored") << "abc" << QList<int>{1, 2};
        QTest::newRow("empty shows all") << "" << QList<int>{1, 2, 3};
        QTest::newRow("across two parts joined by a blank") << "강남구 김" << QList<int>{3};
        QTest::newRow("driver") << "윤도" << QList<int>{2};
        QTest::newRow("nothing") << "없는말" << QList<int>{};
    }
    void search() {
        QFETCH(QString, term);
        QFETCH(QList<int>, found);
        QJsonObject a = order(1);
        a.insert(QStringLiteral("regi_car_num"), QStringLiteral("12ABC34"));
        QJsonObject b = order(2);
        b.insert(QStringLiteral("regi_company"), QStringLiteral("ABC물류"));
        b.insert(QStringLiteral("user_name"), QStringLiteral("윤도현"));
        QJsonObject c = order(3);
        c.insert(QStringLiteral("regi_name"), QStringLiteral("김철수"));
        server.setReply(kList, 200, listReply({a, b, c}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // Empties the record, so that the check below counts just what the search itself sends.
        server.clearRequests();

        list->searchGetInfo(term, true);
        QCOMPARE(idsOf(list->filteredInfoList), found);
        QCOMPARE(list->employeeDataSource().rowCount(), found.size());
        // A search narrows what is shown and leaves the fetched list whole, so the next search
        // starts from all the orders again. It sends no request either.
        QCOMPARE(idsOf(list->infoList), (QList<int>{1, 2, 3}));
        QTest::qWait(10);
        QCOMPARE(server.requests().size(), 0);

        // A fetch applies the search box's text to the new list.
        list->searchTextController.set(term);
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QCOMPARE(idsOf(list->filteredInfoList), found);
    }

    // The filter keeps orders lacking the departure or the arrival distance: order 1 has both, 2
    // lacks the first and 3 the second. It is a switch, so calling it a second time shows
    // everything again.
    void incompleteInformationFilter() {
        QJsonObject noDeparture = order(2);
        noDeparture.insert(QStringLiteral("regi_depart_km"), QString());
        QJsonObject noArrival = order(3);
        noArrival.insert(QStringLiteral("regi_arrive_km"), QString());
        noArrival.insert(QStringLiteral("regi_car_num"), QStringLiteral("99허9999"));
        server.setReply(kList, 200, listReply({order(1), noDeparture, noArrival}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));

        list->toggleNoDepartureOrArriveData();
        QCOMPARE(idsOf(list->filteredInfoList), (QList<int>{2, 3}));
        // It holds across a fetch and narrows a search.
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QCOMPARE(idsOf(list->filteredInfoList), (QList<int>{2, 3}));
        // Found in order 3's car number alone. Order 2 passes the filter but not the search, which
        // shows that both must hold.
        list->searchGetInfo(QStringLiteral("허"), false);
        QCOMPARE(idsOf(list->filteredInfoList), QList<int>{3});
        list->searchGetInfo(QString(), false);
        list->toggleNoDepartureOrArriveData();
        QCOMPARE(idsOf(list->filteredInfoList), (QList<int>{1, 2, 3}));
    }

    void preferencesSaveEveryWidthAndTheChoice() {
        list->setColumnWidth(QStringLiteral("출발지"), 222);
        QVERIFY(!QSettings().contains(QStringLiteral("columnWidths_출발지"))); // memory only
        list->savePreferences();
        const QSettings s;
        // The presence of each key is checked here because reading an absent one as a number also
        // gives 0. Without this the two zero widths below could pass with nothing stored.
        for (const QString& title : GetInfoListController::allColumns())
            QVERIFY2(s.contains(QStringLiteral("columnWidths_") + title), qPrintable(title));
        QCOMPARE(s.value(QStringLiteral("columnWidths_출발지")).toDouble(), 222.0);
        QCOMPARE(s.value(QStringLiteral("columnWidths_요금")).toDouble(), 0.0);
        QCOMPARE(s.value(QStringLiteral("columnWidths_접수번호")).toDouble(), 0.0);
        QCOMPARE(s.value(QStringLiteral("selectedColumns")).toStringList(),
                 GetInfoListController::allColumns());

        // A new start reads them back.
        Registry::instance().remove<GetInfoListController>(true);
        auto* again = Registry::instance().put<GetInfoListController>();
        QCOMPARE(again->columnWidths.get(QStringLiteral("출발지")), 222.0);
    }

    // Choosing columns discards an order made by dragging. Two are chosen, in reverse, and five
    // come out in the fixed order, because status, fare and order number are kept even when they
    // are not chosen.
    void choosingColumnsRestoresTheFixedOrder() {
        server.setReply(kList, 200, replyOf({2, 1}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // Moves the first column to index 3, so that the choice made next has a changed order to
        // put back.
        list->reorderColumns(0, 3);
        QCOMPARE(list->selectedColumns().at(3), QStringLiteral("번호"));
        list->selectRow(0);

        list->setSelectedColumns({QStringLiteral("출발지"), QStringLiteral("번호")});
        QCOMPARE(list->selectedColumns(),
                 (QList<QString>{"번호", "운행상태", "출발지", "요금", "접수번호"}));
        QCOMPARE(QSettings().value(QStringLiteral("selectedColumns")).toStringList(),
                 QStringList(list->selectedColumns()));
        // The choice also closes the selected order and clears the grid's selected row.
        QVERIFY(!list->selectedInfo().has_value());
        QCOMPARE(list->dataGridController.selectedIndex.value(), -1);
        // The grid keeps its 25 columns and shows those chosen.
        QCOMPARE(list->employeeDataSource().columnCount(), 25);
    }

    // With 25 columns the valid indexes run from 0 to 24, so 25 is the first one outside, both as
    // source and as target.
    void noOpReorderStoresNothing_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("same index") << 2 << 2;
        QTest::newRow("to past the end") << 1 << 25;
        QTest::newRow("from past the end") << 25 << 1;
    }
    void noOpReorderStoresNothing() {
        QFETCH(int, from);
        QFETCH(int, to);
        list->reorderColumns(from, to);
        // An absent key shows that the call returned before saving; comparing the columns alone
        // would not reveal a needless write of the same order.
        QVERIFY(!QSettings().contains(QStringLiteral("selectedColumns")));
        QCOMPARE(list->selectedColumns(), GetInfoListController::allColumns());
    }

    void reorderMovesAShownColumnAndSaves() {
        list->reorderColumns(list->selectedColumns.value().indexOf(QStringLiteral("차량번호")), 1);
        QCOMPARE(list->selectedColumns().at(1), QStringLiteral("차량번호"));
        QCOMPARE(list->selectedColumns().size(), 25);
        QCOMPARE(QSettings().value(QStringLiteral("selectedColumns")).toStringList(),
                 QStringList(list->selectedColumns()));
    }

    // Stored names are tidied when the controller starts: the unknown one and the second "번호" go,
    // and the three columns that must be present are added at the end. The user's stored order is
    // kept here, unlike when columns are chosen, which restores the fixed order.
    void storedColumnsAreMadeSound() {
        QSettings().setValue(QStringLiteral("selectedColumns"),
                             QStringList{"번호", "없는컬럼", "출발지", "번호"});
        QSettings().setValue(QStringLiteral("columnWidths_출발지"), 99.0);
        // The controller made before the test has already read the empty settings, so a new one
        // has to be created to read the values just written.
        Registry::instance().remove<GetInfoListController>(true);
        list = Registry::instance().put<GetInfoListController>();
        QCOMPARE(list->selectedColumns(),
                 (QList<QString>{"번호", "출발지", "요금", "운행상태", "접수번호"}));
        QCOMPARE(list->columnWidths.get(QStringLiteral("출발지")), 99.0);
        server.setReply(kList, 200, replyOf({3}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        const EmployeeDataSource& rows = list->employeeDataSource();
        // Looks the column up by title, so the check holds wherever the tidied order has put it.
        QCOMPARE(rows.cellText(0, rows.columnOf(QStringLiteral("접수번호"))), QStringLiteral("3"));
        QCOMPARE(rows.cellText(0, rows.columnOf(QStringLiteral("요금"))), QStringLiteral("30000"));
        // The status role gives the row's level code from a cell of any other column too, here the
        // one at index 1.
        QCOMPARE(rows.data(rows.index(0, 1), GridRole::Status).toString(), QStringLiteral("2"));
    }

    // Jumping to an order by id selects its row, and an unknown id leaves the selection alone.
    // Asking for a row past the end, index 3 of three rows, gives no order.
    void returnRowJumpAndSelectionByUser() {
        server.setReply(kList, 200, replyOf({8, 7, 6}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        list->findReturnRow(6);
        QCOMPARE(list->dataGridController.selectedIndex.value(), 2);
        QCOMPARE(list->selectedInfo()->regi_id, 6);
        list->findReturnRow(99);
        QCOMPARE(list->selectedInfo()->regi_id, 6);
        QVERIFY(!list->getInfoForSelectedRow(3).has_value());
        QCOMPARE(list->getInfoForSelectedRow(0)->regi_id, 8);

        list->closeSelection();
        QVERIFY(!list->selectedInfo().has_value());
        QCOMPARE(list->dataGridController.selectedIndex.value(), -1);
        // The editor keeps the closed order until the next selection empties it.
        QCOMPARE(Registry::instance().find<UpdateInfoController>()->regiId(), QStringLiteral("6"));
    }
};

DD_TEST(TestGetInfoListController)

// The desk's rows and what their look is made of.
class TestEmployeeDataSource : public QObject {
    Q_OBJECT

    GetInfoListController* list = nullptr;
    // Noon on a fixed day stands in for the clock, so waiting times come out exact however long
    // the test takes.
    const QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(12, 0));

    // The clock is replaced before the list is applied, since the waiting times are worked out
    // from it. This applies the list without the worker pool, so the rows can be read as soon as
    // it returns.
    void show(const QList<GetInfo>& orders) {
        list->now = [this] { return now; };
        list->applyFetchedList(orders, false);
    }
    // An order at level "1", which is the one that shows a waiting time. Its elapsed field holds
    // the moment the wait began, not a duration: 30 minutes ago is 11:30 by the fixed clock,
    // written in UTC. A negative number puts the start in the future.
    GetInfo waiting(int minutesAgo) const {
        GetInfo o = info(1, QStringLiteral("1"));
        o.elapsed = now.addSecs(-60 * qint64(minutesAgo)).toUTC().toString(Qt::ISODateWithMs);
        return o;
    }
    // Finds the column by its title, so the tests hold whatever the column order, and reads the
    // shown text unless another role is asked for.
    QVariant cell(int row, const QString& title, int role = Qt::DisplayRole) const {
        const EmployeeDataSource& rows = list->employeeDataSource();
        return rows.data(rows.index(row, rows.columnOf(title)), role);
    }
    int emphasisOf(int row, const QString& title) const {
        return cell(row, title, GridRole::Emphasis).toInt();
    }

private Q_SLOTS:
    void init() {
        QSettings().clear();
        list = Registry::instance().put<GetInfoListController>();
    }
    void cleanup() { Registry::instance().clear(); }

    // Orders that differ in every sortable column, with ties, gaps and numbers inside texts.
    QList<GetInfo> variedOrders(int salt) const {
        static const QStringList drivers = {
            QStringLiteral("김기사10"), QStringLiteral("김기사9"), QString(),
            QStringLiteral("박기사"),   QStringLiteral("Lee"),     QStringLiteral("이기사")};
        QList<GetInfo> orders;
        for (int i = 0; i < 60; ++i) {
            // As 7 and 60 have no common factor, k takes each value from 0 to 59 once, in
            // scattered order. The salt shifts it: for i = 1 it is 7 with salt 0 and 24 with salt
            // 17. The remainders taken from k below give the ties.
            const int k = (i * 7 + salt) % 60;
            GetInfo o = info(100 + i, QString::number(k % 7)); // "6" is no known status
            o.regi_date = QStringLiteral("2024-02-%1").arg(1 + k % 9, 2, 10, QLatin1Char('0'));
            o.regi_post_date = QStringLiteral("2024-02-%1 %2:%3:00")
                                   .arg(1 + k % 5, 2, 10, QLatin1Char('0'))
                                   .arg(k % 24, 2, 10, QLatin1Char('0'))
                                   .arg(k % 4 * 15, 2, 10, QLatin1Char('0'));
            o.regi_reserve_dt =
                k % 3 ? QStringLiteral("2024-03-01 %1:00").arg(8 + k % 11) : QString();
            o.user_name = drivers.at(k % drivers.size());
            // Level "1" alone gets a start time; the others leave the column empty. The minutes
            // are scattered below 200: k = 22 gives 286, and so 86 minutes ago.
            if (o.regi_level == u"1")
                o.elapsed = now.addSecs(-60 * qint64(k * 13 % 200)).toUTC().toString(Qt::ISODate);
            orders << o;
        }
        return orders;
    }
    // Reads the ids in the order the view shows them. Inside this class it hides the fixture
    // function of the same name, which takes the controller's lists.
    QList<int> idsOf(const GridSortFilterProxy& view) const {
        QList<int> ids;
        for (int row = 0; row < view.rowCount(); ++row)
            ids << view.index(row, 0).data(GridRole::RowId).toInt();
        return ids;
    }

    // The desk's rows sorted on the lists' thread come in the order the view's own sort gives,
    // for every sortable column both ways, and so does a refresh sorted there with its change.
    void theListsThreadSortsAsTheViewDoes_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("order");
        for (const QString& title : GetInfoListController::sortableColumns()) {
            QTest::newRow(qPrintable(title + QStringLiteral(" up")))
                << title << int(Qt::AscendingOrder);
            QTest::newRow(qPrintable(title + QStringLiteral(" down")))
                << title << int(Qt::DescendingOrder);
        }
    }
    // Compares two ways to the same order: the rows' own sorter, meant for the lists' thread, and
    // the view's sort. The sort keys given to the view must be the ones the prepared update uses.
    void theListsThreadSortsAsTheViewDoes() {
        QFETCH(QString, title);
        QFETCH(int, order);
        show(variedOrders(0));
        EmployeeDataSource& rows = list->employeeDataSource();
        GridSortFilterProxy view(&rows);
        view.setSortableTitles(GetInfoListController::sortableColumns());
        // The driver breaks ties, so that the order is the sort's and not the list's alone.
        const QList<GridSortKey> keys{
            {rows.columnOf(title), Qt::SortOrder(order)},
            {rows.columnOf(QStringLiteral("담당기사")), Qt::AscendingOrder}};
        view.sortBy(keys);
        QList<int> there;
        // The sorter is made first and then called, here on the test's own thread. It gives row
        // numbers of the unsorted source, which are turned into ids to compare with the view.
        for (const int row : rows.sorterOffThread(keys)())
            there << rows.orderAt(row)->regi_id;
        QCOMPARE(there, idsOf(view));

        // A refresh goes in three steps: prepare it from the current rows, run the work, then
        // apply the result. The rows must not change between the first and the last, or the change
        // would no longer fit them.
        EmployeeDataSource::Update update = rows.prepareUpdate(variedOrders(17));
        const GridChange change = update.work.run();
        QVERIFY(change.sortedBy == keys);
        QVERIFY(rows.applyUpdate(std::move(update), change));
        // The first view followed the change as it was applied. A new view sorts the updated rows
        // from the start, which makes it the measure for whether the first one ended up in the
        // right order.
        GridSortFilterProxy fresh(&rows);
        fresh.setSortableTitles(GetInfoListController::sortableColumns());
        fresh.sortBy(keys);
        QCOMPARE(idsOf(view), idsOf(fresh));
    }

    // The number column counts down from the total: row 0 of 40 shows 40 and row 39 shows 1. Ids
    // start at 100, so order 120 is in row 20 and 99 is not found.
    void rowsCountDown() {
        QList<GetInfo> orders;
        for (int i = 0; i < 40; ++i)
            orders << info(100 + i);
        show(orders);
        QCOMPARE(cell(0, QStringLiteral("번호")).toString(), QStringLiteral("40"));
        QCOMPARE(cell(39, QStringLiteral("번호")).toString(), QStringLiteral("1"));
        QCOMPARE(cell(39, QStringLiteral("접수번호")).toString(), QStringLiteral("139"));
        QCOMPARE(cell(0, QStringLiteral("특이사항")).toString(), QString());
        QCOMPARE(*list->employeeDataSource().findRowByRegiId(120), 20);
        QVERIFY(!list->employeeDataSource().findRowByRegiId(99).has_value());
    }

    // The highlight begins at 30 minutes exactly. Hours do not wrap into days, so 125 hours stay
    // 125:00, and a start time later than the clock gives 00:00 and not a negative time.
    void elapsedTime_data() {
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("look");
        const int strong = GridEmphasis::Highlight | GridEmphasis::Strong;
        QTest::newRow("29 minutes") << 29 << "1" << QStringLiteral("00:29") << 0;
        QTest::newRow("30 minutes") << 30 << "1" << QStringLiteral("00:30") << strong;
        QTest::newRow("2 h 30") << 150 << "1" << QStringLiteral("02:30") << strong;
        QTest::newRow("125 hours") << 125 * 60 << "1" << QStringLiteral("125:00") << strong;
        QTest::newRow("accepted orders do not wait") << 45 << "2" << QString() << 0;
        QTest::newRow("a time ahead of the clock") << -5 << "1" << QStringLiteral("00:00") << 0;
    }
    void elapsedTime() {
        QFETCH(int, minutesAgo);
        QFETCH(QString, level);
        QFETCH(QString, shown);
        QFETCH(int, look);
        // The server's local form, and a UTC timestamp.
        for (const QString& since :
             {now.addSecs(-60 * qint64(minutesAgo)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              waiting(minutesAgo).elapsed}) {
            // Both ways of writing the same moment must give the same cell: the first is read as
            // local time, the second carries its UTC mark.
            GetInfo o = waiting(minutesAgo);
            o.elapsed = since;
            o.regi_level = level;
            show({o});
            QCOMPARE(cell(0, QStringLiteral("경과시간")).toString(), shown);
            QCOMPARE(emphasisOf(0, QStringLiteral("경과시간")), look);
        }
    }

    // An unreadable or impossible time gives an empty cell. 29 February exists in 2024 and is
    // shown without year and seconds, but not in 2023, so the same day and time stays empty there.
    void unreadableTimesGiveEmptyCells() {
        GetInfo o = waiting(10);
        o.elapsed = QStringLiteral("어제");
        o.regi_post_date = QStringLiteral("2024-13-01 99:00:00");
        GetInfo p = info(2);
        p.regi_post_date = QStringLiteral("2024-02-29 08:05:09");
        GetInfo q = info(3);
        q.regi_post_date = QStringLiteral("2023-02-29 08:05:09");
        show({o, p, q});
        QCOMPARE(cell(0, QStringLiteral("경과시간")).toString(), QString());
        QCOMPARE(cell(0, QStringLiteral("접수날짜")).toString(), QString());
        QCOMPARE(cell(1, QStringLiteral("접수날짜")).toString(), QStringLiteral("02-29 08:05"));
        QCOMPARE(cell(2, QStringLiteral("접수날짜")).toString(), QString());
    }

    // The known codes run from 0 to 5. Anything else, an empty code included, falls under the
    // label for other situations.
    void statusBadges_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << "0"
                           << "접수대기";
        QTest::newRow("1") << "1"
                           << "접수요청";
        QTest::newRow("2") << "2"
                           << "접수승인";
        QTest::newRow("3") << "3"
                           << "운행시작";
        QTest::newRow("4") << "4"
                           << "운행완료";
        QTest::newRow("5") << "5"
                           << "접수취소";
        QTest::newRow("9") << "9"
                           << "기타상황";
        QTest::newRow("empty") << ""
                               << "기타상황";
    }
    void statusBadges() {
        QFETCH(QString, code);
        QFETCH(QString, label);
        show({info(1, code)});
        QCOMPARE(cell(0, QStringLiteral("운행상태")).toString(), label);
        QCOMPARE(cell(0, QStringLiteral("운행상태"), GridRole::Badge).toString(), label);
        QVERIFY(!cell(0, QStringLiteral("차량번호"), GridRole::Badge).isValid());
        QCOMPARE(cell(0, QStringLiteral("차량번호"), GridRole::Status).toString(), code);
        // A finished order is drawn in muted texts.
        QCOMPARE(emphasisOf(0, QStringLiteral("차량번호")) == GridEmphasis::Muted, code == "4");
        // Unlike the grid's cell, this gives the stored code and not the label.
        QCOMPARE(list->getValueForColumn(info(1, code), QStringLiteral("운행상태")), code);
    }

    void unpricedOrdersMarkedForAdministrators_data() {
        QTest::addColumn<int>("userLevel");
        QTest::addColumn<QString>("fare");
        QTest::addColumn<bool>("marked");
        QTest::newRow("administrator, empty fare") << 1 << "" << true;
        QTest::newRow("administrator, fare 0") << 1 << "0" << true;
        QTest::newRow("administrator, priced") << 1 << "30000" << false;
        QTest::newRow("staff, empty fare") << 2 << "" << false;
    }
    // An order counts as unpriced when its fare is empty or "0". The mark depends on the user's
    // level as well: 1 is an administrator and sees it, 2 is staff and does not.
    void unpricedOrdersMarkedForAdministrators() {
        QFETCH(int, userLevel);
        QFETCH(QString, fare);
        QFETCH(bool, marked);
        auto* login = Registry::instance().put<LoginController>();
        User user;
        user.user_level = userLevel;
        // The user is set before the rows are shown, as the look of the cells depends on who is
        // logged in.
        login->user.set(user);
        GetInfo o = info(1);
        o.regi_pay = fare;
        show({o});
        QCOMPARE(emphasisOf(0, QStringLiteral("번호")),
                 marked ? int(GridEmphasis::Highlight) : int(GridEmphasis::None));
        // The mark sits on the number cell; the date cell of the same row keeps its plain look.
        QCOMPARE(emphasisOf(0, QStringLiteral("운행날짜")), int(GridEmphasis::None));
    }
};

DD_TEST(TestEmployeeDataSource)

#include "tst_getinfolistcontroller.moc"
