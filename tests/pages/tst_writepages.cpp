#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "employees/controller/DelayTimeController.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "platform/Registry.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace WritePages {
const QString kLoadPath = QStringLiteral("/users/getLevelDelayTime");
const QString kSavePath = QStringLiteral("/users/saveLevelDelayTimes");
} // namespace WritePages
using namespace WritePages;

// A write pressed on a page, as the user meets it whatever they do meanwhile: its question before
// a second copy can be left every way a question can, and its outcome is told on the window the
// page belongs to even when the user went to another page meanwhile.
class TestWritePages : public ServerTestBase {
    Q_OBJECT

    // A window of two pages, the delay page first, as the administrator menu holds them.
    struct Window {
        QWidget window;
        QStackedWidget* pages = nullptr;
        AdministratorHiddenMenuPage8* delays = nullptr;
        QWidget* other = nullptr;
    };
    std::unique_ptr<Window> openDelays() {
        server.setReply(kLoadPath, 200, R"([{"id":1,"level":1,"delay":0}])");
        auto w = std::make_unique<Window>();
        auto* layout = new QVBoxLayout(&w->window);
        w->pages = new QStackedWidget(&w->window);
        layout->addWidget(w->pages);
        w->delays = new AdministratorHiddenMenuPage8(w->pages);
        w->other = new QWidget(w->pages);
        w->pages->addWidget(w->delays);
        w->pages->addWidget(w->other);
        w->window.resize(800, 600);
        w->window.show();
        if (!QTest::qWaitFor([&w] { return w->delays->delayBoxes().size() == 1; }))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() { resetServer(); }
    void cleanup() {
        deleteDialogs();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // 저장 pressed, then another page chosen while the answer is awaited: what the save came to is
    // said over the window all the same.
    void aSaveLeftWhileItWaitsIsToldOnTheWindow() {
        const std::unique_ptr<Window> w = openDelays();
        QVERIFY(w);
        server.setReply(kSavePath, 200, R"({"success":true})");
        server.holdNext(kSavePath);
        w->delays->delayBoxes().at(0)->clear();
        typeInto(w->delays->delayBoxes().at(0), QStringLiteral("25"));
        w->delays->findChild<QPushButton*>(QStringLiteral("saveDelays"))->click();
        QTRY_COMPARE(server.requestsTo(kSavePath).size(), 1);
        w->pages->setCurrentWidget(w->other);
        server.setReply(kLoadPath, 200, R"([{"id":1,"level":1,"delay":25}])");
        server.releaseHeld(kSavePath);
        InfoBar* bar = waitForBarTitled(&w->window, QStringLiteral("저장성공"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("딜레이 시간을 저장하였습니다."));
    }

    // A save told as unknown, then sent again knowingly and taken: the warning that the first may
    // not have arrived goes, and the second's outcome is said. The delay page reads the minutes
    // only when the program starts, so the warning names what the user can do there instead.
    void anUnknownSaveIsNoLongerSaidOnceASecondIsTaken() {
        const std::unique_ptr<Window> w = openDelays();
        QVERIFY(w);
        server.setReply(kSavePath, 502, "");
        // Read at once, the server does not hold the minutes yet.
        server.setReply(kLoadPath, 200, R"([{"id":1,"level":1,"delay":0}])");
        w->delays->delayBoxes().at(0)->clear();
        typeInto(w->delays->delayBoxes().at(0), QStringLiteral("25"));
        auto* save = w->delays->findChild<QPushButton*>(QStringLiteral("saveDelays"));
        save->click();
        const QPointer<InfoBar> unknown =
            waitForBarTitled(&w->window, QStringLiteral("딜레이 시간 저장 확인 필요"));
        QVERIFY(unknown);
        QCOMPARE(unknown->text(),
                 QStringLiteral("응답을 제대로 받지 못해 서버에 저장되었는지 알 수 "
                                "없습니다. 같은 딜레이 시간을 다시 저장해도 "
                                "결과는 같습니다."));
        QTRY_VERIFY(save->isEnabled());
        server.setReply(kSavePath, 200, R"({"success":true})");
        server.setReply(kLoadPath, 200, R"([{"id":1,"level":1,"delay":25}])");
        save->click();
        QPointer<ModalDialog> asked;
        QTRY_VERIFY(
            (asked = w->window.findChild<ModalDialog*>(QStringLiteral("confirmRepeatedDelays"))) &&
            asked->isVisible());
        button(asked, QStringLiteral("다시 저장"))->click();
        QVERIFY(waitForBarTitled(&w->window, QStringLiteral("저장성공")));
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        QCOMPARE(server.requestsTo(kSavePath).size(), 2);
    }

    // The question before a second copy of a save told as unknown: 취소, Escape and the window's
    // close button each leave it, and nothing is sent.
    void theRepeatQuestionIsLeftEveryWay_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("취소") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("the close button") << QStringLiteral("close");
    }
    void theRepeatQuestionIsLeftEveryWay() {
        QFETCH(QString, way);
        const std::unique_ptr<Window> w = openDelays();
        QVERIFY(w);
        server.setReply(kSavePath, 502, "");
        server.setReply(kLoadPath, 200, "<html>");
        w->delays->delayBoxes().at(0)->clear();
        typeInto(w->delays->delayBoxes().at(0), QStringLiteral("25"));
        auto* save = w->delays->findChild<QPushButton*>(QStringLiteral("saveDelays"));
        save->click();
        QVERIFY(waitForBarTitled(&w->window, QStringLiteral("딜레이 시간 저장 확인 필요")));
        QTRY_VERIFY(save->isEnabled());
        save->click();
        QPointer<ModalDialog> asked;
        QTRY_VERIFY(
            (asked = w->window.findChild<ModalDialog*>(QStringLiteral("confirmRepeatedDelays"))) &&
            asked->isVisible());
        if (way == u"cancel")
            button(asked, QStringLiteral("취소"))->click();
        else if (way == u"escape")
            QTest::keyClick(asked, Qt::Key_Escape);
        else
            asked->close();
        QTRY_VERIFY(!asked || !asked->isVisible());
        // A send would have gone out at once on leaving; a read of the page shows none did.
        server.setReply(kLoadPath, 200, R"([{"id":1,"level":1,"delay":0}])");
        QSignalSpy read(&server, &FakeServer::requestReceived);
        Registry::instance().find<DelayTimeController>()->getDelayTime();
        QTRY_VERIFY(!read.isEmpty());
        QCOMPARE(server.requestsTo(kSavePath).size(), 1);
    }
};

DD_TEST(TestWritePages)
#include "tst_writepages.moc"
