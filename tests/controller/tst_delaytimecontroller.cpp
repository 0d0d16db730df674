/*
 * Drives the delay-time controller against a fake server through its load, its edits and its save,
 * with both good and failing replies. Before a test body runs, three rows are served and a fresh
 * controller has finished its own first load. A row is then checked from two sides: the text in
 * its box and the minutes last read from that text. Saving goes by the text, so the two may differ
 * until then. A reply has to be set before the call that asks for it.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/DelayTimeController.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kDelayLoad = QStringLiteral("/users/getLevelDelayTime");
const QString kDelaySave = QStringLiteral("/users/saveLevelDelayTimes");

// Builds the load reply with ids from 10 and levels from 1. For {0, 15, 30}, index 1 becomes id
// 11, level 2, delay 15, so an index in these tests is one less than its level.
QByteArray delayRows(const QList<int>& minutes) {
    QJsonArray rows;
    for (qsizetype i = 0; i < minutes.size(); ++i)
        rows.append(QJsonObject{{"id", 10 + i}, {"level", i + 1}, {"delay", minutes.at(i)}});
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}
} // namespace

// The delay minutes per level: loaded when the controller starts, edited as the boxes' texts,
// saved as the boxes show them.
class TestDelayTimeController : public ServerTestBase {
    Q_OBJECT

    DelayTimeController* delays = nullptr;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // Set before the controller is put in the registry, because it asks for its rows as it
        // starts.
        server.setReply(kDelayLoad, 200, delayRows({0, 15, 30}));
        delays = Registry::instance().put<DelayTimeController>();
        // The load is asynchronous; without this wait the tests would index rows that are not
        // there yet.
        QTRY_COMPARE(delays->delayTimes.size(), 3);
    }
    void cleanup() {
        Registry::instance().clear();
        delays = nullptr;
    }

    void typedTextBecomesTheDelayOnlyWhenItIsMinutes() {
        QCOMPARE(delays->delayText(1), QStringLiteral("15"));
        // Unreadable text stays in the box as typed, while the minutes keep their last good value,
        // 15.
        delays->setDelayText(1, QStringLiteral("15a"));
        QCOMPARE(delays->delayTimes.at(1).delay, 15);
        QCOMPARE(delays->delayText(1), QStringLiteral("15a"));
        delays->setDelayText(1, QStringLiteral("25"));
        QCOMPARE(delays->delayTimes.at(1).delay, 25);
    }

    void saveRefusesWhatIsNoNumberOfMinutes_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied digit by digit") << QString();
        QTest::newRow("letters after the digits") << QStringLiteral("15a");
        QTest::newRow("negative") << QStringLiteral("-5");
        QTest::newRow("a fraction") << QStringLiteral("1.5");
    }
    void saveRefusesWhatIsNoNumberOfMinutes() {
        QFETCH(QString, typed);
        // Emptied from the right: "1" was the last whole number read.
        delays->setDelayText(1, QStringLiteral("1"));
        // The minutes now stand at 1, so a save that went by them instead of the text would
        // succeed and fail this test.
        delays->setDelayText(1, typed);
        const ActionOutcome outcome = await(delays->saveDelayTimes());
        QVERIFY(outcome.isFailed());
        // The message names the level, not the index: row 1 is level 2.
        QVERIFY(outcome.text.contains(QStringLiteral("레벨 2")));
        QVERIFY(server.requestsTo(kDelaySave).isEmpty());
        QVERIFY(!delays->isSaving());
    }

    void saveSendsWhatTheBoxesShowThenReloads() {
        // The spaces around the digit are accepted and the value goes out as 5.
        delays->setDelayText(0, QStringLiteral(" 5 "));
        delays->setDelayText(2, QStringLiteral("45"));
        // An empty body with status 200 counts as a successful save.
        server.setReply(kDelaySave, 200, "");
        // The server keeps its own value for the first level.
        server.setReply(kDelayLoad, 200, delayRows({3, 15, 45}));
        const ActionOutcome outcome = await(delays->saveDelayTimes());
        QVERIFY(outcome.isDone());
        QCOMPARE(outcome.title, QStringLiteral("저장성공"));
        const RecordedRequest sent = server.requestsTo(kDelaySave).value(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        // Compared byte for byte, so key order and unquoted numbers matter. The untouched middle
        // row is sent too.
        QCOMPARE(sent.body, QByteArray(R"([{"id":10,"level":1,"delay":5},)"
                                       R"({"id":11,"level":2,"delay":15},)"
                                       R"({"id":12,"level":3,"delay":45}])"));
        // 5 was sent but the reload answered 3; seeing 3 in both the minutes and the text proves
        // the rows came from the reload.
        QCOMPARE(delays->delayTimes.at(0).delay, 3);
        QCOMPARE(delays->delayText(0), QStringLiteral("3"));
    }

    void failedSaveKeepsTheEdits() {
        delays->setDelayText(2, QStringLiteral("40"));
        // Status 200 alone is not success: a false flag in the body makes the save fail, and its
        // message ends up in the reason shown.
        server.setReply(kDelaySave, 200, R"({"success":false,"message":"권한 없음"})");
        const ActionOutcome outcome = await(delays->saveDelayTimes());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("저장실패"));
        QCOMPARE(outcome.text, QStringLiteral("딜레이 시간을 저장에 실패했습니다. ") +
                                   FailureMessage::reason(FailureKind::Refused, "권한 없음"));
        QCOMPARE(delays->delayText(2), QStringLiteral("40"));
        QCOMPARE(delays->delayTimes.at(2).delay, 40);
        QCOMPARE(server.requestsTo(kDelayLoad).size(), 1); // no reload after a failure
    }

    void failedLoadKeepsTheRows() {
        // An edit that differs from the served 0, so rows rebuilt by the failing load would be
        // noticed.
        delays->setDelayText(0, QStringLiteral("7"));
        server.setReply(kDelayLoad, 500, "");
        QVERIFY(!await(delays->getDelayTime()));
        QCOMPARE(delays->loadFailure()->kind, FailureKind::Refused);
        QCOMPARE(delays->delayTimes.size(), 3);
        QCOMPARE(delays->delayText(0), QStringLiteral("7"));
        // The next load that succeeds forgets the failure.
        server.setReply(kDelayLoad, 200, delayRows({0, 15, 30}));
        QVERIFY(await(delays->getDelayTime()));
        QVERIFY(!delays->loadFailure());
    }
};

DD_TEST(TestDelayTimeController)
#include "tst_delaytimecontroller.moc"
