/*
 * Runs GetPricing::getPricing against a local test server and checks the fares it writes, the
 * outcome it returns and the requests it sends. A table-driven test first loads canned replies for
 * three endpoints, then waits for the call and compares both fares and the order of the paths
 * asked with the row's columns. Two further tests start from known fares and require them to
 * survive a bad reply, a server error, an unknown service type or an unreachable host. The fares
 * are passed by address, so the tests read results from their own variables once the wait is over.
 */
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/GetPricing.h"

using namespace ProviderReplies;

namespace {
// The bare word noData selects a refusal body. With JSON quotes around it, the same word does not
// match and travels as the price inside a normal reply, so the two forms exercise different
// branches.
QByteArray regionalReply(const QByteArray& price) {
    return price == "noData" ? QByteArray("{\"success\":false}") : regionalPriceReply(price);
}
} // namespace

class TestGetPricing : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failed check here stops them from running
    // without a server.
    void initTestCase() { QVERIFY(startServer()); }
    // Qt Test calls init() before each data row as well as each plain test, which the comparison
    // of asked paths relies on: requests from an earlier row would lengthen the list.
    void init() { resetServer(); }

    // Replies: the distance fare, the regional customer fare, the regional driver fare
    // ("noData" makes the regional service refuse).
    void faresByServiceAndBranch_data() {
        QTest::addColumn<QString>("serviceType");
        QTest::addColumn<QString>("branchType");
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<QByteArray>("distanceFare");
        QTest::addColumn<QByteArray>("regionalFare");
        QTest::addColumn<QByteArray>("driverFare");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("driverPay");
        QTest::addColumn<QStringList>("asked");
        // The order inside each list matters, because the test compares whole lists: the customer
        // fare is asked first, the driver fare second.
        const QStringList info{kPriceInfo}, regional{kRegional, kRegionalDriver},
            infoDriver{kPriceInfo, kRegionalDriver};
        QTest::newRow("delivery contract") << "차량탁송"
                                           << "계약업체" << false << QByteArray("\"30000\"")
                                           << QByteArray() << QByteArray("\"20000\"") << "30000"
                                           << "20000" << infoDriver;
        // A round trip takes three quarters of each regional fare and rounds to a whole number:
        // 20000 gives 15000, and 10001 gives 7500.75, so 7501.
        QTest::newRow("delivery regional round trip")
            << "차량탁송"
            << "일반업체" << true << QByteArray() << QByteArray("\"20000\"")
            << QByteArray("\"10001\"") << "15000"
            << "7501" << regional;
        QTest::newRow("delivery without regional fare")
            << "차량탁송"
            << "일반계약" << false << QByteArray() << QByteArray("noData") << QByteArray("\"9000\"")
            << "0"
            << "9000" << regional;
        // The marker "noData" in a successful answer is no regional fare either, on both paths.
        QTest::newRow("delivery regional fare answered noData")
            << "차량탁송"
            << "일반업체" << false << QByteArray() << QByteArray("\"noData\"")
            << QByteArray("\"9000\"") << "0"
            << "9000" << regional;
        // A missing driver fare becomes 0 while the customer fare still gets the round trip rate,
        // 20000 to 15000.
        QTest::newRow("delivery driver fare answered noData")
            << "차량탁송"
            << "일반업체" << true << QByteArray() << QByteArray("\"20000\"")
            << QByteArray("\"noData\"") << "15000"
            << "0" << regional;
        QTest::newRow("contract delivery driver fare answered noData")
            << "차량탁송"
            << "계약업체" << false << QByteArray("\"30000\"") << QByteArray()
            << QByteArray("\"noData\"") << "30000"
            << "0" << infoDriver;
        QTest::newRow("designated ignores round trip")
            << "대리운전"
            << "일반업체" << true << QByteArray("\"25000\"") << QByteArray() << QByteArray()
            << "25000"
            << "0" << info;
        // A fractional price is accepted and a half rounds up: 18000.5 gives 18001.
        QTest::newRow("self-drive") << "셀프카"
                                    << "계약업체" << false << QByteArray("\"18000.5\"")
                                    << QByteArray() << QByteArray() << "18001"
                                    << "0" << info;
        // No request is expected, yet both fares must change from their starting 1 to 0.
        QTest::newRow("day driver asks nothing")
            << "일일기사"
            << "계약업체" << true << QByteArray() << QByteArray() << QByteArray() << "0"
            << "0" << QStringList();
    }
    void faresByServiceAndBranch() {
        QFETCH(QString, serviceType);
        QFETCH(QString, branchType);
        QFETCH(bool, roundTrip);
        QFETCH(QByteArray, distanceFare);
        QFETCH(QByteArray, regionalFare);
        QFETCH(QByteArray, driverFare);
        QFETCH(QStringList, asked);
        server.setReply(kPriceInfo, 200, priceInfoReply(distanceFare));
        server.setReply(kRegional, 200, regionalReply(regionalFare));
        server.setReply(kRegionalDriver, 200, regionalReply(driverFare));
        // Both fares start at 1, a value no row expects, so a fare left unwritten fails the
        // comparison.
        Rx<QString> pay(QStringLiteral("1")), driverPay(QStringLiteral("1")), box, driverBox;
        PricingInput in{QStringLiteral("7"),
                        branchType,
                        23,
                        serviceType,
                        roundTrip,
                        QStringLiteral("서울"),
                        QStringLiteral("강남구"),
                        QStringLiteral("역삼동"),
                        QString(),
                        QStringLiteral("경기"),
                        QStringLiteral("성남시"),
                        QStringLiteral("정자동"),
                        QString()};
        const auto outcome = await(GetPricing::getPricing(in, &pay, &driverPay, &box, &driverBox));
        // QTEST reads the expected value straight from the named column, so pay, driverPay and
        // asked need no separate local for it.
        QTEST(pay(), "pay");
        QTEST(driverPay(), "driverPay");
        QCOMPARE(box(), pay());
        QCOMPARE(driverBox(), driverPay());
        // Only the customer's regional fare decides this outcome. A driver fare answered noData
        // still counts as Priced, with 0 as the driver's pay.
        const bool noRegionalFare = regionalFare == "noData" || regionalFare == "\"noData\"";
        QCOMPARE(outcome, noRegionalFare ? GetPricing::Outcome::PricedWithoutRegionalFare
                                         : GetPricing::Outcome::Priced);
        QStringList paths;
        for (const RecordedRequest& r : server.requests())
            paths << r.path;
        QTEST(paths, "asked");
        if (paths.contains(kPriceInfo)) {
            const RecordedRequest r = server.requestsTo(kPriceInfo).first();
            QCOMPARE(r.formValue(QStringLiteral("distance")), QStringLiteral("23"));
        }
        // Eight form fields are required even though the last part of each address in the input is
        // empty.
        if (paths.contains(kRegional))
            QCOMPARE(server.requestsTo(kRegional).first().form().size(), 8);
    }

    // Any failure leaves both fares as they were.
    void failuresKeepTheFares_data() {
        QTest::addColumn<QString>("serviceType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("price");
        // The bytes go into the reply as raw JSON, so 25000 without inner quotes is a number and
        // must fail, while the quoted form is accepted elsewhere.
        QTest::newRow("price as number") << "대리운전" << 200 << QByteArray("25000");
        QTest::newRow("price not a number") << "대리운전" << 200 << QByteArray("\"abc\"");
        QTest::newRow("server error") << "셀프카" << 500 << QByteArray("\"25000\"");
        QTest::newRow("unknown service type") << "" << 200 << QByteArray("\"25000\"");
        // The first request succeeds with 25000 and the second fails. The customer fare must still
        // stay at 11000, so it may not be written before the driver fare is known.
        QTest::newRow("driver fare fails") << "차량탁송" << 200 << QByteArray("\"25000\"");
    }
    void failuresKeepTheFares() {
        QFETCH(QString, serviceType);
        QFETCH(int, status);
        QFETCH(QByteArray, price);
        server.setReply(kPriceInfo, status, priceInfoReply(price));
        // Set for all rows, but it matters only to the delivery row, since the other service types
        // do not ask for a driver fare.
        server.setReply(kRegionalDriver, 500, QByteArray("{}"));
        Rx<QString> pay(QStringLiteral("11000")), driverPay(QStringLiteral("9000"));
        PricingInput in;
        in.serviceType = serviceType;
        // This branch type sends a delivery to the distance fare endpoint, the one given a reply
        // above, instead of the regional one.
        in.branchType = QStringLiteral("계약업체");
        const auto outcome = await(GetPricing::getPricing(in, &pay, &driverPay));
        QCOMPARE(outcome, GetPricing::Outcome::Failed);
        QCOMPARE(pay(), QStringLiteral("11000"));
        QCOMPARE(driverPay(), QStringLiteral("9000"));
    }

    void aClosedPortKeepsTheFares() {
        // The host is changed inside the test, after init() has run, so that the call itself meets
        // a refused connection.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        Rx<QString> pay(QStringLiteral("5")), driverPay(QStringLiteral("6"));
        PricingInput in;
        in.serviceType = QStringLiteral("대리운전");
        QCOMPARE(await(GetPricing::getPricing(in, &pay, &driverPay)), GetPricing::Outcome::Failed);
        QCOMPARE(pay(), QStringLiteral("5"));
    }
};

// The moc output included below must follow the complete class, because Q_OBJECT is used in a
// source file here and not in a header.
DD_TEST(TestGetPricing)
#include "tst_getpricing.moc"
