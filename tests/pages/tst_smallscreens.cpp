#include "CustomerFixtures.h"
#include "LayoutCheck.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "app/AppStart.h"
#include "app/RootViews.h"
#include "controller/LoginController.h"
#include "controller/StartArguments.h"
#include "customers/view/CustomersDashboard.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/NavigationController.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/StatementDownloadReport.h"
#include "employees/view/AdministratorHiddenMenuPage3.h"
#include "employees/view/EmployeeDashboard.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/SendMessageDialog.h"
#include "orders/controller/TabBarController.h"
#include "platform/OrderedJson.h"
#include "platform/Registry.h"
#include "view/Dialogs.h"
#include "view/GridView.h"
#include "view/InfoBar.h"
#include "view/LoginPage.h"
#include "view/ModalDialog.h"
#include "view/WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

namespace {
// The free areas of small screens and of a full HD one, each with a taskbar 40 pixels high at its
// foot. On the smallest several pages need more room than the window has, and scroll.
struct SmallScreensScreen {
    const char* name;
    QRect room;
};
const SmallScreensScreen kSmallScreensSmall[] = {{"1366x768", QRect(0, 0, 1366, 728)},
                                                 {"1280x720", QRect(0, 0, 1280, 680)},
                                                 {"1024x768", QRect(0, 0, 1024, 728)}};
const SmallScreensScreen kSmallScreensFullHd = {"1920x1080", QRect(0, 0, 1920, 1040)};
const SmallScreensScreen kSmallScreensAll[] = {kSmallScreensSmall[0], kSmallScreensSmall[1],
                                               kSmallScreensSmall[2], kSmallScreensFullHd};

QString smallScreensRectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a web engine's view asks for on a real screen: far more room than a tab of the pane has.
// Offscreen the engine's own view asks for little, so the map's tab stands in for it with this.
class EngineSizedView : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {800, 600}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
};
} // namespace

// The program's windows on small screens, as the start makes them and as a user then opens their
// pages: no window is larger than the screen's free area, and every control of every page can be
// reached, scrolled to where the window is too small for the page. On a full HD screen nothing
// scrolls.
class TestSmallScreens : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // The office shell, or the customer one, of the main window, with the page of `item` shown.
    QWidget* openItem(const QString& item) {
        if (auto* office = m_window->findChild<EmployeeDashboard*>()) {
            NavigationController& nav = office->controller();
            if (!nav.hiddenItemsVisible())
                nav.toggleHiddenItemVisibility();
            for (int i = 0; i < nav.shownItems().size(); ++i)
                if (nav.shownItems().at(i).title == item)
                    nav.changeIndex(i);
            return office->currentPage();
        }
        if (auto* customers = m_window->findChild<CustomersDashboard*>()) {
            const QList<NavigationItem> items = customers->controller().items;
            for (int i = 0; i < items.size(); ++i)
                if (items.at(i).title == item)
                    customers->controller().changeIndex(i);
            return customers->currentPage();
        }
        return nullptr;
    }

    // The desk with the day's `rows` orders in its grid.
    bool fillDesk(QWidget* page, int rows = 6) {
        auto* desk = qobject_cast<EmployeesPage1*>(page);
        auto* list = Registry::instance().find<GetInfoListController>();
        if (!desk || !list)
            return false;
        server.setReply(OrderPaths::kList, 200, OrderFixtures::waitingDrivesReply(rows));
        list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false);
        return QTest::qWaitFor([desk, rows] { return desk->grid()->model()->rowCount() == rows; },
                               10000);
    }

    // The desk with its first order open in the detail pane beside the grid.
    bool openAnOrder(QWidget* page) {
        auto* desk = qobject_cast<EmployeesPage1*>(page);
        if (!fillDesk(page))
            return false;
        const QModelIndex first = desk->grid()->viewIndex(0, 1);
        desk->grid()->scrollTo(first);
        QTest::mouseClick(desk->grid()->viewport(), Qt::LeftButton, {},
                          desk->grid()->visualRect(first).center());
        return QTest::qWaitFor([desk] { return desk->detailPane()->isVisible(); }, 10000);
    }

    // Information bars over a control, or not in sight from their start (their mark and title)
    // over their whole height: where a page is wider than its window, the rest of a bar scrolls
    // into view with it.
    static QStringList barFaults(QWidget* window) {
        QStringList faults;
        for (const QString& fault : LayoutCheck::coveringBars(window))
            if (!fault.startsWith(QStringLiteral("an information bar is out of sight")))
                faults << fault;
        for (InfoBar* bar : window->findChildren<InfoBar*>()) {
            const QRect seen = LayoutCheck::visibleRect(bar, window);
            if (bar->isVisible() &&
                (seen.left() != bar->mapTo(window, QPoint()).x() || seen.height() != bar->height()))
                faults << QStringLiteral("the bar \"%1\" is out of sight").arg(bar->title());
        }
        return faults;
    }

    // `window` lies in `room`, and every control of it can be brought into view.
    static QStringList faultsIn(QWidget* window, const QRect& room) {
        QStringList faults;
        if (!room.contains(window->frameGeometry()))
            faults << QStringLiteral("the window at %1 runs out of the free area %2")
                          .arg(smallScreensRectText(window->frameGeometry()),
                               smallScreensRectText(room));
        return faults + LayoutCheck::unreachableControls(window) +
               LayoutCheck::overlappingControls(window) + LayoutCheck::cutLabels(window) +
               LayoutCheck::squeezedControls(window);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        Registry::instance().clear();
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        server.setReply(OrderPaths::kAdditional, 200, R"({"success":false})");
        server.setReply(OrderPaths::kList, 200, OrderFixtures::waitingDrivesReply(6));
    }
    void cleanup() {
        deleteDialogs();
        m_window.reset();
        WindowPlacement::assumeFreeArea({});
        QTest::qWait(20);
        Registry::instance().clear();
    }

    void everyControlIsWithinReach_data() {
        QTest::addColumn<QRect>("room");
        // "main" (signed in at `level`, -1 for the sign-in page), "office window" or
        // "customer window"; the navigation item of the main window's page to open.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("item");
        const QStringList office = {QStringLiteral("공지사항"),
                                    QStringLiteral("운행정보"),
                                    QStringLiteral("운행접수"),
                                    QStringLiteral("업체등록"),
                                    QStringLiteral("지역별 고객 요금 수정"),
                                    QStringLiteral("지역별 기사 요금 수정"),
                                    QStringLiteral("KM요금 변경"),
                                    QStringLiteral("내역삭제"),
                                    QStringLiteral("전체운행 현황"),
                                    QStringLiteral("청구하기"),
                                    QStringLiteral("청구현황확인"),
                                    QStringLiteral("레벨별딜레이시간")};
        const QStringList customer = {QStringLiteral("공지사항"), QStringLiteral("운행정보"),
                                      QStringLiteral("운행접수"), QStringLiteral("카드결제")};
        for (const SmallScreensScreen& screen : kSmallScreensAll) {
            const auto row = [&screen](const QString& what) -> QTestData& {
                return QTest::addRow("%s, %s", screen.name, qPrintable(what)) << screen.room;
            };
            row(QStringLiteral("sign-in")) << "main" << -1 << QString();
            for (const QString& item : office)
                row(QStringLiteral("office ") + item) << "main" << 0 << item;
            row(QStringLiteral("office desk, an order open"))
                << "main" << 0 << QStringLiteral("운행정보, an order");
            row(QStringLiteral("office desk, an order's map"))
                << "main" << 0 << QStringLiteral("운행정보, the map");
            for (const QString& item : customer)
                row(QStringLiteral("customer ") + item) << "main" << 1 << item;
            row(QStringLiteral("office order window")) << "office window" << 0 << QString();
            row(QStringLiteral("customer order window")) << "customer window" << 1 << QString();
        }
    }
    void everyControlIsWithinReach() {
        QFETCH(QRect, room);
        QFETCH(QString, window);
        QFETCH(int, level);
        QFETCH(QString, item);
        WindowPlacement::assumeFreeArea(room);
        QStringList arguments;
        if (window == QLatin1String("office window")) {
            arguments = {QStringLiteral("multi_window"), QStringLiteral("1"),
                         QStringLiteral(R"({"companyLevel":0,"userId":7,"userLevel":1})")};
        } else if (window == QLatin1String("customer window")) {
            QJsonObject user =
                CustomerFixtures::signInCustomer()->user()->toJson().toJsonValue().toObject();
            const QJsonObject argument{{"args1", "customer"},
                                       {"companyLevel", 1},
                                       {"numberOfAdditionalName", 3},
                                       {"additionalName1", "사번"},
                                       {"additionalName2", "부서"},
                                       {"additionalName3", "비용센터"},
                                       {"userList", user}};
            Registry::instance().clear();
            arguments = {QStringLiteral("multi_window"), QStringLiteral("2"),
                         QString::fromUtf8(QJsonDocument(argument).toJson())};
        } else if (level >= 0) {
            signInForTest(level, 1)->isAdmitted = true;
        }
        m_window = AppStart::run(StartArguments::parse(arguments));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const bool withMap = item.endsWith(QStringLiteral(", the map"));
        const bool withOrder = withMap || item.endsWith(QStringLiteral(", an order"));
        QWidget* page = nullptr;
        if (!item.isEmpty()) {
            page = openItem(withOrder ? item.section(u',', 0, 0) : item);
            QVERIFY2(page, qPrintable(item));
            if (withOrder)
                QVERIFY(openAnOrder(page));
            else if (item == QStringLiteral("운행정보") && level == 0) {
                // Scrolled to its last rows, which run under the bell's corner.
                QVERIFY(fillDesk(page, 40));
                auto* grid = static_cast<EmployeesPage1*>(page)->grid();
                grid->scrollToBottom();
                grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            }
            if (withMap) {
                Registry::instance().find<TabBarController>()->setTabIndex(
                    DeskDetailPane::kMapTab, TabBarController::kDetailTabs);
                auto* map = page->findChild<QWidget*>(QStringLiteral("webView"));
                QVERIFY(map && map->layout());
                map->layout()->addWidget(new EngineSizedView(map));
            }
        } else if (auto* sub = m_window->findChild<SubApp*>()) {
            page = sub->content();
        } else {
            page = m_window->findChild<LoginPage*>();
        }
        QVERIFY(page);
        QTest::qWait(300); // loaded and laid out
        const QString name =
            QStringLiteral("small-") + QString::fromUtf8(QTest::currentDataTag())
                                           .replace(QStringLiteral(", "), QStringLiteral("-"));
        LayoutCheck::screenshot(m_window.get(), name);
        // A failure said on the page is in sight as the page first shows, scrolled to its top.
        Dialogs::showInfoBar(page, QStringLiteral("저장 실패"),
                             QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 "
                                            "다시 시도해 주세요."),
                             InfoBarSeverity::Error);
        QTest::qWait(300); // faded in, laid out
        LayoutCheck::screenshot(m_window.get(), name + QStringLiteral("-bar"));
        QStringList faults = barFaults(m_window.get());
        faults += faultsIn(m_window.get(), room);
        // A page's bar lies within the page, never over the navigation rail beside it.
        faults += LayoutCheck::barsOutside(page, m_window.get());
        // The desk's bell floats over the content's corner: over no text, nor rows that could
        // scroll under it.
        if (auto* bell = page->findChild<QWidget*>(QStringLiteral("notificationButton"))) {
            QVERIFY(bell->isVisible());
            faults += LayoutCheck::textsUnder(bell, m_window.get());
        }
        // Where the screen holds the window, it is as it always was: nothing scrolls.
        if (room == kSmallScreensFullHd.room) {
            QCOMPARE(m_window->size(), StartArguments::parse(arguments).windowSize());
            for (QScrollArea* holder :
                 m_window->findChildren<QScrollArea*>(QStringLiteral("fitScroll")))
                if (holder->isVisible() && (holder->horizontalScrollBar()->isVisible() ||
                                            holder->verticalScrollBar()->isVisible()))
                    faults << QStringLiteral("%1 scrolls at full size")
                                  .arg(QLatin1String(holder->widget()->metaObject()->className()));
        }
        // From 1280 wide up, the office's pages fit the window's width: none scrolls sideways.
        if (room.width() >= 1280 && level == 0 && window == QLatin1String("main"))
            for (QScrollArea* holder :
                 m_window->findChildren<QScrollArea*>(QStringLiteral("fitScroll")))
                if (holder->isVisible() && holder->horizontalScrollBar()->isVisible())
                    faults << QStringLiteral("%1 scrolls sideways by %2 px")
                                  .arg(QLatin1String(holder->widget()->metaObject()->className()))
                                  .arg(holder->horizontalScrollBar()->maximum());
        // The customer's entry form takes the width of the page, up to a comfortable line.
        if (room.width() >= 1280 && level == 1 && item == QStringLiteral("운행접수")) {
            auto* form = page->findChild<QWidget*>(QStringLiteral("customerOrderForm"));
            QVERIFY(form);
            if (form->width() < qMin(900, page->width() - 100))
                faults << QStringLiteral("the entry form is %1 px wide on a page of %2 px")
                              .arg(form->width())
                              .arg(page->width());
        }
        // An open order's tabs fit the pane: the desk around them never scrolls.
        if (withMap) {
            auto* map = m_window->findChild<QWidget*>(QStringLiteral("tabPage4"));
            QVERIFY(map && map->isVisible());
            if (map->minimumSizeHint().height() > map->height())
                faults << QStringLiteral("the map tab asks %1 px of %2")
                              .arg(map->minimumSizeHint().height())
                              .arg(map->height());
        }
        if (withOrder)
            for (QScrollArea* holder :
                 m_window->findChildren<QScrollArea*>(QStringLiteral("fitScroll")))
                if (holder->isVisible() && holder->verticalScrollBar()->isVisible())
                    faults << QStringLiteral("%1 scrolls with an order open")
                                  .arg(QLatin1String(holder->widget()->metaObject()->className()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // The pane opened to show the items' titles takes 200 pixels of the window: the office's
    // pages still fit beside it from 1280 wide up, none scrolls sideways, and the reception
    // page's lookup search and its call log's last title are in sight.
    void adminPagesFitBesideTheOpenPane_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QString>("item");
        for (const SmallScreensScreen& screen : {kSmallScreensSmall[0], kSmallScreensSmall[1]})
            for (const char* item :
                 {"운행정보", "운행접수", "업체등록", "지역별 고객 요금 수정", "KM요금 변경",
                  "내역삭제", "전체운행 현황", "청구하기", "청구현황확인", "레벨별딜레이시간"})
                QTest::addRow("%s, %s", screen.name, item)
                    << screen.room << QString::fromUtf8(item);
    }
    void adminPagesFitBesideTheOpenPane() {
        QFETCH(QRect, room);
        QFETCH(QString, item);
        WindowPlacement::assumeFreeArea(room);
        signInForTest(0, 1)->isAdmitted = true;
        m_window = AppStart::run(StartArguments::parse({}));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto* office = m_window->findChild<EmployeeDashboard*>();
        QVERIFY(office);
        office->controller().togglePaneDisplayMode();
        QCOMPARE(office->controller().paneDisplayMode(), PaneDisplayMode::Open);
        QWidget* page = openItem(item);
        QVERIFY(page);
        QTest::qWait(300); // loaded and laid out
        LayoutCheck::screenshot(m_window.get(),
                                QStringLiteral("open-pane-%1-%2").arg(room.width()).arg(item));
        for (QScrollArea* holder :
             m_window->findChildren<QScrollArea*>(QStringLiteral("fitScroll")))
            QVERIFY2(!holder->isVisible() || !holder->horizontalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("%1 scrolls sideways by %2 px")
                                    .arg(QLatin1String(holder->widget()->metaObject()->className()))
                                    .arg(holder->horizontalScrollBar()->maximum())));
        if (item != QStringLiteral("운행접수"))
            return;
        for (const char* name : {"lookupSearchBox", "lookupSearchButton"}) {
            auto* control = page->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(control && control->isVisible());
            QCOMPARE(LayoutCheck::visibleRect(control, m_window.get()).width(), control->width());
        }
        // The call log's titles show whole in its grid up to "이름"; the memo after it runs on
        // past the grid's edge, which scrolls to it.
        auto* calls = page->findChild<QTabWidget*>(QStringLiteral("lookupTabs"))
                          ->widget(0)
                          ->findChild<QTableView*>();
        QVERIFY(calls);
        QHeaderView* header = calls->horizontalHeader();
        const QRect shown = LayoutCheck::visibleRect(header->viewport(), m_window.get());
        for (int i = 0; i < header->count() - 1; ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QRect section(header->viewport()->mapTo(
                                    m_window.get(), QPoint(header->sectionViewportPosition(i), 0)),
                                QSize(header->sectionSize(i), header->height()));
            const QString title = calls->model()->headerData(i, Qt::Horizontal).toString();
            QVERIFY2(shown.contains(section),
                     qPrintable(QStringLiteral("\"%1\" at %2 in a header of %3")
                                    .arg(title, smallScreensRectText(section),
                                         smallScreensRectText(shown))));
            QVERIFY2(header->fontMetrics().horizontalAdvance(title) + 8 <= section.width(),
                     qPrintable(title));
        }
    }

    // Three failed actions whose outcome is unknown leave three lasting bars over the desk: they
    // lie over no row of its grid, whose last rows scroll clear of them, nor over its scroll
    // bars, and stay on the desk.
    void lastingBarsLeaveTheDesksRowsFree_data() {
        QTest::addColumn<QRect>("room");
        for (const SmallScreensScreen& screen :
             {kSmallScreensSmall[0], kSmallScreensSmall[1], kSmallScreensFullHd})
            QTest::newRow(screen.name) << screen.room;
    }
    void lastingBarsLeaveTheDesksRowsFree() {
        QFETCH(QRect, room);
        WindowPlacement::assumeFreeArea(room);
        signInForTest(0, 1)->isAdmitted = true;
        m_window = AppStart::run(StartArguments::parse({}));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto* desk = qobject_cast<EmployeesPage1*>(openItem(QStringLiteral("운행정보")));
        QVERIFY(desk);
        QVERIFY(fillDesk(desk, 40));
        GridView* grid = desk->grid();
        for (const char* title : {"문자전송 확인 필요", "수정 확인 필요", "접수 확인 필요"})
            Dialogs::showLastingBar(desk, QString::fromUtf8(title),
                                    QStringLiteral("응답을 제대로 받지 못했습니다. 운행 목록에서 "
                                                   "결과를 확인해 주세요."));
        QTest::qWait(300); // faded in, laid out
        LayoutCheck::screenshot(m_window.get(),
                                QStringLiteral("desk-bars-%1").arg(QTest::currentDataTag()));
        QStringList faults = LayoutCheck::barsOverRows(m_window.get()) + barFaults(m_window.get()) +
                             LayoutCheck::barsOutside(desk, m_window.get()) +
                             LayoutCheck::barsOverScrollBars(m_window.get());
        // Scrolled to its foot, the grid's last row shows whole, clear of the bars.
        grid->scrollToBottom();
        QTest::qWait(50);
        LayoutCheck::screenshot(m_window.get(),
                                QStringLiteral("desk-bars-%1-foot").arg(QTest::currentDataTag()));
        const QModelIndex last = grid->viewIndex(39, 1);
        const QRect lastRow(
            grid->viewport()->mapTo(m_window.get(), grid->visualRect(last).topLeft()),
            grid->visualRect(last).size());
        if (!LayoutCheck::visibleRect(grid->viewport(), m_window.get()).contains(lastRow))
            faults << QStringLiteral("the last row does not show whole at the grid's foot");
        faults += LayoutCheck::barsOverRows(m_window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // A failed order on the customer's entry page, told by a lasting bar and a brief one, or
    // two lasting ones and a brief one: the bars cover neither a control nor a title or heading.
    void barsOnTheCustomersEntryPage_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<int>("lasting");
        for (const SmallScreensScreen& screen :
             {kSmallScreensSmall[0], kSmallScreensSmall[1], kSmallScreensFullHd})
            for (int lasting : {1, 2})
                QTest::addRow("%s, %d lasting", screen.name, lasting) << screen.room << lasting;
    }
    void barsOnTheCustomersEntryPage() {
        QFETCH(QRect, room);
        QFETCH(int, lasting);
        WindowPlacement::assumeFreeArea(room);
        signInForTest(1, 1)->isAdmitted = true;
        m_window = AppStart::run(StartArguments::parse({}));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QWidget* page = openItem(QStringLiteral("운행접수"));
        QVERIFY(page);
        QTest::qWait(300);
        for (int i = 0; i < lasting; ++i)
            Dialogs::showLastingBar(
                page, i == 0 ? QStringLiteral("접수 확인 필요") : QStringLiteral("취소 확인 필요"),
                QStringLiteral("응답을 제대로 받지 못했습니다. 운행정보에서 "
                               "결과를 확인해 주세요."));
        Dialogs::showInfoBar(page, QStringLiteral("접수 실패"),
                             QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 "
                                            "다시 시도해 주세요."),
                             InfoBarSeverity::Error);
        QTest::qWait(300);
        LayoutCheck::screenshot(m_window.get(),
                                QStringLiteral("customer-entry-bars-%1")
                                    .arg(QString::fromLatin1(QTest::currentDataTag())));
        const QStringList faults = barFaults(m_window.get()) +
                                   LayoutCheck::barsOverTexts(m_window.get()) +
                                   LayoutCheck::barsOutside(page, m_window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // The report of a statement download over many branches is higher than a small screen: it
    // is cut to the screen, its lines scroll, and "확인" stays in reach.
    void aLongReportScrollsItsLines() {
        const QRect room = kSmallScreensSmall[1].room;
        WindowPlacement::assumeFreeArea(room);
        signInForTest(0, 1)->isAdmitted = true;
        m_window = AppStart::run(StartArguments::parse({}));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto* page =
            qobject_cast<AdministratorHiddenMenuPage3*>(openItem(QStringLiteral("청구하기")));
        QVERIFY(page);
        StatementDownloadReport report(true);
        for (int i = 1; i <= 40; ++i)
            report.notBilled(QStringLiteral("드라벨론상사(지점%1)").arg(i),
                             QStringLiteral("서버가 요청을 거절했습니다. 마감된 월입니다."));
        ModalDialog* dialog = page->showReport(report.outcome());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY2(dialog->frameGeometry().height() <= room.height(),
                     qPrintable(QString::number(dialog->frameGeometry().height())));
        LayoutCheck::screenshot(dialog, QStringLiteral("small-report"));
        QVERIFY2(dialog->frameGeometry().height() <= room.height(),
                 qPrintable(QString::number(dialog->frameGeometry().height())));
        QVERIFY(dialog->findChild<QScrollArea*>(QStringLiteral("reportLines")));
        const QStringList faults =
            LayoutCheck::unreachableControls(dialog) + LayoutCheck::overlappingControls(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
        QVERIFY(button(dialog, QStringLiteral("확인")));
        dialog->closeByButton();
    }

    // The first page a user meets shows whole, unscrolled, in the window of a 1280x720 screen
    // under a desktop that draws a title bar and borders around it.
    void signInPageShowsWhole() {
        const QSize window = WindowPlacement::boundedSize(
            QSize(1500, 800), kSmallScreensSmall[1].room, QMargins(8, 31, 8, 8));
        LoginPage page(*Registry::instance().put<LoginController>());
        const QSize least = page.minimumSizeHint();
        QVERIFY2(least.width() <= window.width() && least.height() <= window.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        page.resize(window);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        LayoutCheck::screenshot(&page, QStringLiteral("small-signin-framed"));
        const QStringList faults =
            LayoutCheck::overlappingControls(&page) + LayoutCheck::cutLabels(&page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // The message dialog, 700 high where the screen has room, over the desk of a small screen.
    void messageDialogIsWithinReach_data() {
        QTest::addColumn<QRect>("room");
        for (const SmallScreensScreen& screen : kSmallScreensSmall)
            QTest::newRow(screen.name) << screen.room;
    }
    void messageDialogIsWithinReach() {
        QFETCH(QRect, room);
        WindowPlacement::assumeFreeArea(room);
        signInForTest(0, 1)->isAdmitted = true;
        m_window = AppStart::run(StartArguments::parse({}));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QWidget* desk = openItem(QStringLiteral("운행정보"));
        QVERIFY(desk);
        auto* dialog =
            new SendMessageDialog(*Registry::instance().put<SendMessageController>(), desk);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(50);
        LayoutCheck::screenshot(dialog,
                                QStringLiteral("small-%1-message").arg(QTest::currentDataTag()));
        QVERIFY(dialog->minimumHeight() <= dialog->height());
        // Placed by the window system over its parent: only its size is the dialog's own.
        QVERIFY(dialog->frameGeometry().height() <= room.height());
        const QStringList faults =
            LayoutCheck::unreachableControls(dialog) + LayoutCheck::overlappingControls(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
        dialog->close();
    }

    // The checks find a control out of reach: below the window's edge, or in a scroll area that
    // has no scroll bar in the direction it lies; one a scroll area brings into view, or one on a
    // panel slid out of its page, is not. And they find a row of buttons squeezed below its least
    // width.
    void theChecksFindControlsOutOfReach() {
        QWidget window;
        window.resize(300, 200);
        auto* below = new QPushButton(QStringLiteral("접수"), &window);
        below->setGeometry(10, 190, 100, 30);
        auto* area = new QScrollArea(&window);
        area->setGeometry(150, 0, 150, 150);
        auto* content = new QWidget;
        content->resize(400, 600);
        auto* down = new QPushButton(QStringLiteral("리셋"), content);
        down->setGeometry(10, 500, 100, 30);
        auto* across = new QPushButton(QStringLiteral("검색"), content);
        across->setGeometry(300, 10, 80, 30);
        area->setWidget(content);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* panel = new QWidget(&window);
        panel->setGeometry(400, 10, 100, 40);
        new QPushButton(QStringLiteral("닫기"), panel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList faults = LayoutCheck::unreachableControls(&window);
        QCOMPARE(faults.size(), 2);
        QVERIFY(faults.join(u' ').contains(QStringLiteral("접수")));
        QVERIFY(faults.join(u' ').contains(QStringLiteral("검색")));

        below->move(10, 150);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        faults = LayoutCheck::unreachableControls(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        QWidget row;
        auto* buttons = new QHBoxLayout(&row);
        for (const char* text : {"신규업체 추가", "신규지점 추가", "신규회원 추가"})
            buttons->addWidget(new QPushButton(QString::fromUtf8(text)));
        row.setMinimumSize(1, 1);
        row.resize(120, 40);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(LayoutCheck::squeezedControls(&row).size(), 3);
        row.resize(row.layout()->minimumSize());
        QTest::qWait(20);
        QVERIFY(LayoutCheck::squeezedControls(&row).isEmpty());
    }
};

DD_TEST(TestSmallScreens)
#include "tst_smallscreens.moc"
