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
#include "model/POI.h"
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
// route that cannot be measured keeps the fares and is not sent with a distance of another.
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
        if (host == Customer) {
            customer = Registry::instance().put<CustomerUpdateController>();
            customer->setSignedInUser(3, 1, 11);
            customer->initData(InfoListForCustomer::fromJson(CustomerFixtures::customerOrder(
                4, QStringLiteral("0"), {{"regi_type", type}, {"stopovers", stops}})));
            editor = customer;
            return;
        }
        desk = std::make_unique<UpdateInfoController>();
        desk->setSignedInUser(7, 0);
        server.setReply(kAdditional, 500, QByteArray());
        desk->initData(
            GetInfo::fromJson(OrderFixtures::order({{"regi_type", type}, {"stopovers", stops}})));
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
        serve(provider == QLatin1String("fails") ? DirectionsFail : Answers);
        if (provider != QLatin1String("fails"))
            measureByRoute();
        server.setReply(kUpdate, 200, R"({"success":true})");
        const bool slow = provider == QLatin1String("slow");
        if (slow) {
            server.holdNext(kDriving);
            server.holdNext(kWaypoints);
        }
        std::optional<QCoro::Task<bool>> pick = start(Host(host), operation);
        // "수정" pressed at once, the route still on its way.
        auto save = host == Customer ? customer->customerUpdateInfo() : desk->updateInfo(false);
        if (slow) {
            QTRY_VERIFY(!(server.requestsTo(kDriving) + server.requestsTo(kWaypoints)).isEmpty());
            QVERIFY(editor->route().isDistanceLoading());
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            server.releaseHeld(kDriving);
            server.releaseHeld(kWaypoints);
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
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("distance").toString(),
                 QString::number(kilometresOf(pointsSent(body))));
        // What the editor shows after the save is what went out.
        QCOMPARE(editor->distance(), body.value("distance").toString());
        QCOMPARE(editor->pay(), body.value("regi_pay").toString());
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
        customer = Registry::instance().put<CustomerUpdateController>();
        customer->setSignedInUser(3, 1, 11);
        customer->initData(InfoListForCustomer::fromJson(CustomerFixtures::customerOrder(
            4, QStringLiteral("0"), {{"regi_type", "차량탁송"}, {"regi_is_return", flag}})));
        editor = customer;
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
