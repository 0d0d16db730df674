/*
 * Drives the program's pages and dialogs by keyboard and checks what a screen reader would be
 * told. Table rows name a scene, which setUp() or namingScene() builds against the fake server;
 * the test then sends keys to whatever has the focus and compares the active window, the focused
 * control's spoken name and the requests sent. Two sources are read for names: the accessibility
 * interface, asked directly by spoken(), and ScreenReader::heard(), filled from events alone.
 * init() gives each row a fresh active page and an empty registry, and cleanup() takes them down
 * in an order that keeps controllers alive longer than the views that refer to them. Focus checks
 * need an active window, so scenes wait for one before they go on.
 */
#include "CustomerFixtures.h"
#include "DeskPageSupport.h"
#include "LookupFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "RegisterFixtures.h"
#include "ScreenReader.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"
#include "app/StartupRegistrations.h"
#include "platform/Config.h"

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "controller/SearchAddressController.h"
#include "customers/controller/CustomerDataSource.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/controller/WebViewController.h"
#include "customers/view/CustomerDetailPane.h"
#include "customers/view/CustomersPage1.h"
#include "customers/view/CustomersPage2.h"
#include "customers/view/CustomersPage3.h"
#include "customers/view/Payments.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/AdministratorHiddenMenuPage1.h"
#include "employees/view/AdministratorHiddenMenuPage3.h"
#include "employees/view/AdministratorHiddenMenuPage5.h"
#include "employees/view/AdministratorHiddenMenuPage6.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/EmployeesPage2.h"
#include "employees/view/EmployeesPage3.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "employees/view/RegisterEditor.h"
#include "employees/view/SendMessageDialog.h"
#include "employees/view/StatementDownloadDialog.h"
#include "employees/view/TabPage1.h"
#include "employees/view/TabPage2.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "orders/controller/ImageController.h"
#include "orders/view/TabPage3.h"
#include "platform/GridModel.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/LoginPage.h"
#include "view/ModalDialog.h"
#include "view/NavigationPane.h"
#include "view/NoticeDialogs.h"
#include "view/OverlayDialog.h"
#include "view/PlaceResults.h"
#include "view/RemotePicture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace OrderPaths;

namespace keytable {
// Declared ahead because outOfSight() names the control with it, while its definition further down
// needs spokenCell().
QString spoken(QWidget* w);

// init() answers this path with an empty list, and keys() leaves it out of the requests it
// compares, because pages read it on their own.
const QString kNotices = QStringLiteral("/notice/getNotice");

// A key as the table writes it: "Down", "Left", "Shift+Tab", "Alt+Up", "Escape", "Enter", "Space".
QPair<Qt::Key, Qt::KeyboardModifiers> keyOf(const QString& written) {
    // The part after the last "+" is the key and the parts before it are modifiers. A modifier
    // other than Shift or Alt is taken as Control, so "Ctrl+Up" works, but so would a misspelt
    // one.
    QStringList parts = written.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& m : std::as_const(parts))
        modifiers |= m == QLatin1String("Shift") ? Qt::ShiftModifier
                     : m == QLatin1String("Alt") ? Qt::AltModifier
                                                 : Qt::ControlModifier;
    // "Enter" stands for Key_Return, the main Enter key and not the one on the number pad. A name
    // missing from this table becomes Key_unknown below, so a new key in a row has to be added
    // here first.
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("Down"), Qt::Key_Down},    {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Left"), Qt::Key_Left},    {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Tab"), Qt::Key_Tab},      {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}};
    Qt::Key key = keys.value(last, Qt::Key_unknown);
    // Qt reports Shift+Tab as Key_Backtab with Shift still set, so the pair is made the same here.
    // "Shift+Tab" gives Key_Backtab with ShiftModifier.
    if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
        key = Qt::Key_Backtab;
    return {key, modifiers};
}

// A window as the user tells it: by its title.
QString titleOf(QWidget* window) {
    // Gives a readable word instead of crashing when no window is active, so a failed comparison
    // shows what was found.
    if (!window)
        return QStringLiteral("(none)");
    return window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle();
}

// Where in `focused`'s scroll areas it lies out of sight; empty when all of it shows.
QString outOfSight(QWidget* focused) {
    if (!focused)
        return {};
    // Goes up through all ancestors, because scroll areas can be nested and the control has to
    // show in each of them. The innermost area that hides it is the one reported.
    for (QWidget* w = focused->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        // Skips an area that has no content widget, and one where the control is not part of the
        // content, such as a scroll bar, since scrolling does not move that.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(focused))
            continue;
        // The control's rectangle is put in the viewport's coordinates, where a negative y lies
        // above the visible part. A control 30 high at y 590 in a view 600 high ends at 620, so it
        // counts as out of sight even though part of it shows.
        const QRect inArea(focused->mapTo(area->viewport(), QPoint(0, 0)), focused->size());
        if (!area->viewport()->rect().contains(inArea))
            return QStringLiteral("%1 at y %2 in a view %3 high")
                .arg(spoken(focused))
                .arg(inArea.y())
                .arg(area->viewport()->height());
    }
    return {};
}

// What a screen reader is told of the cell of `view` in `row` and the model's column `logical`.
QString spokenCell(QTableView* view, int row, int logical) {
    // Asks the table's accessibility interface for the cell and not the model for its text, so a
    // cell that shows no words is judged by the name a reader would get.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = face ? face->tableInterface() : nullptr;
    if (!table)
        return QStringLiteral("(no table)");
    QAccessibleInterface* cell = table->cellAt(row, logical);
    const QString name = cell ? cell->text(QAccessible::Name) : QString();
    return name.isEmpty() ? QStringLiteral("(unnamed cell)") : name;
}

// The model's column of `view` under `title`, -1 when none.
int columnTitled(QTableView* view, const QString& title) {
    QAbstractItemModel* rows = view->model();
    // The titles belong to the GridModel at the bottom, so sorting or filtering proxies are peeled
    // off first. Callers use the number on the view's own model as well, so the proxies have to
    // keep the column numbers.
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(rows))
        rows = proxy->sourceModel();
    auto* grid = qobject_cast<GridModel*>(rows);
    return grid ? grid->columnOf(title) : -1;
}

// The same, the column named by its title in the grid's rows.
QString spokenCell(QTableView* view, int row, const QString& title) {
    // A title that is not found, or a view with no GridModel under it, yields "(no grid)" and so
    // fails the comparison instead of reading a wrong column.
    const int column = columnTitled(view, title);
    return column >= 0 ? spokenCell(view, row, column) : QStringLiteral("(no grid)");
}

// What a screen reader says the focused control is: its accessible name, else (a table) its
// current cell's, else its text.
QString spoken(QWidget* w) {
    if (!w)
        return QStringLiteral("(none)");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    const QString name = face ? face->text(QAccessible::Name) : QString();
    // The table's current cell is asked for only when the table has no name of its own. This is
    // why the rows on the desk's grid expect 운행 목록 and not the text of a cell.
    if (auto* table = qobject_cast<QTableView*>(w); name.isEmpty() && table)
        if (const QModelIndex at = table->currentIndex(); at.isValid())
            return spokenCell(table, at.row(), at.column());
    // The object name is put into the answer so that a failing row shows which control lacks a
    // name.
    return name.isEmpty() ? QStringLiteral("(unnamed %1)").arg(w->objectName()) : name;
}

// Counts the events of one type `watched` receives while it lives.
class EventCounter : public QObject {
public:
    // The count belongs to the caller and is held by reference, so it has to outlive the counter.
    // It is not set to zero here.
    EventCounter(QObject* watched, QEvent::Type type, int& count) : m_type(type), m_count(count) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++m_count;
        // Returning false lets the event go on to the watched object, so counting does not change
        // the behaviour under test.
        return false;
    }

private:
    QEvent::Type m_type;
    int& m_count;
};

// A control that keeps every key it is given, as a web page does.
class KeyKeeper : public QWidget {
public:
    // StrongFocus makes it a control that Tab and clicks can reach; a plain QWidget takes no focus
    // by default. The accessible name is there so that it can be told like a real control.
    explicit KeyKeeper(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("결제하기"));
    }

protected:
    // An accepted key event is not passed on to the parent. Escape typed here therefore does not
    // reach the dialog through its parents, which is the case the checkout rows are about.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

// Wraps the orders in the envelope the list requests expect, a success flag beside an infoData
// array, and keeps the order they are given in.
QByteArray listReply(const QList<QJsonObject>& orders) {
    QJsonArray rows;
    for (const QJsonObject& o : orders)
        rows.append(o);
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
        .toJson(QJsonDocument::Compact);
}
} // namespace keytable

using namespace keytable;

// Used by keys alone: each row sets a page or dialog up as the user meets it, types its keys into
// whatever has the focus, and reads what a screen reader would: the active window, the control
// with the focus (by the name it is told), that control in sight, and what went to the server.
class TestKeyTable : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> page;
    // The desk page and what comes with it, filled by openDesk(). cleanup() resets its page before
    // the registry is cleared.
    DeskPage desk;
    // Owns a controller that a scene makes itself and hands to a dialog by reference. It is reset
    // after the page, so the dialog is gone first.
    std::unique_ptr<QObject> keep;
    // The value the 날짜 선택 scene binds its button to. It is a member because the button goes on
    // using it after setUp() has returned.
    Rx<QString> date;

    // hasFocus() is true just for a widget in the active window, so the window is activated first
    // and the focus asked for after that. The focus is given with the reason Tab would give, as if
    // keys had brought the user there. False means that one of the two waits ran out.
    static bool focusOn(QWidget* control) {
        QWidget* window = control->window();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        control->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([control] { return control->hasFocus(); });
    }

    // The desk with two orders, the first open in the pane; null when it did not come.
    EmployeesPage1* openDesk() {
        // The reply is set before the page opens, so that the page's first read already finds the
        // two orders 17 and 18.
        server.setReply(kList, 200,
                        listReply({OrderFixtures::order({{"regi_id", 17}}),
                                   OrderFixtures::order({{"regi_id", 18}})}));
        signInForTest(0, 1);
        if (!desk.open(7, [](const GetInfoListController& l) { return l.infoList.size() == 2; }))
            return nullptr;
        EmployeesPage1* desktop = desk.page.get();
        // The controller having its two orders does not yet mean that the grid shows them; the
        // click further down needs the rows to be there.
        if (!QTest::qWaitFor([desktop] { return desktop->grid()->model()->rowCount() == 2; }))
            return nullptr;
        // Makes the desk the active window before the mouse is used, so that the focus checks that
        // follow can succeed.
        desktop->activateWindow();
        if (!QTest::qWaitForWindowActive(desktop))
            return nullptr;
        GridView* grid = desktop->grid();
        // The click goes to the middle of the first row's cell in column 1. It is sent to the
        // viewport, which is the widget that receives a view's mouse events.
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Order 17 is the first row. The callers change the editor or walk its pane, so they must
        // not start before the editor holds this order.
        if (!QTest::qWaitFor([this] { return desk.editor->regiId() == QStringLiteral("17"); }))
            return nullptr;
        QTest::qWait(20);
        return desktop;
    }

    // 카드결제 with two card orders listed; null when they did not come.
    CustomersPage3* openPayments() {
        // The controllers go into the registry before the page is made, and the page is handed the
        // same list controller by reference.
        Registry::instance().put<DatePickerController>();
        auto* list = Registry::instance().put<GetInfoForCustomerController>();
        QJsonArray orders;
        // The ids 7 and 12 come back in the expected names: row 0 is 접수번호 7 and row 1 is 접수번호 12.
        for (int id : {7, 12})
            orders.append(CustomerFixtures::customerOrder(id, QStringLiteral("4"),
                                                          {{"regi_pay_type", "카드결제"}}));
        server.setReply(QStringLiteral("/order/getInfoForCustomerPaymentDesktop"), 200,
                        CustomerFixtures::customerListReply(orders));
        auto* payments = new CustomersPage3(*list, *CustomerFixtures::signInCustomer(), page.get());
        payments->resize(page->size());
        payments->show();
        // Nothing here asks for the orders; the page's own read brings them, so the wait is for
        // its grid to hold both rows.
        if (!QTest::qWaitFor([payments] { return payments->grid()->model()->rowCount() == 2; }))
            return nullptr;
        return payments;
    }

    // The open flyout of the program, or null.
    static QWidget* openFlyout() {
        // A flyout is a window of its own, so it is looked for among the top-level widgets and not
        // under the page. One that is hidden does not count, since it may still exist after it has
        // closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Flyout" && w->isVisible())
                return w;
        return nullptr;
    }

    // The customer's order list with its orders, `picked` open in the pane (none with 0).
    CustomersPage1* openCustomerList(const QJsonArray& orders, int picked) {
        // Sign-in and the reply come before the page, which reads both the user and the list.
        CustomerFixtures::signInCustomer();
        server.setReply(CustomerFixtures::kCustomerList, 200,
                        CustomerFixtures::customerListReply(orders));
        auto* list = new CustomersPage1(page.get());
        list->resize(page->size());
        list->show();
        // The controller is looked up and not put here, so sign-in or the page must have
        // registered it by this point.
        auto* c = Registry::instance().find<GetInfoForCustomerController>();
        // The list is fetched explicitly and awaited, so the row search below works on loaded
        // orders.
        if (!await(c->fetchData()))
            return nullptr;
        // 0 means that no order is opened. An id that is not in the list gives null, so a wrong
        // fixture shows up as a failed set-up.
        if (picked) {
            const std::optional<int> row = c->customerDataSource().findRowByRegiId(picked);
            if (!row)
                return nullptr;
            // Emits the signal the grid sends for a user's choice instead of working out a click
            // position, then waits for the pane that the choice opens.
            Q_EMIT list->grid()->rowSelectedByUser(*row);
            if (!QTest::qWaitFor([list] { return list->detailPane()->isVisible(); }))
                return nullptr;
        }
        return list;
    }

    // What the naming walk goes over for `scene`; null when it could not be set up.
    QWidget* namingScene(const QString& scene) {
        // Returns the widget whose controls are to be walked, which can be a page, a pane's page
        // or a flyout. setUp() differs in that it leaves the focus somewhere and returns whether
        // that worked.
        if (scene == u"desk")
            return openDesk();
        if (scene == u"desk date flyout" || scene == u"customer list date flyout") {
            // The cast gives both branches one pointer type, which the conditional operator needs,
            // as the two pages are different classes.
            QWidget* host = scene.startsWith(u"desk")
                                ? static_cast<QWidget*>(openDesk())
                                : openCustomerList({CustomerFixtures::customerOrder(7)}, 0);
            auto* date = host ? host->findChild<QPushButton*>(
                                    scene.startsWith(u"desk") ? QStringLiteral("deskStartDate")
                                                              : QStringLiteral("customerStartDate"))
                              : nullptr;
            // Opened by a key from the focused button, as a keyboard user would do it. The flyout
            // itself is returned, so the page behind it is not walked.
            if (!date || !focusOn(date))
                return nullptr;
            QTest::keyClick(date, Qt::Key_Space);
            return QTest::qWaitFor([] { return openFlyout() != nullptr; }) ? openFlyout() : nullptr;
        }
        // This scene and the next return without waiting for data; the walk covers the controls
        // that are visible as soon as the page is shown.
        if (scene == u"지역 요금") {
            signInForTest(0, 1);
            auto* fares = new AdministratorHiddenMenuPage6(page.get());
            fares->resize(page->size());
            fares->show();
            return fares;
        }
        if (scene == u"청구하기") {
            signInForTest(0, 1);
            Registry::instance().put<GetInfoListController>();
            auto* bills = new AdministratorHiddenMenuPage3(page.get());
            bills->resize(page->size());
            bills->show();
            return bills;
        }
        // Reuses the key test's scene and then finds the tab it left under the page, as setUp()
        // returns no widget.
        if (scene == u"차량 사진")
            return setUp(scene) ? page->findChild<TabPage3*>() : nullptr;
        if (scene == u"customer list, a route")
            return openCustomerList({CustomerFixtures::customerOrder(7, QStringLiteral("0"),
                                                                     {{"regi_type", "대리운전"}})},
                                    7);
        if (scene == u"customer list")
            return openCustomerList(
                {CustomerFixtures::customerOrder(7), CustomerFixtures::customerOrder(8)}, 7);
        if (scene.startsWith(u"customer order completed")) {
            // Done: its times and distances read, as the driver gave them.
            const QJsonObject done =
                CustomerFixtures::customerOrder(7, QStringLiteral("4"),
                                                {{"regi_depart_time", "09:40"},
                                                 {"regi_depart_km", "1200"},
                                                 {"regi_arrive_time", "10:30"},
                                                 {"regi_arrive_km", "1234"},
                                                 {"user_name", "강민석"},
                                                 {"user_contact", "01055556666"}});
            CustomersPage1* list = openCustomerList({done}, 7);
            // The fare tab is the second, index 1. The scene without this suffix stays on the tab
            // the pane opened with.
            if (list && scene.endsWith(u"요금정보"))
                list->detailPane()->tabBar()->setCurrentIndex(1);
            return list;
        }
        if (scene == u"customer 차량 사진") {
            // The image controller is registered before the pane's tab is opened, because the
            // pictures are loaded through it.
            Registry::instance().lazyPut<ImageController>();
            // %1 is replaced by the fake server's own address, so the picture is requested from
            // the test process and not from the network.
            server.setReply(
                QStringLiteral("/image/getImage"), 200,
                QStringLiteral(R"({"success":true,"infoData":[{"image_url":"%1/p/1.png"}]})")
                    .arg(server.baseUrl())
                    .toUtf8());
            CustomersPage1* list =
                openCustomerList({CustomerFixtures::customerOrder(7, QStringLiteral("4"))}, 7);
            if (!list)
                return nullptr;
            list->detailPane()->tabBar()->setCurrentIndex(2);
            // Waits for the picture's widget, not for its pixels. No route is set here for the
            // picture's address, and the naming check does not need one.
            if (!QTest::qWaitFor(
                    [list] { return list->findChildren<RemotePicture*>().size() == 1; }))
                return nullptr;
            return list;
        }
        if (scene == u"customer 접수취소" || scene == u"customer 추가접수") {
            CustomersPage1* list = openCustomerList({CustomerFixtures::customerOrder(7)}, 7);
            // The suffix picks the button: "customer 접수취소" ends in 취소 and presses detailCancel,
            // the other scene presses reRegister.
            auto* press = list ? list->findChild<QPushButton*>(scene.endsWith(u"취소")
                                                                   ? QStringLiteral("detailCancel")
                                                                   : QStringLiteral("reRegister"))
                               : nullptr;
            if (!press)
                return nullptr;
            press->click();
            QWidget* opened = nullptr;
            // A press may open a flyout, an overlay inside the page or a modal dialog, so the
            // three are looked for in that order. Each poll starts with the result of
            // openFlyout(), which sets `opened` back to null when there is none.
            const bool came = QTest::qWaitFor([&opened, list] {
                if ((opened = openFlyout()))
                    return true;
                // The overlay is a child of the page and not a window, so it is recognised by
                // class name and visibility.
                for (QWidget* w : list->findChildren<QWidget*>())
                    if (w->isVisible() && w->inherits("OverlayDialog"))
                        opened = w;
                if (!opened)
                    opened = QApplication::activeModalWidget();
                return opened != nullptr;
            });
            return came ? opened : nullptr;
        }
        if (scene == u"customer form") {
            // Registers the controllers the form needs, among them the AddInfoController looked up
            // two lines further down.
            StartupRegistrations::registerSubWindowControllers();
            LoginController* login = CustomerFixtures::signInCustomer();
            auto* entry = Registry::instance().find<AddInfoController>();
            if (!entry || !login->user())
                return nullptr;
            // The entry controller is prepared with the signed-in user before the form exists, so
            // that the form is built on the values it will show.
            entry->readyForCustomer(*login->user());
            auto* form = new CustomersPage2(page.get());
            form->resize(page->size());
            form->show();
            return form;
        }
        if (scene == u"카드결제")
            return openPayments();
        if (scene == u"카드결제 details") {
            CustomersPage3* payments = openPayments();
            if (!payments)
                return nullptr;
            // The details column is a table of its own at the right. Space on its current cell
            // opens the flyout, which is then the thing to walk.
            QTableView* info = payments->fixedRight();
            if (!focusOn(info))
                return nullptr;
            QTest::keyClick(info, Qt::Key_Space);
            return QTest::qWaitFor([] { return openFlyout() != nullptr; }) ? openFlyout() : nullptr;
        }
        if (scene == u"공지 board") {
            const QByteArray notice =
                QStringLiteral(R"({"id":1,"notice_title":"공지 1","notice_content":"내용 1",)"
                               R"("notice_writer":7,"notice_created_date_time":)"
                               R"("2024-02-10T23:30:00.000Z","user_name":"김사무",)"
                               R"("post_type":0,"isRead":1})")
                    .toUtf8();
            server.setReply(kNotices, 200, "{\"success\":true,\"infoData\":[" + notice + "]}");
            signInForTest(0, 1);
            auto* board = new DashBoardPage(page.get());
            board->resize(page->size());
            board->show();
            // One notice comes from the server, yet two rows are awaited: the board adds a row of
            // its own, the one that remains when the server's list is empty.
            if (!QTest::qWaitFor([board] { return board->rows().size() == 2; }))
                return nullptr;
            return board;
        }
        // A scene name that matches nothing ends here, and the caller reports that it could not be
        // set up.
        return nullptr;
    }

    // A button of the page that opens the dialog of a row, focused as the press left it.
    bool opener() {
        // Gives the focus a place to return to. Rows that close a dialog expect the window "page"
        // and the control "열기", which is this button.
        auto* open = new QPushButton(QStringLiteral("열기"), page.get());
        open->setObjectName(QStringLiteral("opener"));
        open->show();
        return focusOn(open);
    }

    // Sets the scene named by a row up; false when it could not be.
    bool setUp(const QString& scene) {
        // Every scene but those of the desk and the notice board gets the opener first, including
        // the ones that show a page and not a dialog.
        const bool dialog =
            !scene.startsWith(QStringLiteral("desk")) && !scene.startsWith(QStringLiteral("공지"));
        if (dialog && !opener())
            return false;
        if (scene.startsWith(QLatin1String("desk"))) {
            EmployeesPage1* desktop = openDesk();
            if (!desktop)
                return false;
            // A memo that differs from the loaded order makes the editor count as changed. That is
            // what brings up the question about unsaved changes when another row is chosen.
            if (scene.contains(QLatin1String("edited")))
                desk.editor->memoForOffice.set(QStringLiteral("상황실 메모 입력"));
            GridView* grid = desktop->grid();
            if (scene.contains(QStringLiteral("기사명"))) {
                auto* box =
                    desktop->detailPane()->findChild<QLineEdit*>(QStringLiteral("driverNameBox"));
                if (!box || !focusOn(box))
                    return false;
                // Typing leaves the focus in the box and gives it some text, which is the state
                // the rows about its clear button start from.
                typeInto(box, QStringLiteral("김기사"));
                return true;
            }
            // Tested by the end of the name, so "desk start date" and "desk end date" come here,
            // and what is left to decide is which of the two.
            if (scene.endsWith(QLatin1String("date"))) {
                auto* button = desktop->findChild<QPushButton*>(
                    scene.contains(QLatin1String("start")) ? QStringLiteral("deskStartDate")
                                                           : QStringLiteral("deskEndDate"));
                return button && focusOn(button);
            }
            if (scene.contains(QStringLiteral("운행날짜"))) {
                auto* button =
                    desktop->detailPane()->findChild<QPushButton*>(QStringLiteral("dateSelector"));
                return button && focusOn(button);
            }
            if (scene.contains(QStringLiteral("stopover"))) {
                // Adds a stopover, so the route has a departure in row 0 and the first stopover in
                // row 1; the suffix "departure" picks between them.
                desk.editor->addStopover();
                QWidget* pane = desktop->detailPane();
                const QString row = scene.endsWith(QStringLiteral("departure"))
                                        ? QStringLiteral("routeRow0")
                                        : QStringLiteral("routeRow1");
                if (!QTest::qWaitFor([pane, row] { return pane->findChild<QWidget*>(row); }))
                    return false;
                // The rows are made again once more as the route settles.
                QTest::qWait(100);
                // The row is looked up again after the pause. A pointer kept from the wait above
                // could belong to a row that has since been replaced.
                auto* box = pane->findChild<QWidget*>(row)->findChild<QLineEdit*>(
                    QStringLiteral("routeAddressBox"));
                return box && focusOn(box);
            }
            if (scene.endsWith(QStringLiteral("click on row 2"))) {
                // Row 2 as the user counts is index 1 in the model, order 18. With the memo
                // edited, the click raises the question, so the focus is left to the dialog and
                // not checked here.
                const QRect cell = grid->visualRect(grid->model()->index(1, 1));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return true;
            }
            if (scene.contains(QLatin1String("pane scrolled"))) {
                auto* area = desktop->detailPane()->findChild<QScrollArea*>(
                    QStringLiteral("tabPage1Scroll"));
                if (!area)
                    return false;
                // The pane is scrolled away from the side the keys come in by: for the foot, Tab
                // enters at the top; for the top, Shift+Tab enters at the bottom. A control that
                // did not scroll into sight would then be caught by outOfSight().
                const bool toFoot = scene.contains(QLatin1String("foot"));
                area->verticalScrollBar()->setValue(toFoot ? area->verticalScrollBar()->maximum()
                                                           : 0);
                // The stop just outside the edit tab, on the side the keys come from.
                QWidget* content = area->widget();
                // Qt's focus chain is a ring, so the walk ends when it is back at `content`.
                // Hidden widgets and those that Tab passes over are left out, which leaves the
                // stops in Tab order.
                QList<QWidget*> chain;
                for (QWidget* w = content->nextInFocusChain(); w != content;
                     w = w->nextInFocusChain())
                    if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                        chain << w;
                const auto inside = [content](QWidget* w) { return content->isAncestorOf(w); };
                const auto first = std::find_if(chain.begin(), chain.end(), inside);
                const auto last = std::find_if(chain.rbegin(), chain.rend(), inside);
                if (first == chain.end())
                    return false;
                // Takes the stop before the first inside one for Tab, or the one after the last
                // for Shift+Tab, going round the ends of the list. In x, y, c, a, b with x and y
                // inside, Tab starts from b and Shift+Tab from c. `last` is a reverse iterator, so
                // one step back on it is one step forward in the chain.
                QWidget* outside = toFoot ? (first == chain.begin() ? chain.last() : *(first - 1))
                                          : (last == chain.rbegin() ? chain.first() : *(last - 1));
                return outside && focusOn(outside);
            }
            // The other desk scenes start on the grid, where Down moves to the next order.
            return focusOn(grid);
        }
        if (scene == QStringLiteral("차량 사진")) {
            Registry::instance().lazyPut<ImageController>();
            server.setReply(
                QStringLiteral("/image/getImage"), 200,
                QStringLiteral(R"({"success":true,"infoData":[{"image_url":"%1/p/1.png"},)"
                               R"({"image_url":"%1/p/2.png"}]})")
                    .arg(server.baseUrl())
                    .toUtf8());
            auto* tab = new TabPage3(QStringLiteral("7"), page.get());
            tab->resize(650, 600);
            tab->show();
            // A control made after the tab, as the desk's bell is.
            auto* bell = new QPushButton(QStringLiteral("알림"), page.get());
            // The tab covers 650 by 600, so the bell at 700, 700 lies clear of it.
            bell->move(700, 700);
            bell->show();
            // The pictures are made when the reply is in, that is after the bell. Qt's default
            // order follows creation and would put them behind it, so the Tab rows show that the
            // tab sets their place itself.
            if (!QTest::qWaitFor([tab] { return tab->findChildren<RemotePicture*>().size() == 2; }))
                return false;
            auto* save = tab->findChild<QWidget*>(QStringLiteral("savePhotos"));
            return save && focusOn(save);
        }
        if (scene.startsWith(QStringLiteral("운행접수"))) {
            // Signed in as the office; the page stands after the rail's button ("열기").
            signInForTest(0, 1);
            StartupRegistrations::registerSubWindowControllers();
            auto* reception = new EmployeesPage2(page.get());
            reception->setGeometry(0, 40, 1200, 600);
            reception->show();
            auto* area = reception->findChild<QScrollArea*>();
            // Until the layout has run, the scroll bar's maximum is 0 and setValue() would be cut
            // down to it, so the range is awaited before the page is scrolled to its foot.
            if (!area ||
                !QTest::qWaitFor([area] { return area->verticalScrollBar()->maximum() > 0; }))
                return false;
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            if (scene.endsWith(QLatin1String("submit"))) {
                auto* submit = reception->findChild<QPushButton*>(QStringLiteral("submitButton"));
                return submit && focusOn(submit);
            }
            // Starts on the tab bar and not on the tab widget, as the bar is the control the keys
            // stop on.
            if (scene.endsWith(QLatin1String("lookup"))) {
                auto* tabs = reception->findChild<QTabWidget*>(QStringLiteral("lookupTabs"));
                return tabs && focusOn(tabs->tabBar());
            }
            // Puts the focus back on the opener, the stop in front of the page, so that one Tab
            // enters the page while it is scrolled to its foot.
            return focusOn(child<QPushButton>(page.get(), QStringLiteral("opener")));
        }
        if (scene.startsWith(QLatin1String("customer list"))) {
            CustomerFixtures::signInCustomer();
            server.setReply(CustomerFixtures::kCustomerList, 200,
                            CustomerFixtures::customerListOf({7, 8}));
            auto* orders = new CustomersPage1(page.get());
            orders->resize(page->size());
            orders->show();
            // The orders are awaited before a control is focused, so a grid that fills up
            // afterwards cannot disturb the keys.
            if (!await(Registry::instance().find<GetInfoForCustomerController>()->fetchData()))
                return false;
            if (scene.endsWith(QLatin1String("date"))) {
                auto* button = orders->findChild<QPushButton*>(
                    scene.contains(QLatin1String("start")) ? QStringLiteral("customerStartDate")
                                                           : QStringLiteral("customerEndDate"));
                return button && focusOn(button);
            }
            return focusOn(orders->grid());
        }
        if (scene.startsWith(QLatin1String("checkout"))) {
            // The first order ticked and paid for: the checkout's page has the keys. The page
            // keeps every key it is given, as the web page does.
            CustomersPage3* payments = openPayments();
            if (!payments)
                return false;
            // The tick is made by emitting the table's clicked() signal for the 선택 cell of row 0,
            // the order with id 7.
            QTableView* ticks = payments->tickColumn();
            Q_EMIT ticks->clicked(
                ticks->model()->index(0, columnTitled(ticks, QStringLiteral("선택"))));
            auto* pay = payments->findChild<QPushButton*>(QStringLiteral("payButton"));
            // The pay button is enabled once a tick has been counted, and click() on a disabled
            // button does nothing, so this wait is needed.
            if (!pay || !QTest::qWaitFor([pay] { return pay->isEnabled(); }))
                return false;
            pay->click();
            auto* checkout = anywhere<QDialog>(QStringLiteral("checkoutDialog"));
            if (!checkout || !QTest::qWaitForWindowActive(checkout))
                return false;
            // "checkout on close" starts on the dialog's own close button, the scene without that
            // suffix on a control inside the page.
            if (scene.endsWith(QLatin1String("close")))
                return focusOn(child<QWidget>(checkout, QStringLiteral("checkoutClose")));
            auto* shown = checkout->findChild<QStackedWidget*>();
            if (!shown)
                return false;
            // A child added to a widget that is already visible stays hidden until it is shown,
            // and a hidden widget cannot take the focus.
            auto* held = new KeyKeeper(shown->currentWidget());
            held->show();
            return focusOn(held);
        }
        if (scene == QStringLiteral("rail")) {
            // The focus is still on the opener, so the first Tab of these rows leaves that button
            // and shows which stop of the rail comes first.
            auto* rail = new NavigationPane(true, Qt::blue, true, page.get());
            rail->setGeometry(0, 60, 200, 600);
            rail->show();
            return true;
        }
        if (scene == QStringLiteral("문자전송")) {
            auto* messages = new SendMessageController;
            // The dialog keeps a reference to the controller, which is why `keep` holds it beyond
            // the dialog's life; the dialog deletes itself on closing.
            keep.reset(messages);
            auto* dialog = new SendMessageDialog(*messages, page.get());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
            return true;
        }
        if (scene == QStringLiteral("날짜 선택")) {
            // The value is set before the button is built. From 2031-12-17 the keys "Space Left
            // Enter" go one day back, to 2031-12-16.
            date.set(QStringLiteral("2031-12-17"));
            QPushButton* button =
                buildDateSelector(new FlyoutController(page.get()), date, QString(), page.get());
            button->move(0, 60);
            button->show();
            return focusOn(button);
        }
        if (scene == QStringLiteral("로그인 성공")) {
            signInForTest(0, 1);
            Dialogs::showLoginSuccessDialog(page.get());
            return true;
        }
        if (scene == QStringLiteral("초기 비밀번호로 로그인")) {
            signInForTest(0, 1);
            // Escape here leads on to the password dialog and a second Escape to the page, as the
            // rows of this scene expect.
            Dialogs::firstLoginDialog(page.get());
            return true;
        }
        if (scene == QStringLiteral("청구내역 저장")) {
            auto* list = Registry::instance().put<GetInfoListController>();
            auto* dialog = new StatementDownloadDialog(
                *list, [] { return QString(); }, page.get());
            dialog->open();
            return true;
        }
        if (scene.startsWith(QStringLiteral("구간요금 추가설정"))) {
            auto* fares = new GetRegionalPayController;
            keep.reset(fares);
            auto* search = new SearchAddressController;
            auto* add = new RegionalFareAddDialog(*fares, *search, page.get());
            // The search belongs to the dialog and dies with it, while the fares controller is
            // owned by `keep` and lasts until cleanup().
            search->setParent(add);
            add->setAttribute(Qt::WA_DeleteOnClose);
            add->open();
            if (!scene.endsWith(QLatin1String("searched")))
                return true;
            // A departure searched for: its results are open under the box, and the search is
            // no write. The place search answers here for this scene only (cleanup()).
            Config::setValue(QStringLiteral("SK_TMAP_BASE_URL"), server.baseUrl());
            Config::setValue(QStringLiteral("SK_APP_KEY"), QStringLiteral("app-key-1"));
            server.setReply(ProviderReplies::kPois, 200,
                            ProviderReplies::poiReply(QStringLiteral("판교역"),
                                                      QStringLiteral("37.39"),
                                                      QStringLiteral("127.11")));
            auto* keyword = child<QLineEdit>(add, QStringLiteral("departureKeyword"));
            if (!keyword || !QTest::qWaitForWindowActive(add))
                return false;
            typeInto(keyword, QStringLiteral("판교"));
            // Return in the keyword box starts the search and leaves the dialog open. The scene is
            // ready when the list of results is visible with the one place the reply holds.
            QTest::keyClick(keyword, Qt::Key_Return);
            const bool shown = QTest::qWaitFor([] {
                auto* results = anywhere<QListWidget>(QStringLiteral("addressResultList"));
                return results && results->isVisible() && results->count() == 1;
            });
            return shown;
        }
        if (scene.startsWith(QStringLiteral("공지"))) {
            // With no notices from the server the board shows its own row alone, so the last row
            // in the Shift+Tab test is that one.
            server.setReply(kNotices, 200, "{\"success\":true,\"infoData\":[]}");
            signInForTest(0, 1);
            auto* board = new DashBoardPage(page.get());
            board->resize(page->size());
            board->show();
            auto* write = child<QPushButton>(board, QStringLiteral("writeButton"));
            if (!write || !focusOn(write))
                return false;
            // "공지 작성" goes on into the writing form by a key; "공지 board" stops with the focus on
            // the button that opens it.
            if (scene == QStringLiteral("공지 작성"))
                QTest::keyClick(write, Qt::Key_Space);
            return true;
        }
        // A scene name without a branch fails its row here and is not run against a bare page.
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        // The server and the settings are shared by all rows; init() sets the server back for each
        // one.
        QVERIFY(startServerWithOwnSettings());
        // A screen reader listens: the focus events come as they would to it.
        ScreenReader::start();
    }
    void init() {
        // Everything left by the row before is dropped first, and the replies are set after that,
        // as resetting the server would take them away again.
        resetServer();
        Registry::instance().clear();
        server.setReply(kNotices, 200, "{\"success\":true,\"infoData\":[]}");
        server.setReply(kAdditional, 500, QByteArray());
        page = std::make_unique<QWidget>();
        page->setWindowTitle(QStringLiteral("page"));
        page->resize(1200, 800);
        page->show();
        page->activateWindow();
        // Focus is given in the active window, so a page that did not become active would make
        // each row fail in a less obvious way.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    void cleanup() {
        // Undoes what the searched scene set, so that later rows do not send place searches to the
        // fake server.
        Config::setValue(QStringLiteral("SK_TMAP_BASE_URL"), QString());
        Config::setValue(QStringLiteral("SK_APP_KEY"), QString());
        // The order matters: dialogs go first, then the pages, then the controller in `keep` that
        // they refer to. The short wait lets deleteLater() take effect before the registry and its
        // controllers are cleared.
        deleteDialogs();
        desk.page.reset();
        page.reset();
        keep.reset();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // scene × keys → the active window, the control with the focus as a screen reader is told
    // it, and the requests; the focused control is always in sight.
    void keys_data() {
        // `keys` is a list separated by spaces and may be empty, which checks the scene as it
        // opens. `window` and `focus` are what is found after the last key. `sent` lists the
        // request paths from then on, without the reads that pages make by themselves.
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("sent");
        const QString question = QStringLiteral("저장하지 않은 변경사항이 있습니다.");
        const QString deskTitle = QStringLiteral("EmployeesPage1");
        // The row question, opened by a key and by a click: it takes the keys on its way out,
        // and Escape keeps the open order with its edits.
        QTest::newRow("row question by Down") << "desk edited"
                                              << "Down" << question << "취소" << QStringList{};
        // The focus returns to the grid, which is told by its accessible name 운행 목록, and nothing
        // is sent.
        QTest::newRow("row question by Down, Escape")
            << "desk edited"
            << "Down Escape" << deskTitle << "운행 목록" << QStringList{};
        // The question opens with 취소 focused, so Enter presses that and ends in the same place as
        // Escape.
        QTest::newRow("row question by Down, Enter")
            << "desk edited"
            << "Down Enter" << deskTitle << "운행 목록" << QStringList{};
        // The click is part of the scene; the keys begin when the question is already open.
        QTest::newRow("row question by a click, Escape")
            << "desk edited, click on row 2"
            << "Escape" << deskTitle << "운행 목록" << QStringList{};
        // Messages and prompts that hold nothing typed leave by Escape.
        QTest::newRow("로그인 성공 as it opens") << "로그인 성공"
                                                 << ""
                                                 << "로그인 성공"
                                                 << "확인" << QStringList{};
        QTest::newRow("로그인 성공, Escape") << "로그인 성공"
                                             << "Escape"
                                             << "page"
                                             << "열기" << QStringList{};
        QTest::newRow("초기 비밀번호로 로그인, Escape") << "초기 비밀번호로 로그인"
                                                        << "Escape"
                                                        << "비밀번호 변경"
                                                        << "휴대폰 번호" << QStringList{};
        // The first Escape leaves the prompt for the password dialog, the second leaves that one
        // for the page.
        QTest::newRow("비밀번호 변경, Escape") << "초기 비밀번호로 로그인"
                                               << "Escape Escape"
                                               << "page"
                                               << "열기" << QStringList{};
        QTest::newRow("청구내역 저장, Escape") << "청구내역 저장"
                                               << "Escape"
                                               << "page"
                                               << "열기" << QStringList{};
        QTest::newRow("구간요금 추가설정, Escape") << "구간요금 추가설정"
                                                   << "Escape"
                                                   << "page"
                                                   << "열기" << QStringList{};
        // Escape closes the search's results, and the next Escape the dialog.
        QTest::newRow("구간요금 추가설정 searched, Escape twice") << "구간요금 추가설정 searched"
                                                                  << "Escape Escape"
                                                                  << "page"
                                                                  << "열기" << QStringList{};
        // The photos come in the Tab order under the button above them, not after the bell.
        QTest::newRow("차량 사진, Tab from 사진 다운로드") << "차량 사진"
                                                           << "Tab"
                                                           << "page"
                                                           << "차량 사진 1" << QStringList{};
        // One Tab further than the row above: the second picture follows the first, with no stop
        // between them.
        QTest::newRow("차량 사진, Tab to the second") << "차량 사진"
                                                      << "Tab Tab"
                                                      << "page"
                                                      << "차량 사진 2" << QStringList{};
        // Tab as the eye reads: the menu button above the rail first, 문자전송's buttons at its
        // top before its fields.
        QTest::newRow("운행접수's lookup tabs, Tab to the search box") << "운행접수 lookup"
                                                                       << "Tab"
                                                                       << "page"
                                                                       << "검색어" << QStringList{};
        // The first Tab goes to the search box, so the third shows that one more stop lies between
        // the box and the list.
        QTest::newRow("운행접수's lookup tabs, Tab on to the list") << "운행접수 lookup"
                                                                    << "Tab Tab Tab"
                                                                    << "page"
                                                                    << "전화기록" << QStringList{};
        QTest::newRow("rail, Tab to 메뉴 펼치기/접기") << "rail"
                                                       << "Tab"
                                                       << "page"
                                                       << "메뉴 펼치기/접기" << QStringList{};
        // The second Tab enters the list of pages itself, which is told as 메뉴.
        QTest::newRow("rail, Tab on to the rail") << "rail"
                                                  << "Tab Tab"
                                                  << "page"
                                                  << "메뉴" << QStringList{};
        QTest::newRow("문자전송, Shift+Tab from the first box") << "문자전송"
                                                                << "Shift+Tab"
                                                                << "문자전송"
                                                                << "전송하기" << QStringList{};
        // One step further back than the row above; both buttons therefore come before the first
        // box in Tab order.
        QTest::newRow("문자전송, Shift+Tab to the close button") << "문자전송"
                                                                 << "Shift+Tab Shift+Tab"
                                                                 << "문자전송"
                                                                 << "닫기" << QStringList{};
        // A date picked by keys names the button by the date it shows.
        QTest::newRow("date picked by keys") << "날짜 선택"
                                             << "Space Left Enter"
                                             << "page"
                                             << "2031-12-16" << QStringList{};
        // The order's date is 2024-03-01, so one day to the left is 2024-02-29, across the end of
        // a month in a leap year.
        QTest::newRow("the pane's 운행날짜 picked by keys")
            << "desk 운행날짜"
            << "Space Left Enter" << deskTitle << "2024-02-29" << QStringList{};
        // The range's dates say which end they are, and what they say follows the day picked.
        const QString lastMonth = QDate::currentDate().addMonths(-1).toString(Qt::ISODate);
        // Worked out when the table is built, as the date buttons start on the current day and not
        // on a fixed one.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QTest::newRow("desk start date") << "desk start date"
                                         << "" << deskTitle << "시작일 " + today << QStringList{};
        QTest::newRow("desk end date") << "desk end date"
                                       << "" << deskTitle << "종료일 " + today << QStringList{};
        // PageUp goes one month back in the calendar. QDate::addMonths() cuts the day down to the
        // end of a shorter month, so from 31 March both have to arrive at the last day of
        // February.
        QTest::newRow("desk start date picked by keys")
            << "desk start date"
            << "Enter PageUp Enter" << deskTitle << "시작일 " + lastMonth << QStringList{};
        // The customer's button is checked in the same way as the desk's, but its list is a child
        // of the test's page, so the window is "page".
        QTest::newRow("customer start date picked by keys")
            << "customer list start date"
            << "Enter PageUp Enter"
            << "page"
            << "시작일 " + lastMonth << QStringList{};
        QTest::newRow("customer end date") << "customer list end date"
                                           << ""
                                           << "page"
                                           << "종료일 " + today << QStringList{};
        // Escape leaves the checkout from wherever in it the keys are, as its 닫기 does.
        QTest::newRow("checkout, Escape in its page")
            << "checkout"
            << "Escape"
            << "page"
            << "결제 선택"
            << QStringList{QStringLiteral("/order/getInfoForCustomerPaymentDesktop")};
        // The one request expected is the payment list being read again after the checkout was
        // left; the reads of the set-up are cleared before the first key.
        QTest::newRow("checkout, Escape on 닫기")
            << "checkout on close"
            << "Escape"
            << "page"
            << "결제 선택"
            << QStringList{QStringLiteral("/order/getInfoForCustomerPaymentDesktop")};
        // Under the board's rows the pager comes first, then 공지 작성 at the band's right end.
        QTest::newRow("공지 board, Shift+Tab from 공지 작성") << "공지 board"
                                                              << "Shift+Tab"
                                                              << "page"
                                                              << "다음 쪽" << QStringList{};
        // Going back from 공지 작성, the first stop is 다음 쪽; the third is the last row of the board.
        QTest::newRow("공지 board, Shift+Tab to the last row")
            << "공지 board"
            << "Shift+Tab Shift+Tab Shift+Tab"
            << "page"
            << "공지 프로그램 설명서 2024-08-31" << QStringList{};
        // A submission refused for what is missing takes the keys to the first field to fill.
        QTest::newRow("운행접수 refused, empty form") << "운행접수 on submit"
                                                      << "Space"
                                                      << "page"
                                                      << "고객명" << QStringList{};
        // Left moves the day in the calendar, but Escape gives the choice up, so the button still
        // says 2031-12-17.
        QTest::newRow("date picker left by Escape") << "날짜 선택"
                                                    << "Space Left Escape"
                                                    << "page"
                                                    << "2031-12-17" << QStringList{};
        // Enter presses the focused button of a page as Space does.
        QTest::newRow("공지 작성 by Enter") << "공지 board"
                                            << "Enter"
                                            << "page"
                                            << "제목" << QStringList{};
        // 공지 작성 is written top to bottom: Tab from the title goes to the content.
        QTest::newRow("공지 작성, Tab from the title") << "공지 작성"
                                                       << "Tab"
                                                       << "page"
                                                       << "내용" << QStringList{};
        // Three Tabs from the title: the content, one more stop, then 등록.
        QTest::newRow("공지 작성, Tab to the buttons") << "공지 작성"
                                                       << "Tab Tab Tab"
                                                       << "page"
                                                       << "등록" << QStringList{};
        // The pane's clear buttons of the driver are stops of their own, named, pressed by keys.
        QTest::newRow("기사명's clear button")
            << "desk 기사명"
            << "Tab" << deskTitle << "기사명 지우기" << QStringList{};
        // Pressing the clear button puts the focus back in the box it cleared, so the user can
        // type another name at once.
        QTest::newRow("기사명's clear button pressed")
            << "desk 기사명"
            << "Tab Space" << deskTitle << "기사명" << QStringList{};
        // The route's rows move by keys as by their handles, and keep the keys where they went.
        QTest::newRow("route row down by Alt+Down")
            << "desk with a stopover, departure"
            << "Alt+Down" << deskTitle << "경유지 1" << QStringList{};
        // A row is named by its place in the route. The departure moved down becomes 경유지 1, and
        // the first stopover moved up becomes 출발지, while the focus goes along with it.
        QTest::newRow("route row up by Ctrl+Up")
            << "desk with a stopover, first stopover"
            << "Ctrl+Up" << deskTitle << "출발지" << QStringList{};
        // Up without a modifier does not move the row, and the focus stays in the departure's box
        // as well.
        QTest::newRow("Up on a route row leaves the keys there")
            << "desk with a stopover, departure"
            << "Up" << deskTitle << "출발지" << QStringList{};
        // Into the edit tab from either side, with it scrolled the other way: the control the
        // keys land on comes into sight.
        QTest::newRow("pane entered by Tab, scrolled to its foot")
            << "desk pane scrolled to its foot"
            << "Tab" << deskTitle << "2024-03-01" << QStringList{};
        // Shift+Tab from the stop behind the pane lands on its last control, 기사메모, which is out of
        // sight while the pane is scrolled to its top.
        QTest::newRow("pane entered by Shift+Tab, scrolled to its top")
            << "desk pane scrolled to its top"
            << "Shift+Tab" << deskTitle << "기사메모" << QStringList{};
        // The first stop of the reception page is a date, which starts on the current day.
        QTest::newRow("운행접수 entered by Tab, scrolled to its foot")
            << "운행접수 scrolled to its foot"
            << "Tab"
            << "page" << QDate::currentDate().toString(Qt::ISODate) << QStringList{};
    }
    void keys() {
        QFETCH(QString, scene);
        QFETCH(QString, keys);
        QFETCH(QString, window);
        QFETCH(QString, focus);
        QFETCH(QStringList, sent);
        // A scene that fails to build stops the row here, so later failures are about the keys and
        // not about the set-up.
        QVERIFY2(setUp(scene), "the scene could not be set up");
        // The window it opened has the keys (a dialog made active by the window system).
        QTest::qWait(50);
        // Drops the requests the set-up made, so that what is compared at the end comes from the
        // keys.
        server.clearRequests();
        for (const QString& written : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Looked up again for each key, since the one before may have moved the focus or
            // opened a dialog. With no focused widget the key goes to the active window, which is
            // how a user's first Tab would arrive.
            QWidget* target = QApplication::focusWidget();
            if (!target)
                target = QApplication::activeWindow();
            QVERIFY2(target, qPrintable(QStringLiteral("no window takes %1").arg(written)));
            const auto [key, modifiers] = keyOf(written);
            QTest::keyClick(target, key, modifiers);
            // Gives the dialogs, focus changes and layouts caused by this key time to happen
            // before the next one is sent.
            QTest::qWait(30);
        }
        QTRY_COMPARE(titleOf(QApplication::activeWindow()), window);
        // The wait allows for a name that changes late, such as a date button renamed once its
        // flyout has closed.
        QTRY_COMPARE(spoken(QApplication::focusWidget()), focus);
        // A screen reader was told where the keys are and what that control is called now.
        if (!qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) {
            // Item views are left out: focus in them is told with the current item's interface, so
            // the name heard is the cell's, while spoken() may give the view's own name.
            QTRY_COMPARE(ScreenReader::heard().focus.data(), QApplication::focusWidget());
            QTRY_COMPARE(ScreenReader::heard().name, focus);
        }
        // In sight once the layouts the move set off have settled.
        QTRY_COMPARE_WITH_TIMEOUT(outOfSight(QApplication::focusWidget()), QString(), 1000);
        // A dialog with the keys marks where they are from its first moment.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeWindow()))
            QVERIFY2(dialog->testAttribute(Qt::WA_KeyboardFocusChange), "the focus has no mark");
        // A write would have gone by now: the question answered, the dialog closed.
        QTest::qWait(100);
        // The reads pages make on their own (the reception page reads the member directory and
        // the register again as they arrive) are no key's doing.
        // The checkout's web page loads itself as it opens.
        static const QStringList ownReads = {kAdditional, kNotices, LookupFixtures::kDirectoryPath,
                                             RegisterFixtures::kRegisterPath,
                                             QStringLiteral("/toss_payments/checkout")};
        // Keeps the requests that no page makes by itself, in the order they came and with
        // repeats, so a request sent twice would also fail the row.
        QStringList paths;
        for (const RecordedRequest& r : server.requests())
            if (!ownReads.contains(r.path))
                paths << r.path;
        // Joined into one line each, so that a failure prints both lists whole and not just the
        // first differing entry.
        QCOMPARE(paths.join(QLatin1Char(' ')), sent.join(QLatin1Char(' ')));
    }

    // What a screen reader is told of a control that shows no words of its own or many of one
    // kind: its purpose, or which of the kind it is.
    void controlsAreNamed_data() {
        // `control` is written in a small language that controlsAreNamed() takes apart by its
        // beginning: "#n name", "row n title", "area of", "area in", a class name that starts with
        // Q, or else a plain object name.
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("control"); // object name, or "#n name" for the n-th of them
        QTest::addColumn<QString>("name");
        QTest::newRow("sign-in phone") << "sign-in"
                                       << "phoneBox"
                                       << "휴대폰 번호";
        QTest::newRow("sign-in password") << "sign-in"
                                          << "passwordBox"
                                          << "비밀번호";
        // Found by type and not by object name: controls that start with "Q" are looked up as the
        // first QListWidget.
        QTest::newRow("rail") << "rail"
                              << "QListWidget"
                              << "메뉴";
        QTest::newRow("문자전송 first number") << "문자전송"
                                               << "#0 number"
                                               << "의뢰자 연락처";
        // The numbers, ticks and texts of this dialog share one object name per kind, so the index
        // counts from 0: "#3 number" is the fourth.
        QTest::newRow("문자전송 fourth number") << "문자전송"
                                                << "#3 number"
                                                << "도착지 연락처";
        QTest::newRow("문자전송 first tick") << "문자전송"
                                             << "#0 tick"
                                             << "의뢰자 연락처 보내기";
        QTest::newRow("문자전송 second text") << "문자전송"
                                              << "#1 message"
                                              << "담당기사 연락처 문자 내용";
        // This scene is the whole desk with an order open, so the names are those of a page in
        // use.
        QTest::newRow("desk search") << "desk"
                                     << "deskSearch"
                                     << "검색어";
        QTest::newRow("desk grid") << "desk"
                                   << "deskGrid"
                                   << "운행 목록";
        QTest::newRow("문자전송 last number") << "문자전송"
                                              << "#3 tick"
                                              << "도착지 연락처 보내기";
        QTest::newRow("문자전송 last text") << "문자전송"
                                            << "#3 message"
                                            << "도착지 연락처 문자 내용";
        // The index starts at 0 but the spoken number at 1: dot 0 is 슬라이드 1 and dot 2 is 슬라이드 3.
        QTest::newRow("sign-in first dot") << "sign-in"
                                           << "#0 slideDot"
                                           << "슬라이드 1";
        QTest::newRow("sign-in third dot") << "sign-in"
                                           << "#2 slideDot"
                                           << "슬라이드 3";
        // The level in the name comes from the server's reply, where the first entry is level 1.
        QTest::newRow("first delay") << "레벨별딜레이시간"
                                     << "delay0"
                                     << "레벨 1 딜레이 시간";
        QTest::newRow("third delay") << "레벨별딜레이시간"
                                     << "delay2"
                                     << "레벨 3 딜레이 시간";
        QTest::newRow("업체등록 company search") << "업체등록"
                                                 << "companySearch"
                                                 << "업체 검색";
        QTest::newRow("업체등록 branch search") << "업체등록"
                                                << "branchSearch"
                                                << "지점 검색";
        QTest::newRow("업체등록 user search") << "업체등록"
                                              << "userSearch"
                                              << "회원 검색";
        // These scenes click rows first, because the boxes stand in the details of what was
        // chosen.
        QTest::newRow("업체등록's chosen company") << "업체등록, a company chosen"
                                                   << "companyNameBox"
                                                   << "업체명";
        QTest::newRow("업체등록's chosen user, name") << "업체등록, a user chosen"
                                                      << "userNameBox"
                                                      << "회원명";
        QTest::newRow("업체등록's chosen user, position") << "업체등록, a user chosen"
                                                          << "positionBox"
                                                          << "직책";
        QTest::newRow("업체등록's chosen user, first joined") << "업체등록, a user chosen"
                                                              << "regidateBox"
                                                              << "최초가입";
        QTest::newRow("의뢰자 변경's box") << "의뢰자 변경"
                                           << "requesterBox"
                                           << "의뢰자";
        QTest::newRow("password change's phone box") << "비밀번호 변경"
                                                     << "changePhoneBox"
                                                     << "휴대폰 번호";
        QTest::newRow("password change's code box") << "비밀번호 변경"
                                                    << "codeBox"
                                                    << "인증번호";
        QTest::newRow("password change's new password") << "비밀번호 변경"
                                                        << "newPasswordBox"
                                                        << "변경할 비밀번호";
        QTest::newRow("password change's confirmation") << "비밀번호 변경"
                                                        << "confirmPasswordBox"
                                                        << "비밀번호 확인";
        // Lists, trees and grids are named for what they list, also while they are empty.
        QTest::newRow("업체등록 company grid") << "업체등록"
                                               << "companyGrid"
                                               << "업체 목록";
        QTest::newRow("업체등록 branch grid") << "업체등록"
                                              << "branchGrid"
                                              << "지점 목록";
        QTest::newRow("업체등록 user grid") << "업체등록"
                                            << "userGrid"
                                            << "유저 목록";
        // Nothing has been chosen yet, so the details hold no fields. The area must not become a
        // stop that tells the user nothing.
        QTest::newRow("업체등록's empty details") << "업체등록"
                                                  << "area in registerEditor"
                                                  << "(no stop)";
        QTest::newRow("운행접수 lookup search") << "운행접수"
                                                << "lookupSearchBox"
                                                << "검색어";
        QTest::newRow("운행접수 call log") << "운행접수"
                                           << "callGrid"
                                           << "전화기록";
        QTest::newRow("운행접수 members") << "운행접수"
                                          << "memberGrid"
                                          << "회원정보";
        QTest::newRow("운행접수 drivers") << "운행접수"
                                          << "driverGrid"
                                          << "기사정보";
        // Hour and minute under one label.
        QTest::newRow("운행접수 hour") << "운행접수"
                                       << "hourBox"
                                       << "출발 예약시간 시";
        // Both boxes take the words of the shared label and add their own unit, so the two can be
        // told apart.
        QTest::newRow("운행접수 minute") << "운행접수"
                                         << "minuteBox"
                                         << "출발 예약시간 분";
        QTest::newRow("운행접수 recent orders") << "운행접수"
                                                << "recentGrid"
                                                << "최근 운행";
        QTest::newRow("address results") << "주소 검색"
                                         << "addressResultList"
                                         << "주소 검색 결과";
        QTest::newRow("지역 요금 departure filter") << "지역 요금"
                                                    << "departureFilter"
                                                    << "출발지 검색";
        QTest::newRow("지역 요금 arrival filter") << "지역 요금"
                                                  << "arrivalFilter"
                                                  << "도착지 검색";
        QTest::newRow("요금표 tree") << "요금표"
                                     << "branchTree"
                                     << "업체와 지점";
        QTest::newRow("요금표 designated driver table") << "요금표"
                                                        << "designatedDriverListGrid"
                                                        << "대리운전 요금표";
        QTest::newRow("요금표 chauffeur time table") << "요금표"
                                                     << "chauffeurTimeListGrid"
                                                     << "일일기사 시간별 요금표";
        QTest::newRow("요금표 carrier delivery 저장") << "요금표"
                                                      << "carrierDeliveryListSave"
                                                      << "셀프카 요금표 저장";
        QTest::newRow("요금표 chauffeur 다운로드") << "요금표"
                                                   << "chauffeurListDownload"
                                                   << "일일기사 요금표 다운로드";
        QTest::newRow("청구 tree") << "청구"
                                   << "branchTree"
                                   << "업체와 지점";
        QTest::newRow("청구 grid") << "청구"
                                   << "statementGrid"
                                   << "청구 내역";
        QTest::newRow("내역삭제 search") << "내역삭제"
                                         << "deletionSearch"
                                         << "검색어";
        // Row ticks and info icons show no words: each is named by its order.
        QTest::newRow("내역삭제 second tick") << "내역삭제"
                                              << "row 1 선택"
                                              << "접수번호 6 선택";
        // Row 0 of the payment list is order 7 and row 1 is order 12, as openPayments() sends
        // them.
        QTest::newRow("카드결제 first tick") << "카드결제"
                                             << "row 0 선택"
                                             << "접수번호 7 선택";
        QTest::newRow("카드결제 second info") << "카드결제"
                                              << "row 1 상세정보"
                                              << "접수번호 12 상세정보";
        QTest::newRow("checkout page") << "결제하기"
                                       << "checkoutFrame"
                                       << "결제 페이지";
        // Areas that scroll: a stop is named, and an area round fields that take the keys is
        // no stop ("(no stop)"). "area of" names the widget the area holds.
        QTest::newRow("notice reader's body") << "공지 reader"
                                              << "area of noticeContent"
                                              << "내용";
        // The fields inside the area take the keys, so the area round them should not be a stop as
        // well.
        QTest::newRow("요금정보 수정's area") << "요금정보 수정"
                                              << "area of tabPage2"
                                              << "(no stop)";
    }
    void controlsAreNamed() {
        QFETCH(QString, scene);
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Set by one of the branches below. A scene whose helper failed leaves it null, and the
        // check after the branches reports that.
        QWidget* root = nullptr;
        std::unique_ptr<QObject> owner;
        if (scene == QLatin1String("sign-in")) {
            root = new LoginPage(*signInForTest(0, 1), page.get());
        } else if (scene == QLatin1String("rail")) {
            root = new NavigationPane(true, Qt::blue, true, page.get());
        } else if (scene == QLatin1String("desk")) {
            root = openDesk();
        } else if (scene == u"내역삭제") {
            Registry::instance().put<DatePickerController>();
            Registry::instance().put<UpdateInfoController>();
            // Order 6 comes second, so "row 1 선택" is expected to say 접수번호 6.
            server.setReply(kList, 200,
                            listReply({OrderFixtures::order({{"regi_id", 7}}),
                                       OrderFixtures::order({{"regi_id", 6}})}));
            auto* deletion = new AdministratorHiddenMenuPage5(page.get());
            deletion->resize(page->size());
            deletion->show();
            // This page is asked for its orders with its fetch button, so the button is pressed
            // and the two rows are awaited.
            child<QPushButton>(deletion, QStringLiteral("deletionFetch"))->click();
            QTRY_COMPARE(deletion->grid()->model()->rowCount(), 2);
            root = deletion;
        } else if (scene == u"카드결제") {
            root = openPayments();
        } else if (scene == u"공지 reader") {
            NoticeDatum notice;
            notice.id = 1;
            notice.notice_title = QStringLiteral("공지 1");
            notice.notice_content = QStringLiteral("내용 1");
            notice.notice_writer = 8;
            auto* notices = Registry::instance().put<NoticeController>();
            root = new NoticePostDialog(page.get(), *notices, notice, NoticeReader{7, true});
        } else if (scene == u"요금정보 수정") {
            signInForTest(0, 1);
            auto* editor = Registry::instance().put<UpdateInfoController>();
            // The editor is given its order before the tab is made on top of it.
            editor->initData(GetInfo::fromJson(OrderFixtures::order()));
            root = new TabPage2(page.get());
        } else if (scene == u"레벨별딜레이시간") {
            server.setReply(QStringLiteral("/users/getLevelDelayTime"), 200,
                            R"([{"id":1,"level":1,"delay":5},{"id":2,"level":2,"delay":10},)"
                            R"({"id":3,"level":3,"delay":15}])");
            auto* delays = new AdministratorHiddenMenuPage8(page.get());
            delays->show();
            // The boxes are made from the reply, one for each of the three levels, so they cannot
            // be looked up before it has arrived.
            QTRY_COMPARE(delays->delayBoxes().size(), 3);
            root = delays;
        } else if (scene == u"업체등록") {
            root = new EmployeesPage3(page.get());
        } else if (scene.startsWith(u"업체등록, ")) {
            // The details of what was chosen, each box named by the label beside it.
            AddNewCompanyController* companies = nullptr;
            CompanyInfoController* directory = nullptr;
            // Fills the server's replies and the two controller pointers; the register has to be
            // loaded before its rows can be clicked.
            QVERIFY(RegisterFixtures::registerLoaded(server, companies, directory));
            Registry::instance().put<SearchAddressController>();
            auto* chosen = new EmployeesPage3(page.get());
            chosen->resize(page->size());
            chosen->show();
            QVERIFY(clickRow(chosen->companyGrid(), QStringLiteral("한빛렌터카")));
            // A user is chosen by way of the company and then the branch, so the three clicks have
            // to come in this order.
            if (scene.endsWith(u"a user chosen")) {
                QVERIFY(clickRow(chosen->branchGrid(), QStringLiteral("분당지점")));
                QVERIFY(clickRow(chosen->userGrid(), QStringLiteral("정미영")));
            }
            root = chosen->editor();
        } else if (scene == u"의뢰자 변경") {
            EmployeesPage1* desktop = openDesk();
            QVERIFY(desktop);
            auto* tab = desktop->detailPane()->findChild<TabPage1*>();
            QVERIFY(tab);
            // The box is in the dialog that the pane's tab opens, so the dialog and not the desk
            // is searched.
            root = tab->showContentDialog();
        } else if (scene == u"비밀번호 변경") {
            Registry::instance().put<LoginController>(true);
            root = Dialogs::changePasswordDialog(page.get());
        } else if (scene == u"운행접수") {
            signInForTest(0, 1);
            StartupRegistrations::registerSubWindowControllers();
            root = new EmployeesPage2(page.get());
        } else if (scene == u"주소 검색") {
            auto* search = new SearchAddressController;
            owner.reset(search);
            root = new PlaceResults(*search, page.get());
        } else if (scene == u"지역 요금") {
            signInForTest(0, 1);
            root = new AdministratorHiddenMenuPage6(page.get());
        } else if (scene == u"요금표") {
            signInForTest(0, 1);
            root = new AdministratorHiddenMenuPage1(page.get());
        } else if (scene == u"청구") {
            signInForTest(0, 1);
            Registry::instance().put<GetInfoListController>();
            root = new AdministratorHiddenMenuPage3(page.get());
        } else if (scene == u"결제하기") {
            root = new Payments(WebViewController2::Checkout{}, page.get());
        } else {
            // Whatever is not named above is taken as 문자전송. A misspelt scene therefore shows up as
            // a control that cannot be found.
            auto* messages = new SendMessageController;
            owner.reset(messages);
            root = new SendMessageDialog(*messages, page.get());
        }
        QVERIFY(root);
        if (control.startsWith(QLatin1String("row "))) {
            auto* payments = qobject_cast<CustomersPage3*>(root);
            // "row 1 선택" splits at its spaces into the row 1 and the column title 선택.
            const QString title = control.section(QLatin1Char(' '), 2);
            QTableView* view = nullptr;
            // A root that is not the payment page is taken to be the deletion page without a
            // check, so "row ..." may be used with these two scenes alone.
            if (!payments)
                view = static_cast<AdministratorHiddenMenuPage5*>(root)->grid();
            else
                view = title == u"선택" ? payments->tickColumn() : payments->fixedRight();
            QVERIFY(view);
            QCOMPARE(spokenCell(view, control.section(QLatin1Char(' '), 1, 1).toInt(), title),
                     name);
            // A cell is no widget, so the lookup and the focus checks below do not apply to it.
            return;
        }
        QWidget* found = nullptr;
        if (control.startsWith(QLatin1Char('#'))) {
            // "#3 number" is cut into the index 3, the part between "#" and the space, and the
            // object name after the space. The index counts in the order findChildren() returns.
            const int n = control.mid(1, control.indexOf(QLatin1Char(' ')) - 1).toInt();
            const QList<QWidget*> all =
                root->findChildren<QWidget*>(control.section(QLatin1Char(' '), 1));
            QVERIFY(n < all.size());
            found = all.at(n);
        } else if (control.startsWith(QLatin1String("area of "))) {
            // The scroll area round the named widget, or the first one in it.
            const QString inside = control.section(QLatin1Char(' '), 2);
            // The root is compared first because findChild() searches below a widget and not the
            // widget itself.
            QWidget* w = root->objectName() == inside ? root : root->findChild<QWidget*>(inside);
            while (w && !qobject_cast<QScrollArea*>(w))
                w = w->parentWidget();
            // When no scroll area lies round the named widget, the first one under the root is
            // meant instead.
            found = w ? w : root->findChild<QScrollArea*>();
        } else if (control.startsWith(QLatin1String("area in "))) {
            auto* holder = root->findChild<QWidget*>(control.section(QLatin1Char(' '), 2));
            found = holder ? holder->findChild<QScrollArea*>() : nullptr;
        } else if (control.startsWith(QLatin1Char('Q'))) {
            found = root->findChild<QListWidget*>();
        } else {
            found = root->findChild<QWidget*>(control);
        }
        QVERIFY(found);
        if (name == QLatin1String("(no stop)")) {
            // An area that is no stop is judged by its focus policy, so it needs no name.
            QCOMPARE(found->focusPolicy() & Qt::TabFocus, 0);
            return;
        }
        QCOMPARE(spoken(found), name);
        // Deletes the root when it is a dialog. For the other roots the cast gives null, which
        // delete ignores, and they go with the page.
        delete qobject_cast<QDialog*>(root);
    }

    // A suggestion list closed by Escape gives the keys back to its box as a new focus, the step
    // from which a screen reader is told where they are: it followed them into the list.
    void aSuggestionListLeftByEscapeGivesItsBoxTheFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("의뢰자 변경") << "requesterBox"
                                     << "의뢰자";
        QTest::newRow("기사명") << "driverNameBox"
                                << "기사명";
    }
    void aSuggestionListLeftByEscapeGivesItsBoxTheFocus() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        EmployeesPage1* desktop = openDesk();
        QVERIFY(desktop);
        auto* members = Registry::instance().find<CompanyInfoController>();
        QVERIFY(members);
        // One person in the form the suggestion lists use. It is put into both lists, so the same
        // typed letter finds it in either box.
        const QVariantMap kim{{"userId", "3"},
                              {"userName", "김의뢰"},
                              {"userPhoneNumber", "01012345678"},
                              {"companyName", "가나상사"}};
        members->uniqueUserNames.set({kim});
        members->uniqueDriverNames.set({kim});
        QLineEdit* field = nullptr;
        // The requester's box is in a dialog that gives it the focus itself, so it is taken from
        // the focus; the driver's box is in the pane and has to be given the focus.
        if (box == u"requesterBox") {
            auto* tab = desktop->detailPane()->findChild<TabPage1*>();
            QVERIFY(tab);
            tab->showContentDialog();
            QTRY_VERIFY((field = qobject_cast<QLineEdit*>(QApplication::focusWidget())));
        } else {
            field = desktop->detailPane()->findChild<QLineEdit*>(box);
            QVERIFY(field && focusOn(field));
        }
        // Confirms that the dialog's focus did land in the box under test and not in another
        // field.
        QCOMPARE(field->objectName(), box);
        // 김 begins the name 김의뢰, so the completer has a match and opens its list.
        typeInto(field, QStringLiteral("김"));
        QAbstractItemView* list = field->completer()->popup();
        QTRY_VERIFY(list->isVisible());
        // The counter is installed and the record of the reader emptied while the list is open, so
        // what they show afterwards is the work of Escape alone.
        int focusGiven = 0;
        EventCounter counter(field, QEvent::FocusAboutToChange, focusGiven);
        ScreenReader::forget();
        // Sent to the list because an open popup is what receives the keys.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(spoken(field), name);
        QTRY_VERIFY2(focusGiven > 0, "the box has the keys again without being given the focus");
        // A screen reader was told so.
        QTRY_COMPARE(ScreenReader::heard().focus.data(), field);
        // Leaving the list takes no suggestion: the box still holds the 김 that was typed and not
        // the full name.
        QCOMPARE(field->text(), QStringLiteral("김"));
    }

    // A bar is told to a screen reader as it comes, the brief one too, which is gone before
    // anyone could find it.
    void aBarIsToldToAScreenReader() {
        EmployeesPage1* desktop = openDesk();
        QVERIFY(desktop);
        auto* followUp = desktop->findChild<QPushButton*>(QStringLiteral("followUpOrder"));
        QVERIFY(followUp && focusOn(followUp));
        // Emptied after the button has its focus, so the alerts compared below start with the key
        // press.
        ScreenReader::forget();
        QTest::keyClick(followUp, Qt::Key_Space);
        // An alert is heard as its name, a space and its description: here the title 추가접수 and then
        // the sentence. Comparing the whole list also shows that it was told once.
        QTRY_COMPARE(
            ScreenReader::heard().alerts,
            QStringList{QStringLiteral("추가접수 추가접수는 차량탁송 운행만 할 수 있습니다.")});
        // Told, not given the keys: they stay where the user pressed.
        QCOMPARE(QApplication::focusWidget(), followUp);
    }

    // 카드결제's fixed columns are tables of their own over one list: a screen reader is told
    // the cell the keys are on, in the table they are in, as they move and as they stay.
    void thePaymentColumnsTellTheCellWithTheKeys_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("heard");
        QTest::newRow("info, Down") << "상세정보"
                                    << "Down"
                                    << "접수번호 12 상세정보";
        // Right and Left have no other column to go to in this table, so the cell stays the same
        // and has to keep its name.
        QTest::newRow("info, Down Right") << "상세정보"
                                          << "Down Right"
                                          << "접수번호 12 상세정보";
        QTest::newRow("info, Down Left") << "상세정보"
                                         << "Down Left"
                                         << "접수번호 12 상세정보";
        QTest::newRow("tick, Down Right") << "선택"
                                          << "Down Right"
                                          << "접수번호 12 선택";
        // Down goes to order 12 and Up back to 7, so the name has to follow in both directions.
        QTest::newRow("tick, Down Up") << "선택"
                                       << "Down Up"
                                       << "접수번호 7 선택";
    }
    void thePaymentColumnsTellTheCellWithTheKeys() {
        QFETCH(QString, table);
        QFETCH(QString, keys);
        QFETCH(QString, heard);
        CustomersPage3* payments = openPayments();
        QVERIFY(payments);
        QTableView* view = table == u"선택" ? payments->tickColumn() : payments->fixedRight();
        QVERIFY(focusOn(view));
        // The table needs a current cell before the first key, or Down would not count from row 0.
        QTRY_VERIFY(view->currentIndex().isValid());
        for (const QString& written : keys.split(QLatin1Char(' '))) {
            const auto [key, modifiers] = keyOf(written);
            // Sent to the table itself and not to the focused widget, as the rows are about moving
            // within this one column.
            QTest::keyClick(view, key, modifiers);
        }
        // Two separate checks: the first asks the table what its current cell is called, the
        // second shows that the focus events told the same. A name that is right when asked for
        // but was not announced fails the second.
        QCOMPARE(spokenCell(view, view->currentIndex().row(), view->currentIndex().column()),
                 heard);
        QTRY_COMPARE(ScreenReader::heard().name, heard);
    }

    // Every control the keys stop on has a name of its own and says what it is: walked over
    // each page, pane, dialog and flyout as the user meets it.
    void everyStopIsNamed_data() {
        QTest::addColumn<QString>("scene");
        // The test name is passed as the raw bytes and the column as a QString, so the Korean
        // scene names are decoded from UTF-8 here.
        for (const char* scene :
             {"desk", "desk date flyout", "지역 요금", "청구하기", "차량 사진", "customer list",
              "customer list date flyout", "customer order completed",
              "customer order completed, 요금정보", "customer list, a route", "customer 차량 사진",
              "customer 접수취소", "customer 추가접수", "customer form", "카드결제",
              "카드결제 details", "공지 board"})
            QTest::newRow(scene) << QString::fromUtf8(scene);
    }
    void everyStopIsNamed() {
        QFETCH(QString, scene);
        QWidget* root = namingScene(scene);
        QVERIFY2(root, "the scene could not be set up");
        // Faults are collected and not checked one by one, so a single run lists every badly named
        // stop of the scene.
        QStringList faults;
        QHash<QString, QString> seen;
        QList<QWidget*> all = root->findChildren<QWidget*>();
        // findChildren() leaves the root out, and the root may be a stop itself.
        all.prepend(root);
        int stops = 0;
        for (QWidget* w : std::as_const(all)) {
            // Leaves out what Tab does not stop on. A widget with a focus proxy passes the focus
            // to another one, which is checked in its own turn.
            if (!w->isVisible() || !w->isEnabled() || w->focusProxy() ||
                !(w->focusPolicy() & Qt::TabFocus))
                continue;
            ++stops;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
            const QString what =
                QStringLiteral("%1 %2 '%3'")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), name);
            // An icon button of each of a list's rows (a route's "주소 검색") is told with its
            // row, which the reader tells first.
            const bool ofARow = qobject_cast<QToolButton*>(w);
            // Two stops with one name cannot be told apart by ear, so the second is reported
            // together with the first. Tool buttons are let off the duplicate check but still need
            // a name.
            if (name.isEmpty())
                faults << QStringLiteral("unnamed: ") + what;
            else if (seen.contains(name) && !ofARow)
                faults << QStringLiteral("named as %1: %2").arg(seen.value(name), what);
            else
                seen.insert(name, what);
            // These roles name a plain surface and not a control, so a reader would say nothing
            // useful after the name.
            const QAccessible::Role role = face ? face->role() : QAccessible::NoRole;
            if (role == QAccessible::Whitespace || role == QAccessible::Client ||
                role == QAccessible::Window || role == QAccessible::Border ||
                role == QAccessible::NoRole)
                faults << QStringLiteral("says nothing of what it is (role %1): ").arg(role) + what;
        }
        // A walk that met no stops would find no faults either, so this keeps an empty scene from
        // passing.
        QVERIFY(stops > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The driver's location tab, its map shown, is left by Tab like every other part of the
    // pane: the keys go round the window, not round the tab and the pane's buttons.
    void theDriverLocationTabIsLeftByTab() {
        CustomersPage1* list =
            openCustomerList({CustomerFixtures::customerOrder(7, QStringLiteral("2"))}, 7);
        QVERIFY(list);
        // The location tab is the fourth, index 3.
        list->detailPane()->tabBar()->setCurrentIndex(3);
        auto* map = Registry::instance().find<WebViewController>();
        QVERIFY(map);
        // The location as a query that came back would leave it.
        QTRY_VERIFY(!map->failure().isEmpty() || map->locationReady());
        // Set after the page's own query has ended in a failure or a location. Done earlier, the
        // late answer could overwrite these values.
        map->failure.set(QString());
        map->locationReady.set(true);
        QWidget* pane = list->detailPane();
        // The map and the refresh button both have to be visible before the walk, or it would go
        // through a shorter chain than the user's.
        QTRY_VERIFY(pane->findChild<QWidget*>(QStringLiteral("webView")) &&
                    pane->findChild<QWidget*>(QStringLiteral("webView"))->isVisible());
        QTRY_VERIFY(pane->findChild<QWidget*>(QStringLiteral("locationRefresh")) &&
                    pane->findChild<QWidget*>(QStringLiteral("locationRefresh"))->isVisible());
        auto* save = pane->findChild<QPushButton*>(QStringLiteral("detailSave"));
        QVERIFY(save && focusOn(save));
        QStringList walked;
        bool left = false;
        // Twelve Tabs are the limit for getting out of the pane, and the walk ends with the first
        // stop outside it. If the keys went round inside, `left` would stay false and the message
        // would list the stops in order.
        for (int i = 0; i < 12 && !left; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(20);
            QWidget* now = QApplication::focusWidget();
            walked << spoken(now);
            // No focus at all does not count as having left the pane.
            left = now && !pane->isAncestorOf(now);
        }
        QVERIFY2(left, qPrintable(walked.join(QStringLiteral(" → "))));
        // The map stands where it is seen: between the tabs and its 새로고침.
        auto* close = child<QWidget>(pane, QStringLiteral("detailClose"));
        // Starts again from the close button, so the map is checked at a fixed place: one Tab
        // after it.
        QVERIFY(focusOn(close));
        QTest::keyClick(close, Qt::Key_Tab);
        QTRY_COMPARE(spoken(QApplication::focusWidget()), QStringLiteral("기사 위치 지도"));
    }

    // A pane's tab list is told by its current tab: a reader is told its name changed with
    // every other tab, and keeps none of the last.
    void theTabListIsRenamedWithItsTab() {
        EmployeesPage1* desktop = openDesk();
        QVERIFY(desktop);
        QTabBar* tabs = desktop->detailPane()->tabBar();
        QVERIFY(focusOn(tabs));
        ScreenReader::forget();
        // Right goes from the first tab to the second, so the index becomes 1.
        QTest::keyClick(tabs, Qt::Key_Right);
        QTRY_COMPARE(tabs->currentIndex(), 1);
        // `renamed` takes in name changes of whole controls and not of their parts, so this shows
        // that the tab list itself was announced with a new name.
        QTRY_VERIFY(ScreenReader::heard().renamed.contains(tabs));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tabs);
        QVERIFY(face);
        // The name is asked for after the change as well, so the announcement and the name that
        // can be read have to agree.
        QCOMPARE(face->text(QAccessible::Name), tabs->tabText(1));
    }

    // The order grids are named, and a screen reader is told the row the keys move to.
    void theOrderGridsTellTheRowWithTheKeys_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("name");
        QTest::newRow("desk") << "desk"
                              << "운행 목록";
        QTest::newRow("customer") << "customer list"
                                  << "운행 목록";
    }
    void theOrderGridsTellTheRowWithTheKeys() {
        QFETCH(QString, scene);
        QFETCH(QString, name);
        // Both scenes end with the grid focused, which is why it can be taken from the focus in
        // the next line.
        QVERIFY(setUp(scene));
        auto* grid = qobject_cast<QTableView*>(QApplication::focusWidget());
        QVERIFY(grid);
        QCOMPARE(grid->accessibleName(), name);
        QTRY_VERIFY(grid->model()->rowCount() == 2);
        // The desk starts with its first order clicked and the customer's list with none picked,
        // so the test reads the cell it has reached and expects no fixed row.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QTRY_VERIFY(grid->currentIndex().isValid());
        const QModelIndex at = grid->currentIndex();
        const QString cell = spokenCell(grid, at.row(), at.column());
        QVERIFY2(!cell.startsWith(QLatin1Char('(')), qPrintable(cell));
        QTRY_COMPARE(ScreenReader::heard().focus.data(), grid);
        // Focus within a grid is told with the cell's own interface, so the name heard is the
        // cell's although the focused object is the grid.
        QTRY_COMPARE(ScreenReader::heard().name, cell);
    }

    // The office form's 청구요금 is a value, not a box: a click on it takes the keys from the box
    // that had them, so that what is typed next changes nothing unseen.
    void aClickOnTheBilledFareLeavesNoBoxTakingKeys() {
        signInForTest(0, 1);
        StartupRegistrations::registerSubWindowControllers();
        auto* reception = new EmployeesPage2(page.get());
        reception->resize(page->size());
        reception->show();
        auto* billed = child<QLabel>(reception, QStringLiteral("billedFare"));
        auto* driverPay = child<QLineEdit>(reception, QStringLiteral("driverPayBox"));
        QVERIFY(billed && driverPay);
        QTRY_VERIFY(billed->isVisible());
        QVERIFY(focusOn(driverPay));
        typeInto(driverPay, QStringLiteral("8000"));
        // Read back from the box and not written as 8000, so the test does not depend on how the
        // box formats a number.
        const QString typed = driverPay->text();
        QTest::mouseClick(billed, Qt::LeftButton);
        // The keys go to whatever has the focus after the click. If the pay box had kept it, the
        // 55 would show up in its text.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("55"));
        QCOMPARE(driverPay->text(), typed);
        // The label has to take the focus itself, so a reader is told the value instead of losing
        // its place.
        QCOMPARE(QApplication::focusWidget(), billed);
        QVERIFY(spoken(billed).startsWith(QStringLiteral("청구요금")));
        // The value is drawn as a value, without the border of the boxes that take keys.
        auto* cell = billed->parentWidget();
        QVERIFY(cell);
        QVERIFY2(!cell->styleSheet().contains(QLatin1String("border:1px")),
                 qPrintable(cell->styleSheet()));
    }

    // A notice deleted from the reader opened on its row: the keys go to the row now in its
    // place (here the one before it, the last), never to nothing.
    void aDeletedNoticeLeavesTheKeysOnTheBoard() {
        const QByteArray own =
            QStringLiteral(R"({"id":1,"notice_title":"공지 1","notice_content":"내용 1",)"
                           R"("notice_writer":7,"notice_created_date_time":)"
                           R"("2024-02-10T23:30:00.000Z","user_name":"김사무",)"
                           R"("post_type":0,"isRead":1})")
                .toUtf8();
        server.setReply(kNotices, 200, "{\"success\":true,\"infoData\":[" + own + "]}");
        signInForTest(0, 1);
        auto* board = new DashBoardPage(page.get());
        board->resize(page->size());
        board->show();
        // The server's notice and the board's own row make two; the server's notice is the one at
        // index 1, which is opened below.
        QTRY_COMPARE(board->rows().size(), 2);
        QVERIFY(focusOn(board->rows().at(1)));
        QTest::keyClick(board->rows().at(1), Qt::Key_Return);
        // A QPointer turns null when the dialog is deleted, and that is how the test sees it close
        // further down.
        QPointer<NoticePostDialog> reader = page->findChild<NoticePostDialog*>();
        QVERIFY(reader);
        server.setReply(QStringLiteral("/notice/deleteNotice"), 200, "{\"success\":true}");
        // The list is emptied on the server before the deletion is sent, so that the read after it
        // finds the notice gone.
        server.setReply(kNotices, 200, "{\"success\":true,\"infoData\":[]}");
        await(reader->deleteNotice());
        QTRY_VERIFY(!reader);
        QTRY_COMPARE(board->rows().size(), 1);
        // Row 1 no longer exists, so the focus goes to the row before it, which is now the last
        // one.
        QTRY_COMPARE(QApplication::focusWidget(), board->rows().at(0));
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included after
// it for its slots to be found.
DD_TEST(TestKeyTable)
#include "tst_keytable.moc"
