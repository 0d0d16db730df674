/*
 * Drives the desk page with an order open against a fake HTTP server and checks both ends: what
 * the widgets and the editor hold, and which requests arrived with which bodies. A test opens the
 * page through openPage, which fills the page, list and editor pointers the other helpers share,
 * picks a row with select, then clicks and types as a user would. The server's recorded requests
 * are the proof of what was or was not sent. A canned reply, or a hold on one, has to be in place
 * before the action that sends the request. Answers arrive through the event loop, so results are
 * mostly polled with the QTRY_ macros, while fixed waits serve where nothing is expected to
 * happen.
 */
#include "DeskPageSupport.h"
#include "LayoutCheck.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "controller/InputFormatters.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/FollowUpOrderDialog.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "employees/view/TabPage2.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using namespace OrderPaths;
using namespace ProviderReplies;

namespace {
// The section fare dialog stores the customer price at the first path and the driver price at the
// second; sectionFaresForTheOrder compares the two bodies.
const QString kAddRegional = QStringLiteral("/price/addRegionalPay");
const QString kAddRegionalDriver = QStringLiteral("/price/addRegionalPayForDriver");
// A bare acceptance without infoData or message. Tests that expect nothing to be sent set it too,
// so that a request slipping out would succeed and be noticed.
const QByteArray kSuccess = "{\"success\":true}";

// Wraps the orders in the envelope the list request answers with: success plus the rows under
// infoData. An empty list gives an empty array, not a missing key.
QByteArray listReply(const QList<QJsonObject>& orders) {
    QJsonArray rows;
    for (const QJsonObject& o : orders)
        rows.append(o);
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
        .toJson(QJsonDocument::Compact);
}

// The fixture order as a car delivery (the only kind with a follow-up) and a designated drive.
QJsonObject delivery() {
    // Tests tell the two orders apart by these ids: 17 is the car delivery and 18 the designated
    // drive. select() takes the same numbers.
    return OrderFixtures::order({{"regi_id", 17}, {"regi_type", "차량탁송"}});
}
QJsonObject designatedDrive() {
    return OrderFixtures::order({{"regi_id", 18}, {"regi_type", "대리운전"}});
}

// The visible texts of a widget's labels, top to bottom.
QStringList shownLabels(QWidget* root) {
    // isVisibleTo(root) asks whether a label would show if root were shown, so the result does not
    // depend on the window itself being on screen. Labels hidden on purpose and labels without
    // text are left out.
    QList<QLabel*> labels;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root) && !l->text().isEmpty())
            labels << l;
    // The labels may sit in different parents, so their own y values cannot be compared; mapTo
    // brings them all into root's coordinates. The sort is stable, so labels at the same height
    // keep the order findChildren gave them.
    std::stable_sort(labels.begin(), labels.end(), [root](QLabel* a, QLabel* b) {
        return a->mapTo(root, QPoint()).y() < b->mapTo(root, QPoint()).y();
    });
    QStringList texts;
    for (QLabel* l : labels)
        texts << l->text();
    return texts;
}

// The modal dialog of that class the page opened last.
template <typename T = ModalDialog> T* openDialog(QWidget* page) {
    // Keeps overwriting the result, so the last visible match in child order wins and hidden
    // dialogs are passed over. With none visible it returns null, which the tests also use to show
    // that nothing opened. The pointer is raw: where a dialog may be deleted on closing, the tests
    // hold it in a QPointer.
    T* found = nullptr;
    for (T* d : page->findChildren<T*>())
        if (d->isVisible())
            found = d;
    return found;
}
} // namespace

// Editing an order on the desk against the fake server: the fare tab, [수정] and the follow-up
// order dialog, driven as a dispatcher drives them.
class TestDeskEditing : public ServerTestBase {
    Q_OBJECT

    DeskPage desk;
    // Borrowed pointers, filled by openPage. The page belongs to desk, whose smart pointer
    // cleanup() resets, so a test has to call openPage before it uses any of the three or a helper
    // built on them.
    EmployeesPage1* page = nullptr;
    GetInfoListController* list = nullptr;
    UpdateInfoController* editor = nullptr;

    // Opens the page signed in with the given user level and waits until the controller holds as
    // many orders as the reply listed. The level decides what the fare tab shows: 1 is the
    // administrator and 2 the staff in fareTabRowsByUserLevel.
    void openPage(int userLevel,
                  const QList<QJsonObject>& orders = {delivery(), designatedDrive()}) {
        // The list reply and the sign-in come before desk.open, because the wait there ends only
        // when the fetched list has arrived.
        server.setReply(kList, 200, listReply(orders));
        signInForTest(0, userLevel);
        QVERIFY(desk.open(7, [count = orders.size()](const GetInfoListController& l) {
            return l.infoList.size() == count;
        }));
        // Taken over only once the page has opened with its full list; until then the members keep
        // their earlier values.
        page = desk.page.get();
        list = desk.list;
        editor = desk.editor;
    }
    // Selects the order as a click on its row does and waits for its additional fields.
    void select(int regiId) {
        // The grid takes a fetched list a moment after the controller has it.
        QTRY_VERIFY(list->employeeDataSource().findRowByRegiId(regiId).has_value());
        // No row order is assumed. Rows are clicked from the top until the selected order has the
        // wanted id, so select(18) may open 17 on its way. For that reason it must not be called
        // with unsaved edits, which would bring up the question about dropping them.
        GridView* grid = page->grid();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            // visualRect gives viewport coordinates, so the click has to go to the viewport and
            // not to the grid itself.
            const QRect cell = grid->visualRect(grid->model()->index(r, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            if (list->selectedInfo() && list->selectedInfo()->regi_id == regiId)
                break;
        }
        // Reached with no match as well, once every row has been clicked; the null check keeps
        // that case a plain test failure.
        QVERIFY(list->selectedInfo() && list->selectedInfo()->regi_id == regiId);
        // A recorded request shows only that the fields were asked for. The short wait after it
        // runs the event loop so that the answer can be handled before the test goes on.
        QTRY_VERIFY(!server.requestsTo(QStringLiteral("/order/getAdditionalInfo")).isEmpty());
        QTest::qWait(20);
    }
    // The car delivery open on the desk, its way back measured at 23 km and priced at 25,000.
    void openDeliveryForFollowUp() {
        // Level 1 opens the page with both fixture orders. The replies below are set after the
        // selection, since the way back is measured and priced only when the follow-up is
        // registered.
        openPage(1);
        select(17);
        // The distance is given in metres: 23400 becomes the 23 that followUpRegistersTheWayBack
        // finds in the request body.
        server.setReply(kDriving, 200, directionsReply("0", "23400"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
    }
    // The editor's stopovers, each as its address and coordinates.
    QList<QStringList> stopoverAddresses() const {
        // Copies the values into plain strings, so a list taken before a click can be compared
        // with the state after it even if the editor has replaced its rows.
        QList<QStringList> rows;
        for (const auto& row : editor->stopovers())
            rows << QStringList{row->address(), row->lat(), row->lng()};
        return rows;
    }
    TabPage2* fareTab() {
        // Switches to the fare tab before asking for the current one, as currentTab() returns the
        // tab that is showing. The cast gives null if that is another kind of tab.
        page->detailPane()->tabBar()->setCurrentIndex(DeskDetailPane::kFareTab);
        return qobject_cast<TabPage2*>(page->detailPane()->currentTab());
    }
    static QByteArray conflictReply(const QJsonObject& changes) {
        // A refusal that carries an order under infoData: the fixture order as the server now has
        // it, with the given fields changed. This form opens the conflict dialog, while the empty
        // 500 in aFailedSaveKeepsTheTabsValues ends in a plain failure message.
        return QJsonDocument(QJsonObject{{"success", false},
                                         {"infoData", OrderFixtures::serverCopy(changes)}})
            .toJson(QJsonDocument::Compact);
    }

private Q_SLOTS:
    // One server runs for the whole class. init() resets it before each test, so neither replies
    // nor recorded requests carry over.
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        // The reset has to come first, because the replies below are set on the cleared server.
        resetServer();
        // Default answers for requests that most tests do not look at. A test may set its own
        // reply for a path later, as several do for the order list.
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        server.setReply(QStringLiteral("/order/getAdditionalInfo"), 200, R"({"success":false})");
        // Points the map service at the fake server, so route requests are recorded here and do
        // not go out to the network.
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
    }
    void cleanup() {
        // Dialogs go first, while the page they were opened from still exists, and then the page.
        // The wait lets pending deletions and late events run before the registry is emptied for
        // the next test.
        deleteDialogs();
        desk.page.reset();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // Opening another row never drops typed edits unasked, a typed memo or a change of the
    // stopovers alone: the desk asks, and keeps the open order with its edits ("취소"), drops
    // them for the row chosen ("저장하지 않음"), or saves them and then opens that row ("저장").
    void anotherRowAsksBeforeDroppingEdits_data() {
        // "edit" names the kind of change made and "choice" is the text of the button pressed in
        // the question. The memo is tried with all three answers, and each kind of stopover change
        // with one.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("choice");
        QTest::newRow("memo, stay") << "memo" << QStringLiteral("취소");
        QTest::newRow("memo, drop") << "memo" << QStringLiteral("저장하지 않음");
        QTest::newRow("memo, save") << "memo" << QStringLiteral("저장");
        QTest::newRow("stopover added, stay") << "added" << QStringLiteral("취소");
        QTest::newRow("stopover removed, drop") << "removed" << QStringLiteral("저장하지 않음");
        QTest::newRow("stopover moved, save") << "moved" << QStringLiteral("저장");
    }
    // Makes one kind of edit on order 18, clicks towards order 17 and follows the answer given.
    // The checks run in three stages: while the question is open, after staying, and after moving
    // on.
    void anotherRowAsksBeforeDroppingEdits() {
        QFETCH(QString, edit);
        QFETCH(QString, choice);
        openPage(0);
        // Set for all three answers, though only "저장" should use it. With the other two, an empty
        // list of update requests then shows that no save was tried, not that one failed.
        server.setReply(kUpdate, 200, kSuccess);
        // A route changed through its stopovers is measured again on saving.
        server.setReply(kWaypoints, 200, directionsReply("0", "30400"));
        // The price that goes with the newly measured route.
        server.setReply(kPriceInfo, 200, priceInfoReply("\"35000\""));
        select(18);
        const QString typed = QStringLiteral("상황실 메모 입력");
        const QString place = QStringLiteral("서울 종로구 세종로 1");
        if (edit == "memo") {
            // Written straight into the editor's property, since this test is about leaving the
            // order and not about the memo's text box.
            editor->memoForOffice.set(typed);
        } else if (edit == "removed") {
            // The fixture order has one stopover, so this leaves none; the snapshot taken below is
            // then an empty list.
            editor->removeStopover(0);
        } else {
            if (edit == "added")
                editor->addStopover();
            // A stopover just added is the last one, while a moved one is the stopover the order
            // already had.
            StopoverModel& row =
                edit == "added" ? *editor->stopovers().last() : *editor->stopovers().first();
            // Address and both coordinates are set together, so the row holds a whole place that
            // can be measured and saved.
            row.address.set(place);
            row.lat.set(QStringLiteral("37.57"));
            row.lng.set(QStringLiteral("126.97"));
        }
        // Taken before the first click. The same list has to be there while the question is open
        // and again after "취소".
        const QList<QStringList> stopoversTyped = stopoverAddresses();
        GridView* grid = page->grid();
        ModalDialog* asked = nullptr;
        // A click on the row of the order already open asks nothing, so the loop goes on to the
        // next row and stops at the first click that brings up a dialog.
        for (int r = 0; r < grid->model()->rowCount() && !asked; ++r) {
            const QRect cell = grid->visualRect(grid->model()->index(r, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            asked = openDialog(page);
        }
        QVERIFY(asked);
        // The object name tells this question from other modal dialogs the page can open.
        QCOMPARE(asked->objectName(), QStringLiteral("unsavedChangesDialog"));
        // While the question waits for an answer the desk must not have moved: the selection is
        // still 18 and the typed stopovers are untouched.
        QCOMPARE(list->selectedInfo()->regi_id, 18);
        QCOMPARE(stopoverAddresses(), stopoversTyped);
        button(asked, choice)->click();
        if (choice == QStringLiteral("취소")) {
            // Staying has to leave everything as it was: the question gone, order 18 selected and
            // loaded in the editor, the edits in place and nothing sent.
            QTRY_VERIFY(!openDialog(page));
            QCOMPARE(list->selectedInfo()->regi_id, 18);
            QCOMPARE(editor->regiId(), QStringLiteral("18"));
            QCOMPARE(stopoverAddresses(), stopoversTyped);
            if (edit == "memo")
                QCOMPARE(editor->memoForOffice(), typed);
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            return;
        }
        // Both remaining answers end with order 17 open. With "저장" that happens only after the
        // update was answered, so the request can be checked below without polling.
        QTRY_COMPARE(editor->regiId(), QStringLiteral("17"));
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        if (choice == QStringLiteral("저장하지 않음")) {
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            return;
        }
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        // The saved order must be 18, the one being left, and not 17, the one that has opened by
        // now. toVariant() lets the id arrive as a number or as text.
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("regi_id").toVariant().toString(), QStringLiteral("18"));
        if (edit == "memo") {
            QCOMPARE(body.value("regi_memo_for_office").toString(), typed);
            return;
        }
        // Only the "moved" row gets here. The order had one stopover and still has one, so the new
        // place replaced the old one and was not added beside it.
        const QJsonArray sent = body.value("stopovers").toArray();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0)["stopover_address"].toString(), place);
    }

    // The fare tab's 추가요금 takes an amount up to the largest any fare box or grid takes, and
    // the save sends the amount the box shows: digits beyond it are refused, never sent.
    void anAmountBoxHasTheLimitEveryOtherHas_data() {
        // "how" says whether the input is typed or pasted, and "shown" is the text the box must
        // end with, thousands separators included.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        const QString nines = QString(2000, u'9');
        // Typing and pasting end differently. Typed, the first twelve nines stay and the other
        // 1,988 are refused; pasted, the input is taken or refused as a whole, so the earlier
        // 5,000 stays. The limit lies between 999,999,999,999, which is taken, and
        // 1,000,000,000,000, which is not.
        QTest::newRow("2,000 digits typed") << "typed" << nines << "999,999,999,999";
        QTest::newRow("2,000 digits pasted") << "pasted" << nines << "5,000";
        QTest::newRow("a trillion pasted") << "pasted"
                                           << "1,000,000,000,000"
                                           << "5,000";
        QTest::newRow("the largest pasted") << "pasted"
                                            << "999,999,999,999"
                                            << "999,999,999,999";
    }
    void anAmountBoxHasTheLimitEveryOtherHas() {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        openPage(1);
        select(17);
        auto* payPlus = child<QLineEdit>(fareTab(), QStringLiteral("payPlusBox"));
        QVERIFY(payPlus);
        // Gives the box a value that a refused paste must leave standing.
        typeInto(payPlus, QStringLiteral("5000"));
        payPlus->setFocus();
        // With everything selected, an accepted paste replaces the 5,000 and does not run into its
        // digits.
        payPlus->selectAll();
        // The typed case starts from an empty box, so all twelve digits it keeps come from the
        // input.
        if (how == QLatin1String("typed"))
            payPlus->clear();
        typeOrPaste(payPlus, how, input);
        QCOMPARE(payPlus->text(), shown);
        server.setReply(kUpdate, 200, kSuccess);
        // The save button only opens a question; the request goes out after "수정" is pressed in it.
        page->detailPane()->saveButton()->click();
        ModalDialog* question = openDialog(page);
        QVERIFY(question);
        button(question, QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 1);
        // The body carries the digits as text without separators: "999,999,999,999" on screen is
        // sent as "999999999999", and "5,000" as "5000".
        QCOMPARE(server.requestsTo(kUpdate).at(0).json().object().value("regi_pay_plus"),
                 QJsonValue(removeComma(shown)));
    }

    // A stopover or the arrival typed into the route and never picked is no place: "수정"
    // refuses naming it, the row keeps what was typed, and neither the save nor a route goes
    // out.
    void aPlaceTypedAndNeverPickedIsRefused_data() {
        // "row" is the number in the route row's object name, 1 for the stopover and 3 for the
        // arrival of order 18. "named" is the phrase the refusal must contain.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("named");
        QTest::newRow("stopover") << 1 << QStringLiteral("경유지 주소 정보");
        QTest::newRow("arrival") << 3 << QStringLiteral("도착지 주소 정보");
    }
    void aPlaceTypedAndNeverPickedIsRefused() {
        QFETCH(int, row);
        QFETCH(QString, named);
        openPage(1);
        select(18);
        auto* routeRow = child<QWidget>(page, QStringLiteral("routeRow%1").arg(row));
        QVERIFY(routeRow);
        QLineEdit* box = routeRow->findChild<QLineEdit*>();
        QVERIFY(box);
        // Drops what opening and selecting the order sent, so that any route request found below
        // would come from the typing or the save.
        server.clearRequests();
        typeInto(box, QStringLiteral("수원역"));
        // The server would accept the save, so the missing request shows that the refusal came
        // before anything was sent.
        server.setReply(kUpdate, 200, kSuccess);
        page->detailPane()->saveButton()->click();
        ModalDialog* question = openDialog(page);
        QVERIFY(question);
        button(question, QStringLiteral("수정"))->click();
        InfoBar* said = waitForBarTitled(page, QStringLiteral("수정실패"));
        QVERIFY(said);
        // The message has to name the place at fault, because a route has several rows that could
        // be meant.
        QVERIFY2(said->text().contains(named), qPrintable(said->text()));
        QVERIFY(!barTitled(page, QStringLiteral("수정성공")));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QVERIFY(server.requestsTo(kWaypoints).isEmpty());
        QVERIFY(server.requestsTo(kDriving).isEmpty());
        // The row is looked up again by name, so the check reads the box now on the page even if
        // the pane has rebuilt its rows.
        QCOMPARE(child<QWidget>(page, QStringLiteral("routeRow%1").arg(row))
                     ->findChild<QLineEdit*>()
                     ->text(),
                 QStringLiteral("수원역"));
    }

    // [수정] from the pane: the first save sends isForced "0"; on a conflict "무시하고 저장"
    // sends "1" with the tab's values; [수정] is disabled while a save runs.
    void savingFromThePane() {
        openPage(1);
        select(17);
        TabPage2* tab = fareTab();
        QVERIFY(tab);
        // An amount the fixture order does not have, so it can be recognised in the first body and
        // again in the forced one.
        typeInto(child<QLineEdit>(tab, QStringLiteral("payPlusBox")), QStringLiteral("1234567"));
        QPushButton* save = page->detailPane()->saveButton();

        // The first save meets a conflict: the server's copy has another office memo. The reply is
        // held, which gives the test time to see the save button disabled before the answer comes.
        server.setReply(kUpdate, 200, conflictReply({{"regi_memo_for_office", "급함"}}));
        server.holdNext(kUpdate);
        save->click();
        ModalDialog* question = openDialog(page);
        QVERIFY(question);
        button(question, QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 1);
        QVERIFY(!save->isEnabled());
        // A question wider than the conflict dialog needs (as larger faces make it).
        question->setMinimumWidth(question->width() + 30);
        // Letting the held answer go ends the save: the button comes back and the conflict dialog
        // opens over the question.
        server.releaseHeld(kUpdate);
        QTRY_VERIFY(save->isEnabled());
        // The first save is not forced, so the server can report the conflict; the amount from the
        // fare tab is already in it.
        QJsonObject body = server.requestsTo(kUpdate).at(0).json().object();
        QCOMPARE(body.value("isForced").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("regi_pay_plus").toString(), QStringLiteral("1234567"));
        // Looked up by object name, because the question is still open as well and is a
        // ModalDialog too.
        QTRY_VERIFY(anywhere<ModalDialog>(QStringLiteral("changedInfoDialog")));
        auto* conflict = anywhere<ModalDialog>(QStringLiteral("changedInfoDialog"));
        // It covers the question under it: no edge of that one shows beside it.
        QTRY_VERIFY(conflict->isVisible());
        // Frame geometry includes the window borders and is in screen coordinates for both
        // windows, so their edges can be compared directly. The question was widened by 30 above,
        // and the conflict dialog has to reach at least as far on both sides.
        const QRect over = conflict->frameGeometry();
        const QRect under = question->frameGeometry();
        QVERIFY2(over.left() <= under.left() && over.right() >= under.right(),
                 qPrintable(QStringLiteral("the conflict at x %1-%2, the question at x %3-%4")
                                .arg(over.left())
                                .arg(over.right())
                                .arg(under.left())
                                .arg(under.right())));

        // Counted before the forced save, so the check at the end can ask for one more read of the
        // list.
        const int fetches = int(server.requestsTo(kList).size());
        // From here a save would go through. If Enter did trigger one, the request count below
        // would be 2.
        server.setReply(kUpdate, 200, kSuccess);
        // An Enter pressed again for the question does not save over the colleague's change:
        // only a press of "무시하고 저장" does.
        QTRY_VERIFY(conflict->isActiveWindow());
        // Sent to whatever has the focus, as a real key press would be, or to the dialog if
        // nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(conflict),
                        Qt::Key_Return);
        // A fixed wait, since there is nothing to poll for when the point is that no request
        // follows.
        QTest::qWait(50);
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QVERIFY(conflict->isVisible());
        // The dialogs may be deleted once they close. A QPointer turns null then, and the check
        // counts that as closed.
        QPointer<ModalDialog> q(question), c(conflict);
        button(conflict, QStringLiteral("무시하고 저장"))->click();
        QTRY_VERIFY((!q || !q->isVisible()) && (!c || !c->isVisible()));
        // The second request is the forced one. It has to carry the same amount as the first, so
        // that the detour through the conflict loses nothing typed.
        body = server.requestsTo(kUpdate).at(1).json().object();
        QCOMPARE(body.value("isForced").toString(), QStringLiteral("1"));
        QCOMPARE(body.value("regi_pay_plus").toString(), QStringLiteral("1234567"));
        // A successful save reads the list once more, and the conflict itself caused no read.
        QCOMPARE(server.requestsTo(kList).size(), fetches + 1);
        QTRY_VERIFY(lastBar(page));
        QCOMPARE(lastBar(page)->title(), QStringLiteral("수정성공"));
    }

    // With the countdown running, a colleague's change that a refresh brought in is still what
    // the save is checked against: the conflict dialog lists it, and only "무시하고 저장"
    // saves over it.
    void aRefreshNeverMovesTheSaveBase() {
        openPage(1);
        select(17);
        typeInto(child<QLineEdit>(fareTab(), QStringLiteral("payPlusBox")), QStringLiteral("5000"));
        // The colleague's change as the list and the conflict reply will both show it. The level
        // "4" is expected in the dialog as the label "운행완료".
        const QJsonObject moved{{"regi_level", "4"}, {"regi_memo_for_office", "급함"}};
        // Starts from the order as it was opened and overwrites just the two moved fields, so
        // nothing else can appear as a difference.
        QJsonObject theirs = delivery();
        for (auto it = moved.begin(); it != moved.end(); ++it)
            theirs.insert(it.key(), it.value());
        server.setReply(kList, 200, listReply({theirs, designatedDrive()}));
        // A tick of 5 with a countdown of 1 makes the list refresh over and over within the short
        // waits of this test. Both are set before the timer starts.
        list->setTickInterval(5);
        list->refreshInterval.set(1);
        list->startTimer();
        QTRY_VERIFY(list->infoList.size() == 2 && list->infoList.at(0).regi_level == u"4");
        QTest::qWait(50); // a few more refreshes
        // The refreshes must leave two things alone: the amount typed, and the base order, which
        // still has the level the order was opened with although the list now says 4.
        QCOMPARE(editor->payPlus(), QStringLiteral("5000"));
        QCOMPARE(editor->baseOrder()->regi_level, delivery().value("regi_level").toString());

        // The conflict brings the same two changes the refresh already showed in the list.
        server.setReply(kUpdate, 200, conflictReply(moved));
        page->detailPane()->saveButton()->click();
        ModalDialog* question = openDialog(page);
        button(question, QStringLiteral("수정"))->click();
        QTRY_VERIFY(anywhere<ModalDialog>(QStringLiteral("changedInfoDialog")));
        auto* conflict = anywhere<ModalDialog>(QStringLiteral("changedInfoDialog"));
        // The changes have to be listed although the list knows them already. Had the refresh
        // moved the base to level 4, the comparison would find nothing different and the noChanges
        // label would stand there.
        const QStringList shown = shownLabels(conflict);
        QVERIFY2(shown.contains(QStringLiteral("운행완료")), qPrintable(shown.join(u',')));
        QVERIFY(shown.contains(QStringLiteral("급함")));
        QVERIFY(!conflict->findChild<QLabel*>(QStringLiteral("noChanges")));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        // Knowing the new values from a refresh must not turn the first save into a forced one.
        QCOMPARE(server.requestsTo(kUpdate).at(0).json().object().value("isForced").toString(),
                 QStringLiteral("0"));

        server.setReply(kUpdate, 200, kSuccess);
        button(conflict, QStringLiteral("무시하고 저장"))->click();
        QTRY_COMPARE(server.requestsTo(kUpdate).size(), 2);
        QCOMPARE(server.requestsTo(kUpdate).at(1).json().object().value("isForced").toString(),
                 QStringLiteral("1"));
        // Ends the rapid countdown before the test leaves the page to cleanup().
        list->refreshInterval.set(0);
        list->startTimer();
    }

    // A search or a refresh that still shows the selected order keeps what was typed into the
    // pane; an order the list no longer has keeps its pane and says so; another selection
    // replaces it.
    void searchAndRefreshKeepThePanesEdits() {
        // Types a fare that is not saved and then takes it through a search, a refresh that still
        // lists the order, one that no longer does, and finally the opening of another order.
        openPage(1);
        select(17);
        auto* payPlus = child<QLineEdit>(fareTab(), QStringLiteral("payPlusBox"));
        typeInto(payPlus, QStringLiteral("5000"));
        auto* search = child<QLineEdit>(page, QStringLiteral("deskSearch"));
        // Counted before the search. As the fetch button below must bring the total to exactly one
        // more, this also shows that the search sent no list request.
        const int fetches = int(server.requestsTo(kList).size());
        typeInto(search, QStringLiteral("서울"));
        QTest::qWait(700); // past the search's pause
        // After each step three things are compared: the selection, the digits in the editor and
        // the grouped text in the box. A rebuilt pane could lose one and keep the others.
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        QCOMPARE(editor->payPlus(), QStringLiteral("5000"));
        QCOMPARE(payPlus->text(), QStringLiteral("5,000"));

        child<QPushButton>(page, QStringLiteral("deskFetch"))->click();
        QTRY_COMPARE(server.requestsTo(kList).size(), fetches + 1);
        QTest::qWait(20);
        QCOMPARE(editor->payPlus(), QStringLiteral("5000"));
        QCOMPARE(payPlus->text(), QStringLiteral("5,000"));

        // From now on the list has only order 18, while 17 is still open in the pane.
        server.setReply(kList, 200, listReply({designatedDrive()}));
        child<QPushButton>(page, QStringLiteral("deskFetch"))->click();
        // The list is down to one row, yet the selection stays on 17: an open order does not
        // depend on its row.
        QTRY_COMPARE(list->infoList.size(), 1);
        auto* note = child<QLabel>(page, QStringLiteral("missingOrderNote"));
        QTRY_VERIFY(note->isVisible());
        QVERIFY(page->detailPane()->isVisible());
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        QCOMPARE(editor->payPlus(), QStringLiteral("5000"));
        QCOMPARE(payPlus->text(), QStringLiteral("5,000"));
        // The note takes up room in the pane, so the layout is checked with it showing.
        QCOMPARE(LayoutCheck::overlappingControls(page->detailPane()), QStringList());
        LayoutCheck::screenshot(page, QStringLiteral("desk-missing-order"));

        // The typed fare was not saved: opening the other order asks first, and it is dropped.
        GridView* grid = page->grid();
        QPointer<ModalDialog> asked;
        // Order 18 is the only row left, so the first click already asks about the unsaved fare.
        for (int r = 0; r < grid->model()->rowCount() && !asked; ++r) {
            const QRect cell = grid->visualRect(grid->model()->index(r, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            asked = openDialog(page);
        }
        QVERIFY(asked);
        button(asked, QStringLiteral("저장하지 않음"))->click();
        QTRY_COMPARE(editor->regiId(), QStringLiteral("18"));
        // The note spoke of order 17 and has to go when 18 replaces it.
        QVERIFY(!note->isVisible());
    }

    // A save the server fails says so and keeps what the tab holds.
    void aFailedSaveKeepsTheTabsValues() {
        openPage(1);
        select(17);
        TabPage2* tab = fareTab();
        // Two different boxes are filled, so a tab reloaded after the failure would show in at
        // least one of them.
        typeInto(child<QLineEdit>(tab, QStringLiteral("fuelBox")), QStringLiteral("12000"));
        typeInto(child<QLineEdit>(tab, QStringLiteral("driverPayBox")), QStringLiteral("30000"));
        // A server error with an empty body: there is no message to read and no order to compare.
        server.setReply(kUpdate, 500, QByteArray());
        page->detailPane()->saveButton()->click();
        ModalDialog* question = openDialog(page);
        button(question, QStringLiteral("수정"))->click();
        // Said in the dialog's own bar, over the page.
        QTRY_VERIFY(lastBar(question));
        QCOMPARE(lastBar(question)->window(), question);
        QCOMPARE(lastBar(question)->title(), QStringLiteral("수정실패"));
        // The question stays open after the failure. It now holds the bar as well, so its layout
        // is checked for overlaps and cut labels.
        QVERIFY(question->isVisible());
        QCOMPARE(LayoutCheck::overlappingControls(question), QStringList());
        QCOMPARE(LayoutCheck::cutLabels(question), QStringList());
        button(question, QStringLiteral("취소"))->click();
        // The boxes show "12,000" and "30,000" while the editor holds plain digits; both sides
        // must survive the failed save.
        QCOMPARE(child<QLineEdit>(tab, QStringLiteral("fuelBox"))->text(),
                 QStringLiteral("12,000"));
        QCOMPARE(child<QLineEdit>(tab, QStringLiteral("driverPayBox"))->text(),
                 QStringLiteral("30,000"));
        QCOMPARE(editor->fuel(), QStringLiteral("12000"));
        QCOMPARE(editor->payForDriver(), QStringLiteral("30000"));
        // One press is one request: a failed save is not repeated by itself.
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
    }

    void fareTabRowsByUserLevel_data() {
        QTest::addColumn<int>("userLevel");
        QTest::addColumn<QStringList>("rows");
        // The two lists differ by a single label, "결제요금", which only the administrator sees. They
        // are in screen order, because shownLabels sorts by height.
        QTest::newRow("staff") << 2 << QStringList{"요금정보", "결제방법", "추가요금", "기사요금",
                                                   "유류비",   "잡비",     "렌트비"};
        QTest::newRow("administrator")
            << 1 << QStringList{"요금정보", "결제방법", "결제요금", "추가요금",
                                "기사요금", "유류비",   "잡비",     "렌트비"};
    }
    void fareTabRowsByUserLevel() {
        QFETCH(int, userLevel);
        openPage(userLevel);
        select(17);
        TabPage2* tab = fareTab();
        // QTEST compares with the "rows" column of the current data row, so a label in the wrong
        // place fails just as a missing one does.
        QTEST(shownLabels(tab), "rows");
        QPushButton* add = button(tab, QStringLiteral("요금정보추가"));
        // The button is found at both levels, so for staff it is there but hidden.
        // isVisibleTo(tab) tells the two apart.
        QCOMPARE(add->isVisibleTo(tab), userLevel == 1);
        // The boxes show the order's amounts in thousands groups, a rent of 0 as 0.
        QCOMPARE(child<QLineEdit>(tab, QStringLiteral("driverPayBox"))->text(),
                 QStringLiteral("28,000"));
        QCOMPARE(child<QLineEdit>(tab, QStringLiteral("rentBox"))->text(), QStringLiteral("0"));
        // The order's own fare is checked only where its row is shown.
        if (userLevel == 1)
            QCOMPARE(child<QLineEdit>(tab, QStringLiteral("payBox"))->text(),
                     QStringLiteral("35,000"));
        QTest::qWait(50);
        LayoutCheck::screenshot(page, QStringLiteral("desk-fare-tab-level%1").arg(userLevel));
    }

    // Typing stores digits and shows groups; letters leave nothing; a payment method changes
    // no amount.
    void fareTabTypingAndPaymentMethod() {
        openPage(1);
        select(17);
        TabPage2* tab = fareTab();
        auto* payPlus = child<QLineEdit>(tab, QStringLiteral("payPlusBox"));
        // The box and the editor hold different forms of one amount: "1,234,567" on screen and
        // "1234567" stored.
        typeInto(payPlus, QStringLiteral("1234567"));
        QCOMPARE(payPlus->text(), QStringLiteral("1,234,567"));
        QCOMPARE(editor->payPlus(), QStringLiteral("1234567"));
        auto* misc = child<QLineEdit>(tab, QStringLiteral("miscBox"));
        // Refused letters leave the box empty, and the editor gets an empty text and not a "0".
        typeInto(misc, QStringLiteral("abc"));
        QCOMPARE(misc->text(), QString());
        QCOMPARE(editor->misc(), QString());

        auto* selector = child<QPushButton>(tab, QStringLiteral("payTypeSelector"));
        QCOMPARE(selector->text(), QStringLiteral("업체결제"));
        // Collects the entries in menu order and keeps the card entry for the click below.
        // Separators are actions too and would otherwise count as entries without text.
        QStringList offered;
        QAction* card = nullptr;
        for (QAction* a : selector->menu()->actions()) {
            if (a->isSeparator())
                continue;
            offered << a->text();
            if (a->text() == QStringLiteral("카드결제"))
                card = a;
        }
        QCOMPARE(offered, (QStringList{"업체결제", "현금결제", "카드결제", "외상결제"}));
        card->trigger();
        QCOMPARE(editor->payType(), QStringLiteral("카드결제"));
        QCOMPARE(selector->text(), QStringLiteral("카드결제"));
        // All three amounts are compared after the change of method, including the surcharge typed
        // above, which is not saved yet.
        QCOMPARE(editor->pay(), QStringLiteral("35000"));
        QCOMPARE(editor->payForDriver(), QStringLiteral("28000"));
        QCOMPARE(editor->payPlus(), QStringLiteral("1234567"));
    }

    // "요금정보추가": both prices are required; both section fares carry the same regions, a
    // cleared one too; once both are stored the customer price is the order's fare.
    void sectionFaresForTheOrder() {
        // Goes through one dialog in three tries: a price missing, the driver's fare refused, and
        // both stored. The customer price may reach the order only after the last.
        openPage(1);
        select(17);
        TabPage2* tab = fareTab();
        button(tab, QStringLiteral("요금정보추가"))->click();
        auto* dialog = anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("구간요금 추가설정"));
        QVERIFY(dialog->width() <= 1000 && dialog->height() <= 420);
        // Reads eight boxes, the four departure parts and then the four arrival parts. The arrival
        // "경기 성남시 분당구 정자동 1" splits into 경기, 성남시 분당구, 정자동 and 1, so city and district share the
        // second box.
        QStringList parts;
        for (const QString& side : {QStringLiteral("departure"), QStringLiteral("arrival")})
            for (int i = 0; i < 4; ++i)
                parts << child<QLineEdit>(dialog, side + QStringLiteral("Part%1").arg(i))->text();
        QCOMPARE(parts, (QStringList{"서울", "강남구", "역삼동", "823", "경기", "성남시 분당구",
                                     "정자동", "1"}));
        // The regions are filled in from the open order, and the dialog has no keyword box for the
        // departure.
        QVERIFY(!dialog->findChild<QLineEdit*>(QStringLiteral("departureKeyword")));
        auto* customer = child<QLineEdit>(dialog, QStringLiteral("customerPrice"));
        auto* driver = child<QLineEdit>(dialog, QStringLiteral("driverPrice"));
        QVERIFY(customer->text().isEmpty() && driver->text().isEmpty());
        LayoutCheck::screenshot(dialog, QStringLiteral("desk-section-fare-dialog"));

        // Only the customer price is filled in. The save must stop there with a message, before
        // even the price that is present has been sent.
        typeInto(customer, QStringLiteral("45000"));
        QCOMPARE(customer->text(), QStringLiteral("45,000"));
        dialog->saveButton()->click();
        QTRY_VERIFY(lastBar(dialog));
        QCOMPARE(lastBar(dialog)->title(), QStringLiteral("정보를 입력해 주세요."));
        QVERIFY(server.requestsTo(kAddRegional).isEmpty());

        // The driver store fails: its message, the order's fare unchanged, the dialog open.
        typeInto(driver, QStringLiteral("30000"));
        child<QToolButton>(dialog, QStringLiteral("departureClear3"))->click();
        // The customer's fare is accepted and the driver's refused, which is the half-stored case.
        // The hold on the first request leaves time to see the save button disabled.
        server.setReply(kAddRegional, 200, kSuccess);
        server.setReply(kAddRegionalDriver, 200,
                        R"({"success":false,"message":"이미 등록된 구간입니다."})");
        server.holdNext(kAddRegional);
        dialog->saveButton()->click();
        QTRY_COMPARE(server.requestsTo(kAddRegional).size(), 1);
        QVERIFY(!dialog->saveButton()->isEnabled());
        server.releaseHeld(kAddRegional);
        QTRY_COMPARE(lastBar(dialog)->title(), QStringLiteral("정보저장 실패"));
        // The server's own words follow the fixed text, so the user learns why the fare was
        // refused.
        QCOMPARE(lastBar(dialog)->text(),
                 QStringLiteral("에러메세지: 서버가 요청을 거절했습니다: 이미 등록된 구간입니다."));
        QVERIFY(dialog->isVisible() && dialog->saveButton()->isEnabled());
        // The customer's fare was accepted by the server, but the order keeps 35000 because the
        // driver's was not. The typed prices stay for another try.
        QCOMPARE(editor->pay(), QStringLiteral("35000"));
        QCOMPARE(customer->text(), QStringLiteral("45,000"));
        // Both requests have to name the same section. The departure part cleared above must
        // arrive empty in both and must not be filled again from the order's "823".
        for (const QString& path : {kAddRegional, kAddRegionalDriver}) {
            const RecordedRequest r = server.requestsTo(path).first();
            QCOMPARE(r.formValue(QStringLiteral("start_upperAddrName")), QStringLiteral("서울"));
            QCOMPARE(r.formValue(QStringLiteral("start_detailAddrName")), QString());
            QCOMPARE(r.formValue(QStringLiteral("end_lowerAddrName")), QStringLiteral("정자동"));
        }
        // The prices are what sets the two requests apart: 45000 for the customer and 30000 for
        // the driver.
        QCOMPARE(server.requestsTo(kAddRegional).first().formValue(QStringLiteral("price")),
                 QStringLiteral("45000"));
        QCOMPARE(server.requestsTo(kAddRegionalDriver).first().formValue(QStringLiteral("price")),
                 QStringLiteral("30000"));

        // Both stored: the fare becomes the customer price; the driver's pay stays.
        server.setReply(kAddRegionalDriver, 200, kSuccess);
        // The dialog closes after this save and may be deleted, so it is watched through a
        // QPointer.
        QPointer<RegionalFareAddDialog> open(dialog);
        dialog->saveButton()->click();
        QTRY_VERIFY(!open || !open->isVisible());
        // The order's fare goes from 35000 to 45000, in the editor and in the box. The driver's
        // pay stays at 28000 although 30000 was stored for the section.
        QCOMPARE(editor->pay(), QStringLiteral("45000"));
        QCOMPARE(child<QLineEdit>(tab, QStringLiteral("payBox"))->text(), QStringLiteral("45,000"));
        QCOMPARE(editor->payForDriver(), QStringLiteral("28000"));
        QTRY_VERIFY(lastBar(page));
        QCOMPARE(lastBar(page)->title(), QStringLiteral("정보저장 성공"));

        // Opened again, the prices start empty.
        button(tab, QStringLiteral("요금정보추가"))->click();
        dialog = anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        // The "823" is back, so clearing that part changed only the dialog that was open and not
        // the order's address.
        QVERIFY(child<QLineEdit>(dialog, QStringLiteral("customerPrice"))->text().isEmpty());
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("departurePart3"))->text(),
                 QStringLiteral("823"));
    }

    // The follow-up's status and reservation by the time chosen, through the dialog's flyout.
    void followUpReservationRule_data() {
        // The operation time is given as days from today plus the hour and minute typed into the
        // flyout.
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("level");
        // Written as a number of days from today, the letter d, and the time: "0d 12:00" is today
        // at noon. Empty means that no reservation is expected.
        QTest::addColumn<QString>("reservation");
        QTest::addColumn<QString>("shown"); // the time the button shows; empty: as typed
        // The clock stands at 08:00 today.
        QTest::newRow("15:40, hours ahead") << 0 << "15"
                                            << "40"
                                            << "접수대기"
                                            << "0d 12:00" << QString();
        // Three hours before 11:20 is 08:20, and the full hour below that is 08:00. The row above
        // fits the same sum: 15:40 less three hours is 12:40, which gives 12:00.
        QTest::newRow("11:20, hours ahead") << 0 << "11"
                                            << "20"
                                            << "접수대기"
                                            << "0d 08:00" << QString();
        // An early start tomorrow is reserved for the afternoon before, so the expected day is 0
        // although the operation is on day 1.
        QTest::newRow("10:30 tomorrow: today at 14:00") << 1 << "10"
                                                        << "30"
                                                        << "접수대기"
                                                        << "0d 14:00" << QString();
        // At 08:00 a start at 10:00 is too near for a reservation, so the follow-up is requested
        // at once.
        QTest::newRow("two hours ahead") << 0 << "10"
                                         << "00"
                                         << "접수요청" << QString() << QString();
        // A time gone by moves to the next half hour, requested at once.
        QTest::newRow("already past") << 0 << "07"
                                      << "15"
                                      << "접수요청" << QString() << "09:30";
    }
    void followUpReservationRule() {
        QFETCH(int, dayOffset);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, reservation);
        openPage(1);
        select(17);
        const QDate today = QDate::currentDate();
        // Fixes the clock at 08:00 of the current day, so the outcome does not depend on the hour
        // the test runs at. The date is captured once and used for every expected value below.
        editor->setClock([today] { return QDateTime(today, QTime(8, 0)); });
        button(page, QStringLiteral("추가접수"))->click();
        auto* dialog = openDialog<FollowUpOrderDialog>(page);
        QVERIFY(dialog);
        // It opens on the next half hour, not on today's midnight gone by.
        QCOMPARE(dialog->operationButton()->text(),
                 today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30"));
        QCOMPARE(dialog->levelButton()->text(), QStringLiteral("접수요청"));

        dialog->operationButton()->click();
        // The first flyout() is the controller and the second the frame it shows; the frame is
        // fetched after the click that opens it.
        QFrame* flyout = dialog->flyout()->flyout();
        QVERIFY(flyout);
        auto* calendar = flyout->findChild<QCalendarWidget*>();
        // Earlier days cannot be chosen, so a time gone by is only possible for today, as in the
        // "already past" row.
        QCOMPARE(calendar->minimumDate(), today);
        QCOMPARE(calendar->selectedDate(), today);
        calendar->setSelectedDate(today.addDays(dayOffset));
        // Typing alone does not end the editing of a box as Enter or a change of focus would, so
        // the signal is emitted by hand for the hour and the minute.
        for (const auto& [name, text] : {std::pair{QStringLiteral("operationHour"), hour},
                                         std::pair{QStringLiteral("operationMinute"), minute}}) {
            auto* box = child<QLineEdit>(flyout, name);
            typeInto(box, text);
            Q_EMIT box->editingFinished();
        }
        child<QPushButton>(flyout, QStringLiteral("operationSave"))->click();
        QVERIFY(!dialog->flyout()->isOpen());

        const QDate day = today.addDays(dayOffset);
        QFETCH(QString, shown);
        // The button shows the time as typed unless the data row gives another one: 07:15 is
        // behind the clock and comes back as 09:30.
        QCOMPARE(dialog->operationButton()->text(),
                 day.toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
                     (shown.isEmpty() ? QString(hour + u':' + minute) : shown));
        QTEST(dialog->levelButton()->text(), "level");
        // The reservation button is visible exactly when the data row expects a reservation.
        QCOMPARE(dialog->reservationButton()->isVisible(), !reservation.isEmpty());
        if (!reservation.isEmpty()) {
            // Turns the short form into the text shown: for "0d 12:00" the first character adds 0
            // days to today, and mid(2) is " 12:00" with its leading space.
            const QString expected =
                today.addDays(reservation.left(1).toInt()).toString(QStringLiteral("yyyy-MM-dd")) +
                reservation.mid(2);
            QCOMPARE(dialog->reservationButton()->text(), expected);
            // The editor stores the same text the button shows, and an empty one when the
            // follow-up is requested at once.
            QCOMPARE(editor->additionalScheduledDate(), expected);
        } else {
            QCOMPARE(editor->additionalScheduledDate(), QString());
        }
    }

    // The status menu and the reservation flyout set the member the dialog shows.
    void followUpStatusAndReservation() {
        openPage(1);
        select(17);
        button(page, QStringLiteral("추가접수"))->click();
        auto* dialog = openDialog<FollowUpOrderDialog>(page);
        QMenu* menu = dialog->levelButton()->menu();
        // Triggers the entry with that text, as a click in the menu would. A text the menu does
        // not have does nothing, so the checks after each call are what catch a renamed entry.
        const auto pick = [menu](const QString& text) {
            for (QAction* a : menu->actions())
                if (a->text() == text)
                    a->trigger();
        };
        // Puts a reservation in place first, so that choosing "접수요청" has something to clear.
        editor->additionalScheduledDate.set(QStringLiteral("2030-05-01 09:00"));
        pick(QStringLiteral("접수요청"));
        QCOMPARE(editor->additionalLevel(), QStringLiteral("1"));
        QCOMPARE(editor->additionalScheduledDate(), QString());
        QVERIFY(!dialog->reservationButton()->isVisible());
        pick(QStringLiteral("접수대기"));
        QVERIFY(dialog->reservationButton()->isVisible());
        // Waiting without a time chosen: the button appears with a prompt in place of a date.
        QCOMPARE(dialog->reservationButton()->text(), QStringLiteral("예약시간 설정"));

        dialog->reservationButton()->click();
        QFrame* flyout = dialog->flyout()->flyout();
        auto* calendar = flyout->findChild<QCalendarWidget*>();
        calendar->setSelectedDate(QDate(2031, 2, 3));
        auto* hour = child<QLineEdit>(flyout, QStringLiteral("reservationHour"));
        QCOMPARE(hour->text(), QStringLiteral("00")); // a picked day starts at 00:00
        // 25 is no hour, and the box falls back to the 00 it had. The 9 typed next is accepted and
        // ends up as "09:00" in the reservation.
        typeInto(hour, QStringLiteral("25"));
        Q_EMIT hour->editingFinished();
        QCOMPARE(hour->text(), QStringLiteral("00"));
        typeInto(hour, QStringLiteral("9"));
        Q_EMIT hour->editingFinished();
        child<QPushButton>(flyout, QStringLiteral("reservationSave"))->click();
        QCOMPARE(editor->additionalScheduledDate(), QStringLiteral("2031-02-03 09:00"));
        QCOMPARE(dialog->reservationButton()->text(), QStringLiteral("2031-02-03 09:00"));
        LayoutCheck::screenshot(dialog, QStringLiteral("desk-follow-up-dialog"));

        dialog->reservationButton()->click();
        // Cancelling in the flyout removes the reservation already stored, not just the changes
        // made since it opened.
        child<QPushButton>(dialog->flyout()->flyout(), QStringLiteral("reservationCancel"))
            ->click();
        QCOMPARE(editor->additionalScheduledDate(), QString());

        // "취소" forgets the status and reservation, not the date.
        editor->additionalTime.set(QStringLiteral("13:00"));
        // Sets the level to 1 before the dialog is cancelled, so the "0" found afterwards is a
        // real reset.
        pick(QStringLiteral("접수요청"));
        QPointer<FollowUpOrderDialog> open(dialog);
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!open || !open->isVisible());
        QCOMPARE(editor->additionalLevel(), QStringLiteral("0"));
        QCOMPARE(editor->additionalTime(), QStringLiteral("13:00"));
    }

    // "접수" registers the way back priced for its own direction; the edited order keeps its
    // distance and fares; "접수" is disabled while it runs; the list is fetched again.
    void followUpRegistersTheWayBack() {
        // A branch without fares of its own is priced by region, so the direction shows.
        QJsonObject order = delivery();
        order.insert("regi_branch_type", "일반업체");
        // Only the changed order is listed, so the page opens with a single row.
        openPage(1, {order});
        select(17);
        server.setReply(kDriving, 200, directionsReply("0", "23400"));
        // Answers by direction: 41000 when the trip starts in 경기, the arrival of the edited order,
        // and 39000 otherwise. The fare in the registration therefore shows which way was priced.
        server.setHandler(kRegional, [](const RecordedRequest& r) {
            const bool fromArrival = r.formValue("start_upperAddrName") == QStringLiteral("경기");
            return FakeReply::json(fromArrival ? regionalPriceReply("\"41000\"")
                                               : regionalPriceReply("\"39000\""));
        });
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"20000\""));
        // A third amount, 25000, is on offer at the price endpoint. The 41000 expected below could
        // not come from there.
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        server.setReply(kAdd, 200, kSuccess);
        // Two days ahead at 15:00, far enough that the result does not depend on the time of day.
        editor->setFollowUpOperation(QDate::currentDate().addDays(2), QTime(15, 0));

        button(page, QStringLiteral("추가접수"))->click();
        auto* dialog = openDialog<FollowUpOrderDialog>(page);
        // Counted with the dialog open, so the read that follows the registration is the only one
        // added.
        const int fetches = int(server.requestsTo(kList).size());
        server.holdNext(kAdd);
        dialog->registerButton()->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        QVERIFY(!dialog->registerButton()->isEnabled());
        // A second press while the first is out. The button is disabled, so the count of
        // registrations checked below must still be 1.
        dialog->registerButton()->click();
        QPointer<FollowUpOrderDialog> open(dialog);
        server.releaseHeld(kAdd);
        QTRY_VERIFY(!open || !open->isVisible());
        QTRY_COMPARE(server.requestsTo(kList).size(), fetches + 1);
        QCOMPARE(server.requestsTo(kAdd).size(), 1);

        // The route starts at the edited order's arrival, with the longitude before the latitude.
        QCOMPARE(server.requestsTo(kDriving).first().query.queryItemValue("start"),
                 QStringLiteral("127.108,37.367"));
        // The follow-up departs from where the edited order arrives, and its region, fare and
        // measured distance all belong to that direction.
        const QJsonObject b = server.requestsTo(kAdd).first().json().object();
        QCOMPARE(b.value("regi_d_address").toString(),
                 QStringLiteral("경기 성남시 분당구 정자동 1"));
        QCOMPARE(b.value("start_upperAddrName").toString(), QStringLiteral("경기"));
        QCOMPARE(b.value("regi_pay").toString(), QStringLiteral("41000"));
        QCOMPARE(b.value("distance").toString(), QStringLiteral("23"));
        QCOMPARE(b.value("regi_level").toString(), QStringLiteral("0"));
        // The edited order keeps 21 against the 23 of the way back, and its own fares against the
        // 41000 and 20000 fetched for the follow-up.
        QCOMPARE(editor->distance(), QStringLiteral("21"));
        QCOMPARE(editor->pay(), QStringLiteral("35000"));
        QCOMPARE(editor->payForDriver(), QStringLiteral("28000"));
        // Registered: the next opening shows no status or reservation chosen.
        QCOMPARE(editor->additionalLevel(), QStringLiteral("0"));
        QCOMPARE(editor->additionalScheduledDate(), QString());
    }

    // A refused follow-up says so over the dialog, which keeps the choices.
    void aRefusedFollowUpKeepsTheChoices() {
        openDeliveryForFollowUp();
        // A clear refusal: the answer is readable and says no. Unlike the unclear answers tested
        // below, it leaves the dialog open for another try.
        server.setReply(kAdd, 200, R"({"success":false})");
        const QDate today = QDate::currentDate();
        // With the clock fixed at 08:00, the 16:00 chosen below lies ahead at whatever hour the
        // test runs.
        editor->setClock([today] { return QDateTime(today, QTime(8, 0)); });
        editor->additionalTime.set(QStringLiteral("16:00"));
        editor->additionalScheduledDate.set(QStringLiteral("2030-01-01 13:00"));
        button(page, QStringLiteral("추가접수"))->click();
        auto* dialog = openDialog<FollowUpOrderDialog>(page);
        // Holds the answer, so the state of the dialog can be checked while the request is out.
        server.holdNext(kAdd);
        dialog->registerButton()->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        // The choices are not open to change while the answer is out: what is out is what was
        // chosen. The way out stays open (left, the page would say what came of it).
        const QStringList choices{QStringLiteral("followUpOperation"),
                                  QStringLiteral("followUpLevel"),
                                  QStringLiteral("followUpReservation")};
        QVERIFY(button(dialog, QStringLiteral("취소"))->isEnabled());
        for (const QString& name : choices)
            QVERIFY2(!child<QPushButton>(dialog, name)->isEnabled(), qPrintable(name));
        // After the refusal the choices and the register button are open again, with the time and
        // the reservation as they were set.
        server.releaseHeld(kAdd);
        QTRY_VERIFY(lastBar(dialog));
        QCOMPARE(lastBar(dialog)->title(), QStringLiteral("추가접수 실패"));
        QVERIFY(button(dialog, QStringLiteral("취소"))->isEnabled());
        for (const QString& name : choices)
            QVERIFY2(child<QPushButton>(dialog, name)->isEnabled(), qPrintable(name));
        QVERIFY(dialog->isVisible() && dialog->registerButton()->isEnabled());
        QCOMPARE(editor->additionalTime(), QStringLiteral("16:00"));
        QCOMPARE(dialog->reservationButton()->text(), QStringLiteral("2030-01-01 13:00"));
    }

    // A follow-up without a clear answer (unreadable, a gateway's failure, held past the
    // time-out) may have been registered: it is told on the page under 확인 필요 and stays until
    // read; the list is read again. Pressing "접수" for the same follow-up then asks first,
    // naming it: "취소" sends nothing, "다시 접수" sends it knowingly.
    void anUnclearFollowUpStaysToldAndASecondPressAsks_data() {
        // "unreadable" is a 200 whose body is not JSON, "502" an error with an empty body, and
        // "held" an answer kept back until the client's time-out has passed.
        QTest::addColumn<QString>("fault");
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("gateway 502") << "502";
        QTest::newRow("held past the time-out") << "held";
    }
    void anUnclearFollowUpStaysToldAndASecondPressAsks() {
        QFETCH(QString, fault);
        openDeliveryForFollowUp();
        // Runs on every way out, a failed check included, since QVERIFY returns from the function.
        // Without it the one-second time-out would stay set for the tests that follow.
        const auto restore = qScopeGuard([this] {
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QString());
            server.releaseHeld(kAdd);
        });
        if (fault == u"held") {
            // One second brings the time-out well inside the eight seconds allowed for the message
            // below. The reply held back is a success that the client does not get to see in time.
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1"));
            server.setReply(kAdd, 200, kSuccess);
            server.holdNext(kAdd);
        } else {
            server.setReply(kAdd, fault == u"502" ? 502 : 200,
                            fault == u"502" ? QByteArray() : QByteArray("<html>"));
        }
        // The question asked later has to name this follow-up, which is why its text is searched
        // for 15:00.
        editor->setFollowUpOperation(QDate::currentDate().addDays(2), QTime(15, 0));
        button(page, QStringLiteral("추가접수"))->click();
        QPointer<FollowUpOrderDialog> dialog = openDialog<FollowUpOrderDialog>(page);
        QVERIFY(dialog);
        const int fetches = int(server.requestsTo(kList).size());
        dialog->registerButton()->click();
        // Told on the page, as the dialog closes. The bar has to be a lasting one, and no failure
        // may be claimed, because the order may have been registered.
        const QPointer<InfoBar> told =
            waitForBarTitled(page, QStringLiteral("추가접수 확인 필요"), 8000);
        QVERIFY(told && told->isLasting());
        QVERIFY(!barTitled(page, QStringLiteral("추가접수 실패")));
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QTRY_COMPARE(server.requestsTo(kList).size(), fetches + 1);
        // An unclear answer does not lead to a second try by itself, which could register the trip
        // twice.
        QCOMPARE(server.requestsTo(kAdd).size(), 1);

        // The server would now accept the follow-up, so from here on only the answers to the
        // question decide whether it is sent.
        server.setReply(kAdd, 200, kSuccess);
        // "취소" has to come first: it leaves the follow-up unclear, so the second round is asked
        // the same question again.
        for (const QString& answer : {QStringLiteral("취소"), QStringLiteral("다시 접수")}) {
            button(page, QStringLiteral("추가접수"))->click();
            dialog = openDialog<FollowUpOrderDialog>(page);
            QVERIFY(dialog);
            dialog->registerButton()->click();
            ModalDialog* asked = nullptr;
            // The lookup sits inside the polled condition, so it is repeated until the question
            // exists and is visible, and asked then points to it.
            QTRY_VERIFY((asked = page->findChild<ModalDialog*>(
                             QStringLiteral("confirmRepeatedFollowUp"))) &&
                        asked->isVisible());
            const QString text = child<QLabel>(asked, QStringLiteral("dialogText"))->text();
            QVERIFY2(text.contains(QStringLiteral("15:00")) &&
                         text.contains(QStringLiteral("접수되었을 수 있습니다")),
                     qPrintable(text));
            // Pressing the button has sent nothing so far; the count stays at 1 while the question
            // is open.
            QCOMPARE(server.requestsTo(kAdd).size(), 1);
            button(asked, answer)->click();
            if (answer == u"취소") {
                QTRY_VERIFY(!asked->isVisible());
                QCOMPARE(server.requestsTo(kAdd).size(), 1);
                // Declining settles nothing about the first try, so its warning stays on the page.
                // The dialog is still open as well and is closed here for the next round.
                QVERIFY(told && told->isVisible());
                button(dialog, QStringLiteral("취소"))->click();
                QTRY_VERIFY(!dialog || !dialog->isVisible());
            }
        }
        // Two in all: the one whose answer was unclear and the one sent knowingly.
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 2);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

    // A follow-up whose answer was lost is told registered once the desk's list, read again,
    // shows a new order of its car, day, time and way back: the page says so, and the next press
    // asks nothing. An order of that way listed before it went is not it.
    void aLostFollowUpIsToldOnceTheListShowsIt_data() {
        QTest::addColumn<bool>("listedBefore");
        QTest::newRow("a new order") << false;
        QTest::newRow("an order listed before") << true;
    }
    void aLostFollowUpIsToldOnceTheListShowsIt() {
        QFETCH(bool, listedBefore);
        // ISO form, the same yyyy-MM-dd the list rows use for the day and at the head of the
        // reserved time.
        const QString day = QDate::currentDate().addDays(2).toString(Qt::ISODate);
        // The row the server would list for the follow-up: a new id, the day and time chosen
        // below, and the fixture order's addresses the other way round.
        const QJsonObject followUp =
            OrderFixtures::order({{"regi_id", 40},
                                  {"regi_type", "차량탁송"},
                                  {"regi_level", "0"},
                                  {"regi_date", day},
                                  {"regi_reserve_dt", QString(day + u" 15:00"_qs)},
                                  {"regi_d_address", "경기 성남시 분당구 정자동 1"},
                                  {"regi_a_address", "서울 강남구 역삼동 823"}});
        QList<QJsonObject> before{delivery(), designatedDrive()};
        // Listed from the start, the same row is an older order and proves nothing about the one
        // whose answer was lost.
        if (listedBefore)
            before << followUp;
        openPage(1, before);
        select(17);
        server.setReply(kDriving, 200, directionsReply("0", "23400"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        // The answer is lost to a gateway error, which leaves open whether the order was
        // registered.
        server.setReply(kAdd, 502, "");
        editor->setFollowUpOperation(QDate::currentDate().addDays(2), QTime(15, 0));
        button(page, QStringLiteral("추가접수"))->click();
        QPointer<FollowUpOrderDialog> dialog = openDialog<FollowUpOrderDialog>(page);
        QVERIFY(dialog);
        // The list read after the lost answer shows the follow-up.
        server.setReply(kList, 200, listReply({delivery(), designatedDrive(), followUp}));
        const int fetches = int(server.requestsTo(kList).size());
        dialog->registerButton()->click();
        const QPointer<InfoBar> unknown =
            waitForBarTitled(page, QStringLiteral("추가접수 확인 필요"), 8000);
        QVERIFY(unknown);
        // The list is read once after the lost answer. In the "listed before" case its size is 3
        // from the start, so the request count is what shows the read.
        QTRY_COMPARE(server.requestsTo(kList).size(), fetches + 1);
        // Waits until the follow-up has run its course. Looking for the bar any earlier, a missing
        // one would prove nothing.
        QTRY_VERIFY(!editor->isAddingFollowUp());
        QTRY_COMPARE(list->infoList.size(), 3);
        // Expected only for an order that is new in the list; one known before leaves the warning
        // as the last word.
        const QPointer<InfoBar> told = barTitled(page, QStringLiteral("추가접수 확인"));
        QCOMPARE(bool(told), !listedBefore);
        // Known, it is no longer said to be unknown.
        if (told)
            QTRY_VERIFY(!unknown || unknown->isLeaving());
        if (told)
            QCOMPARE(told->text(),
                     u"추가 운행("_qs + day +
                         u" 15:00, 경기 성남시 분당구 정자동 1 → 서울 강남구 역삼동 823): 응답을 "
                         u"받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 않아도 됩니다."_qs);

        server.setReply(kAdd, 200, kSuccess);
        button(page, QStringLiteral("추가접수"))->click();
        dialog = openDialog<FollowUpOrderDialog>(page);
        QVERIFY(dialog);
        dialog->registerButton()->click();
        // The follow-up is still unclear here, so the press asks first and declining leaves the
        // count at 1.
        if (listedBefore) {
            ModalDialog* asked = nullptr;
            QTRY_VERIFY((asked = page->findChild<ModalDialog*>(
                             QStringLiteral("confirmRepeatedFollowUp"))) &&
                        asked->isVisible());
            button(asked, QStringLiteral("취소"))->click();
            QTRY_VERIFY(!asked->isVisible());
            QCOMPARE(server.requestsTo(kAdd).size(), 1);
            return;
        }
        // The matter is settled, so the press goes straight through as a second registration.
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 2);
        QVERIFY(!page->findChild<ModalDialog*>(QStringLiteral("confirmRepeatedFollowUp")));
    }

    // A follow-up whose answer was lost and that the server carries out only after the desk's
    // read made at once: the first desk read after that which lists it says so, and the warning
    // goes with it.
    void aLostFollowUpLandedLaterIsToldByTheFirstReadThatListsIt() {
        const QString day = QDate::currentDate().addDays(2).toString(Qt::ISODate);
        // Built now but put into the list only later, so the first read after the lost answer does
        // not find it.
        const QJsonObject followUp =
            OrderFixtures::order({{"regi_id", 40},
                                  {"regi_type", "차량탁송"},
                                  {"regi_level", "0"},
                                  {"regi_date", day},
                                  {"regi_reserve_dt", QString(day + u" 15:00"_qs)},
                                  {"regi_d_address", "경기 성남시 분당구 정자동 1"},
                                  {"regi_a_address", "서울 강남구 역삼동 823"}});
        openDeliveryForFollowUp();
        server.setReply(kAdd, 502, "");
        editor->setFollowUpOperation(QDate::currentDate().addDays(2), QTime(15, 0));
        button(page, QStringLiteral("추가접수"))->click();
        QPointer<FollowUpOrderDialog> dialog = openDialog<FollowUpOrderDialog>(page);
        QVERIFY(dialog);
        // The checks below count from here: one read made at once after the lost answer, and a
        // second from the fetch button.
        const int fetches = int(server.requestsTo(kList).size());
        dialog->registerButton()->click();
        const QPointer<InfoBar> unknown =
            waitForBarTitled(page, QStringLiteral("추가접수 확인 필요"), 8000);
        QVERIFY(unknown);
        // The read made at once comes before the server carries it out.
        QTRY_COMPARE(server.requestsTo(kList).size(), fetches + 1);
        // The list must have finished loading and its handlers must have run, or the check below
        // could pass before the read was looked at.
        QTRY_VERIFY(!list->isLoading());
        QTest::qWait(20);
        // The follow-up still counts as possibly sent, so another press for the same key would be
        // asked about.
        QVERIFY(editor->followingUp.repeats(editor->followUpKey()));
        // Then it lands, and the next desk read lists it.
        server.setReply(kList, 200, listReply({delivery(), designatedDrive(), followUp}));
        child<QPushButton>(page, QStringLiteral("deskFetch"))->click();
        QTRY_COMPARE(server.requestsTo(kList).size(), fetches + 2);
        QTRY_COMPARE(list->infoList.size(), 3);
        // The second read has the row, so the page tells the outcome, the warning leaves, and the
        // key no longer counts as a repeat.
        QVERIFY(waitForBarTitled(page, QStringLiteral("추가접수 확인")));
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        QVERIFY(!editor->followingUp.repeats(editor->followUpKey()));
    }

    // "취소" is open while the follow-up waits: left while its way back is measured, nothing is
    // sent; left while it is out, the page says what came of it.
    void aFollowUpCanBeLeftWhileItWaits_data() {
        // "held" is the path whose answer is kept back, which decides at what stage the dialog is
        // left.
        QTest::addColumn<QString>("held");
        QTest::newRow("the way back") << kDriving;
        QTest::newRow("the registration") << kAdd;
    }
    void aFollowUpCanBeLeftWhileItWaits() {
        QFETCH(QString, held);
        openDeliveryForFollowUp();
        // If the registration goes out, its answer is unreadable, so the case ends with the 확인 필요
        // message.
        server.setReply(kAdd, 200, "<html>");
        server.holdNext(held);
        editor->setFollowUpOperation(QDate::currentDate().addDays(2), QTime(15, 0));
        button(page, QStringLiteral("추가접수"))->click();
        QPointer<FollowUpOrderDialog> dialog = openDialog<FollowUpOrderDialog>(page);
        QVERIFY(dialog);
        dialog->registerButton()->click();
        // Waits until the held request has arrived, so the dialog is left in the middle of that
        // very step.
        QTRY_COMPARE(server.requestsTo(held).size(), 1);
        QPushButton* cancel = button(dialog, QStringLiteral("취소"));
        QVERIFY(cancel->isEnabled());
        cancel->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // Released after the dialog is gone: the rest of the follow-up has to come to its end
        // without it.
        server.releaseHeld(held);
        QTRY_VERIFY(!editor->isAddingFollowUp());
        // The way back is measured before the registration is sent. Left at the first step, the
        // registration does not go out and there is nothing to warn about; left at the second, it
        // is already out and its outcome has to be told.
        if (held == kDriving) {
            QCOMPARE(server.requestsTo(kAdd).size(), 0);
            QVERIFY(!barTitled(page, QStringLiteral("추가접수 확인 필요")));
        } else {
            QVERIFY(waitForBarTitled(page, QStringLiteral("추가접수 확인 필요")));
            QCOMPARE(server.requestsTo(kAdd).size(), 1);
        }
    }

    // Only a car delivery has a follow-up: on another order, and without one, nothing opens and
    // the page says why.
    void followUpOnlyForADelivery() {
        // Nothing is selected yet, so the first press is the case without an order and the one
        // after select(18) the case with the wrong kind.
        openPage(1);
        button(page, QStringLiteral("추가접수"))->click();
        QVERIFY(!openDialog<FollowUpOrderDialog>(page));
        select(18);
        button(page, QStringLiteral("추가접수"))->click();
        QVERIFY(!openDialog<FollowUpOrderDialog>(page));
        QVERIFY(waitForBarTitled(page, QStringLiteral("추가접수")));
        // No registration may have gone out after either press.
        QCOMPARE(server.requestsTo(kAdd).size(), 0);
    }
};

DD_TEST(TestDeskEditing)
#include "tst_deskediting.moc"
