/*
 * Checks what the order form holds after a member, a caller or a driver is copied into it, and
 * after the route's departure is copied to its arrival. Each test builds an InfoDatum or a call
 * with fixed values, runs one copy on a form that already has a departure, then compares the
 * form's fields with expected text. The tests share the form pointer, which init() sets anew
 * before each test function and each data row, so no test relies on another having run. Many
 * checks come in pairs: the plain value that was stored, and the text of the matching input box,
 * which may be formatted differently.
 */
#include "TestMain.h"

#include "orders/controller/AddInfoController.h"
#include "orders/controller/OrderFormRules.h"
#include "platform/Registry.h"

using OrderFormRules::RequesterPick;

// QTest::addColumn and QFETCH carry values through QVariant, so the enum must be a known metatype
// before it can be a column.
Q_DECLARE_METATYPE(RequesterPick)

namespace {

// Builds the same member each time, so that rows differ only in member type and address. An empty
// oneOfAddress also leaves the coordinates and the three region names empty, which gives a member
// with no place to offer as a departure.
InfoDatum customer(const QString& branchType, const QString& oneOfAddress) {
    InfoDatum m;
    m.user_id = QStringLiteral("31");
    m.CompanyID = QStringLiteral("3");
    m.BranchID = QStringLiteral("8");
    m.CompanyName = QStringLiteral("한빛물류");
    m.BranchType = branchType;
    m.BranchName = QStringLiteral("강남지점");
    m.user_name = QStringLiteral("이고객");
    m.user_phone_number = QStringLiteral("01012345678");
    m.user_address = QStringLiteral("본사 3층");
    m.CompanyLevel = QStringLiteral("1");
    m.one_of_address = oneOfAddress;
    if (!oneOfAddress.isEmpty()) {
        m.one_of_lat = QStringLiteral("37.5665");
        m.one_of_long = QStringLiteral("126.978");
        m.upperAddrName = QStringLiteral("서울");
        m.middleAddrName = QStringLiteral("중구");
        m.lowerAddrName = QStringLiteral("태평로1가");
    }
    return m;
}

} // namespace

// What a pick in the lookup tabs writes into the order form.
class TestRequesterCopy : public QObject {
    Q_OBJECT

    AddInfoController* form = nullptr;

    // A form whose departure was already filled by hand.
    void prefillDeparture() {
        // Only these four departure fields are filled; a test that needs the longitude or the
        // middle region name has to set it itself.
        form->departAddress.set(QStringLiteral("서울역"));
        form->departAddressBox.set(QStringLiteral("서울역"));
        form->departLat.set(QStringLiteral("37.55"));
        form->startUpperAddrName.set(QStringLiteral("서울"));
    }

private Q_SLOTS:
    void init() {
        // Qt Test runs init() and cleanup() around every data row, not just once per function.
        // Clearing before put() means the departure filled in below lands on a new form, with
        // nothing left over from the previous row.
        Registry::instance().clear();
        form = Registry::instance().put<AddInfoController>();
        prefillDeparture();
    }
    void cleanup() { Registry::instance().clear(); }

    void requesterFieldsAndDeparture_data() {
        QTest::addColumn<RequesterPick>("pick");
        QTest::addColumn<QString>("oneOfAddress");
        QTest::addColumn<QString>("contactBox");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("departureBox");
        QTest::addColumn<QString>("upper");

        // Serves as both the member's address and the expected departure, so the copied text has
        // to match exactly.
        const QString city = QStringLiteral("서울 중구 세종대로 110");
        // A member pick keeps a departure typed by hand unless the member has an address.
        QTest::newRow("member without address")
            << RequesterPick::Member << QString() << "01012345678"
            << "서울역"
            << "서울역"
            << "서울";
        // The upper region is 서울 both before and after the copy, so it is the address that shows
        // the typed 서울역 was replaced.
        QTest::newRow("member with address")
            << RequesterPick::Member << city << "01012345678" << city << city << "서울";
        // A call or a driver replaces it, also with nothing, and the box shows the departure
        // the order goes with, not the member's own address beside it.
        QTest::newRow("call, member without address")
            << RequesterPick::Call << QString() << "010-1234-5678"
            << ""
            << ""
            << "";
        QTest::newRow("driver tab, member without address")
            << RequesterPick::Driver << QString() << "010-1234-5678"
            << ""
            << ""
            << "";
        QTest::newRow("call, member with address")
            << RequesterPick::Call << city << "010-1234-5678" << city << city << "서울";
    }
    void requesterFieldsAndDeparture() {
        // QFETCH finds a column by the variable's name, so these names must match the strings
        // given to addColumn.
        QFETCH(RequesterPick, pick);
        QFETCH(QString, oneOfAddress);
        QFETCH(QString, contactBox);
        QFETCH(QString, departure);
        QFETCH(QString, departureBox);
        QFETCH(QString, upper);

        const InfoDatum member = customer(QStringLiteral("계약업체"), oneOfAddress);
        OrderFormRules::copyRequester(*form, member, QStringLiteral("01012345678"), pick);

        QCOMPARE(form->companyName(), QStringLiteral("한빛물류"));
        QCOMPARE(form->memberType(), QStringLiteral("계약업체"));
        QCOMPARE(form->branchName(), QStringLiteral("강남지점"));
        QCOMPARE(form->customerName(), QStringLiteral("이고객"));
        // The stored contact keeps its plain digits for every pick. Only the box varies:
        // 01012345678 for a member pick, 010-1234-5678 for a call or a driver.
        QCOMPARE(form->requesterContact(), QStringLiteral("01012345678"));
        QCOMPARE(form->companyId(), QStringLiteral("3"));
        QCOMPARE(form->branchId(), QStringLiteral("8"));
        QCOMPARE(form->requesterId(), QStringLiteral("31"));
        QCOMPARE(form->customerNameController(), QStringLiteral("이고객"));
        QCOMPARE(form->customerContactController(), contactBox);
        QCOMPARE(form->departAddress(), departure);
        QCOMPARE(form->departAddressBox(), departureBox);
        QCOMPARE(form->startUpperAddrName(), upper);
    }

    void directCopyOfACall_data() {
        QTest::addColumn<QString>("branchType");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("memberType");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("name");

        // Of the registered types listed here, only 일반업체 leads to 현금결제; 계약업체 and 일반계약 both lead to
        // 업체결제.
        QTest::newRow("general customer") << "일반업체" << true << "일반업체"
                                          << "현금결제"
                                          << "이고객";
        QTest::newRow("contract customer") << "계약업체" << true << "계약업체"
                                           << "업체결제"
                                           << "이고객";
        QTest::newRow("other member type pays by company") << "일반계약" << true << "일반계약"
                                                           << "업체결제"
                                                           << "이고객";
        // With registered false the test takes InfoDatum::unregistered() and ignores branchType,
        // so the expected 일반업체 and 미등록 do not come from customer().
        QTest::newRow("unknown caller") << "" << false << "일반업체"
                                        << "현금결제"
                                        << "미등록";
    }
    void directCopyOfACall() {
        QFETCH(QString, branchType);
        QFETCH(bool, registered);
        QFETCH(QString, memberType);
        QFETCH(QString, payType);
        QFETCH(QString, name);

        CombinedInfo call;
        // Differs on purpose from the 01012345678 that customer() sets, so the contact checks can
        // tell which of the two numbers was copied.
        call.callData.SRC = QStringLiteral("0299887766");
        call.infoDatum = registered ? customer(branchType, QString()) : InfoDatum::unregistered();
        // Both kinds of caller must pass here without a question about the role: the member with
        // CompanyLevel 1 and the unregistered one.
        QVERIFY(!OrderFormRules::callAsksForRole(call));
        OrderFormRules::copyCaller(*form, call);

        QCOMPARE(form->memberType(), memberType);
        QCOMPARE(form->payType(), payType);
        QCOMPARE(form->customerName(), name);
        QCOMPARE(form->companyNameController(), registered ? "한빛물류" : "미등록");
        // The calling number, not the member's own, is the requester's phone.
        QCOMPARE(form->requesterContact(), QStringLiteral("0299887766"));
        // The ten digits are grouped 2-4-4 after the 02 prefix, unlike the 3-4-4 grouping of the
        // mobile numbers in the other tests.
        QCOMPARE(form->customerContactController(), QStringLiteral("02-9988-7766"));
        // init() had put 서울역 here; neither caller brings an address, so the copy must have emptied
        // it.
        QCOMPARE(form->departAddress(), QString());
    }

    void aCallFromTheOfficeAsksForTheRole() {
        CombinedInfo call;
        call.infoDatum = customer(QStringLiteral("일반업체"), QString());
        // CompanyLevel 0 is what marks the caller as office staff. With the level 1 that
        // customer() sets, the same member type raises no question in directCopyOfACall().
        call.infoDatum.CompanyLevel = QStringLiteral("0");
        QVERIFY(OrderFormRules::callAsksForRole(call));
    }

    // Whatever its member type implies, an office member taken as the requester pays in cash.
    void anOfficeMemberAsRequesterPaysInCash_data() {
        QTest::addColumn<QString>("branchType");
        QTest::newRow("contract") << "계약업체";
        QTest::newRow("general contract") << "일반계약";
        QTest::newRow("general") << "일반업체";
    }
    void anOfficeMemberAsRequesterPaysInCash() {
        QFETCH(QString, branchType);
        InfoDatum staff = customer(branchType, QString());
        staff.CompanyLevel = QStringLiteral("0");
        OrderFormRules::copyOfficeMemberAsRequester(*form, staff, QStringLiteral("01012345678"),
                                                    RequesterPick::Driver);
        // The member type is still copied unchanged; only the payment departs from it. A 계약업체
        // caller gets 업체결제 in directCopyOfACall(), but here the same type gives 현금결제.
        QCOMPARE(form->memberType(), branchType);
        QCOMPARE(form->customerName(), QStringLiteral("이고객"));
        QCOMPARE(form->payType(), QStringLiteral("현금결제"));
    }

    void driverCopyTakesTheRegisteredPhone() {
        InfoDatum driver = customer(QStringLiteral("일반업체"), QString());
        driver.user_name = QStringLiteral("박기사");
        driver.user_phone_number = QStringLiteral("01099998888");
        // No phone is passed separately, so the contact comes from the driver's own record: plain
        // digits in the stored field, 010-9999-8888 in the box.
        OrderFormRules::copyDriver(*form, driver);
        QCOMPARE(form->driverName(), QStringLiteral("박기사"));
        QCOMPARE(form->driverNameController(), QStringLiteral("박기사"));
        QCOMPARE(form->driverContact(), QStringLiteral("01099998888"));
        QCOMPARE(form->driverContactController(), QStringLiteral("010-9999-8888"));
        // The requester is left alone.
        QCOMPARE(form->customerName(), QString());
    }
    // "Copy departure" on the route list: the arrival becomes the departure's place.
    void theDepartureIsCopiedToTheArrival() {
        // Completes the departure from init(), so that the longitude and the middle region name
        // can be checked on the arrival too.
        form->departLong.set(QStringLiteral("126.97"));
        form->startMiddleAddrName.set(QStringLiteral("용산구"));
        // The arrival starts with different values, so a copy that did nothing, or ran the wrong
        // way, would fail the checks below.
        form->arriveAddress.set(QStringLiteral("판교역"));
        form->arriveLat.set(QStringLiteral("37.39"));
        // The rows are fetched before the copy and read again after it. The last one is the
        // arrival, and it must show the new address without routeRows() being called again.
        const auto route = form->routeRows();
        form->route().copyDepartureToArrival(route);
        QCOMPARE(form->arriveAddress(), QStringLiteral("서울역"));
        QCOMPARE(form->arriveAddressBox(), QStringLiteral("서울역"));
        QCOMPARE(form->arriveLat(), QStringLiteral("37.55"));
        QCOMPARE(form->arriveLong(), QStringLiteral("126.97"));
        QCOMPARE(form->endUpperAddrName(), QStringLiteral("서울"));
        QCOMPARE(form->endMiddleAddrName(), QStringLiteral("용산구"));
        QCOMPARE(route.last()->address(), QStringLiteral("서울역"));
        // The departure stays.
        QCOMPARE(form->departAddress(), QStringLiteral("서울역"));
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
DD_TEST(TestRequesterCopy)
#include "tst_requestercopy.moc"
