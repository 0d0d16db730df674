#include "CustomerFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "platform/Config.h"
#include "platform/WebMessagePort.h"
#include "service/FailureMessage.h"

#include "customers/controller/CustomerPayments.h"
#include "customers/controller/PaymentDataSource.h"
#include "customers/controller/WebViewController2.h"

#include <QSignalSpy>

using namespace CustomerFixtures;

namespace {
// The checkout's web view: keeps the addresses it was asked to load.
class CheckoutPort : public WebMessagePort {
public:
    QList<QUrl> loaded;
    void load(const QUrl& url) override { loaded << url; }
    void postWebMessage(const QString&) override {}
    // Stays false even after loadFinished is emitted, so the page state seen in the tests has to
    // come from the signal.
    bool isLoaded() const override { return false; }
};

const QString kPaymentList = QStringLiteral("/order/getInfoForCustomerPaymentDesktop");

// Builds one row of the list reply. Amounts are strings, as the controller has to parse them, and
// every charge besides the fare starts at "0" so that a test names only what it changes.
QJsonObject unpaid(int id, const QString& pay, const QString& carNum,
                   const QJsonObject& extra = {}) {
    QJsonObject changes{{"regi_pay", pay},
                        {"regi_pay_plus", "0"},
                        {"regi_fuel", "0"},
                        {"regi_misc", "0"},
                        {"regi_rent", "0"},
                        {"regi_car_num", carNum},
                        {"regi_pay_type", "카드결제"}};
    // Inserting an existing key replaces its value, so extra wins over the defaults: {"regi_fuel",
    // "5000"} takes the place of the "0" above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        changes.insert(it.key(), it.value());
    return customerOrder(id, QStringLiteral("4"), changes);
}
} // namespace

class TestCustomerPayments : public ServerTestBase {
    Q_OBJECT

    GetInfoForCustomerController* list = nullptr;
    // Points to a member of *list, so it must not be used after the Registry lets go of that
    // controller.
    CustomerPayments* payments = nullptr;

    // Queues the reply before the request goes out, then waits for the result, which is true only
    // if the list was loaded. The four numbers are the user level, company, branch and user that
    // the request form carries.
    bool fetch(const QJsonArray& rows) {
        server.setReply(kPaymentList, 200, customerListReply(rows));
        return await(list->fetchPaymentData(1, 10, 11, 3));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        signInCustomer();
        Registry::instance().put<DatePickerController>();
        list = Registry::instance().put<GetInfoForCustomerController>();
        payments = &list->payments;
    }
    // Both pointers came out of the Registry, so they are reset along with its contents; init()
    // fills them again.
    void cleanup() {
        Registry::instance().clear();
        list = nullptr;
        payments = nullptr;
    }

    void theFetchAsksForTheUsersList() {
        QVERIFY(fetch({unpaid(7, "30000", "11가1111")}));
        const RecordedRequest r = server.requestsTo(kPaymentList).last();
        QCOMPARE(r.method, QByteArray("POST"));
        // Comparing lists of pairs checks the order of the form fields as well as their values.
        QCOMPARE(
            r.form(),
            (QList<QPair<QString, QString>>{
                {"user_level", "1"}, {"company_id", "10"}, {"branch_id", "11"}, {"user_id", "3"}}));
        QCOMPARE(customerIds(payments->paymentList.value()), QList<int>{7});
        QCOMPARE(payments->paymentDataSource().rowCount(), 1);
        QVERIFY(!payments->paymentLoading());
    }

    // Orders paid or cancelled meanwhile leave the list; their ticks must not be charged again.
    void ticksOfOrdersNoLongerListedAreDropped() {
        QVERIFY(fetch({unpaid(7, "30000", "11가1111"), unpaid(12, "25000", "22나2222"),
                       unpaid(40, "10000", "33다3333")}));
        payments->setTicked("40", true);
        payments->setTicked("7", true);
        payments->setTicked("12", true);
        QVERIFY(payments->allPaymentsSelected());
        // Order 40 is gone and order 12 now costs 26000 instead of 25000. The supply must become
        // 30000 + 26000 = 56000; amounts kept from the first fetch would give 55000.
        QVERIFY(fetch({unpaid(7, "30000", "11가1111"), unpaid(12, "26000", "22나2222")}));
        QCOMPARE(payments->selectedIds(), (QStringList{"7", "12"}));
        // The order as now listed is what is charged.
        QCOMPARE(payments->amounts().supply, 56000);
        // Both remaining rows are ticked, so the header stays ticked although one tick was
        // dropped.
        QVERIFY(payments->allPaymentsSelected());
        QVERIFY(fetch({}));
        QVERIFY(payments->selectedPayments.isEmpty());
        // With no rows there is no unticked one either, yet an empty list must not count as fully
        // selected.
        QVERIFY(!payments->allPaymentsSelected());
    }

    void tickingEveryRowTicksTheHeader() {
        QVERIFY(fetch({unpaid(7, "30000", "11가1111"), unpaid(12, "25000", "22나2222")}));
        payments->setTicked("7", true);
        QVERIFY(!payments->allPaymentsSelected());
        payments->setTicked("12", true);
        QVERIFY(payments->allPaymentsSelected());
        payments->setTicked("7", false);
        QVERIFY(!payments->allPaymentsSelected());
        QCOMPARE(payments->selectedIds(), QStringList{"12"});
        // Order 12 is still ticked here. Selecting all must not list it twice, and the ids come
        // out in list order, 7 before 12.
        payments->selectAllRows();
        QCOMPARE(payments->selectedIds(), (QStringList{"7", "12"}));
        payments->deselectAllRows();
        QVERIFY(payments->selectedPayments.isEmpty());
    }

    // Amounts are wrapped in qint64() because QTest checks each value against the exact type of
    // its column. In the first row the supply is 30000 + 25000 = 55000, the VAT a tenth of it,
    // 5500, and the total 60500. The order name takes the first order's car number and the count
    // of the others, 2 - 1 = 1.
    void amountsOfTheTickedOrders_data() {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QStringList>("fares");
        QTest::addColumn<qint64>("supply");
        QTest::addColumn<qint64>("vat");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("orderName");
        // The fuel of the first order shows in its line and its fare cell, not in the supply.
        QTest::newRow("two orders")
            << QJsonArray{unpaid(7, "30000", "11가1111", {{"regi_fuel", "5000"}}),
                          unpaid(12, "25000", "22나2222")}
            << QStringList{"35,000", "25,000"} << qint64(55000) << qint64(5500) << qint64(60500)
            << QStringLiteral("차량번호 11가1111 외 1건");
        // A tenth of 12345 is 1234.5, which becomes 1235, and 12345 + 1235 = 13580.
        QTest::newRow("a half won rounds up")
            << QJsonArray{unpaid(7, "12345", "11가1111")} << QStringList{"12,345"} << qint64(12345)
            << qint64(1235) << qint64(13580) << QStringLiteral("차량번호 11가1111 외 0건");
        // The empty fare adds 0, so the cell shows just the 700 of the other charge, while the
        // supply, which leaves that charge out, stays 0.
        QTest::newRow("an unreadable fare counts as nothing")
            << QJsonArray{unpaid(7, "", "11가1111", {{"regi_misc", "700"}})} << QStringList{"700"}
            << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("차량번호 11가1111 외 0건");
    }
    void amountsOfTheTickedOrders() {
        QFETCH(QJsonArray, rows);
        QFETCH(QStringList, fares);
        QFETCH(qint64, supply);
        QFETCH(qint64, vat);
        QFETCH(qint64, total);
        QFETCH(QString, orderName);
        QVERIFY(fetch(rows));
        payments->selectAllRows();
        QStringList shown;
        PaymentDataSource& source = payments->paymentDataSource();
        // The column is looked up by its header text, so moving columns does not break the test.
        for (int row = 0; row < source.rowCount(); ++row)
            shown << source.cellText(row, source.columnOf(QStringLiteral("요금")));
        QCOMPARE(shown, fares);
        const PaymentAmounts a = payments->amounts();
        QCOMPARE(a.supply, supply);
        QCOMPARE(a.vat, vat);
        QCOMPARE(a.total, total);
        QCOMPARE(a.orderName, orderName);
    }

    // A refusal can arrive with status 500 or with status 200 and success false; when the body has
    // a message, the expected reason includes it. kClosed stands for a connection that fails, so
    // that row has no body.
    void aFailedFetchEndsTheLoadingState_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("server error")
            << 500 << QByteArray("{}") << FailureMessage::reason(FailureKind::Refused);
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"한도 초과"})")
                                 << FailureMessage::reason(FailureKind::Refused, u"한도 초과"_qs);
        QTest::newRow("unreadable")
            << 200 << QByteArray("not json") << FailureMessage::reason(FailureKind::Unreadable);
        QTest::newRow("server down")
            << int(kClosed) << QByteArray() << FailureMessage::reason(FailureKind::NoConnection);
    }
    void aFailedFetchEndsTheLoadingState() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        // A good fetch and a tick come first, so that the failure has something it could wrongly
        // wipe out.
        QVERIFY(fetch({unpaid(7, "30000", "11가1111")}));
        payments->setTicked("7", true);
        // Saved before route() and put back before the last fetch, which must reach the test
        // server again.
        const QString apiHost = Config::value(QStringLiteral("API_HOST"));
        route(kPaymentList, status, body);
        QVERIFY(!await(list->fetchPaymentData(1, 10, 11, 3)));
        QVERIFY(!payments->paymentLoading());
        QCOMPARE(payments->paymentFailure(), reason);
        Config::setValue(QStringLiteral("API_HOST"), apiHost);
        // What was listed and ticked stays.
        QCOMPARE(customerIds(payments->paymentList.value()), QList<int>{7});
        QCOMPARE(payments->selectedIds(), QStringList{"7"});
        // A later success must also clear the failure text.
        QVERIFY(fetch({unpaid(7, "30000", "11가1111")}));
        QCOMPARE(payments->paymentFailure(), QString());
    }

    // The checkout loads its address once registered; a page that cannot be loaded says so, and
    // any message the port passes on ends the checkout.
    void theCheckoutLoadsAndEnds_data() {
        QTest::addColumn<bool>("loads");
        QTest::newRow("loaded") << true;
        QTest::newRow("load failed") << false;
    }
    void theCheckoutLoadsAndEnds() {
        QFETCH(bool, loads);
        auto port = std::make_unique<CheckoutPort>();
        // Ownership of the port moves to the controller below, so a plain pointer is kept to emit
        // its signals and read what it loaded.
        CheckoutPort* web = port.get();
        WebViewController2::Checkout c{13200, QStringLiteral("차량번호 1 외 0건"), {}, {}, {},
                                       {"7"}};
        auto* checkout = Registry::instance().put<WebViewController2>(
            std::make_unique<WebViewController2>(std::move(port), c));
        // Exactly one address has been loaded by now, without any further call.
        QCOMPARE(web->loaded, QList<QUrl>{WebViewController2::checkoutUrl(c)});
        // Until the port reports back, the page is neither loaded nor failed.
        QVERIFY(!checkout->pageLoaded() && !checkout->loadFailed());
        // A spy counts only what is emitted after it is created, so it has to exist before the
        // port's signals.
        QSignalSpy finished(checkout, &WebViewController2::finished);
        Q_EMIT web->loadFinished(loads);
        QCOMPARE(checkout->pageLoaded(), loads);
        QCOMPARE(checkout->loadFailed(), !loads);
        // The end of loading, even a failed one, does not finish the checkout; only the message
        // below does, in both rows.
        QCOMPARE(finished.count(), 0);
        Q_EMIT web->webMessageReceived(QStringLiteral(R"({"status":"paid"})"));
        QCOMPARE(finished.count(), 1);
    }

    // Expected queries are spelled out in full. Blanks become "+", Korean letters become
    // percent-encoded UTF-8, and "-", ".", "_" and "~" stay as they are. The ids travel as a JSON
    // array of strings, so 7, 12 and 40 are sent as ["7","12","40"] with brackets, quotes and
    // commas encoded.
    void theCheckoutQuery_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("orderName");
        QTest::addColumn<QString>("customerKey");
        QTest::addColumn<QString>("customerName");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("query");
        QTest::newRow("Korean text and blanks")
            << qint64(60500) << QStringLiteral("차량번호 12가3456 외 2건")
            << QStringLiteral("ck_A1-b.c_~") << QStringLiteral("박 고객")
            << QStringLiteral("010-3333-3333") << QStringList{"7", "12", "40"}
            << QStringLiteral("amount=60500"
                              "&orderName=%EC%B0%A8%EB%9F%89%EB%B2%88%ED%98%B8+12%EA%B0%803456+%EC%"
                              "99%B8+2%EA%B1%B4"
                              "&customerKey=ck_A1-b.c_~&customerName=%EB%B0%95+%EA%B3%A0%EA%B0%9D"
                              "&customerMobilePhone=010-3333-3333"
                              "&regiIdList=%5B%227%22%2C%2212%22%2C%2240%22%5D");
        // The "&" and "=" inside the order name must be encoded, or they would split the query. An
        // empty value drops its "=" too, for the name as well as the key.
        QTest::newRow("an empty customer key is a bare key")
            << qint64(13580) << QStringLiteral("a&b=c") << QString() << QString()
            << QStringLiteral("01033333333") << QStringList{"7"}
            << QStringLiteral("amount=13580&orderName=a%26b%3Dc&customerKey&customerName"
                              "&customerMobilePhone=01033333333&regiIdList=%5B%227%22%5D");
    }
    void theCheckoutQuery() {
        QFETCH(qint64, amount);
        QFETCH(QString, orderName);
        QFETCH(QString, customerKey);
        QFETCH(QString, customerName);
        QFETCH(QString, phone);
        QFETCH(QStringList, ids);
        QFETCH(QString, query);
        WebViewController2::Checkout c{amount, orderName, customerKey, customerName, phone, ids};
        QCOMPARE(WebViewController2::checkoutQuery(c), query);
        const QUrl url = WebViewController2::checkoutUrl(c);
        QCOMPARE(url.path(), QStringLiteral("/toss_payments/checkout"));
        // Checks the encoded form of the whole address, since putting the query into a QUrl must
        // neither decode it nor encode it twice.
        QCOMPARE(QString::fromLatin1(url.toEncoded()).section(u'?', 1), query);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code is included below,
// after the full class.
DD_TEST(TestCustomerPayments)
#include "tst_customerpayments.moc"
