#include "CustomerFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "customers/controller/PaymentDataSource.h"
#include "customers/view/CustomersPage3.h"
#include "view/FlyoutController.h"
#include "view/InfoBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>

using namespace CustomerFixtures;

namespace {
const QString kPaymentPageList = QStringLiteral("/order/getInfoForCustomerPaymentDesktop");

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
