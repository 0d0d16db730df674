/*
 * Shows the program's pages, dialogs and flyouts as live widgets, fed by canned server replies,
 * and fails when their layout breaks: controls that overlap, text that is cut, flyouts that leave
 * the window, message bars that cover or push a control. A test sets the replies first, then
 * builds the widget whose controllers ask for them, waits until the data is in, and hands the
 * widget to check() or checkBothSizes(), which size, show, picture and judge it. Tests about
 * position record rectangles around an action and compare them instead. Controllers are shared
 * through the Registry singleton, which init() refills before a test and cleanup() empties after
 * it.
 */
#include "CustomerFixtures.h"
#include "LayoutCheck.h"
#include "LookupFixtures.h"
#include "NotificationFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "RegisterFixtures.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "OrderFixtures.h"
#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "controller/SearchAddressController.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/CustomersNavigationController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/controller/WebViewController.h"
#include "customers/view/CustomersDashboard.h"
#include "customers/view/CustomersPage1.h"
#include "customers/view/CustomersPage3.h"
#include "customers/view/NewWindowForCustomer.h"
#include "customers/view/Payments.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/NavigationController.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/StatementDownloadReport.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/AdministratorHiddenMenuPage3.h"
#include "employees/view/AdministratorHiddenMenuPage4.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/EmployeeDashboard.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/EmployeesPage3.h"
#include "employees/view/FollowUpOrderDialog.h"
#include "employees/view/LookupTabs.h"
#include "employees/view/NewWindowAddInfo.h"
#include "employees/view/OrderSaveDialogs.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "employees/view/RegisterDialogs.h"
#include "employees/view/RegisterFields.h"
#include "employees/view/SendMessageDialog.h"
#include "employees/view/StatementDownloadDialog.h"
#include "employees/view/TabPage1.h"
#include "employees/view/TabPage2.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/EditAddressSection.h"
#include "platform/OrderedJson.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/InfoBar.h"
#include "view/LoginPage.h"
#include "view/ModalDialog.h"
#include "view/MonthPicker.h"
#include "view/NoticeDialogs.h"
#include "view/PageStack.h"
#include "view/PasswordChangeDialog.h"
#include "view/PlaceResults.h"
#include "view/UnsavedChangesDialog.h"

#include <QCompleter>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using LayoutCheck::kDefaultSize;

namespace {

// The shell's page under `title` among the items it shows.
QWidget* openTitled(EmployeeDashboard& shell, const QString& title) {
    // Titles are looked up among the shown items, so a test for an administrator page calls
    // toggleHiddenItemVisibility() first. With no match the index stays as it was and the page
    // already open is returned, not null; a caller that needs a certain page has to cast the
    // result or look for a control that belongs to it.
    NavigationController& nav = shell.controller();
    for (int i = 0; i < nav.shownItems().size(); ++i)
        if (nav.shownItems().at(i).title == title)
            nav.changeIndex(i);
    return shell.currentPage();
}

// The smallest size the widget's layout allows, and no smaller than it says it must be.
QSize minimumOf(QWidget* w) {
    // expandedTo() takes the larger width and the larger height separately: a hint of 300x500 and
    // a set minimum of 400x200 give 400x500. A plain widget without a layout has the invalid hint
    // -1x-1, and then minimumSize() decides.
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}
} // namespace

// Every page and dialog rendered at the default window size and at its own minimum size: no
// control lies over another, no label is cut, and the form's labels stay on one line.
class TestPageLayout : public ServerTestBase {
    Q_OBJECT

    void signIn(int companyLevel) { signInForTest(companyLevel, 1); }

    // Lays the widget out at `size` (or its minimum) and checks it; `name` names the picture.
    void check(QWidget* w, const QString& name, QSize size = {}) {
        // The default argument QSize() is -1x-1 and so invalid, which asks for the minimum; 0x0
        // would count as valid and be used as given. The answer is kept in `least` because `size`
        // is overwritten next and the later step still has to know which kind of check this is.
        const bool least = !size.isValid();
        if (least)
            size = minimumOf(w);
        // Sized before it is shown, so the first layout and the first paint already happen at the
        // size under test.
        w->resize(size);
        w->show();
        // With Qt Test's default settings a failing macro records the failure and returns from
        // this helper, not from the calling test. The caller runs on, so checkBothSizes() still
        // measures the minimum after the default size has failed.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Showing posts layout and paint events. They need a turn of the event loop before
        // geometry is read, or the checks would measure positions that are about to change.
        QTest::qWait(20);
        // A shell's page scrolls in a window smaller than it: the least size is the page's own.
        if (least)
            size = LayoutCheck::growUntilUnscrolled(w);
        // resize() does not go below minimumSize(), so the expected size is raised to it first:
        // 650x900 asked of a widget with a minimum of 700x500 must give 700x900. A difference left
        // after that means something else changed the size, a set maximum for example.
        QCOMPARE(w->size(), size.expandedTo(w->minimumSize()));
        // Taken before the verdict, so a layout that fails leaves its picture behind as well.
        LayoutCheck::screenshot(w, name);
        // The findings of all five checks are joined into one list before the macro runs. One
        // failure message then names all that is wrong with the layout, where separate macros
        // would stop at the first kind.
        const QStringList faults = LayoutCheck::overlappingControls(w) + LayoutCheck::cutLabels(w) +
                                   LayoutCheck::wrappedLabels(w) + LayoutCheck::coveringBars(w) +
                                   LayoutCheck::unshippedFonts(w);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("\n  "))));
    }

    // Checks a part of a shown page as it stands (a child widget or an open flyout).
    void checkAsShown(QWidget* w, const QString& name) {
        // Neither resizes nor shows the widget: a flyout stands where its owner put it and a panel
        // has the size its page gave it, and resizing would test a layout the user does not get.
        // Unlike check(), this leaves out wrapped labels and covering bars.
        LayoutCheck::screenshot(w, name);
        const QStringList faults = LayoutCheck::overlappingControls(w) + LayoutCheck::cutLabels(w) +
                                   LayoutCheck::unshippedFonts(w);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("\n  "))));
    }

    // The address flyout open now: 300 by 400, "닫기" over its whole width, `place` listed.
    QWidget* placeFlyout(const QString& place) {
        // Returns null for whatever does not fit, because the QVERIFY family returns without a
        // value and cannot stand in a function that returns a pointer. Callers wrap the result in
        // QVERIFY, which turns null into the failure.
        QWidget* flyout = QApplication::activePopupWidget();
        if (!flyout)
            return nullptr;
        auto* list = flyout->findChild<QListWidget*>(QStringLiteral("addressResultList"));
        // The results arrive from the server after the click, so the list is polled for up to ten
        // seconds until it holds exactly one row. The order of the conditions matters: item(0) is
        // read only when the list exists and the wait has succeeded.
        if (!list || !QTest::qWaitFor([list] { return list->count() == 1; }, 10000) ||
            !list->item(0)->text().startsWith(place))
            return nullptr;
        QTest::qWait(100); // the list lays its items out after they arrive
        auto* close = flyout->findChild<QPushButton*>(QStringLiteral("closePlaces"));
        // The close button may be at most 20 px narrower than the flyout, so at the required width
        // of 300 it has to be at least 280 px wide.
        if (flyout->size() != QSize(300, 400) || !close ||
            close->text() != QStringLiteral("닫기") || close->width() < flyout->width() - 20)
            return nullptr;
        return flyout;
    }

    // The minimum comes last and the widget stays at that size. A test that goes on with the same
    // widget at the default size has to resize it again, as customerOrderPaneTabsAndDialogs() does
    // after its loop over the tabs.
    void checkBothSizes(QWidget* w, const QString& name) {
        check(w, name + QStringLiteral("-default"), kDefaultSize);
        check(w, name + QStringLiteral("-minimum"));
    }

    // The flyout `owner` shows now lies inside `window` and beside `anchor` (global), within a
    // few pixels of it: not at a fixed place, not out of the window.
    static QStringList flyoutFaults(const FlyoutController* owner, const QWidget* window,
                                    const QRect& anchor) {
        // A null owner is a legal argument: callers search for the open controller in a loop and
        // pass on what they found. Returning here with one finding keeps the geometry below from
        // being read on a flyout that is not up.
        if (!owner || !owner->isOpen())
            return {QStringLiteral("no flyout is open")};
        // The flyout is a window of its own, so geometry() is in screen coordinates. The window's
        // rectangle is built through mapToGlobal() to be in the same system, and `anchor` has to
        // be given in it too.
        const QRect shown = owner->flyout()->geometry();
        const QRect room(window->mapToGlobal(QPoint()), window->size());
        QStringList faults;
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        // contains() is inclusive, so a flyout flush with the window's edge passes and one pixel
        // beyond it fails.
        if (!room.contains(shown))
            faults << QStringLiteral("the flyout at %1 runs out of the window at %2")
                          .arg(text(shown), text(room));
        // The flyout is grown by 8 px on each side and must then touch the anchor. With its left
        // edge at x 500 it reaches back to 492, so a button whose last pixel is at 494 is near
        // enough and one that ends at 485 is not. A flyout lying over its anchor passes this test
        // too; deskPanelFlyoutAndMessages() checks for that on its own.
        if (!shown.adjusted(-8, -8, 8, 8).intersects(anchor))
            faults << QStringLiteral("the flyout at %1 is not beside its anchor at %2")
                          .arg(text(shown), text(anchor));
        return faults;
    }

    // Every control of `root` that a user works with, by where it stands on the screen.
    static QList<QPair<const QWidget*, QRect>> controlPlaces(const QWidget* root) {
        // A window is entered as its top line, one pixel high and as wide as the window. A dialog
        // that grows downward to make room for a message keeps that rectangle, while one that is
        // recentred or widened does not and is reported by movedControls().
        QList<QPair<const QWidget*, QRect>> places;
        // A window's title bar and close box go with its top edge.
        if (root->isWindow())
            places.append({root, QRect(root->geometry().topLeft(), QSize(root->width(), 1))});
        // findChildren() also descends into child dialogs and popups, which are windows of their
        // own, so the window test keeps their controls out. The controls of a message bar are left
        // out because they come and go with it, and the direct children of a scroll area because
        // they belong to the area, which is entered itself if it counts as a control.
        for (const QWidget* w : root->findChildren<QWidget*>())
            if (LayoutCheck::isControl(w) && w->isVisible() && w->window() == root->window() &&
                !w->parentWidget()->inherits("InfoBar") &&
                !w->parentWidget()->inherits("QAbstractScrollArea"))
                places.append({w, QRect(w->mapToGlobal(QPoint()), w->size())});
        return places;
    }

    // Controls that stand elsewhere than in `before`.
    static QStringList movedControls(const QList<QPair<const QWidget*, QRect>>& before,
                                     const QWidget* root) {
        QStringList faults;
        // The places are read afresh and matched to the old ones by pointer. A control that has
        // vanished or was added since finds no partner and is not reported. An old pointer is
        // described only after it has matched a live control, so one deleted in between is not
        // followed. Rectangles are compared whole, which means a changed width or height counts as
        // well as a new position.
        const QList<QPair<const QWidget*, QRect>> now = controlPlaces(root);
        for (const auto& [w, place] : before)
            for (const auto& [same, there] : now)
                if (same == w && there != place)
                    faults << LayoutCheck::describe(w) +
                                  QStringLiteral(" moved by %1 px").arg(there.top() - place.top());
        return faults;
    }

private Q_SLOTS:
    // Runs once for the whole class; the server then stays up and init() only resets it between
    // tests.
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // The order matters: the Registry is emptied first and then filled with the main
        // controllers. Tests rely on that when they call find() for UpdateInfoController or
        // TabBarController without having put one there.
        Registry::instance().clear();
        StartupRegistrations::registerMainControllers();
        // The notice board is the first item of both shells, so a successful but empty notice list
        // is ready for each test. A test that wants other answers sets them after this.
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
    }
    void cleanup() {
        // Gives late replies and deferred deletions a turn while the controllers are still
        // registered; emptying the Registry first would pull the controllers out from under them.
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // The checks themselves find what they are for.
    void theChecksFindOverlapsCutAndWrappedLabels() {
        QWidget page;
        page.resize(400, 200);
        auto* a = new QLineEdit(&page);
        // The box covers x 10 to 129 and y 10 to 39, the button below x 100 to 179 and y 20 to 49.
        // They share 30 by 20 px, which has to be reported as one overlap.
        a->setGeometry(10, 10, 120, 30);
        auto* b = new QPushButton(QStringLiteral("검색"), &page);
        b->setGeometry(100, 20, 80, 30);
        auto* cut = new QLabel(QStringLiteral("담당기사 연락처"), &page);
        cut->setGeometry(10, 60, 30, 30);
        auto* wrapped = new QLabel(QStringLiteral("출발\n예약시간"), &page);
        wrapped->setProperty("oneLine", true);
        wrapped->setGeometry(10, 100, 200, 60);

        // Text in a family that is not shipped, or a character the shipped face lacks.
        auto* foreign = new QLabel(QStringLiteral("출발"), &page);
        foreign->setGeometry(220, 60, 100, 30);
        foreign->setFont(
            QFont(QStringLiteral("Noto Sans CJK KR"))); // installed with the build tools
        auto* hanja = new QLabel(QStringLiteral("漢字"), &page);
        hanja->setGeometry(220, 100, 100, 30);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(LayoutCheck::overlappingControls(&page).size(), 1);
        QCOMPARE(LayoutCheck::cutLabels(&page).size(), 1);
        QCOMPARE(LayoutCheck::wrappedLabels(&page).size(), 1);
        QCOMPARE(LayoutCheck::unshippedFonts(&page).size(), 2);

        // The same widgets are now mended in place and the checks have to fall silent; a check
        // that reported something on any page would have passed the counts above. Moved to x 200,
        // the button is clear of the box that ends at 129.
        b->move(200, 10);
        cut->resize(cut->sizeHint());
        wrapped->setText(QStringLiteral("출발 예약시간"));
        foreign->setFont(page.font());
        hanja->setText(QStringLiteral("한자"));
        QVERIFY(LayoutCheck::overlappingControls(&page).isEmpty());
        QVERIFY(LayoutCheck::cutLabels(&page).isEmpty());
        QVERIFY(LayoutCheck::wrappedLabels(&page).isEmpty());
        QVERIFY(LayoutCheck::unshippedFonts(&page).isEmpty());
    }

    void signInPage() {
        // The page takes the controller by reference, so the controller is put into the Registry
        // before the page is built, and the page, a local, is gone before cleanup() empties the
        // Registry.
        auto* login = Registry::instance().put<LoginController>();
        LoginPage page(*login);
        checkBothSizes(&page, QStringLiteral("signin"));
        // The brand mark is a picture, not the fallback text.
        auto* logo = page.findChild<QLabel*>(QStringLiteral("logo"));
        QVERIFY(logo && !logo->pixmap().isNull());
    }

    void officeShellPages_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("notice board") << 0;
        QTest::newRow("order list (not built yet)") << 1;
        QTest::newRow("order reception") << 2;
        QTest::newRow("company register") << 3;
    }
    void officeShellPages() {
        QFETCH(int, index);
        signIn(0);
        EmployeeDashboard shell;
        shell.controller().changeIndex(index);
        checkBothSizes(&shell, QStringLiteral("office-%1").arg(index));
        // check() cannot notice a shell that needs more room than the default window: the resize
        // is silently raised to the minimum and the comparison there allows for it. These two
        // lines state the limit directly.
        QVERIFY(shell.minimumSizeHint().width() <= kDefaultSize.width());
        QVERIFY(shell.minimumSizeHint().height() <= kDefaultSize.height());
    }

    void customerShellPages_data() {
        QTest::addColumn<int>("index");
        // The four positions are the items that everyItemHasItsPage_data() lists for the customer:
        // notices, order list, order entry and card payment.
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void customerShellPages() {
        QFETCH(int, index);
        signIn(1);
        CustomersDashboard shell;
        shell.controller().changeIndex(index);
        checkBothSizes(&shell, QStringLiteral("customer-%1").arg(index));
    }

    // Every item of both shells, the administrator's included, has its own page, built when it
    // is first shown.
    void everyItemHasItsPage_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("page");
        // Pairs an item's title with the class its page must have. The order of the rows does not
        // matter, since the test finds the item by its title, but a renamed item or page class has
        // to be changed here too.
        const QList<std::pair<QString, QByteArray>> office = {
            {"공지사항", "DashBoardPage"},
            {"운행정보", "EmployeesPage1"},
            {"운행접수", "EmployeesPage2"},
            {"업체등록", "EmployeesPage3"},
            {"지역별 고객 요금 수정", "AdministratorHiddenMenuPage6"},
            {"지역별 기사 요금 수정", "AdministratorHiddenMenuPage7"},
            {"KM요금 변경", "AdministratorHiddenMenuPage1"},
            {"내역삭제", "AdministratorHiddenMenuPage5"},
            {"전체운행 현황", "AdministratorHiddenMenuPage2"},
            {"청구하기", "AdministratorHiddenMenuPage3"},
            {"청구현황확인", "AdministratorHiddenMenuPage4"},
            {"레벨별딜레이시간", "AdministratorHiddenMenuPage8"},
        };
        for (const auto& [item, page] : office)
            QTest::newRow(qPrintable(QStringLiteral("office ") + item)) << 0 << item << page;
        const QList<std::pair<QString, QByteArray>> customer = {
            {"공지사항", "DashBoardPage"},
            {"운행정보", "CustomersPage1"},
            {"운행접수", "CustomersPage2"},
            {"카드결제", "CustomersPage3"},
        };
        for (const auto& [item, page] : customer)
            QTest::newRow(qPrintable(QStringLiteral("customer ") + item)) << 1 << item << page;
    }
    void everyItemHasItsPage() {
        QFETCH(int, companyLevel);
        QFETCH(QString, item);
        QFETCH(QByteArray, page);
        signIn(companyLevel);
        // One owner for either kind of shell. `pages` points into it and is valid as long as the
        // shell is; `items` is filled from the controller, because the two shells have no common
        // type here that would offer both.
        std::unique_ptr<QWidget> shell;
        PageStack* pages = nullptr;
        QList<NavigationItem> items;
        if (companyLevel == 0) {
            auto* office = new EmployeeDashboard;
            shell.reset(office);
            pages = office->pages();
            // The place in this joined list is used below as the page's index, so the stack has to
            // hold the pages of the hidden items after those of the shown ones, in the same order.
            items = office->controller().items + office->controller().hiddenItems;
        } else {
            auto* customers = new CustomersDashboard;
            shell.reset(customers);
            pages = customers->pages();
            items = customers->controller().items;
        }
        // Compares the counts before looking at one page, which catches a page without an item or
        // an item without a page even when the row under test is in order.
        QCOMPARE(pages->pageCount(), int(items.size()));
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&item](const NavigationItem& i) { return i.title == item; });
        QVERIFY2(at != items.end(), qPrintable(item));
        const int index = int(at - items.begin());
        // Pages are built when first shown, so there must be none before showPage(). Index 0 is
        // left out because the shell opens on it and its page may be there already.
        if (index > 0)
            QVERIFY(!pages->page(index));
        pages->showPage(index);
        QVERIFY(pages->page(index));
        // className() gives the exact class, not a base, and needs Q_OBJECT in the page's class:
        // without the macro the name of the nearest base that has it comes back and the comparison
        // fails.
        QCOMPARE(QByteArray(pages->page(index)->metaObject()->className()), page);
        QCOMPARE(pages->currentPage(), pages->page(index));
    }

    // The desk's edit tab in both address forms, with the return car and six additional fields
    // open, and its two dialogs.
    void editTab_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("car delivery") << QStringLiteral("차량탁송");
        QTest::newRow("designated driving") << QStringLiteral("대리운전");
    }
    void editTab() {
        QFETCH(QString, type);
        // Six field names but a value for the first alone, so the tab is measured with filled and
        // empty fields. The reply has to be in place before initData(), which sends the request
        // for an order with has_additional_info set.
        server.setReply(QStringLiteral("/order/getAdditionalInfo"), 200,
                        R"({"success":true,"names":{"additional_info1_name":"사번",
                            "additional_info2_name":"부서","additional_info3_name":"차종코드",
                            "additional_info4_name":"결재자","additional_info5_name":"비용센터",
                            "additional_info6_name":"비고"},"datas":{"additional_info_1":"A-17"}})");
        auto* editor = Registry::instance().find<UpdateInfoController>();
        auto* list = Registry::instance().put<GetInfoListController>();
        editor->initData(GetInfo::fromJson(OrderFixtures::order({{"regi_type", type},
                                                                 {"regi_reserve_dt", "10:30"},
                                                                 {"regi_is_return", "1"},
                                                                 {"has_additional_info", 1}})));
        // The names arrive by a request. Building the tab before they are in would measure a form
        // that still lacks its six extra fields.
        QTRY_COMPARE(editor->numberOfAdditionalName(), 6);
        editor->isAdditionalInfoOpen.set(true);
        TabPage1 tab(*list);
        checkBothSizes(&tab, QStringLiteral("edit-tab-") + type);
        // The whole column, as it scrolls.
        LayoutCheck::screenshot(tab.findChild<QScrollArea*>()->widget(),
                                QStringLiteral("edit-tab-whole-") + type);
        // The anchored pattern takes a name with exactly one digit at its end: additionalInfo1
        // counts, while additionalInfo10 or a name with a suffix does not.
        QCOMPARE(tab.findChildren<QLineEdit*>(QRegularExpression("^additionalInfo\\d$")).size(), 6);

        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        // A second tab, made a child of the shown page so that its dialogs have a window of the
        // default size to stand over. It is declared after `page` and is therefore destroyed
        // before it; the other way round the page would delete a child that lives on the stack.
        TabPage1 host(*list, &page);
        ModalDialog* requester = host.showContentDialog();
        QVERIFY(QTest::qWaitForWindowExposed(requester));
        check(requester, QStringLiteral("edit-tab-requester"));
        requester->closeByButton();
        ModalDialog* search = showAddressSearchDialog(
            &page, *editor, *Registry::instance().put<SearchAddressController>(), true);
        QVERIFY(QTest::qWaitForWindowExposed(search));
        check(search, QStringLiteral("edit-tab-address-search"));
        search->closeByButton();
    }

    void orderEntryWindow() {
        // Does not call signIn(): this window is told the company level, the user and the user's
        // level through its JSON arguments.
        NewWindowAddInfo window(QJsonObject{{QStringLiteral("companyLevel"), 0},
                                            {QStringLiteral("userId"), 7},
                                            {QStringLiteral("userLevel"), 1}});
        checkBothSizes(&window, QStringLiteral("order-window"));
    }

    // The lookup tabs beside the order form show their rows centred, and in a narrow panel (a
    // window of 1280 or 1366 with the navigation closed) every column but the memo at the end
    // whole within the grid: the member's name and phone show without scrolling.
    void lookupRowsFitThePanel_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("paneOpen");
        // Two states of the navigation by three window sizes make six rows. The navigation takes
        // width from the page, so the smallest window with it open leaves the lookup panel the
        // least room.
        for (bool open : {false, true}) {
            const char* pane = open ? "navigation open" : "navigation closed";
            QTest::addRow("1280x720, %s", pane) << QSize(1280, 720) << open;
            QTest::addRow("1366x768, %s", pane) << QSize(1366, 768) << open;
            QTest::addRow("1920x1080, %s", pane) << QSize(1920, 1080) << open;
        }
    }
    void lookupRowsFitThePanel() {
        QFETCH(QSize, size);
        QFETCH(bool, paneOpen);
        // A company name this long would push the name and the phone number out of a narrow panel
        // if the columns were sized to their text.
        const QString company = QStringLiteral("한빛물류 서울강남 제2물류센터");
        server.setReply(LookupFixtures::kDirectoryPath, 200,
                        LookupFixtures::directory(
                            {LookupFixtures::member(
                                 1, QStringLiteral("김고객"), QStringLiteral("010-1234-5678"),
                                 QStringLiteral("1"), QStringLiteral("일반업체"), company),
                             LookupFixtures::member(
                                 2, QStringLiteral("박기사"), QStringLiteral("010-8765-4321"),
                                 QStringLiteral("0"), QStringLiteral("일반업체"), company)}));
        signIn(0);
        EmployeeDashboard shell;
        shell.controller().changeIndex(2);
        // The toggle opens the navigation here, so the test counts on a new shell starting with it
        // closed.
        if (paneOpen)
            shell.controller().togglePaneDisplayMode();
        shell.resize(size);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        auto* tabs = shell.findChild<QTabWidget*>(QStringLiteral("lookupTabs"));
        QVERIFY(tabs);
        const QStringList grids{QStringLiteral("callGrid"), QStringLiteral("memberGrid"),
                                QStringLiteral("driverGrid")};
        for (int tab = 0; tab < grids.size(); ++tab) {
            tabs->setCurrentIndex(tab);
            auto* grid = shell.findChild<QTableView*>(grids.at(tab));
            QVERIFY(grid);
            QTRY_VERIFY(grid->isVisible());
            const QAbstractItemModel* rows = grid->model();
            // The reply holds two members and the member and driver grids must show one of them
            // each. The call grid, tab 0, has no expected count, so nothing is waited for there.
            if (tab > 0)
                QTRY_COMPARE(rows->rowCount(), 1);
            QTest::qWait(20);
            LayoutCheck::screenshot(&shell, QStringLiteral("lookup-%1-%2x%3-%4")
                                                .arg(grids.at(tab))
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(paneOpen ? "open" : "closed"));
            const QHeaderView* header = grid->horizontalHeader();
            const int shown = grid->viewport()->width();
            QStringList faults;
            // Stops one short of the last column, the memo, which may run out of the grid: with
            // six columns, 0 to 4 are checked.
            for (int column = 0; column + 1 < rows->columnCount(); ++column) {
                const QString title = rows->headerData(column, Qt::Horizontal).toString();
                // The position is relative to the viewport and already takes scrolling into
                // account, so a column scrolled off to the left comes out negative. A column at
                // 280 that is 60 wide ends at 340 and is reported in a viewport of 320.
                const int left = header->sectionViewportPosition(column);
                if (left < 0 || left + header->sectionSize(column) > shown)
                    faults << QStringLiteral("%1 at %2-%3 of %4")
                                  .arg(title)
                                  .arg(left)
                                  .arg(left + header->sectionSize(column))
                                  .arg(shown);
                for (int row = 0; row < rows->rowCount(); ++row) {
                    const QModelIndex cell = rows->index(row, column);
                    // Compared for equality, so a cell centred only horizontally is reported too:
                    // AlignCenter stands for both directions together.
                    if (cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>() != Qt::AlignCenter)
                        faults << title + QStringLiteral(" is not centred");
                    const bool person =
                        title == QStringLiteral("성명") || title == QStringLiteral("연락처");
                    // Measured in the grid's own font. The name and the phone number need 8 px
                    // more than their text, so a number 90 px wide wants a column of 98 px. Other
                    // columns may shorten their text; the long company name is one that will.
                    const int needs = grid->fontMetrics().horizontalAdvance(cell.data().toString());
                    if (person && needs + 8 > header->sectionSize(column))
                        faults << QStringLiteral("%1 \"%2\" is cut in %3 px")
                                      .arg(title, cell.data().toString())
                                      .arg(header->sectionSize(column));
                }
            }
            QVERIFY2(faults.isEmpty(), qPrintable(grids.at(tab) + QStringLiteral(": ") +
                                                  faults.join(QStringLiteral(", "))));
        }
    }

    // The customer order window with its route of stopovers, a round trip's rows and three
    // additional fields; the entry page shares the form (the shell pages above show it).
    void customerOrderWindow_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("car delivery") << QStringLiteral("차량탁송");
        QTest::newRow("designated driving") << QStringLiteral("대리운전");
    }
    void customerOrderWindow() {
        QFETCH(QString, type);
        // The window expects the user as plain JSON under "userList", so the signed-in customer is
        // turned into an object first.
        QJsonObject user =
            CustomerFixtures::signInCustomer()->user()->toJson().toJsonValue().toObject();
        NewWindowForCustomer window(QJsonObject{{"args1", "customer"},
                                                {"companyLevel", 1},
                                                {"numberOfAdditionalName", 3},
                                                {"additionalName1", "사번"},
                                                {"additionalName2", "부서"},
                                                {"additionalName3", "비용센터"},
                                                {"userList", user}});
        // Fetched after the window is built, so that a controller the window registers while it is
        // being built is the one changed here.
        auto* form = Registry::instance().find<AddInfoController>();
        form->serviceType.set(type);
        // Each form is stretched in its own way: car delivery gets the rows of a round trip,
        // designated driving a stopover in its route.
        form->isRoundTrip.set(type == QStringLiteral("차량탁송"));
        if (type != QStringLiteral("차량탁송"))
            form->addStopover();
        window.resize(650, 900);
        check(&window, QStringLiteral("customer-window-") + type, QSize(650, 900));
        // The boxes of the form's first column start on one line, those of the route and of the
        // additional fields too.
        const QList<QFrame*> frames = window.findChildren<QFrame*>(QStringLiteral("cellFrame"));
        // Measures the cell a box sits in rather than the box itself. Cells that share the
        // leftmost position form the first column, and only the boxes inside those are compared
        // with each other.
        const auto cellLeft = [&window](const QFrame* frame) {
            return frame->parentWidget()->mapTo(&window, QPoint()).x();
        };
        // Starts at the window's width, right of any cell inside it, and falls to the leftmost
        // visible cell.
        int firstColumn = window.width();
        for (const QFrame* frame : frames)
            if (frame->isVisible())
                firstColumn = qMin(firstColumn, cellLeft(frame));
        // Keyed by the left edge of the box, with the labels found there as the value, so one key
        // means one line. Boxes at 120, 120 and 124 give two keys, and since a QMap is sorted, the
        // message names the labels at 124, the rightmost place.
        QMap<int, QStringList> boxLefts;
        for (const QFrame* frame : frames)
            if (frame->isVisible() && cellLeft(frame) == firstColumn)
                boxLefts[frame->mapTo(&window, QPoint()).x()]
                    << frame->parentWidget()->findChild<QLabel*>()->text();
        QVERIFY2(boxLefts.size() == 1, qPrintable(QStringLiteral("boxes start at %1 places: %2")
                                                      .arg(boxLefts.size())
                                                      .arg(boxLefts.last().join(u','))));
        check(&window, QStringLiteral("customer-window-minimum-") + type);
    }

    // The payment page with two orders, one of them ticked, its detail flyout and the checkout.
    void customerPaymentPage() {
        LoginController* login = CustomerFixtures::signInCustomer();
        QJsonArray rows;
        for (int id : {7, 12})
            rows.append(CustomerFixtures::customerOrder(
                id, QStringLiteral("4"),
                {{"regi_pay_type", "카드결제"}, {"regi_fuel", "5000"}, {"regi_misc", "0"}}));
        // Set before the page is built; the page needs the list, and the test then only waits for
        // the two orders to turn up.
        server.setReply(QStringLiteral("/order/getInfoForCustomerPaymentDesktop"), 200,
                        CustomerFixtures::customerListReply(rows));
        auto* list = Registry::instance().put<GetInfoForCustomerController>();
        CustomersPage3 page(*list, *login);
        page.resize(kDefaultSize);
        page.show();
        QTRY_COMPARE(list->payments.paymentList.size(), 2);
        // The tick is set after the wait, when the order it names is in the list; the id is passed
        // as text.
        list->payments.setTicked(QStringLiteral("12"), true);
        checkBothSizes(&page, QStringLiteral("customer-payments"));

        // The checkout shows its close button from the start, also while its page loads.
        Payments checkout(WebViewController2::Checkout{60500,
                                                       QStringLiteral("차량번호 12가3456 외 0건"),
                                                       QStringLiteral("ck_1"),
                                                       QStringLiteral("박고객"),
                                                       QStringLiteral("01033333333"),
                                                       {QStringLiteral("12")}});
        check(&checkout, QStringLiteral("customer-checkout-default"), QSize(1000, 800));
        // Asked separately because check() judges only the controls it finds: a close button that
        // is hidden breaks no rule of overlap or cut text and would go unnoticed.
        QVERIFY(checkout.closeButton()->isVisible());
        check(&checkout, QStringLiteral("customer-checkout-minimum"));
        QVERIFY(checkout.closeButton()->isVisible());
        checkout.hide();
        Registry::instance().remove<WebViewController2>();
    }

    // The payment grid in the customer's window as it opens on small and large screens and at
    // 150 %: resting at either end, its scrolling middle shows whole columns only, each with its
    // title, and none cut by the fixed columns over its edges.
    void paymentGridRestsOnWholeColumns_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280x720") << QSize(1278, 695);
        QTest::newRow("1366x768") << QSize(1364, 743);
        QTest::newRow("1920x1080") << QSize(1918, 1055);
        // At 150 % a screen of 1920x1080 has 1280x720 logical pixels, so this window is as wide as
        // the first row's, 1278, and 11 px higher.
        QTest::newRow("150 % of 1920x1080") << QSize(1278, 706);
        QTest::newRow("a window just wider than its least") << QSize(1000, 600);
    }
    void paymentGridRestsOnWholeColumns() {
        QFETCH(QSize, window);
        CustomerFixtures::signInCustomer();
        QJsonArray rows;
        for (int id = 1; id <= 12; ++id)
            rows.append(CustomerFixtures::customerOrder(id, QStringLiteral("4"),
                                                        {{"regi_pay_type", "카드결제"}}));
        server.setReply(QStringLiteral("/order/getInfoForCustomerPaymentDesktop"), 200,
                        CustomerFixtures::customerListReply(rows));
        CustomersDashboard shell;
        // A row's size is raised to what the shell needs, so the smallest row may be tested larger
        // than it says. The picture's name is therefore taken from the shell's real size.
        shell.resize(window.expandedTo(minimumOf(&shell)));
        shell.controller().changeIndex(3);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        auto* page = qobject_cast<CustomersPage3*>(shell.currentPage());
        QVERIFY(page);
        auto* list = Registry::instance().find<GetInfoForCustomerController>();
        QTRY_COMPARE(list->payments.paymentList.size(), 12);
        QTableView* grid = page->grid();
        QTRY_VERIFY(grid->isVisible());
        QTest::qWait(20);
        const QHeaderView* titles = grid->horizontalHeader();
        // The tick column and the fixed right part lie over the edges of the grid, so only the
        // strip between them is really seen. With a viewport of 1000, a tick column of 40 and a
        // right part of 160, the strip runs from 40 to 840.
        const int from = page->tickColumn()->width();
        const int to = grid->viewport()->width() - page->fixedRight()->width();
        // Captures by reference and reads the positions on each call, so the second call after
        // scrolling sees the new ones.
        const auto cutColumns = [&] {
            QStringList cut;
            int whole = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->isColumnHidden(c) || titles->sectionSize(c) == 0)
                    continue;
                const int left = titles->sectionViewportPosition(c);
                const int right = left + titles->sectionSize(c);
                // The width of the column inside the strip. In a strip from 40 to 840, a column
                // from 800 to 920 shows 40 of its 120 px and is cut, while one from 850 to 970
                // gives a negative number, lies wholly under the fixed part and is skipped.
                const int shown = qMin(right, to) - qMax(left, from);
                if (shown <= 0)
                    continue;
                if (left >= from && right <= to)
                    ++whole;
                else
                    cut << QStringLiteral("\"%1\" shows %2 of %3 px")
                               .arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                               .arg(shown)
                               .arg(right - left);
            }
            // Without this a grid whose middle shows nothing at all would pass, since there would
            // be no cut column to report.
            if (whole == 0)
                cut << QStringLiteral("no column shows whole");
            return cut;
        };
        const QString name =
            QStringLiteral("payment-grid-%1x%2").arg(shell.width()).arg(shell.height());
        LayoutCheck::screenshot(&shell, name);
        QStringList faults = cutColumns();
        QScrollBar* sideways = grid->horizontalScrollBar();
        // With nothing to scroll, both ends are the same view and one look is enough. Otherwise
        // the far end is checked as well, where a last step that is not a whole column would leave
        // the left side cut.
        if (sideways->maximum() > 0) {
            sideways->setValue(sideways->maximum());
            QTest::qWait(20);
            LayoutCheck::screenshot(&shell, name + QStringLiteral("-end"));
            for (const QString& fault : cutColumns())
                faults << QStringLiteral("scrolled to the end: ") + fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
        Registry::instance().remove<GetInfoForCustomerController>();
    }

    void signInFailureDialogFitsItsText() {
        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        const QString message = QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다.");
        ModalDialog* dialog = Dialogs::showLoginFailureDialog(message, &page);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The label is judged by two heights: the one it needs at its own width and the one it
        // needs at 10000 px, where a message like this does not wrap. If they differ, the text
        // breaks into more lines at the width the dialog gave it.
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("dialogText"));
        QVERIFY(text);
        // One line: the dialog is as wide as its message needs.
        QCOMPARE(text->heightForWidth(text->width()), text->heightForWidth(10000));
        check(dialog, QStringLiteral("signin-failure"));
        dialog->closeByButton();
    }

    void passwordChangeDialog() {
        // The dialog is not handed a controller below, so the one it works with has to be in the
        // Registry before it opens.
        auto* login = Registry::instance().put<LoginController>();
        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        ModalDialog* dialog = Dialogs::changePasswordDialog(&page);
        QVERIFY(dialog);
        check(dialog, QStringLiteral("password-change"));
        // Being verified changes what the dialog shows. It is checked again in that state, after a
        // short wait in which it can lay itself out anew.
        login->isVerified = true;
        QTest::qWait(20);
        check(dialog, QStringLiteral("password-change-verified"));
        dialog->closeByButton();
    }

    void confirmationDialog() {
        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        // choiceDialog() hands its two buttons back through these pointers. The test presses
        // neither; it only needs somewhere to receive them.
        QPushButton* cancel = nullptr;
        QPushButton* accept = nullptr;
        QDialog* dialog =
            choiceDialog(&page, QStringLiteral("접수하시겠습니까?"), QStringLiteral("취소"),
                         QStringLiteral("접수"), &cancel, &accept);
        // open() returns at once, whereas exec() would hold the test in an event loop of the
        // dialog's own until somebody closed it.
        dialog->open();
        check(dialog, QStringLiteral("confirm-submission"));
        dialog->close();
    }

    void unsavedChangesQuestion() {
        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        ModalDialog* dialog = askAboutUnsavedChanges(&page, {});
        check(dialog, QStringLiteral("unsaved-changes"));
        dialog->closeByButton();
    }

    void firstSignInPrompt() {
        Registry::instance().put<LoginController>();
        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        ModalDialog* prompt = Dialogs::firstLoginDialog(&page);
        check(prompt, QStringLiteral("first-signin"));
        // Closing it opens the password change, which is closed here too.
        QObject::disconnect(prompt, &QDialog::finished, nullptr, nullptr);
        prompt->closeByButton();
    }

    void signUpNotice() {
        auto* login = Registry::instance().put<LoginController>();
        LoginPage page(*login);
        page.resize(kDefaultSize);
        page.show();
        auto* link = page.findChild<QPushButton*>(QStringLiteral("signUpLink"));
        QVERIFY(link);
        link->click();
        ModalDialog* notice = nullptr;
        // The click opens the notice without returning it, so it is looked up among the
        // application's windows. Closed dialogs may still be in that list until they are deleted,
        // hence the test for visibility.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<ModalDialog*>(w); d && d->isVisible())
                notice = d;
        QVERIFY(notice);
        // Checked at the size it opened with, because the two limits that follow are about that
        // size and not about one the test chose.
        check(notice, QStringLiteral("signup-notice"), notice->size());
        QVERIFY(notice->width() <= 300 && notice->height() <= 200);
        notice->closeByButton();
    }

    void noticePostDialogOfTheWriter() {
        signIn(0);
        DashBoardPage page;
        page.resize(kDefaultSize);
        page.show();
        NoticeDatum notice = DashBoardPage::manualEntry();
        notice.id = 3;
        notice.notice_writer = 7;
        notice.notice_title = QStringLiteral("연휴 기간 배차 안내");
        notice.notice_content = QStringLiteral("연휴 기간에는 오전 6시부터 접수합니다.");
        NoticePostDialog* dialog = page.showPostDialog(notice);
        QVERIFY(dialog->isOpen());
        check(&page, QStringLiteral("notice-post"), kDefaultSize);
        // "제목:" and the title beside it stand on one line: their letters start at one height.
        QLabel* prefix = nullptr;
        QLabel* title = nullptr;
        // More than one label may be called noticeTitle, so the topmost is taken, with heights
        // compared in the dialog's coordinates because the labels can have different parents.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("제목:"))
                prefix = label;
            else if (label->objectName() == QStringLiteral("noticeTitle") &&
                     (!title ||
                      label->mapTo(dialog, QPoint()).y() < title->mapTo(dialog, QPoint()).y()))
                title = label;
        }
        QVERIFY(prefix && title);
        // Compares drawn letters and not label rectangles: two labels may start at one height and
        // still set their text at different ones. Label positions are used as pixels of the
        // picture, which holds at a device pixel ratio of 1.
        const QImage picture = dialog->grab().toImage();
        const auto firstInkedRow = [&picture, dialog](const QLabel* label) {
            const QRect area(label->mapTo(dialog, QPoint()), label->size());
            // Scans from the top and returns the first row that has a dark pixel, a grey value
            // under 100, or -1 for a label with no ink. The two rows may differ by one: 24 and 25
            // pass, 24 and 26 do not.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(picture.pixel(x, y)) < 100)
                        return y;
            return -1;
        };
        const int prefixTop = firstInkedRow(prefix);
        const int titleTop = firstInkedRow(title);
        QVERIFY2(prefixTop >= 0 && qAbs(prefixTop - titleTop) <= 1,
                 qPrintable(QStringLiteral("\"제목:\" from y %1, the title from y %2")
                                .arg(prefixTop)
                                .arg(titleTop)));
        // These buttons are known to the user by a picture alone, so each must have an icon and a
        // tooltip that says what it does. The pointer is tested first, so a missing button is
        // reported by its name.
        for (const char* name : {"editButton", "deleteButton", "closeButton"}) {
            auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(button && !button->icon().isNull() && !button->toolTip().isEmpty(), name);
        }
        dialog->closeDialog();
    }

    void manualDialog() {
        signIn(0);
        DashBoardPage page;
        page.resize(kDefaultSize);
        page.show();
        NoticeManualDialog* dialog = page.showManualDialog();
        check(&page, QStringLiteral("notice-manual"), kDefaultSize);
        // The pages fit the viewer's width: it scrolls down them, never sideways.
        auto* viewer = dialog->findChild<QScrollArea*>(QStringLiteral("manualPages"));
        QVERIFY(viewer);
        for (const QSize size : {kDefaultSize, QSize(1280, 720), QSize(1920, 1080)}) {
            page.resize(size);
            // The resize posts layout requests to the widgets inside. They have to run before the
            // scroll bars are asked whether they show.
            QCoreApplication::processEvents();
            QVERIFY2(!viewer->horizontalScrollBar()->isVisible() &&
                         viewer->verticalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("at %1x%2 the pages are %3 wide in %4")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(viewer->widget()->width())
                                    .arg(viewer->viewport()->width())));
        }
        page.resize(kDefaultSize);
        // The five pages the program ships, each drawn over the dialog's width with its text.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("missingPicture")));
        // The manual's pages are recognised as the labels that carry a picture; text labels have a
        // null pixmap and are passed over.
        QList<QLabel*> pages;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->pixmap().isNull())
                pages << label;
        QCOMPARE(pages.size(), 5);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QImage picture = pages.at(i)->pixmap().toImage();
            // The picture's size in logical pixels: 2000x2800 at a ratio of 2 counts as 1000x1400,
            // which just meets the required width. The loop below works on the raw pixels instead
            // and so uses the picture's own height.
            const QSize logical = picture.deviceIndependentSize().toSize();
            QVERIFY2(logical.width() >= 1000 && logical.height() > logical.width(),
                     qPrintable(QStringLiteral("page %1 is %2x%3")
                                    .arg(i + 1)
                                    .arg(logical.width())
                                    .arg(logical.height())));
            // Text over most of the page, not a blank or a picture without words.
            int inkedLines = 0;
            // Every fourth row is sampled, and a row counts as text with more than 20 dark pixels.
            // For a picture 2800 px high that makes 700 samples, of which more than 140, a fifth,
            // must have text.
            for (int y = 0; y < picture.height(); y += 4) {
                int dark = 0;
                for (int x = 0; x < picture.width(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
                inkedLines += dark > 20 ? 1 : 0;
            }
            QVERIFY2(inkedLines > picture.height() / 4 / 5,
                     qPrintable(QStringLiteral("page %1 has text on %2 of %3 lines")
                                    .arg(i + 1)
                                    .arg(inkedLines)
                                    .arg(picture.height() / 4)));
            LayoutCheck::screenshot(pages.at(i),
                                    QStringLiteral("notice-manual-page-%1").arg(i + 1));
        }
        dialog->closeDialog();
    }

    // The address flyout's 300 px show a long address over as many lines as it takes, each line
    // whole: the row is as high as the wrapped address, not cut at one line.
    void placeResultsShowLongAddressesWhole() {
        auto* search = Registry::instance().put<SearchAddressController>();
        POI place;
        place.name = QStringLiteral("서울특별시청 서소문청사 별관");
        place.upperAddrName = QStringLiteral("서울특별시");
        place.middleAddrName = QStringLiteral("중구");
        place.lowerAddrName = QStringLiteral("서소문동");
        place.detailAddrName = QStringLiteral("37-1 서울특별시청 서소문청사 별관 동관");
        place.fullAddressRoad =
            QStringLiteral("서울특별시 중구 덕수궁길 15 서울특별시청 서소문청사");
        // The results are put straight into the controller before the list is built, so no search
        // and no server reply is involved.
        search->shownResults.set(QList<POI>{place});
        PlaceResults results(*search, nullptr, PlaceResults::Lines::RoadAndParcel);
        results.resize(300, 400);
        results.show();
        QVERIFY(QTest::qWaitForWindowExposed(&results));
        QListWidget* list = results.list();
        QTRY_COMPARE(list->count(), 1);
        const QFontMetrics metrics(list->font());
        // The height the view really gives the row. With a font 16 px high it has to exceed 64 px,
        // which a row that kept its lines unwrapped would not reach.
        const int row = list->visualItemRect(list->item(0)).height();
        // The name and two address lines, unwrapped, take four lines at most.
        QVERIFY2(row > 4 * metrics.height(),
                 qPrintable(QStringLiteral("a row %1 px high for lines of %2 px")
                                .arg(row)
                                .arg(metrics.height())));
        LayoutCheck::screenshot(&results, QStringLiteral("place-results-long-address"));
    }

    // A failure said at the bottom of a page or dialog takes its own place: the buttons there
    // ("운행접수", "리셋", "취소", "저장") move up for it, at the default and the minimum size.
    void barsCoverNoControl_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("order reception") << QStringLiteral("reception");
        QTest::newRow("company register") << QStringLiteral("register");
        QTest::newRow("order entry window") << QStringLiteral("window");
        QTest::newRow("regional fare dialog") << QStringLiteral("fare dialog");
    }
    void barsCoverNoControl() {
        QFETCH(QString, where);
        signIn(0);
        // Three roles are kept apart: `owner` holds the top-level window and frees it at the end,
        // `shown` is what gets checked, and `context` is the widget a bar is asked for. For the
        // fare dialog, `shown` moves on to the dialog while `owner` stays with the shell beneath
        // it.
        std::unique_ptr<QWidget> owner;
        QWidget* shown = nullptr;
        if (where == QLatin1String("window")) {
            owner =
                std::make_unique<NewWindowAddInfo>(QJsonObject{{QStringLiteral("companyLevel"), 0},
                                                               {QStringLiteral("userId"), 7},
                                                               {QStringLiteral("userLevel"), 1}});
            shown = owner.get();
        } else {
            auto shell = std::make_unique<EmployeeDashboard>();
            // Only the register case needs page 3; the fare dialog therefore opens over the
            // reception page.
            shell->controller().changeIndex(where == QLatin1String("register") ? 3 : 2);
            shown = shell.get();
            owner = std::move(shell);
        }
        shown->resize(kDefaultSize);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QWidget* context = shown;
        if (where == QLatin1String("fare dialog")) {
            auto* controller = Registry::instance().put<GetRegionalPayController>();
            auto* dialog = new RegionalFareAddDialog(
                *controller, *Registry::instance().put<SearchAddressController>(), shown);
            // The dialog deletes itself once closed. The pointers to it are not used after the
            // closeByButton() at the end of the test.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
            shown = dialog;
            context = dialog->findChild<QPushButton*>(QStringLiteral("save"));
        } else {
            // The lowest button of the page: the bar would have lain over it.
            QPushButton* lowest = nullptr;
            // Compares top edges in the coordinates of the whole window, since the buttons have
            // different parents. Hidden buttons are passed over: they may report a place they do
            // not take up.
            for (QPushButton* b : shown->findChildren<QPushButton*>())
                if (b->isVisible() &&
                    (!lowest || b->mapTo(shown, QPoint()).y() > lowest->mapTo(shown, QPoint()).y()))
                    lowest = b;
            context = lowest;
        }
        QVERIFY(context);
        for (const bool minimum : {false, true}) {
            // A bar is shown anew for each size, so one is up when check() looks for bars that
            // cover a control. Its long text makes it wrap in a narrow window and so need more
            // height.
            Dialogs::showInfoBar(context, QStringLiteral("운행 접수 실패"),
                                 QStringLiteral("운행을 접수하지 못했습니다. 서버에 연결할 수 "
                                                "없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 "
                                                "주세요."),
                                 InfoBarSeverity::Error);
            QTest::qWait(300); // faded in, laid out
            const QString name =
                QStringLiteral("bar-%1-%2")
                    .arg(where, minimum ? QStringLiteral("minimum") : QStringLiteral("default"));
            // A dialog keeps the size it opened with in the first round; kDefaultSize is a size
            // for the program's windows and would stretch it. In the second round both kinds go to
            // their minimum.
            if (shown->isWindow() && shown != owner.get())
                check(shown, name, minimum ? QSize() : shown->size());
            else
                check(shown, name, minimum ? QSize() : kDefaultSize);
        }
        if (auto* dialog = qobject_cast<ModalDialog*>(shown))
            dialog->closeByButton();
    }

    // A bar on the order form's page or window lies at the window's foot, over the recent orders
    // beside the form's buttons, never up over the call log's rows, at every size a user meets.
    void receptionBarsLieAtTheFoot_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QSize>("size");
        for (const char* where : {"reception", "window"})
            for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1280, 720)})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                             .arg(QLatin1String(where))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << QString::fromLatin1(where) << size;
    }
    void receptionBarsLieAtTheFoot() {
        QFETCH(QString, where);
        QFETCH(QSize, size);
        signIn(0);
        std::unique_ptr<QWidget> shown;
        if (where == QLatin1String("window")) {
            shown =
                std::make_unique<NewWindowAddInfo>(QJsonObject{{QStringLiteral("companyLevel"), 0},
                                                               {QStringLiteral("userId"), 7},
                                                               {QStringLiteral("userLevel"), 1}});
        } else {
            auto shell = std::make_unique<EmployeeDashboard>();
            shell->controller().changeIndex(2);
            shown = std::move(shell);
        }
        shown->resize(size);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QTest::qWait(20);
        // The button is found by its caption, the same on the page and in the window, so one test
        // serves both.
        QPushButton* submit = nullptr;
        for (QPushButton* b : shown->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("운행접수"))
                submit = b;
        QVERIFY(submit);
        submit->click(); // nothing filled: the warning bar
        InfoBar* bar = nullptr;
        // The assignment inside the macro is intended, which the doubled parentheses mark. The
        // expression runs again on each poll, so `bar` holds the bar once one has appeared and is
        // then used below.
        QTRY_VERIFY((bar = lastBar(shown.get())));
        QCOMPARE(bar->title(), QStringLiteral("정보 입력 필요"));
        QTest::qWait(300); // faded in
        LayoutCheck::screenshot(
            shown.get(),
            QStringLiteral("bar-foot-%1-%2x%3").arg(where).arg(size.width()).arg(size.height()));
        const QRect at(bar->mapTo(shown.get(), QPoint()), bar->size());
        // bottom() is the last row inside the rectangle, hence the extra 1: in a window 1080 high,
        // a bar whose last row is 1063 stands 16 px above the foot. The limit is twice the layer's
        // own margin.
        const int aboveFoot = shown->height() - 1 - at.bottom();
        QVERIFY2(aboveFoot <= 2 * InfoBarLayer::kBottomMargin,
                 qPrintable(QStringLiteral("the bar ends %1 px above the window's foot, at %2")
                                .arg(aboveFoot)
                                .arg(at.bottom())));
        auto* calls = shown->findChild<QWidget*>(QStringLiteral("callGrid"));
        QVERIFY(calls);
        // Both rectangles are in the window's coordinates. The call grid is the part above the
        // foot that a bar placed too high would hide.
        QVERIFY(!at.intersects(QRect(calls->mapTo(shown.get(), QPoint()), calls->size())));
        const QStringList covering = LayoutCheck::coveringBars(shown.get());
        QVERIFY2(covering.isEmpty(), qPrintable(covering.join(u'\n')));
    }

    void informationBars_data() {
        QTest::addColumn<int>("severity");
        QTest::newRow("success") << int(InfoBarSeverity::Success);
        QTest::newRow("error") << int(InfoBarSeverity::Error);
    }
    void informationBars() {
        QFETCH(int, severity);
        QWidget window;
        window.resize(kDefaultSize);
        window.show();
        InfoBar* bar = Dialogs::showInfoBar(&window, QStringLiteral("운행 접수 실패"),
                                            QStringLiteral("운행 접수가 실패하였습니다."),
                                            InfoBarSeverity(severity));
        QVERIFY(bar);
        QTest::qWait(400); // faded in
        check(&window, QStringLiteral("infobar-%1").arg(severity), kDefaultSize);
    }

    // The register page's detail editor with the longest form (an office user's) and its three
    // add dialogs and two confirmations.
    void registerEditorAndDialogs() {
        signIn(0);
        // The companies the add dialogs suggest.
        server.setReply(RegisterFixtures::kRegisterPath, 200, RegisterFixtures::registerRows());
        EmployeeDashboard shell;
        shell.controller().changeIndex(3);
        auto* page = qobject_cast<EmployeesPage3*>(shell.currentPage());
        QVERIFY(page);
        AddNewCompanyController& c = page->fields().companies();
        c.companyLevel.set(QStringLiteral("0"));
        c.editKind.set(3);
        checkBothSizes(&shell, QStringLiteral("register-user-editor"));
        using Open = ModalDialog* (*)(QWidget*, RegisterFields&);
        // The three functions that open the add dialogs share one signature, so a table of name
        // and function pointer lets one loop run the same steps on each.
        const QList<std::pair<QString, Open>> adds = {
            {QStringLiteral("register-add-company"), &RegisterDialogs::showAddNewCompanyDialog},
            {QStringLiteral("register-add-branch"), &RegisterDialogs::showAddNewBranchDialog},
            {QStringLiteral("register-add-user"), &RegisterDialogs::showAddNewUserDialog}};
        // Waits for the company names as well as for the end of loading. With no names there would
        // be nothing to suggest, and the check for a closed popup below would prove nothing.
        QTRY_VERIFY(!c.isLoading() && !c.uniqueCompanyNames.isEmpty());
        for (const auto& [name, open] : adds) {
            ModalDialog* dialog = open(page, page->fields());
            // It opens on its first box with the box's suggestions closed: they come when the
            // user types or asks for them.
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            if (auto* first =
                    dialog->findChild<QLineEdit*>(QStringLiteral("companySuggestionBox"))) {
                // focusWidget() names the child that has the focus within the dialog, even if the
                // platform has not made the dialog the active window, where hasFocus() would be
                // false.
                QTRY_COMPARE(dialog->focusWidget(), first);
                // Waits long enough for a popup to appear if the focus alone brought it up; asking
                // at once could pass too early.
                QTest::qWait(50);
                QVERIFY2(!first->completer()->popup()->isVisible(), qPrintable(name));
            }
            check(dialog, name);
            dialog->closeByButton();
        }
        // The braces are evaluated before the loop begins, so both dialogs exist by the time the
        // first is checked. The pictures are named after the dialogs' own object names.
        for (ModalDialog* dialog : {RegisterDialogs::showDialogs(page, page->actions()),
                                    RegisterDialogs::showDeleteDialogs(page, page->actions())}) {
            check(dialog, dialog->objectName());
            dialog->closeByButton();
        }
    }

    // Every administrator page keeps a margin round its controls, as the other pages do.
    void administratorPagesKeepAMargin_data() {
        QTest::addColumn<QString>("title");
        for (const char* title : {"지역별 고객 요금 수정", "지역별 기사 요금 수정", "KM요금 변경",
                                  "내역삭제", "전체운행 현황", "레벨별딜레이시간"})
            QTest::newRow(title) << QString::fromUtf8(title);
    }
    void administratorPagesKeepAMargin() {
        QFETCH(QString, title);
        signIn(0);
        EmployeeDashboard shell;
        shell.controller().toggleHiddenItemVisibility();
        QWidget* page = openTitled(shell, title);
        QVERIFY(page);
        shell.resize(kDefaultSize);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QStringList faults;
        // The page less 8 px on each side: of a page 1000 by 700, x 8 to 991 and y 8 to 691
        // remain, and a control has to lie wholly within that.
        const QRect inside = page->rect().adjusted(8, 8, -8, -8);
        // Children of scroll areas and of item views are skipped, because they are placed by their
        // view and may touch its border. The view itself is measured where it counts as a control.
        for (const QWidget* w : page->findChildren<QWidget*>())
            if (LayoutCheck::isControl(w) && w->isVisible() &&
                !w->parentWidget()->inherits("QAbstractScrollArea") &&
                !qobject_cast<const QAbstractItemView*>(w->parentWidget()) &&
                !inside.contains(QRect(w->mapTo(page, QPoint()), w->size())))
                faults << LayoutCheck::describe(w) + QStringLiteral(" at %1,%2")
                                                         .arg(w->mapTo(page, QPoint()).x())
                                                         .arg(w->mapTo(page, QPoint()).y());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // The administrator's order overview, order deletion and delay pages with what they show
    // after a search, and the deletion's confirmation.
    void administratorPages_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("deletion") << QStringLiteral("내역삭제");
        QTest::newRow("overview") << QStringLiteral("전체운행 현황");
        QTest::newRow("delay minutes") << QStringLiteral("레벨별딜레이시간");
    }
    void administratorPages() {
        QFETCH(QString, title);
        signIn(0);
        QJsonArray orders;
        // Ids run from 30 down to 1. The level is id % 6, so each level from 0 to 5 occurs five
        // times, and each third order carries the other program name.
        for (int id = 30; id > 0; --id)
            orders.append(OrderFixtures::order({{"regi_id", id},
                                                {"regi_level", QString::number(id % 6)},
                                                {"regi_program", id % 3 ? "드라벨론" : "칼데온"}}));
        // Every list fails first: the page says why in place of its rows.
        server.setReply(QStringLiteral("/order/getInfoForDesktop"), 200,
                        R"({"success":false,"message":"조회 권한이 없습니다"})");
        // The two kinds of failure differ: the lists answer 200 with success false and a message
        // to show, the delay times answer 500 with nothing in the body.
        server.setReply(QStringLiteral("/users/getLevelDelayTime"), 500, "");
        EmployeeDashboard shell;
        shell.controller().toggleHiddenItemVisibility();
        QWidget* page = openTitled(shell, title);
        QVERIFY(page);
        const QString name = QStringLiteral("admin-%1").arg(page->objectName());
        QPushButton* fetch = nullptr;
        // The pages name their fetch button differently. One page is open, so the search goes
        // through the names and keeps the one that exists in it.
        for (const char* button : {"adminFetch", "deletionFetch", "reloadDelays"})
            if (auto* b = page->findChild<QPushButton*>(QLatin1String(button)))
                fetch = b;
        QVERIFY(fetch);
        // Null on the delay page, which works without this controller. The test uses that from
        // here on to tell the two kinds of page apart.
        auto* list = Registry::instance().find<GetInfoListController>();
        if (list) {
            // The list pages wait for a press and so have an empty state to check; the delay page
            // fetches as it opens and has none.
            checkBothSizes(&shell, name + QStringLiteral("-empty"));
            fetch->click();
            // Which of the two failures is set depends on the page that is open. The loading flag
            // is waited for separately, so the page is not measured while it still shows that it
            // is busy.
            QTRY_VERIFY(list->adminFetchFailure() || list->deleteFetchFailure());
            QTRY_VERIFY(!list->isLoading());
        } else {
            // isHidden() asks for the button's own state, which works although nothing has shown
            // the shell yet on this path; isVisible() would stay false until its window is up.
            QTRY_VERIFY(!fetch->isHidden()); // the delay minutes failed as the page opened
        }
        checkBothSizes(&shell, name + QStringLiteral("-failed"));

        server.setReply(QStringLiteral("/order/getInfoForDesktop"), 200,
                        OrderFixtures::listReply(orders));
        server.setReply(QStringLiteral("/users/getLevelDelayTime"), 200,
                        R"([{"id":1,"level":1,"delay":0},{"id":2,"level":2,"delay":5},
                            {"id":3,"level":3,"delay":10},{"id":4,"level":4,"delay":15}])");
        // The same button now works as the retry: the replies behind it have been exchanged, and
        // the failure message has to give way to the rows.
        fetch->click();
        if (list) {
            QTRY_VERIFY(!list->infoListForAdmin.isEmpty() || !list->infoListForDelete.isEmpty());
            QTRY_VERIFY(!list->isLoading());
            list->setRowChecked(29, true);
        } else {
            QTRY_VERIFY(page->findChild<QLineEdit*>(QStringLiteral("delay0")));
        }
        checkBothSizes(&shell, name);
        // Exists on the deletion page alone. The press opens its question without returning it, so
        // it is picked up as the active modal widget and closed as rejected, the answer that does
        // not confirm.
        if (auto* remove = page->findChild<QPushButton*>(QStringLiteral("deleteOrders"))) {
            remove->click();
            auto* confirm = qobject_cast<ModalDialog*>(QApplication::activeModalWidget());
            QVERIFY(confirm);
            check(confirm, QStringLiteral("admin-confirm-deletion"));
            confirm->closeByButton(QDialog::Rejected);
        }
    }

    // The statement page with a branch shown and two ticked, its download dialog, the billing
    // status page with a month loaded, and the month picker on its own and in its flyout.
    void billingPagesAndDialogs() {
        signIn(0);
        Config::setValue(QStringLiteral("STATEMENT_BANK_ACCOUNT"),
                         QStringLiteral("국민은행 123456-01-234567 예금주 (주)드라벨론"));
        Config::setValue(QStringLiteral("OFFICE_FAX_NUMBER"), QStringLiteral("02-555-0101"));
        QJsonArray orders;
        // Branch and id are tied by id % 3 + 1, so the twelve orders fall into three branches of
        // four: 3, 6, 9 and 12 belong to branch 1. Order 3, already claimed, is in that branch,
        // and the odd ids carry the extra charge.
        for (int id = 12; id > 0; --id)
            orders.append(OrderFixtures::order(
                {{"regi_id", id},
                 {"regi_level", "4"},
                 {"regi_pay_type", "업체결제"},
                 {"company_id", "7"},
                 {"branch_id", QString::number(id % 3 + 1)},
                 {"regi_company_branch", QStringLiteral("지점%1").arg(id % 3 + 1)},
                 {"regi_pay_plus", id % 2 ? "5000" : ""},
                 {"regi_memo_for_customer", "정문 앞, 오후 2시까지 도착"},
                 {"is_claimed", id == 3}}));
        server.setReply(QStringLiteral("/order/getInfoForDesktop"), 200,
                        OrderFixtures::listReply(orders));
        server.setReply(QStringLiteral("/payment/getBillingStatus"), 200,
                        fixture(QStringLiteral("service/billingstatus.json")));
        EmployeeDashboard shell;
        shell.controller().toggleHiddenItemVisibility();
        const auto open = [&shell](const QString& title) { return openTitled(shell, title); };

        auto* statements = qobject_cast<AdministratorHiddenMenuPage3*>(open("청구하기"));
        QVERIFY(statements);
        checkBothSizes(&shell, QStringLiteral("admin-statements-empty"));
        statements->findChild<QPushButton*>(QStringLiteral("adminFetch"))->click();
        auto* list = Registry::instance().find<GetInfoListController>();
        // Branches can be picked only from orders that have arrived, so getBranchList() and the
        // ticks come after this wait.
        QTRY_VERIFY(!list->infoListForAdmin.isEmpty());
        list->getBranchList(QStringLiteral("1"));
        list->checkedBranchIds.set({QStringLiteral("1"), QStringLiteral("2")});
        checkBothSizes(&shell, QStringLiteral("admin-statements"));
        StatementDownloadDialog* dialog = statements->openDownloadDialog();
        QVERIFY(dialog);
        // Its buttons have room for their texts and the style's margins around them.
        check(dialog, QStringLiteral("admin-statement-dialog-default"), dialog->sizeHint());
        // check() does not look at the room inside buttons, so this is asked at both sizes.
        // Comparing with an empty list lets the macro print what differs when a button is too
        // tight.
        QCOMPARE(LayoutCheck::crampedButtons(dialog), QStringList());
        check(dialog, QStringLiteral("admin-statement-dialog-minimum"));
        QCOMPARE(LayoutCheck::crampedButtons(dialog), QStringList());
        dialog->closeByButton(QDialog::Rejected);
        // The report is filled by hand instead of by a real download: one branch done, one refused
        // that also has replaced characters, one where the run stopped with two more named. The
        // dialog then shows all these kinds of entry together, which is when it needs the most
        // room.
        StatementDownloadReport stopped(true);
        stopped.done(QStringLiteral("드라벨론상사(지점1)"));
        stopped.notBilled(QStringLiteral("드라벨론상사(지점2)"),
                          QStringLiteral("서버가 요청을 거절했습니다. 마감된 월입니다."));
        stopped.replaced(QStringLiteral("드라벨론상사(지점2)"),
                         {QStringLiteral("😀"), QStringLiteral("\u200b")});
        stopped.stopped(QStringLiteral("드라벨론상사(지점3)"), true,
                        QStringLiteral("서버에 연결할 수 없습니다."),
                        {QStringLiteral("가나물류(본점)"), QStringLiteral("가나물류(역삼)")});
        ModalDialog* report = statements->showReport(stopped.outcome());
        check(report, QStringLiteral("admin-statement-report-default"), report->sizeHint());
        check(report, QStringLiteral("admin-statement-report-minimum"));
        report->closeByButton();

        auto* status = qobject_cast<AdministratorHiddenMenuPage4*>(open("청구현황확인"));
        QVERIFY(status);
        checkBothSizes(&shell, QStringLiteral("admin-billing-status-empty"));
        status->loadButton()->click();
        QTRY_VERIFY(status->showsGrid());
        checkBothSizes(&shell, QStringLiteral("admin-billing-status"));
        status->monthButton()->click();
        // The controller is a QObject child of the page and so can be found by its type. Its
        // flyout is checked against the shell, not the page, since the shell is the window it must
        // stay inside.
        auto* flyout = status->findChild<FlyoutController*>();
        QVERIFY(flyout && flyout->isOpen());
        const QStringList monthFaults = flyoutFaults(
            flyout, &shell,
            QRect(status->monthButton()->mapToGlobal(QPoint()), status->monthButton()->size()));
        QVERIFY2(monthFaults.isEmpty(), qPrintable(monthFaults.join(u'\n')));
        LayoutCheck::screenshot(flyout->flyout(), QStringLiteral("admin-billing-month-flyout"));
        QVERIFY(LayoutCheck::overlappingControls(flyout->flyout()).isEmpty());
        flyout->close();

        // Declared before the picker, so they are destroyed after it and outlive the widget they
        // are handed to.
        Rx<QString> year, month;
        year.set(QStringLiteral("2026"));
        month.set(QStringLiteral("3"));
        MonthPicker picker(year, month, QStringLiteral("청구월 선택"));
        check(&picker, QStringLiteral("month-picker-default"), picker.sizeHint());
        check(&picker, QStringLiteral("month-picker-minimum"));
    }

    // The desk's fare tab as the detail pane shows it, with the administrator's fare row, its
    // section fare dialog, and the follow-up order dialog with and without a reservation.
    void deskEditingTabAndDialogs() {
        signIn(0);
        auto* editor = Registry::instance().put<UpdateInfoController>();
        editor->initData(GetInfo::fromJson(OrderFixtures::order({{"regi_type", "차량탁송"}})));
        QWidget pane;
        auto* layout = new QVBoxLayout(&pane);
        // The wrapper has no margins, so the tab gets the full width of the detail pane; the usual
        // margins would test it narrower than it is in use.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* tab = new TabPage2(&pane);
        layout->addWidget(tab);
        check(&pane, QStringLiteral("desk-fare-tab-default"),
              QSize(DeskDetailPane::kWidth, kDefaultSize.height() - 200));
        check(&pane, QStringLiteral("desk-fare-tab-minimum"));

        tab->openSectionFareDialog();
        auto* fares = pane.findChild<RegionalFareAddDialog*>();
        QVERIFY(fares);
        // maximumSize() serves as the default size because the dialog sets a maximum. A widget
        // without one reports 16777215 px each way, which could not be used here.
        check(fares, QStringLiteral("desk-section-fare-default"), fares->maximumSize());
        check(fares, QStringLiteral("desk-section-fare-minimum"));
        fares->closeByButton();

        // The regional fare page's dialog searches places: its address flyout lists the
        // road-name and the parcel address under each name. The dialog stands over the program's
        // window, as on the regional fare page, which leaves its flyout the room it asks for.
        QWidget page;
        page.resize(kDefaultSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Has to come before the first search: from here on the address lookups go to the test's
        // own server, where the reply below waits for them.
        pointProvidersAtServer();
        server.setReply(ProviderReplies::kPois, 200,
                        ProviderReplies::poiReply(QStringLiteral("서울시청"), "37.56", "126.97"));
        auto* regional =
            new RegionalFareAddDialog(*Registry::instance().put<GetRegionalPayController>(),
                                      *Registry::instance().put<SearchAddressController>(), &page);
        // The dialog frees itself when closed, so `regional` is not touched after closeByButton().
        regional->setAttribute(Qt::WA_DeleteOnClose);
        regional->open();
        auto* search = regional->findChild<QToolButton*>(QStringLiteral("departureKeywordSearch"));
        QVERIFY(search);
        auto* keyword = regional->findChild<QLineEdit*>(QStringLiteral("departureKeyword"));
        QVERIFY(keyword);
        keyword->setText(QStringLiteral("시청"));
        search->click();
        QWidget* flyout = placeFlyout(QStringLiteral("서울시청"));
        QVERIFY(flyout);
        // One list entry holds the whole place as text with line breaks. Split, it must give three
        // lines: the name, the road-name address and the parcel address.
        const QStringList lines =
            flyout->findChild<QListWidget*>(QStringLiteral("addressResultList"))
                ->item(0)
                ->text()
                .split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1), QStringLiteral("[도로명] 서울 중구 세종대로 110"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("서울 중구 태평로1가")));
        checkAsShown(flyout, QStringLiteral("regional-fare-flyout"));
        flyout->close();
        regional->closeByButton();

        for (const QString& level : {QStringLiteral("0"), QStringLiteral("1")}) {
            // Tomorrow lies ahead whatever the clock says when the test runs, so the chosen time
            // cannot fall into the past. It is set again in each round, since both rounds share
            // one editor.
            editor->setFollowUpOperation(QDate::currentDate().addDays(1), QTime(13, 30));
            editor->setFollowUpLevel(level);
            auto* dialog = new FollowUpOrderDialog(*editor, nullptr, {}, &page);
            dialog->open();
            check(dialog, QStringLiteral("desk-follow-up-") + level);
            dialog->operationButton()->click();
            // The flyout is passed its own size, so the resize in check() leaves it as it opened.
            check(dialog->flyout()->flyout(), QStringLiteral("desk-follow-up-flyout-") + level,
                  dialog->flyout()->flyout()->size());
            dialog->flyout()->close();
            dialog->closeByButton();
        }
    }

    // The customer's order list with the detail pane on each of its four tabs, and the dialogs
    // of "접수취소", "수정" and "추가접수".
    void customerOrderPaneTabsAndDialogs() {
        signIn(1);
        using namespace CustomerFixtures;
        const QJsonObject names{{"additional_info1_name", "발주번호"},
                                {"additional_info2_name", "담당부서"},
                                {"additional_info3_name", "비고"}};
        // Row 0 is order 12, with a driver and linked to order 11 as its return; row 1 is order 11
        // as the fixture makes it. The cancel steps below rely on this order of rows: the first
        // must not open the reason dialog, the second must.
        server.setReply(kCustomerList, 200,
                        customerListReply({customerOrder(12, "3",
                                                         {{"user_id", 101},
                                                          {"user_name", "강민석"},
                                                          {"user_contact", "01070000001"},
                                                          {"regi_is_return", 1},
                                                          {"regi_return_id", 11}}),
                                           customerOrder(11)},
                                          names));
        server.setReply(kLocation, 201,
                        R"({"departureLat":"37.5006","departureLng":"127.0364",)"
                        R"("arrivalLat":"37.3670","arrivalLng":"127.1080","driverLat":"37.45",)"
                        R"("driverLng":"127.07","isDeparted":true})");
        server.setReply(QStringLiteral("/image/getImage"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        CustomersPage1 page;
        page.resize(kDefaultSize);
        page.show();
        auto* list = Registry::instance().find<GetInfoForCustomerController>();
        QVERIFY(await(list->fetchData()));
        list->selectRow(0);
        auto* tabs = Registry::instance().find<TabBarController>();
        for (int tab = 0; tab < 4; ++tab) {
            tabs->setTabIndex(tab, TabBarController::kDetailTabs);
            // The last tab shows a location that arrives from the server; measured earlier, it
            // would still be without its distance strip.
            if (tab == 3)
                QTRY_VERIFY(Registry::instance().find<WebViewController>()->locationReady());
            checkBothSizes(&page, QStringLiteral("customer-orders-tab-%1").arg(tab));
        }
        auto* strip = page.findChild<QLabel*>(QStringLiteral("locationDistance"));
        QVERIFY(strip);
        QVERIFY(strip->text().startsWith(QStringLiteral("도착지와의 거리:  ")));
        tabs->setTabIndex(0, TabBarController::kDetailTabs);
        // checkBothSizes() left the page at its minimum, and the dialogs that follow are meant to
        // stand over a page of the default size.
        page.resize(kDefaultSize);

        // The order has a driver: the list is asked again, and no reason dialog opens.
        const qsizetype fetches = server.requestsTo(kCustomerList).size();
        page.cancelSelectedOrder();
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), fetches + 1);
        // The check ends once the list it asked for is in; a press before that is ignored.
        QTRY_VERIFY(!list->isChecking());
        QVERIFY(!page.reasonDialog());
        list->selectRow(1);
        page.cancelSelectedOrder();
        QTRY_VERIFY(page.reasonDialog());
        check(page.reasonDialog(), QStringLiteral("customer-cancel-dialog"));
        page.reasonDialog()->closeByButton();

        server.setReply(kCheckUser, 200, "");
        page.saveSelectedOrder();
        QTRY_VERIFY(page.confirmDialog());
        check(page.confirmDialog(), QStringLiteral("customer-save-dialog"));
        // A save the server refused says why inside the dialog, over none of its buttons.
        server.setReply(QStringLiteral("/order/updateInfoForDesktop"), 200,
                        R"({"success":false,"message":"배차가 끝난 운행은 고객이 수정할 수 )"
                        R"(없습니다. 사무실로 연락해 주세요."})");
        // Kept in a variable because find_if() returns an iterator into it; with a temporary list
        // the iterator would be left dangling before it is used.
        const QList<QPushButton*> buttons = page.confirmDialog()->findChildren<QPushButton*>();
        const auto save = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) {
            return b->text() == QStringLiteral("수정");
        });
        QVERIFY(save != buttons.end());
        (*save)->click();
        QTRY_VERIFY(page.confirmDialog()->findChild<InfoBar*>());
        // As the user sees it: the dialog grows by the bar's height.
        QTest::qWait(20);
        check(page.confirmDialog(), QStringLiteral("customer-save-failed"),
              page.confirmDialog()->size());
        // A save the server refused as changed meanwhile: the conflict dialog over the question.
        ModalDialog* conflict = page.showChangedInfoDialog();
        // The dialog is opened directly, without acting out a conflict on the server, and must be
        // the one the page itself keeps track of. It stands over the save question, so it is
        // closed first and the question after it.
        QVERIFY(conflict == page.conflictDialog());
        check(conflict, QStringLiteral("customer-conflict-dialog-default"), conflict->sizeHint());
        check(conflict, QStringLiteral("customer-conflict-dialog-minimum"));
        conflict->closeByButton();
        page.confirmDialog()->closeByButton();

        // "추가접수" on a day to come: the flyout, then its question.
        CustomerUpdateController& order = list->editor();
        // The date is passed as text in the form yyyy-MM-dd and lies a day ahead, which keeps the
        // time of 10:00 in the future at any hour the test runs.
        order.additionalDate.set(
            QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
        order.additionalTime.set(QStringLiteral("10:00"));
        page.openReRegistration();
        auto* flyout = page.findChild<QWidget*>(QStringLiteral("reRegistration"));
        QVERIFY(flyout);
        QVERIFY(flyout->isVisible());
        auto* reRegister = flyout->findChild<QPushButton*>(QStringLiteral("reRegistrationSave"));
        QVERIFY(reRegister);
        reRegister->click();
        QTRY_VERIFY(page.reRegisterDialog());
        ModalDialog* question = page.reRegisterDialog();
        check(question, QStringLiteral("customer-reregister-dialog-default"), question->sizeHint());
        check(question, QStringLiteral("customer-reregister-dialog-minimum"));
        question->closeByButton();
    }

    // The desk with orders and its notification panel open, the route row's address flyout and
    // the dispatch message dialog.
    void deskPanelFlyoutAndMessages() {
        signIn(0);
        pointProvidersAtServer();
        server.setReply(ProviderReplies::kPois, 200,
                        ProviderReplies::poiReply(QStringLiteral("서울역"), "37.55", "126.97"));
        server.setReply(QStringLiteral("/order/getAdditionalInfo"), 200, R"({"success":false})");
        QJsonArray orders;
        // Ids 300 to 305 with levels 0 to 5, one order for each level, so the grid is measured
        // with all six in view.
        for (int i = 0; i < 6; ++i)
            orders.append(OrderFixtures::order({{"regi_id", 300 + i},
                                                {"regi_level", QString::number(i)},
                                                {"regi_type", "대리운전"}}));
        server.setReply(OrderPaths::kList, 200, OrderFixtures::listReply(orders));
        server.setReply(NotificationFixtures::kFetch, 200,
                        NotificationFixtures::assignmentRequests({1, 2, 3}));
        EmployeesPage1 desk;
        desk.resize(kDefaultSize);
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        auto* list = Registry::instance().find<GetInfoListController>();
        list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false);
        QTRY_COMPARE(desk.grid()->model()->rowCount(), 6);
        checkBothSizes(&desk, QStringLiteral("desk"));

        auto* notifications = Registry::instance().find<DesktopNotificationController>();
        await(notifications->fetchNotifications());
        // The error text is compared before the count: if the fetch failed, the message shows the
        // reason and not merely a wrong number.
        QCOMPARE(notifications->loadError(), QString());
        QCOMPARE(notifications->openNotifications().size(), 3);
        desk.resize(kDefaultSize);
        notifications->isPanelOpen.set(true);
        auto* panel = desk.findChild<QWidget*>(QStringLiteral("notificationPanel"));
        // The panel comes in from the right, so it is waited for until its right edge lies inside
        // the desk. A check made while it is still on its way would measure a panel partly outside
        // the page.
        QTRY_VERIFY(panel->geometry().right() < desk.width());
        QTRY_COMPARE(panel->findChildren<QWidget*>(QStringLiteral("notificationCard")).size(), 3);
        checkAsShown(panel, QStringLiteral("desk-notification-panel"));
        LayoutCheck::screenshot(&desk, QStringLiteral("desk-with-panel"));
        notifications->isPanelOpen.set(false);

        // The route row's search opens the address flyout beside its button.
        auto* editor = Registry::instance().find<UpdateInfoController>();
        editor->initData(GetInfo::fromJson(OrderFixtures::order({{"regi_type", "대리운전"}})));
        TabPage1 tab(*list, &desk);
        // A child of the desk made into a window of its own. Setting a window flag hides a widget,
        // so this has to come before show(). Being declared after `desk`, the tab is destroyed
        // first and is not deleted a second time by its parent.
        tab.setWindowFlag(Qt::Window);
        tab.resize(650, 800);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto* row = tab.findChild<QWidget*>(QStringLiteral("routeRow0"));
        QVERIFY(row);
        auto* search = row->findChild<QToolButton*>(QStringLiteral("searchAddress"));
        search->click();
        QWidget* flyout = placeFlyout(QStringLiteral("서울역"));
        QVERIFY(flyout);
        // Beside its button (to the right, or to the left where the screen ends), never over it.
        QVERIFY(
            !flyout->geometry().intersects(QRect(search->mapToGlobal(QPoint()), search->size())));
        checkAsShown(flyout, QStringLiteral("desk-route-flyout"));
        flyout->findChild<QPushButton*>(QStringLiteral("closePlaces"))->click();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        SendMessageController messages;
        messages.driverMessaging("0212345678", "", "2026-12-15", "출발", "도착", "09:30", "소나타",
                                 "12가3456", "http://h/web/index.html?token=t", "");
        auto* dialog = new SendMessageDialog(messages, &desk);
        dialog->show();
        check(dialog, QStringLiteral("desk-send-message-default"), dialog->size());
        // Passing the size makes check() take the dialog's set minimum as it is, instead of
        // working out the least size from the layout.
        check(dialog, QStringLiteral("desk-send-message-minimum"), dialog->minimumSize());
        dialog->deleteLater();
    }

    void noticeWriteDialog() {
        signIn(0);
        DashBoardPage page;
        page.resize(kDefaultSize);
        page.show();
        NoticeWriteDialog* dialog = page.showWriteDialog();
        QVERIFY(dialog->isOpen());
        check(&page, QStringLiteral("notice-write"), kDefaultSize);
        dialog->closeDialog();
    }

    // Every flyout in the program's window at its minimum size (the size it opens at): it opens
    // by the control or the row it belongs to and stays inside the window, on the other side
    // where the first has no room.
    void flyoutsStayInsideTheWindowByTheirAnchor() {
        // The payment page in the customer's window: "상세정보" of the first and of the last row.
        {
            // The braces end the customer's shell before the office user signs in below, so the
            // two sessions do not overlap.
            CustomerFixtures::signInCustomer();
            QJsonArray rows;
            for (int id = 1; id <= 30; ++id)
                rows.append(CustomerFixtures::customerOrder(id, QStringLiteral("4"),
                                                            {{"regi_pay_type", "카드결제"}}));
            server.setReply(QStringLiteral("/order/getInfoForCustomerPaymentDesktop"), 200,
                            CustomerFixtures::customerListReply(rows));
            CustomersDashboard shell;
            QVERIFY(minimumOf(&shell).width() <= kDefaultSize.width() &&
                    minimumOf(&shell).height() <= kDefaultSize.height());
            shell.resize(kDefaultSize);
            shell.controller().changeIndex(3);
            shell.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shell));
            auto* page = qobject_cast<CustomersPage3*>(shell.currentPage());
            QVERIFY(page);
            auto* list = Registry::instance().find<GetInfoForCustomerController>();
            QTRY_COMPARE(list->payments.paymentList.size(), 30);
            QTableView* details = nullptr;
            int column = -1;
            // The page has several table views, and a column can be present but hidden in one of
            // them. The one wanted is the view where the "상세정보" column can be seen and clicked.
            for (QTableView* view : page->findChildren<QTableView*>())
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    if (!view->isColumnHidden(c) &&
                        view->model()->headerData(c, Qt::Horizontal).toString() ==
                            QStringLiteral("상세정보")) {
                        details = view;
                        column = c;
                    }
            QVERIFY(details);
            // The row under a point 2 px above the viewport's foot. rowAt() gives -1 where there
            // is no row, which the next line rejects; thirty orders are there to fill the view.
            const int lastShown = details->rowAt(details->viewport()->height() - 2);
            QVERIFY(lastShown > 3);
            QList<QRect> placesSeen;
            // The first row has room below it and the last has little, so between them the flyout
            // has to open in different places.
            for (const int row : {0, lastShown}) {
                const QRect cell = details->visualRect(details->model()->index(row, column));
                QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, cell.center());
                auto* flyout = page->findChild<FlyoutController*>();
                QTRY_VERIFY(flyout && flyout->isOpen());
                const QRect anchor(details->viewport()->mapToGlobal(cell.topLeft()), cell.size());
                const QStringList faults = flyoutFaults(flyout, &shell, anchor);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
                placesSeen << flyout->flyout()->geometry();
                LayoutCheck::screenshot(&shell, QStringLiteral("flyout-payment-row-%1").arg(row));
                flyout->close();
                // An open popup takes the next mouse press for itself, so the second row is
                // clicked only after the first flyout is gone.
                QTRY_VERIFY(!QApplication::activePopupWidget());
            }
            // Being near the anchor is tested in the loop; this adds that the flyout really
            // follows the row, since two rows must not give one and the same place.
            QVERIFY2(placesSeen.first() != placesSeen.last(), "the flyout opens at one place");
        }
        Registry::instance().remove<GetInfoForCustomerController>();

        // The desk at its minimum size with an order open: "예약날짜선택" and the route row's
        // address results.
        signIn(0);
        pointProvidersAtServer();
        server.setReply(ProviderReplies::kPois, 200,
                        ProviderReplies::poiReply(QStringLiteral("서울역"), "37.55", "126.97"));
        server.setReply(QStringLiteral("/order/getAdditionalInfo"), 200, R"({"success":false})");
        server.setReply(OrderPaths::kList, 200, OrderFixtures::waitingDrivesReply(6));
        EmployeesPage1 desk;
        desk.resize(minimumOf(&desk).expandedTo(kDefaultSize).boundedTo(kDefaultSize));
        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        auto* list = Registry::instance().find<GetInfoListController>();
        list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false);
        QTRY_COMPARE(desk.grid()->model()->rowCount(), 6);
        const QRect row = desk.grid()->visualRect(desk.grid()->viewIndex(0, 1));
        QTest::mouseClick(desk.grid()->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_VERIFY(desk.detailPane()->isVisible());
        auto* schedule = desk.findChild<QToolButton*>(QStringLiteral("scheduleButton"));
        QVERIFY(schedule && schedule->isVisible());
        schedule->click();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // activePopupWidget() gives the flyout but not its controller, and the desk has several
        // controllers. The open one is searched for; if there is none, null goes to
        // flyoutFaults(), which reports it.
        FlyoutController* owner = nullptr;
        for (FlyoutController* f : desk.findChildren<FlyoutController*>())
            if (f->isOpen())
                owner = f;
        QStringList faults =
            flyoutFaults(owner, &desk, QRect(schedule->mapToGlobal(QPoint()), schedule->size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        LayoutCheck::screenshot(&desk, QStringLiteral("flyout-desk-schedule"));
        owner->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // The route's rows are laid out on the next turn of the event loop after the order came.
        QTRY_VERIFY(desk.findChild<QWidget*>(QStringLiteral("routeRow0")));
        auto* route = desk.findChild<QWidget*>(QStringLiteral("routeRow0"));
        auto* search = route->findChild<QToolButton*>(QStringLiteral("searchAddress"));
        QVERIFY(search && search->isVisible());
        search->click();
        QVERIFY(placeFlyout(QStringLiteral("서울역")));
        // Reset before the search, so the controller found for the previous flyout cannot stand in
        // for one that failed to open.
        owner = nullptr;
        for (FlyoutController* f : desk.findChildren<FlyoutController*>())
            if (f->isOpen())
                owner = f;
        faults = flyoutFaults(owner, &desk, QRect(search->mapToGlobal(QPoint()), search->size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        LayoutCheck::screenshot(&desk, QStringLiteral("flyout-desk-address"));
        owner->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // The desk's date selectors in its header.
        auto* from = desk.findChild<QPushButton*>(QStringLiteral("deskStartDate"));
        // The step applies only where the header shows this button at the present size; otherwise
        // it is left out without a failure.
        if (from && from->isVisible()) {
            from->click();
            owner = nullptr;
            for (FlyoutController* f : desk.findChildren<FlyoutController*>())
                if (f->isOpen())
                    owner = f;
            faults = flyoutFaults(owner, &desk, QRect(from->mapToGlobal(QPoint()), from->size()));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            owner->close();
        }
    }

    // The order reception page in a window as high as a small screen: the address flyout of its
    // lowest address box opens inside the window, beside its search button, and so does the
    // billing status page's month flyout at the window's right edge.
    void receptionAndBillingFlyoutsStayInsideASmallWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void receptionAndBillingFlyoutsStayInsideASmallWindow() {
        QFETCH(QSize, size);
        signIn(0);
        pointProvidersAtServer();
        server.setReply(ProviderReplies::kPois, 200,
                        ProviderReplies::poiReply(QStringLiteral("서울역"), "37.55", "126.97"));
        EmployeeDashboard shell;
        // The reception page is among the ordinary items, but the billing status page used at the
        // end is found only once the hidden items are shown.
        shell.controller().toggleHiddenItemVisibility();
        const auto open = [&shell](const QString& title) { return openTitled(shell, title); };
        shell.resize(size);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QWidget* reception = open(QStringLiteral("운행접수"));
        QVERIFY(reception);
        QTest::qWait(50);
        auto* box = reception->findChild<QLineEdit*>(QStringLiteral("arriveAddressBox"));
        QVERIFY(box && box->isVisible());
        // The page has several search buttons under the same name. Starting from the box's own
        // parent gives the one beside this box.
        auto* search =
            box->parentWidget()->findChild<QToolButton*>(QStringLiteral("searchAddress"));
        QVERIFY(search && search->isVisible());
        typeInto(box, QStringLiteral("서울역"));
        search->click();
        QVERIFY(placeFlyout(QStringLiteral("서울역")));
        FlyoutController* owner = nullptr;
        for (FlyoutController* f : reception->findChildren<FlyoutController*>())
            if (f->isOpen())
                owner = f;
        QStringList faults =
            flyoutFaults(owner, &shell, QRect(search->mapToGlobal(QPoint()), search->size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        LayoutCheck::screenshot(&shell, QStringLiteral("flyout-reception-address-") +
                                            QString::fromLatin1(QTest::currentDataTag()));
        owner->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        auto* status = qobject_cast<AdministratorHiddenMenuPage4*>(open("청구현황확인"));
        QVERIFY(status);
        QTest::qWait(50);
        status->monthButton()->click();
        owner = status->findChild<FlyoutController*>();
        QVERIFY(owner && owner->isOpen());
        faults = flyoutFaults(
            owner, &shell,
            QRect(status->monthButton()->mapToGlobal(QPoint()), status->monthButton()->size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        owner->close();
    }

    // A message that comes or goes moves no control of its page or dialog: a click meant for a
    // button lands on it. A page's window keeps its size. No room is kept for a message that is
    // not up: a dialog ends at its buttons, the desk's grid runs down to the window's foot.
    void barsMoveNoControl_data() {
        // The first flag asks that the window keeps its size while the message is up and after it
        // has gone; dialogs, which may grow for a message, have it off. The second asks that no
        // empty strip is kept at the foot before a message comes.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("sizeKept");
        QTest::addColumn<bool>("footFilled");
        QTest::newRow("the delay page") << QStringLiteral("delays") << true << false;
        QTest::newRow("the regional fare dialog") << QStringLiteral("fare dialog") << false << true;
        QTest::newRow("a question dialog") << QStringLiteral("question") << false << true;
        QTest::newRow("the sign-in page") << QStringLiteral("sign-in") << true << false;
        QTest::newRow("the desk's save confirmation")
            << QStringLiteral("save question") << false << true;
        QTest::newRow("the cancel-reason dialog")
            << QStringLiteral("cancel reason") << false << true;
        QTest::newRow("the desk's missing-order note")
            << QStringLiteral("missing order") << true << true;
        QTest::newRow("the message dialog's refusal") << QStringLiteral("message") << true << false;
        QTest::newRow("the password change dialog") << QStringLiteral("password") << false << true;
        QTest::newRow("the new user dialog") << QStringLiteral("new user") << false << true;
    }
    void barsMoveNoControl() {
        QFETCH(QString, where);
        QFETCH(bool, sizeKept);
        QFETCH(bool, footFilled);
        signIn(0);
        QWidget window;
        window.resize(kDefaultSize);
        auto* column = new QVBoxLayout(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* shown = nullptr;
        // A dialog may delete itself when closed, and a QPointer then turns null, so the clean-up
        // at the end can test it. The second pointer is for the message dialog, which is not a
        // ModalDialog and is freed with delete.
        QPointer<ModalDialog> dialog;
        QPointer<QDialog> plainDialog;
        std::unique_ptr<UpdateInfoController> editor;
        // What brings the message in; by default a bar over the last button shown.
        std::function<void()> comes;
        // The desk's note is no bar: it goes when the list has the order again.
        std::function<void()> goes;
        // The message is there; by default a bar is.
        std::function<bool()> came;
        // The desk's grid, which runs down to the page's foot under the bell floating there.
        QPointer<QWidget> grid;
        QPointer<QWidget> deskPage;
        if (where == QLatin1String("delays")) {
            server.setReply(QStringLiteral("/users/getLevelDelayTime"), 200,
                            R"([{"id":1,"level":1,"delay":0},{"id":2,"level":2,"delay":5}])");
            // In the dashboard's stack of pages, as the user meets it.
            auto* pages = new PageStack(&window);
            pages->addPage(PageStack::of<AdministratorHiddenMenuPage8>());
            // The stack builds a page when it is first shown, so currentPage() is asked for after
            // this call.
            pages->showPage(0);
            column->addWidget(pages);
            shown = pages->currentPage();
            QTRY_VERIFY(shown->findChild<QLineEdit*>(QStringLiteral("delay0")));
        } else if (where == QLatin1String("fare dialog")) {
            dialog = new RegionalFareAddDialog(
                *Registry::instance().put<GetRegionalPayController>(),
                *Registry::instance().put<SearchAddressController>(), &window);
            dialog->open();
            shown = dialog;
        } else if (where == QLatin1String("question")) {
            QVBoxLayout* content = nullptr;
            QHBoxLayout* buttons = nullptr;
            // withTitle() fills both layout pointers, and the text and the buttons are then added
            // through them.
            dialog =
                ModalDialog::withTitle(&window, QStringLiteral("접수 취소"), content, buttons, 480);
            content->addWidget(new QLabel(QStringLiteral("이 운행의 접수를 취소하시겠습니까?")));
            ModalDialog::addButton(buttons, QStringLiteral("닫기"), dialog);
            ModalDialog::addButton(buttons, QStringLiteral("접수 취소"), dialog, true);
            dialog->show();
            shown = dialog;
        } else if (where == QLatin1String("message")) {
            // "전송하기" with nobody ticked: the refusal comes beside the button.
            auto* messages = Registry::instance().put<SendMessageController>();
            // With the driver unticked there is nobody to send to, so the press is refused on the
            // spot and no server reply has to be prepared.
            messages->driverChecked.set(false);
            auto* send = new SendMessageDialog(*messages, &window);
            send->open();
            plainDialog = send;
            shown = send;
            came = [send] { return send->refusal()->isVisible(); };
            comes = [send] { send->sendButton()->click(); };
        } else if (where == QLatin1String("password")) {
            dialog =
                new PasswordChangeDialog(*Registry::instance().find<LoginController>(), &window);
            dialog->open();
            shown = dialog;
        } else if (where == QLatin1String("new user")) {
            auto* shell = new EmployeeDashboard(&window);
            column->addWidget(shell);
            shell->controller().changeIndex(3);
            auto* page = qobject_cast<EmployeesPage3*>(shell->currentPage());
            QVERIFY(page);
            dialog = RegisterDialogs::showAddNewUserDialog(page, page->fields());
            shown = dialog;
        } else if (where == QLatin1String("sign-in")) {
            // In the root's stack, as the user meets it before signing in.
            auto* stack = new QStackedWidget(&window);
            auto* login = Registry::instance().put<LoginController>();
            stack->addWidget(new LoginPage(*login, stack));
            column->addWidget(stack);
            shown = stack->currentWidget();
        } else if (where == QLatin1String("save question") ||
                   where == QLatin1String("cancel reason")) {
            // A save the server fails while the confirmation, or the reason of a cancelled
            // order, is open.
            const bool cancelled = where == QLatin1String("cancel reason");
            server.setReply(OrderPaths::kAdditional, 500, QByteArray());
            server.setReply(OrderPaths::kUpdate, 500, QByteArray());
            editor = std::make_unique<UpdateInfoController>();
            editor->setSignedInUser(7, 0);
            editor->initData(GetInfo::fromJson(OrderFixtures::order(
                {{"regi_level", cancelled ? QStringLiteral("5") : QStringLiteral("1")}})));
            // initData() asks for the additional fields; waiting for that request puts it ahead of
            // the save that the test provokes later.
            QTRY_COMPARE(server.requestsTo(OrderPaths::kAdditional).size(), 1);
            // The order's level decides which dialog starts: level 5 asks for the reason of the
            // cancellation, level 1 for a confirmation of the save.
            dialog = OrderSaveRoad::start(&window, *editor, OrderSaveDesk())->currentDialog();
            shown = dialog;
            // The short reason is refused at once; the save once the server has answered.
            came = [this, cancelled] {
                return cancelled || !server.requestsTo(OrderPaths::kUpdate).isEmpty();
            };
            comes = [d = dialog, cancelled] {
                if (cancelled)
                    typeInto(d->findChild<QLineEdit*>(QStringLiteral("cancelReason")),
                             QStringLiteral("ab"));
                button(d, cancelled ? QStringLiteral("확인") : QStringLiteral("수정"))->click();
            };
        } else {
            server.setReply(OrderPaths::kAdditional, 200, R"({"success":false})");
            QJsonArray orders;
            for (int i = 0; i < 3; ++i)
                orders.append(OrderFixtures::order({{"regi_id", 300 + i},
                                                    {"regi_level", QStringLiteral("0")},
                                                    {"regi_type", "대리운전"}}));
            server.setReply(OrderPaths::kList, 200, OrderFixtures::listReply(orders));
            auto* desk = new EmployeesPage1(&window);
            column->addWidget(desk);
            auto* list = Registry::instance().find<GetInfoListController>();
            list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false);
            QTRY_COMPARE(desk->grid()->model()->rowCount(), 3);
            grid = desk->grid();
            deskPage = desk;
            const QRect row = desk->grid()->visualRect(desk->grid()->viewIndex(0, 1));
            QTest::mouseClick(desk->grid()->viewport(), Qt::LeftButton, {}, row.center());
            QTRY_VERIFY(desk->detailPane()->isVisible());
            shown = desk->detailPane();
            auto* note = shown->findChild<QLabel*>(QStringLiteral("missingOrderNote"));
            QVERIFY(note && !note->isVisible());
            // The flag is set directly on the list, which stands in for an order that has dropped
            // out of it. The note must follow at once, so its visibility is checked right there
            // and `came` stays empty for this case.
            comes = [list, note] {
                list->selectedOrderMissing.set(true);
                QVERIFY(note->isVisible());
            };
            goes = [list, note] {
                list->selectedOrderMissing.set(false);
                QVERIFY(!note->isVisible());
            };
        }
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        QTest::qWait(300); // loaded and laid out
        QWidget* root = shown->window();
        // The last button in the order of the object tree serves as the place a bar is asked for.
        // There has to be at least one button in each case, as last() may not be called on an
        // empty list.
        QPushButton* context = shown->findChildren<QPushButton*>().last();
        if (!comes)
            comes = [context] {
                Dialogs::showInfoBar(context, QStringLiteral("저장 실패"),
                                     QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 "
                                                    "확인한 뒤 다시 시도해 주세요."),
                                     InfoBarSeverity::Error);
            };
        // Taken after the wait above, when loading and layout are finished; a size read earlier
        // could differ for reasons that have nothing to do with a message.
        const QSize size = root->size();
        if (footFilled) {
            // Both the window and the part under test are looked at, because a strip kept free for
            // a message could belong to either of them.
            const QList<QWidget*> looked = {root, shown};
            for (QWidget* w : looked)
                QVERIFY2(LayoutCheck::blankFoot(w) <= 24,
                         qPrintable(QStringLiteral("%1 px blank at the foot of %2")
                                        .arg(LayoutCheck::blankFoot(w))
                                        .arg(LayoutCheck::describe(w))));
        }
        // The distance from the grid's lower edge to the foot of the page, in the page's
        // coordinates: in a page 800 high, a grid that ends at 790 leaves 10 px and passes.
        if (grid) {
            const int below =
                deskPage->height() - grid->mapTo(deskPage, QPoint(0, grid->height())).y();
            QVERIFY2(below <= 12,
                     qPrintable(QStringLiteral("the grid ends %1 px above the foot").arg(below)));
        }
        const auto before = controlPlaces(root);
        QVERIFY(!before.isEmpty());
        // Looking for a bar is the default only where the message is one. The desk's note sets
        // `goes`, has checked itself already, and skips the wait.
        if (!came && !goes)
            came = [root] { return !root->findChildren<InfoBar*>().isEmpty(); };
        comes();
        if (came)
            QTRY_VERIFY(came());
        QTest::qWait(300);
        // Covering and moving are the two ways a message can get in the way, so both are tested:
        // one that moves nothing may still lie over a button.
        QStringList faults = LayoutCheck::coveringBars(root);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        faults = movedControls(before, root);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("when the bar came: ") + faults.join(u'\n')));
        if (sizeKept)
            QCOMPARE(root->size(), size);
        if (!goes) {
            // A second message while the first is up (a failed refresh, then a refused save).
            const auto withOneBar = controlPlaces(root);
            // The bar deletes itself after its time, so it is held by a QPointer, which turns null
            // instead of dangling.
            QPointer<InfoBar> second = Dialogs::showInfoBar(
                context, QStringLiteral("조회 실패"), QStringLiteral("목록을 불러오지 못했습니다."),
                InfoBarSeverity::Error);
            QVERIFY(second);
            QTest::qWait(300);
            faults = movedControls(withOneBar, root);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("when a second bar came: ") + faults.join(u'\n')));
        }
        LayoutCheck::screenshot(root, QStringLiteral("bar-up-") + where);
        // The state the user sees while the message is up. Its going is compared with this and not
        // with `before`, because a control that slips at that moment would be missed by a click
        // already on its way.
        const auto withBar = controlPlaces(root);
        // The note is taken away by its own action. Bars go by themselves, so the test waits for
        // the time a bar stays up plus two seconds.
        if (goes)
            goes();
        else
            QTRY_VERIFY_WITH_TIMEOUT(root->findChildren<InfoBar*>().isEmpty(),
                                     InfoBar::kShowMs + 2000);
        QTest::qWait(100);
        faults = movedControls(withBar, root);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("when the bar went: ") + faults.join(u'\n')));
        if (sizeKept)
            QCOMPARE(root->size(), size);
        LayoutCheck::screenshot(root, QStringLiteral("bar-gone-") + where);
        if (dialog)
            dialog->closeByButton();
        // Deleting through a null QPointer does nothing, so this line also holds for the cases
        // that never made a plain dialog.
        delete plainDialog;
    }
};

// The class has Q_OBJECT but no header of its own, so moc's output is included at the end of the
// file, where the class is already complete.
DD_TEST(TestPageLayout)
#include "tst_pagelayout.moc"
