/*
 * Checks how one save on the fare tab stores a customer and a driver section fare and then updates
 * the edited order. OrderSectionFares works on three controllers owned by the test: prepare copies
 * the order's regions into both fare tables, save sends one request per table, and the order takes
 * the customer price once both halves are stored. Prices must be set after prepare, which empties
 * them. The tests script the two add paths separately, so that one half can fail while the other
 * succeeds.
 */
#include "OrderFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/GetRegionalPayForDriverController.h"
#include "employees/controller/OrderSectionFares.h"
#include "employees/controller/UpdateInfoController.h"

namespace {
const QString kCustomerAdd = QStringLiteral("/price/addRegionalPay");
const QString kDriverAdd = QStringLiteral("/price/addRegionalPayForDriver");
const QByteArray kStored = R"({"success":true})";
} // namespace

// The customer and driver section fares the fare tab adds for the edited order's regions.
class TestOrderSectionFares : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<UpdateInfoController> order;
    std::unique_ptr<GetRegionalPayController> customer;
    std::unique_ptr<GetRegionalPayForDriverController> driver;
    // Built on references to the three controllers above, so it is declared last and destroyed
    // first.
    std::unique_ptr<OrderSectionFares> fares;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // Scripted before initData, so a request to this path gets an error and adds nothing to
        // the fixture's order.
        server.setReply(QStringLiteral("/order/getAdditionalInfo"), 500, QByteArray());
        order = std::make_unique<UpdateInfoController>();
        // The fixture's order carries the values later tests compare with: a fare of 35000, a
        // driver's fare of 28000 and the route from 역삼동 823 to 정자동 1.
        order->initData(GetInfo::fromJson(OrderFixtures::order()));
        customer = std::make_unique<GetRegionalPayController>();
        driver = std::make_unique<GetRegionalPayForDriverController>();
        fares = std::make_unique<OrderSectionFares>(*order, *customer, *driver);
    }
    void cleanup() {
        // Runs the event loop briefly so that replies still under way arrive while the controllers
        // exist. After that fares goes first, before the controllers it refers to.
        QTest::qWait(20);
        fares.reset();
        customer.reset();
        driver.reset();
        order.reset();
    }

    // Opening takes the order's regions into both tables and empties both prices, an earlier
    // attempt's too; a cleared region is cleared in both.
    void prepareAndClear() {
        // Leftovers from an earlier attempt, one in each table, which prepare has to replace.
        customer->price.set(QStringLiteral("1000"));
        driver->startUpperAddrName.set(QStringLiteral("부산"));
        fares->prepare();
        // The two pointers have different types, so the list names the common base; a plain braced
        // list would not compile here.
        for (RegionalPayControllerBase* table :
             std::initializer_list<RegionalPayControllerBase*>{customer.get(), driver.get()}) {
            QCOMPARE(table->startUpperAddrName(), QStringLiteral("서울"));
            QCOMPARE(table->startDetailAddrName(), QStringLiteral("823"));
            QCOMPARE(table->endMiddleAddrName(), QStringLiteral("성남시 분당구"));
            QCOMPARE(table->price(), QString());
        }
        // false picks the end of the route and part 2 its lower name, which goes from both tables
        // at once.
        fares->clearPart(false, 2);
        fares->clearPart(true, 7); // no such part: nothing
        QCOMPARE(customer->endLowerAddrName(), QString());
        QCOMPARE(driver->endLowerAddrName(), QString());
        // The start of the route keeps its detail, so neither call touched the other side.
        QCOMPARE(driver->startDetailAddrName(), QStringLiteral("823"));
    }

    // What each store answers, what the save comes to and the order's fare after it.
    void saveOutcomes_data() {
        QTest::addColumn<QByteArray>("customerReply");
        QTest::addColumn<QByteArray>("driverReply");
        QTest::addColumn<bool>("abandoned");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pay");
        // The server's message is appended to the failure text, so the user reads the reason 중복
        // 구간.
        const QByteArray refused = R"({"success":false,"message":"중복 구간"})";
        // With both halves stored the order's fare goes from 35000 to 47000; in the other rows it
        // stays at 35000.
        QTest::newRow("both stored") << kStored << kStored << false << "정보저장 성공"
                                     << "요금정보가 성공적으로 저장되었습니다."
                                     << "47000";
        QTest::newRow("the customer's refused: the driver's still goes")
            << refused << kStored << false << "정보저장 실패"
            << "에러메세지: 서버가 요청을 거절했습니다: 중복 구간"
            << "35000";
        QTest::newRow("the driver's refused") << kStored << refused << false << "정보저장 실패"
                                              << "에러메세지: 서버가 요청을 거절했습니다: 중복 구간"
                                              << "35000";
        // The empty reply makes the test answer with status 500. There is no server message to
        // append, so the text ends after the general sentence.
        QTest::newRow("the customer's server fails")
            << QByteArray() << kStored << false << "정보저장 실패"
            << "에러메세지: 서버가 요청을 거절했습니다."
            << "35000";
        // Both halves are stored, but the closed dialog gets an outcome without title or text, and
        // the order keeps its fare.
        QTest::newRow("dialog closed meanwhile")
            << kStored << kStored << true << QString() << QString() << "35000";
    }
    void saveOutcomes() {
        QFETCH(QByteArray, customerReply);
        QFETCH(QByteArray, driverReply);
        QFETCH(bool, abandoned);
        server.setReply(kCustomerAdd, customerReply.isEmpty() ? 500 : 200, customerReply);
        server.setReply(kDriverAdd, 200, driverReply);
        fares->prepare();
        customer->price.set(QStringLiteral("47000"));
        driver->price.set(QStringLiteral("30000"));
        // Not awaited yet, so that the second press and the abandon below meet a save that is
        // still running.
        auto saving = fares->save();
        QVERIFY(fares->isSaving());
        QVERIFY(await(fares->save()).isIgnored()); // a second press sends nothing
        if (abandoned)
            fares->abandon();
        const ActionOutcome outcome = await(std::move(saving));
        QVERIFY(!fares->isSaving());
        QTEST(outcome.title, "title");
        QTEST(outcome.text, "text");
        QTEST(order->pay(), "pay");
        // The driver price goes to the fare table alone; the order's own driver fare stays at
        // 28000 even after a full success.
        QCOMPARE(order->payForDriver(), QStringLiteral("28000"));
        // One request per half in each row: a refused customer half does not hold back the
        // driver's, and abandoning does not call off either.
        QCOMPARE(server.requestsTo(kCustomerAdd).size(), 1);
        QCOMPARE(server.requestsTo(kDriverAdd).size(), 1);
        QCOMPARE(server.requestsTo(kDriverAdd).first().formValue(QStringLiteral("price")),
                 QStringLiteral("30000"));
        // The edit field shows the new fare with a thousands separator, while pay holds the bare
        // digits.
        if (outcome.isDone())
            QCOMPARE(order->payController(), QStringLiteral("47,000"));
    }

    // A half stored is not stored twice: the retry after the driver's was refused sends only
    // the driver's, and the order then takes the customer price.
    void aRetrySendsOnlyTheHalfNotStored() {
        server.setReply(kCustomerAdd, 200, kStored);
        server.setReply(kDriverAdd, 200, R"({"success":false,"message":"중복 구간"})");
        fares->prepare();
        customer->price.set(QStringLiteral("47000"));
        driver->price.set(QStringLiteral("30000"));
        QVERIFY(await(fares->save()).isFailed());
        // Replaces the refusal for the second attempt; the regions and prices in both tables stay
        // as they were.
        server.setReply(kDriverAdd, 200, kStored);
        const ActionOutcome retried = await(fares->save());
        QCOMPARE(retried.title, QStringLiteral("정보저장 성공"));
        QCOMPARE(server.requestsTo(kCustomerAdd).size(), 1);
        QCOMPARE(server.requestsTo(kDriverAdd).size(), 2);
        // The customer half was stored in the first attempt, but its price reaches the order only
        // now, when the driver's half is stored too.
        QCOMPARE(order->pay(), QStringLiteral("47000"));
    }

    // A half whose answer was lost is told as unknown and remembered on its table's add path:
    // a second copy of it is asked about first, naming it, and the table's next load settles it.
    void aLostHalfIsRememberedOnItsTablesPath() {
        // A 502 leaves open whether the fare was stored, so it is told as unknown. The 500 in
        // saveOutcomes counts as a refusal instead.
        server.setReply(kCustomerAdd, 502, QByteArray());
        server.setReply(kDriverAdd, 200, kStored);
        fares->prepare();
        customer->price.set(QStringLiteral("47000"));
        driver->price.set(QStringLiteral("30000"));
        const ActionOutcome outcome = await(fares->save());
        QCOMPARE(outcome.title, QStringLiteral("구간요금 저장 확인 필요"));
        QVERIFY(outcome.unknown);
        // An unknown half is not a stored one, so the order keeps 35000.
        QCOMPARE(order->pay(), QStringLiteral("35000"));
        // The key is built from what the form holds now. Regions and price are still those just
        // sent, so it matches the remembered fare and a question comes back; without a match there
        // would be none.
        const std::optional<QString> asked =
            customer->adding.repeatQuestion(customer->newFareKey());
        QVERIFY(asked);
        QCOMPARE(*asked, QStringLiteral("앞서 저장한 구간요금(서울 강남구 역삼동 823 → 경기 성남시 "
                                        "분당구 정자동 1, 47,000원)의 응답을 받지 못해 서버에 "
                                        "등록되었을 수 있습니다. 지역 요금 목록에서 확인하지 "
                                        "않았다면 두 번 등록될 수 있습니다."));
        // The driver's half was answered, so its table has nothing to ask about: the doubt is kept
        // per table.
        QVERIFY(!driver->adding.isUnclear());
    }

    void bothPricesAreRequired_data() {
        QTest::addColumn<QString>("customerPrice");
        QTest::addColumn<QString>("driverPrice");
        QTest::newRow("no customer price") << QString() << "30000";
        QTest::newRow("no driver price") << "47000" << QString();
    }
    void bothPricesAreRequired() {
        QFETCH(QString, customerPrice);
        QFETCH(QString, driverPrice);
        fares->prepare();
        customer->price.set(customerPrice);
        driver->price.set(driverPrice);
        const ActionOutcome outcome = await(fares->save());
        // The check covers both prices before anything is sent, so a single missing one cannot
        // leave half a fare stored.
        QCOMPARE(outcome.title, QStringLiteral("정보를 입력해 주세요."));
        QVERIFY(server.requestsTo(kCustomerAdd).isEmpty());
        QVERIFY(server.requestsTo(kDriverAdd).isEmpty());
    }
};

DD_TEST(TestOrderSectionFares)
#include "tst_ordersectionfares.moc"
