#include "CustomerFixtures.h"
#include "LayoutCheck.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "customers/controller/CustomersNavigationController.h"
#include "customers/controller/PaymentDataSource.h"
#include "customers/view/CustomersDashboard.h"
#include "customers/view/CustomersPage3.h"
#include "view/FlyoutController.h"
#include "view/InfoBar.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

using namespace CustomerFixtures;

namespace {
const QString kPaymentPageList = QStringLiteral("/order/getInfoForCustomerPaymentDesktop");
constexpr int kRowHeightForTest = 40;

QJsonObject cardOrder(int id, const QString& level = QStringLiteral("4")) {
    return customerOrder(id, level,
                         {{"regi_pay_type", "카드결제"}, {"regi_fuel", "0"}, {"regi_misc", "0"}});
}

} // namespace

class TestPaymentPage : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<CustomersPage3> page;
    GetInfoForCustomerController* list = nullptr;

    void open(const QByteArray& reply, int status = 200) {
        server.setReply(kPaymentPageList, status, reply);
        page = std::make_unique<CustomersPage3>(*list, *signInCustomer());
        page->resize(1500, 800);
        page->show();
        QTRY_VERIFY(!server.requestsTo(kPaymentPageList).isEmpty());
        QTRY_VERIFY(!list->payments.paymentLoading());
    }
    QWidget* shownListArea() {
        return page->findChild<QStackedWidget*>(QStringLiteral("paymentListArea"))->currentWidget();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        signInCustomer();
        Registry::instance().put<DatePickerController>();
        list = Registry::instance().put<GetInfoForCustomerController>();
    }
    void cleanup() {
        page.reset();
        Registry::instance().clear();
        list = nullptr;
    }

    void anEmptyListSaysSo() {
        open(customerListReply({}));
        QCOMPARE(shownListArea()->objectName(), QStringLiteral("noPayments"));
        QCOMPARE(qobject_cast<QLabel*>(shownListArea())->text(),
                 QStringLiteral("결제 대기중인 데이터가 없습니다."));
    }

    // A failed fetch ends the ring and says so; the next one that works shows the list.
    void aFailedFetchIsReported() {
        open("{}", 500);
        // Never the text of an empty list.
        QCOMPARE(shownListArea()->objectName(), QStringLiteral("paymentsNotFetched"));
        QCOMPARE(qobject_cast<QLabel*>(shownListArea())->text(),
                 QStringLiteral("결제 대기 목록을 불러오지 못했습니다."));
        QVERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("조회 실패"));
        server.setReply(kPaymentPageList, 200, customerListReply({cardOrder(7)}));
        page->fetch();
        QTRY_COMPARE(list->payments.paymentList.size(), 1);
        QCOMPARE(page->grid()->model()->rowCount(), 1);
    }

    // The tick column and the header box drive the selection, which the details pane shows.
    void ticksAndTotals() {
        open(customerListReply({cardOrder(7), cardOrder(12)}));
        QTableView* ticks = page->tickColumn();
        const int tick = list->payments.paymentDataSource().columnOf(QStringLiteral("선택"));
        Q_EMIT ticks->clicked(ticks->model()->index(1, tick));
        QCOMPARE(list->payments.selectedIds(), QStringList{"12"});
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("supplyAmount"))->text(),
                 QStringLiteral("12,000원"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("vatAmount"))->text(),
                 QStringLiteral("1,200원"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("totalAmount"))->text(),
                 QStringLiteral("13,200원"));
        // The line counts every amount of the order, the supply only its fare.
        const QList<QWidget*> lines = page->findChildren<QWidget*>(QStringLiteral("paymentLine"));
        QCOMPARE(lines.size(), 1);
        QStringList lineTexts;
        for (QLabel* l : lines.first()->findChildren<QLabel*>())
            lineTexts << l->text();
        QCOMPARE(lineTexts, (QStringList{"차량번호: 12가3456", "15,000원"}));
        auto* all = page->findChild<QCheckBox*>(QStringLiteral("selectAllPayments"));
        all->click();
        QCOMPARE(list->payments.selectedIds(), (QStringList{"7", "12"}));
        all->click();
        QVERIFY(list->payments.selectedPayments.isEmpty());
        Q_EMIT ticks->clicked(ticks->model()->index(0, tick));
        Q_EMIT ticks->clicked(ticks->model()->index(1, tick));
        QVERIFY(all->isChecked());
    }

    // The columns between the fixed ones pass under them whole: a row's line runs unbroken over
    // the grid's whole width, and a column half hidden under a fixed one shows, in the part still
    // in sight, just what it shows there when it is in sight whole: its title and cells are not
    // squeezed (nor cut short with "…") into that part.
    void scrolledColumnsPassUnderTheFixedOnes_data() {
        QTest::addColumn<QString>("underLeft");
        QTest::addColumn<QSize>("size");
        // From 1920 wide every column fits: nothing scrolls (aWideGridShowsEachColumnOnce).
        for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::addRow("half under the tick column, %s", qPrintable(at)) << "left" << size;
            QTest::addRow("half under the fare columns, %s", qPrintable(at)) << "right" << size;
        }
    }
    void scrolledColumnsPassUnderTheFixedOnes() {
        QFETCH(QString, underLeft);
        QFETCH(QSize, size);
        open(customerListReply({cardOrder(7), cardOrder(12), cardOrder(13)}));
        // The page beside the navigation and the details pane, as the window holds it.
        page->resize(size.width() - 75, size.height() - 40);
        QTableView* grid = page->grid();
        QTRY_VERIFY(grid->isVisible());
        QCoreApplication::processEvents();
        QTRY_VERIFY(grid->horizontalScrollBar()->maximum() > 0);
        QHeaderView* header = grid->horizontalHeader();
        const int tickWidth = page->tickColumn()->width();
        const int rightWidth = page->fixedRight()->width();
        const int viewWidth = grid->viewport()->width();
        // A scrolling column that the grid can scroll half under the fixed one, `kInSight` px of
        // it in sight.
        constexpr int kInSight = 40;
        const auto shownAtFor = [&](int column) {
            return underLeft == u"left" ? tickWidth - header->sectionSize(column) + kInSight
                                        : viewWidth - rightWidth - kInSight;
        };
        int from = -1;
        for (int c = 0; c < header->count() && from < 0; ++c) {
            const int value = header->sectionPosition(c) - shownAtFor(c);
            if (!grid->isColumnHidden(c) && page->tickColumn()->isColumnHidden(c) &&
                page->fixedRight()->isColumnHidden(c) && header->sectionSize(c) >= 2 * kInSight &&
                value >= 0 && value <= grid->horizontalScrollBar()->maximum())
                from = c;
        }
        QVERIFY(from >= 0);
        const int columnWidth = header->sectionSize(from);
        const QPoint viewAt = grid->viewport()->mapTo(grid, QPoint());
        const int headerTop = header->mapTo(grid, QPoint()).y();
        const int rowsBottom = viewAt.y() + grid->rowViewportPosition(2) + grid->rowHeight(2);
        // The column as it shows whole, between the fixed ones.
        grid->horizontalScrollBar()->setValue(
            std::max(0, header->sectionPosition(from) - tickWidth - 20));
        const int wholeAt = header->sectionViewportPosition(from);
        QVERIFY(wholeAt >= tickWidth && wholeAt + columnWidth <= viewWidth - rightWidth);
        const QImage whole = grid->grab().toImage().copy(viewAt.x() + wholeAt, headerTop,
                                                         columnWidth, rowsBottom - headerTop);
        // Part of the column in sight, its middle under the fixed column.
        const int shownAt = shownAtFor(from);
        grid->horizontalScrollBar()->setValue(header->sectionPosition(from) - shownAt);
        QCOMPARE(header->sectionViewportPosition(from), shownAt);
        LayoutCheck::screenshot(page.get(), QStringLiteral("payment-grid-scrolled-%1-%2x%3")
                                                .arg(underLeft)
                                                .arg(size.width())
                                                .arg(size.height()));
        const QImage picture = grid->grab().toImage();
        const QColor line(0xE1, 0xDF, 0xDD);
        for (int row = 0; row < 3; ++row) {
            const int y = viewAt.y() + grid->rowViewportPosition(row) + grid->rowHeight(row) - 1;
            for (int x = viewAt.x(); x < viewAt.x() + viewWidth; ++x)
                QVERIFY2(QColor(picture.pixel(x, y)) == line,
                         qPrintable(QStringLiteral("row %1's line breaks at x %2: %3")
                                        .arg(row)
                                        .arg(x)
                                        .arg(QColor(picture.pixel(x, y)).name())));
        }
        // The part in sight, 2 px in from the fixed column's edge, as it showed whole.
        const int inSight = qMax(shownAt, tickWidth) + 2;
        const int inColumn = inSight - shownAt;
        const QImage part =
            picture.copy(viewAt.x() + inSight, headerTop, kInSight - 4, rowsBottom - headerTop);
        QVERIFY2(part == whole.copy(inColumn, 0, kInSight - 4, whole.height()),
                 "the half-hidden column shows other than its own part");
    }

    // At rest at either end of the grid, as the customer's window holds the page, a column
    // between the fixed ones shows whole or not at all, the fixed fares have a line of their own
    // at their edge, and the payment panel's amounts show whole.
    void atRestEveryColumnAndAmountIsWhole_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void atRestEveryColumnAndAmountIsWhole() {
        QFETCH(QSize, size);
        QJsonArray orders;
        for (int id : {7, 12, 13})
            orders.append(customerOrder(id, QStringLiteral("4"),
                                        {{"regi_pay_type", "카드결제"},
                                         {"regi_pay", "45000"},
                                         {"regi_pay_plus", "5000"},
                                         {"regi_fuel", "0"},
                                         {"regi_misc", "0"}}));
        server.setReply(kPaymentPageList, 200, customerListReply(orders));
        CustomersDashboard shell;
        shell.resize(size);
        shell.controller().changeIndex(3);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        auto* shown = qobject_cast<CustomersPage3*>(shell.currentPage());
        QVERIFY(shown);
        QTRY_COMPARE(list->payments.paymentList.size(), 3);
        list->payments.setTicked(QStringLiteral("12"), true);
        QTableView* grid = shown->grid();
        QTRY_VERIFY(grid->isVisible());
        QCoreApplication::processEvents();

        // Every amount of the panel within the window and its label.
        QList<QLabel*> amounts;
        for (const char* name : {"supplyAmount", "vatAmount", "totalAmount"})
            amounts << shown->findChild<QLabel*>(QLatin1String(name));
        for (QWidget* line : shown->findChildren<QWidget*>(QStringLiteral("paymentLine")))
            amounts << line->findChildren<QLabel*>().last();
        QCOMPARE(amounts.size(), 4);
        QCOMPARE(amounts.last()->text(), QStringLiteral("50,000원"));
        QCOMPARE(amounts.first()->text(), QStringLiteral("45,000원"));
        for (QLabel* amount : amounts) {
            const QRect text = amount->contentsRect();
            QVERIFY2(amount->fontMetrics().horizontalAdvance(amount->text()) <= text.width(),
                     qPrintable(amount->text() + QStringLiteral(" squeezed")));
            const QRect inWindow(amount->mapTo(&shell, QPoint()), amount->size());
            for (QWidget* w = amount->parentWidget(); w; w = w->parentWidget()) {
                const QRect area(w->mapTo(&shell, QPoint()), w->size());
                QVERIFY2(area.contains(inWindow),
                         qPrintable(amount->text() + QStringLiteral(" cut by ") + w->objectName() +
                                    QStringLiteral(" ") + w->metaObject()->className()));
            }
        }
        // Their letters too, to the last column of the "원" that ends each of them.
        const QStringList inkCut = LayoutCheck::lastLetterCut(
            shown->findChild<QWidget*>(QStringLiteral("paymentDetails")));
        QVERIFY2(inkCut.isEmpty(), qPrintable(inkCut.join(QStringLiteral("\n  "))));

        QHeaderView* header = grid->horizontalHeader();
        const QPoint viewAt = grid->viewport()->mapTo(grid, QPoint());
        const int headerTop = header->mapTo(grid, QPoint()).y();
        const int rowsBottom = viewAt.y() + grid->rowViewportPosition(2) + grid->rowHeight(2);
        const int from = shown->tickColumn()->width();
        const int to = grid->viewport()->width() - shown->fixedRight()->width();
        QScrollBar* bar = grid->horizontalScrollBar();
        for (const int value : {bar->minimum(), bar->maximum()}) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            const QString at = QStringLiteral("%1x%2 at %3")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(value == bar->minimum() ? "start" : "end");
            LayoutCheck::screenshot(&shell, QStringLiteral("payment-at-rest-") + at);
            const QImage picture = grid->grab().toImage();
            for (int c = 0; c < header->count(); ++c) {
                if (grid->isColumnHidden(c) || !shown->tickColumn()->isColumnHidden(c) ||
                    !shown->fixedRight()->isColumnHidden(c))
                    continue;
                const int left = header->sectionViewportPosition(c);
                const int right = left + header->sectionSize(c);
                if (right <= from || left >= to || (left >= from && right <= to))
                    continue; // out of sight, or whole in sight
                // In sight in part: nothing of it shows but the grid's white and lines.
                for (int x = qMax(left, from) + 1; x < qMin(right, to) - 1; ++x)
                    for (int y = headerTop; y < rowsBottom; ++y)
                        QVERIFY2(
                            QColor(picture.pixel(viewAt.x() + x, y)).lightness() > 190,
                            qPrintable(
                                QStringLiteral("%1: column %2 cut, drawn at %3,%4")
                                    .arg(at)
                                    .arg(header->model()->headerData(c, Qt::Horizontal).toString())
                                    .arg(x)
                                    .arg(y)));
            }
            // The fares' own edge: a line down the header and the rows.
            for (int y = headerTop + 4; y < rowsBottom; y += kRowHeightForTest / 2)
                QVERIFY2(
                    QColor(picture.pixel(viewAt.x() + to, y)) != QColor(Qt::white),
                    qPrintable(
                        QStringLiteral("%1: no line at the fares' edge at y %2").arg(at).arg(y)));
        }
    }

    // Where every column fits, the grid shows each once: the fixed columns only at the right
    // edge, the last scrolling column reaching to them, not under them, and nothing to scroll
    // sideways.
    void aWideGridShowsEachColumnOnce() {
        open(customerListReply({cardOrder(7), cardOrder(12)}));
        page->resize(2400, 800);
        QTableView* grid = page->grid();
        const PaymentDataSource& rows = list->payments.paymentDataSource();
        const int fare = rows.columnOf(QStringLiteral("요금"));
        const int to = rows.columnOf(QStringLiteral("도착지"));
        QTRY_VERIFY(grid->isColumnHidden(fare));
        QVERIFY(grid->isColumnHidden(rows.columnOf(QStringLiteral("상세정보"))));
        QHeaderView* header = grid->horizontalHeader();
        QCOMPARE(header->sectionViewportPosition(to) + header->sectionSize(to),
                 grid->viewport()->width() - page->fixedRight()->width());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        // The width a user gave the last column stays its width once the grid is narrow again.
        page->resize(1000, 600);
        QTRY_VERIFY(!grid->isColumnHidden(fare));
        QCOMPARE(list->payments.paymentColumnWidths.get(QStringLiteral("도착지")), 270);
        QVERIFY(header->sectionSize(to) >= 270);
        // A column the user widens is given what the user drew, not what the grid adds to rest
        // on whole columns.
        const int type = rows.columnOf(QStringLiteral("운행구분"));
        header->resizeSection(type, header->sectionSize(type) + 30);
        QCOMPARE(list->payments.paymentColumnWidths.get(QStringLiteral("운행구분")), 88 + 30);
    }

    // A keyboard user ticks rows one by one: Tab reaches the rows' boxes, the arrows go from row
    // to row, Space ticks the row in focus; Tab then reaches the rows' info buttons, where Enter
    // opens the row's details, and Tab leaves the grid.
    void rowsAreTickedAndOpenedByKeyboard() {
        QJsonArray orders;
        for (int id : {7, 12, 13})
            orders.append(customerOrder(id, QStringLiteral("4"),
                                        {{"regi_pay_type", "카드결제"},
                                         {"regi_car_num", QStringLiteral("%1가0000").arg(id)}}));
        open(customerListReply(orders));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* all = page->findChild<QCheckBox*>(QStringLiteral("selectAllPayments"));
        all->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(all->hasFocus());
        const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->tickColumn());
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        QCOMPARE(list->payments.selectedIds(), QStringList{"12"});
        key(Qt::Key_Down);
        key(Qt::Key_Right); // stays on the boxes
        key(Qt::Key_Space);
        QCOMPARE(list->payments.selectedIds(), (QStringList{"12", "13"}));
        key(Qt::Key_Space);
        QCOMPARE(list->payments.selectedIds(), QStringList{"12"});
        QVERIFY(!all->isChecked());

        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->fixedRight());
        QVERIFY(list->payments.selectedIds() == QStringList{"12"}); // Tab ticks nothing
        key(Qt::Key_Up);
        key(Qt::Key_Left); // stays on the info buttons
        key(Qt::Key_Return);
        QScrollArea* detail = nullptr;
        QTRY_VERIFY((detail = anywhere<QScrollArea>(QStringLiteral("paymentDetail"))));
        QStringList texts;
        for (QLabel* l : detail->findChildren<QLabel*>())
            texts << l->text();
        QVERIFY2(texts.contains(QStringLiteral("12가0000")), qPrintable(texts.join(u'|')));
        page->findChild<FlyoutController*>()->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        page->fixedRight()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && !page->grid()->isAncestorOf(next) && next != page->grid());
        QCOMPARE(list->payments.selectedIds(), QStringList{"12"});
    }

    // The details closed by Escape give the keys back to the info button of the row they were
    // opened from, however the window system returns the focus (at once as the popup goes, or
    // with the window made active again), not to the row the boxes' column was left on.
    void theDetailsGiveTheKeysBackToTheirRow_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("from the popup") << int(Qt::PopupFocusReason);
        QTest::newRow("window active again") << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("other") << int(Qt::OtherFocusReason);
    }
    void theDetailsGiveTheKeysBackToTheirRow() {
        QFETCH(int, reason);
        QJsonArray orders;
        for (int id : {7, 12, 13, 14})
            orders.append(cardOrder(id));
        open(customerListReply(orders));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTableView* ticks = page->tickColumn();
        QTableView* right = page->fixedRight();
        ticks->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ticks->hasFocus());
        const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        key(Qt::Key_Down); // the boxes' column left on row 2
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), right);
        QCOMPARE(right->currentIndex().row(), 1);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(right->currentIndex().row(), 3);
        key(Qt::Key_Return);
        QScrollArea* detail = nullptr;
        QTRY_VERIFY((detail = anywhere<QScrollArea>(QStringLiteral("paymentDetail"))));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (!right->hasFocus() || reason != Qt::PopupFocusReason) {
            right->clearFocus();
            right->setFocus(Qt::FocusReason(reason));
        }
        QTRY_COMPARE(QApplication::focusWidget(), right);
        QCOMPARE(right->currentIndex().row(), 3);
        QCOMPARE(ticks->currentIndex().row(), 1);
    }

    void theDetailFlyoutNamesTheLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("label");
        QTest::newRow("finished") << "4"
                                  << "운행종료";
        QTest::newRow("unknown") << "9"
                                 << "알 수 없는 상태";
    }
    void theDetailFlyoutNamesTheLevel() {
        QFETCH(QString, level);
        QFETCH(QString, label);
        open(customerListReply({cardOrder(7, level)}));
        QTableView* right = page->fixedRight();
        const int info = list->payments.paymentDataSource().columnOf(QStringLiteral("상세정보"));
        Q_EMIT right->clicked(right->model()->index(0, info));
        QScrollArea* detail = nullptr;
        QTRY_VERIFY((detail = anywhere<QScrollArea>(QStringLiteral("paymentDetail"))));
        QStringList texts;
        for (QLabel* l : detail->findChildren<QLabel*>())
            texts << l->text();
        QVERIFY2(texts.contains(label), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("15,000"))); // 청구요금: fare and extra fare
        // To the left of the icon, over the grid rather than the info column.
        const QRect icon(right->viewport()->mapToGlobal(
                             right->visualRect(right->model()->index(0, info)).topLeft()),
                         right->visualRect(right->model()->index(0, info)).size());
        const QRect flyout = detail->window()->geometry();
        QVERIFY2(flyout.right() < icon.left() && flyout.top() <= icon.center().y() &&
                     flyout.bottom() >= icon.center().y(),
                 qPrintable(QStringLiteral("flyout %1,%2 %3x%4, icon at %5,%6")
                                .arg(flyout.x())
                                .arg(flyout.y())
                                .arg(flyout.width())
                                .arg(flyout.height())
                                .arg(icon.x())
                                .arg(icon.y())));
    }

    // The round trip is a read-only check box, with the return car beside it only when set.
    void theDetailFlyoutTicksTheRoundTrip_data() {
        QTest::addColumn<bool>("roundTrip");
        QTest::newRow("one way") << false;
        QTest::newRow("round trip") << true;
    }
    void theDetailFlyoutTicksTheRoundTrip() {
        QFETCH(bool, roundTrip);
        open(customerListReply({customerOrder(7, QStringLiteral("4"),
                                              {{"regi_pay_type", "카드결제"},
                                               {"regi_is_return", roundTrip ? 1 : 0},
                                               {"regi_return_car_num", "34나5678"}})}));
        QTableView* right = page->fixedRight();
        const int info = list->payments.paymentDataSource().columnOf(QStringLiteral("상세정보"));
        Q_EMIT right->clicked(right->model()->index(0, info));
        QScrollArea* detail = nullptr;
        QTRY_VERIFY((detail = anywhere<QScrollArea>(QStringLiteral("paymentDetail"))));
        auto* check = detail->findChild<QCheckBox*>(QStringLiteral("paymentDetailRoundTrip"));
        QVERIFY(check);
        QTRY_VERIFY(check->isVisible());
        QCOMPARE(check->isChecked(), roundTrip);
        // A click where the box stands, as the window hands it on.
        QTest::mouseClick(check->window()->windowHandle(), Qt::LeftButton, {},
                          check->mapTo(check->window(), check->rect().center()));
        QCOMPARE(check->isChecked(), roundTrip);
        QStringList texts;
        for (QLabel* l : detail->findChildren<QLabel*>())
            texts << l->text();
        QCOMPARE(texts.contains(QStringLiteral("회수차량")), roundTrip);
        QCOMPARE(texts.contains(QStringLiteral("34나5678")), roundTrip);
    }
};

DD_TEST(TestPaymentPage)
#include "tst_paymentpage.moc"
