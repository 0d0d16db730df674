#include "ServerTestBase.h"
#include "TestMain.h"

#include "service/GetInfoListService.h"
#include "service/ServiceAdd.h"

namespace {
const QString kAdd = QStringLiteral("/order/addInfoForDesktop");
const QString kList = QStringLiteral("/order/getInfoForDesktop");

QByteArray listReply(const QByteArray& rows) {
    return "{\"success\":true,\"infoData\":[" + rows + "]}";
}
} // namespace

class TestOrderServices : public ServerTestBase {
    Q_OBJECT
    QByteArray order;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        order = fixture(QStringLiteral("model/order.json"));
        QVERIFY(!order.isEmpty());
    }
    void init() { resetServer(); }

    void addListOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expected");
        QTest::newRow("success") << 200 << QByteArray("{\"success\":true}") << true;
        QTest::newRow("refusal") << 200 << QByteArray("{\"success\":false}") << false;
        QTest::newRow("success as text") << 200 << QByteArray("{\"success\":\"true\"}") << false;
        QTest::newRow("201 with success") << 201 << QByteArray("{\"success\":true}") << false;
        QTest::newRow("500") << 500 << QByteArray("{\"success\":true}") << false;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false;
    }
    void addListOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kAdd, status, body);
        AddInfo info;
        info.regi_d_address = QStringLiteral("서울 & 강남");
        QTEST(await(ServiceAdd().addList(info)), "expected");
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.body, info.toJson().toJson());
    }

    void addListOnAClosedPortIsFalse() {
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        QCOMPARE(await(ServiceAdd().addList(AddInfo{})), false);
    }

    void fetchListSendsLevelsInOrder() {
        server.setReply(kList, 200, listReply(order));
        const auto result = await(GetInfoListService::fetchList(false, true, true, false, false,
                                                                false, QStringLiteral("2024-03-01"),
                                                                QStringLiteral("2024-03-02")));
        QVERIFY(result.ok());
        QCOMPARE(result.value().size(), 1);
        QCOMPARE(result.value().first().regi_id, 17);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.formKeys(), QStringList({"startDate", "endDate", "regiLevels"}));
        QCOMPARE(req.formValue(QStringLiteral("regiLevels")),
                 QStringLiteral(
                     "{\"regi_level_0\":false,\"regi_level_1\":true,\"regi_level_2\":true,"
                     "\"regi_level_3\":false,\"regi_level_4\":false,\"regi_level_5\":false}"));
    }

    // Every failure gives an empty list, but is told apart from a day without orders.
    void fetchListFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no orders") << 200 << listReply("") << true;
        QTest::newRow("500") << 500 << listReply("") << false;
        QTest::newRow("201") << 201 << listReply("") << false;
        QTest::newRow("refusal") << 200 << QByteArray("{\"success\":false,\"infoData\":[]}")
                                 << false;
        QTest::newRow("success as text")
            << 200 << QByteArray("{\"success\":\"true\",\"infoData\":[]}") << false;
        QTest::newRow("not json") << 200 << QByteArray("oops") << false;
        QTest::newRow("no infoData") << 200 << QByteArray("{\"success\":true}") << false;
    }
    void fetchListFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server.setReply(kList, status, body);
        const auto result = await(GetInfoListService::fetchList(true, true, true, true, true, true,
                                                                QString(), QString()));
        QTEST(result.ok(), "ok");
        QVERIFY(result.value().isEmpty());
    }

    void oneUnreadableRowLosesTheListAndIsNamed() {
        QByteArray bad = order;
        bad.replace("\"regi_pay\": \"35000\"", "\"regi_pay\": 35000");
        bad.replace("\"regi_id\": \"17\"", "\"regi_id\": \"18\"");
        server.setReply(kList, 200, listReply(order + "," + bad));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("regi_pay of order 18")));
        const auto result = await(GetInfoListService::fetchList(true, true, true, true, true, true,
                                                                QString(), QString()));
        QVERIFY(!result.ok());
        QVERIFY(result.value().isEmpty());
        QVERIFY(result.error().contains(QStringLiteral("order 18")));
    }

    void notificationListAsksForOneOrder() {
        server.setReply(QStringLiteral("/order/getRegiInfoFromNotification"), 200,
                        listReply(order));
        const auto result = await(GetInfoListService::fetchListForNotification(17));
        QCOMPARE(result.value().size(), 1);
        QCOMPARE(server.lastRequest().form(), (QList<QPair<QString, QString>>{{"regi_id", "17"}}));
    }
};

DD_TEST(TestOrderServices)
#include "tst_orderservices.moc"
