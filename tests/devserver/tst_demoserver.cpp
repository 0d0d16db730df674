/*
 * Runs the controllers and services behind order entry, the desk, the fares and the member
 * register against a demo server, without any pages. The server is started once, and its data is
 * not reset between tests, so what one test stores is still there for the next; checks therefore
 * compare with a count taken beforehand or use names and numbers of their own. The registry, by
 * contrast, is emptied after each test, and a test puts in the controllers it needs. Most calls
 * are awaited, then checked twice: in what the controller shows and in what the server's data
 * holds.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "controller/GetPricing.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CallLogController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetPriceListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Registry.h"
#include "service/CallLogService.h"
#include "service/GetCompanyInfoService.h"
#include "service/NaAddress.h"
#include "service/Result.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

// The demo server, driven by the program's own order-entry code as the order pages drive it.
class TestDemoServer : public DemoServerTestBase {
    Q_OBJECT

    void configure() { configureForDemo(server.baseUrl()); }

    // Returns a copy of the first member with that name, or a default InfoDatum when there is
    // none. A missing member therefore shows up as empty fields, which is why callers look at
    // user_id or compare a field.
    static InfoDatum memberNamed(const QList<InfoDatum>& members, const QString& name) {
        for (const InfoDatum& m : members)
            if (m.user_name == name)
                return m;
        return {};
    }

    // Unlike memberNamed, this tells a missing place apart from an empty one, so callers can test
    // the result before using it.
    static std::optional<POI> placeNamed(const QList<POI>& places, const QString& name) {
        for (const POI& p : places)
            if (p.name == name)
                return p;
        return std::nullopt;
    }

    // Searches as the address box does and picks the place into the order's departure or
    // arrival.
    static bool pickPlace(SearchAddressController& search, AddInfoController& form,
                          const QString& keyword, const QString& name, bool departure) {
        // Reading value() straight away relies on a search without matches still being a
        // successful, empty result, as refusals checks.
        const std::optional<POI> place = placeNamed(await(search.searchPOI(keyword)).value(), name);
        if (!place)
            return false;
        // The target says which point of the form the place fills, and whether it is the start of
        // the route. pick is not awaited: distance and fares follow later, so a caller has to wait
        // for them on the form.
        AddressPickTarget target;
        target.box = departure ? form.departurePoint() : form.arrivalPoint();
        target.isStartAddress = departure;
        target.isOneway = true;
        search.pick(*place, target, &form);
        return true;
    }

    // Longitude comes first, as in "126.9706,37.55465"; getDistance takes both of its points in
    // this form.
    static QString point(const POI& p) { return p.noorLon + u',' + p.noorLat; }

private Q_SLOTS:
    void initTestCase() {
        // The server has to run before configure, which asks it for its address.
        QVERIFY(startDemo());
        configure();
    }
    // Configures again before each test because a test may change the settings: refusals
    // overwrites the call-log password.
    void init() { configure(); }
    void cleanup() { Registry::instance().clear(); }

    // Lookup, address search, distance, fares, registration and the recent orders, in the
    // order a person entering an order meets them.
    void anOrderTravelsFromTheLookupToTheRecentOrders() {
        auto* directory = Registry::instance().put<CompanyInfoController>();
        // The spy must be in place before the event loop runs, otherwise the controller's first
        // updated signal could be missed.
        QSignalSpy loaded(directory, &CompanyInfoController::updated);
        QVERIFY(loaded.wait(5000));
        // The signal alone is not taken as success; the load must also have left no error text.
        QCOMPARE(directory->errorText(), QString());
        const InfoDatum customer = memberNamed(directory->customers.value(), "최현우");
        const InfoDatum driver = memberNamed(directory->staff.value(), "윤도현");
        // Level "1" marks a member on the customer side and "0" one of the staff, matching the two
        // lists they were taken from.
        QCOMPARE(customer.CompanyLevel, QStringLiteral("1"));
        QCOMPARE(driver.CompanyLevel, QStringLiteral("0"));
        QVERIFY(!memberNamed(directory->staff.value(), "이사무").user_id.isEmpty());
        QVERIFY(!customer.one_of_address.isEmpty());
        QVERIFY(!customer.one_of_lat.isEmpty() && !customer.upperAddrName.isEmpty());
        QVERIFY(memberNamed(directory->customers.value(), "한지민").one_of_address.isEmpty());

        // The call log pairs the calls with members: newest first, a customer, a driver and an
        // unknown caller among them.
        CallLogController calls;
        await(calls.fetchCallLogs());
        // Four calls are seeded. The third comes from a number without a member and carries 미등록 in
        // place of a name.
        QCOMPARE(calls.callLogs.size(), 4);
        QCOMPARE(calls.callLogs.at(0).infoDatum.user_name, customer.user_name);
        QCOMPARE(calls.callLogs.at(1).infoDatum.user_name, driver.user_name);
        QCOMPARE(calls.callLogs.at(2).infoDatum.user_name, QStringLiteral("미등록"));

        // The requester as a double tap on the member copies it; the company has extra fields.
        AddInfoController form;
        form.requesterId.set(customer.user_id);
        form.companyId.set(customer.CompanyID);
        form.branchId.set(customer.BranchID);
        form.memberType.set(customer.BranchType);
        form.driverName.set(driver.user_name);
        form.driverContact.set(driver.user_phone_number);
        form.carNum.set(QStringLiteral("56다7890"));
        // The names of the extra fields are fetched per company, so this has to finish before the
        // form can tell how many there are. For this company there are two, the first being
        // 사고접수번호.
        await(form.checkHasInfo(customer.CompanyID));
        QVERIFY(form.hasAdditionalInfo());
        QCOMPARE(form.numberOfAdditionalName(), 2);
        QCOMPARE(form.additionalName1(), QStringLiteral("사고접수번호"));

        // Places from the address search, then the distance and the fares of the route.
        SearchAddressController search;
        const QList<POI> gangnam = await(search.searchPOI(QStringLiteral("강남"))).value();
        // A keyword is not an exact name: 강남 has to bring at least two places, with 강남역 2호선 among
        // them.
        QVERIFY(gangnam.size() >= 2);
        QVERIFY(placeNamed(gangnam, QStringLiteral("강남역 2호선")));
        QVERIFY(pickPlace(search, form, QStringLiteral("서울역"), QStringLiteral("서울역"), true));
        QVERIFY(pickPlace(search, form, QStringLiteral("인천공항"),
                          QStringLiteral("인천국제공항 제1여객터미널"), false));
        // Loading may not have begun when the poll starts, and then isDistanceLoading is false
        // already. Asking for a driver's fare as well keeps the wait from ending before the route
        // is priced.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isDistanceLoading() && !form.payForDriver().isEmpty(), 5000);
        QCOMPARE(form.startUpperAddrName(), QStringLiteral("서울"));
        QCOMPARE(form.endMiddleAddrName(), QStringLiteral("중구"));
        const int km = form.distance().toInt();
        // Text that is not a number becomes 0 in toInt and fails the lower bound, so this also
        // proves that a distance arrived.
        QVERIFY2(km > 30 && km < 100, qPrintable(form.distance()));
        QVERIFY(form.pay().toInt() > 0);
        QVERIFY(form.payForDriver().toInt() > 0);

        // Different places lie at different distances.
        const QString toBusan =
            await(NaAddress().getDistance(
                      form.departLong() + u',' + form.departLat(),
                      point(*placeNamed(await(search.searchPOI(QStringLiteral("부산역"))).value(),
                                        "부산역"))))
                .value();
        // This asks for the distance directly and leaves the form alone, so the form keeps its
        // airport route for the order below. With the same departure, over 300 km here against
        // less than 100 km there shows that the distance depends on the place.
        QVERIFY2(toBusan.toInt() > 300, qPrintable(toBusan));

        // A customer without a contract is priced by the regional fares.
        PricingInput walkIn;
        // The route is the one already in the form; only the branch type is different, which turns
        // the pricing to the regional fares.
        walkIn.branchType = QStringLiteral("일반업체");
        walkIn.kilometres = km;
        walkIn.serviceType = QStringLiteral("차량탁송");
        walkIn.startUpper = form.startUpperAddrName();
        walkIn.startMiddle = form.startMiddleAddrName();
        walkIn.endUpper = form.endUpperAddrName();
        walkIn.endMiddle = form.endMiddleAddrName();
        Rx<QString> pay, driverPay;
        // The fares come back through the two pointers, so pay and driverPay must outlive the
        // call; awaiting it here ensures that.
        QCOMPARE(await(GetPricing::getPricing(walkIn, &pay, &driverPay)),
                 GetPricing::Outcome::Priced);
        QVERIFY(pay().toInt() > 0);
        // The driver gets a part of what the customer pays, so the driver's fare has to be
        // positive and strictly smaller.
        QVERIFY(driverPay().toInt() > 0 && driverPay().toInt() < pay().toInt());

        // Answers the first of the company's extra fields. It must be set before addInfo, and the
        // stored order is later expected to report has_additional_info.
        form.additionalInfo1.set(QStringLiteral("A-1234"));
        QVERIFY(await(form.addInfo(QStringLiteral("2"))).isDone());

        // The member's recent orders start with the new one, as it was entered.
        CurrentListController recent(0);
        await(recent.getCurrentList(customer.user_id, customer.user_phone_number,
                                    QStringLiteral("customer")));
        QVERIFY(!recent.currentList.isEmpty());
        // The list is newest first, so the order just registered is at index 0.
        const GetInfo order = recent.currentList.at(0);
        QCOMPARE(order.regi_name, customer.user_name);
        // The form still holds what was entered after addInfo, which lets it serve as the expected
        // side of these comparisons.
        QCOMPARE(order.regi_d_address, form.departAddress());
        QCOMPARE(order.regi_a_address, form.arriveAddress());
        QCOMPARE(order.distance, form.distance());
        QCOMPARE(order.regi_pay, form.pay());
        QCOMPARE(order.regi_pay_for_driver, form.payForDriver());
        QCOMPARE(order.user_name, driver.user_name);
        // The form was given the driver's name and phone but no id, so an id here shows that the
        // driver was matched to a member.
        QCOMPARE(order.user_id, driver.user_id);
        QCOMPARE(order.regi_date, form.date());
        QVERIFY(order.has_additional_info);
        QVERIFY(!order.regi_post_date.isEmpty());
        // Orders of other members are not among them.
        for (const GetInfo& o : recent.currentList)
            QCOMPARE(o.regi_user_id, customer.user_id);

        // The car number finds it too, as one of today's.
        await(recent.getCurrentList(QStringLiteral("0"), QStringLiteral("56다7890"),
                                    QStringLiteral("carNum")));
        // Exactly one result is expected, so no other order in the shared data may use this car
        // number.
        QCOMPARE(recent.currentList.size(), 1);
        QCOMPARE(recent.todayCount(), 1);
    }

    // The company and branch suggestions of the order form, and a requester typed into it
    // joining the register.
    void aNewRequesterJoinsTheRegister() {
        AddNewCompanyController companies;
        // Both suggestion lists are worked out from the companies fetched here, so the fetch comes
        // first.
        await(companies.fetchCompanyInfo());
        companies.removeDuplicatesAndPrepareUniqueCompanyName(QStringLiteral("한빛"));
        // The company has two branches, as checked below, yet its name is suggested once:
        // duplicates by company are dropped.
        QCOMPARE(companies.uniqueCompanyNames.size(), 1);
        const int rental = companies.uniqueCompanyNames.at(0).value("companyId").toInt();
        // An empty search text filters nothing out, so every branch of the company is suggested.
        companies.removeDuplicatesAndPrepareUniqueBranchName(rental, QString());
        QCOMPARE(companies.uniqueBranchNames.size(), 2);
        QCOMPARE(companies.uniqueBranchNames.at(0).value("branchType").toString(),
                 QStringLiteral("계약업체"));
        QVERIFY(!companies.uniqueBranchNames.at(0).value("upperAddrName").toString().isEmpty());

        AddInfoController form;
        form.companyName.set(QStringLiteral("새봄상사"));
        form.branchName.set(QStringLiteral("본점"));
        form.customerName.set(QStringLiteral("문새봄"));
        form.requesterContact.set(QStringLiteral("01088889999"));
        // One call registers the company, the branch and the user together, and the new ids are
        // written back into the form.
        QVERIFY(await(form.addNewCustomer()).isDone());
        QVERIFY(!form.requesterId().isEmpty());
        QVERIFY(!form.branchId().isEmpty());
        // The directory is fetched again from the server, so the new member is checked
        // independently of the form.
        const Result<QList<InfoDatum>> directory =
            await(GetCompanyInfoService::fetchGetCompanyInfo());
        const InfoDatum added = memberNamed(directory.value(), QStringLiteral("문새봄"));
        QCOMPARE(added.user_id, form.requesterId());
        QCOMPARE(added.CompanyName, QStringLiteral("새봄상사"));
        QCOMPARE(added.CompanyLevel, QStringLiteral("1"));

        // The same phone number again is refused with the server's message.
        form.customerName.set(QStringLiteral("다른사람"));
        // Only the name has changed on the form. The contact number is the one just registered,
        // and that alone makes the server refuse.
        const ActionOutcome refused = await(form.addNewCustomer());
        QVERIFY(refused.isFailed());
        QCOMPARE(refused.text,
                 QStringLiteral("회원 신규등록에 실패하였습니다. 실패메세지: 이미 등록된 "
                                "전화번호입니다."));
    }

    // The desk opens on a working day: today's orders in every status, and they move on.
    void theDeskShowsAWorkingDay() {
        // The desk takes its date range from this controller in the registry, as the wider range
        // below shows, so it is put there before the first fetch.
        Registry::instance().put<DatePickerController>();
        auto* desk = Registry::instance().put<GetInfoListController>();
        // Orders of level "5" are expected below, so the filter for them is switched on before the
        // fetch.
        desk->regiLevel5.set(true);
        QVERIFY(await(desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // Counts the orders per level: levels "1", "1" and "4" give {"1": 2, "4": 1}. A level
        // without orders has no key, and QMap keeps its keys sorted, so the key list can be
        // compared with a fixed one.
        const auto levelsOf = [](const RxList<GetInfo>& orders) {
            QMap<QString, int> levels;
            for (const GetInfo& o : orders)
                ++levels[o.regi_level];
            return levels;
        };
        const QMap<QString, int> today = levelsOf(desk->infoList);
        QCOMPARE(today.keys(), (QList<QString>{"0", "1", "2", "3", "4", "5"}));
        QVERIFY(desk->infoList.size() >= 60);
        for (const GetInfo& o : desk->infoList) {
            QVERIFY(!o.regi_name.isEmpty() && !o.regi_d_address.isEmpty());
            // Orders at these levels must name a driver. The other levels are left unchecked.
            if (QStringList{"2", "3", "4"}.contains(o.regi_level))
                QVERIFY(!o.user_name.isEmpty());
        }

        // The last days hold a few hundred orders.
        auto* dates = Registry::instance().find<DatePickerController>();
        // Only the start moves, so the range covers today and the four days before it, five days
        // in all.
        dates->startDate.set(
            QDate::currentDate().addDays(-4).toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(await(desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QVERIFY(desk->infoList.size() >= 250);

        // While the server runs, orders move on.
        dates->startDate.set(DatePickerController::today());
        // This changes the server's data directly and returns how many orders moved. The desk's
        // list knows nothing of it until it is fetched again.
        QVERIFY(data->advanceDesk(QDateTime::currentDateTime()) >= 2);
        QVERIFY(await(desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        QVERIFY(levelsOf(desk->infoList) != today);
    }

    // What a real server or provider turns down is turned down here as well.
    void refusals() {
        // Taken before the three attempts below; a refused order must not leave anything behind in
        // the data.
        const qsizetype ordersBefore = data->orders.size();
        AddInfoController form;
        form.requesterId.set(QStringLiteral("999"));
        form.serviceType.set(QStringLiteral("차량탁송"));
        form.departAddress.set(QStringLiteral("서울 용산구 한강대로 405"));
        form.arriveAddress.set(QStringLiteral("서울 강남구 강남대로 396"));
        form.distance.set(QStringLiteral("10"));
        QVERIFY(!await(form.addInfo(QStringLiteral("2"))).isDone());
        // Each attempt has one thing wrong at a time. The first used requester 999; that is now
        // put right and the service type is wrong, and after that the service type is right and
        // the argument of addInfo is 999.
        form.requesterId.set(QStringLiteral("4"));
        form.serviceType.set(QStringLiteral("화물운송"));
        QVERIFY(!await(form.addInfo(QStringLiteral("2"))).isDone());
        form.serviceType.set(QStringLiteral("차량탁송"));
        QVERIFY(!await(form.addInfo(QStringLiteral("999"))).isDone());
        QCOMPARE(data->orders.size(), ordersBefore);

        // A search that finds nothing is answered without content: no places, and no failure.
        SearchAddressController search;
        QVERIFY(await(search.searchPOI(QStringLiteral("존재하지않는장소"))).value().isEmpty());

        // The same point twice, and a point outside the country.
        QCOMPARE(await(NaAddress().getDistance(QStringLiteral("126.9706,37.55465"),
                                               QStringLiteral("126.9706,37.55465")))
                     .kind(),
                 FailureKind::Refused);
        QCOMPARE(await(NaAddress().getDistance(QStringLiteral("126.9706,37.55465"),
                                               QStringLiteral("139.7671,35.6812")))
                     .kind(),
                 FailureKind::Refused);

        // A wrong call-log password gets no calls.
        Config::setValue(QStringLiteral("CALL_LOG_PASSWORD"), QStringLiteral("wrong-pass"));
        const Result<QList<CallData>> calls = await(CallLogService::fetchCallLogs());
        // The call itself succeeds and the list is empty: a wrong password is not reported as an
        // error by the service.
        QVERIFY2(calls.ok(), qPrintable(calls.error()));
        QVERIFY(calls.value().isEmpty());
    }

    // The office administrator gives a contract branch its own car-delivery fares through a
    // fare file, and order pricing then uses them.
    void aBranchGetsItsOwnDistanceFares() {
        GetPriceListController fares;
        QVERIFY(await(fares.selectBranch(12, QStringLiteral("계약업체"))).isDone());
        // Without fares of its own the branch is shown the base fares, whose first row costs
        // 25000.
        QCOMPARE(fares.hasOwnDelivery.value(), false);
        QCOMPARE(fares.deliveryList.at(0).price, QStringLiteral("25000"));

        // The directory is deleted with this object, so it has to live until the file has been
        // imported again.
        QTemporaryDir dir;
        const ActionOutcome written =
            fares.exportListToCsv(GetPriceListController::kDelivery, dir.path());
        QVERIFY(written.isDone());
        // On success the outcome's text is the path of the written file.
        QFile file(written.text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // The line breaks on both sides tie the match to the whole line, so a row such as
        // "110,25000" is left alone. If nothing matched, the file would stay as it was and the
        // check for 23500 after the import would fail.
        bytes.replace("\n10,25000\n", "\n10,23500\n");
        // The file was closed after reading because it is reopened in another mode; Truncate drops
        // the old content before the edited bytes are written.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QVERIFY(
            fares.importAndUpdateList(GetPriceListController::kDelivery, written.text).isDone());
        // The import fills the controller's list from the file; updatePriceList then sends that
        // list to the server.
        QCOMPARE(fares.deliveryList.at(0).price, QStringLiteral("23500"));

        QVERIFY(await(fares.updatePriceList(GetPriceListController::kDelivery)).isDone());
        QCOMPARE(fares.hasOwnDelivery.value(), true);
        QCOMPARE(fares.deliveryList.at(0).price, QStringLiteral("23500"));
        QCOMPARE(fares.deliveryList.at(0).branch_id, std::optional<int>(12));
        // A trip of 8 km falls under the row for 10, the one edited in the file, so branch 12 now
        // pays 23500. Branch 0 stands for the base fares, which must remain at 25000.
        QCOMPARE(data->distanceFare(QStringLiteral("delivery"), 12, 8), std::optional<int>(23500));
        QCOMPARE(data->distanceFare(QStringLiteral("delivery"), 0, 8), std::optional<int>(25000));

        QVERIFY(await(fares.selectBaseFares()).isDone());
        QCOMPARE(fares.deliveryList.at(0).price, QStringLiteral("25000"));
        QVERIFY(await(fares.selectBranch(999, QStringLiteral("계약업체"))).isFailed());
        // A failed selection must not leave branch 999 selected; the controller stays on the base
        // fares, id 0.
        QCOMPARE(fares.selectedBranchId.value(), 0);
    }

    // Regional fares: one added between two districts, then repriced.
    // A colleague changes the first order the desk opens: saving it meets a real conflict,
    // saving over it stores the edits, and an order nobody changed meanwhile saves at once. The
    // follow-up of a delivery runs the way back as an order of its own.
    void deskEditsMeetChangesMadeMeanwhile() {
        Registry::instance().put<DatePickerController>();
        auto* desk = Registry::instance().put<GetInfoListController>();
        auto* editor = Registry::instance().put<UpdateInfoController>();
        // User 1 does the saving, and the stored order is later checked for "1" as its last
        // editor.
        editor->setSignedInUser(1, 0);
        QVERIFY(await(desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        std::optional<GetInfo> picked;
        // There is no break, so the last matching order is used. It is copied because the list is
        // fetched again later. Level "1" is one the colleague changes, and a distance above 0 is
        // needed to price the way back.
        for (const GetInfo& o : desk->infoList)
            if (o.regi_level == QStringLiteral("1") && o.regi_type == QStringLiteral("차량탁송") &&
                o.distance.toInt() > 0)
                picked = o;
        QVERIFY(picked);
        const int id = picked->regi_id;
        // Reads the order afresh from the server's data on each call and returns a copy, so the
        // state before and after a save can be compared. The order must exist, since the result is
        // dereferenced unchecked.
        const auto stored = [this, id] { return *data->orderById(id); };
        const QString memoBefore = stored().value("regi_memo_for_office").toString();

        editor->initData(*picked);
        // Opening the order is what sets off the colleague's change. The save must wait until it
        // is in the data, otherwise there would be nothing to conflict with; the editor meanwhile
        // still holds the older version.
        QTRY_VERIFY(stored().value("regi_memo_for_office").toString() != memoBefore);
        editor->memoForCustomer.set(QStringLiteral("도착 후 사진 전송"));
        // With false the save goes through only if the order is unchanged since it was loaded;
        // with true it overwrites whatever is there.
        SaveOutcome outcome = await(editor->updateInfo(false));
        QVERIFY(outcome.isConflict());
        // After a conflict this entry holds the server's version of the order, for comparison with
        // the one in the editor.
        const ChangedInfo& changed = editor->changedInfo[0];
        QVERIFY(changed.regi_memo_for_office.endsWith(QStringLiteral("고객 요청으로 30분 당김")));
        QVERIFY(changed.regi_reserve_dt != picked->regi_reserve_dt);
        QCOMPARE(changed.last_modified_user_name, QStringLiteral("이사무"));
        // The colleague is someone else than whoever signs in to the demo.
        for (const DemoUser& account : data->users)
            QVERIFY(account.record.value("user_name").toString() != QStringLiteral("이사무"));
        // The refused save must not have stored even the field that nobody else had touched.
        QCOMPARE(stored().value("regi_memo_for_customer").toString(),
                 picked->regi_memo_for_customer);

        outcome = await(editor->updateInfo(true));
        QVERIFY(outcome.isSaved());
        QCOMPARE(stored().value("regi_memo_for_customer").toString(),
                 QStringLiteral("도착 후 사진 전송"));
        // Saving over replaces the whole order with the editor's version, so the colleague's
        // office memo is gone and the earlier one is back.
        QCOMPARE(stored().value("regi_memo_for_office").toString(), memoBefore);
        QCOMPARE(stored().value("last_modified_user").toString(), QStringLiteral("1"));

        // Loaded afresh, the order saves without a conflict; the colleague changes one order
        // a run only.
        QVERIFY(await(desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // picked must be replaced by the newly fetched version; the older copy would run into a
        // conflict again.
        for (const GetInfo& o : desk->infoList)
            if (o.regi_id == id)
                picked = o;
        editor->initData(*picked);
        // Gives the colleague time to step in. No change is expected, so there is no condition to
        // poll for and a fixed pause is used.
        QTest::qWait(100);
        editor->payPlus.set(QStringLiteral("5000"));
        QVERIFY(await(editor->updateInfo(false)).isSaved());
        QCOMPARE(stored().value("regi_pay_plus").toString(), QStringLiteral("5000"));
        QVERIFY(await(editor->updateInfo(false)).isConflict()); // its own save changed it too

        // The follow-up: arrival to departure, tomorrow afternoon, waiting for its reservation.
        const qsizetype before = data->orders.size();
        const QDate tomorrow = QDate::currentDate().addDays(1);
        // The date and time are set first; addInfo then creates a new order from the one in the
        // editor and leaves the original in place.
        editor->setFollowUpOperation(tomorrow, QTime(15, 30));
        QVERIFY(await(editor->addInfo()).isDone());
        QCOMPARE(data->orders.size(), before + 1);
        // New orders are appended, so the follow-up is the last one.
        const QJsonObject followUp = data->orders.last();
        QCOMPARE(followUp.value("regi_d_address").toString(), picked->regi_a_address);
        QCOMPARE(followUp.value("regi_a_address").toString(), picked->regi_d_address);
        QCOMPARE(followUp.value("regi_date").toString(), tomorrow.toString("yyyy-MM-dd"));
        QCOMPARE(followUp.value("regi_level").toString(), QStringLiteral("0"));
        QVERIFY(!followUp.value("scheduled_date").toString().isEmpty());
        QVERIFY(followUp.value("distance").toString().toInt() > 0);
        QVERIFY(followUp.value("regi_pay").toString().toInt() > 0);
    }

    // A driver taking an order on makes a change that a save from the desk meets: the conflict
    // names that driver, not whoever works the desk.
    void aDriversChangeIsNamedAfterTheDriver() {
        Registry::instance().put<DatePickerController>();
        auto* desk = Registry::instance().put<GetInfoListController>();
        auto* editor = Registry::instance().put<UpdateInfoController>();
        editor->setSignedInUser(2, 0);
        QVERIFY(await(desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false)));
        // An order a driver holds that goes one step on while the desk shows it (one the
        // colleague leaves alone, who changes only orders still waiting or just accepted).
        std::optional<GetInfo> moved;
        // The desk's list is deliberately not fetched again, so it keeps the old levels while the
        // server moves on. The search ends when an order shown as "2" or "3" has another level in
        // the data, and gives up after 100 steps.
        for (int step = 0; step < 100 && !moved; ++step) {
            data->advanceDesk(QDateTime::currentDateTime());
            for (const GetInfo& o : desk->infoList)
                if (QStringList{"2", "3"}.contains(o.regi_level) &&
                    data->orderById(o.regi_id)->value("regi_level").toString() != o.regi_level)
                    moved = o;
        }
        QVERIFY(moved);
        // A copy of the server's version after the driver's step, taken before the save; the
        // conflict has to report these values.
        const QJsonObject stored = *data->orderById(moved->regi_id);

        editor->initData(*moved);
        editor->memoForCustomer.set(QStringLiteral("도착 후 연락 바람"));
        QVERIFY(await(editor->updateInfo(false)).isConflict());
        const ChangedInfo& changed = editor->changedInfo[0];
        // The expected name is read from the order's own driver field, since which order moves is
        // not fixed beforehand.
        QCOMPARE(changed.last_modified_user_name, stored.value("user_name").toString());
        QCOMPARE(changed.last_modified_user_company, QStringLiteral("드라벨론"));
        QCOMPARE(changed.last_modified_user_branch, QStringLiteral("외부기사"));
        QCOMPARE(changed.regi_level, stored.value("regi_level").toString());
    }

    // The colleague's half hour earlier moves the day with the time.
    void theColleaguesHalfHourMovesTheDateWithTheTime_data() {
        // The column names must match those read with QFETCH. Each row takes 30 minutes off: 00:00
        // becomes 23:30 of the day before, 00:10 on 1 March 2024 lands on 29 February because it
        // is a leap year, and 00:29 just crosses into the old year. At 00:30 the result is exactly
        // 00:00, so the date stays.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("newDate");
        QTest::addColumn<QString>("newTime");
        QTest::newRow("midnight") << "2024-05-03"
                                  << "00:00"
                                  << "2024-05-02"
                                  << "23:30";
        QTest::newRow("into February") << "2024-03-01"
                                       << "00:10"
                                       << "2024-02-29"
                                       << "23:40";
        QTest::newRow("into the old year") << "2025-01-01"
                                           << "00:29"
                                           << "2024-12-31"
                                           << "23:59";
        QTest::newRow("within the day") << "2024-05-03"
                                        << "00:30"
                                        << "2024-05-03"
                                        << "00:00";
    }
    void theColleaguesHalfHourMovesTheDateWithTheTime() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, newDate);
        QFETCH(QString, newTime);
        // Works on its own data without the server, so the orders shared by the other tests stay
        // untouched and the change can be made anew in each row.
        DemoData fresh;
        // Points into the list of fresh, so that list must not grow or shrink while the pointer is
        // used. The last order at level "1" is taken.
        QJsonObject* order = nullptr;
        for (QJsonObject& o : fresh.orders)
            if (o.value("regi_level").toString() == QStringLiteral("1"))
                order = &o;
        QVERIFY(order);
        // Inserting under an existing key replaces its value, so the order gets the date and time
        // of the row.
        order->insert("regi_date", date);
        order->insert("regi_reserve_dt", time);
        QVERIFY(fresh.changeUnderTheUser(*order, QDateTime::currentDateTime()));
        QCOMPARE(order->value("regi_date").toString(), newDate);
        QCOMPARE(order->value("regi_reserve_dt").toString(), newTime);
    }

    void regionalFaresAreAddedAndRepriced() {
        GetRegionalPayController fares;
        await(fares.getRegionalPay());
        const qsizetype before = fares.regionalPayList.size();
        QVERIFY(before > 0);
        // The district on the arrival side is left out on purpose, so the fare holds for 세종
        // without a district.
        fares.startUpperAddrName.set(QStringLiteral("대전"));
        fares.startMiddleAddrName.set(QStringLiteral("유성구"));
        fares.endUpperAddrName.set(QStringLiteral("세종"));
        fares.price.set(QStringLiteral("61000"));
        QVERIFY(await(fares.addEnteredFare()).isDone());
        // The same fare is entered in full again, so the second attempt fails because of the
        // existing pair and not because of a missing field.
        fares.startUpperAddrName.set(QStringLiteral("대전"));
        fares.endUpperAddrName.set(QStringLiteral("세종"));
        fares.startMiddleAddrName.set(QStringLiteral("유성구"));
        fares.price.set(QStringLiteral("61000"));
        QVERIFY(await(fares.addEnteredFare()).isFailed()); // the same pair again
        await(fares.getRegionalPay());
        QCOMPARE(fares.regionalPayList.size(), before + 1);
        // The new fare is the last in the list, which has grown by one only: the refused duplicate
        // added nothing.
        const RegionalFare added = fares.regionalPayList.value().last();
        QCOMPARE(added->start_middleAddrName, std::optional<QString>(QStringLiteral("유성구")));
        // A district left empty is stored as no value rather than as an empty string.
        QCOMPARE(added->end_middleAddrName, std::nullopt);

        // added refers to the same row as the list does, so the new price is visible to
        // saveEditedPrices, which takes no argument and works from the list.
        added->price = QStringLiteral("64000");
        // Set by hand, because the price was changed directly on the row and not through an
        // editing widget.
        fares.isEdited.set(true);
        QVERIFY(await(fares.saveEditedPrices()).isDone());
        QCOMPARE(fares.regionalPayList.value().last()->price, QStringLiteral("64000"));
        // The controller keeps prices as text and the server as numbers, hence "64000" above and
        // 64000 here.
        QCOMPARE(data->regionalFares.last().price, 64000);
    }
};

DD_TEST(TestDemoServer)
#include "tst_demoserver.moc"
