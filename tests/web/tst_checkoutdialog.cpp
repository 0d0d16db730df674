#include "CustomerFixtures.h"
#include "LayoutCheck.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "customers/controller/WebViewController2.h"
#include "customers/view/CustomersPage3.h"
#include "platform/OrderedJson.h"
#include "view/PopupShadow.h"
#include "view/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QWebEngineView>

using namespace CustomerFixtures;

namespace {
const QString kCheckoutPaymentList = QStringLiteral("/order/getInfoForCustomerPaymentDesktop");
const QString kCheckoutPath = QStringLiteral("/toss_payments/checkout");

// A page that posts a message once loaded and then says so in its title.
const QByteArray kPostingPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>loading</title></head><body><script>
  window.addEventListener('load', function () {
    window.chrome.webview.postMessage({ status: 'paid' });
    document.title = 'posted';
  });
</script></body></html>)HTML";

// A checkout page that sends the user on to a page of another origin.
QByteArray forwardingPage(const QString& to) {
    return QByteArray(R"HTML(<!doctype html><html><head><meta charset="utf-8"></head><body><script>
  location.href = ')HTML") +
           to.toUtf8() + QByteArray("';\n</script></body></html>");
}

QString checkoutTitle(QDialog* dialog) {
    const auto* view = dialog ? dialog->findChild<QWebEngineView*>() : nullptr;
    return view ? view->title() : QString();
}
} // namespace

class TestCheckoutDialog : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<CustomersPage3> page;
    GetInfoForCustomerController* list = nullptr;

    void openWithTwoOrders() {
        LoginController* login = signInCustomer();
        QJsonObject user = login->user()->toJson().toJsonValue().toObject();
        user.insert("customer_key", "ck_1");
        login->user = User::fromJson(user);
        server.setReply(
            kCheckoutPaymentList, 200,
            customerListReply({customerOrder(7, "4", {{"regi_pay_type", "카드결제"}}),
                               customerOrder(12, "4", {{"regi_pay_type", "카드결제"}})}));
        Registry::instance().put<DatePickerController>();
        list = Registry::instance().put<GetInfoForCustomerController>();
        page = std::make_unique<CustomersPage3>(*list, *login);
        page->resize(1200, 800);
        page->show();
        QTRY_COMPARE(list->payments.paymentList.size(), 2);
        list->payments.setTicked("12", true);
        list->payments.setTicked("7", true);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }
    void cleanup() {
        page.reset();
        Registry::instance().clear();
        list = nullptr;
    }

    // The page's message closes the dialog; the ticks go and the list is fetched again, and the
    // checkout is no longer registered.
    void aMessageFromTheServersPageClosesTheCheckout() {
        server.setReply(kCheckoutPath,
                        FakeReply{200, kPostingPage, "text/html; charset=utf-8", {}});
        openWithTwoOrders();
        const int fetches = int(server.requestsTo(kCheckoutPaymentList).size());
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* pay = page->findChild<QPushButton*>(QStringLiteral("payButton"));
        pay->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(pay->hasFocus());
        QTest::keyClick(pay, Qt::Key_Space);
        QPointer<QDialog> dialog = page->checkoutDialog();
        QVERIFY(dialog);
        // The page under it dims, as under every other dialog.
        const auto* shadow = page->window()->findChild<PopupShadow*>();
        QVERIFY(shadow && shadow->dims() && shadow->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo(kCheckoutPath).isEmpty(), 20000);
        const RecordedRequest asked = server.requestsTo(kCheckoutPath).first();
        QCOMPARE(asked.query.queryItemValue("regiIdList", QUrl::FullyDecoded),
                 QStringLiteral(R"(["12","7"])"));
        QCOMPARE(asked.query.queryItemValue("customerKey"), QStringLiteral("ck_1"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, 20000);
        QVERIFY(list->payments.selectedPayments.isEmpty());
        QTRY_COMPARE(int(server.requestsTo(kCheckoutPaymentList).size()), fetches + 1);
        QVERIFY(!Registry::instance().isRegistered<WebViewController2>());
        // "결제하기" is off now: the keys go back to the rows paid for, in the page's window.
        QTRY_COMPARE(QApplication::activeWindow(), page.get());
        QWidget* ticks = page->tickColumn();
        QTRY_COMPARE(QApplication::focusWidget(), ticks);
    }

    // The checkout opens as high as the window, but within the screen: where the window is
    // larger than its screen (maximised, its borders past the screen's edges) the dialog's own
    // frame still fits.
    void theCheckoutOpensWithinTheScreen() {
        const QRect room(0, 0, 1280, 680);
        WindowPlacement::assumeFreeArea(room);
        openWithTwoOrders();
        page->pay();
        QPointer<QDialog> dialog = page->checkoutDialog();
        WindowPlacement::assumeFreeArea({});
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY2(dialog->frameGeometry().height() <= room.height(),
                 qPrintable(QString::number(dialog->frameGeometry().height())));
        dialog->close();
        QTRY_VERIFY(!dialog);
    }

    // A page of another origin that the checkout led to is not listened to; the close button
    // still closes the dialog.
    void aMessageFromAnotherOriginIsIgnored() {
        FakeServer other;
        QVERIFY(other.start());
        other.setReply("/page.html", FakeReply{200, kPostingPage, "text/html; charset=utf-8", {}});
        server.setReply(kCheckoutPath, FakeReply{200,
                                                 forwardingPage(other.baseUrl() + "/page.html"),
                                                 "text/html; charset=utf-8",
                                                 {}});
        openWithTwoOrders();
        page->pay();
        QPointer<QDialog> dialog = page->checkoutDialog();
        QTRY_COMPARE_WITH_TIMEOUT(checkoutTitle(dialog), QStringLiteral("posted"), 20000);
        QTest::qWait(300);
        QVERIFY(dialog && dialog->isVisible());
        LayoutCheck::screenshot(dialog, QStringLiteral("customer-checkout-page"));
        QCOMPARE(list->payments.selectedIds(), (QStringList{"12", "7"}));
        auto* close = dialog->findChild<QToolButton*>("checkoutClose");
        QVERIFY(close && close->isVisible());
        close->click();
        QTRY_VERIFY(!dialog);
        QVERIFY(list->payments.selectedPayments.isEmpty());
    }
};

DD_TEST(TestCheckoutDialog)
#include "tst_checkoutdialog.moc"
