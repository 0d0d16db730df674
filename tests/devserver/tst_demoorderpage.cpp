/*
 * Drives two order entry screens through their widgets, from choosing a requester to the finished
 * order showing up in the recent orders. Each test hands its screen to show(), fills it by
 * signals, typing and place searches, and reads the outcome from the AddInfoController in the
 * registry and from the tables. Requests finish in the event loop, so steps that depend on an
 * answer poll with QTRY macros before going on. The server and its data last for the whole class,
 * while the registry and the window are made anew for each test.
 */
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "DemoPlaceSearch.h"
#include "Routes.h"

#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/view/EmployeesPage2.h"
#include "employees/view/NewWindowAddInfo.h"
#include "employees/view/OrderEntryHost.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "platform/Registry.h"
#include "view/InfoBar.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace {
// The row of a table whose cells hold `text`.
int rowHolding(QTableView* view, const QString& text) {
    // A null model ends the loop before rowCount() is called and gives -1, as a table without a
    // match does. Whole cell texts are compared from the top row down, so with several matches the
    // first row wins.
    const QAbstractItemModel* m = view->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == text)
                return r;
    return -1;
}

} // namespace

// The office order entry window against the demo server, as a person uses it.
class TestDemoOrderPage : public DemoServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Borrowed from the screen that show() was given, so it is usable only from show() until
    // cleanup() destroys the window.
    OrderEntryHost* host = nullptr;

    // Takes ownership of the widget; the host must belong to that same widget, since
    // pressSubmitAndAccept() presses the button in one and asks the other for the dialog.
    void show(QWidget* w, OrderEntryHost* h) {
        window.reset(w);
        host = h;
        window->resize(1500, 800);
        window->show();
    }
    void pressSubmitAndAccept() {
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        QDialog* dialog = nullptr;
        // The assignment sits inside the polled condition so that confirmation() is asked again on
        // each try; a pointer read once, before the dialog exists, would stay null.
        QTRY_VERIFY((dialog = host->confirmation()) && dialog->isVisible());
        QPushButton* accept = button(dialog, QStringLiteral("접수"));
        QVERIFY(accept);
        accept->click();
        // The bar is looked up anew on each try and tested for null first, because none may be
        // there until the server has answered.
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("운행 접수 성공"));
    }

    // Searches the keyword in an address box of the window and picks the named place.
    void searchAndPick(const QString& boxName, const QString& keyword, const QString& name) {
        QVERIFY2(pickDemoPlace(child<QLineEdit>(window.get(), boxName), keyword, name),
                 qPrintable(name));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() {
        configureForDemo(server.baseUrl());
        Registry::instance().clear();
        StartupRegistrations::registerSubWindowControllers();
    }
    void cleanup() {
        // The window goes before the registry is cleared, so that it is not left on screen without
        // the controllers it works with.
        if (window)
            window->hide();
        window.reset();
        Registry::instance().clear();
    }

    void anOrderIsRegisteredInTheWindow() {
        auto* w = new NewWindowAddInfo(
            QJsonObject{{QStringLiteral("args1"), QStringLiteral("Sub window")},
                        {QStringLiteral("companyLevel"), 0},
                        {QStringLiteral("userId"), 2},
                        {QStringLiteral("userLevel"), 2}});
        show(w, w->host());
        AddInfoController& form = *Registry::instance().find<AddInfoController>();

        auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
        QVERIFY(members);
        QTRY_VERIFY(rowHolding(members, QStringLiteral("정미영")) >= 0);
        // Emitting the signal stands in for a mouse double click; the requester is compared right
        // after it without polling, so the form must be filled before the emit returns.
        Q_EMIT members->doubleClicked(
            members->model()->index(rowHolding(members, QStringLiteral("정미영")), 0));
        QCOMPARE(form.requesterId(), QStringLiteral("5"));
        // The member's own address is the departure.
        QCOMPARE(form.startUpperAddrName(), QStringLiteral("인천"));

        searchAndPick(QStringLiteral("arriveAddressBox"), QStringLiteral("김포공항"),
                      QStringLiteral("김포국제공항 국내선"));
        // Distance and fare come some time after both addresses are known. Without the wait the
        // checks below could read an empty text, which toInt() turns into 0.
        QTRY_VERIFY(!form.distance().isEmpty() && !form.payForDriver().isEmpty());
        QVERIFY(form.distance().toInt() > 10);
        QVERIFY(form.pay().toInt() > 0);

        QLineEdit* car = child<QLineEdit>(window.get(), QStringLiteral("carNumBox"));
        QVERIFY(car);
        typeInto(car, QStringLiteral("78라9012"));

        pressSubmitAndAccept();

        // The car's recent orders now hold it, as one of today's. (Leaving the box looks the
        // car up; the offscreen window has no focus to leave.)
        Q_EMIT car->editingFinished();
        QTRY_COMPARE(child<QLabel>(window.get(), QStringLiteral("carNumBoxCount"))->text(),
                     QStringLiteral("오늘 1건"));
        auto* recent = child<QTableView>(window.get(), QStringLiteral("recentGrid"));
        QVERIFY(recent);
        QTRY_COMPARE(recent->model()->rowCount(), 1);
        // The table has one row, so 0 here and in the next check means the same order holds both
        // the address and the car number; a missing text would give -1.
        QCOMPARE(rowHolding(recent, form.arriveAddress()), 0);
        QCOMPARE(rowHolding(recent, QStringLiteral("78라9012")), 0);
    }

    // The office worker signs in, takes the requester from a customer's call and registers the
    // order on the reception page.
    void anOrderIsRegisteredOnTheReceptionPageFromACall() {
        // init() emptied the registry, so the test puts the login controller in itself. The
        // sign-in is finished before the page is built, as the page, unlike the window above, is
        // handed no user data.
        auto* login = Registry::instance().put<LoginController>();
        login->phoneNumber.set(QStringLiteral("010-1111-1111"));
        login->password.set(QStringLiteral("admin1234"));
        QVERIFY2(await(login->login()), qPrintable(login->failureMessage()));
        auto* page = new EmployeesPage2;
        show(page, page->host());
        AddInfoController& form = *Registry::instance().find<AddInfoController>();
        QTRY_VERIFY(!Registry::instance().find<CompanyInfoController>()->all.isEmpty());

        child<QAbstractButton>(window.get(), QStringLiteral("lookupSearchButton"))->click();
        auto* calls = child<QTableView>(window.get(), QStringLiteral("callGrid"));
        QTRY_VERIFY(rowHolding(calls, QStringLiteral("최현우")) >= 0);
        // The row number is kept for the double click and for selecting the call again at the end,
        // which holds as long as the calls keep their order.
        const int row = rowHolding(calls, QStringLiteral("최현우"));
        // Selecting the call brings the caller's recent orders.
        calls->selectRow(row);
        auto* recent = child<QTableView>(window.get(), QStringLiteral("recentGrid"));
        QTRY_VERIFY(recent->model()->rowCount() > 0);
        // Taken only after the list has filled, as the final count is measured against it: with 2
        // orders now, 3 are expected later.
        const int before = recent->model()->rowCount();
        Q_EMIT calls->doubleClicked(calls->model()->index(row, 0));
        QCOMPARE(form.customerName(), QStringLiteral("최현우"));
        QCOMPARE(form.requesterContact(), QStringLiteral("01044441001"));

        searchAndPick(QStringLiteral("departAddressBox"), QStringLiteral("강남"),
                      QStringLiteral("강남역"));
        searchAndPick(QStringLiteral("arriveAddressBox"), QStringLiteral("판교"),
                      QStringLiteral("판교역"));
        QTRY_VERIFY(form.distance().toInt() > 0 && form.pay().toInt() > 0);
        pressSubmitAndAccept();

        // The caller's recent orders hold it now.
        calls->clearSelection();
        // Selecting a row that is already selected changes nothing and emits no selection signal,
        // so the selection has to be cleared first for the recent orders to be fetched again.
        calls->selectRow(row);
        QTRY_COMPARE(recent->model()->rowCount(), before + 1);
        // The new order must come first in the list, so the count is awaited before the row is
        // looked at.
        QCOMPARE(rowHolding(recent, form.arriveAddress()), 0);
    }
};

DD_TEST(TestDemoOrderPage)
#include "tst_demoorderpage.moc"
