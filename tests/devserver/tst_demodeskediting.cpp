#include "DeskPageSupport.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "DemoPlaceSearch.h"
#include "Routes.h"

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/FollowUpOrderDialog.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "employees/view/TabPage1.h"
#include "employees/view/TabPage2.h"
#include "platform/Registry.h"
#include "view/FlyoutController.h"
#include "view/ModalDialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <memory>

// The dispatch desk against the demo server, as a dispatcher edits orders on it: a drive's time
// and route changed, a fare changed and saved over a colleague's change, an order cancelled with
// its reason, a section fare added and a delivery's way back registered.
class TestDemoDeskEditing : public DemoServerTestBase {
    Q_OBJECT

    DeskPage desk;
    EmployeesPage1* page = nullptr;
    GetInfoListController* list = nullptr;
    UpdateInfoController* editor = nullptr;

    QJsonObject stored(int id) { return *data->orderById(id); }

    // An open car delivery of today other than `except`, as the desk lists it.
    std::optional<GetInfo> openDelivery(int except = 0) {
        for (const GetInfo& o : list->infoList)
            if (o.regi_id != except && o.regi_type == QStringLiteral("차량탁송") &&
                (o.regi_level == QStringLiteral("1") || o.regi_level == QStringLiteral("2")))
                return o;
        return std::nullopt;
    }
    // A designated drive of today still to be driven.
    std::optional<GetInfo> openDrive() {
        for (const GetInfo& o : list->infoList)
            if (o.regi_type == QStringLiteral("대리운전") &&
                QStringList({"0", "1", "2"}).contains(o.regi_level))
                return o;
        return std::nullopt;
    }
    // Searches a place from a row of the edited route and picks it.
    void pickIntoRouteRow(int row, const QString& keyword, const QString& name) {
        auto* rowWidget = child<QWidget>(page, QStringLiteral("routeRow%1").arg(row));
        QVERIFY(rowWidget);
        QVERIFY2(pickDemoPlace(rowWidget->findChild<QLineEdit*>(QStringLiteral("routeAddressBox")),
                               keyword, name),
                 qPrintable(name));
    }
    // Selects the order as a click on its row does and waits for its additional fields.
    void select(int regiId) {
        // The grid takes a fetched list a moment after the controller has it.
        const auto rowOf = [this, regiId] {
            const EmployeeDataSource& rows = list->employeeDataSource();
            for (int r = 0; r < rows.rowCount(); ++r)
                if (rows.orderAt(r)->regi_id == regiId)
                    return r;
            return -1;
        };
        QTRY_VERIFY(rowOf() >= 0);
        list->selectRow(rowOf());
        QVERIFY(list->selectedInfo() && list->selectedInfo()->regi_id == regiId);
        QTRY_COMPARE(editor->regiId(), QString::number(regiId));
        QTest::qWait(100);
    }
    // [수정], then the question's "수정" or the reason dialog's "확인" with `reason`.
    ModalDialog* pressSave(const QString& reason = {}) {
        page->detailPane()->saveButton()->click();
        ModalDialog* dialog = nullptr;
        for (ModalDialog* d : page->findChildren<ModalDialog*>())
            if (d->isVisible())
                dialog = d;
        if (!dialog)
            return nullptr;
        if (reason.isEmpty()) {
            button(dialog, QStringLiteral("수정"))->click();
        } else {
            typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("cancelReason")), reason);
            button(dialog, QStringLiteral("확인"))->click();
        }
        return dialog;
    }
    void waitForSuccess() {
        QTRY_VERIFY(lastBar(page) && lastBar(page)->title() == QStringLiteral("수정성공"));
        qDeleteAll(bars(page));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() {
        configureForDemo(server.baseUrl());
        auto* login = Registry::instance().put<LoginController>();
        login->user = User::fromJson(data->userById(1)->record);
        auto* notices = Registry::instance().put<NoticeController>();
        QTRY_VERIFY(notices->isLoaded());
        QVERIFY(
            desk.open(1, [](const GetInfoListController& l) { return l.infoList.size() > 20; }));
        page = desk.page.get();
        list = desk.list;
        editor = desk.editor;
    }
    void cleanup() {
        deleteDialogs();
        desk.page.reset();
        QTest::qWait(50);
        Registry::instance().clear();
    }

    void aFareSavedOverAColleaguesChangeThenACancellation() {
        const std::optional<GetInfo> order = openDelivery();
        QVERIFY(order);
        const int id = order->regi_id;
        select(id);
        // The colleague moves it as it opens.
        QTRY_VERIFY(stored(id)
                        .value("regi_memo_for_office")
                        .toString()
                        .contains(QStringLiteral("30분 당김")));

        page->detailPane()->tabBar()->setCurrentIndex(DeskDetailPane::kFareTab);
        auto* tab = qobject_cast<TabPage2*>(page->detailPane()->currentTab());
        QVERIFY(tab);
        typeInto(tab->findChild<QLineEdit*>(QStringLiteral("payPlusBox")), QStringLiteral("7000"));
        // The refresh on "5초" (its seconds shortened here) brings the colleague's change into
        // the list while the order is being edited; the edit and the check stay.
        auto* interval = child<QComboBox>(page, QStringLiteral("refreshInterval"));
        const int fiveSeconds = interval->findText(QStringLiteral("5초"));
        list->setTickInterval(10);
        interval->setCurrentIndex(fiveSeconds);
        Q_EMIT interval->activated(fiveSeconds);
        QCOMPARE(list->refreshInterval(), 5);
        const auto listed = [this, id] {
            for (const GetInfo& o : list->infoList)
                if (o.regi_id == id)
                    return o.regi_memo_for_office.contains(QStringLiteral("30분 당김"));
            return false;
        };
        QTRY_VERIFY(listed());
        QCOMPARE(editor->payPlus(), QStringLiteral("7000"));
        QVERIFY(pressSave());
        ModalDialog* conflict = nullptr;
        QTRY_VERIFY((conflict = anywhere<ModalDialog>(QStringLiteral("changedInfoDialog"))));
        QStringList labels;
        auto* table = conflict->findChild<QScrollArea*>()->widget()->findChild<QGridLayout*>();
        for (int r = 1; r < table->rowCount(); ++r)
            labels << qobject_cast<QLabel*>(table->itemAtPosition(r, 0)->widget())->text();
        QCOMPARE(labels, (QStringList{"예약 시간", "사무실 메모"}));
        button(conflict, QStringLiteral("무시하고 저장"))->click();
        waitForSuccess();
        QCOMPARE(stored(id).value("regi_pay_plus").toString(), QStringLiteral("7000"));
        QCOMPARE(stored(id).value("regi_reserve_dt").toString(), order->regi_reserve_dt);
        // The list came back with the saved order selected and loaded again.
        QCOMPARE(list->selectedInfo()->regi_id, id);
        QCOMPARE(editor->payPlus(), QStringLiteral("7000"));
        QVERIFY(!editor->memoForOffice().contains(QStringLiteral("30분 당김")));
        const int manual = interval->findText(QStringLiteral("수동"));
        interval->setCurrentIndex(manual);
        Q_EMIT interval->activated(manual);
        // The editor's base is the saved order, whichever fetch brought it.
        QTRY_COMPARE(editor->baseOrder()->regi_pay_plus, QStringLiteral("7000"));

        // Cancelled with a reason: no conflict, the reason in front of the memo.
        editor->level.set(QStringLiteral("5"));
        QVERIFY(pressSave(QStringLiteral("고객 변심")));
        waitForSuccess();
        QCOMPARE(stored(id).value("regi_level").toString(), QStringLiteral("5"));
        QVERIFY(stored(id)
                    .value("regi_memo_for_office")
                    .toString()
                    .startsWith(QStringLiteral("(취소사유: 고객 변심) ")));
    }

    // A save whose answer cannot be read may have been stored: the user is told so, the desk
    // shows what the server holds with the edit kept, and the second "수정" saves without taking
    // the first for a colleague's change.
    void aSaveWithoutAClearAnswerIsNotItsOwnConflict() {
        const std::optional<GetInfo> order = openDelivery();
        QVERIFY(order);
        const int id = order->regi_id;
        select(id);
        // A colleague's move as it opens (the first order the demo opens) is in the editor
        // before anything is typed.
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true)));
        QTRY_COMPARE(editor->memoForOffice(), stored(id).value("regi_memo_for_office").toString());
        const QString update = QStringLiteral("/order/updateInfoForDesktop");
        const qsizetype sentBefore = server.requestsTo(update).size();
        const FakeServer::Handler demo = server.handler(update);
        QVERIFY(demo);
        // The server stores the order, then its answer is lost to a broken proxy.
        server.setHandler(update, [demo](const RecordedRequest& r) {
            demo(r);
            return FakeReply::text("<html>502</html>");
        });
        page->detailPane()->tabBar()->setCurrentIndex(DeskDetailPane::kFareTab);
        auto* tab = qobject_cast<TabPage2*>(page->detailPane()->currentTab());
        QVERIFY(tab);
        typeInto(tab->findChild<QLineEdit*>(QStringLiteral("payPlusBox")), QStringLiteral("7000"));
        // The desk's look at the server afterwards stalls: the failure is said without waiting
        // for it, and the question's buttons stay off until it is in.
        const QString deskList = QStringLiteral("/order/getInfoForDesktop");
        const qsizetype looksBefore = server.requestsTo(deskList).size();
        server.holdNext(deskList);
        ModalDialog* question = pressSave();
        QVERIFY(question);
        QTRY_VERIFY(lastBar(question) && lastBar(question)->text().contains(QStringLiteral(
                                             "서버에는 저장되었을 수 있으니, 다시 저장하기 전에")));
        // Released once it is held: a look released before it arrived would be held for good.
        QTRY_COMPARE(server.requestsTo(deskList).size(), looksBefore + 1);
        // "수정" waits for the server's copy; "취소" may close meanwhile.
        QPushButton* save = question->findChild<QPushButton*>(QStringLiteral("saveOrderAction"));
        QVERIFY(save && !save->isEnabled());
        QVERIFY(button(question, QStringLiteral("취소"))->isEnabled());
        QVERIFY(lastBar(question)->isLasting());
        const QPointer<ModalDialog> asked(question);
        server.releaseHeld(deskList);
        // The server's copy shows the change: the save is known to have arrived, and the
        // question closes saying so.
        QTRY_VERIFY(lastBar(page) && lastBar(page)->title() == QStringLiteral("수정 확인"));
        QTRY_VERIFY(!asked || !asked->isVisible());
        QCOMPARE(stored(id).value("regi_pay_plus").toString(), QStringLiteral("7000"));
        QCOMPARE(editor->payPlus(), QStringLiteral("7000"));
        QTRY_COMPARE(editor->baseOrder()->regi_pay_plus, QStringLiteral("7000"));
        QCOMPARE(server.requestsTo(update).size(), sentBefore + 1);
        qDeleteAll(bars(page));
        // A later save starts from the server's copy: its first is no colleague's change.
        server.setHandler(update, demo);
        QVERIFY(pressSave());
        waitForSuccess();
        QVERIFY(!anywhere<ModalDialog>(QStringLiteral("changedInfoDialog")));
        QCOMPARE(server.requestsTo(update).size(), sentBefore + 2);
    }

    void aSectionFareAndTheWayBack() {
        const std::optional<GetInfo> order = openDelivery();
        QVERIFY(order);
        const int id = order->regi_id;
        select(id);
        page->detailPane()->tabBar()->setCurrentIndex(DeskDetailPane::kFareTab);
        auto* tab = qobject_cast<TabPage2*>(page->detailPane()->currentTab());
        const qsizetype faresBefore = data->regionalFares.size();
        button(tab, QStringLiteral("요금정보추가"))->click();
        auto* fares = anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        QVERIFY(fares);
        typeInto(fares->findChild<QLineEdit*>(QStringLiteral("customerPrice")),
                 QStringLiteral("52000"));
        typeInto(fares->findChild<QLineEdit*>(QStringLiteral("driverPrice")),
                 QStringLiteral("36000"));
        fares->saveButton()->click();
        QTRY_COMPARE(editor->pay(), QStringLiteral("52000"));
        QCOMPARE(data->regionalFares.size(), faresBefore + 1);
        QCOMPARE(data->regionalFares.last().price, 52000);
        QCOMPARE(data->regionalDriverFares.last().price, 36000);

        // The way back, tomorrow at 15:00: waiting, booked three hours before.
        const qsizetype ordersBefore = data->orders.size();
        button(page, QStringLiteral("추가접수"))->click();
        FollowUpOrderDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<FollowUpOrderDialog*>()));
        dialog->operationButton()->click();
        QFrame* flyout = dialog->flyout()->flyout();
        const QDate tomorrow = QDate::currentDate().addDays(1);
        flyout->findChild<QCalendarWidget*>()->setSelectedDate(tomorrow);
        auto* hour = flyout->findChild<QLineEdit*>(QStringLiteral("operationHour"));
        typeInto(hour, QStringLiteral("15"));
        Q_EMIT hour->editingFinished();
        flyout->findChild<QPushButton*>(QStringLiteral("operationSave"))->click();
        const QString day = tomorrow.toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(dialog->reservationButton()->text(), day + QStringLiteral(" 12:00"));
        QPointer<FollowUpOrderDialog> open(dialog);
        dialog->registerButton()->click();
        QTRY_VERIFY(!open || !open->isVisible());
        QCOMPARE(data->orders.size(), ordersBefore + 1);
        const QJsonObject back = data->orders.last();
        QCOMPARE(back.value("regi_d_address").toString(), order->regi_a_address);
        QCOMPARE(back.value("regi_a_address").toString(), order->regi_d_address);
        QCOMPARE(back.value("regi_date").toString(), day);
        QCOMPARE(back.value("regi_reserve_dt").toString(), QStringLiteral("15:00"));
        QCOMPARE(back.value("regi_level").toString(), QStringLiteral("0"));
        QVERIFY(!back.value("scheduled_date").toString().isEmpty());
        // The edited order keeps its own distance and fare.
        QCOMPARE(editor->distance(), order->distance);
    }

    void aDrivesTimeAndRouteChanged() {
        // A colleague changes the first waiting order anyone opens (the fare walk meets him);
        // a delivery opened first takes that change when this walk runs alone.
        const std::optional<GetInfo> delivery = openDelivery();
        QVERIFY(delivery);
        select(delivery->regi_id);
        const std::optional<GetInfo> order = openDrive();
        QVERIFY(order);
        const int id = order->regi_id;
        select(id);
        page->detailPane()->tabBar()->setCurrentIndex(DeskDetailPane::kEditTab);
        auto* tab = qobject_cast<TabPage1*>(page->detailPane()->currentTab());
        QVERIFY(tab);

        // The time, hour and minute each confirmed with Enter.
        const QString time = order->regi_reserve_dt == QStringLiteral("06:05")
                                 ? QStringLiteral("06:10")
                                 : QStringLiteral("06:05");
        for (const auto& [box, text] : {std::pair{"reserveHourBox", time.left(2)},
                                        std::pair{"reserveMinuteBox", time.right(2)}}) {
            auto* edit = child<QLineEdit>(tab, QLatin1String(box));
            QVERIFY(edit);
            typeInto(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QCOMPARE(editor->reserveTime(), time);

        // A stopover before the arrival, then another arrival: measured through the stopover.
        QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("routeRow2")));
        child<QWidget>(tab, QStringLiteral("routeRow1"))
            ->findChild<QToolButton*>(QStringLiteral("addStopover"))
            ->click();
        QTRY_VERIFY(tab->findChild<QWidget*>(QStringLiteral("routeRow2")));
        pickIntoRouteRow(1, QStringLiteral("코엑스"), QStringLiteral("코엑스"));
        QTRY_VERIFY(editor->stopovers.size() == 1 &&
                    editor->stopovers.at(0)->address().contains(QStringLiteral("영동대로")));
        QTRY_VERIFY(!editor->route().isDistanceLoading());
        server.clearRequests();
        pickIntoRouteRow(2, QStringLiteral("김포공항"), QStringLiteral("김포국제공항 국내선"));
        QTRY_VERIFY(editor->arriveAddress().contains(QStringLiteral("하늘길")));
        QTRY_VERIFY(!editor->route().isDistanceLoading() && editor->distance().toInt() > 0);
        QVERIFY(
            !server.requestsTo(DemoPrefix::kDirections + "/map-direction-15/v1/driving").isEmpty());
        const QString stop = editor->stopovers.at(0)->address();
        const QString arrival = editor->arriveAddress();
        const QString km = editor->distance();
        const QString pay = editor->pay();
        const QString driverPay = editor->payForDriver();
        // A designated drive is priced for the customer alone.
        QVERIFY(pay.toInt() > 0);

        QVERIFY(pressSave());
        waitForSuccess();
        const QJsonObject saved = stored(id);
        QCOMPARE(saved.value("regi_reserve_dt").toString(), time);
        QCOMPARE(saved.value("regi_d_address").toString(), order->regi_d_address);
        QCOMPARE(saved.value("regi_a_address").toString(), arrival);
        const QJsonArray stops = saved.value("stopovers").toArray();
        QCOMPARE(stops.size(), 1);
        QCOMPARE(stops.at(0).toObject().value("stopover_address").toString(), stop);
        QCOMPARE(saved.value("distance").toString(), km);
        QCOMPARE(saved.value("regi_pay").toString(), pay);
        QCOMPARE(saved.value("regi_pay_for_driver").toString(), driverPay);
        // The desk loaded the order again as the server keeps it: the stopover is a route row
        // of its own, known to the server.
        QCOMPARE(list->selectedInfo()->regi_id, id);
        QCOMPARE(editor->reserveTime(), time);
        QCOMPARE(editor->stopovers.size(), 1);
        QCOMPARE(editor->stopovers.at(0)->address(), stop);
        QVERIFY(editor->stopovers.at(0)->id() > 0);
    }
};

DD_TEST(TestDemoDeskEditing)
#include "tst_demodeskediting.moc"
