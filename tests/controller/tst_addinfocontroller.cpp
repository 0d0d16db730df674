/*
 * Tests AddInfoController, the order form, against a local fake server. A test usually makes a
 * controller, fills the form with fillOrder, scripts the server's replies, awaits one action and
 * then checks both the form's values and the requests recorded. The cases follow an order's life:
 * defaults and resets, prefill from a customer, measuring and pricing the route, sending the
 * order, and finding out what became of one whose answer was lost. Tests about timing hold a reply
 * back, change or destroy the form, and then release it.
 */
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "model/DateTimeUtils.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/OrderFormRules.h"
#include "service/FailureMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace OrderPaths;
using namespace ProviderReplies;

namespace {
const QString kHasAdditional = QStringLiteral("/companies/checkHasAdditionalInfo");
const QString kNewCustomer = QStringLiteral("/users/addNewCustomer");

// A moment on one fixed day, so that expected dates can be written as literals. The day follows a
// 29 February, which the month-end case below makes use of.
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2024, 3, 1), QTime(hour, minute));
}

// Runs onInit() before handing the controller out, so every test starts from an initialised form.
// The unique_ptr lets a test destroy the form while a request is still running.
std::unique_ptr<AddInfoController> makeController() {
    auto c = std::make_unique<AddInfoController>();
    c->onInit();
    return c;
}

// Latitude and longitude are passed as text and may be empty, which is how the tests make a
// stopover that has no usable coordinates. The region names are the same for every row.
std::shared_ptr<StopoverModel> stopoverRow(const QString& address, const QString& lat,
                                           const QString& lng) {
    auto row = std::make_shared<StopoverModel>();
    row->address.set(address);
    row->lat.set(lat);
    row->lng.set(lng);
    row->upperAddrName.set(QStringLiteral("서울"));
    row->middleAddrName.set(QStringLiteral("중구"));
    row->lowerAddrName.set(QStringLiteral("명동"));
    return row;
}

// An order ready to be sent: both ends with coordinates, 12 km, fares shown with separators and
// phones with hyphens, as the form's boxes leave them.
void fillOrder(AddInfoController& c) {
    c.date.set(QStringLiteral("2024-03-01"));
    c.requesterId.set(QStringLiteral("31"));
    // This type lays the route out with stopovers, so swapping the ends measures through the
    // waypoints service. Tests that need the plain driving route set another type after the fill.
    c.serviceType.set(QStringLiteral("대리운전"));
    c.carType.set(QStringLiteral("소나타"));
    c.carNum.set(QStringLiteral("12가3456"));
    c.reserveTime.set(QStringLiteral("14:30"));
    c.departAddress.set(QStringLiteral("서울 강남구 역삼동 1"));
    c.departLat.set(QStringLiteral("37.5006"));
    c.departLong.set(QStringLiteral("127.0364"));
    c.departContact.set(QStringLiteral("010-1234-5678"));
    c.arriveAddress.set(QStringLiteral("경기 성남시 분당구 정자동 2"));
    c.arriveLat.set(QStringLiteral("37.367"));
    c.arriveLong.set(QStringLiteral("127.108"));
    c.arriveContact.set(QStringLiteral("02-555-1234"));
    // Typed in, not measured. A test that puts stopovers in afterwards calls
    // route().adoptDistance() before sending, so that this distance counts as the one for the
    // changed route.
    c.distance.set(QStringLiteral("12"));
    // The separators are part of the fixture's purpose: they stay in the form's value and must be
    // gone from the request, where "25,000" is expected as 25000.
    c.pay.set(QStringLiteral("25,000"));
    c.payPlus.set(QStringLiteral("1,000"));
    c.payForDriver.set(QStringLiteral("18,000"));
    c.rent.set(QString());
    c.memoForOffice.set(QStringLiteral("사무실"));
    c.additionalInfo3.set(QStringLiteral("부서A"));
    c.driverName.set(QStringLiteral("김기사"));
    c.driverContact.set(QStringLiteral("010-9999-8888"));
    c.companyId.set(QStringLiteral("5"));
    c.branchId.set(QStringLiteral("8"));
    c.startUpperAddrName.set(QStringLiteral("서울"));
    c.startMiddleAddrName.set(QStringLiteral("강남구"));
    c.startLowerAddrName.set(QStringLiteral("역삼동"));
    c.endUpperAddrName.set(QStringLiteral("경기"));
    c.endMiddleAddrName.set(QStringLiteral("성남시 분당구"));
    c.endLowerAddrName.set(QStringLiteral("정자동"));
}

// A customer whose own address is empty except for the middle region name, while the branch has an
// address, coordinates and three region names. That mixture lets the prefill tests tell a fallback
// for each part from a fallback for the whole address.
QJsonObject customerRecord(const QString& branchType) {
    // The ids and levels are JSON numbers and the other values mostly texts. The form keeps texts,
    // so the tests expect id 41 back as "41".
    return QJsonObject{{QStringLiteral("user_phone_number"), QStringLiteral("01011112222")},
                       {QStringLiteral("user_name"), QStringLiteral("고객")},
                       {QStringLiteral("user_level"), 0},
                       {QStringLiteral("CompanyLevel"), 1},
                       {QStringLiteral("CompanyName"), QStringLiteral("한빛물류")},
                       {QStringLiteral("BranchName"), QStringLiteral("수원지점")},
                       {QStringLiteral("BranchID"), 12},
                       {QStringLiteral("BranchType"), branchType},
                       {QStringLiteral("user_id"), 41},
                       {QStringLiteral("CompanyID"), 7},
                       {QStringLiteral("BranchAddress"), QStringLiteral("경기 수원시 팔달구 1")},
                       {QStringLiteral("BranchAddressLat"), QStringLiteral("37.26")},
                       {QStringLiteral("BranchAddressLong"), QStringLiteral("127.03")},
                       {QStringLiteral("user_address"), QString()},
                       {QStringLiteral("user_address_lat"), QString()},
                       {QStringLiteral("user_address_long"), QString()},
                       {QStringLiteral("branchesUpperAddrName"), QStringLiteral("경기")},
                       {QStringLiteral("branchesMiddleAddrName"), QStringLiteral("수원시")},
                       {QStringLiteral("branchesLowerAddrName"), QStringLiteral("팔달구")},
                       {QStringLiteral("branchesDetailAddrName"), QString()},
                       {QStringLiteral("userUpperAddrName"), QString()},
                       {QStringLiteral("userMiddleAddrName"), QStringLiteral("장안구")},
                       {QStringLiteral("userLowerAddrName"), QString()},
                       {QStringLiteral("userDetailAddrName"), QString()},
                       {QStringLiteral("changed_pwd"), true},
                       {QStringLiteral("customer_key"), QString()}};
}
} // namespace

// The private slots are run by Qt Test, and a slot whose name ends in _data supplies the rows for
// the slot of the same name. The base class provides the server, its request log and the await
// helper.
class TestAddInfoController : public ServerTestBase {
    Q_OBJECT

    void serveRoute(const QByteArray& metres) {
        // Answers both services with the same length, so a caller need not care whether the
        // service type measures directly or through waypoints. The length is in metres, while the
        // form shows whole kilometres.
        server.setReply(kDriving, 200, directionsReply("0", metres));
        server.setReply(kWaypoints, 200, directionsReply("0", metres));
    }

    // A filled round-trip order against a server that measures 9.4 km, prices 20,000 and takes
    // the order.
    std::unique_ptr<AddInfoController> roundTripOrder() {
        // 9400 m becomes a way back of 9 km. The one-way distance stays the 12 km of fillOrder,
        // and the order counts as not yet priced, which the two round-trip tests depend on.
        serveRoute("9400");
        server.setReply(kPriceInfo, 200, priceInfoReply("\"20000\""));
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        auto c = makeController();
        fillOrder(*c);
        c->isRoundTrip.set(true);
        return c;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        // The map address is set again before every test because some tests point it at a closed
        // port. Without this, such a test would make the later ones fail to measure.
        resetServer();
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
    }

    void aNewOrderStartsFromTheDefaults() {
        // The date is compared with the real current date, as no clock is set here. A run that
        // crosses midnight between the two calls would see two different days.
        const auto c = makeController();
        QCOMPARE(c->date(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(c->reserveTime(), QStringLiteral("00:00"));
        QCOMPARE(c->serviceType(), QStringLiteral("차량탁송"));
        QCOMPARE(c->payType(), QStringLiteral("현금결제"));
        QCOMPARE(c->program(), QStringLiteral("드라벨론"));
        QCOMPARE(c->level(), QStringLiteral("0"));
        QCOMPARE(c->memberType(), QStringLiteral("일반업체"));
        QCOMPARE(c->numberOfAdditionalName(), 0);
        for (const Rx<bool>* flag :
             {&c->isRoundTrip, &c->showAdditionalInfo, &c->noPriceInfo, &c->hasAdditionalInfo})
            QVERIFY(!flag->value());
        QVERIFY(!c->isDistanceLoading());
        for (const Rx<QString>* text : {&c->requesterId, &c->distance, &c->pay, &c->departAddress,
                                        &c->departAddressBox, &c->customerContactController})
            QVERIFY(text->value().isEmpty());
        QVERIFY(c->stopovers.isEmpty());
        // Creating and initialising the form must not contact the server.
        QVERIFY(server.requests().isEmpty());
    }

    // The clock's moment, the next bookable time and the date that goes with it.
    void nextHalfHour_data() {
        // The rule is one hour ahead, then on to the next half hour, and an exact half hour also
        // moves on. 10:29 becomes 11:29 and then 11:30; 10:30 becomes 11:30 and then 12:00.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::newRow("10:29") << at(10, 29) << "11:30"
                               << "2024-03-01";
        QTest::newRow("10:30") << at(10, 30) << "12:00"
                               << "2024-03-01";
        QTest::newRow("00:00") << at(0, 0) << "01:30"
                               << "2024-03-01";
        QTest::newRow("22:29") << at(22, 29) << "23:30"
                               << "2024-03-01";
        // 22:30 plus one hour is 23:30, and the next half hour is midnight, so the date has to
        // move to the next day along with the time. 22:29 above is the last minute that stays on
        // the same day.
        QTest::newRow("22:30 is tomorrow") << at(22, 30) << "00:00"
                                           << "2024-03-02";
        QTest::newRow("23:10 is tomorrow") << at(23, 10) << "00:30"
                                           << "2024-03-02";
        QTest::newRow("23:59 is tomorrow") << at(23, 59) << "01:00"
                                           << "2024-03-02";
        // 23:45 leads to 00:45 and then 01:00 on the following day, which after 29 February is 1
        // March.
        QTest::newRow("end of February") << QDateTime(QDate(2024, 2, 29), QTime(23, 45)) << "01:00"
                                         << "2024-03-01";
    }
    void nextHalfHour() {
        QFETCH(QDateTime, now);
        const auto c = makeController();
        // The clock is replaced after construction and read again at the reset, so the result
        // depends on the row's moment and not on when the test runs.
        c->setClock([now] { return now; });
        c->reSet();
        QTEST(c->reserveTime(), "time");
        QTEST(c->date(), "date");

        // The reset may already have moved the date to the next day. Setting it back to the row's
        // own day proves that calculateNextHalfHour() moves the date by itself.
        c->date.set(now.date().toString(QStringLiteral("yyyy-MM-dd")));
        QTEST(c->calculateNextHalfHour(), "time");
        QTEST(c->date(), "date");
    }

    void memberTypeSetsThePaymentMethod_data() {
        QTest::addColumn<QString>("memberType");
        QTest::addColumn<QString>("payType");
        QTest::newRow("contract") << "계약업체"
                                  << "업체결제";
        QTest::newRow("general contract") << "일반계약"
                                          << "업체결제";
        QTest::newRow("general") << "일반업체"
                                 << "현금결제";
        QTest::newRow("other") << "본사"
                               << "현금결제";
    }
    void memberTypeSetsThePaymentMethod() {
        QFETCH(QString, memberType);
        const auto c = makeController();
        // Starts from a method that no row expects, so a member type that changed nothing would
        // fail in every row.
        c->payType.set(QStringLiteral("카드결제"));
        c->memberType.set(memberType);
        QTEST(c->payType(), "payType");
    }

    void theCallersPaymentMethodWins() {
        const auto c = makeController();
        // Set after the member type, the payment method is the caller's.
        c->memberType.set(QStringLiteral("계약업체"));
        // The member type only sets the payment method at the moment it changes. A value set
        // afterwards stays, so callers that want their own method must set it second.
        c->payType.set(QStringLiteral("현금결제"));
        QCOMPARE(c->payType(), QStringLiteral("현금결제"));
        // The same member type again is no change.
        c->payType.set(QStringLiteral("카드결제"));
        // Setting an equal value raises no change, so the rule does not run again and the card
        // payment survives.
        c->memberType.set(QStringLiteral("계약업체"));
        QCOMPARE(c->payType(), QStringLiteral("카드결제"));
        // Both contract types lead to the same payment method, yet moving from one to the other is
        // a change and overwrites what the caller had chosen.
        c->memberType.set(QStringLiteral("일반계약"));
        QCOMPARE(c->payType(), QStringLiteral("업체결제"));
    }

    void officeResetKeepsWhatItShould() {
        const auto c = makeController();
        // 09:10 plus an hour is 10:10, and the next half hour gives the 10:30 expected after the
        // reset.
        c->setClock([] { return at(9, 10); });
        fillOrder(*c);
        // From here on the test moves away from the defaults on purpose: member type, label count,
        // flags, boxes and a stopover. Each then shows whether the reset touches it.
        c->memberType.set(QStringLiteral("계약업체"));
        c->numberOfAdditionalName.set(3);
        c->additionalName1.set(QStringLiteral("부서"));
        c->noPriceInfo.set(true);
        c->isRoundTrip.set(true);
        c->departAddressBox.set(QStringLiteral("서울 강남구 역삼동 1"));
        c->customerContactController.set(QStringLiteral("010-1111-2222"));
        c->memoForOfficeController.set(QStringLiteral("사무실"));
        c->additionalInfo2Controller.set(QStringLiteral("값"));
        c->addStopover();

        c->reSet();
        QCOMPARE(c->date(), QStringLiteral("2024-03-01"));
        QCOMPARE(c->reserveTime(), QStringLiteral("10:30"));
        QCOMPARE(c->serviceType(), QStringLiteral("차량탁송"));
        QCOMPARE(c->memberType(), QStringLiteral("일반업체"));
        QCOMPARE(c->payType(), QStringLiteral("현금결제"));
        QCOMPARE(c->level(), QStringLiteral("0"));
        QCOMPARE(c->numberOfAdditionalName(), 0);
        QVERIFY(c->additionalName1().isEmpty());
        QVERIFY(!c->isRoundTrip());
        // The values and the text boxes beside them are separate fields, so the list takes some of
        // each. A reset that emptied only the values would leave the old text on the screen.
        for (const Rx<QString>* emptied :
             {&c->requesterId, &c->departAddress, &c->departLat, &c->distance, &c->pay,
              &c->payForDriver, &c->driverContact, &c->companyId, &c->branchId, &c->additionalInfo3,
              &c->departAddressBox, &c->customerContactController, &c->memoForOfficeController})
            QVERIFY(emptied->value().isEmpty());
        QVERIFY(c->stopovers.isEmpty());
        // The previous order's address parts stay until a new address is picked.
        QCOMPARE(c->startLowerAddrName(), QStringLiteral("역삼동"));
        QCOMPARE(c->endUpperAddrName(), QStringLiteral("경기"));
        // The missing-fare flag and this one box also outlive the office reset, in contrast to the
        // memo box and the third additional value checked above.
        QVERIFY(c->noPriceInfo());
        QCOMPARE(c->additionalInfo2Controller(), QStringLiteral("값"));
    }

    // A customer without an own address departs from the branch, part by part.
    void customerPrefillFallsBackToTheBranch_data() {
        // The branch type of the record becomes the form's member type, so the payment method
        // follows by the same rule as when the member type is set by hand.
        QTest::addColumn<QString>("branchType");
        QTest::addColumn<QString>("payType");
        QTest::newRow("contract") << "계약업체"
                                  << "업체결제";
        QTest::newRow("general contract") << "일반계약"
                                          << "업체결제";
        QTest::newRow("general") << "일반업체"
                                 << "현금결제";
    }
    void customerPrefillFallsBackToTheBranch() {
        QFETCH(QString, branchType);
        const auto c = makeController();
        c->setClock([] { return at(10, 10); });
        fillOrder(*c);
        // The customer's reset differs from the office one: it sets level 1 and empties the
        // arrival's region names, while the departure's names stay until the prefill replaces
        // them.
        c->reSetForCustomer();
        QCOMPARE(c->level(), QStringLiteral("1"));
        QVERIFY(c->departAddress().isEmpty());
        QVERIFY(c->endUpperAddrName().isEmpty());
        QCOMPARE(c->startUpperAddrName(), QStringLiteral("서울"));

        // The new window takes the raw JSON record. 10:10 gives 11:30, which is also split into
        // the hour and minute boxes.
        await(c->readyForCustomerNewWindow(customerRecord(branchType)));
        QCOMPARE(c->reserveTime(), QStringLiteral("11:30"));
        QCOMPARE(c->reserveHourController(), QStringLiteral("11"));
        QCOMPARE(c->reserveMinuteController(), QStringLiteral("30"));
        QCOMPARE(c->level(), QStringLiteral("1"));
        QCOMPARE(c->companyName(), QStringLiteral("한빛물류"));
        QCOMPARE(c->requesterId(), QStringLiteral("41"));
        QCOMPARE(c->companyId(), QStringLiteral("7"));
        QCOMPARE(c->branchId(), QStringLiteral("12"));
        QCOMPARE(c->memberType(), branchType);
        QTEST(c->payType(), "payType");
        QCOMPARE(c->departAddress(), QStringLiteral("경기 수원시 팔달구 1"));
        QCOMPARE(c->departAddressBox(), QStringLiteral("경기 수원시 팔달구 1"));
        QCOMPARE(c->departLat(), QStringLiteral("37.26"));
        QCOMPARE(c->departLong(), QStringLiteral("127.03"));
        QCOMPARE(c->startUpperAddrName(), QStringLiteral("경기"));
        // Each part falls back on its own.
        QCOMPARE(c->startMiddleAddrName(), QStringLiteral("장안구"));
        QCOMPARE(c->startLowerAddrName(), QStringLiteral("팔달구"));
        QVERIFY(c->arriveAddress().isEmpty());
        // This way of prefilling asks the server for nothing, unlike readyForCustomer(), which
        // reads the company's additional fields.
        QVERIFY(server.requests().isEmpty());
    }

    // The prefill writes the record's values one after another. Company name and requester come
    // before the branch name, so they are filled; the branch name, member type and address come
    // later and keep what they had.
    void aRecordWithoutATextStopsThePrefillThere() {
        const auto c = makeController();
        QJsonObject record = customerRecord(QStringLiteral("계약업체"));
        record.remove(QStringLiteral("BranchName"));
        // A value from before makes the difference visible between a branch name left alone and
        // one that was emptied.
        c->branchName.set(QStringLiteral("이전지점"));
        await(c->readyForCustomerNewWindow(record));
        QCOMPARE(c->companyName(), QStringLiteral("한빛물류"));
        QCOMPARE(c->requesterId(), QStringLiteral("41"));
        QCOMPARE(c->branchName(), QStringLiteral("이전지점"));
        QCOMPARE(c->memberType(), QStringLiteral("일반업체"));
        QVERIFY(c->departAddress().isEmpty());
    }

    void onlyACustomerIsPrefilledFromTheSignedInUser() {
        server.setReply(kHasAdditional, 200, QByteArray("{\"success\":false}"));
        const auto c = makeController();
        User office = User::fromJson(customerRecord(QStringLiteral("본사")));
        // Only the level differs from a customer's record. With level 0 the user counts as office
        // staff, and neither that user nor an empty User may change the form or cause a request.
        office.CompanyLevel = 0;
        await(c->readyForCustomer(office));
        await(c->readyForCustomer(User()));
        QVERIFY(c->companyName().isEmpty());
        QCOMPARE(c->level(), QStringLiteral("0"));
        QVERIFY(server.requests().isEmpty());

        // The same record with level 1 is prefilled, with the same fallback to the branch as in
        // the new window, although it now passes through the User type.
        await(c->readyForCustomer(User::fromJson(customerRecord(QStringLiteral("계약업체")))));
        QCOMPARE(c->companyName(), QStringLiteral("한빛물류"));
        QCOMPARE(c->level(), QStringLiteral("1"));
        QCOMPARE(c->requesterId(), QStringLiteral("41"));
        QCOMPARE(c->branchId(), QStringLiteral("12"));
        QCOMPARE(c->payType(), QStringLiteral("업체결제"));
        QCOMPARE(c->departAddressBox(), QStringLiteral("경기 수원시 팔달구 1"));
        QCOMPARE(c->startMiddleAddrName(), QStringLiteral("장안구"));
        QCOMPARE(c->startLowerAddrName(), QStringLiteral("팔달구"));
        // Exactly one request for the labels, and it is for the customer's own company 7. The two
        // calls that were turned away above have added none.
        QCOMPARE(server.requestsTo(kHasAdditional).size(), 1);
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("company_id")), QStringLiteral("7"));
    }

    // Reply, then: whether the company has additional fields, their count and the six labels
    // ("old" is what a slot held before).
    void additionalFieldLabels_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hasInfo");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("valuesEmptied");
        const QStringList old{"old", "old", "old", "old", "old", "old"};
        // Empty and null names are skipped and the others move up: names 2 and 4 land in the first
        // two slots and the count is 2. Slots past the count are not cleared, so readers must go
        // by the count.
        QTest::newRow("packed") << 200
                                << QByteArray("{\"success\":true,\"data\":{"
                                              "\"additional_info1_name\":\"\","
                                              "\"additional_info2_name\":\"부서\","
                                              "\"additional_info3_name\":null,"
                                              "\"additional_info4_name\":\"사번\"}}")
                                << true << 2
                                << QStringList{"부서", "사번", "old", "old", "old", "old"} << false;
        // A success without any names still says that the company has additional information, only
        // with a count of 0. The flag and the count are therefore not interchangeable.
        QTest::newRow("all empty")
            << 200 << QByteArray("{\"success\":true,\"data\":{}}") << true << 0 << old << false;
        // A refusal clears the flag, the count and the values typed, but leaves the labels in
        // their slots.
        QTest::newRow("refused") << 200 << QByteArray("{\"success\":false}") << false << 0 << old
                                 << true;
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << 0 << old << true;
        // An unreadable answer changes nothing: the true and the 4 expected here are what the test
        // put in before the call.
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << true << 4 << old << false;
        // The flag must be a JSON boolean. The text "true" is treated like an answer that cannot
        // be read, and not as a success or a refusal.
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\"}") << true << 4 << old << false;
    }
    void additionalFieldLabels() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, labels);
        QFETCH(bool, valuesEmptied);
        server.setReply(kHasAdditional, status, reply);
        const auto c = makeController();
        // Everything is set to a recognisable state first, because half of the rows are about what
        // stays as it was.
        c->hasAdditionalInfo.set(true);
        c->numberOfAdditionalName.set(4);
        for (Rx<QString>* name : c->additionalNames())
            name->set(QStringLiteral("old"));
        for (Rx<QString>* value : c->additionalInfos())
            value->set(QStringLiteral("value"));
        await(c->checkHasInfo(QStringLiteral("5")));
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("company_id")), QStringLiteral("5"));
        QTEST(c->hasAdditionalInfo(), "hasInfo");
        QTEST(c->numberOfAdditionalName(), "count");
        QStringList got;
        for (Rx<QString>* name : c->additionalNames())
            got << name->value();
        QCOMPARE(got, labels);
        // The first and the last value stand for all six, so that a loop which ends one too early
        // is noticed.
        QCOMPARE(c->additionalInfo1().isEmpty(), valuesEmptied);
        QCOMPARE(c->additionalInfo6().isEmpty(), valuesEmptied);
    }

    void stopoversAreAddedAndRemoved() {
        const auto c = makeController();
        // Removing from an empty list, and below at index 5 of a list with one row, must do
        // nothing instead of reaching outside the list.
        c->removeStopover(0);
        c->addStopover();
        c->addStopover();
        QCOMPARE(c->stopovers.size(), 2);
        // Keeps the row itself, not its position, so the check after the removal proves that the
        // first row went and the second moved up.
        const auto second = c->stopovers.at(1);
        c->removeStopover(0);
        QCOMPARE(c->stopovers.size(), 1);
        QCOMPARE(c->stopovers.at(0), second);
        c->removeStopover(5);
        QCOMPARE(c->stopovers.size(), 1);
    }

    void swappingExchangesTheEnds() {
        const auto c = makeController();
        fillOrder(*c);
        // The box holds a different text from the address value, which shows that boxes are
        // exchanged as boxes and not rebuilt from the values.
        c->departAddressBox.set(QStringLiteral("출발상자"));
        c->arriveContactBox.set(QStringLiteral("02-555-1234"));
        // An empty distance means that no route has been measured yet, so the first swap only
        // exchanges the fields.
        c->distance.set(QString());
        await(c->swapLocations());
        QCOMPARE(c->departAddress(), QStringLiteral("경기 성남시 분당구 정자동 2"));
        QCOMPARE(c->departLat(), QStringLiteral("37.367"));
        QCOMPARE(c->departLong(), QStringLiteral("127.108"));
        QCOMPARE(c->departContact(), QStringLiteral("02-555-1234"));
        QCOMPARE(c->departContactBox(), QStringLiteral("02-555-1234"));
        QCOMPARE(c->arriveAddress(), QStringLiteral("서울 강남구 역삼동 1"));
        QCOMPARE(c->arriveAddressBox(), QStringLiteral("출발상자"));
        QCOMPARE(c->arriveLat(), QStringLiteral("37.5006"));
        QCOMPARE(c->startMiddleAddrName(), QStringLiteral("성남시 분당구"));
        QCOMPARE(c->endMiddleAddrName(), QStringLiteral("강남구"));
        // Without a distance nothing is measured.
        QVERIFY(server.requests().isEmpty());

        // With one, the reversed route is measured (through the stopovers for this type).
        serveRoute("21000");
        server.setReply(kPriceInfo, 200, priceInfoReply("\"30000\""));
        // Any distance makes the next swap measure again. This second swap also brings the ends
        // back to where fillOrder put them, which is why the route starts at 127.0364,37.5006.
        c->distance.set(QStringLiteral("12"));
        await(c->swapLocations());
        QCOMPARE(server.requestsTo(kWaypoints).size(), 1);
        QCOMPARE(server.requestsTo(kWaypoints)
                     .first()
                     .query.queryItemValue(QStringLiteral("start"), QUrl::FullyDecoded),
                 QStringLiteral("127.0364,37.5006"));
        // 21000 m is shown as 21. The fare from the price service replaces the typed one and
        // carries no separators.
        QCOMPARE(c->distance(), QStringLiteral("21"));
        QCOMPARE(c->pay(), QStringLiteral("30000"));
    }

    void aMeasuredRouteIsPriced() {
        serveRoute("12340");
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        const auto c = makeController();
        fillOrder(*c);
        // With this type the direct route is used and the fare comes from the distance price list,
        // for which the request names the type "carrier".
        c->serviceType.set(QStringLiteral("셀프카"));
        QList<bool> loading;
        // Records each change of the loading flag. The exact pair true, false shows that it goes
        // up once and comes down once, with no flicker between measuring and pricing.
        connect(&c->isDistanceLoading, &RxBase::changed, this,
                [&] { loading << c->isDistanceLoading(); });
        await(c->getDistance());
        // 12340 m is shown as 12. Other tests here turn 9400 m into 9 and 8600 m into 9, so the
        // metres are rounded to the nearest kilometre.
        QCOMPARE(c->distance(), QStringLiteral("12"));
        QCOMPARE(c->pay(), QStringLiteral("25000"));
        // Pricing replaces the driver's fare as well: the 18,000 of fillOrder does not survive it.
        QCOMPARE(c->payForDriver(), QStringLiteral("0"));
        QCOMPARE(loading, (QList<bool>{true, false}));
        const RecordedRequest route = server.requestsTo(kDriving).first();
        // The map service takes longitude before latitude, the reverse of the order in which the
        // form's fields are usually read. Mixing them up would ask for a route somewhere else.
        QCOMPARE(route.query.query(QUrl::FullyDecoded),
                 QStringLiteral("start=127.0364,37.5006&goal=127.108,37.367&option=traoptimal"));
        const RecordedRequest price = server.requestsTo(kPriceInfo).first();
        QCOMPARE(price.formValue(QStringLiteral("distance")), QStringLiteral("12"));
        QCOMPARE(price.formValue(QStringLiteral("type")), QStringLiteral("carrier"));
    }

    // A refused route is marked failed and not priced; a route that could not be asked for at
    // all changes nothing. Either way the fares stay.
    void aFailedRouteKeepsTheFares_data() {
        // A refusal is an answer about this route, so the distance becomes "실패". With no
        // connection nothing was learned, and the old 7 stays because the ends have not changed
        // since it was set.
        QTest::addColumn<bool>("throughStopovers");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("distance");
        QTest::newRow("refused") << false << true << "실패";
        QTest::newRow("refused with stopovers") << true << true << "실패";
        QTest::newRow("unreachable") << false << false << "7";
        QTest::newRow("unreachable with stopovers") << true << false << "7";
    }
    void aFailedRouteKeepsTheFares() {
        QFETCH(bool, throughStopovers);
        QFETCH(bool, reachable);
        // The HTTP status is 200 in both replies; the refusal is the non-zero code in the body. A
        // check of the status alone would take them for measured routes of 0 m.
        server.setReply(kDriving, 200, directionsReply("1", "0"));
        server.setReply(kWaypoints, 200, directionsReply("3", "0"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"99999\""));
        if (!reachable)
            Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), closedBaseUrl());
        const auto c = makeController();
        fillOrder(*c);
        // Values unlike those of fillOrder or of the price reply, so it is plain afterwards that
        // nothing has written to them.
        c->distance.set(QStringLiteral("7"));
        c->pay.set(QStringLiteral("11000"));
        c->payForDriver.set(QStringLiteral("9000"));
        await(throughStopovers ? c->getDistanceWithStopover() : c->getDistance());
        QTEST(c->distance(), "distance");
        QCOMPARE(c->pay(), QStringLiteral("11000"));
        QCOMPARE(c->payForDriver(), QStringLiteral("9000"));
        QVERIFY(!c->isDistanceLoading());
        QVERIFY(server.requestsTo(kPriceInfo).isEmpty());

        // Re-pricing a failed route does not price it as 0 km either.
        if (c->distance() == QStringLiteral("실패")) {
            // "실패" is not a number. If it were read as 0, the service would give a fare for no
            // distance at all, so getPay() must return without asking.
            await(c->getPay());
            QCOMPARE(c->pay(), QStringLiteral("11000"));
            QVERIFY(server.requestsTo(kPriceInfo).isEmpty());
        }
    }

    void waypointsAreTheStopoversWithCoordinates() {
        serveRoute("30000");
        server.setReply(kPriceInfo, 200, priceInfoReply("\"40000\""));
        const auto c = makeController();
        fillOrder(*c);
        c->stopovers.set(
            {stopoverRow(QStringLiteral("A"), QStringLiteral("37.1"), QStringLiteral("127.1")),
             stopoverRow(QStringLiteral("B"), QString(), QStringLiteral("127.2")),
             stopoverRow(QStringLiteral("C"), QStringLiteral("37.3"), QStringLiteral("127.3"))});
        // setPay() measures and then prices in one call: the 30000 m reply gives 30 km, and the
        // fare is asked for afterwards.
        await(c->setPay());
        const RecordedRequest route = server.requestsTo(kWaypoints).first();
        QCOMPARE(route.query.queryItemValue(QStringLiteral("waypoints"), QUrl::FullyDecoded),
                 QStringLiteral("127.1,37.1|127.3,37.3"));
        QCOMPARE(c->distance(), QStringLiteral("30"));
        QCOMPARE(c->pay(), QStringLiteral("40000"));
    }

    void aMissingRegionalFareRaisesTheWarning() {
        serveRoute("5000");
        // This service type is priced by region through two separate services. A missing customer
        // fare does not stop the driver's fare: the one becomes "0" with the warning raised, the
        // other is filled with 9000.
        server.setReply(kRegional, 200, QByteArray("{\"success\":false}"));
        server.setReply(kRegionalDriver, 200,
                        QByteArray("{\"success\":true,\"data\":{\"price\":\"9000\"}}"));
        const auto c = makeController();
        fillOrder(*c);
        c->serviceType.set(QStringLiteral("차량탁송"));
        await(c->getDistance());
        QCOMPARE(c->pay(), QStringLiteral("0"));
        QCOMPARE(c->payForDriver(), QStringLiteral("9000"));
        QVERIFY(c->noPriceInfo());
    }

    void theWayBackIsMeasuredAndTheOneWayDistancePriced() {
        serveRoute("8600");
        server.setReply(kPriceInfo, 200, priceInfoReply("\"31000\""));
        const auto c = makeController();
        fillOrder(*c);
        // Deliberately unlike the 9 km of the way back, so the price request shows which of the
        // two distances it was made with.
        c->distance.set(QStringLiteral("30"));
        // The arguments are the start and then the goal, each as latitude and longitude. The
        // arrival comes first here because this is the way back.
        QVERIFY(await(c->getReturnDistance(c->arriveLat(), c->arriveLong(), c->departLat(),
                                           c->departLong())));
        QCOMPARE(c->returnDistance(), QStringLiteral("9"));
        QCOMPARE(c->distance(), QStringLiteral("30"));
        QCOMPARE(server.requestsTo(kDriving).first().query.queryItemValue(QStringLiteral("start")),
                 QStringLiteral("127.108,37.367"));
        // The way back is stored on its own and the fare is asked for 30 km, the one-way distance.
        // Sending 9 here would price the wrong leg.
        QCOMPARE(server.requestsTo(kPriceInfo).first().formValue(QStringLiteral("distance")),
                 QStringLiteral("30"));
        QCOMPARE(c->pay(), QStringLiteral("31000"));

        // Two kinds of failure answer false: a reply that is an error, and a latitude that is not
        // a number. Both leave the 9 measured earlier in place.
        server.setReply(kDriving, 404, QByteArray("{}"));
        QVERIFY(!await(c->getReturnDistance(c->arriveLat(), c->arriveLong(), c->departLat(),
                                            c->departLong())));
        QVERIFY(!await(c->getReturnDistance(QStringLiteral("북위"), c->arriveLong(), c->departLat(),
                                            c->departLong())));
        QCOMPARE(c->returnDistance(), QStringLiteral("9"));
    }

    // A changed route that cannot be measured leaves no distance of the old one: the distance
    // reads "실패" and the order cannot go until it is measured. The fares are no pricing's and
    // stay as they were.
    void aChangedRouteThatFailsCannotBeSent_data() {
        // Covers the two ways a route changes, each with a refusal and with no connection. All
        // four must end alike, since the old distance belongs to a route that is no longer in the
        // form.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("swap refused") << "swap" << true;
        QTest::newRow("swap unreachable") << "swap" << false;
        QTest::newRow("departure moved, refused") << "moved" << true;
        QTest::newRow("departure moved, unreachable") << "moved" << false;
    }
    void aChangedRouteThatFailsCannotBeSent() {
        QFETCH(QString, change);
        QFETCH(bool, reachable);
        server.setReply(kDriving, 200, directionsReply("1", "0"));
        server.setReply(kWaypoints, 200, directionsReply("1", "0"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"99999\""));
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        if (!reachable)
            Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), closedBaseUrl());
        const auto c = makeController();
        fillOrder(*c);
        if (change == "swap") {
            // The swap measures by itself because a distance is present. The other branch changes
            // the coordinates directly, so it has to ask for the measurement.
            await(c->swapLocations());
        } else {
            c->departLat.set(QStringLiteral("37.4"));
            c->departLong.set(QStringLiteral("127.2"));
            await(c->getDistanceWithStopover());
        }
        // An unreachable service gives "실패" here, while it kept the old distance in
        // aFailedRouteKeepsTheFares. The difference is that the ends changed after that distance
        // was set.
        QCOMPARE(c->distance(), QStringLiteral("실패"));
        QCOMPARE(c->pay(), QStringLiteral("25,000"));
        QVERIFY(!c->isDistanceLoading());
        // The form's own list of missing items and the controller's refusal must agree. addInfo()
        // stops before any request, so the server never sees the order.
        QVERIFY(OrderFormRules::missingItems(*c).contains(QStringLiteral("거리 정보")));
        QVERIFY(!await(c->addInfo(QStringLiteral("3"))).isDone());
        QVERIFY(server.requestsTo(kAdd).isEmpty());

        // Measured again, the new route and its fares can be sent.
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        serveRoute("21000");
        server.setReply(kPriceInfo, 200, priceInfoReply("\"30000\""));
        // One successful measurement is enough to recover: it replaces "실패" with 21, brings a new
        // fare, takes the item off the missing list and lets the order go.
        await(c->getDistanceWithStopover());
        QCOMPARE(c->distance(), QStringLiteral("21"));
        QCOMPARE(c->pay(), QStringLiteral("30000"));
        QVERIFY(!OrderFormRules::missingItems(*c).contains(QStringLiteral("거리 정보")));
        QVERIFY(await(c->addInfo(QStringLiteral("3"))).isDone());
        QCOMPARE(server.requestsTo(kAdd).first().json().object().value("distance").toString(),
                 QStringLiteral("21"));
    }

    // The answer of a measure that a later one overtook is dropped, with its fares.
    void anOvertakenMeasureIsDropped() {
        // The answer depends on the start point: 12 km for the original departure and 30 km for
        // the moved one. Fares follow the distance, so a mix of the two measurements would show in
        // the values.
        server.setHandler(kDriving, [](const RecordedRequest& r) {
            const bool first =
                r.query.queryItemValue("start") == QStringLiteral("127.0364,37.5006");
            return FakeReply::json(directionsReply("0", first ? "12000" : "30000"));
        });
        server.setHandler(kPriceInfo, [](const RecordedRequest& r) {
            return FakeReply::json(
                priceInfoReply(r.formValue("distance") == "12" ? "\"12000\"" : "\"30000\""));
        });
        // Holds back the answer to the first driving request only. The second one passes it, which
        // produces the overtaking.
        server.holdNext(kDriving);
        const auto c = makeController();
        fillOrder(*c);
        c->serviceType.set(QStringLiteral("셀프카"));
        auto first = c->getDistance();
        // Waits until the first request has reached the server. Changing the coordinates earlier
        // could let it go out with the new departure, and nothing would be overtaken.
        QTRY_COMPARE(server.requestsTo(kDriving).size(), 1);
        c->departLat.set(QStringLiteral("37.4"));
        c->departLong.set(QStringLiteral("127.2"));
        await(c->getDistance());
        QCOMPARE(c->distance(), QStringLiteral("30"));
        QCOMPARE(c->pay(), QStringLiteral("30000"));
        // The flag is down although the first request is still open: it follows the latest
        // measurement, not the number of requests on their way.
        QVERIFY(!c->isDistanceLoading());

        server.releaseHeld(kDriving);
        // The late answer arrives now. The task ends normally but must neither write its 12 km nor
        // raise the loading flag again.
        await(std::move(first));
        QCOMPARE(c->distance(), QStringLiteral("30"));
        QCOMPARE(c->pay(), QStringLiteral("30000"));
        QVERIFY(!c->isDistanceLoading());
        // One price request in all, made for the 30 km. The overtaken measurement stops before
        // pricing, so its fare never has to be discarded.
        QCOMPARE(server.requestsTo(kPriceInfo).size(), 1);
    }

    // A measure still on its way when the form is reset, or its arrival cleared, belongs to the
    // route that is gone: its answer leaves the emptied distance and fare empty and prices
    // nothing.
    void aMeasureOnItsWayIsDroppedWhenTheRouteIsEmptied_data() {
        QTest::addColumn<bool>("reset");
        QTest::newRow("리셋") << true;
        QTest::newRow("arrival cleared") << false;
    }
    void aMeasureOnItsWayIsDroppedWhenTheRouteIsEmptied() {
        QFETCH(bool, reset);
        server.setHandler(kDriving, [](const RecordedRequest&) {
            return FakeReply::json(directionsReply("0", "12000"));
        });
        server.setHandler(kPriceInfo, [](const RecordedRequest&) {
            return FakeReply::json(priceInfoReply("\"12000\""));
        });
        // Keeps the measurement open so that the route can be emptied in the middle of it.
        server.holdNext(kDriving);
        const auto c = makeController();
        fillOrder(*c);
        c->serviceType.set(QStringLiteral("셀프카"));
        auto measuring = c->getDistance();
        QTRY_COMPARE(server.requestsTo(kDriving).size(), 1);
        if (reset) {
            c->reSetForCustomer();
        } else {
            // Clears the arrival by handing over the arrival point itself as the box. With
            // isOneway set, the box alone is emptied and no other end is derived from the flags.
            AddressPickTarget arrival;
            arrival.box = c->arrivalPoint();
            arrival.isOneway = true;
            c->clearAddress(arrival);
        }
        // Checked before the answer is released: the fields are emptied at once and do not wait
        // for the running measurement.
        QCOMPARE(c->distance(), QString());
        QCOMPARE(c->pay(), QString());

        // The old route's 12 km arrive after the fields were emptied. Were they accepted, an
        // emptied form would show a distance and a fare.
        server.releaseHeld(kDriving);
        await(std::move(measuring));
        QCOMPARE(c->distance(), QString());
        QCOMPARE(c->pay(), QString());
        QVERIFY(!c->isDistanceLoading());
        QVERIFY(server.requestsTo(kPriceInfo).isEmpty());
    }

    // The clear button of an address box empties the box and, routed like a pick, the end it
    // stands for; the distance and the customer fare go with it.
    void clearingAnAddressEmptiesItsEnd_data() {
        // Each row names the kind of box and the two addresses expected to remain. A stopover and
        // a box of the address section touch neither end in this test, because the box passed is a
        // separate row.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("arrival");
        const QString from = QStringLiteral("서울 강남구 역삼동 1");
        const QString to = QStringLiteral("경기 성남시 분당구 정자동 2");
        QTest::newRow("route list departure") << "start" << QString() << to;
        QTest::newRow("route list arrival") << "end" << from << QString();
        QTest::newRow("stopover") << "stopover" << from << to;
        QTest::newRow("address section box") << "oneway" << from << to;
    }
    void clearingAnAddressEmptiesItsEnd() {
        QFETCH(QString, box);
        const auto c = makeController();
        fillOrder(*c);
        c->departAddressBox.set(c->departAddress());
        // A local row stands for the box whose clear button is pressed. It is emptied in every
        // case, whatever the flags say about the ends.
        StopoverModel row;
        row.address.set(QStringLiteral("상자"));
        row.lat.set(QStringLiteral("37.1"));
        row.addressText.set(QStringLiteral("상자"));
        AddressPickTarget target;
        target.box = stopoverPoint(row);
        // "end" sets none of the three flags, so the arrival is the case that remains when a
        // target is not a start, a stopover or a one-way box.
        target.isStartAddress = box == "start";
        target.isStopover = box == "stopover";
        target.isOneway = box == "oneway";
        c->clearAddress(target);
        QCOMPARE(row.address(), QString());
        QCOMPARE(row.lat(), QString());
        QCOMPARE(row.addressText(), QString());
        QTEST(c->departAddress(), "departure");
        QTEST(c->arriveAddress(), "arrival");
        QCOMPARE(c->departLat().isEmpty(), box == "start");
        QCOMPARE(c->departAddressBox().isEmpty(), box == "start");
        QCOMPARE(c->endUpperAddrName().isEmpty(), box == "end");
        QCOMPARE(c->distance(), QString());
        QCOMPARE(c->pay(), QString());
        // Only the customer's fare is emptied with the distance. The driver's fare keeps its
        // 18,000, separator included.
        QCOMPARE(c->payForDriver(), QStringLiteral("18,000"));
    }

    void serviceTypesLayTheRouteOut_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("layout");
        // The layout is kept as an int in the table and converted in the check, so the enum needs
        // no registration as a test column.
        QTest::newRow("차량탁송") << "차량탁송" << int(RouteLayout::Ends);
        QTest::newRow("셀프카") << "셀프카" << int(RouteLayout::Ends);
        QTest::newRow("대리운전") << "대리운전" << int(RouteLayout::Stopovers);
        QTest::newRow("일일기사") << "일일기사" << int(RouteLayout::Stopovers);
        QTest::newRow("empty") << "" << int(RouteLayout::None);
    }
    void serviceTypesLayTheRouteOut() {
        QFETCH(QString, type);
        const auto c = makeController();
        c->serviceType.set(type);
        QTEST(int(c->routeLayout()), "layout");
    }

    // The car type of a looked-up car number comes from the first order that names one; a typed
    // car type stays when none does or the look-up fails.
    void aCarNumberLooksUpItsType_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("carType");
        // The first order has an empty car type and is passed over, so the second one supplies it.
        // Taking simply the first order would empty what the user typed.
        const QByteArray found = R"({"success":true,"infoData":[)"
                                 R"({"regi_id":1,"regi_car_type":""},)"
                                 R"({"regi_id":2,"regi_car_type":"그랜저"}]})";
        QTest::newRow("found") << 200 << found << "그랜저";
        // An order without the field at all counts like one whose field is empty.
        QTest::newRow("none named")
            << 200 << QByteArray(R"({"success":true,"infoData":[{"regi_id":1}]})") << "입력값";
        QTest::newRow("server error") << 500 << QByteArray() << "입력값";
    }
    void aCarNumberLooksUpItsType() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(QStringLiteral("/order/getCurrentList"), status, body);
        const auto c = makeController();
        // The value and its box are set alike beforehand and checked alike afterwards. If only one
        // were updated, the form would show one car type and send another.
        c->carType.set(QStringLiteral("입력값"));
        c->carTypeController.set(QStringLiteral("입력값"));
        CurrentListController orders(0);
        await(c->lookUpCarType(&orders, QStringLiteral("12가3456")));
        // The car number travels in the field "userNumber", the search text of the order list.
        QCOMPARE(server.lastRequest().formValue("userNumber"), QStringLiteral("12가3456"));
        QTEST(c->carType(), "carType");
        QTEST(c->carTypeController(), "carType");
    }

    void theOrderBodyIsSentAsTheFormHoldsIt() {
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        const auto c = makeController();
        fillOrder(*c);
        // The middle stopover has no longitude, so the body is also checked for a row that the map
        // could not have used.
        c->stopovers.set(
            {stopoverRow(QStringLiteral("경유1"), QStringLiteral("37.1"), QStringLiteral("127.1")),
             stopoverRow(QStringLiteral("경유2"), QStringLiteral("37.2"), QString()),
             stopoverRow(QStringLiteral("경유3"), QStringLiteral("37.3"),
                         QStringLiteral("127.3"))});
        // The distance was measured through these stopovers.
        c->route().adoptDistance();
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isDone());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        const RecordedRequest req = server.requestsTo(kAdd).first();
        const QByteArray expected = fixture(QStringLiteral("controller/addinfo-stopovers.json"));
        // Guards the comparison below: a fixture that was not found would leave nothing meaningful
        // to compare with.
        QVERIFY(!expected.isEmpty());
        // QJsonDocument compares values without regard to the order of the keys, so the keys are
        // compared separately against a request built from the fixture's own text.
        QCOMPARE(req.json(), QJsonDocument::fromJson(expected));
        RecordedRequest expectedRequest;
        expectedRequest.body = expected;
        QCOMPARE(req.jsonKeys(), expectedRequest.jsonKeys());
        // Nothing in this test sets the flag. fillOrder only fills one additional value, and
        // sending the order leaves the flag on.
        QVERIFY(c->hasAdditionalInfo());
    }

    void stopoversAreSentOnlyForTheTypesThatKeepThem_data() {
        QTest::addColumn<QString>("serviceType");
        QTest::addColumn<int>("sent");
        QTest::newRow("designated") << "대리운전" << 2;
        QTest::newRow("day driver") << "일일기사" << 2;
        QTest::newRow("delivery") << "차량탁송" << 0;
        QTest::newRow("self-drive") << "셀프카" << 0;
    }
    void stopoversAreSentOnlyForTheTypesThatKeepThem() {
        QFETCH(QString, serviceType);
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        const auto c = makeController();
        fillOrder(*c);
        c->serviceType.set(serviceType);
        c->stopovers.set(
            {stopoverRow(QStringLiteral("A"), QStringLiteral("37.1"), QStringLiteral("127.1")),
             stopoverRow(QStringLiteral("B"), QStringLiteral("37.2"), QStringLiteral("127.2"))});
        // The distance was typed before these stopovers were added. Adopting it declares it valid
        // for the route as it now is; otherwise the order could be refused for want of a distance.
        c->route().adoptDistance();
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isDone());
        const QJsonValue stopovers =
            server.lastRequest().json().object().value(QStringLiteral("stopovers"));
        // The field is always an array. For types without stopovers it is empty and not missing,
        // although the form still holds two rows.
        QVERIFY(stopovers.isArray());
        QTEST(int(stopovers.toArray().size()), "sent");
    }

    // Only a whole number of kilometres above 0 makes an order.
    void distancesThatAreRefused_data() {
        QTest::addColumn<QString>("distance");
        QTest::newRow("zero") << "0";
        QTest::newRow("failed route") << "실패";
        QTest::newRow("empty") << "";
        // The text must read as a whole number. 12.5 is turned away and not rounded, so a measured
        // 12 and a typed 12.5 are not treated alike.
        QTest::newRow("fraction") << "12.5";
        QTest::newRow("negative") << "-3";
        QTest::newRow("text") << "abc";
    }
    void distancesThatAreRefused() {
        QFETCH(QString, distance);
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        const auto c = makeController();
        fillOrder(*c);
        c->distance.set(distance);
        const ActionOutcome refused = await(c->addInfo(QStringLiteral("1")));
        // A plain failure and not an unknown one: nothing left the form, so there is no doubt
        // about what the server holds.
        QVERIFY(refused.isFailed() && !refused.unknown);
        QVERIFY(server.requestsTo(kAdd).isEmpty());
        QVERIFY(!c->isAddingInfo());
        QCOMPARE(refused.title, u"운행 접수 실패"_qs);
        QCOMPARE(refused.text, u"운행 접수가 실패하였습니다. 거리 정보가 없어 접수하지 "
                               u"않았습니다. 주소를 다시 검색해 거리를 계산해 주세요."_qs);
    }

    // An order the server did not take says why; the next one that goes through says nothing.
    void aFailedOrderSaysWhy_data() {
        // kClosed is a marker and not an HTTP status; that row needs a server that cannot be
        // reached.
        QTest::addColumn<int>("status"); // kClosed: the server is down
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("serverMessage");
        QTest::newRow("refused") << 200 << QByteArray("{\"success\":false}") << FailureKind::Refused
                                 << QString();
        QTest::newRow("refused, saying why")
            << 200 << QByteArray("{\"success\":false,\"message\":\"접수 마감\"}")
            << FailureKind::Refused << u"접수 마감"_qs;
        // An empty reply with status 500 still counts as a clear refusal. The page text that comes
        // back in the tests of unclear results is what makes an outcome unknown.
        QTest::newRow("server error") << 500 << QByteArray() << FailureKind::Refused << QString();
        QTest::newRow("server down")
            << int(kClosed) << QByteArray() << FailureKind::NoConnection << QString();
    }
    void aFailedOrderSaysWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(FailureKind, kind);
        QFETCH(QString, serverMessage);
        const auto c = makeController();
        fillOrder(*c);
        // Sets the server up for the row, including the one in which it is down, so the calls that
        // follow are the same for all rows.
        route(kAdd, status, body);
        const ActionOutcome failed = await(c->addInfo(QStringLiteral("1")));
        QVERIFY(failed.isFailed() && !failed.unknown);
        QCOMPARE(failed.title, u"운행 접수 실패"_qs);
        QCOMPARE(failed.text,
                 u"운행 접수가 실패하였습니다. "_qs + FailureMessage::reason(kind, serverMessage));
        // A clear failure leaves nothing to be settled, so the next press must not be asked
        // whether it repeats an order.
        QVERIFY(!c->ordering.isUnclear());
        // Brings the server back for a second try with the same controller. The success must have
        // its own title and text, with nothing left over from the failure.
        resetServer();
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        const ActionOutcome registered = await(c->addInfo(QStringLiteral("1")));
        QVERIFY(registered.isDone());
        QCOMPARE(registered.title, u"운행 접수 성공"_qs);
        QCOMPARE(registered.text, u"운행이 접수되었습니다."_qs);
    }

    void aSecondPressWhileSendingSendsNothing() {
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        const auto c = makeController();
        fillOrder(*c);
        // The task is kept without awaiting it. It runs up to its first wait at once, so the
        // sending flag is already up on the next line and the second press meets a running one.
        auto first = c->addInfo(QStringLiteral("1"));
        QVERIFY(c->isAddingInfo());
        // Ignored is its own outcome, neither done nor failed, so a double press need not show any
        // message.
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isIgnored());
        QVERIFY(await(std::move(first)).isDone());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QVERIFY(!c->isAddingInfo());
        // Once done, the next order goes out.
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isDone());
        QCOMPARE(server.requestsTo(kAdd).size(), 2);
    }

    // The way back is measured at the press of "접수": a fare typed after the order was priced
    // goes out as typed, while an order not priced as it stands is priced first.
    void aFareTypedOverThePricedOneGoesOutAsTyped() {
        const auto c = roundTripOrder();
        // Prices the order as it stands and so marks this state as priced. Without this step the
        // fare typed below would be replaced at the press.
        await(c->getPay());
        QCOMPARE(c->pay(), QStringLiteral("20000"));
        // Typing a fare does not count as a change of the order that was priced, which is what
        // lets it through.
        c->pay.set(QStringLiteral("50,000"));
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isDone());
        QCOMPARE(c->pay(), QStringLiteral("50,000"));
        // Still the single price request from getPay(): the press measured the way back without
        // pricing again.
        QCOMPARE(server.requestsTo(kPriceInfo).size(), 1);
        QCOMPARE(server.lastRequest().json().object().value(QStringLiteral("regi_pay")).toString(),
                 QStringLiteral("50000"));

        // The distance changed since: the fares are priced for the order as it now is.
        c->distance.set(QStringLiteral("15"));
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isDone());
        QCOMPARE(server.requestsTo(kPriceInfo).size(), 2);
        QCOMPARE(server.requestsTo(kPriceInfo).last().formValue(QStringLiteral("distance")),
                 QStringLiteral("15"));
        QCOMPARE(server.lastRequest().json().object().value(QStringLiteral("regi_pay")).toString(),
                 QStringLiteral("20000"));
    }

    void aRoundTripAsksForTheWayBackFirst() {
        const auto c = roundTripOrder();
        // No one-way distance: refused before any way back is asked for.
        c->distance.set(QStringLiteral("0"));
        QVERIFY(!await(c->addInfo(QStringLiteral("1"))).isDone());
        // The check of the one-way distance comes before anything is sent, which spares a useless
        // request to the map service.
        QVERIFY(server.requestsTo(kDriving).isEmpty());
        QVERIFY(server.requestsTo(kAdd).isEmpty());

        c->distance.set(QStringLiteral("12"));
        // This order was filled in but never priced, so the press measures the way back and prices
        // it too: the 25,000 of fillOrder goes out as 20000.
        QVERIFY(await(c->addInfo(QStringLiteral("1"))).isDone());
        const QJsonObject body = server.lastRequest().json().object();
        // 9400 m as whole kilometres. The return flag is the text "1", and the distance too is
        // sent as text.
        QCOMPARE(body.value(QStringLiteral("returnDistance")).toString(), QStringLiteral("9"));
        QCOMPARE(body.value(QStringLiteral("regi_is_return")).toString(), QStringLiteral("1"));
        QCOMPARE(body.value(QStringLiteral("regi_pay")).toString(), QStringLiteral("20000"));

        // A way back that cannot be measured sends nothing, and says so.
        server.setReply(kDriving, 500, QByteArray("{}"));
        const ActionOutcome noWayBack = await(c->addInfo(QStringLiteral("1")));
        // The count is still the one from the successful order, so the failed measurement stopped
        // the press before the order was sent.
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QCOMPARE(noWayBack.text, u"운행 접수가 실패하였습니다. 왕복 거리를 계산하지 못해 접수하지 "
                                 u"않았습니다. 잠시 후 다시 시도해 주세요."_qs);
    }

    void aRefusedOrderAnswersFalse() {
        server.setReply(kAdd, 200, QByteArray("{\"success\":false}"));
        const auto c = makeController();
        fillOrder(*c);
        QVERIFY(!await(c->addInfo(QStringLiteral("1"))).isDone());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    void aNewCustomerIsRegistered() {
        // The two ids come in different JSON types, one a number and one a text, and both must end
        // up as text in the form.
        server.setReply(kNewCustomer, 200,
                        QByteArray("{\"success\":true,\"user_id\":77,\"branch_id\":\"15\"}"));
        const auto c = makeController();
        c->companyId.set(QStringLiteral("5"));
        c->companyName.set(QStringLiteral("한빛물류"));
        c->branchId.set(QStringLiteral("8"));
        c->branchName.set(QStringLiteral("수원"));
        c->customerName.set(QStringLiteral("홍길동"));
        c->requesterContact.set(QStringLiteral("01012345678"));
        c->memberType.set(QStringLiteral("일반계약"));
        QVERIFY(await(c->addNewCustomer()).isDone());
        // The ids of the new member replace what the form held, branch 8 becoming 15, so the order
        // that follows belongs to the new customer. The company id is not in the reply and stays.
        QCOMPARE(c->requesterId(), QStringLiteral("77"));
        QCOMPARE(c->branchId(), QStringLiteral("15"));
        QCOMPARE(c->companyId(), QStringLiteral("5"));
        const RecordedRequest req = server.lastRequest();
        // Compares the list of field names, so a field that is added, dropped or moved shows up
        // here even if its value would be empty.
        QCOMPARE(req.formKeys(),
                 (QStringList{"company_id", "company_name", "branch_id", "branch_name", "user_name",
                              "branch_type", "user_phone_number"}));
        QCOMPARE(req.formValue(QStringLiteral("user_phone_number")), QStringLiteral("01012345678"));
        QCOMPARE(req.formValue(QStringLiteral("branch_type")), QStringLiteral("일반계약"));
    }

    // A refusal keeps the server's message; any other failure is said by its kind, and one after
    // which the member may have been made says where to look.
    void aNewCustomerThatIsNotRegistered_data() {
        // A status of 0 marks the row without a server. The last column tells whether the member
        // may exist in spite of the failure.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("refused") << 200
                                 << QByteArray("{\"success\":false,\"message\":\"이미 등록된 "
                                               "번호입니다.\"}")
                                 << u"회원 신규등록에 실패하였습니다. 실패메세지: 이미 등록된 "
                                    u"번호입니다."_qs
                                 << false;
        // Without a message from the server the standard reason for a refusal takes its place, so
        // the sentence never ends after its colon.
        QTest::newRow("refused without a word")
            << 200 << QByteArray("{\"success\":false}")
            << u"회원 신규등록에 실패하였습니다. 실패메세지: "_qs +
                   FailureMessage::reason(FailureKind::Refused)
            << false;
        // An answer that cannot be read may follow a member the server made.
        QTest::newRow("not JSON") << 500 << QByteArray("<html>")
                                  << u"회원 신규등록의 응답을 제대로 받지 못했습니다. 서버에는 "
                                     u"등록되었을 수 있으니, 다시 등록하기 전에 회원정보 탭에서 "
                                     u"회원 등록 여부를 확인해 주세요."_qs
                                  << true;
        QTest::newRow("no server") << 0 << QByteArray()
                                   << u"회원 신규등록에 실패하였습니다. 실패메세지: "_qs +
                                          FailureMessage::reason(FailureKind::NoConnection)
                                   << false;
    }
    void aNewCustomerThatIsNotRegistered() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, unknown);
        // The address is changed instead of a reply being set, because the row is about a request
        // that could not be sent at all.
        if (status == 0)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(kNewCustomer, status, reply);
        const auto c = makeController();
        // Existing ids make it visible that a failure leaves them alone. An order sent afterwards
        // must not carry half of a new customer.
        c->requesterId.set(QStringLiteral("3"));
        c->branchId.set(QStringLiteral("8"));
        const ActionOutcome outcome = await(c->addNewCustomer());
        QVERIFY(outcome.isFailed());
        QCOMPARE(c->requesterId(), QStringLiteral("3"));
        QCOMPARE(c->branchId(), QStringLiteral("8"));
        QCOMPARE(outcome.text, message);
        QCOMPARE(outcome.unknown, unknown);
        // The write path remembers only the outcome that is in doubt, so the flag in the result
        // and the path's own state must agree in each row.
        QCOMPARE(c->addingMember.isUnclear(), unknown);
    }

    // An order sent whole without a clear answer is kept until the page learns what the server
    // holds: a second press of the same form is known for one, a list that shows it says so, a
    // changed form or an order registered is another order. An older order of the same car, day
    // and route is not its outcome: one that differs in a field the list shows, one listed before
    // it went out, or one registered long before.
    void anUnclearOrderIsKnownUntilTheServerShowsIt_data() {
        // "then" is what happens after the answer was lost, and "listed" names the orders the
        // server shows at that point. "repeats" asks whether the same form still counts as a
        // second sending.
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("listed"); // the car's orders: "new", "old memo", ...
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("found");
        QTest::newRow("the same form again") << "nothing" << QStringList() << true << false;
        QTest::newRow("another car number") << "changed" << QStringList() << false << false;
        QTest::newRow("the car's orders show it") << "read" << QStringList{"new"} << false << true;
        QTest::newRow("the car's orders lack it")
            << "read" << QStringList{"other route"} << true << false;
        QTest::newRow("the car's orders cannot be read")
            << "list fails" << QStringList() << true << false;
        QTest::newRow("sent again and registered")
            << "registered" << QStringList() << false << false;
        QTest::newRow("an earlier order with another memo")
            << "read" << QStringList{"old memo"} << true << false;
        QTest::newRow("an identical order listed before it went out")
            << "read" << QStringList{"listed before"} << true << false;
        QTest::newRow("an identical order registered an hour before")
            << "read" << QStringList{"an hour before"} << true << false;
        // Earlier look-alikes must not hide the real one: with three orders listed, the new one is
        // still found and settles the question.
        QTest::newRow("the earlier order and the new one")
            << "read" << QStringList{"listed before", "old memo", "new"} << false << true;
    }
    void anUnclearOrderIsKnownUntilTheServerShowsIt() {
        QFETCH(QString, then);
        QFETCH(QStringList, listed);
        // Status 200 with a body that is no JSON: the server has received the order, but its
        // answer cannot be read, so the result is open.
        server.setReply(kAdd, 200, QByteArray("<html>"));
        auto c = makeController();
        fillOrder(*c);
        // The clock is fixed two days before the trip, so the posting times below can be placed
        // exactly before and after the moment of sending.
        const QDateTime sentAt(QDate(2024, 2, 28), QTime(10, 0));
        c->setClock([sentAt] { return sentAt; });
        const QString me = QStringLiteral("1");
        // The order as the car's list shows it.
        const auto order = [&c](int id, const QString& memo, const QDateTime& posted) {
            return QJsonObject{
                {QStringLiteral("regi_id"), id},
                {QStringLiteral("regi_date"), QStringLiteral("2024-03-01T05:30:00.000Z")},
                {QStringLiteral("regi_reserve_dt"), QStringLiteral("14:30:00")},
                {QStringLiteral("regi_car_num"), c->carNum()},
                {QStringLiteral("regi_car_type"), c->carType()},
                {QStringLiteral("regi_type"), c->serviceType()},
                {QStringLiteral("regi_pay_type"), c->payType()},
                {QStringLiteral("regi_d_address"), c->departAddress()},
                {QStringLiteral("regi_a_address"), c->arriveAddress()},
                {QStringLiteral("regi_memo_for_office"), memo},
                {QStringLiteral("regi_post_date"),
                 posted.toUTC().toString(QLatin1String(DateTimeUtils::utcFormat))}};
        };
        QJsonArray orders;
        for (const QString& which : listed) {
            // The starting point is a match: same memo, posted two seconds after sending. "new"
            // only gives it an id, and "other route" changes the departure so that it no longer
            // matches.
            QJsonObject o = order(0, c->memoForOffice(), sentAt.addSecs(2));
            if (which == u"new")
                o[QStringLiteral("regi_id")] = 77;
            else if (which == u"other route")
                o[QStringLiteral("regi_d_address")] = QStringLiteral("서울 중구 명동 3");
            else if (which == u"old memo")
                o = order(71, QStringLiteral("지난번 메모"), sentAt.addSecs(-60));
            else if (which == u"listed before")
                o = order(70, c->memoForOffice(), sentAt.addSecs(-60));
            else
                o = order(69, c->memoForOffice(), sentAt.addSecs(-3600));
            orders.append(o);
        }
        const QByteArray carsOrders =
            QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                      {QStringLiteral("infoData"), orders}})
                .toJson();
        CurrentListController carList(0);
        if (listed.contains(u"listed before"_qs)) {
            // The car's look-up before the order went out showed the earlier order.
            server.setReply(kCurrent, 200,
                            QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                                      {QStringLiteral("infoData"),
                                                       QJsonArray{order(70, c->memoForOffice(),
                                                                        sentAt.addSecs(-60))}}})
                                .toJson());
            // This look-up runs before the order is sent, and readOrders() hands its result to the
            // controller. Done afterwards, it could not serve as proof that order 70 was there
            // first.
            await(carList.getCurrentList(u"0"_qs, c->carNum(), u"carNum"_qs));
            c->readOrders(carList.currentList());
        }
        // Nothing is in doubt yet, so the form does not count as a repetition even when an
        // identical order is already listed.
        QVERIFY(!c->ordering.repeats(c->orderKey()));
        // The spy is attached before the order goes out, so no signal from the path can be missed,
        // and the count at the end covers the whole course.
        QSignalSpy told(&c->ordering, &WritePath::told);
        const ActionOutcome lost = await(c->addInfo(me));
        QVERIFY(lost.isFailed() && lost.unknown);
        QCOMPARE(lost.title, QStringLiteral("운행 접수 확인 필요"));
        QCOMPARE(c->ordering.unclearCopies().value(0).name,
                 QStringLiteral("12가3456, 2024-03-01 14:30, 서울 강남구 역삼동 1 → 경기 성남시 "
                                "분당구 정자동 2"));
        if (then == u"changed") {
            // The car number is part of the key, so the changed form is another order. The open
            // question stays with the old one.
            c->carNum.set(QStringLiteral("34나5678"));
        } else if (then == u"read" || then == u"list fails") {
            // Forgets the earlier requests, so the count below is that of the look-up alone.
            server.clearRequests();
            if (then == u"list fails")
                server.setReply(kCurrent, 500, QByteArray());
            else
                server.setReply(kCurrent, 200, carsOrders);
            CurrentListController afterwards(0);
            // Finds the car number in the order that is in doubt and asks for that car's list. The
            // judgement falls in readOrders(), once the list is there; a list that could not be
            // read decides nothing.
            await(c->lookForUnclearOrder(&afterwards));
            c->readOrders(afterwards.currentList());
            QCOMPARE(server.requestsTo(kCurrent).size(), 1);
            QCOMPARE(server.requestsTo(kCurrent).first().formValue(QStringLiteral("userNumber")),
                     QStringLiteral("12가3456"));
        } else if (then == u"registered") {
            server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
            // The same order sent again and clearly answered settles the first one too, and
            // without a signal: the user sees the ordinary success.
            QVERIFY(await(c->addInfo(me)).isDone());
        }
        QTEST(c->ordering.repeats(c->orderKey()), "repeats");
        QFETCH(bool, found);
        // The signal is reserved for good news found by a read. A list that lacks the order stays
        // silent, as it may simply not show it yet.
        QCOMPARE(told.size(), found ? 1 : 0);
        if (found) {
            const auto outcome = told.first().first().value<ActionOutcome>();
            QVERIFY(outcome.isDone());
            QCOMPARE(outcome.title, u"운행 접수 확인"_qs);
            QCOMPARE(outcome.text, u"운행(12가3456, 2024-03-01 14:30, 서울 강남구 역삼동 1 → 경기 "
                                   u"성남시 분당구 정자동 2): 응답을 받지 못했지만 서버에 반영되어 "
                                   u"있습니다. 다시 보내지 않아도 됩니다."_qs);
            // The form shows the order the server holds: nothing unregistered to close on.
            QVERIFY(!c->hasUnregisteredInput());
        }
    }

    void textsAreCleaned() {
        QCOMPARE(removeHyphens(QStringLiteral("010-1234-5678")), QStringLiteral("01012345678"));
        // A text made up of hyphens alone becomes empty, so it can be treated as a missing number.
        QCOMPARE(removeHyphens(QStringLiteral("--")), QString());
        QCOMPARE(removeComma(QStringLiteral("1,234,000")), QStringLiteral("1234000"));
        // Only commas go. The decimal point stays, so a fraction is not turned into a number ten
        // times as large.
        QCOMPARE(removeComma(QStringLiteral("12.5")), QStringLiteral("12.5"));
    }
    // A form closed while one of its requests runs: the late answer finds nothing to write into
    // and the request ends quietly.
    void aLateAnswerAfterTheFormIsGone_data() {
        // Each row names the request that is held back, which also decides the action that is
        // started below.
        QTest::addColumn<QString>("held");
        QTest::newRow("additional fields") << kHasAdditional;
        QTest::newRow("fares") << kPriceInfo;
        QTest::newRow("registration") << kAdd;
        QTest::newRow("new customer") << kNewCustomer;
    }
    void aLateAnswerAfterTheFormIsGone() {
        QFETCH(QString, held);
        // Every service gets a working reply, so that each action can reach the request that is
        // held. The fares, for instance, are asked for only after the route has been measured.
        server.setReply(kDriving, 200, directionsReply("0", "12340"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"30000\""));
        server.setReply(kHasAdditional, 200, QByteArray("{\"success\":true,\"data\":{}}"));
        server.setReply(kAdd, 200, QByteArray("{\"success\":true}"));
        server.setReply(kNewCustomer, 200, QByteArray("{\"success\":true,\"user_id\":9}"));
        server.holdNext(held);
        auto c = makeController();
        fillOrder(*c);
        // The actions return two different task types, so there are two optionals of which exactly
        // one is filled. They live outside the controller and so outlast it.
        std::optional<QCoro::Task<void>> task;
        std::optional<QCoro::Task<ActionOutcome>> answer;
        if (held == kHasAdditional)
            task.emplace(c->checkHasInfo(QStringLiteral("3")));
        else if (held == kPriceInfo)
            task.emplace(c->getDistance());
        else if (held == kAdd)
            answer.emplace(c->addInfo(QStringLiteral("1")));
        else
            answer.emplace(c->addNewCustomer());
        // The form may go only once the request is on its way. Destroyed earlier, the test would
        // not cover an answer that arrives late.
        QTRY_COMPARE(server.requestsTo(held).size(), 1);
        // Destroys the controller while its coroutine is suspended. From here on, a write to one
        // of its fields would touch freed memory.
        c.reset();
        server.releaseHeld(held);
        // The task must finish even though its form is gone. One that stayed suspended would never
        // become ready, and this wait would run out.
        QTRY_VERIFY(task ? task->isReady() : answer->isReady());
    }
};

// The class declares Q_OBJECT inside a source file, so the generated moc code has to be included
// here, below the class definition it needs.
DD_TEST(TestAddInfoController)
#include "tst_addinfocontroller.moc"
