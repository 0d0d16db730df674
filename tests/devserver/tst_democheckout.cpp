#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/controller/WebViewController2.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Http.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <vector>

// The demo customer's card payments: the orders awaiting payment, the stand-in checkout page,
// and its pay button, after which the paid orders leave the list.
class TestDemoCheckout : public DemoServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startDemo());
        configureForDemo(server.baseUrl());
    }
    void init() { configureForDemo(server.baseUrl()); }
    void cleanup() { Registry::instance().clear(); }

    void paidOrdersLeaveTheList() {
        Registry::instance().put<DatePickerController>();
        auto* list = Registry::instance().put<GetInfoForCustomerController>();
        // The demo customer 박고객: company 10, branch 11, user 3.
        QVERIFY(await(list->fetchPaymentData(1, 10, 11, 3)));
        const QList<InfoListForCustomer> unpaid = list->payments.paymentList.value();
        QVERIFY2(unpaid.size() >= 2, "the demo customer has orders to pay by card");
        for (const InfoListForCustomer& o : unpaid) {
            QCOMPARE(o.regi_pay_type, QStringLiteral("카드결제"));
            QVERIFY(o.regi_level != QStringLiteral("5"));
        }
        list->payments.setTicked(unpaid.at(0).regi_id, true);
        list->payments.setTicked(unpaid.at(1).regi_id, true);

        // The checkout page the program opens shows what it was given; its pay button posts the
        // ids to the confirmation, which this test stands in for.
        WebViewController2::Checkout checkout;
        checkout.amount = list->payments.amounts().total;
        checkout.orderName = list->payments.amounts().orderName;
        checkout.regiIdList = list->payments.selectedIds();
        const HttpResponse page = await(Http::get(WebViewController2::checkoutUrl(checkout)));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("window.chrome.webview.postMessage"));
        QJsonArray ids;
        for (const QString& id : checkout.regiIdList)
            ids.append(id);
        const HttpResponse paid = await(Http::postJson(
            QUrl(server.baseUrl() + QStringLiteral("/toss_payments/confirm")),
            QJsonDocument(QJsonObject{{"regiIdList", ids}}).toJson(QJsonDocument::Compact)));
        QCOMPARE(QJsonDocument::fromJson(paid.body).object().value("success").toBool(), true);

        QVERIFY(await(list->fetchPaymentData(1, 10, 11, 3)));
        QCOMPARE(list->payments.paymentList.size(), unpaid.size() - 2);
        QVERIFY(list->payments.selectedPayments.isEmpty());
    }

    // Quick presses on the checkout's pay button confirm the payment once; the presses after
    // the first are refused and pay nothing more.
    void aPaymentIsConfirmedOnce() {
        Registry::instance().put<DatePickerController>();
        auto* list = Registry::instance().put<GetInfoForCustomerController>();
        QVERIFY(await(list->fetchPaymentData(1, 10, 11, 3)));
        const QList<InfoListForCustomer> unpaid = list->payments.paymentList.value();
        QVERIFY(!unpaid.isEmpty());
        const QString id = unpaid.at(0).regi_id;
        const QUrl confirm(server.baseUrl() + QStringLiteral("/toss_payments/confirm"));
        const QByteArray body = QJsonDocument(QJsonObject{{"regiIdList", QJsonArray{id}}})
                                    .toJson(QJsonDocument::Compact);
        // All three on their way before the first is answered.
        std::vector<QCoro::Task<HttpResponse>> presses;
        for (int i = 0; i < 3; ++i)
            presses.push_back(Http::postJson(confirm, body));
        int confirmed = 0;
        QStringList refusals;
        for (QCoro::Task<HttpResponse>& press : presses) {
            const QJsonObject reply =
                QJsonDocument::fromJson(await(std::move(press)).body).object();
            if (reply.value("success").toBool())
                ++confirmed;
            else
                refusals << reply.value("message").toString();
        }
        QCOMPARE(confirmed, 1);
        QCOMPARE(refusals, QStringList(2, QStringLiteral("이미 결제된 접수입니다.")));

        QVERIFY(await(list->fetchPaymentData(1, 10, 11, 3)));
        QCOMPARE(list->payments.paymentList.size(), unpaid.size() - 1);
    }
};

DD_TEST(TestDemoCheckout)
#include "tst_democheckout.moc"
