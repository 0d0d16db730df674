#include "LayoutCheck.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "employees/controller/OrderChanges.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/OrderSaveDialogs.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"
#include "view/WriteRun.h"

#include <QAction>
#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

using namespace OrderPaths;

namespace {
const QByteArray kSaved = "{\"success\":true}";
} // namespace

// The detail pane's [수정] road against the fake server: reason, question, save, the conflict
// dialog and its two answers.
class TestOrderSave : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> page;
    std::unique_ptr<UpdateInfoController> editor;
    GetInfo fetched;
    int reloads = 0;

    void load(const QJsonObject& changes = {}) {
        fetched = GetInfo::fromJson(OrderFixtures::order(changes));
        editor->initData(fetched);
        QTRY_COMPARE(server.requestsTo(kAdditional).size(), 1);
        QTest::qWait(20);
        server.clearRequests();
    }
    OrderSaveRoad* startRoad() {
        OrderSaveDesk desk;
        desk.reload = [this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
        OrderSaveRoad* road = OrderSaveRoad::start(page.get(), *editor, desk);
        if (!QTest::qWaitFor([road] { return road->currentDialog()->isVisible(); }))
            qWarning() << "the first dialog did not open";
        return road;
    }
    // What the dialog's own bar says about the last failure; empty while none is up.
    static QString failureLine(ModalDialog* dialog) {
        QList<InfoBar*> up = dialog->findChildren<InfoBar*>();
        up.removeIf([](const InfoBar* bar) { return bar->isLeaving(); });
        return up.isEmpty() ? QString()
                            : up.last()->title() + QStringLiteral(": ") + up.last()->text();
    }
    static QByteArray conflictReply(const QJsonObject& changes) {
        const QJsonObject reply{{"success", false},
                                {"infoData", OrderFixtures::serverCopy(changes)}};
        return QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }
    // The rows of the conflict dialog's table as "label|before|>|after", header included.
    static QStringList tableRows(ModalDialog* dialog) {
        auto* grid = dialog->findChild<QScrollArea*>()->widget()->findChild<QGridLayout*>();
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                QLayoutItem* item = grid->itemAtPosition(r, c);
                cells << (item ? qobject_cast<QLabel*>(item->widget())->text() : QString());
            }
            rows << cells.join(u'|');
        }
        return rows;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        server.setReply(kAdditional, 500, QByteArray());
        page = std::make_unique<QWidget>();
        page->resize(1200, 800);
        page->show();
        editor = std::make_unique<UpdateInfoController>();
        editor->setSignedInUser(7, 0);
        // As the desk does: a save a read shows made is told over the page.
        tellSettledWrites(page.get(), editor->saving);
        reloads = 0;
    }
    void cleanup() {
        QTest::qWait(20);
        page.reset();
        editor.reset();
    }

    void aCancelledOrderAsksForItsReason() {
        load({{"regi_level", "5"}, {"regi_memo_for_office", "M"}});
        server.setReply(kUpdate, 200, kSaved);
        OrderSaveRoad* road = startRoad();
        ModalDialog* dialog = road->currentDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("취소사유를 추가해주세요."));
        // At most 500 x 200, with no room kept for a bar.
        QVERIFY(dialog->width() <= 500 && dialog->height() <= 200);
        LayoutCheck::screenshot(dialog, QStringLiteral("order-save-reason"));
        QVERIFY(!button(dialog, QStringLiteral("수정")));
        auto* reason = child<QLineEdit>(dialog, QStringLiteral("cancelReason"));
        typeInto(reason, QStringLiteral("ab"));
        button(dialog, QStringLiteral("확인"))->click();
        QTest::qWait(50);
        QVERIFY(failureLine(dialog).endsWith(QStringLiteral("취소사유를 3자이상 입력해주세요")));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QVERIFY(dialog->isVisible());

        typeInto(reason, QStringLiteral("abc"));
        QPointer<ModalDialog> guard(dialog);
        button(dialog, QStringLiteral("확인"))->click();
        QTRY_VERIFY(!guard || !guard->isVisible());
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        const QJsonObject body = server.lastRequest().json().object();
        QCOMPARE(body.value("regi_memo_for_office").toString(),
                 QStringLiteral("(취소사유: abc) M"));
        QCOMPARE(body.value("isForced").toString(), QStringLiteral("0"));
        QCOMPARE(reloads, 1);
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("수정성공"));
    }

    // A conflict lists exactly the fields that differ, levels as labels; "무시하고 저장" saves
    // over it with isForced "1" and closes both dialogs.
    void aConflictIsShownAndSavedOver() {
        load();
        editor->memoForCustomer.set(QStringLiteral("내 메모"));
        server.setReply(kUpdate, 200,
                        conflictReply({{"regi_level", "2"}, {"regi_memo_for_office", "급함"}}));
        OrderSaveRoad* road = startRoad();
        ModalDialog* question = road->currentDialog();
        QCOMPARE(question->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
                 QStringLiteral("정보를 수정하시겠습니까?"));
        button(question, QStringLiteral("수정"))->click();
        QTRY_VERIFY(road->conflictDialog() && road->conflictDialog()->isVisible());
        ModalDialog* conflict = road->conflictDialog();
        QCOMPARE(conflict->windowTitle(), QStringLiteral("변경된 사항이 있습니다."));
        QVERIFY(question->isVisible());
        QCOMPARE(tableRows(conflict),
                 QStringList({"항목|변경 전 항목||변경 된 항목", "승인 유무|접수요청|>|접수승인",
                              "사무실 메모||>|급함"}));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QCOMPARE(reloads, 0);
        for (ModalDialog* d : {question, conflict}) {
            QCOMPARE(LayoutCheck::overlappingControls(d), QStringList());
            QCOMPARE(LayoutCheck::cutLabels(d), QStringList());
            QVERIFY(d->width() <= 500);
        }
        LayoutCheck::screenshot(question, QStringLiteral("order-save-question"));
        LayoutCheck::screenshot(conflict, QStringLiteral("order-save-conflict"));

        server.setReply(kUpdate, 200, kSaved);
        QPointer<ModalDialog> q(question), c(conflict);
        button(conflict, QStringLiteral("무시하고 저장"))->click();
        QTRY_VERIFY((!q || !q->isVisible()) && (!c || !c->isVisible()));
        QCOMPARE(server.requestsTo(kUpdate).size(), 2);
        const QJsonObject body = server.lastRequest().json().object();
        QCOMPARE(body.value("isForced").toString(), QStringLiteral("1"));
        QCOMPARE(body.value("regi_memo_for_customer").toString(), QStringLiteral("내 메모"));
        QCOMPARE(reloads, 1);
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(bars(page.get()).size(), 1);
    }

    void confirmingAConflictTakesTheServersOrder() {
        load();
        server.setReply(kUpdate, 200, conflictReply({}));
        OrderSaveRoad* road = startRoad();
        button(road->currentDialog(), QStringLiteral("수정"))->click();
        QTRY_VERIFY(road->conflictDialog());
        ModalDialog* conflict = road->conflictDialog();
        // Nothing differs: the header only.
        QCOMPARE(tableRows(conflict).size(), 1);
        QPointer<ModalDialog> q(road->currentDialog()), c(conflict);
        button(conflict, QStringLiteral("확인"))->click();
        QTRY_VERIFY((!q || !q->isVisible()) && (!c || !c->isVisible()));
        QTRY_COMPARE(reloads, 1);
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QVERIFY(bars(page.get()).isEmpty());
    }

    // A save already out can no longer be stopped: "취소" says so and the question stays, its way
    // out now "닫기", which leaves it, the edits staying in the editor; the save's outcome is
    // told on the page once it comes: saved, or not known (a gateway's failure), which stays
    // until the user closes it.
    void theQuestionCanBeLeftWhileTheSaveIsOut_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("lasting");
        QTest::newRow("saved") << 200 << kSaved << "수정성공" << false;
        QTest::newRow("gateway 502") << 502 << QByteArray() << "수정 확인 필요" << true;
    }
    void theQuestionCanBeLeftWhileTheSaveIsOut() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(bool, lasting);
        load();
        editor->memoForOffice.set(QStringLiteral("입력"));
        server.setReply(kUpdate, status, body);
        server.holdNext(kUpdate);
        OrderSaveRoad* road = startRoad();
        QPointer<ModalDialog> question(road->currentDialog());
        button(question, QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 1);
        QVERIFY(!button(question, QStringLiteral("수정"))->isEnabled());
        QVERIFY(button(question, QStringLiteral("취소"))->isEnabled());
        button(question, QStringLiteral("취소"))->click();
        QVERIFY(waitForBarTitled(question, QStringLiteral("취소할 수 없음")));
        QVERIFY(question && question->isVisible());
        button(question, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!question || !question->isVisible());
        QCOMPARE(editor->memoForOffice(), QStringLiteral("입력"));
        server.releaseHeld(kUpdate);
        InfoBar* told = waitForBarTitled(page.get(), title);
        QVERIFY(told);
        QCOMPARE(told->isLasting(), lasting);
        QCOMPARE(reloads, lasting ? 0 : 1);
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
    }

    // "무시하고 저장" out on a stalled server: the conflict dialog can be left too. "확인" says the
    // save cannot be stopped and becomes "닫기", which leaves both dialogs; the outcome is told
    // on the page when it comes, and one save went.
    void theConflictCanBeLeftWhileTheForcedSaveIsOut_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::newRow("saved") << 200 << kSaved << "수정성공";
        QTest::newRow("gateway 502") << 502 << QByteArray() << "수정 확인 필요";
    }
    void theConflictCanBeLeftWhileTheForcedSaveIsOut() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        load();
        editor->memoForOffice.set(QStringLiteral("입력"));
        server.setReply(kUpdate, 200, conflictReply({{"regi_memo_for_office", "급함"}}));
        OrderSaveRoad* road = startRoad();
        QPointer<ModalDialog> question(road->currentDialog());
        button(question, QStringLiteral("수정"))->click();
        QTRY_VERIFY(road->conflictDialog() && road->conflictDialog()->isVisible());
        QPointer<ModalDialog> conflict(road->conflictDialog());
        server.setReply(kUpdate, status, body);
        server.holdNext(kUpdate);
        button(conflict, QStringLiteral("무시하고 저장"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 2);
        QVERIFY(button(conflict, QStringLiteral("확인"))->isEnabled());
        button(conflict, QStringLiteral("확인"))->click();
        QVERIFY(waitForBarTitled(conflict, QStringLiteral("취소할 수 없음")));
        QVERIFY(conflict && conflict->isVisible());
        button(conflict, QStringLiteral("닫기"))->click();
        QTRY_VERIFY((!conflict || !conflict->isVisible()) && (!question || !question->isVisible()));
        server.releaseHeld(kUpdate);
        QVERIFY(waitForBarTitled(page.get(), title));
        QCOMPARE(server.requestsTo(kUpdate).size(), 2);
        QCOMPARE(server.lastRequest().json().object().value("isForced").toString(),
                 QStringLiteral("1"));
    }

    // A save without a clear answer is told as unknown while the desk reads the server's copy
    // ("수정" waits for it), and until the outcome is known: a copy that shows the change ends it
    // as saved; one that does not leaves it standing, on the page once the question is left, also
    // when "취소" is pressed during the read.
    void anUnclearSaveIsToldUntilTheServersCopyShowsIt_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("leftDuringTheRead");
        QTest::newRow("the copy shows it") << true << false;
        QTest::newRow("the copy shows it, left during the read") << true << true;
        QTest::newRow("the copy lacks it") << false << false;
        QTest::newRow("the copy lacks it, left during the read") << false << true;
    }
    void anUnclearSaveIsToldUntilTheServersCopyShowsIt() {
        QFETCH(bool, shown);
        QFETCH(bool, leftDuringTheRead);
        // The read made at once comes within the program's wait: the save may still land.
        WritePath::setLandingWindow(std::nullopt);
        load();
        editor->memoForOfficeController.set(QStringLiteral("입력"));
        editor->memoForOffice.set(QStringLiteral("입력"));
        server.setReply(kUpdate, 502, QByteArray());
        // A signal of its own, not QTimer's, whose private tag the sanitizer takes for a null
        // reference when it is awaited.
        QAction gate;
        OrderSaveDesk desk;
        desk.reload = [this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
        UpdateInfoController* e = editor.get();
        desk.refresh = [&gate, e, shown]() -> QCoro::Task<void> {
            co_await qCoro(&gate, &QAction::triggered);
            const QJsonObject memo{{"regi_memo_for_office", QStringLiteral("입력")}};
            e->refreshData(GetInfo::fromJson(OrderFixtures::order(shown ? memo : QJsonObject{})));
        };
        OrderSaveRoad* road = OrderSaveRoad::start(page.get(), *editor, desk);
        QPointer<ModalDialog> question(road->currentDialog());
        QTRY_VERIFY(question->isVisible());
        button(question, QStringLiteral("수정"))->click();
        // Said while the read is out, and "수정" waits for it.
        QTRY_VERIFY(failureLine(question).startsWith(QStringLiteral("수정 확인 필요")));
        QVERIFY(!child<QPushButton>(question, QStringLiteral("saveOrderAction"))->isEnabled());
        const QString unknown = QStringLiteral("수정 확인 필요");
        if (leftDuringTheRead) {
            button(question, QStringLiteral("취소"))->click();
            QTRY_VERIFY(!question || !question->isVisible());
            // The page says it while the read goes on.
            QVERIFY(waitForBarTitled(page.get(), unknown));
        }
        gate.trigger();
        if (shown) {
            QVERIFY(waitForBarTitled(page.get(), QStringLiteral("수정 확인")));
            QTRY_VERIFY(!barTitled(page.get(), unknown) ||
                        barTitled(page.get(), unknown)->isLeaving());
            QTRY_VERIFY(!question || !question->isVisible());
        } else {
            QTest::qWait(50);
            QVERIFY(!barTitled(page.get(), QStringLiteral("수정 확인")));
            if (!leftDuringTheRead) {
                QTRY_VERIFY(question && failureLine(question).startsWith(unknown));
                button(question, QStringLiteral("취소"))->click();
                QTRY_VERIFY(!question || !question->isVisible());
            }
            const QPointer<InfoBar> told = waitForBarTitled(page.get(), unknown);
            QVERIFY(told && told->isLasting());
        }
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
    }

    // A save whose answer was lost while a colleague changed the order's day and time: the
    // server's copy, read after it, shows the colleague's change and not the save. The pane
    // keeps what the user sees (as the warning says), the next press asks first, naming the
    // first save, and the save chosen then meets the change: the conflict dialog says who made
    // it.
    void aLostSaveThatMetAChangeShowsTheChange() {
        load();
        editor->memoForOfficeController.set(QStringLiteral("입력"));
        editor->memoForOffice.set(QStringLiteral("입력"));
        server.setReply(kUpdate, 502, QByteArray());
        const QJsonObject colleague{{"regi_date", "2024-03-02"},
                                    {"regi_reserve_dt", "2024-03-02 16:00"},
                                    {"last_modified_time", "2024-03-01T15:10:00.000Z"}};
        UpdateInfoController* e = editor.get();
        OrderSaveDesk desk;
        desk.reload = [this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
        desk.refresh = [e, colleague]() -> QCoro::Task<void> {
            e->refreshData(GetInfo::fromJson(OrderFixtures::order(colleague)));
            co_return;
        };
        OrderSaveRoad* road = OrderSaveRoad::start(page.get(), *editor, desk);
        QPointer<ModalDialog> question(road->currentDialog());
        QTRY_VERIFY(question->isVisible());
        button(question, QStringLiteral("수정"))->click();
        QTRY_VERIFY(failureLine(question).startsWith(QStringLiteral("수정 확인 필요")));
        QTRY_COMPARE(button(question, QStringLiteral("수정"))->isEnabled(), true);
        QCOMPARE(editor->date(), QStringLiteral("2024-03-01"));
        QCOMPARE(editor->reserveTime(), QStringLiteral("2024-03-01 10:30"));
        QCOMPARE(editor->memoForOffice(), QStringLiteral("입력"));

        server.setReply(kUpdate, 200,
                        conflictReply({{"regi_date", "2024-03-02"},
                                       {"regi_reserve_dt", "2024-03-02 16:00"},
                                       {"last_modified_time", "2024-03-01T15:10:00.000Z"}}));
        button(question, QStringLiteral("수정"))->click();
        ModalDialog* again = nullptr;
        QTRY_VERIFY(
            (again = question->findChild<ModalDialog*>(QStringLiteral("confirmRepeatedSave"))) &&
            again->isVisible());
        QCOMPARE(child<QLabel>(again, QStringLiteral("dialogText"))->text(),
                 QStringLiteral("앞서 저장한 운행 수정(2024-03-01 10:30 12가3456)의 응답을 받지 "
                                "못해 서버에 저장되었을 수 있습니다. 운행 목록에서 먼저 확인해 "
                                "주세요."));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        button(again, QStringLiteral("다시 저장"))->click();
        QTRY_VERIFY(road->conflictDialog() && road->conflictDialog()->isVisible());
        QCOMPARE(server.requestsTo(kUpdate).size(), 2);
        const QJsonObject sent = server.lastRequest().json().object();
        QCOMPARE(sent.value("regi_date").toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(sent.value("last_modified_time").toString(),
                 QStringLiteral("2024-03-01 15:04:05"));
        QVERIFY(
            tableRows(road->conflictDialog()).join(u'\n').contains(QStringLiteral("2024-03-02")));
    }

    // "수정" pressed while the route is measured waits for it, and the question says so; "취소"
    // then closes it and ends the save at once, the measure still out: [수정] is free again, and
    // nothing is sent, also once the route has come.
    void leavingTheQuestionWhileTheRouteIsMeasuredSendsNothing() {
        pointProvidersAtServer();
        load({{"regi_type", "차량탁송"}});
        server.setReply(ProviderReplies::kDriving, 200,
                        ProviderReplies::directionsReply("0", "43000"));
        server.setReply(ProviderReplies::kRegional, 200,
                        ProviderReplies::regionalPriceReply("\"50000\""));
        server.setReply(ProviderReplies::kRegionalDriver, 200,
                        ProviderReplies::regionalPriceReply("\"30000\""));
        server.setReply(kUpdate, 200, kSaved);
        server.holdNext(ProviderReplies::kDriving);
        editor->swapAddresses();
        OrderSaveRoad* road = startRoad();
        QPointer<ModalDialog> question(road->currentDialog());
        button(question, QStringLiteral("수정"))->click();
        QVERIFY(waitForBarTitled(question, QStringLiteral("거리 계산 중")));
        QVERIFY(button(question, QStringLiteral("취소"))->isEnabled());
        QTRY_COMPARE(server.heldWaiting(ProviderReplies::kDriving), 1);
        button(question, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!question || !question->isVisible());
        QTRY_VERIFY(!editor->isSaving());
        QCOMPARE(server.heldWaiting(ProviderReplies::kDriving), 1);
        server.releaseHeld(ProviderReplies::kDriving);
        QTRY_COMPARE(editor->distance(), QStringLiteral("43"));
        QTRY_VERIFY(!editor->route().isWorking());
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QCOMPARE(reloads, 0);
        // The next "수정" goes out alone: had the withdrawn save gone too, it would be there
        // before it.
        OrderSaveRoad* again = startRoad();
        button(again->currentDialog(), QStringLiteral("수정"))->click();
        QTRY_COMPARE(reloads, 1);
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QCOMPARE(server.lastRequest().json().object().value("distance").toString(),
                 QStringLiteral("43"));
    }

    // A save that fails without a conflict record says so and keeps the dialog and the edits.
    void aFailedSaveKeepsWhatWasTyped() {
        load();
        editor->memoForOfficeController.set(QStringLiteral("입력"));
        editor->memoForOffice.set(QStringLiteral("입력"));
        server.setReply(kUpdate, 500, QByteArray());
        OrderSaveRoad* road = startRoad();
        ModalDialog* question = road->currentDialog();
        button(question, QStringLiteral("수정"))->click();
        QTRY_VERIFY(failureLine(question).startsWith(QStringLiteral("수정실패")));
        QVERIFY(question->isVisible());
        QVERIFY(!road->conflictDialog());
        // Said whole, in its own place above the buttons, also at the dialog's smallest size.
        QCOMPARE(LayoutCheck::overlappingControls(question), QStringList());
        QCOMPARE(LayoutCheck::cutLabels(question), QStringList());
        question->resize(question->minimumSize());
        QTest::qWait(20);
        QCOMPARE(LayoutCheck::overlappingControls(question), QStringList());
        QCOMPARE(LayoutCheck::cutLabels(question), QStringList());
        LayoutCheck::screenshot(question, QStringLiteral("order-save-failed"));
        QCOMPARE(editor->memoForOffice(), QStringLiteral("입력"));
        QCOMPARE(editor->memoForOfficeController(), QStringLiteral("입력"));
        QCOMPARE(reloads, 0);
        QPointer<OrderSaveRoad> guard(road);
        QPointer<ModalDialog> q(question);
        button(question, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!q || !q->isVisible());
        // The road goes with its dialogs.
        QTRY_VERIFY(!guard);
    }

    // A cancelled order whose save fails (here: no measured distance, then the server down) can
    // be left by "닫기"; the office memo loses the reason again, and the next [수정] brings the
    // typed reason back.
    void theReasonDialogCanBeLeftAfterAFailure() {
        load({{"regi_level", "5"}, {"regi_memo_for_office", "M"}});
        editor->distance.set(QString());
        OrderSaveRoad* road = startRoad();
        ModalDialog* dialog = road->currentDialog();
        typeInto(child<QLineEdit>(dialog, QStringLiteral("cancelReason")),
                 QStringLiteral("고객 요청"));
        button(dialog, QStringLiteral("확인"))->click();
        QTRY_VERIFY(failureLine(dialog).contains(QStringLiteral("거리 정보")));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QCOMPARE(LayoutCheck::overlappingControls(dialog), QStringList());
        QCOMPARE(LayoutCheck::cutLabels(dialog), QStringList());
        LayoutCheck::screenshot(dialog, QStringLiteral("order-save-reason-failed"));
        QPointer<ModalDialog> guard(dialog);
        button(dialog, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!guard || !guard->isVisible());
        QCOMPARE(editor->memoForOffice(), QStringLiteral("M"));

        editor->distance.set(QStringLiteral("21"));
        server.setReply(kUpdate, 500, QByteArray());
        road = startRoad();
        dialog = road->currentDialog();
        auto* reason = child<QLineEdit>(dialog, QStringLiteral("cancelReason"));
        QCOMPARE(reason->text(), QStringLiteral("고객 요청"));
        button(dialog, QStringLiteral("확인"))->click();
        QTRY_VERIFY(failureLine(dialog).startsWith(QStringLiteral("수정실패")));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QVERIFY(button(dialog, QStringLiteral("닫기"))->isEnabled());
        guard = dialog;
        button(dialog, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!guard || !guard->isVisible());
        QCOMPARE(editor->memoForOffice(), QStringLiteral("M"));
        QCOMPARE(editor->cancelReasonController(), QStringLiteral("고객 요청"));
    }

    // A failed route: [수정] sends nothing and names the distance.
    void aFailedRouteNamesTheDistance() {
        load();
        editor->distance.set(QStringLiteral("실패"));
        server.setReply(kUpdate, 200, kSaved);
        OrderSaveRoad* road = startRoad();
        button(road->currentDialog(), QStringLiteral("수정"))->click();
        QTRY_VERIFY(failureLine(road->currentDialog()).contains(QStringLiteral("거리 정보")));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
    }
};

DD_TEST(TestOrderSave)
#include "tst_ordersave.moc"
