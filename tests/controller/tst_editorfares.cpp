#include "CustomerFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "customers/controller/CustomerUpdateController.h"
#include "employees/controller/UpdateInfoController.h"
#include "model/InfoDatum.h"
#include "model/POI.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/OrderFormRules.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QUrlQuery>
#include <cmath>
#include <optional>

using namespace OrderPaths;
using namespace ProviderReplies;

// The fares of an order in the two editors (the customer's and the desk's) after each thing the
// edit tab does to its route, as the providers answer, cannot give the route, or cannot price
// it: a fare changes only where that editor prices, what it shows is what "수정" sends, and a
// route that cannot be measured keeps the fares and is not sent with a distance of another. The
// new-order form's "접수" is held to the same: the order goes with the distance, way back and
// fare of the route it carries, or not at all; and "취소" of any save question sends nothing
// while the write still waits for its route.
class TestEditorFares : public ServerTestBase {
    Q_OBJECT

    enum Host { Customer, Desk };
    enum Provider { Answers, DirectionsFail, PriceFails };

    CustomerUpdateController* customer = nullptr; // the registry's
    std::unique_ptr<UpdateInfoController> desk;
    EditedOrderRoute* editor = nullptr;
    QList<std::shared_ptr<StopoverModel>> m_rows;

    // What a pricing gives: the customer fare, whatever the service.
    static inline const QString kPriced = QStringLiteral("30000");

    static POI pickedPlace() {
        POI p;
        p.name = QStringLiteral("서울시청");
        p.noorLat = QStringLiteral("37.5663");
        p.noorLon = QStringLiteral("126.9779");
        p.upperAddrName = QStringLiteral("서울");
        p.middleAddrName = QStringLiteral("중구");
        p.lowerAddrName = QStringLiteral("태평로1가");
        p.roadName = QStringLiteral("세종대로");
        p.fullAddressRoad = QStringLiteral("서울 중구 세종대로 110");
        return p;
    }

    static QJsonObject stopoverJson() {
        return QJsonObject{{"stopover_id", 5},
                           {"stopover_address", "서울 서초구 서초동 1"},
                           {"stopover_lat", "37.49"},
                           {"stopover_long", "127.01"},
                           {"upperAddrName", "서울"},
                           {"middleAddrName", "서초구"},
                           {"lowerAddrName", "서초동"},
                           {"detailAddrName", "1"},
                           {"order", 1}};
    }

    // Loads an order of `type` with one stopover (or none) into the host's editor.
    void load(Host host, const QString& type, bool withStopover) {
        const QJsonArray stops = withStopover ? QJsonArray{stopoverJson()} : QJsonArray{};
        load(host, {{"regi_type", type}, {"stopovers", stops}});
    }
    // Loads the host's fixture order with `changes` into the host's editor.
    void load(Host host, const QJsonObject& changes) {
        if (host == Customer) {
            customer = Registry::instance().put<CustomerUpdateController>();
            customer->setSignedInUser(3, 1, 11);
            customer->initData(InfoListForCustomer::fromJson(
                CustomerFixtures::customerOrder(4, QStringLiteral("0"), changes)));
            editor = customer;
            return;
        }
        desk = std::make_unique<UpdateInfoController>();
        desk->setSignedInUser(7, 0);
        server.setReply(kAdditional, 500, QByteArray());
        desk->initData(GetInfo::fromJson(OrderFixtures::order(changes)));
        QTRY_COMPARE(server.requestsTo(kAdditional).size(), 1);
        editor = desk.get();
    }

    void serve(Provider provider) {
        const int route = provider == DirectionsFail ? 500 : 200;
        const int price = provider == PriceFails ? 500 : 200;
        server.setReply(kDriving, route, directionsReply("0", "20000"));
        server.setReply(kWaypoints, route, directionsReply("0", "20000"));
        server.setReply(kPriceInfo, price, priceInfoReply("\"30000\""));
        server.setReply(kRegional, price, regionalPriceReply("\"30000\""));
        server.setReply(kRegionalDriver, price, regionalPriceReply("\"20000\""));
    }

    // The route list's first row, as a pick in it writes the order's departure.
    AddressPickTarget firstRow() {
        // The rows live as long as the list that shows them.
        m_rows = editor->routeRows();
        AddressPickTarget target;
        target.box = stopoverPoint(*m_rows.first());
        target.isStartAddress = true;
        return target;
    }

    // Starts `operation` on the loaded order as the edit tab does, without waiting for what it
    // asks; the dialog's pick, which the dialog waits for, is handed back.
    std::optional<QCoro::Task<bool>> start(Host host, const QString& operation) {
        auto* places = Registry::instance().put<SearchAddressController>();
        if (operation.startsWith(QStringLiteral("pick in the route")))
            places->pick(pickedPlace(), firstRow(), nullptr, editor);
        else if (operation == QStringLiteral("pick in the dialog"))
            return editor->pickEndAddress(pickedPlace(), true);
        else if (operation == QStringLiteral("add a stopover"))
            editor->addStopover();
        else if (operation == QStringLiteral("remove a stopover"))
            editor->removeRouteStopover(0);
        else if (operation == QStringLiteral("reorder")) {
            QList<std::shared_ptr<StopoverModel>> rows = editor->routeRows();
            rows.swapItemsAt(0, 1);
            editor->reorderRoute(rows);
        } else if (operation == QStringLiteral("copy to the arrival"))
            editor->copyDepartureToArrival(editor->routeRows());
        else if (operation == QStringLiteral("swap"))
            editor->swapAddresses();
        else if (operation == QStringLiteral("round trip"))
            host == Customer ? customer->setRoundTrip(true) : desk->setRoundTrip(true);
        else if (operation == QStringLiteral("service type"))
            host == Customer ? customer->pickServiceType(QStringLiteral("셀프카"))
                             : desk->pickServiceType(QStringLiteral("셀프카"));
        else if (operation == QStringLiteral("clear the stopover row") && host == Desk)
            desk->clearRouteRow(1);
        else
            qFatal("no such operation: %s", qPrintable(operation));
        return std::nullopt;
    }

    // Runs `operation` on the loaded order; returns once every request it started is answered.
    void run(Host host, const QString& operation) {
        if (std::optional<QCoro::Task<bool>> pick = start(host, operation))
            await(std::move(*pick));
        // Every request the operation started has its answer (the fake server answers at once).
        QTRY_VERIFY(!editor->route().isDistanceLoading());
        QTest::qWait(100);
    }

    // The points of a route as the directions service is asked for it ("lng,lat" texts).
    static QList<QPointF> pointsAsked(const QUrlQuery& query) {
        QStringList texts{query.queryItemValue(QStringLiteral("start"))};
        const QString through = query.queryItemValue(QStringLiteral("waypoints"));
        if (!through.isEmpty())
            texts += through.split(u'|');
        texts << query.queryItemValue(QStringLiteral("goal"));
        QList<QPointF> points;
        for (const QString& t : texts)
            points << QPointF(t.section(u',', 0, 0).toDouble(), t.section(u',', 1, 1).toDouble());
        return points;
    }
    // The points of the route an update body carries: its ends and the stopovers it sends.
    static QList<QPointF> pointsSent(const QJsonObject& body) {
        const auto point = [](const QJsonValue& lng, const QJsonValue& lat) {
            return QPointF(lng.toString().toDouble(), lat.toString().toDouble());
        };
        QList<QPointF> points{point(body["regi_d_long"], body["regi_d_lat"])};
        for (const QJsonValue& stop : body["stopovers"].toArray())
            if (!stop["stopover_lat"].toString().isEmpty())
                points << point(stop["stopover_long"], stop["stopover_lat"]);
        points << point(body["regi_a_long"], body["regi_a_lat"]);
        return points;
    }
    // What the fake directions service measures a route as: a figure of its points, so that a
    // distance tells which route it was measured for.
    static int kilometresOf(const QList<QPointF>& points) {
        double figure = 0;
        for (int i = 0; i < points.size(); ++i)
            figure += (i + 1) * (points.at(i).x() * 7 + points.at(i).y() * 13);
        return 10 + int(std::llround(std::abs(figure) * 1000) % 80);
    }
    void measureByRoute() {
        const auto measured = [](const RecordedRequest& r) {
            const int km = kilometresOf(pointsAsked(r.query));
            return FakeReply::json(directionsReply("0", QByteArray::number(km * 1000)));
        };
        server.setHandler(kDriving, measured);
        server.setHandler(kWaypoints, measured);
    }
    // What the fake pricing gives a route: a fare of its distance, so that a fare tells which
    // route it was priced for.
    static QString fareOf(const QString& km) { return QString::number(km.toInt() * 1000); }
    void priceByDistance() {
        server.setHandler(kPriceInfo, [](const RecordedRequest& r) {
            const QByteArray fare = fareOf(r.formValue(QStringLiteral("distance"))).toUtf8();
            return FakeReply::json(priceInfoReply('"' + fare + '"'));
        });
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"20000\""));
    }
    void holdDirections() {
        server.holdNext(kDriving);
        server.holdNext(kWaypoints);
    }
    void releaseDirections() {
        server.releaseHeld(kDriving);
        server.releaseHeld(kWaypoints);
    }
    // A directions request is held back, its client waiting.
    bool directionsHeld() const {
        return server.heldWaiting(kDriving) + server.heldWaiting(kWaypoints) > 0;
    }
    // The directions measure each route (or fail, for `provider` "fails") and are held back
    // for "slow"; the fares answer, and so does the save.
    void serveForSave(const QString& provider) {
        serve(provider == QLatin1String("fails") ? DirectionsFail : Answers);
        if (provider != QLatin1String("fails"))
            measureByRoute();
        server.setReply(kUpdate, 200, R"({"success":true})");
        if (provider == QLatin1String("slow"))
            holdDirections();
    }
    // Presses "수정" on the host's editor while the route may still be measured (the pick that
    // changed it, if any, still running). With `provider` "slow" the directions were held: the
    // save is seen waiting for its route (with the distance itself on its way where
    // `distanceMeasured`), nothing sent, before they answer. Where they "fails", the save is
    // refused with a reason and sends nothing; otherwise it sends one update, in `body`.
    void saveWhileMeasuring(Host host, const QString& provider,
                            std::optional<QCoro::Task<bool>> pick, QJsonObject& body,
                            bool distanceMeasured) {
        auto save = host == Customer ? customer->customerUpdateInfo() : desk->updateInfo(false);
        if (provider == QLatin1String("slow")) {
            QTRY_VERIFY(directionsHeld());
            QCOMPARE(editor->route().writeStage(), PricedRoute::WriteStage::WaitsForRoute);
            if (distanceMeasured)
                QVERIFY(editor->route().isDistanceLoading());
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            releaseDirections();
        }
        const SaveOutcome outcome = await(std::move(save));
        if (pick)
            await(std::move(*pick));
        if (provider == QLatin1String("fails")) {
            QVERIFY(!outcome.isSaved());
            QVERIFY(!outcome.text.isEmpty());
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            return;
        }
        QVERIFY2(outcome.isSaved(), qPrintable(outcome.text));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        body = server.requestsTo(kUpdate).first().json().object();
    }
    // A place far from both ends of the new orders, so that picking it changes their length.
    static POI farPlace() {
        POI p = pickedPlace();
        p.name = QStringLiteral("인천국제공항");
        p.noorLat = QStringLiteral("37.4602");
        p.noorLon = QStringLiteral("126.4407");
        p.upperAddrName = QStringLiteral("인천");
        p.fullAddressRoad = QStringLiteral("인천 중구 공항로 272");
        return p;
    }

    // A new order as the office form holds it once its route was measured and priced: a
    // contract member's order of `type` from 역삼동 to 정자동, through one stopover for the types
    // that keep them.
    std::unique_ptr<AddInfoController> newOrder(const QString& type) {
        auto form = std::make_unique<AddInfoController>();
        form->onInit();
        form->requesterId.set(QStringLiteral("31"));
        // A contract member's fares go by the distance (priceByDistance).
        form->memberType.set(QStringLiteral("계약업체"));
        form->branchId.set(QStringLiteral("8"));
        form->companyId.set(QStringLiteral("5"));
        form->serviceType.set(type);
        form->carNum.set(QStringLiteral("12가3456"));
        form->departAddress.set(QStringLiteral("서울 강남구 역삼동 1"));
        form->departLat.set(QStringLiteral("37.5006"));
        form->departLong.set(QStringLiteral("127.0364"));
        form->startUpperAddrName.set(QStringLiteral("서울"));
        form->arriveAddress.set(QStringLiteral("경기 성남시 분당구 정자동 2"));
        form->arriveLat.set(QStringLiteral("37.367"));
        form->arriveLong.set(QStringLiteral("127.108"));
        form->endUpperAddrName.set(QStringLiteral("경기"));
        if (keepsStopovers(type)) {
            form->stopovers.set({StopoverModel::fromStopover(Stopover::fromJson(stopoverJson()))});
        }
        await(form->setPay());
        return form;
    }
    // A member whose address is 서울역, as the lookup panel copies it; `placed` false gives one
    // without an address.
    static InfoDatum memberAt(bool placed) {
        InfoDatum m;
        m.user_id = QStringLiteral("44");
        m.user_name = QStringLiteral("회원");
        m.BranchType = QStringLiteral("계약업체");
        m.CompanyID = QStringLiteral("5");
        m.BranchID = QStringLiteral("8");
        if (placed) {
            m.one_of_address = QStringLiteral("서울 중구 한강대로 405");
            m.user_address = m.one_of_address;
            m.one_of_lat = QStringLiteral("37.5547");
            m.one_of_long = QStringLiteral("126.9707");
            m.upperAddrName = QStringLiteral("서울");
        }
        return m;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        pointProvidersAtServer();
    }
    void cleanup() {
        QTest::qWait(20);
        editor = nullptr;
        m_rows.clear();
        customer = nullptr;
        desk.reset();
        Registry::instance().clear();
    }

    void faresFollowOnlyThePricing_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("type"); // the service type of the loaded order
        QTest::addColumn<bool>("withStopover");
        QTest::addColumn<int>("provider");
        QTest::addColumn<bool>("priced"); // the fares shown are a pricing's, else the loaded ones
        QTest::addColumn<bool>("sent");   // "수정" sends them; else it refuses, sending nothing
        struct Op {
            const char* name;
            const char* type;
            bool withStopover;
            // What each editor does with the providers answering: prices, or keeps the fares.
            bool customerPrices;
            bool deskPrices;
            // Whether the operation asks for a route at all (a failed one is not sent).
            bool measures;
            // Whether the save itself measures the way back (a round trip switched on).
            bool saveMeasures = false;
            // Whether the route sent differs from the one measured before (the save measures it
            // when the operation did not).
            bool changesRoute = measures;
        };
        const Op ops[] = {
            // Through the stopovers the customer's route keeps its fares; without any, an end
            // picked in the list is measured between the ends, which prices.
            {"pick in the route, stopovers", "대리운전", true, false, true, true},
            {"pick in the route, no stopovers", "대리운전", false, true, true, true},
            {"pick in the dialog", "차량탁송", false, true, true, true},
            {"add a stopover", "대리운전", true, false, false, false},
            {"remove a stopover", "대리운전", true, false, true, true},
            {"reorder", "대리운전", true, false, true, true},
            // The customer's copy measures nothing.
            {"copy to the arrival", "대리운전", true, false, true, true},
            {"swap", "차량탁송", false, true, true, true},
            {"round trip", "대리운전", false, true, true, true, true, false},
            // The stopovers drop out of the route of a type without them.
            {"service type", "대리운전", true, true, true, false, false, true},
        };
        const char* providers[] = {"answers", "directions fail", "price fails"};
        for (const Host host : {Customer, Desk}) {
            for (const Op& op : ops) {
                const bool prices = host == Customer ? op.customerPrices : op.deskPrices;
                // The customer's copy asks for no route at all.
                const bool measures =
                    op.measures &&
                    !(host == Customer && QByteArray(op.name) == "copy to the arrival");
                for (int p = Answers; p <= PriceFails; ++p) {
                    // The desk prices a round trip or a service type without a route; the
                    // customer's round trip is measured.
                    const bool routeNeeded =
                        measures && !(host == Desk && QByteArray(op.name) == "round trip");
                    const bool priced =
                        prices && p != PriceFails && !(p == DirectionsFail && routeNeeded);
                    const bool sent = p != DirectionsFail || (!op.changesRoute && !op.saveMeasures);
                    QTest::addRow("%s, %s, %s", host == Customer ? "customer" : "desk", op.name,
                                  providers[p])
                        << int(host) << QString::fromUtf8(op.name) << QString::fromUtf8(op.type)
                        << op.withStopover << p << priced << sent;
                }
            }
        }
    }
    void faresFollowOnlyThePricing() {
        QFETCH(int, host);
        QFETCH(QString, operation);
        QFETCH(QString, type);
        QFETCH(bool, withStopover);
        QFETCH(int, provider);
        QFETCH(bool, priced);
        QFETCH(bool, sent);
        load(Host(host), type, withStopover);
        const QString loadedPay = editor->pay();
        const QString loadedDriverPay = editor->payForDriver();
        QVERIFY(!loadedPay.isEmpty() && loadedPay != kPriced);
        serve(Provider(provider));
        run(Host(host), operation);

        if (priced) {
            QCOMPARE(editor->pay(), kPriced);
            QVERIFY(editor->payForDriver() != loadedDriverPay);
        } else {
            QCOMPARE(editor->pay(), loadedPay);
            QCOMPARE(editor->payForDriver(), loadedDriverPay);
        }
        // The desk's fare boxes show the fares; the customer's fare tab reads the fields.
        if (host == Desk) {
            QCOMPARE(removeComma(desk->payController()), editor->pay());
            QCOMPARE(removeComma(desk->driverPayController()), editor->payForDriver());
        }
        const QString shownPay = editor->pay();
        const QString shownDriverPay = editor->payForDriver();

        server.setReply(kUpdate, 200, R"({"success":true})");
        const SaveOutcome outcome = host == Customer ? await(customer->customerUpdateInfo())
                                                     : await(desk->updateInfo(false));
        QCOMPARE(outcome.isSaved(), sent);
        if (!sent) {
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            return;
        }
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("regi_pay").toString(), shownPay);
        QCOMPARE(body.value("regi_pay_for_driver").toString(), shownDriverPay);
        QVERIFY(editor->route().hasSendableDistance());
        QCOMPARE(body.value("distance").toString(), editor->distance());
    }

    // Whatever the edit tab did to the route, and however the directions service answers (at
    // once, while the save is already pressed, or not at all), "수정" sends the distance measured
    // for the route it sends, with the fare the editor then shows, or refuses with a reason and
    // sends nothing.
    void aSaveCarriesTheDistanceOfItsRoute_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("withStopover");
        QTest::addColumn<QString>("provider");
        struct Op {
            const char* name;
            const char* type;
            bool withStopover;
            bool deskOnly = false;
        };
        const Op ops[] = {
            {"pick in the route, stopovers", "대리운전", true},
            {"pick in the route, no stopovers", "대리운전", false},
            {"pick in the route, no stopovers", "일일기사", false},
            {"pick in the dialog", "차량탁송", false},
            {"remove a stopover", "대리운전", true},
            {"reorder", "대리운전", true},
            {"copy to the arrival", "대리운전", true},
            {"swap", "차량탁송", false},
            {"service type", "대리운전", true},
            {"clear the stopover row", "대리운전", true, true},
        };
        for (const Host host : {Customer, Desk})
            for (const Op& op : ops) {
                if (op.deskOnly && host != Desk)
                    continue;
                for (const char* provider : {"answers", "slow", "fails"})
                    QTest::addRow("%s, %s, %s, %s", host == Customer ? "customer" : "desk", op.name,
                                  op.type, provider)
                        << int(host) << QString::fromUtf8(op.name) << QString::fromUtf8(op.type)
                        << op.withStopover << QString::fromUtf8(provider);
            }
    }
    void aSaveCarriesTheDistanceOfItsRoute() {
        QFETCH(int, host);
        QFETCH(QString, operation);
        QFETCH(QString, type);
        QFETCH(bool, withStopover);
        QFETCH(QString, provider);
        load(Host(host), type, withStopover);
        serveForSave(provider);
        std::optional<QCoro::Task<bool>> pick = start(Host(host), operation);
        // "수정" pressed at once, the route still on its way.
        QJsonObject body;
        saveWhileMeasuring(Host(host), provider, std::move(pick), body, true);
        if (QTest::currentTestFailed() || provider == QLatin1String("fails"))
            return;
        QCOMPARE(body.value("distance").toString(),
                 QString::number(kilometresOf(pointsSent(body))));
        // What the editor shows after the save is what went out.
        QCOMPARE(editor->distance(), body.value("distance").toString());
        QCOMPARE(editor->pay(), body.value("regi_pay").toString());
    }

    // Whatever moved the new order's route (an address search, a route row, the exchange, the
    // lookup panel's member) and however the directions service answers (at once, while "접수"
    // is already pressed, or not at all), the order goes with the distance measured for the
    // route it carries, the fare priced for that distance, and a way back only as a round trip
    // measured between its ends; or it is refused with a reason, sending nothing.
    void aNewOrderCarriesTheRouteItShows_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("measures"); // the operation or "접수" asks for a route
        const struct {
            const char* name;
            const char* type;
            bool measures;
        } ops[] = {
            {"pick the arrival", "차량탁송", true},
            {"pick in the route", "대리운전", true},
            {"swap", "차량탁송", true},
            {"member's departure", "차량탁송", true},
            {"member's departure", "대리운전", true},
            {"round trip", "차량탁송", true},
            {"round trip switched off", "차량탁송", false},
        };
        for (const auto& op : ops)
            for (const char* provider : {"answers", "slow", "fails"})
                QTest::addRow("%s, %s, %s", op.name, op.type, provider)
                    << QString::fromUtf8(op.name) << QString::fromUtf8(op.type)
                    << QString::fromUtf8(provider) << op.measures;
    }
    void aNewOrderCarriesTheRouteItShows() {
        QFETCH(QString, operation);
        QFETCH(QString, type);
        QFETCH(QString, provider);
        QFETCH(bool, measures);
        measureByRoute();
        priceByDistance();
        server.setReply(kAdd, 200, R"({"success":true})");
        const auto form = newOrder(type);
        QVERIFY(form->route().hasSendableDistance());
        const QString measuredBefore = form->distance();
        if (provider == QLatin1String("fails")) {
            server.setReply(kDriving, 500, QByteArray());
            server.setReply(kWaypoints, 500, QByteArray());
        }
        const bool slow = provider == QLatin1String("slow");
        if (slow)
            holdDirections();
        auto* places = Registry::instance().put<SearchAddressController>();
        if (operation == QLatin1String("pick the arrival")) {
            places->pick(farPlace(), {form->arrivalPoint(), false, false, std::nullopt, true},
                         form.get());
        } else if (operation == QLatin1String("pick in the route")) {
            m_rows = form->routeRows();
            AddressPickTarget target;
            target.box = stopoverPoint(*m_rows.last());
            target.stopoverIndex = 1;
            places->pick(farPlace(), target, form.get());
        } else if (operation == QLatin1String("swap")) {
            form->swapLocations();
        } else if (operation == QLatin1String("member's departure")) {
            OrderFormRules::copyRequester(*form, memberAt(true), QStringLiteral("01012345678"),
                                          OrderFormRules::RequesterPick::Member);
        } else if (operation == QLatin1String("round trip")) {
            form->isRoundTrip.set(true);
        } else {
            form->isRoundTrip.set(true);
            form->returnDistance.set(QStringLiteral("10"));
            form->isRoundTrip.set(false);
        }
        // "접수" pressed at once, the route still on its way.
        auto submit = form->addInfo(QStringLiteral("1"));
        if (slow && measures) {
            QTRY_VERIFY(directionsHeld());
            QVERIFY(server.requestsTo(kAdd).isEmpty());
            QCOMPARE(form->route().writeStage(), PricedRoute::WriteStage::WaitsForRoute);
            releaseDirections();
        }
        const ActionOutcome registered = await(std::move(submit));
        if (provider == QLatin1String("fails") && measures) {
            QVERIFY(registered.isFailed());
            QVERIFY(!registered.text.isEmpty());
            QVERIFY(server.requestsTo(kAdd).isEmpty());
            return;
        }
        QVERIFY2(registered.isDone(), qPrintable(registered.text));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        const QJsonObject body = server.requestsTo(kAdd).first().json().object();
        const QString km = body.value("distance").toString();
        QCOMPARE(km, QString::number(kilometresOf(pointsSent(body))));
        if (operation != QLatin1String("round trip") &&
            operation != QLatin1String("round trip switched off"))
            QVERIFY(km != measuredBefore);
        const bool roundTrip = operation == QLatin1String("round trip");
        // A round trip of car delivery is priced at three quarters of its fare.
        const QString fare = roundTrip ? QString::number(km.toInt() * 750) : fareOf(km);
        QCOMPARE(body.value("regi_pay").toString(), fare);
        QCOMPARE(body.value("regi_is_return").toString(), roundTrip ? "1" : "0");
        if (roundTrip) {
            const QList<QPointF> sent = pointsSent(body);
            QCOMPARE(body.value("returnDistance").toString(),
                     QString::number(kilometresOf({sent.last(), sent.first()})));
        } else {
            QCOMPARE(body.value("returnDistance").toString(), QString());
        }
        QCOMPARE(form->route().writeStage(), PricedRoute::WriteStage::None);
    }

    // A member without an address, copied from a call, empties the departure: the route has no
    // distance left and "접수" is refused.
    void aDepartureEmptiedFromTheLookupPanelHasNoDistance() {
        measureByRoute();
        priceByDistance();
        server.setReply(kAdd, 200, R"({"success":true})");
        const auto form = newOrder(QStringLiteral("차량탁송"));
        QVERIFY(form->route().hasSendableDistance());
        OrderFormRules::copyRequester(*form, memberAt(false), QStringLiteral("01012345678"),
                                      OrderFormRules::RequesterPick::Call);
        QCOMPARE(form->departAddress(), QString());
        QCOMPARE(form->distance(), QString());
        QVERIFY(!await(form->addInfo(QStringLiteral("1"))).isDone());
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // "취소" of a save question while the write waits for its route sends nothing, whichever
    // form writes, and ends the write at once, whatever measure it waited for: the form is free
    // again while that measure is still out, and the route takes its answer when it comes. Once
    // the body is out the write can no longer be withdrawn.
    void aWithdrawnWriteSendsNothing_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("stage");
        for (const char* form : {"office new order", "customer save", "desk save"})
            for (const char* stage :
                 {"while measured", "while the way back is measured", "once out"})
                QTest::addRow("%s, %s", form, stage)
                    << QString::fromUtf8(form) << QString::fromUtf8(stage);
    }
    void aWithdrawnWriteSendsNothing() {
        QFETCH(QString, form);
        QFETCH(QString, stage);
        const bool whileOut = stage == QLatin1String("once out");
        const bool wayBack = stage == QLatin1String("while the way back is measured");
        measureByRoute();
        priceByDistance();
        const QString path = form == QLatin1String("office new order") ? kAdd : kUpdate;
        server.setReply(path, 200, R"({"success":true})");
        std::unique_ptr<AddInfoController> office;
        OrderRouteFields* fields = nullptr;
        if (form == QLatin1String("office new order")) {
            office = newOrder(QStringLiteral("차량탁송"));
            office->isRoundTrip.set(wayBack);
            fields = office.get();
        } else {
            const Host host = form == QLatin1String("customer save") ? Customer : Desk;
            QJsonObject order{{"regi_type", "차량탁송"}, {"stopovers", QJsonArray{}}};
            if (wayBack) {
                order.insert("regi_is_return", "1");
                order.insert("returnDistance", "58");
            }
            load(host, order);
            // Switched on during the edit, the desk's round trip has its way back measured
            // again by the save; the customer's save measures it every time.
            if (wayBack && desk) {
                desk->setRoundTrip(false);
                desk->setRoundTrip(true);
            }
            fields = editor;
        }
        PricedRoute& route = fields->route();
        QTRY_VERIFY(!route.isWorking());
        const auto press = [&] {
            if (office)
                return await(office->addInfo(QStringLiteral("1"))).isDone();
            return await(customer ? customer->customerUpdateInfo() : desk->updateInfo(false))
                .isSaved();
        };
        if (whileOut) {
            server.holdNext(path);
        } else {
            holdDirections();
        }
        if (!wayBack) {
            // The arrival moved: the write has its route to wait for.
            auto* places = Registry::instance().put<SearchAddressController>();
            places->pick(pickedPlace(), {fields->arrivalPoint(), false, false, std::nullopt, true},
                         fields);
        }
        std::optional<QCoro::Task<ActionOutcome>> submit;
        std::optional<QCoro::Task<SaveOutcome>> save;
        if (office)
            submit = office->addInfo(QStringLiteral("1"));
        else if (customer)
            save = customer->customerUpdateInfo();
        else
            save = desk->updateInfo(false);
        const auto ended = [&] { return submit ? submit->isReady() : save->isReady(); };
        if (whileOut) {
            QTRY_COMPARE(server.requestsTo(path).size(), 1);
            QCOMPARE(route.writeStage(), PricedRoute::WriteStage::Out);
            QVERIFY(!route.withdrawWrite());
            server.releaseHeld(path);
            // A write that went out is told: done.
            QVERIFY(submit ? await(std::move(*submit)).isDone()
                           : await(std::move(*save)).isSaved());
            QTest::qWait(50);
            QCOMPARE(server.requestsTo(path).size(), 1);
            return;
        }
        QTRY_VERIFY(directionsHeld());
        const int measures =
            server.requestsTo(kDriving).size() + server.requestsTo(kWaypoints).size();
        const RecordedRequest held = server.requestsTo(kDriving).isEmpty()
                                         ? server.requestsTo(kWaypoints).last()
                                         : server.requestsTo(kDriving).last();
        QCOMPARE(route.writeStage(), PricedRoute::WriteStage::WaitsForRoute);
        QVERIFY(route.withdrawWrite());
        // Withdrawn, the write is over at once: the next press starts afresh.
        QCOMPARE(route.writeStage(), PricedRoute::WriteStage::None);
        QTRY_VERIFY(ended());
        QVERIFY(directionsHeld());
        if (office)
            QVERIFY(!office->isAddingInfo());
        if (desk)
            QVERIFY(!desk->isSaving());
        // A write dropped before it went is no outcome to tell: ignored, not failed.
        if (submit)
            QVERIFY(await(std::move(*submit)).isIgnored());
        else
            QCOMPARE(await(std::move(*save)).kind, SaveOutcome::Kind::Ignored);
        // The measure runs on, once: its answer is the route's, as when nothing was withdrawn.
        releaseDirections();
        server.holdNext(kDriving, 0);
        server.holdNext(kWaypoints, 0);
        const QString km = QString::number(kilometresOf(pointsAsked(held.query)));
        QTRY_COMPARE(wayBack ? route.returnDistance() : route.distance(), km);
        QTRY_VERIFY(!route.isWorking());
        QCOMPARE(server.requestsTo(kDriving).size() + server.requestsTo(kWaypoints).size(),
                 measures);
        QVERIFY(route.distanceStandsForRoute());
        QVERIFY(route.hasSendableDistance());
        // The next press goes out alone: had the withdrawn write gone too, it would be there
        // before it.
        QVERIFY(press());
        QCOMPARE(server.requestsTo(path).size(), 1);
    }

    // A round trip is saved with the way back of the ends it is saved with: measured again when
    // an end moved, and never empty, also when the round trip was switched off and on.
    void aRoundTripSavesTheWayBackOfItsEnds_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("provider");
        for (const Host host : {Customer, Desk})
            for (const char* op : {"pick in the dialog", "switched off and on"})
                for (const char* provider : {"answers", "slow", "fails"})
                    QTest::addRow("%s, %s, %s", host == Customer ? "customer" : "desk", op,
                                  provider)
                        << int(host) << QString::fromUtf8(op) << QString::fromUtf8(provider);
    }
    void aRoundTripSavesTheWayBackOfItsEnds() {
        QFETCH(int, host);
        QFETCH(QString, operation);
        QFETCH(QString, provider);
        load(Host(host),
             {{"regi_type", "차량탁송"}, {"regi_is_return", "1"}, {"returnDistance", "58"}});
        QVERIFY(editor->route().isRoundTrip());
        serveForSave(provider);
        std::optional<QCoro::Task<bool>> pick;
        if (operation == QLatin1String("pick in the dialog")) {
            pick = editor->pickEndAddress(pickedPlace(), false);
        } else if (host == Customer) {
            customer->setRoundTrip(false);
            customer->setRoundTrip(true);
        } else {
            desk->setRoundTrip(false);
            desk->setRoundTrip(true);
        }
        // Not every row measures the distance itself: switched off and on, the desk's order
        // measures only its way back.
        QJsonObject body;
        saveWhileMeasuring(Host(host), provider, std::move(pick), body, false);
        if (QTest::currentTestFailed() || provider == QLatin1String("fails"))
            return;
        QCOMPARE(body.value("regi_is_return").toString(), QStringLiteral("1"));
        const QList<QPointF> sent = pointsSent(body);
        // The desk's switch prices the order as it stands, its one-way distance as loaded.
        if (operation == QLatin1String("pick in the dialog"))
            QCOMPARE(body.value("distance").toString(), QString::number(kilometresOf(sent)));
        QCOMPARE(body.value("returnDistance").toString(),
                 QString::number(kilometresOf({sent.last(), sent.first()})));
    }

    // A round trip loaded on the customer side saves as a round trip whatever form the server
    // keeps its flag in; a one-way order stays one.
    void aLoadedRoundTripSavesAsOne_data() {
        QTest::addColumn<QJsonValue>("flag");
        QTest::addColumn<QString>("sent");
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << QStringLiteral("1");
        QTest::newRow("number 1") << QJsonValue(1) << QStringLiteral("1");
        QTest::newRow("true") << QJsonValue(true) << QStringLiteral("1");
        QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << QStringLiteral("0");
        QTest::newRow("number 0") << QJsonValue(0) << QStringLiteral("0");
    }
    void aLoadedRoundTripSavesAsOne() {
        QFETCH(QJsonValue, flag);
        QFETCH(QString, sent);
        load(Customer, {{"regi_type", "차량탁송"}, {"regi_is_return", flag}});
        serve(Answers);
        server.setReply(kUpdate, 200, R"({"success":true})");
        customer->regi_memo_for_customer.set(QStringLiteral("메모만 바꿈"));
        QVERIFY(await(customer->customerUpdateInfo()).isSaved());
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("regi_is_return").toString(), sent);
        QCOMPARE(body.value("isReturnAtFirst").toString(), sent);
        QCOMPARE(body.value("regi_memo_for_customer").toString(), QStringLiteral("메모만 바꿈"));
    }

    // A fare typed while a pricing was on its way is newer than the pricing's answer: it stays,
    // the other fare takes the answer.
    void aFareTypedWhileAPricingRunsStays_data() {
        QTest::addColumn<int>("host");
        QTest::newRow("customer") << int(Customer);
        QTest::newRow("desk") << int(Desk);
    }
    void aFareTypedWhileAPricingRunsStays() {
        QFETCH(int, host);
        load(Host(host), QStringLiteral("차량탁송"), false);
        serve(Answers);
        server.holdNext(kPriceInfo);
        server.holdNext(kRegional);
        const QString typed = QStringLiteral("26000");
        auto pricing = editor->route().price();
        QTRY_VERIFY(server.requestsTo(kPriceInfo).size() + server.requestsTo(kRegional).size() ==
                    1);
        editor->pay.set(typed);
        if (host == Desk)
            desk->payController.set(QStringLiteral("26,000"));
        server.releaseHeld(kPriceInfo);
        server.releaseHeld(kRegional);
        await(std::move(pricing));
        QCOMPARE(editor->pay(), typed);
        QCOMPARE(editor->payForDriver(), QStringLiteral("20000"));
        if (host == Desk) {
            QCOMPARE(desk->payController(), QStringLiteral("26,000"));
            QCOMPARE(desk->driverPayController(), QStringLiteral("20000"));
        }
    }
};

DD_TEST(TestEditorFares)
#include "tst_editorfares.moc"
