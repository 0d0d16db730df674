/*
 * Checks NaAddress against a local test server that plays the map provider. Each test sets a
 * directions reply, waits for the call to finish, and looks at the kilometres or the failure, and
 * often at the query that was sent. The provider's address and keys are read from Config, which
 * init points at the test server before each test. The driving and waypoints routes are covered
 * together because they differ in what they accept and send.
 */
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "ServiceOutcome.h"
#include "TestMain.h"

#include "service/NaAddress.h"

using namespace ProviderReplies;

namespace {} // namespace

class TestNaAddress : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // Set again before every test and row, because the last test changes the secret and the
        // address and must not affect others.
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
    }

    // The reply gives metres and the result is whole kilometres as text. 499 gives 0.499 and so
    // "0", while 500 gives 0.5 and goes up to "1". The last row rules out rounding halves to the
    // even number: 12.5 must give "13", not "12".
    void distanceRoundsHalvesAway_data() {
        QTest::addColumn<QByteArray>("metres");
        QTest::addColumn<QString>("expected");
        QTest::newRow("499 m") << QByteArray("499") << "0";
        QTest::newRow("500 m") << QByteArray("500") << "1";
        QTest::newRow("12,340 m") << QByteArray("12340") << "12";
        QTest::newRow("12,500 m") << QByteArray("12500") << "13";
    }
    void distanceRoundsHalvesAway() {
        QFETCH(QByteArray, metres);
        server.setReply(kDriving, 200, directionsReply("0", metres));
        // QTEST fetches the "expected" column by itself, so only the metres need a QFETCH.
        QTEST(await(NaAddress().getDistance(QStringLiteral("127.0364,37.5006"),
                                            QStringLiteral("127.108,37.367")))
                  .value(),
              "expected");
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.header("X-NCP-APIGW-API-KEY-ID"), QByteArray("id-1"));
        QCOMPARE(req.header("X-NCP-APIGW-API-KEY"), QByteArray("secret-1"));
        // Decoded before comparing, so the check does not depend on how commas are escaped, though
        // it does fix the order of the keys.
        QCOMPARE(req.query.query(QUrl::FullyDecoded),
                 QStringLiteral("start=127.0364,37.5006&goal=127.108,37.367&option=traoptimal"));
    }

    // The code is put into the reply as raw JSON, so "\"0\"" is a text and "0" a number. The
    // driving route accepts only the number 0, while the waypoints route takes the text as well
    // and gives 21 for 21000 metres. A status of 401 is a refusal even with code 0.
    void refusalsAreRefusals_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("code 1") << kDriving << 200 << QByteArray("1") << "<refused>";
        QTest::newRow("code as text") << kDriving << 200 << QByteArray("\"0\"") << "<refused>";
        QTest::newRow("401") << kDriving << 401 << QByteArray("0") << "<refused>";
        QTest::newRow("waypoints code text") << kWaypoints << 200 << QByteArray("\"0\"") << "21";
        QTest::newRow("waypoints code 2") << kWaypoints << 200 << QByteArray("2") << "<refused>";
    }
    void refusalsAreRefusals() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        server.setReply(path, status, directionsReply(code, "21000"));
        const Result<QString> km =
            path == kDriving
                ? await(NaAddress().getDistance(QStringLiteral("1,2"), QStringLiteral("3,4")))
                : await(NaAddress().wayPathWithStopover(QStringLiteral("1,2"),
                                                        QStringLiteral("3,4"), QString()));
        // Kilometres and failure kinds share one column: a good result shows its value, a failed
        // one the name of its kind.
        QTEST(km.ok() ? km.value() : kindName(km.kind()), "expected");
    }

    void waypointsAreSentEvenWhenEmpty() {
        server.setReply(kWaypoints, 200, directionsReply("0", "8000"));
        QCOMPARE(await(NaAddress().wayPathWithStopover(QStringLiteral("1,2"), QStringLiteral("3,4"),
                                                       QStringLiteral("5,6|7,8")))
                     .value(),
                 QStringLiteral("8"));
        QCOMPARE(server.lastRequest().query.queryItemValue(QStringLiteral("waypoints")),
                 QStringLiteral("5,6|7,8"));
        // The option key belongs to the driving request only, where it is "traoptimal".
        QVERIFY(!server.lastRequest().query.hasQueryItem(QStringLiteral("option")));
        await(NaAddress().wayPathWithStopover(QStringLiteral("1,2"), QStringLiteral("3,4"),
                                              QString()));
        // The key with an empty value, never the bare key.
        QVERIFY(
            server.lastRequest().query.query().split(u'&').contains(QStringLiteral("waypoints=")));
    }

    void aPointTextCannotAddQueryKeys() {
        // The start text contains an ampersand and an equals sign. Unless they are escaped,
        // "1,2&option=x" would end the start value early and add a second option.
        server.setReply(kDriving, 200, directionsReply("0", "1000"));
        await(NaAddress().getDistance(QStringLiteral("1,2&option=x"), QStringLiteral("3,4")));
        const QUrlQuery q = server.lastRequest().query;
        QCOMPARE(q.queryItemValue(QStringLiteral("start"), QUrl::FullyDecoded),
                 QStringLiteral("1,2&option=x"));
        // Asks for all values of the key, so an added one would show up beside "traoptimal".
        QCOMPARE(q.allQueryItemValues(QStringLiteral("option")), QStringList({"traoptimal"}));
    }

    void wayPathDescribesTheRoute() {
        server.setReply(kDriving, 200, directionsReply("0", "12340"));
        const auto route =
            await(NaAddress().wayPath({37.5006, 127.0364}, {37.367, 127.108})).value();
        // Must pass before the route is dereferenced, since wayPath can succeed without a route.
        QVERIFY(route);
        QCOMPARE(route->start, (RouteDescription::Point{37.5006, 127.0364}));
        QCOMPARE(route->path.size(), 3);
        QCOMPARE(route->bbox.size(), 2);
        QCOMPARE(NaAddress::kilometresOf(route), std::optional<QString>(QStringLiteral("12")));
        // The two numbers of a point go out in reverse order: {37.5006, 127.0364} is sent as
        // "127.0364,37.5006".
        QCOMPARE(server.lastRequest().query.queryItemValue(QStringLiteral("start")),
                 QStringLiteral("127.0364,37.5006"));

        // Here a failed status is no failure: wayPath gives an ok result with no route in it,
        // whereas getDistance reports a refusal. kilometresOf passes the missing route on as a
        // missing distance.
        server.setReply(kDriving, 500, QByteArray());
        const Result<std::optional<RouteDescription>> none =
            await(NaAddress().wayPath({1, 2}, {3, 4}));
        QVERIFY(none.ok() && !none.value());
        QVERIFY(!NaAddress::kilometresOf(none.value()));
    }

    void failuresBeforeAnythingIsStoredFail() {
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QString());
        const Result<QString> unkeyed =
            await(NaAddress().getDistance(QStringLiteral("1,2"), QStringLiteral("3,4")));
        QCOMPARE(unkeyed.kind(), FailureKind::NotConfigured);
        QVERIFY(!unkeyed.ok());
        QVERIFY(server.requests().isEmpty()); // nothing sent without keys
        // The secret is put back first; otherwise the second call would stop at NotConfigured
        // again and never try the closed port.
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("s"));
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), closedBaseUrl());
        const Result<QString> unsent =
            await(NaAddress().getDistance(QStringLiteral("1,2"), QStringLiteral("3,4")));
        QVERIFY(!unsent.ok());
        QCOMPARE(unsent.kind(), FailureKind::NoConnection);
    }
};

DD_TEST(TestNaAddress)
#include "tst_naaddress.moc"
