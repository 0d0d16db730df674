/*
 * Drives the employees' desk page through clicks, typing and direct controller calls, and checks
 * what the grid, the detail pane, the settings and the fake server then hold. The replies of the
 * order list are built from the row number, so a row's expected id, date, driver or plate can be
 * worked out in each test. Before each test function the server, the settings and the registry's
 * contents start afresh and a new page is shown, with the list controller looked up once the page
 * exists. A typical test sets a reply, presses the search button, waits for the rows and then acts
 * on them. Since answers arrive through the event loop, checks that depend on one wait with the
 * QTRY macros, and checks that nothing happened come after a fixed pause.
 */
#include "LayoutCheck.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/EmployeesPage1.h"
#include "orders/controller/DatePickerController.h"
#include "orders/view/ColumnChooserDialog.h"
#include "orders/view/StatusToggle.h"
#include "platform/Registry.h"
#include "view/EvenFiguresLabel.h"
#include "view/GridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using OrderPaths::kList;

namespace {
// `count` orders with ids from 100; the departure of order `changedId` reads otherwise, and so
// does the arrival of every tenth order when `othersChanged`.
QByteArray deskReply(int count, int changedId = -1, bool othersChanged = false) {
    QJsonArray rows;
    const QStringList levels = {"0", "1", "2", "3", "4", "5"};
    // Values follow from the row number: row 2 is order 102 with level 2 and plate 12가1002, and
    // row 3 alone has the ABC company that the search test looks for. With `othersChanged` the
    // arrivals of 105, 115, 125 and so on differ, which leaves order 102, the one the tests
    // select, as it was. The default `changedId` of -1 matches no order, as ids start from 100.
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{
            {QStringLiteral("regi_id"), 100 + i},
            {QStringLiteral("regi_date"), QStringLiteral("2024-03-01")},
            {QStringLiteral("regi_level"), levels.at(i % levels.size())},
            {QStringLiteral("regi_type"), QStringLiteral("차량탁송")},
            {QStringLiteral("regi_name"), QStringLiteral("의뢰자%1").arg(i)},
            {QStringLiteral("regi_company"),
             i == 3 ? QStringLiteral("ABC물류") : QStringLiteral("한빛렌터카")},
            {QStringLiteral("regi_company_branch"), QStringLiteral("강남지점")},
            {QStringLiteral("regi_car_num"), QStringLiteral("12가%1").arg(1000 + i)},
            {QStringLiteral("regi_d_address"),
             QString(QStringLiteral("서울 강남구 테헤란로 %1").arg(i) +
                     (100 + i == changedId ? QStringLiteral(" (변경)") : QString()))},
            {QStringLiteral("regi_a_address"), othersChanged && i % 10 == 5
                                                   ? QStringLiteral("경기 성남시 수정구")
                                                   : QStringLiteral("경기 성남시 분당구")},
            {QStringLiteral("regi_pay"), QStringLiteral("30000")},
            {QStringLiteral("user_name"), QStringLiteral("강민석")},
        });
    return OrderFixtures::listReply(rows);
}
// Orders over four days (2024-03-01 to 04) with three drivers in turn.
QByteArray deskReplyOverDays(int count) {
    QJsonArray rows;
    const QStringList drivers = {QStringLiteral("강민석"), QStringLiteral("김철수"),
                                 QStringLiteral("박영희")};
    // The day repeats every four rows and the driver every three, so twelve orders hold each pair
    // of day and driver exactly once. Order 107 (i = 7) falls on 2024-03-04 with the second
    // driver, as 7 % 4 is 3 and 7 % 3 is 1.
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{
            {QStringLiteral("regi_id"), 100 + i},
            {QStringLiteral("regi_date"), QStringLiteral("2024-03-0%1").arg(1 + i % 4)},
            {QStringLiteral("regi_level"), QStringLiteral("2")},
            {QStringLiteral("regi_type"), QStringLiteral("대리운전")},
            {QStringLiteral("user_name"), drivers.at(i % drivers.size())},
        });
    return OrderFixtures::listReply(rows);
}
} // namespace

// The desk page against the fake server, driven as a dispatcher drives it.
class TestDeskPage : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<EmployeesPage1> page;
    // Borrowed from the registry, which cleanup() clears, so the pointer is good only within one
    // test function; init() looks it up again.
    GetInfoListController* list = nullptr;

    // Reaches the stack through its "noData" label, which has to be a direct child of it; with
    // another parent the cast gives null. Page 1 of the stack is the one with the rows, see
    // showsRows().
    QStackedWidget* content() const {
        return page->findChild<QLabel*>(QStringLiteral("noData"))->parentWidget()
                   ? qobject_cast<QStackedWidget*>(
                         page->findChild<QLabel*>(QStringLiteral("noData"))->parentWidget())
                   : nullptr;
    }
    bool showsRows() const { return content()->currentIndex() == 1; }
    // Presses the search button and waits for the answer. On a second call the list already has
    // rows, so the wait rests on isLoading() alone; callers that expect other rows wait for those
    // themselves. A timeout leaves only this helper, and the calling test runs on with the failure
    // recorded. It does not suit a reply that fails, as rows kept from before would satisfy it.
    void fetch() {
        button(page.get(), QStringLiteral("검색"))->click();
        QTRY_VERIFY(!list->isLoading() && list->infoList.size() > 0);
    }

private Q_SLOTS:
    // One server runs for the whole class; init() resets it between the test functions.
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        // Column choices are stored in the settings, so without this the columns dragged or hidden
        // in one test would still be so in the next.
        QSettings().clear();
        // Replies, sign-in and the editor's controller come before the page is built, so that
        // whatever the page asks for while it is built finds them in place.
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        server.setReply(QStringLiteral("/order/getAdditionalInfo"), 200, R"({"success":false})");
        server.setReply(kList, 200, deskReply(12));
        signInForTest(0, 1);
        Registry::instance().put<UpdateInfoController>();
        page = std::make_unique<EmployeesPage1>();
        // Looked up only now, after the page has been built: the test itself puts just the update
        // controller into the registry.
        list = Registry::instance().find<GetInfoListController>();
        // An interval of 3,600,000 keeps the countdown from running by itself during a test;
        // intervalAndCountdown() calls tick() by hand instead.
        list->setTickInterval(3600 * 1000);
        page->resize(1500, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    void cleanup() {
        // The page goes first, while the controllers it worked with are still registered; the
        // short wait lets the event loop handle what is left queued before the registry is
        // emptied.
        page.reset();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // "추가접수" that can do nothing says why, and opens nothing.
    void aFollowUpThatCannotBeSaysWhy_data() {
        QTest::addColumn<QString>("type"); // of the chosen order; none chosen when empty
        QTest::addColumn<QString>("text");
        QTest::newRow("no order chosen") << ""
                                         << "추가접수할 운행을 먼저 선택해 주세요.";
        QTest::newRow("a designated driving order") << "대리운전"
                                                    << "추가접수는 차량탁송 운행만 할 수 있습니다.";
    }
    // Gives the first of three orders the type under test and clicks it, or clicks nothing when
    // the type is empty. The button must then answer with a bar, with no modal window open.
    void aFollowUpThatCannotBeSaysWhy() {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QJsonArray rows =
            QJsonDocument::fromJson(deskReply(3)).object().value("infoData").toArray();
        // at() hands out a copy, so the changed object has to be put back with replace() or the
        // reply would still carry the old type.
        QJsonObject first = rows.at(0).toObject();
        first.insert(QStringLiteral("regi_type"),
                     type.isEmpty() ? QStringLiteral("차량탁송") : type);
        rows.replace(0, first);
        server.setReply(kList, 200, OrderFixtures::listReply(rows));
        fetch();
        GridView* grid = page->grid();
        if (!type.isEmpty()) {
            // A real click at the cell's centre, sent to the viewport because that is the widget
            // that receives a table's mouse events.
            const QRect cell = grid->visualRect(grid->viewIndex(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(list->selectedInfo()->regi_type, type);
        }
        button(page.get(), QStringLiteral("추가접수"))->click();
        QCOMPARE(barTextOnceUp(page.get(), QStringLiteral("추가접수")), text);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Walks through the page's basic states in order: empty, rows without a selection, a row
    // chosen, the same order after a refresh, and the pane closed again. Each step builds on the
    // one before.
    void fetchSelectAndThePane() {
        QVERIFY(!showsRows()); // nothing is fetched when the page is built
        QCOMPARE(server.requestsTo(kList).size(), 0);
        fetch();
        QVERIFY(showsRows());
        GridView* grid = page->grid();
        QCOMPARE(grid->model()->rowCount(), 12);
        QVERIFY(!page->detailPane()->isVisible());
        LayoutCheck::screenshot(page.get(), QStringLiteral("desk-1500x800"));

        // A click on a row opens the pane with that order, loaded into the editor.
        const QRect cell = grid->visualRect(grid->viewIndex(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Row 2 of the reply has id 100 + 2. The list keeps the id as a number, the editor's
        // controller as text.
        QCOMPARE(list->selectedInfo()->regi_id, 102);
        QVERIFY(page->detailPane()->isVisible());
        QCOMPARE(Registry::instance().find<UpdateInfoController>()->regiId(),
                 QStringLiteral("102"));
        QCOMPARE(page->detailPane()->tabBar()->count(), 4);
        LayoutCheck::screenshot(page.get(), QStringLiteral("desk-selected"));

        // A fetch that brings the order at another place selects it there, quietly.
        server.setReply(kList, 200, deskReply(15));
        // Created after the click above, so it counts only what the refresh emits; any signal here
        // would mean that a refresh passes for a choice made by the user.
        QSignalSpy userSelections(grid, &GridView::rowSelectedByUser);
        fetch();
        // The 12 old rows already satisfy fetch(), so the new count is what shows that the second
        // reply has reached the grid.
        QTRY_COMPARE(grid->model()->rowCount(), 15);
        QCOMPARE(grid->selectedId(), QVariant(102));
        QCOMPARE(userSelections.size(), 0);

        // The close icon closes the pane and drops the selection.
        page->detailPane()->closeButton()->click();
        QVERIFY(!page->detailPane()->isVisible());
        QCOMPARE(grid->selectedSourceRow(), -1);
    }

    // A refresh that leaves the selected order as it was paints nothing of the detail pane,
    // whether it reloads the order editor (검색) or not (the countdown), while the rest of the list
    // changes; a reload of an order that changed shows it as it now stands. The countdown keeps
    // what the pane shows either way.
    void thePaneRepaintsOnlyForItsOwnOrder_data() {
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("orderChanged");
        QTest::addColumn<QString>("departureShown");
        const QString before = QStringLiteral("서울 강남구 테헤란로 2");
        QTest::newRow("countdown, order unchanged") << false << false << before;
        QTest::newRow("search, order unchanged") << true << false << before;
        QTest::newRow("countdown, order changed") << false << true << before;
        QTest::newRow("search, order changed")
            << true << true << before + QStringLiteral(" (변경)");
    }
    // Opens order 102, lets the page settle, then counts paint events during one refresh. The grid
    // has to repaint in every case, while the pane may do so only when the text it shows is to
    // change.
    void thePaneRepaintsOnlyForItsOwnOrder() {
        QFETCH(bool, reload);
        QFETCH(bool, orderChanged);
        QFETCH(QString, departureShown);
        server.setReply(kList, 200, deskReply(300));
        fetch();
        GridView* grid = page->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->viewIndex(2, 1)).center());
        QCOMPARE(list->selectedInfo()->regi_id, 102);
        DeskDetailPane* pane = page->detailPane();
        // Looks the label up at each use instead of holding a pointer, so the check does not
        // depend on the refresh keeping the same label object.
        const auto departure = [pane] {
            return child<QLabel>(pane, QStringLiteral("departAddressText"));
        };
        QTRY_VERIFY(departure()->isVisible());
        QTest::qWait(400); // the pane's first paint, what it fetched and its boxes' fading in

        // The pane's widgets' paint events, and the grid's, which must paint the change.
        struct PaintCounter : QObject {
            // Both widgets are only compared against and not owned. Paints of the pane and its
            // descendants are noted by class and object name, so that a failure says which widget
            // painted.
            QWidget* pane;
            QWidget* rows;
            QStringList painted;
            int rowPaints = 0;
            PaintCounter(QWidget* p, QWidget* r) : pane(p), rows(r) {}
            bool eventFilter(QObject* watched, QEvent* event) override {
                // A filter on the application sees the events of other objects too, not just
                // widgets; the isWidgetType() test is what makes the cast below valid.
                if (event->type() != QEvent::Paint || !watched->isWidgetType())
                    return false;
                if (watched == rows)
                    ++rowPaints;
                else if (watched == pane || pane->isAncestorOf(static_cast<QWidget*>(watched)))
                    painted << QString::fromLatin1(watched->metaObject()->className()) + u'/' +
                                   watched->objectName();
                // False in every branch lets the event go on to its widget, so counting does not
                // suppress the painting.
                return false;
            }
        } counter(pane, grid->viewport());
        // Installed only after the pause above, otherwise the paints from opening the pane would
        // be counted as the refresh's.
        qApp->installEventFilter(&counter);
        // Three orders come and every tenth changes, so that the grid repaints.
        server.setReply(kList, 200, deskReply(303, orderChanged ? 102 : -1, true));
        QSignalSpy userSelections(grid, &GridView::rowSelectedByUser);
        // Called directly rather than by the button or the timer, so that `reload` is the only
        // difference between the two ways of refreshing.
        list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, reload);
        // The reply has 303 orders against 300 before, so this cannot pass on the old rows.
        QTRY_COMPARE(grid->model()->rowCount(), 303);
        QTest::qWait(150); // whatever the refresh leaves to paint
        // The counter is a local object; it is taken off before the checks, which may leave the
        // function early.
        qApp->removeEventFilter(&counter);

        // Proves that the refresh reached the screen; without it, a pane that painted nothing
        // would say nothing about the refresh.
        QVERIFY(counter.rowPaints > 0);
        QCOMPARE(grid->selectedId(), QVariant(102));
        QCOMPARE(userSelections.size(), 0);
        QCOMPARE(departure()->text(), departureShown);
        // True only for the search with a changed order. A countdown with a changed order expects
        // the old text and therefore no paint at all.
        const bool shownChanged = departureShown != QStringLiteral("서울 강남구 테헤란로 2");
        if (shownChanged)
            QVERIFY(!counter.painted.isEmpty());
        else
            QVERIFY2(counter.painted.isEmpty(), qPrintable(counter.painted.join(u' ')));
    }

    void intervalAndCountdown() {
        auto* interval = child<QComboBox>(page.get(), QStringLiteral("refreshInterval"));
        auto* seconds = child<QLabel>(page.get(), QStringLiteral("countdown"));
        auto* refresh = child<QToolButton>(page.get(), QStringLiteral("refreshNow"));
        QCOMPARE(interval->currentText(), QStringLiteral("수동"));
        QVERIFY(refresh->isVisible());
        interval->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the
        // test emits it itself.
        Q_EMIT interval->activated(1);
        QCOMPARE(list->refreshInterval(), 3);
        QVERIFY(seconds->isVisible());
        QCOMPARE(seconds->text(), QStringLiteral("03초"));
        // One step by hand: an interval of 3 shows 03 at first and 02 after a single tick.
        list->tick();
        QCOMPARE(seconds->text(), QStringLiteral("02초"));
        // The shipped face draws proportional figures; the countdown spaces them evenly.
        const QFontMetrics metrics(seconds->font());
        // Checks the premise first: only in a font whose digits differ in width does the equal
        // width below show that the label evens them out.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("11초")) !=
                metrics.horizontalAdvance(QStringLiteral("08초")));
        QCOMPARE(EvenFiguresLabel::textWidth(QStringLiteral("11초"), seconds->font()),
                 EvenFiguresLabel::textWidth(QStringLiteral("08초"), seconds->font()));
        QVERIFY(qobject_cast<EvenFiguresLabel*>(seconds));
        QCOMPARE(server.requestsTo(kList).size(), 0); // choosing does not fetch

        // Back to the manual setting, which must stop the timer and bring back the refresh button;
        // that button then makes the first fetch of this test.
        interval->setCurrentIndex(0);
        Q_EMIT interval->activated(0);
        QVERIFY(!list->isTimerRunning());
        QVERIFY(refresh->isVisible());
        refresh->click();
        QTRY_COMPARE(list->infoList.size(), 12);
    }

    void searchNarrowsWithoutARequest() {
        fetch();
        // Forgets the fetch just made, so that the count at the end covers only the two searches.
        server.clearRequests();
        auto* box = child<QLineEdit>(page.get(), QStringLiteral("deskSearch"));
        QCOMPARE(box->placeholderText(), QStringLiteral("검색어를 입력해 주세요."));
        typeInto(box, QStringLiteral("abc"));
        // Checked straight after typing, before the event loop can run the delayed search. The
        // lower-case text then finds the one order whose company has ABC, so case does not matter.
        QCOMPARE(list->filteredInfoList.size(), 12); // not before the pause
        QTRY_COMPARE(list->filteredInfoList.size(), 1);
        QCOMPARE(page->grid()->model()->rowCount(), 1);
        typeInto(box, QStringLiteral("없는말"));
        // No match switches the stack to its empty page, just as before the first fetch.
        QTRY_VERIFY(!showsRows());
        QCOMPARE(server.requests().size(), 0);
    }

    // The header's filter pop-up of a date column offers the date conditions; a date condition
    // and a text condition on another column hold together.
    void aDateAndATextConditionFromTheHeader() {
        server.setReply(kList, 200, deskReplyOverDays(12));
        fetch();
        GridView* grid = page->grid();
        // Opens the filter pop-up of the column with this title, sets its first condition, checks
        // the pop-up's layout while it is open and closes it. No confirm button is pressed: the
        // condition is expected to hold once the pop-up is closed. A failed check inside leaves
        // only the lambda, not the test.
        const auto filterColumn = [&](const QString& title, const QString& op,
                                      const QString& value) {
            const int column = grid->gridModel()->columnOf(title);
            QVERIFY(grid->header()->isFilterable(column));
            grid->showColumnFilter(column, grid->mapToGlobal(QPoint(0, 0)));
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            auto* operators = popup->findChild<QComboBox*>(QStringLiteral("firstOperator"));
            QVERIFY(operators->findText(op) >= 0);
            operators->setCurrentIndex(operators->findText(op));
            popup->findChild<QLineEdit*>(QStringLiteral("firstValue"))->setText(value);
            LayoutCheck::screenshot(popup, QStringLiteral("desk-filter-") + title);
            const QStringList faults = LayoutCheck::overlappingControls(popup) +
                                       LayoutCheck::cutLabels(popup) +
                                       LayoutCheck::unshippedFonts(popup);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            popup->close();
        };
        // Sorted, so that the comparisons concern which orders are shown and not the order of the
        // rows.
        const auto shownIds = [&] {
            QList<int> ids;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                ids.append(grid->model()->index(row, 0).data(GridRole::RowId).toInt());
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        filterColumn(QStringLiteral("운행날짜"), QStringLiteral("이후"),
                     QStringLiteral("2024-03-02"));
        // The condition excludes the day itself: the 3rd and 4th remain, that is i % 4 of 2 or 3.
        // The parentheses around the list keep the macro from splitting it at its commas.
        QCOMPARE(shownIds(), (QList<int>{102, 103, 106, 107, 110, 111}));
        filterColumn(QStringLiteral("담당기사"), QStringLiteral("포함하지 않음"),
                     QStringLiteral("강"));
        // The first driver, at i % 3 of 0, drops out as well, which takes 103 (i = 3) and 106 (i =
        // 6) from the six orders above. 102 stays, as 2 % 3 is 2.
        QCOMPARE(shownIds(), (QList<int>{102, 107, 110, 111}));
        // A refresh keeps both conditions.
        fetch();
        QTRY_COMPARE(shownIds(), (QList<int>{102, 107, 110, 111}));
    }

    // Moves a column by hand, checks that the new order is shown and stored, then hides another
    // column in the chooser, which undoes the move.
    void chosenAndDraggedColumns() {
        fetch();
        QHeaderView* header = page->grid()->horizontalHeader();
        const EmployeeDataSource& rows = list->employeeDataSource();
        // These are logical column numbers. Moving a section changes only its visual place, so
        // they stay valid for the whole test.
        const int carNum = rows.columnOf(QStringLiteral("차량번호"));
        const int date = rows.columnOf(QStringLiteral("운행날짜"));

        // A dragged column takes every row's values with it.
        header->moveSection(header->visualIndex(carNum), 1);
        QCOMPARE(list->selectedColumns().at(1), QStringLiteral("차량번호"));
        QCOMPARE(header->visualIndex(carNum), 1);
        // Two pixels into the section, to ask the header which column is really drawn at that
        // spot.
        QCOMPARE(header->logicalIndexAt(header->sectionViewportPosition(carNum) + 2), carNum);
        for (int r = 0; r < page->grid()->model()->rowCount(); ++r) {
            // logicalIndex(1) turns the visual place back into the model's column; row 0 must then
            // read 12가1000, row 1 12가1001 and so on.
            const QModelIndex at = page->grid()->model()->index(r, header->logicalIndex(1));
            QCOMPARE(at.data().toString(), QStringLiteral("12가%1").arg(1000 + r));
        }
        // The move is written to the settings at once, without the page being closed.
        QCOMPARE(QSettings().value(QStringLiteral("selectedColumns")).toStringList().at(1),
                 QStringLiteral("차량번호"));

        // The chooser: a tap applies at once and puts the columns back in their fixed order.
        button(page.get(), QStringLiteral("컬럼선택"))->click();
        auto* dialog = anywhere<ColumnChooserDialog>(QStringLiteral("columnChooser"));
        QVERIFY(dialog);
        QCOMPARE(dialog->chips().size(), 22);
        for (QPushButton* chip : dialog->chips())
            if (chip->text() == QStringLiteral("운행날짜"))
                chip->click();
        QVERIFY(header->isSectionHidden(date));
        // The drag had put the plate at place 1. More than one place beyond the number column
        // means that other columns stand between them again.
        QVERIFY(header->visualIndex(carNum) > header->visualIndex(rows.columnOf("번호")) + 1);
        QVERIFY(!list->selectedColumns().contains(QStringLiteral("운행날짜")));
        LayoutCheck::screenshot(dialog, QStringLiteral("desk-columns"));
        dialog->confirmButton()->click();
        QTRY_VERIFY(!anywhere<ColumnChooserDialog>(QStringLiteral("columnChooser")));
        // The zero-wide fare and order id columns take no room.
        QVERIFY(header->isSectionHidden(rows.columnOf(QStringLiteral("요금"))));
        QVERIFY(header->isSectionHidden(rows.columnOf(QStringLiteral("접수번호"))));
    }

    // The labels depend on a width limit between 1500 and 1501 pixels; the two sizes check both
    // sides of it. The short waits let the layout take up the new size.
    void toggleLabelsFollowTheWidth() {
        page->resize(1500, 800);
        QTest::qWait(10);
        for (StatusToggle* t : page->statusToggles())
            QVERIFY(!t->isLabelShown());
        page->resize(1501, 800);
        QTest::qWait(10);
        for (StatusToggle* t : page->statusToggles())
            QVERIFY(t->isLabelShown());
        // A level toggle changes only the next fetch.
        fetch();
        page->statusToggles().at(5)->click();
        QVERIFY(list->regiLevel5());
        // The click sets the level for the controller but leaves the 12 fetched rows as they are.
        QCOMPARE(page->grid()->model()->rowCount(), 12);
    }

    void newWindowCarriesTheUser() {
        QByteArray sent;
        // Stands in for starting a second window: it catches the JSON argument and reports
        // success, so the test can read what would have been handed over.
        page->setWindowLauncher([&sent](const QByteArray& json) {
            sent = json;
            return true;
        });
        button(page.get(), QStringLiteral("새창접수"))->click();
        const QJsonObject argument = QJsonDocument::fromJson(sent).object();
        QCOMPARE(argument.value("args1").toString(), QStringLiteral("Sub window"));
        // The two levels are the 0 and 1 that init() signs in with.
        QCOMPARE(argument.value("companyLevel").toInt(), 0);
        QCOMPARE(argument.value("userId").toInt(), 7);
        QCOMPARE(argument.value("userLevel").toInt(), 1);
        QCOMPARE(argument.value("userList").toObject().value("user_name").toString(),
                 QStringLiteral("김사무"));

        // A launcher that returns false stands for a failed start, which the page must report with
        // a bar.
        page->setWindowLauncher([](const QByteArray&) { return false; });
        button(page.get(), QStringLiteral("새창접수"))->click();
        QVERIFY(lastBar(page.get()));
    }

    void failedFetchSaysSoAndKeepsTheRows() {
        fetch();
        server.setReply(kList, 500, "");
        // Clicks the button directly, because fetch() would be content with the rows already
        // there; the bar is the sign that the failed answer has come in.
        button(page.get(), QStringLiteral("검색"))->click();
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("조회 실패"));
        QVERIFY(showsRows());
        QCOMPARE(page->grid()->model()->rowCount(), 12);
    }

    // With an order open at the smallest screens, a failure's bar leaves the pane's controls
    // free, the rows of the order's route included, which are all shown and never scroll away.
    void aBarLeavesThePanesControlsFree_data() {
        QTest::addColumn<QSize>("size");
        // The page gets the screen's width less 75 pixels, so 1291 and 1205 wide, at the full
        // height.
        QTest::newRow("1366x768") << QSize(1366 - 75, 768);
        QTest::newRow("1280x720") << QSize(1280 - 75, 720);
    }
    void aBarLeavesThePanesControlsFree() {
        QFETCH(QSize, size);
        page->resize(size);
        // Designated driving: the route's ends stand in a list of their own.
        server.setReply(kList, 200, OrderFixtures::waitingDrivesReply(12));
        fetch();
        GridView* grid = page->grid();
        const QRect cell = grid->visualRect(grid->viewIndex(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(page->detailPane()->isVisible());
        QTest::qWait(50);
        // Changed only after the order is open, so that the failure meets a page with rows and an
        // open pane.
        server.setReply(kList, 500, "");
        button(page.get(), QStringLiteral("검색"))->click();
        QTRY_VERIFY(lastBar(page.get()));
        QTest::qWait(50);
        LayoutCheck::screenshot(page.get(), QStringLiteral("desk-bar-") + QTest::currentDataTag());
        QCOMPARE(LayoutCheck::overlappingControls(page.get()), QStringList());
        // The bar's body, not only its close button.
        const QRect bar = lastBar(page.get())->geometry();
        QStringList covered;
        for (const QWidget* w : page->detailPane()->findChildren<QWidget*>()) {
            // Only line edits and buttons count as controls here; a label under the bar is not
            // reported.
            if (!(qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)) ||
                !w->isVisible())
                continue;
            const QRect shown(w->mapTo(page.get(), QPoint()), w->size());
            // isVisible() is also true for a control scrolled out of sight, so the overlap is cut
            // to the pane's own rectangle.
            const QRect common =
                shown & bar &
                QRect(page->detailPane()->mapTo(page.get(), QPoint()), page->detailPane()->size());
            // Up to two pixels in either direction are tolerated: an overlap 2 wide and 20 high
            // passes, one of 3 by 3 does not.
            if (common.width() > 2 && common.height() > 2)
                covered << w->objectName();
        }
        QCOMPARE(covered, QStringList());
    }

    // A fetch that fails after a newer one has started (the countdown outruns a stalled server)
    // still says so while the newer one has no answer either; once a newer one has answered,
    // an older failure is old news.
    void anOvertakenFailureIsSaidWhileNothingNewerAnswered() {
        fetch();
        // Requests are counted from here, as the fetch above has already added its own.
        const qsizetype before = server.requestsTo(kList).size();
        server.setReply(kList, 500, "");
        // Both coming requests are held back, which leaves the test to decide the order of the
        // answers.
        server.holdNext(kList, 2);
        button(page.get(), QStringLiteral("검색"))->click();
        // The first request must have arrived before the reply is changed: the test relies on a
        // held request keeping the reply that was set when it came in, here the 500.
        QTRY_COMPARE(server.requestsTo(kList).size(), before + 1);
        server.setReply(kList, 200, deskReply(15));
        button(page.get(), QStringLiteral("검색"))->click();
        QTRY_COMPARE(server.requestsTo(kList).size(), before + 2);
        // Lets only the older request fail, while the newer one is still waiting; this is the case
        // in which the failure has to be told.
        server.releaseFirstHeld(kList);
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("조회 실패"));
        server.releaseHeld(kList);
        QTRY_COMPARE(page->grid()->model()->rowCount(), 15);

        // The newer answers first: the older failure is not said.
        QTRY_VERIFY(bars(page.get()).isEmpty());
        server.setReply(kList, 500, "");
        // Only the older request is held this time, so the newer one is answered at once.
        server.holdNext(kList, 1);
        button(page.get(), QStringLiteral("검색"))->click();
        QTRY_COMPARE(server.requestsTo(kList).size(), before + 3);
        server.setReply(kList, 200, deskReply(16));
        button(page.get(), QStringLiteral("검색"))->click();
        QTRY_COMPARE(page->grid()->model()->rowCount(), 16);
        server.releaseHeld(kList);
        // That no bar appears cannot be waited for, so the late failure gets a fixed time to
        // arrive and be dropped.
        QTest::qWait(100);
        QVERIFY(bars(page.get()).isEmpty());
    }

    // The bell floats over the content's lower right corner, where the grid's scroll bars end
    // while no order is open: they stop short of it, so that their last arrows can be clicked.
    // With an order open the bell lies over the pane's corner, which its buttons leave free.
    void theBellLeavesTheScrollArrowsFree() {
        server.setReply(kList, 200, deskReply(60));
        page->resize(1100, 600);
        fetch();
        auto* bell = page->findChild<QToolButton*>(QStringLiteral("notificationButton"));
        QVERIFY(bell);
        // Names what lies under the bell: a scroll bar by its orientation (1 horizontal, 2
        // vertical), a button of the pane by its text. Hidden widgets are skipped, and the places
        // are read anew at each call, since opening the pane moves things.
        const auto covered = [this, bell] {
            QStringList under;
            const QRect at = bell->geometry();
            for (const QScrollBar* bar :
                 {page->grid()->verticalScrollBar(), page->grid()->horizontalScrollBar()})
                if (bar->isVisible() &&
                    QRect(bar->mapTo(page.get(), QPoint()), bar->size()).intersects(at))
                    under << QString::number(int(bar->orientation()));
            for (const QPushButton* button : page->detailPane()->findChildren<QPushButton*>())
                if (button->isVisible() &&
                    QRect(button->mapTo(page.get(), QPoint()), button->size()).intersects(at))
                    under << button->text();
            return under;
        };
        // Both bars must be showing first; covered() passes over hidden ones, and the check would
        // then succeed without testing anything.
        QTRY_VERIFY(page->grid()->verticalScrollBar()->isVisible());
        QTRY_VERIFY(page->grid()->horizontalScrollBar()->isVisible());
        QCOMPARE(covered(), QStringList());
        LayoutCheck::screenshot(page.get(), QStringLiteral("desk-bell-corner"));
        page->grid()->selectRow(0);
        QTRY_VERIFY(page->detailPane()->isVisible());
        QCOMPARE(covered(), QStringList());
        page->detailPane()->closeButton()->click();
        QTRY_VERIFY(!page->detailPane()->isVisible());
        // Waits, because the scroll bars have to make room for the bell again once the pane has
        // gone.
        QTRY_COMPARE(covered(), QStringList());
    }

    void minimumSize() {
        fetch();
        page->grid()->selectRow(0);
        QTRY_VERIFY(page->detailPane()->isVisible());
        // Read while the pane is open, so that the smallest size has to take the pane into account
        // and not just the grid.
        const QSize minimum = page->minimumSizeHint();
        page->resize(minimum);
        QTest::qWait(20);
        LayoutCheck::screenshot(page.get(), QStringLiteral("desk-minimum"));
        const QStringList faults =
            LayoutCheck::overlappingControls(page.get()) + LayoutCheck::cutLabels(page.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

// The class is declared with Q_OBJECT in a source file, so its moc output has to be included here,
// after the class.
DD_TEST(TestDeskPage)
#include "tst_deskpage.moc"
