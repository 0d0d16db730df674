#include "CustomerFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "customers/controller/CustomerDataSource.h"
#include "customers/view/CustomerDetailPane.h"
#include "customers/view/CustomersPage1.h"
#include "orders/controller/TabBarController.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "view/FlyoutController.h"
#include "view/GridDelegate.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"
#include "view/PlaceResults.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace CustomerFixtures;
using namespace OrderPaths;

namespace {
// One order read by its id.
const QString kOrderById = QStringLiteral("/order/getRegiInfoFromNotification");
} // namespace

// The customer order list page driven as a user drives it: rows picked in the grid, the edit tab
// read and typed into, the dialogs of "수정", "접수취소" and "추가접수" answered to their end.
class TestCustomerListPage : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<CustomersPage1> page;
    GetInfoForCustomerController* list = nullptr;

    // Two orders that differ in every field the edit tab shows.
    static QJsonObject orderA() {
        return customerOrder(7, "0",
                             {{"regi_reserve_dt", "09:30"},
                              {"user_name", "강민석"},
                              {"user_contact", "01055556666"},
                              {"regi_car_type", "쏘나타"},
                              {"regi_car_num", "12가3456"},
                              {"regi_depart_time", "09:40"},
                              {"regi_depart_km", "1200"},
                              {"regi_arrive_time", "10:30"},
                              {"regi_arrive_km", "1234"},
                              {"regi_memo_for_customer", "문앞"}});
    }
    static QJsonObject orderB() {
        return customerOrder(8, "0",
                             {{"regi_reserve_dt", "14:10"},
                              {"regi_car_type", "그랜저"},
                              {"regi_car_num", "34나7890"},
                              {"regi_memo_for_customer", "경비실"},
                              {"regi_d_address", "서울 중구 세종대로 110"},
                              {"regi_type", "셀프카"}});
    }

    void openPage(const QByteArray& reply) {
        server.setReply(kCustomerList, 200, reply);
        page = std::make_unique<CustomersPage1>();
        page->resize(1500, 800);
        page->show();
        list = Registry::instance().find<GetInfoForCustomerController>();
        QVERIFY(await(list->fetchData()));
    }
    // A row picked with the mouse, as the grid reports it.
    void pick(int id) {
        const std::optional<int> row = list->customerDataSource().findRowByRegiId(id);
        QVERIFY(row);
        Q_EMIT page->grid()->rowSelectedByUser(*row);
        QVERIFY(page->detailPane()->isVisible());
    }
    // The edit tab the pane shows now (a tab it replaced waits for its deletion).
    QWidget* editTab() {
        QWidget* tab = page->detailPane()->currentTab();
        return tab && tab->objectName() == QLatin1String("customerTabPage1") ? tab : nullptr;
    }
    // What the edit tab shows in the widget `name`.
    QString shown(const QString& name) {
        if (!editTab())
            return QStringLiteral("<no edit tab>");
        QWidget* w = editTab()->findChild<QWidget*>(name);
        if (!w)
            return QStringLiteral("<no %1>").arg(name);
        if (auto* box = qobject_cast<QLineEdit*>(w))
            return box->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return memo->toPlainText();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return QStringLiteral("<unread %1>").arg(name);
    }
    QPlainTextEdit* memoBox() {
        if (!editTab())
            return nullptr;
        const QList<QPlainTextEdit*> memos = editTab()->findChildren<QPlainTextEdit*>();
        return memos.size() == 1 ? memos.first() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        pointProvidersAtServer();
        QSettings().clear();
        signInCustomer();
    }
    void cleanup() {
        deleteDialogs();
        page.reset();
        Registry::instance().clear();
        list = nullptr;
    }

    // Every field of the edit tab shows the order picked: the first pick after the list came,
    // and the second pick of another order.
    void theEditTabShowsThePickedOrder_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("reserve hour") << "reserveHourBox"
                                      << "09"
                                      << "14";
        QTest::newRow("reserve minute") << "reserveMinuteBox"
                                        << "30"
                                        << "10";
        QTest::newRow("driver") << "driverName"
                                << "강민석" << QString();
        QTest::newRow("driver phone") << "driverContact"
                                      << "010-5555-6666" << QString();
        QTest::newRow("car type") << "carTypeBox"
                                  << "쏘나타"
                                  << "그랜저";
        QTest::newRow("car number") << "carNumBox"
                                    << "12가3456"
                                    << "34나7890";
        QTest::newRow("departure time") << "departTime"
                                        << "09:40"
                                        << "00:00";
        QTest::newRow("departure km") << "departKm"
                                      << "1,200" << QString();
        QTest::newRow("arrival time") << "arriveTime"
                                      << "10:30"
                                      << "00:00";
        QTest::newRow("arrival km") << "arriveKm"
                                    << "1,234" << QString();
        QTest::newRow("memo") << "memo"
                              << "문앞"
                              << "경비실";
    }
    void theEditTabShowsThePickedOrder() {
        QFETCH(QString, widget);
        QFETCH(QString, a);
        QFETCH(QString, b);
        openPage(customerListReply({orderA(), orderB()}));
        const auto read = [this, &widget] {
            if (widget == QLatin1String("memo"))
                return memoBox() ? memoBox()->toPlainText() : QStringLiteral("<no memo>");
            return shown(widget);
        };
        pick(7);
        QCOMPARE(read(), a);
        pick(8);
        QCOMPARE(read(), b);
        // The pane's followers agree with the boxes.
        QCOMPARE(list->editor().regi_id(), QStringLiteral("8"));
    }

    // Leaving the reserve time boxes of the second order writes that order's own time.
    void leavingTheTimeBoxKeepsTheOrdersTime() {
        openPage(customerListReply({orderA(), orderB()}));
        pick(7);
        pick(8);
        auto* hour = editTab()->findChild<QLineEdit*>(QStringLiteral("reserveHourBox"));
        QVERIFY(hour);
        hour->setFocus();
        Q_EMIT hour->editingFinished();
        QCOMPARE(list->editor().regi_reserve_dt(), QStringLiteral("14:10"));
    }

    // "접수취소" to its end: the reason typed into the dialog reaches the server, the dialog
    // closes and the page says the order was cancelled, also where the list read after it no
    // longer shows the order, as the server's list of open orders does (the answer said what
    // became of it: it is no order gone missing). A reason of fewer than 2 characters is
    // refused; two blanks are a reason.
    void theCancellationRunsToItsEnd_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("goneFromList");
        QTest::newRow("one character") << "x" << false << false;
        QTest::newRow("two blanks") << "  " << true << false;
        QTest::newRow("a reason") << "일정 변경" << true << false;
        QTest::newRow("a reason, the order gone from the list") << "일정 변경" << true << true;
    }
    void theCancellationRunsToItsEnd() {
        QFETCH(QString, reason);
        QFETCH(bool, sent);
        QFETCH(bool, goneFromList);
        openPage(customerListReply({orderB()}));
        pick(8);
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // Pressed by keyboard.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* opener = child<QPushButton>(page->detailPane(), QStringLiteral("detailCancel"));
        opener->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(opener->hasFocus());
        QTest::keyClick(opener, Qt::Key_Space);
        QTRY_VERIFY(page->reasonDialog());
        QPointer<ModalDialog> dialog = page->reasonDialog();
        typeInto(child<QLineEdit>(dialog, QStringLiteral("cancelReason")), reason);
        QPushButton* cancel = button(dialog, QStringLiteral("접수 취소"));
        QVERIFY(cancel);
        if (goneFromList)
            server.setReply(kCustomerList, 200, customerListReply({}));
        cancel->click();
        if (!sent) {
            QTRY_VERIFY(lastBar(dialog));
            QCOMPARE(lastBar(dialog)->title(), QStringLiteral("취소사유 입력"));
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            QVERIFY(dialog->isVisible());
            return;
        }
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QCOMPARE(server.requestsTo(kUpdate)
                     .first()
                     .json()
                     .object()
                     .value("regi_memo_for_customer")
                     .toString(),
                 QString(QStringLiteral("(취소사유: ") + reason + QStringLiteral(") 경비실")));
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("운행취소 완료"));
        if (goneFromList) {
            QTRY_VERIFY(!list->isLoading());
            // A look for the order would have gone out before a read started now.
            QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/nothing")))).status,
                     404);
            QVERIFY(server.requestsTo(kOrderById).isEmpty());
            QVERIFY(!barTitled(page.get(), QStringLiteral("목록에 없는 운행")));
            QCOMPARE(lastBar(page.get())->title(), QStringLiteral("운행취소 완료"));
            return;
        }
        // The page goes on working after the dialog is gone, with the keys on the control that
        // opened it, or on the order's row.
        QTest::qWait(20);
        QVERIFY(page->detailPane()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), page.get());
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused == opener || focused == page->grid(),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
    }

    // Escape leaves the page's questions as their way out does while they hold nothing typed:
    // nothing is sent and the keys go back to the button that opened them. A typed reason stays,
    // with its dialog.
    void escapeLeavesAQuestionHoldingNothingTyped_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("closes");
        QTest::newRow("수정: 정보를 수정하시겠습니까?") << false << QString() << true;
        QTest::newRow("접수취소: no reason typed") << true << QString() << true;
        QTest::newRow("접수취소: a reason typed") << true << QStringLiteral("일정 변경") << false;
    }
    void escapeLeavesAQuestionHoldingNothingTyped() {
        QFETCH(bool, cancel);
        QFETCH(QString, reason);
        QFETCH(bool, closes);
        openPage(customerListReply({orderB()}));
        pick(8);
        server.setReply(kCheckUser, 200, "");
        server.setReply(kUpdate, 200, "{\"success\":true}");
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* opener =
            child<QPushButton>(page->detailPane(), cancel ? QStringLiteral("detailCancel")
                                                          : QStringLiteral("detailSave"));
        opener->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(opener->hasFocus());
        QTest::keyClick(opener, Qt::Key_Space);
        QPointer<ModalDialog> dialog;
        QTRY_VERIFY((dialog = cancel ? page->reasonDialog() : page->confirmDialog()));
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        if (!reason.isEmpty())
            typeInto(child<QLineEdit>(dialog, QStringLiteral("cancelReason")), reason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(50);
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        if (!closes) {
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("cancelReason"))->text(), reason);
            return;
        }
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), page.get());
        QTRY_COMPARE(QApplication::focusWidget(), opener);
    }

    // "닫기" pressed while the cancellation is on its way closes the dialog, not the request: its
    // answer is still said, over the page, whether the server took the cancellation or not.
    void aCancellationAnsweredAfterItsDialogClosedIsSaid_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::newRow("refused") << 500 << QByteArray() << QStringLiteral("운행취소 실패");
        QTest::newRow("changed meanwhile")
            << 200 << QByteArray("{\"success\":false}") << QStringLiteral("운행취소 실패");
        QTest::newRow("taken") << 200 << QByteArray("{\"success\":true}")
                               << QStringLiteral("운행취소 완료");
    }
    void aCancellationAnsweredAfterItsDialogClosedIsSaid() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        openPage(customerListReply({orderB()}));
        pick(8);
        server.setReply(kUpdate, status, body);
        server.holdNext(kUpdate);
        page->cancelSelectedOrder();
        QTRY_VERIFY(page->reasonDialog());
        QPointer<ModalDialog> dialog = page->reasonDialog();
        typeInto(child<QLineEdit>(dialog, QStringLiteral("cancelReason")), "일정 변경");
        button(dialog, QStringLiteral("접수 취소"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 1);
        button(dialog, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(!lastBar(page.get()));

        server.releaseHeld(kUpdate);
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), title);
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
    }

    // A cancellation sent whole without a clear answer (a gateway's 502, an unreadable answer,
    // one held past the time-out) is told as unknown until a read shows the outcome. A read that
    // shows the order cancelled ends the warning, says so and leaves nothing that offers to
    // cancel it again; one that still lists it keeps the warning, and "접수 취소" pressed again
    // asks first, naming the first cancellation. The server holds one cancellation.
    void anUnclearCancellationIsToldUntilAReadShowsIt_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("server"); // "cancelled", "not taken", "not read"
        for (const char* fault : {"502", "unreadable", "held past the time-out"})
            for (const char* server : {"cancelled", "not taken", "not read"})
                QTest::addRow("%s, %s", fault, server)
                    << QString::fromLatin1(fault) << QString::fromLatin1(server);
    }
    void anUnclearCancellationIsToldUntilAReadShowsIt() {
        QFETCH(QString, fault);
        QFETCH(QString, server);
        const bool taken = server == u"cancelled";
        // Listed as it stood when it went is no proof it was not taken: the server may answer
        // the read before it gets to the cancellation.
        const bool unread = server == u"not read";
        openPage(customerListReply({orderB()}));
        pick(8);
        QJsonObject cancelled = orderB();
        cancelled.insert(QStringLiteral("regi_level"), QStringLiteral("5"));
        this->server.setReply(kOrderById, 200, customerListReply({taken ? cancelled : orderB()}));
        const auto restore = qScopeGuard([this] {
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QString());
            this->server.releaseHeld(kUpdate);
        });
        if (fault == u"held past the time-out") {
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1"));
            this->server.holdNext(kUpdate);
        }
        this->server.setHandler(kUpdate, [this, taken, unread, fault](const RecordedRequest&) {
            // The server carried it out: its lists leave the cancelled order out.
            if (taken)
                this->server.setReply(kCustomerList, 200, customerListReply({}));
            // Or its list cannot be read: nothing shows what became of the cancellation.
            if (unread)
                this->server.setReply(kCustomerList, 500, QByteArray());
            if (fault == u"502")
                return FakeReply{502, QByteArray(), "text/plain", {}};
            if (fault == u"unreadable")
                return FakeReply{200, QByteArray("<html>"), "text/html", {}};
            return FakeReply::json(QByteArray(R"({"success":true})"));
        });
        const qsizetype fetches = this->server.requestsTo(kCustomerList).size();
        page->cancelSelectedOrder();
        QTRY_VERIFY(page->reasonDialog());
        QPointer<ModalDialog> dialog = page->reasonDialog();
        typeInto(child<QLineEdit>(dialog, QStringLiteral("cancelReason")), "일정 변경");
        button(dialog, QStringLiteral("접수 취소"))->click();
        const QString unclear = QStringLiteral("운행취소 확인 필요");
        QVERIFY(waitForBarTitled(page.get(), unclear, 8000));
        // The list the server now gives is read to look it up.
        QTRY_COMPARE(this->server.requestsTo(kCustomerList).size(), fetches + 2);
        if (taken) {
            const InfoBar* confirmed =
                waitForBarTitled(page.get(), QStringLiteral("운행취소 확인"));
            QVERIFY(confirmed);
            QVERIFY2(confirmed->text().contains(QStringLiteral("2024-03-01 14:10 34나7890 운행")),
                     qPrintable(confirmed->text()));
            QTRY_VERIFY(!barTitled(page.get(), unclear));
            QTRY_VERIFY(!dialog || !dialog->isVisible());
            QVERIFY(!page->reasonDialog());
            QVERIFY(!page->detailPane()->isVisible());
            QCOMPARE(this->server.requestsTo(kUpdate).size(), 1);
            return;
        }
        QTRY_VERIFY(!list->isLoading());
        QVERIFY(barTitled(page.get(), unclear));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!barTitled(page.get(), QStringLiteral("운행취소 실패")));
        // Pressed again: asked first, the first named; 취소, Escape and the window's close button
        // leave the question and send nothing.
        QPointer<QDialog> again;
        const auto pressAgain = [&] {
            button(dialog, QStringLiteral("접수 취소"))->click();
            return QTest::qWaitFor([&] {
                again = dialog->findChild<QDialog*>(QStringLiteral("confirmRepeatedCancel"));
                return again && again->isVisible();
            });
        };
        QVERIFY(pressAgain());
        QCOMPARE(child<QLabel>(again, QStringLiteral("dialogText"))->text(),
                 QStringLiteral("앞서 요청한 운행취소(2024-03-01 14:10 34나7890 운행, 취소사유: "
                                "일정 변경)의 응답을 받지 못해 서버에 취소되었을 수 있습니다. "
                                "운행 목록에서 확인하지 않았다면 두 번 요청될 수 있습니다."));
        button(again, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!again || !again->isVisible());
        QVERIFY(pressAgain());
        QTest::keyClick(again, Qt::Key_Escape);
        QTRY_VERIFY(!again || !again->isVisible());
        QVERIFY(pressAgain());
        again->close();
        QTRY_VERIFY(!again || !again->isVisible());
        // A send would have gone as the question closed: a read started now comes after it.
        QCOMPARE(await(list->fetchData(false)), !unread);
        QCOMPARE(this->server.requestsTo(kUpdate).size(), 1);
        // Chosen knowingly, it goes.
        QVERIFY(pressAgain());
        button(again, QStringLiteral("다시 취소"))->click();
        QTRY_COMPARE(this->server.requestsTo(kUpdate).size(), 2);
    }

    // Each question's write is its own: a save left with "닫기" while it is out, then a
    // cancellation sent from its question, and the save's answer with the list read after it,
    // which no longer shows the order, leave the question whose cancellation is out open until
    // its own answer, which is told.
    void aQuestionWhoseSendIsOutStaysUntilItsAnswer() {
        openPage(customerListReply({orderB()}));
        pick(8);
        server.setReply(kCheckUser, 200, "");
        server.setReply(kUpdate, 200, R"({"success":true})");
        server.holdNext(kUpdate, 2);
        page->saveSelectedOrder();
        QTRY_VERIFY(page->confirmDialog());
        QPointer<ModalDialog> confirm = page->confirmDialog();
        button(confirm, QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 1);
        // Out already: the way out says so and becomes "닫기", which leaves the question.
        button(confirm, QStringLiteral("취소"))->click();
        QTRY_VERIFY(button(confirm, QStringLiteral("닫기")));
        button(confirm, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!confirm || !confirm->isVisible());

        page->cancelSelectedOrder();
        QTRY_VERIFY(page->reasonDialog());
        QPointer<ModalDialog> reason = page->reasonDialog();
        typeInto(child<QLineEdit>(reason, QStringLiteral("cancelReason")), "일정 변경");
        button(reason, QStringLiteral("접수 취소"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 2);

        // The save lands; the list read after it no longer shows the order.
        server.setReply(kCustomerList, 200, customerListReply({}));
        server.releaseFirstHeld(kUpdate);
        QVERIFY(waitForBarTitled(page.get(), QStringLiteral("수정성공")));
        QTRY_VERIFY(!list->isLoading());
        QVERIFY(!page->detailPane()->isVisible());
        QVERIFY(reason && reason->isVisible());
        QVERIFY(!barTitled(page.get(), QStringLiteral("목록에 없는 운행")));

        server.releaseHeld(kUpdate);
        QVERIFY(waitForBarTitled(page.get(), QStringLiteral("운행취소 완료")));
        QTRY_VERIFY(!reason || !reason->isVisible());
        QCOMPARE(server.requestsTo(kUpdate).size(), 2);
    }

    // A save sent whole without a clear answer is told as unknown until a read shows it: the
    // list read after it, when it holds what was sent, says it was saved and closes the
    // question; one that holds the server's old copy leaves the warning and the question.
    void anUnclearSaveEndsWhenTheListShowsIt_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        QTest::newRow("502, stored") << 502 << QByteArray() << true;
        QTest::newRow("unreadable, stored") << 200 << QByteArray("<html>") << true;
        QTest::newRow("502, not stored") << 502 << QByteArray() << false;
    }
    void anUnclearSaveEndsWhenTheListShowsIt() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        openPage(customerListReply({orderB()}));
        pick(8);
        auto* carType = editTab()->findChild<QLineEdit*>(QStringLiteral("carTypeBox"));
        QVERIFY(carType);
        typeInto(carType, QStringLiteral("제네시스"));
        server.setReply(kCheckUser, 200, "");
        server.setHandler(kUpdate, [this, status, body, stored](const RecordedRequest&) {
            if (stored) {
                QJsonObject saved = orderB();
                saved.insert(QStringLiteral("regi_car_type"), QStringLiteral("제네시스"));
                saved.insert(QStringLiteral("last_modified_time"),
                             QStringLiteral("2024-03-01T01:00:00.000Z"));
                server.setReply(kCustomerList, 200, customerListReply({saved}));
            }
            return FakeReply{status, body, "text/html", {}};
        });
        page->saveSelectedOrder();
        QTRY_VERIFY(page->confirmDialog());
        QPointer<ModalDialog> confirm = page->confirmDialog();
        const qsizetype fetches = server.requestsTo(kCustomerList).size();
        button(confirm, QStringLiteral("수정"))->click();
        const QString unclear = QStringLiteral("수정 확인 필요");
        QVERIFY(waitForBarTitled(page.get(), unclear));
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), fetches + 1);
        QTRY_VERIFY(!list->isLoading());
        if (stored) {
            QVERIFY(waitForBarTitled(page.get(), QStringLiteral("수정 확인")));
            QTRY_VERIFY(!barTitled(page.get(), unclear));
            QTRY_VERIFY(!confirm || !confirm->isVisible());
        } else {
            QVERIFY(barTitled(page.get(), unclear));
            QVERIFY(!barTitled(page.get(), QStringLiteral("수정 확인")));
            QVERIFY(confirm && confirm->isVisible());
        }
        QCOMPARE(list->editor().regi_car_type(), QStringLiteral("제네시스"));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
    }

    // A save whose answer was lost, on an order someone else changed meanwhile: the lost answer
    // was most likely the server's refusal. The pane keeps what it showed rather than taking the
    // other change without a word, the save stays unknown, and the second press asks first,
    // naming the first save; sent against the copy the user edited, it meets the change and
    // its dialog.
    void aLostSaveOnAnOrderChangedMeanwhileMeetsTheChange() {
        openPage(customerListReply({orderB()}));
        pick(8);
        auto* carType = editTab()->findChild<QLineEdit*>(QStringLiteral("carTypeBox"));
        QVERIFY(carType);
        typeInto(carType, QStringLiteral("제네시스"));
        server.setReply(kCheckUser, 200, "");
        server.setHandler(kUpdate, [this](const RecordedRequest&) {
            // Someone moved the order to 15:00 just before: the server refused the save, and its
            // answer was lost.
            QJsonObject changed = orderB();
            changed.insert(QStringLiteral("regi_reserve_dt"), QStringLiteral("15:00"));
            changed.insert(QStringLiteral("last_modified_time"),
                           QStringLiteral("2024-03-01T01:00:00.000Z"));
            server.setReply(kCustomerList, 200, customerListReply({changed}));
            return FakeReply{502, QByteArray(), "text/plain", {}};
        });
        page->saveSelectedOrder();
        QTRY_VERIFY(page->confirmDialog());
        QPointer<ModalDialog> confirm = page->confirmDialog();
        const qsizetype fetches = server.requestsTo(kCustomerList).size();
        button(confirm, QStringLiteral("수정"))->click();
        const QString unclear = QStringLiteral("수정 확인 필요");
        QVERIFY(waitForBarTitled(page.get(), unclear));
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), fetches + 1);
        QTRY_VERIFY(!list->isLoading());
        QCOMPARE(shown(QStringLiteral("reserveHourBox")), QStringLiteral("14"));
        QCOMPARE(shown(QStringLiteral("carTypeBox")), QStringLiteral("제네시스"));
        QVERIFY(barTitled(page.get(), unclear));

        server.setHandler(kUpdate, {});
        server.setReply(kUpdate, 200, R"({"success":false})");
        QTRY_VERIFY(button(confirm, QStringLiteral("수정"))->isEnabled());
        button(confirm, QStringLiteral("수정"))->click();
        QPointer<QDialog> again;
        QTRY_VERIFY(
            (again = confirm->findChild<QDialog*>(QStringLiteral("confirmRepeatedCustomerSave"))) &&
            again->isVisible());
        QCOMPARE(child<QLabel>(again, QStringLiteral("dialogText"))->text(),
                 QStringLiteral("앞서 저장한 운행 수정(2024-03-01 14:10 34나7890 운행)의 응답을 "
                                "받지 못해 서버에 저장되었을 수 있습니다. 운행 목록에서 먼저 "
                                "확인해 주세요."));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        button(again, QStringLiteral("다시 저장"))->click();
        QTRY_VERIFY(page->conflictDialog());
        QCOMPARE(server.requestsTo(kUpdate).size(), 2);
        const QJsonObject sent = server.requestsTo(kUpdate).last().json().object();
        QCOMPARE(sent.value("last_modified_time").toString(),
                 QStringLiteral("2024-03-01T00:10:00.000Z"));
        QCOMPARE(sent.value("regi_reserve_dt").toString(), QStringLiteral("14:10"));
    }

    // A question about an order the list no longer shows closes, whether the list was read for
    // "새로고침" after a refused save or by the countdown while it was asked: the page says
    // where the order went as the server holds it, and which typed values were not saved; no
    // stale body is sent.
    void aQuestionAboutAnOrderGoneFromTheListCloses_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("server"); // the order as read by its id: moved, cancelled, none
        QTest::addColumn<QString>("said");
        QTest::newRow("refused, moved to another day")
            << true << "moved" << QStringLiteral("2024-03-05 15:00 운행(접수대기)");
        QTest::newRow("refused, cancelled by another")
            << true << "cancelled" << QStringLiteral("취소되어 목록에 없습니다");
        QTest::newRow("refused, gone from the server")
            << true << "none" << QStringLiteral("서버에서 찾지 못했습니다");
        QTest::newRow("refused, not read")
            << true << "unread" << QStringLiteral("확인하지 못했습니다");
        QTest::newRow("refreshed while asked, moved")
            << false << "moved" << QStringLiteral("2024-03-05 15:00 운행(접수대기)");
    }
    void aQuestionAboutAnOrderGoneFromTheListCloses() {
        QFETCH(bool, refused);
        QFETCH(QString, server);
        QFETCH(QString, said);
        openPage(customerListReply({orderB()}));
        pick(8);
        auto* carType = editTab()->findChild<QLineEdit*>(QStringLiteral("carTypeBox"));
        QVERIFY(carType);
        typeInto(carType, QStringLiteral("제네시스"));
        QJsonObject there = orderB();
        if (server == u"moved") {
            there.insert(QStringLiteral("regi_date"), QStringLiteral("2024-03-05"));
            there.insert(QStringLiteral("regi_reserve_dt"), QStringLiteral("15:00"));
        } else if (server == u"cancelled") {
            there.insert(QStringLiteral("regi_level"), QStringLiteral("5"));
        }
        if (server == u"unread")
            this->server.setReply(kOrderById, 500, QByteArray());
        else
            this->server.setReply(
                kOrderById, 200,
                customerListReply(server == u"none" ? QJsonArray() : QJsonArray{there}));
        this->server.setReply(kCheckUser, 200, "");
        this->server.setReply(kUpdate, 200, "{\"success\":false}");
        page->saveSelectedOrder();
        QTRY_VERIFY(page->confirmDialog());
        QPointer<ModalDialog> confirm = page->confirmDialog();
        this->server.setReply(kCustomerList, 200, customerListReply({}));
        if (refused) {
            button(confirm, QStringLiteral("수정"))->click();
            QTRY_VERIFY(page->conflictDialog());
            button(page->conflictDialog(), QStringLiteral("새로고침"))->click();
        } else {
            list->fetchData(false);
        }
        const QString title = QStringLiteral("목록에 없는 운행");
        QVERIFY(waitForBarTitled(page.get(), title));
        QTRY_VERIFY(!confirm || !confirm->isVisible());
        QVERIFY(!page->confirmDialog() && !page->conflictDialog());
        const QString text = barTitled(page.get(), title)->text();
        QVERIFY2(text.contains(QStringLiteral("2024-03-01 14:10 34나7890 운행")) &&
                     text.contains(said),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("저장하지 않은 입력: 차량종류 \"제네시스\"")),
                 qPrintable(text));
        QCOMPARE(this->server.requestsTo(kUpdate).size(), refused ? 1 : 0);
    }

    // A service type picked on the edit tab prices the order anew; the fare stands on another
    // tab, so the page says what it became before "수정" can save it unseen. A pricing that
    // gives the fare the order had says nothing.
    // A stopover or the arrival typed into the customer's route and never picked is no place:
    // "수정" refuses naming it, the row keeps what was typed, and neither the save nor a route
    // goes out.
    void aPlaceTypedAndNeverPickedIsRefused_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("named");
        QTest::newRow("stopover") << 1 << QStringLiteral("경유지 주소 정보");
        QTest::newRow("arrival") << 2 << QStringLiteral("도착지 주소 정보");
    }
    void aPlaceTypedAndNeverPickedIsRefused() {
        QFETCH(int, row);
        QFETCH(QString, named);
        openPage(customerListReply({customerOrder(9, "0", {{"regi_type", "대리운전"}})}));
        pick(9);
        const auto routeRow = [this](int i) {
            return editTab()->findChild<QWidget*>(QStringLiteral("routeRow%1").arg(i));
        };
        QTRY_VERIFY(routeRow(1));
        routeRow(1)->findChild<QToolButton*>(QStringLiteral("addStopover"))->click();
        QTRY_VERIFY(routeRow(2));
        QLineEdit* box = routeRow(row)->findChild<QLineEdit*>();
        QVERIFY(box);
        server.clearRequests();
        typeInto(box, QStringLiteral("수원역"));
        server.setReply(kCheckUser, 200, "");
        server.setReply(kUpdate, 200, R"({"success":true})");
        page->saveSelectedOrder();
        QTRY_VERIFY(page->confirmDialog());
        button(page->confirmDialog(), QStringLiteral("수정"))->click();
        InfoBar* said = waitForBarTitled(page.get(), QStringLiteral("수정실패"));
        QVERIFY(said);
        QVERIFY2(said->text().contains(named), qPrintable(said->text()));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QVERIFY(server.requestsTo(ProviderReplies::kWaypoints).isEmpty());
        QVERIFY(server.requestsTo(ProviderReplies::kDriving).isEmpty());
        QCOMPARE(routeRow(row)->findChild<QLineEdit*>()->text(), QStringLiteral("수원역"));
    }

    void aFarePricedAnewOnTheEditTabIsSaid_data() {
        QTest::addColumn<QString>("priced");
        QTest::addColumn<QString>("said");
        QTest::newRow("a new fare")
            << "30000" << QStringLiteral("운행요금이 12,000원에서 30,000원으로");
        QTest::newRow("the same fare") << "12000" << QString();
    }
    void aFarePricedAnewOnTheEditTabIsSaid() {
        QFETCH(QString, priced);
        QFETCH(QString, said);
        using namespace ProviderReplies;
        openPage(customerListReply({orderB()}));
        pick(8);
        const QByteArray fare = '"' + priced.toUtf8() + '"';
        server.setReply(kDriving, 200, directionsReply("0", "20000"));
        server.setReply(kWaypoints, 200, directionsReply("0", "20000"));
        server.setReply(kPriceInfo, 200, priceInfoReply(fare));
        server.setReply(kRegional, 200, regionalPriceReply(fare));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"20000\""));
        CustomerUpdateController& order = list->editor();
        order.pickServiceType(QStringLiteral("차량탁송"));
        QTRY_COMPARE(order.regi_pay(), priced);
        QTRY_VERIFY(!order.route().isDistanceLoading());
        QTest::qWait(50);
        if (said.isEmpty()) {
            QVERIFY(!lastBar(page.get()));
            return;
        }
        QVERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("요금 변경"));
        QVERIFY2(lastBar(page.get())->text().contains(said),
                 qPrintable(lastBar(page.get())->text()));
    }

    // A row picked while "수정" or "접수취소" is checked waits: the step goes to the order it
    // was pressed for, with what was typed for it, and the picked row is shown once its dialog
    // is answered.
    void aRowPickedDuringTheCheckWaitsForTheStep_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("수정") << false;
        QTest::newRow("접수취소") << true;
    }
    void aRowPickedDuringTheCheckWaitsForTheStep() {
        QFETCH(bool, cancel);
        openPage(customerListReply({orderA(), orderB()}));
        pick(7);
        QPlainTextEdit* memo = memoBox();
        QVERIFY(memo);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral(" MEMO-FOR-7"));
        const QString typed = QStringLiteral("문앞 MEMO-FOR-7");
        QCOMPARE(memo->toPlainText(), typed);
        server.setReply(kCheckUser, 200, "");
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // The save asks whether the order is free; the cancellation fetches the list again.
        const QString checked = cancel ? kCustomerList : kCheckUser;
        const qsizetype checksBefore = server.requestsTo(checked).size();
        server.holdNext(checked);
        cancel ? page->cancelSelectedOrder() : page->saveSelectedOrder();
        QTRY_COMPARE(server.requestsTo(checked).size(), checksBefore + 1);
        pick(8);
        QCOMPARE(list->selectedOrder()->regi_id, QStringLiteral("7"));
        QCOMPARE(memoBox()->toPlainText(), typed);

        server.releaseHeld(checked);
        ModalDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = cancel ? page->reasonDialog() : page->confirmDialog()));
        QVERIFY(!lastBar(page.get()));
        QCOMPARE(list->selectedOrder()->regi_id, QStringLiteral("7"));
        if (cancel)
            typeInto(child<QLineEdit>(dialog, QStringLiteral("cancelReason")), "일정 변경");
        button(dialog, cancel ? QStringLiteral("접수 취소") : QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 1);
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("regi_id").toVariant().toString(), QStringLiteral("7"));
        // A cancellation saves no edit: it sends the memo the server holds, after the reason.
        QCOMPARE(body.value("regi_memo_for_customer").toString(),
                 cancel ? QStringLiteral("(취소사유: 일정 변경) 문앞") : typed);
        QTRY_COMPARE(list->selectedOrder()->regi_id, QStringLiteral("8"));
    }

    // With the server down the body says that the list could not be fetched, never that there
    // are no orders; after a list came, its rows stay and the bar says so.
    void aFailedFetchIsNoEmptyList() {
        page = std::make_unique<CustomersPage1>();
        page->resize(1500, 800);
        page->show();
        list = Registry::instance().find<GetInfoForCustomerController>();
        auto* body = page->findChild<QLabel*>(QStringLiteral("noData"));
        QVERIFY(body);
        QCOMPARE(body->text(), QStringLiteral("No data available"));
        server.setReply(kCustomerList, 500, "");
        QVERIFY(!await(list->fetchData()));
        QVERIFY(body->isVisible());
        QCOMPARE(body->text(), QStringLiteral("운행 목록을 불러오지 못했습니다."));
        QVERIFY(lastBar(page.get()));
        QVERIFY(!lastBar(page.get())->text().contains(QStringLiteral("마지막으로")));

        server.setReply(kCustomerList, 200, customerListReply({orderA()}));
        QVERIFY(await(list->fetchData()));
        QVERIFY(!body->isVisible());
        server.setReply(kCustomerList, 500, "");
        QVERIFY(!await(list->fetchData()));
        QCOMPARE(page->grid()->model()->rowCount(), 1);
        QVERIFY(lastBar(page.get())->text().contains(QStringLiteral("마지막으로")));
        server.setReply(kCustomerList, 200, customerListReply({}));
        QVERIFY(await(list->fetchData()));
        QCOMPARE(body->text(), QStringLiteral("No data available"));
    }

    // "새로고침" after a refused save loads the order as the server holds it into the pane, and
    // names what the user had typed beside the server's value; a field the user left alone,
    // which the server changed meanwhile, is no input of the user's.
    void theRefreshTellsTheTypedFromTheServers() {
        openPage(customerListReply({orderB()}));
        pick(8);
        auto* carType = editTab()->findChild<QLineEdit*>(QStringLiteral("carTypeBox"));
        QVERIFY(carType);
        typeInto(carType, QStringLiteral("제네시스"));
        QCOMPARE(list->editor().regi_car_type(), QStringLiteral("제네시스"));
        QJsonObject changed = orderB();
        changed.insert(QStringLiteral("regi_car_num"), QStringLiteral("99다0000"));
        server.setReply(kCustomerList, 200, customerListReply({changed}));
        page->showChangedInfoDialog();
        QPointer<ModalDialog> conflict = page->conflictDialog();
        QVERIFY(conflict);
        const qsizetype fetches = server.requestsTo(kCustomerList).size();
        button(conflict, QStringLiteral("새로고침"))->click();
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), fetches + 1);
        QTRY_COMPARE(list->editor().regi_car_type(), QStringLiteral("그랜저"));
        QTRY_COMPARE(shown(QStringLiteral("carTypeBox")), QStringLiteral("그랜저"));
        QTRY_VERIFY(lastBar(page.get()));
        const QString said = lastBar(page.get())->text();
        QVERIFY2(said.contains(QStringLiteral("차량종류: 입력한 값 \"제네시스\" → 서버의 값 "
                                              "\"그랜저\"")),
                 qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("차량번호")), qPrintable(said));
        QCOMPARE(list->editor().regi_car_num(), QStringLiteral("99다0000"));
    }

    // The server's copy of the open order changes while the user types in it: the tab is made
    // anew for the new copy, and the keyboard stays in the box it was in, with its cursor, its
    // selection and the tab's scroll position, so the next key lands where the user looks.
    void aServerChangeKeepsTheUsersPlaceInTheTab_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::newRow("line box, cursor inside") << "carTypeBox" << 2 << 2;
        QTest::newRow("line box, text selected") << "carTypeBox" << 1 << 3;
        QTest::newRow("line box, selected backwards") << "carTypeBox" << 3 << 1;
        QTest::newRow("memo, cursor inside") << "memo" << 1 << 1;
        QTest::newRow("memo, text selected") << "memo" << 0 << 2;
    }
    void aServerChangeKeepsTheUsersPlaceInTheTab() {
        QFETCH(QString, box);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        openPage(customerListReply({orderB()}));
        page->resize(1500, 600);
        pick(8);
        QWidget* oldTab = editTab();
        QVERIFY(oldTab);
        QWidget* typed =
            box == u"memo" ? static_cast<QWidget*>(memoBox()) : oldTab->findChild<QLineEdit*>(box);
        QVERIFY(typed);
        typed->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(typed)) {
            line->end(false);
            line->insert(QStringLiteral("신형"));
            line->setCursorPosition(anchor);
            line->cursorForward(true, cursor - anchor);
        } else {
            auto* memo = static_cast<QPlainTextEdit*>(typed);
            memo->moveCursor(QTextCursor::End);
            memo->insertPlainText(QStringLiteral("신형"));
            QTextCursor c = memo->textCursor();
            c.setPosition(anchor);
            c.setPosition(cursor, QTextCursor::KeepAnchor);
            memo->setTextCursor(c);
        }
        auto* scroll = oldTab->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        const int scrolled = scroll->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);

        // A driver takes the order on the server.
        QJsonObject taken = orderB();
        taken.insert(QStringLiteral("regi_level"), QStringLiteral("2"));
        taken.insert(QStringLiteral("user_name"), QStringLiteral("강민석"));
        server.setReply(kCustomerList, 200, customerListReply({taken}));
        QVERIFY(await(list->fetchDataWithSelectedRow())); // as the countdown fetches
        QTRY_VERIFY(editTab() && editTab() != oldTab);
        QWidget* tab = editTab();

        QWidget* focus = page->window()->focusWidget();
        QVERIFY(focus && tab->isAncestorOf(focus));
        if (auto* line = qobject_cast<QLineEdit*>(focus)) {
            QCOMPARE(focus->objectName(), box);
            QCOMPARE(line->text(), QStringLiteral("그랜저신형"));
            QCOMPARE(line->cursorPosition(), cursor);
            QCOMPARE(int(line->selectedText().size()), qAbs(cursor - anchor));
            if (anchor != cursor)
                QCOMPARE(line->selectionStart(), qMin(anchor, cursor));
        } else {
            QCOMPARE(box, QStringLiteral("memo"));
            auto* memo = qobject_cast<QPlainTextEdit*>(focus);
            QVERIFY(memo);
            QCOMPARE(memo->toPlainText(), QStringLiteral("경비실신형"));
            QCOMPARE(memo->textCursor().anchor(), anchor);
            QCOMPARE(memo->textCursor().position(), cursor);
        }
        auto* newScroll = tab->findChild<QScrollArea*>();
        QVERIFY(newScroll);
        QTRY_COMPARE(newScroll->verticalScrollBar()->value(), scrolled);
    }

    // The memo takes the text of what is pasted: rich text gives its words, a picture nothing.
    void theMemoTakesPlainTextOnly() {
        openPage(customerListReply({orderB()}));
        pick(8);
        QPlainTextEdit* memo = memoBox();
        QVERIFY(memo);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);

        auto* html = new QMimeData;
        html->setHtml(QStringLiteral("<p><b>굵은</b> 글씨<img src=\"x.png\"></p>"));
        QApplication::clipboard()->setMimeData(html, QClipboard::Clipboard);
        memo->paste();
        const QString pasted = memo->toPlainText();
        QVERIFY2(pasted.startsWith(QStringLiteral("경비실")) &&
                     pasted.contains(QStringLiteral("굵은 글씨")) &&
                     !pasted.contains(QChar::ObjectReplacementCharacter),
                 qPrintable(pasted));

        auto* picture = new QMimeData;
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        picture->setImageData(image);
        QApplication::clipboard()->setMimeData(picture, QClipboard::Clipboard);
        memo->paste();

        QCOMPARE(memo->toPlainText(), pasted);
        QCOMPARE(list->editor().regi_memo_for_customer(), pasted);
    }

    // The edit tab's contact boxes keep the digits of what is pasted into them, and the order
    // keeps (and sends) the number the box shows.
    void theContactBoxesKeepWhatTheyShow_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minus") << "-5000"
                               << "500-0";
        QTest::newRow("decimal") << "25000.5"
                                 << "250-005";
        QTest::newRow("blanks") << "010 1234 5678"
                                << "010-1234-5678";
        QTest::newRow("letters") << "02-abc-1234"
                                 << "02-123-4";
        QTest::newRow("too many digits: refused") << "12345678901234567890" << QString();
    }
    void theContactBoxesKeepWhatTheyShow() {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        openPage(customerListReply({orderB()}));
        pick(8);
        auto* box = editTab()->findChild<QLineEdit*>(QStringLiteral("departContactBox"));
        QVERIFY(box);
        const QString before = box->text();
        box->setFocus();
        box->selectAll();
        typeOrPaste(box, QStringLiteral("pasted"), input);
        const QString kept = shown.isEmpty() ? before : shown;
        QCOMPARE(box->text(), kept);
        QCOMPARE(removeHyphens(list->editor().departContact()), removeHyphens(kept));
    }

    // The texts of an order still open are black; a completed order's are grey.
    void theRowTexts() {
        openPage(customerListReply({orderA(), customerOrder(9, "4")}));
        QCOMPARE(page->grid()->delegate()->textColor, QColor(Qt::black));
        QCOMPARE(page->grid()->delegate()->mutedColor, QColor::fromRgba(0xFF96989C));
    }

    // A company with fields shows them under "추가정보" at once, with no switch to open.
    void theAdditionalFieldsNeedNoSwitch() {
        const QJsonObject names{{"additional_info1_name", "발주번호"},
                                {"additional_info2_name", "담당부서"},
                                {"additional_info3_name", "비고"}};
        openPage(customerListReply({orderA()}, names));
        pick(7);
        QVERIFY(!editTab()->findChild<QWidget*>(QStringLiteral("additionalSwitch")) ||
                !editTab()->findChild<QWidget*>(QStringLiteral("additionalSwitch"))->isVisible());
        auto* table = editTab()->findChild<QWidget*>(QStringLiteral("additionalTable"));
        QVERIFY(table);
        QVERIFY(table->isVisible());
        auto* first = table->findChild<QLineEdit*>(QStringLiteral("additionalInfo1"));
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("PO-77"));
        QVERIFY(table->findChild<QLineEdit*>(QStringLiteral("additionalInfo3")));
    }

    // Opened at any hour, the flyout shows in its boxes a time it accepts, on the day that time
    // falls on, and that is what "저장" then "접수" registers: past 22:30 tomorrow at seven.
    void theReRegistrationFlyoutOpensOnATimeItAccepts_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("09:10") << "2025-03-14 09:10"
                               << "2025-03-14"
                               << "10:30";
        QTest::newRow("22:40") << "2025-03-14 22:40"
                               << "2025-03-15"
                               << "07:00";
        QTest::newRow("23:59") << "2025-03-14 23:59"
                               << "2025-03-15"
                               << "07:00";
    }
    void theReRegistrationFlyoutOpensOnATimeItAccepts() {
        QFETCH(QString, now);
        QFETCH(QString, date);
        QFETCH(QString, time);
        openPage(customerListReply({orderB()}));
        pick(8);
        CustomerUpdateController& order = list->editor();
        const QDateTime clock = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm"));
        order.setClock([clock] { return clock; });
        // As a controller made that day holds it.
        order.additionalDate.set(clock.date().toString(QStringLiteral("yyyy-MM-dd")));
        page->openReRegistration();
        auto* hour = anywhere<QLineEdit>(QStringLiteral("reRegistrationHour"));
        auto* minute = anywhere<QLineEdit>(QStringLiteral("reRegistrationMinute"));
        QVERIFY(hour && minute);
        QCOMPARE(QString(hour->text() + u':' + minute->text()), time);
        auto* calendar = anywhere<QCalendarWidget>(QStringLiteral("reRegistrationCalendar"));
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate::fromString(date, Qt::ISODate));

        // Today picked in the calendar: late at night no time is left today, so the calendar
        // stays on the day that will be sent, and a bar names it.
        Q_EMIT calendar->clicked(clock.date());
        QCOMPARE(calendar->selectedDate(), QDate::fromString(date, Qt::ISODate));
        QCOMPARE(QString(hour->text() + u':' + minute->text()), time);
        const bool moved = date != clock.date().toString(Qt::ISODate);
        if (moved) {
            InfoBar* bar = lastBar(page.get());
            QVERIFY(bar);
            QCOMPARE(bar->title(), QStringLiteral("예약시간 확인"));
            QVERIFY2(bar->text().contains(date + u' ' + time), qPrintable(bar->text()));
        }

        server.setReply(
            ProviderReplies::kDriving, 200,
            ProviderReplies::directionsReply("0", "21600", "127.108,37.367", "127.0364,37.5006"));
        server.setReply(ProviderReplies::kPriceInfo, 200,
                        ProviderReplies::priceInfoReply("\"25000\""));
        server.setReply(kAdd, 200, "{\"success\":true}");
        anywhere<QPushButton>(QStringLiteral("reRegistrationSave"))->click();
        auto* ask = anywhere<ModalDialog>(QStringLiteral("reRegisterDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("접수"))->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        const QJsonObject b = server.requestsTo(kAdd).first().json().object();
        QCOMPARE(b.value("regi_date").toString(), date);
        QCOMPARE(b.value("regi_reserve_dt").toString(), time);
    }

    // A re-registration sent whole without a clear answer is told as unknown over its question,
    // which stays; "접수" pressed again asks first, naming the way back that may be registered,
    // and sends only when chosen.
    void anUnclearReRegistrationAsksBeforeASecondOne_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("502") << 502 << QByteArray();
        QTest::newRow("unreadable") << 200 << QByteArray("<html>");
    }
    void anUnclearReRegistrationAsksBeforeASecondOne() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        openPage(customerListReply({orderB()}));
        pick(8);
        CustomerUpdateController& order = list->editor();
        const QDateTime clock(QDate(2024, 3, 14), QTime(9, 10));
        order.setClock([clock] { return clock; });
        order.additionalDate.set(QStringLiteral("2024-03-14"));
        page->openReRegistration();
        server.setReply(
            ProviderReplies::kDriving, 200,
            ProviderReplies::directionsReply("0", "21600", "127.108,37.367", "127.0364,37.5006"));
        server.setReply(ProviderReplies::kPriceInfo, 200,
                        ProviderReplies::priceInfoReply("\"25000\""));
        server.setReply(kAdd, status, body);
        anywhere<QPushButton>(QStringLiteral("reRegistrationSave"))->click();
        QPointer<ModalDialog> ask = anywhere<ModalDialog>(QStringLiteral("reRegisterDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("접수"))->click();
        // Said over the page, where it outlasts the question.
        QVERIFY(waitForBarTitled(page.get(), QStringLiteral("추가접수 확인 필요")));
        QVERIFY(!barTitled(page.get(), QStringLiteral("추가접수 실패")));
        QVERIFY(ask->isVisible());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);

        QDialog* again = nullptr;
        const auto pressAgain = [&] {
            button(ask, QStringLiteral("접수"))->click();
            return QTest::qWaitFor([&] {
                again = ask->findChild<QDialog*>(QStringLiteral("confirmRepeatedReRegistration"));
                return again && again->isVisible();
            });
        };
        QTRY_VERIFY(button(ask, QStringLiteral("접수"))->isEnabled());
        QVERIFY(pressAgain());
        const QJsonObject sent = server.requestsTo(kAdd).first().json().object();
        const QString when =
            sent.value("regi_date").toString() + u' ' + sent.value("regi_reserve_dt").toString();
        const QString asked = child<QLabel>(again, QStringLiteral("dialogText"))->text();
        QVERIFY2(asked.contains(when) && asked.contains(QStringLiteral("접수되었을 수 있습니다")),
                 qPrintable(asked));
        button(again, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!again || !again->isVisible());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QVERIFY(pressAgain());
        button(again, QStringLiteral("다시 접수"))->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 2);
    }

    // The edit tab's route list (대리운전, 일일기사): a stopover added keeps the fare, and a row's
    // search icon opens the "주소검색" dialog, empty, rather than searching the row's text; a
    // place picked there becomes the row's and the route is measured through it.
    void theStopoverSearchOpensTheAddressDialog_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("designated driving") << "대리운전";
        QTest::newRow("day driver") << "일일기사";
    }
    void theStopoverSearchOpensTheAddressDialog() {
        QFETCH(QString, type);
        openPage(customerListReply({customerOrder(9, "0", {{"regi_type", type}})}));
        pick(9);
        CustomerUpdateController& order = list->editor();
        const QString pay = order.pay();
        QTRY_VERIFY(editTab()->findChild<QWidget*>(QStringLiteral("routeRow1")));
        server.clearRequests();
        const auto routeRow = [this](int i) {
            return editTab()->findChild<QWidget*>(QStringLiteral("routeRow%1").arg(i));
        };
        routeRow(1)->findChild<QToolButton*>(QStringLiteral("addStopover"))->click();
        QTRY_VERIFY(routeRow(2));
        QTest::qWait(50);
        QCOMPARE(order.stopovers.size(), 1);
        QCOMPARE(order.pay(), pay);
        QVERIFY(server.requests().isEmpty());
        // The rows have no clear button: only a picked place changes a point of the route.
        const QList<QToolButton*> clears =
            editTab()->findChildren<QToolButton*>(QStringLiteral("clearAddress"));
        QVERIFY(!clears.isEmpty());
        for (QToolButton* clear : clears)
            QVERIFY(clear->isHidden());

        server.setReply(ProviderReplies::kPois, 200,
                        ProviderReplies::poiReply(QStringLiteral("서울시청"),
                                                  QStringLiteral("37.5665"),
                                                  QStringLiteral("126.9780")));
        server.setReply(ProviderReplies::kWaypoints, 200,
                        ProviderReplies::directionsReply("0", "15600"));
        server.setReply(ProviderReplies::kDriving, 200,
                        ProviderReplies::directionsReply("0", "15600"));
        server.setReply(ProviderReplies::kPriceInfo, 200,
                        ProviderReplies::priceInfoReply("\"30000\""));
        routeRow(1)->findChild<QToolButton*>(QStringLiteral("searchAddress"))->click();
        QPointer<ModalDialog> dialog = anywhere<ModalDialog>(QStringLiteral("addressSearchDialog"));
        QVERIFY(dialog);
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("addressSearchBox"));
        QVERIFY(box);
        QCOMPARE(box->text(), QString());
        QTest::qWait(50);
        QVERIFY(server.requestsTo(ProviderReplies::kPois).isEmpty());
        typeInto(box, QStringLiteral("시청"));
        QTest::keyClick(box, Qt::Key_Return);
        auto* results = dialog->findChild<PlaceResults*>();
        QVERIFY(results);
        QTRY_COMPARE(results->list()->count(), 1);
        Q_EMIT results->picked(
            Registry::instance().find<SearchAddressController>()->keptResults().first());
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(order.stopovers.at(0)->lat(), QStringLiteral("37.5665"));
        QVERIFY(!order.stopovers.at(0)->address().isEmpty());
        QTRY_VERIFY(!server.requestsTo(ProviderReplies::kWaypoints).isEmpty() ||
                    !server.requestsTo(ProviderReplies::kDriving).isEmpty());
        // Measured through the stopover: the fares keep their values.
        QTRY_VERIFY(!order.isBusy());
        QTest::qWait(100);
        QCOMPARE(order.pay(), pay);
        QVERIFY(server.requestsTo(ProviderReplies::kPriceInfo).isEmpty());
    }

    // A completed order locks the addresses but not the exchange of its two ends.
    void theSwapStaysActiveForACompletedOrder() {
        openPage(customerListReply({customerOrder(9, "4")}));
        pick(9);
        CustomerUpdateController& order = list->editor();
        QVERIFY(order.isCompleted());
        auto* swap = editTab()->findChild<QToolButton*>(QStringLiteral("swapButton"));
        QVERIFY(swap);
        QVERIFY(swap->isVisible());
        QVERIFY(swap->isEnabled());
        auto* search = editTab()->findChild<QToolButton*>(QStringLiteral("departSearch"));
        QVERIFY(search);
        QVERIFY(!search->isEnabled());
        server.setReply(ProviderReplies::kDriving, 200,
                        ProviderReplies::directionsReply("0", "21600"));
        const QString departure = order.departAddress();
        swap->click();
        QCOMPARE(order.arriveAddress(), departure);
    }

    // The flyout opens at the next half hour with its boxes showing it; leaving a box checks the
    // time, and a time moved forward shows in the boxes before anything is sent.
    void theReRegistrationFlyoutShowsItsTime() {
        openPage(customerListReply({orderB()}));
        pick(8);
        CustomerUpdateController& order = list->editor();
        order.additionalTime.set(QStringLiteral("00:00"));
        page->openReRegistration();
        auto* hour = anywhere<QLineEdit>(QStringLiteral("reRegistrationHour"));
        auto* minute = anywhere<QLineEdit>(QStringLiteral("reRegistrationMinute"));
        QVERIFY(hour && minute);
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime next =
            CustomerReserveTime::calculateNextHalfHour(now, CustomerReserveTime::kFlyout);
        if (next.date() == now.date()) {
            QCOMPARE(QString(hour->text() + u':' + minute->text()),
                     next.toString(QStringLiteral("HH:mm")));
            QCOMPARE(order.additionalLevel(), QStringLiteral("1"));
        }

        // Tomorrow at 15:20: accepted as typed, waiting until three hours before.
        const QDate tomorrow = now.date().addDays(1);
        auto* calendar = anywhere<QCalendarWidget>(QStringLiteral("reRegistrationCalendar"));
        QVERIFY(calendar);
        calendar->setSelectedDate(tomorrow);
        QCOMPARE(order.additionalDate(), tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
        typeInto(hour, QStringLiteral("15"));
        Q_EMIT hour->editingFinished();
        typeInto(minute, QStringLiteral("20"));
        Q_EMIT minute->editingFinished();
        QCOMPARE(order.additionalTime(), QStringLiteral("15:20"));
        QCOMPARE(order.additionalLevel(), QStringLiteral("0"));
        QCOMPARE(order.additionalScheduledDate(),
                 QString(tomorrow.toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(" 12:20:00.000")));

        // An hour before 7 is put back; today at a time gone by moves to the next half hour,
        // and the boxes say so.
        typeInto(hour, QStringLiteral("06"));
        Q_EMIT hour->editingFinished();
        QCOMPARE(hour->text(), QStringLiteral("15"));
        if (next.date() == now.date() && now.time().hour() >= 7) {
            calendar->setSelectedDate(now.date());
            typeInto(hour, QStringLiteral("07"));
            typeInto(minute, QStringLiteral("00"));
            Q_EMIT minute->editingFinished();
            QCOMPARE(QString(hour->text() + u':' + minute->text()),
                     next.toString(QStringLiteral("HH:mm")));
            QCOMPARE(order.additionalTime(), next.toString(QStringLiteral("HH:mm")));
        }
    }
};

DD_TEST(TestCustomerListPage)
#include "tst_customerlistpage.moc"
