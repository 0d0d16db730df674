#include "TestMain.h"

#include "view/Ask.h"
#include "view/ModalDialog.h"

#include <QCoroSignal>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// What a send waits for: its answer comes when the test opens the gate.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened(int answer);
};

QPushButton* buttonOf(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// The question helper against what can happen while its send is awaited: what was closed or
// destroyed meanwhile is never touched, and only the action sends.
class TestAsk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whileTheSendIsAwaited_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("wayOutWaits");
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("dialogHandedBack");
        QTest::addColumn<bool>("dialogOpen");
        // "way out first" presses the way out instead of the action.
        QTest::newRow("the way out sends nothing")
            << "way out first" << false << 0 << 0 << false << false;
        QTest::newRow("nothing happens") << "nothing" << false << 1 << 1 << true << true;
        QTest::newRow("a second press") << "action again" << false << 1 << 1 << true << true;
        QTest::newRow("the dialog is left") << "way out" << false << 1 << 1 << false << false;
        QTest::newRow("the way out waits") << "way out" << true << 1 << 1 << true << true;
        QTest::newRow("the context goes")
            << "context destroyed" << false << 1 << 0 << false << true;
        QTest::newRow("the page goes") << "page destroyed" << false << 1 << 0 << false << false;
    }
    void whileTheSendIsAwaited() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, wayOutWaits);
        QFETCH(int, sends);
        QFETCH(int, answers);
        QFETCH(bool, dialogHandedBack);
        QFETCH(bool, dialogOpen);

        auto* page = new QWidget;
        page->resize(600, 400);
        page->show();
        QPointer<QWidget> pageGuard(page);
        // The context is the page unless the row destroys the context alone.
        auto* context = meanwhile == "context destroyed" ? new QObject : page;
        Gate gate;
        int sent = 0;
        int answered = 0;
        bool handedBack = false;
        AskQuestion question;
        question.name = QStringLiteral("askTest");
        question.title = QStringLiteral("보내시겠습니까?");
        question.text = QStringLiteral("보낸 것은 되돌릴 수 없습니다.");
        question.wayOut = QStringLiteral("취소");
        question.action = QStringLiteral("보내기");
        question.wayOutWaits = wayOutWaits;
        // A lambda coroutine with captures: the helper holds it until its task has ended.
        QPointer<ModalDialog> dialog = ask(
            page, question, context,
            [&sent, gate = &gate]() -> QCoro::Task<int> {
                ++sent;
                const int answer = co_await qCoro(gate, &Gate::opened);
                co_return answer;
            },
            [&answered, &handedBack](int answer, ModalDialog* open) {
                QCOMPARE(answer, 7);
                ++answered;
                handedBack = open != nullptr;
            });
        QSignalSpy rejected(dialog.data(), &QDialog::rejected);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QPushButton* wayOut = buttonOf(dialog, QStringLiteral("취소"));
        QPushButton* action = buttonOf(dialog, QStringLiteral("보내기"));
        QVERIFY(wayOut && action);
        // The way out comes first and the action is the default.
        QVERIFY(wayOut->x() < action->x());
        QVERIFY(action->isDefault());

        if (meanwhile == "way out first") {
            wayOut->click();
        } else {
            action->click();
            QCOMPARE(sent, 1);
            QVERIFY(!action->isEnabled());
            QCOMPARE(wayOut->isEnabled(), !wayOutWaits);
            if (meanwhile == "action again")
                action->click();
            else if (meanwhile == "way out")
                wayOut->click();
            else if (meanwhile == "context destroyed")
                delete context;
            else if (meanwhile == "page destroyed")
                delete page;
        }
        QTest::qWait(20);
        Q_EMIT gate.opened(7);
        QTest::qWait(20);

        QCOMPARE(sent, sends);
        QCOMPARE(answered, answers);
        QCOMPARE(handedBack, dialogHandedBack);
        QCOMPARE(bool(dialog && dialog->isVisible()), dialogOpen);
        if (meanwhile == "way out first")
            QCOMPARE(rejected.size(), 1);
        // Still open after the answer, the dialog can be answered again.
        if (dialog && dialog->isVisible()) {
            QVERIFY(buttonOf(dialog, QStringLiteral("취소"))->isEnabled());
            QVERIFY(buttonOf(dialog, QStringLiteral("보내기"))->isEnabled());
        }
        delete pageGuard.data();
    }
};

DD_TEST(TestAsk)
#include "tst_ask.moc"
