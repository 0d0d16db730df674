#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/WritePath.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

namespace WritePathTest {
WriteAnswer answered(ActionOutcome outcome) {
    return WriteAnswer::of(std::move(outcome));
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
        WritePath path(Writes::declared(QStringLiteral("딜레이 저장")));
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
        WritePath path(Writes::declared(QStringLiteral("딜레이 저장")));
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
        path.readShows([&seen, shown](const QString& key) {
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
        path.readShows([](const QString&) { return WritePath::Shown::Holds; });
        QCOMPARE(told.size(), 1);
    }

    // A later send the server took: where each key is a thing of its own (a cell, a record), one
    // of another key says nothing of the copy told as unknown, which stays to be asked about and
    // told by its own read; the same key taken settles it, as does any send of a write that
    // replaces what earlier copies wrote (the delays).
    void aTakenSendSettlesOnlyWhatItReplaces_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("takenKey");
        QTest::addColumn<bool>("settles");
        QTest::newRow("a cell, another cell taken") << u"명세서 수정"_qs << u"7:b"_qs << false;
        QTest::newRow("a cell, the same cell taken") << u"명세서 수정"_qs << u"7:a"_qs << true;
        QTest::newRow("a notice, another taken") << u"공지 삭제"_qs << u"7:b"_qs << false;
        QTest::newRow("the delays, others taken") << u"딜레이 저장"_qs << u"7:b"_qs << true;
    }
    void aTakenSendSettlesOnlyWhatItReplaces() {
        QFETCH(QString, write);
        QFETCH(QString, takenKey);
        QFETCH(bool, settles);
        WritePath path(Writes::declared(write));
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
        QCOMPARE(path.unclearName(), settles ? QString() : u"첫째"_qs);
    }
};

DD_TEST(TestWritePath)
#include "tst_writepath.moc"
