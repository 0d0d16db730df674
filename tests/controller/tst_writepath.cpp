#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/WritePath.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

namespace WritePathTest {
WriteAnswer answered(ActionOutcome outcome, std::any sent = {}) {
    return WriteAnswer::of(std::move(outcome), std::move(sent));
}
} // namespace WritePathTest
using namespace WritePathTest;

// The one path every write runs through: a write out is sent once; an answer lost is remembered,
// asked about before a second copy, and told once a later read shows what came of it. Every
// declared write is run through it by the write × fault table (tst_writefaults).
class TestWritePath : public ServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void aWriteOutIsSentOnce() {
        WritePath path(WriteId::Delays);
        int sends = 0;
        QCoro::Task<ActionOutcome> first =
            path.run(QStringLiteral("k"), QStringLiteral("딜레이 시간"),
                     [&sends]() -> QCoro::Task<WriteAnswer> {
                         ++sends;
                         QTimer later;
                         later.start(20);
                         co_await later;
                         co_return answered(ActionOutcome::done());
                     });
        QVERIFY(path.isSending());
        const ActionOutcome second =
            await(path.run(QStringLiteral("k"), QStringLiteral("딜레이 시간"),
                           [&sends]() -> QCoro::Task<WriteAnswer> {
                               ++sends;
                               co_return answered(ActionOutcome::done());
                           }));
        QVERIFY(second.isIgnored());
        QVERIFY(await(std::move(first)).isDone());
        QCOMPARE(sends, 1);
        QVERIFY(!path.isSending());
    }

    // What a read shows of a copy told as unknown: held or lacking settles it and is told once;
    // a read that does not cover it, or one read while a copy is out, leaves it.
    void aReadSettlesAnUnknownCopy_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("holds") << int(WritePath::Shown::Holds) << u"딜레이 시간 저장 확인"_qs
                               << u"딜레이 시간 저장(딜레이 시간): 응답을 받지 못했지만 서버에 "
                                  u"반영되어 있습니다. 다시 보내지 않아도 됩니다."_qs;
        QTest::newRow("lacks") << int(WritePath::Shown::Lacks) << u"딜레이 시간 저장 실패"_qs
                               << u"딜레이 시간 저장(딜레이 시간): 응답을 받지 못했고, 서버에 "
                                  u"반영되지 않았습니다."_qs;
        QTest::newRow("not covered") << int(WritePath::Shown::NotCovered) << QString() << QString();
    }
    void aReadSettlesAnUnknownCopy() {
        QFETCH(int, shown);
        QFETCH(QString, title);
        WritePath::setLandingWindow(std::chrono::milliseconds(0));
        WritePath path(WriteId::Delays);
        QSignalSpy told(&path, &WritePath::told);
        const ActionOutcome unknown =
            await(path.run(QStringLiteral("1:25"), QStringLiteral("딜레이 시간"),
                           []() -> QCoro::Task<WriteAnswer> {
                               co_return answered(ActionOutcome::unclear(
                                   QStringLiteral("딜레이 시간 저장"), QStringLiteral("모름")));
                           }));
        QCOMPARE(unknown.title, u"딜레이 시간 저장 확인 필요"_qs);
        QCOMPARE(path.repeatQuestion(QStringLiteral("1:25")),
                 u"앞서 보낸 딜레이 시간 저장(딜레이 시간)의 응답을 받지 못해 서버에 저장되었을 "
                 u"수 있습니다. 같은 딜레이 시간을 다시 저장해도 결과는 같습니다."_qs);
        QCOMPARE(path.repeatQuestion(QStringLiteral("1:30")), std::nullopt);
        QString seen;
        path.readKeys([&seen, shown](const QString& key) {
            seen = key;
            return WritePath::Shown(shown);
        });
        QCOMPARE(seen, u"1:25"_qs);
        QCOMPARE(path.isUnclear(), title.isEmpty());
        QCOMPARE(told.size(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty())
            return;
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.title, title);
        QTEST(outcome.text, "text");
        // Told once: a later read has nothing left to settle.
        path.readKeys([](const QString&) { return WritePath::Shown::Holds; });
        QCOMPARE(told.size(), 1);
    }

    // A later send the server took: where each key is a thing of its own (a cell, a record), one
    // of another key says nothing of the copy told as unknown, which stays to be asked about and
    // told by its own read; the same key taken settles it, as does any send of a write that
    // replaces what earlier copies wrote (the delays).
    void aTakenSendSettlesOnlyWhatItReplaces_data() {
        QTest::addColumn<WriteId>("write");
        QTest::addColumn<QString>("takenKey");
        QTest::addColumn<bool>("settles");
        QTest::newRow("a cell, another cell taken") << WriteId::StatementCell << u"7:b"_qs << false;
        QTest::newRow("a cell, the same cell taken") << WriteId::StatementCell << u"7:a"_qs << true;
        QTest::newRow("a notice, another taken") << WriteId::NoticeDeletion << u"7:b"_qs << false;
        QTest::newRow("the delays, others taken") << WriteId::Delays << u"7:b"_qs << true;
        QTest::newRow("an order's save, another order's taken")
            << WriteId::OrderSave << u"7:b"_qs << false;
        QTest::newRow("a customer's save, another order's taken")
            << WriteId::CustomerSave << u"7:b"_qs << false;
    }
    void aTakenSendSettlesOnlyWhatItReplaces() {
        QFETCH(WriteId, write);
        QFETCH(QString, takenKey);
        QFETCH(bool, settles);
        WritePath path(write);
        QSignalSpy settled(&path, &WritePath::settled);
        QVERIFY(await(path.run(QStringLiteral("7:a"), QStringLiteral("첫째"),
                               []() -> QCoro::Task<WriteAnswer> {
                                   co_return answered(ActionOutcome::unclear(
                                       QStringLiteral("저장"), QStringLiteral("모름")));
                               }))
                    .unknown);
        QVERIFY(await(path.run(takenKey, QStringLiteral("둘째"), []() -> QCoro::Task<WriteAnswer> {
                    co_return answered(ActionOutcome::done());
                })).isDone());
        QCOMPARE(path.isUnclear(), !settles);
        QCOMPARE(settled.size(), int(settles));
        QCOMPARE(path.repeatQuestion(QStringLiteral("7:a")).has_value(), !settles);
        QCOMPARE(path.unclearCopies().value(0).name, settles ? QString() : u"첫째"_qs);
    }

    // Two copies of one write lost one after the other are both kept, each with what it sent:
    // each is asked about before it goes again, each settled only by its own read or its own
    // taken send, and settling one leaves the other.
    void everyUnknownCopyIsKeptByItsKey() {
        WritePath::setLandingWindow(std::chrono::milliseconds(0));
        WritePath path(WriteId::OrderEntry);
        QSignalSpy settled(&path, &WritePath::settled);
        for (const char* key : {"A", "B"}) {
            const QString sent = QString::fromLatin1(key);
            const ActionOutcome lost =
                await(path.run(sent, u"운행 "_qs + sent, [sent]() -> QCoro::Task<WriteAnswer> {
                    co_return answered(ActionOutcome::unclear(u"운행 접수"_qs, u"모름"_qs),
                                       QString(sent + u" 보냄"_qs));
                }));
            QVERIFY(lost.unknown);
            QCOMPARE(lost.subject, path.subjectOf(sent));
        }
        QCOMPARE(path.unclearCopies().size(), 2);
        QVERIFY(path.repeatQuestion(u"A"_qs)->contains(u"운행(운행 A)"_qs));
        QVERIFY(path.repeatQuestion(u"B"_qs)->contains(u"운행(운행 B)"_qs));
        // B sent again and taken: A is still unknown.
        QVERIFY(await(path.run(u"B"_qs, u"운행 B"_qs, []() -> QCoro::Task<WriteAnswer> {
                    co_return answered(ActionOutcome::done());
                })).isDone());
        QCOMPARE(settled.size(), 1);
        QCOMPARE(settled.first().first().toString(), u"B"_qs);
        QVERIFY(path.repeats(u"A"_qs));
        // A read that shows A reads what A sent.
        QString seen;
        path.readShows([&seen](const UnclearCopy& copy) {
            seen = *copy.sentAs<QString>();
            return WritePath::Shown::Holds;
        });
        QCOMPARE(seen, u"A 보냄"_qs);
        QVERIFY(!path.isUnclear());
        QCOMPARE(settled.size(), 2);
    }

    // A write that saves one thing of several (one fare table of a branch) is settled by a later
    // save of the same thing taken, whatever that sent, and by no other thing's.
    void aTakenSaveSettlesOnlyItsOwnThing() {
        WritePath path(WriteId::FareTable);
        const auto send = [&path](QString key, QString thing, bool taken) {
            return await(path.run(
                key, u"표"_qs,
                [taken]() -> QCoro::Task<WriteAnswer> {
                    co_return answered(taken
                                           ? ActionOutcome::done()
                                           : ActionOutcome::unclear(u"요금표 저장"_qs, u"모름"_qs));
                },
                thing));
        };
        QVERIFY(send(u"1 대리 10"_qs, u"1 대리"_qs, false).unknown);
        QVERIFY(send(u"1 셀프 20"_qs, u"1 셀프"_qs, true).isDone());
        QVERIFY(path.repeats(u"1 대리 10"_qs));
        QVERIFY(send(u"1 대리 15"_qs, u"1 대리"_qs, true).isDone());
        QVERIFY(!path.isUnclear());
    }

    // A copy may still be carried out by a stalled server until the program's wait has passed:
    // a read that lacks it settles it only after that; one that holds it at any time.
    void aLackingReadSettlesOnlyOnceTheCopyCanNoLongerLand() {
        WritePath::setLandingWindow(std::chrono::milliseconds(300));
        WritePath path(WriteId::NotificationRemoval);
        QSignalSpy told(&path, &WritePath::told);
        QVERIFY(await(path.run(u"7"_qs, u"알림 1개"_qs, []() -> QCoro::Task<WriteAnswer> {
                    co_return answered(ActionOutcome::unclear(u"알림 삭제"_qs, u"모름"_qs));
                })).unknown);
        const auto lacks = [](const QString&) { return WritePath::Shown::Lacks; };
        path.readKeys(lacks);
        QVERIFY(path.isUnclear());
        QCOMPARE(told.size(), 0);
        QTest::qWait(350);
        path.readKeys(lacks);
        QVERIFY(!path.isUnclear());
        QCOMPARE(told.size(), 1);
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.title, u"알림 삭제 실패"_qs);
        QVERIFY(outcome.lasting);
        QCOMPARE(outcome.subject, path.subjectOf(u"7"_qs));
    }

    void cleanup() { WritePath::setLandingWindow(std::nullopt); }
};

DD_TEST(TestWritePath)
#include "tst_writepath.moc"
