#include "CustomerFixtures.h"
#include "DeskPageSupport.h"
#include "NotificationFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "RegisterFixtures.h"
#include "ServerTestBase.h"
#include "SignedIn.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "controller/SearchAddressController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/view/CustomersPage3.h"
#include "customers/view/NewWindowForCustomer.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/RegisterActions.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "employees/view/AdministratorCommonWidgets.h"
#include "employees/view/AdministratorHiddenMenuPage5.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/EmployeesPage3.h"
#include "employees/view/FollowUpOrderDialog.h"
#include "employees/view/NewWindowAddInfo.h"
#include "employees/view/NotificationPanel.h"
#include "employees/view/OrderSaveDialogs.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "employees/view/RegisterDialogs.h"
#include "employees/view/SendMessageDialog.h"
#include "employees/view/StatementDownloadDialog.h"
#include "employees/view/TabPage4.h"
#include "orders/controller/DatePickerController.h"
#include "orders/controller/ImageController.h"
#include "orders/view/AdditionalInfoSection.h"
#include "orders/view/ColumnChooserDialog.h"
#include "orders/view/OrderListParts.h"
#include "orders/view/ScheduleFlyout.h"
#include "orders/view/TabPage3.h"
#include "platform/GridColumnLayout.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/LoginPage.h"
#include "view/ModalDialog.h"
#include "view/MonthPicker.h"
#include "view/NavigationPane.h"
#include "view/NoticeDialogs.h"
#include "view/RemotePicture.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QToolButton>

using namespace OrderPaths;

namespace keyboard {
const QByteArray kSaved = "{\"success\":true}";
const QString kFareAdd = QStringLiteral("/price/addRegionalPay");
const QString kSendSms = QStringLiteral("/sms/sendSMSMessage");
const QString kRemoveNotifications = QStringLiteral("/notification/removeNotification");
const QString kNotices = QStringLiteral("/notice/getNotice");
const QString kNoticeEdit = QStringLiteral("/notice/noticeEdit");
const QString kMakeRead = QStringLiteral("/notice/makeRead");
const QString kUpdatePassword = QStringLiteral("/auth/updatePassword");
const QString kNoticePost = QStringLiteral("/notice/addNotice");
const QString kDeleteOrders = QStringLiteral("/order/deleteRegiInfo");
const QString kDelays = QStringLiteral("/users/getLevelDelayTime");
const QString kDelaysSave = QStringLiteral("/users/saveLevelDelayTimes");

// Return, the keypad's Enter and Space: the keys that press a focused control.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
Key keyNamed(const QString& name) {
    if (name == QLatin1String("Enter"))
        return {Qt::Key_Return, Qt::NoModifier};
    if (name == QLatin1String("keypad Enter"))
        return {Qt::Key_Enter, Qt::KeypadModifier};
    if (name == QLatin1String("Escape"))
        return {Qt::Key_Escape, Qt::NoModifier};
    return {Qt::Key_Space, Qt::NoModifier};
}
const QStringList kPressKeys = {QStringLiteral("Enter"), QStringLiteral("keypad Enter"),
                                QStringLiteral("Space")};

QByteArray noticeJson(int id, int isRead, int writer = 7) {
    return QStringLiteral(
               R"({"id":%1,"notice_title":"공지 %1","notice_content":"내용 %1",)"
               R"("notice_writer":%3,"notice_created_date_time":"2024-02-10T23:30:00.000Z",)"
               R"("user_name":"김사무","post_type":0,"isRead":%2})")
        .arg(id)
        .arg(isRead)
        .arg(writer)
        .toUtf8();
}

// The driver map as the desk's tab speaks to it: what was posted to it.
class RecordingMap : public WebMessagePort {
public:
    QStringList posted;
    void load(const QUrl&) override {}
    void postWebMessage(const QString& json) override { posted << json; }
    bool isLoaded() const override { return true; }
};

// Used by keyboard alone: a key acts on the control that has the focus and on no other, a
// control out of sight takes no key, Tab leaves every grid, and the focus is where the next key
// is meant to go. Each table names the dialog or list, the focused control and the key, and
// checks what went to the server and what the dialog or page shows after.
class TestKeyboard : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> page;
    std::unique_ptr<UpdateInfoController> editor;
    std::unique_ptr<QObject> keep; // what a dialog works on, when the test made it
    std::unique_ptr<SearchAddressController> search;

    // Activates `window` and gives `control` the focus, as Tab would.
    static bool focusOn(QWidget* window, QWidget* control) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window) || !control)
            return false;
        control->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([control] { return control->hasFocus(); });
    }
    static void press(const Key& key) {
        QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
    }
    QStringList sentPaths() const {
        QStringList paths;
        for (const RecordedRequest& r : server.requests())
            paths << r.path;
        return paths;
    }

    void loadOrder() {
        editor = std::make_unique<UpdateInfoController>();
        editor->setSignedInUser(7, 0);
        editor->initData(GetInfo::fromJson(OrderFixtures::order()));
        QTRY_COMPARE(server.requestsTo(kAdditional).size(), 1);
    }
    OrderSaveRoad* startSave() {
        OrderSaveDesk desk;
        desk.reload = []() -> QCoro::Task<void> { co_return; };
        OrderSaveRoad* road = OrderSaveRoad::start(page.get(), *editor, desk);
        if (!QTest::qWaitFor([road] { return road->currentDialog()->isVisible(); }))
            qWarning() << "the question did not open";
        return road;
    }

    // The question dialog named by the row, open over the page and nothing sent yet.
    QDialog* openQuestion(const QString& name) {
        if (name == QStringLiteral("정보 수정")) {
            loadOrder();
            server.setReply(kUpdate, 200, kSaved);
            OrderSaveRoad* road = startSave();
            server.clearRequests();
            return road->currentDialog();
        }
        if (name == QStringLiteral("변경된 사항이 있습니다.")) {
            loadOrder();
            const QJsonObject conflict{
                {"success", false},
                {"infoData", OrderFixtures::serverCopy({{"regi_memo_for_office", "급함"}})}};
            server.setReply(kUpdate, 200, QJsonDocument(conflict).toJson(QJsonDocument::Compact));
            OrderSaveRoad* road = startSave();
            button(road->currentDialog(), QStringLiteral("수정"))->click();
            if (!QTest::qWaitFor([road] { return road->conflictDialog(); }))
                return nullptr;
            server.setReply(kUpdate, 200, kSaved);
            server.clearRequests();
            return road->conflictDialog();
        }
        if (name == QStringLiteral("정말로 삭제하시겠습니까?")) {
            AdministratorHiddenMenuPage5* deletion = shownDeletion();
            if (!deletion)
                return nullptr;
            Registry::instance().find<GetInfoListController>()->setRowChecked(6, true);
            child<QPushButton>(deletion, QStringLiteral("deleteOrders"))->click();
            return qobject_cast<QDialog*>(QApplication::activeModalWidget());
        }
        auto* fares = new GetRegionalPayController;
        keep.reset(fares);
        search = std::make_unique<SearchAddressController>();
        fares->startUpperAddrName.set(QStringLiteral("서울"));
        fares->endUpperAddrName.set(QStringLiteral("경기"));
        fares->price.set(QStringLiteral("45000"));
        auto* add = new RegionalFareAddDialog(*fares, *search, page.get());
        add->setAttribute(Qt::WA_DeleteOnClose);
        add->open();
        return add;
    }

    SendMessageDialog* openMessages() {
        auto* messages = new SendMessageController;
        keep.reset(messages);
        messages->regiId.set(QStringLiteral("42"));
        messages->driverNumber.set(QStringLiteral("01012345678"));
        messages->driverMessage.set(QStringLiteral("배정 문자"));
        // Every recipient has a number: a tick alone never makes a send refused.
        messages->requesterNumber.set(QStringLiteral("01022223333"));
        messages->departureNumber.set(QStringLiteral("01044445555"));
        messages->arriveNumber.set(QStringLiteral("01066667777"));
        auto* dialog = new SendMessageDialog(*messages, page.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return dialog;
    }

    // The ticks of "문자전송", in the order of its areas.
    static QList<bool> ticks(QWidget* dialog) {
        QList<bool> on;
        for (QCheckBox* tick : dialog->findChildren<QCheckBox*>(QStringLiteral("tick")))
            on << tick->isChecked();
        return on;
    }

    // The register page over the loaded register, shown; `c` is its controller. Null when the
    // register did not load.
    std::unique_ptr<EmployeesPage3> shownRegister(AddNewCompanyController*& c) {
        CompanyInfoController* directory = nullptr;
        if (!RegisterFixtures::registerLoaded(server, c, directory))
            return nullptr;
        Registry::instance().put<SearchAddressController>();
        auto registerPage = std::make_unique<EmployeesPage3>();
        registerPage->resize(1500, 800);
        registerPage->show();
        return registerPage;
    }

    // The desk with `orders` listed (the fixture order by default), shown and its window active;
    // null when the list did not come.
    EmployeesPage1* openDesk(DeskPage& desk, QList<QJsonObject> orders = {}) {
        if (orders.isEmpty())
            orders = {OrderFixtures::order({{"regi_id", 17}}),
                      OrderFixtures::order({{"regi_id", 18}, {"regi_type", "대리운전"}})};
        QJsonArray rows;
        for (const QJsonObject& o : orders)
            rows.append(o);
        server.setReply(kList, 200,
                        QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
                            .toJson(QJsonDocument::Compact));
        signInForTest(0, 1);
        const qsizetype count = orders.size();
        if (!desk.open(
                7, [count](const GetInfoListController& l) { return l.infoList.size() == count; }))
            return nullptr;
        EmployeesPage1* desktop = desk.page.get();
        if (!QTest::qWaitFor([desktop] { return desktop->grid()->model()->rowCount() > 0; }))
            return nullptr;
        desktop->activateWindow();
        if (!QTest::qWaitForWindowActive(desktop))
            return nullptr;
        return desktop;
    }
    // The texts of a widget's boxes, by their object names.
    static QStringList boxTexts(QWidget* root) {
        QStringList texts;
        for (QLineEdit* box : root->findChildren<QLineEdit*>())
            texts << box->objectName() + QLatin1Char('=') + box->text();
        for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>())
            texts << box->objectName() + QLatin1Char('=') + box->toPlainText();
        return texts;
    }

    // "내역삭제" over the page with the orders 7, 6 and 5 listed, top to bottom. Null when they
    // did not load.
    AdministratorHiddenMenuPage5* shownDeletion() {
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        QJsonArray rows;
        for (const int id : {7, 6, 5})
            rows.append(OrderFixtures::order({{"regi_id", id}}));
        server.setReply(kList, 200, OrderFixtures::listReply(rows));
        server.setReply(kDeleteOrders, 200, R"({"status":"success"})");
        auto* deletion = new AdministratorHiddenMenuPage5(page.get());
        deletion->resize(page->size());
        deletion->show();
        child<QPushButton>(deletion, QStringLiteral("deletionFetch"))->click();
        if (!QTest::qWaitFor([deletion] { return deletion->grid()->model()->rowCount() == 3; }))
            return nullptr;
        server.clearRequests();
        return deletion;
    }
    static QList<int> ticked() {
        QList<int> ids = Registry::instance().find<GetInfoListController>()->checkedRegiIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The notice board of an office user over the page, with the manual, notice 1 (the
    // reader's own) and notice 2 (unread).
    std::unique_ptr<DashBoardPage> shownBoard() {
        server.setReply(kNotices, 200,
                        "{\"success\":true,\"infoData\":[" + noticeJson(1, 1) + "," +
                            noticeJson(2, 0) + "]}");
        server.setReply(kMakeRead, 200, kSaved);
        signInForTest(0, 1);
        auto board = std::make_unique<DashBoardPage>(page.get());
        board->resize(page->size());
        board->show();
        if (!QTest::qWaitFor([&board] { return board->rows().size() == 3; }))
            return nullptr;
        return board;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        Registry::instance().clear();
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        server.setReply(kAdditional, 500, QByteArray());
        server.setReply(kFareAdd, 200, kSaved);
        server.setReply(kSendSms, 200, kSaved);
        page = std::make_unique<QWidget>();
        page->resize(1200, 800);
        page->show();
    }
    void cleanup() {
        deleteDialogs();
        page.reset();
        editor.reset();
        keep.reset();
        search.reset();
        Registry::instance().clear();
    }

    // Enter, the keypad's Enter and Space press the focused button and no other: "취소" leaves,
    // the action acts, and saving over a colleague's change is never chosen by Enter.
    void aKeyPressesOnlyTheFocusedButton_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("open");
        for (const QString& key : kPressKeys) {
            QTest::addRow("desk save question: 취소, %s", qPrintable(key))
                << "정보 수정"
                << "취소" << key << QStringList{} << false;
            QTest::addRow("regional fare: 취소, %s", qPrintable(key))
                << "구간요금 추가설정"
                << "취소" << key << QStringList{} << false;
            QTest::addRow("conflict: 확인 takes the server's order, %s", qPrintable(key))
                << "변경된 사항이 있습니다."
                << "확인" << key << QStringList{} << false;
        }
        // Deleting is for good: the question opens on its way out.
        for (const QString& key : kPressKeys)
            QTest::addRow("deletion: as opened, %s", qPrintable(key))
                << "정말로 삭제하시겠습니까?" << QString() << key << QStringList{} << false;
        QTest::newRow("deletion: 삭제, Space")
            << "정말로 삭제하시겠습니까?"
            << "삭제"
            << "Space" << QStringList{kDeleteOrders, kList} << false;
        QTest::newRow("desk save question: 수정, Enter")
            << "정보 수정"
            << "수정"
            << "Enter" << QStringList{kUpdate} << false;
        // On its own the dialog stays for the next fare (the fare page closes it).
        QTest::newRow("regional fare: 저장, keypad Enter")
            << "구간요금 추가설정"
            << "저장"
            << "keypad Enter" << QStringList{kFareAdd} << true;
        // As it opens: an Enter typed for the question before chooses nothing.
        for (const QString& key : kPressKeys)
            QTest::addRow("conflict: as opened, %s", qPrintable(key))
                << "변경된 사항이 있습니다." << QString() << key << QStringList{} << true;
        // Escape leaves a question as its way out does, but never takes the server's order over
        // what was typed.
        QTest::newRow("desk save question: Escape as opened")
            << "정보 수정" << QString() << "Escape" << QStringList{} << false;
        QTest::newRow("conflict: Escape as opened")
            << "변경된 사항이 있습니다." << QString() << "Escape" << QStringList{} << true;
        QTest::newRow("conflict: 무시하고 저장 takes no Enter") << "변경된 사항이 있습니다."
                                                                << "무시하고 저장"
                                                                << "Enter" << QStringList{} << true;
        QTest::newRow("conflict: 무시하고 저장 takes no keypad Enter")
            << "변경된 사항이 있습니다."
            << "무시하고 저장"
            << "keypad Enter" << QStringList{} << true;
        QTest::newRow("conflict: 무시하고 저장 by Space is its press")
            << "변경된 사항이 있습니다."
            << "무시하고 저장"
            << "Space" << QStringList{kUpdate} << false;
    }
    void aKeyPressesOnlyTheFocusedButton() {
        QFETCH(QString, dialog);
        QFETCH(QString, focused);
        QFETCH(QString, key);
        QFETCH(QStringList, sent);
        QFETCH(bool, open);
        QPointer<QDialog> shown = openQuestion(dialog);
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        if (focused.isEmpty()) {
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QTRY_VERIFY(shown->isAncestorOf(QApplication::focusWidget()));
        } else {
            QVERIFY(focusOn(shown, button(shown, focused)));
        }
        press(keyNamed(key));
        if (!sent.isEmpty())
            QTRY_COMPARE(sentPaths().size(), sent.size());
        QTRY_COMPARE(shown && shown->isVisible(), open);
        QTest::qWait(50);
        QCOMPARE(sentPaths(), sent);
    }

    // "문자전송" opens on its first box; a key on a tick, a number or a message box sends nothing
    // and changes no other tick; Tab leaves a message box, which keeps its text.
    void textMessagesSendOnlyFromTheirButton_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<bool>>("ticked");
        const QList<bool> asOpened{false, true, false, false};
        for (const QString& key : {QStringLiteral("Enter"), QStringLiteral("keypad Enter")}) {
            for (int i = 0; i < 4; ++i)
                QTest::addRow("tick %d, %s", i, qPrintable(key)) << "tick" << i << key << asOpened;
            QTest::addRow("number, %s", qPrintable(key)) << "number" << 1 << key << asOpened;
        }
        QTest::newRow("tick by Space")
            << "tick" << 2 << "Space" << QList<bool>{false, true, true, false};
    }
    void textMessagesSendOnlyFromTheirButton() {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QList<bool>, ticked);
        QPointer<SendMessageDialog> dialog = openMessages();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget(),
                 dialog->findChildren<QLineEdit*>(QStringLiteral("number")).first());
        const QList<QWidget*> boxes = dialog->findChildren<QWidget*>(box);
        QVERIFY(boxes.size() > index);
        QVERIFY(focusOn(dialog, boxes.at(index)));
        press(keyNamed(key));
        QTest::qWait(50);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(sentPaths(), QStringList{});
        QCOMPARE(ticks(dialog), ticked);
        // "전송하기" still sends, by its key.
        QVERIFY(focusOn(dialog, dialog->sendButton()));
        press(keyNamed(QStringLiteral("Enter")));
        QTRY_COMPARE(sentPaths(), QStringList(kSendSms));
    }

    void tabLeavesTheMessageBoxes() {
        QPointer<SendMessageDialog> dialog = openMessages();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const QList<QPlainTextEdit*> texts =
            dialog->findChildren<QPlainTextEdit*>(QStringLiteral("message"));
        QCOMPARE(texts.size(), 4);
        for (QPlainTextEdit* text : texts) {
            const QString before = text->toPlainText();
            QVERIFY(focusOn(dialog, text));
            press({Qt::Key_Tab, Qt::NoModifier});
            QVERIFY(!text->hasFocus());
            QCOMPARE(text->toPlainText(), before);
        }
    }

    // A dialog with boxes to fill opens on its first one (or its first choice), never on a
    // button that the first Enter would press.
    void formDialogsOpenOnTheirFirstBox_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("신규 지점 추가") << "신규 지점 추가";
        QTest::newRow("신규 유저 추가") << "신규 유저 추가";
        QTest::newRow("추가접수") << "추가접수";
        QTest::newRow("구간요금 추가설정") << "구간요금 추가설정";
        // Its first field is the month, on the marked one: not the year's arrow before it.
        QTest::newRow("청구내역 저장") << "청구내역 저장";
    }
    void formDialogsOpenOnTheirFirstBox() {
        QFETCH(QString, dialog);
        QPointer<QDialog> shown;
        std::unique_ptr<EmployeesPage3> registerPage;
        if (dialog == QStringLiteral("추가접수")) {
            loadOrder();
            shown = new FollowUpOrderDialog(*editor, nullptr, {}, page.get());
            shown->open();
        } else if (dialog == QStringLiteral("구간요금 추가설정")) {
            shown = openQuestion(dialog);
        } else if (dialog == QStringLiteral("청구내역 저장")) {
            GetInfoListController* list = Registry::instance().put<GetInfoListController>();
            shown = new StatementDownloadDialog(
                *list, [] { return QString(); }, page.get());
            shown->open();
        } else {
            AddNewCompanyController* c = nullptr;
            registerPage = shownRegister(c);
            QVERIFY(registerPage);
            shown = dialog.endsWith(QStringLiteral("지점 추가"))
                        ? RegisterDialogs::showAddNewBranchDialog(registerPage.get(),
                                                                  registerPage->fields())
                        : RegisterDialogs::showAddNewUserDialog(registerPage.get(),
                                                                registerPage->fields());
        }
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        // The control that takes the keys once the dialog is the active window.
        QWidget* focused = shown->focusWidget();
        QVERIFY(focused);
        QVERIFY(shown->isAncestorOf(focused));
        if (dialog == QStringLiteral("청구내역 저장")) {
            // A button, so it must show that it has the keys: Enter presses it.
            auto* picker = shown->findChild<MonthPicker*>();
            QVERIFY(picker);
            QCOMPARE(focused, picker->monthButton(QDate::currentDate().month()));
            QVERIFY(QTest::qWaitForWindowActive(shown));
            const QImage opened = focused->grab().toImage();
            press({Qt::Key_Tab, Qt::NoModifier});
            QTRY_VERIFY(!focused->hasFocus());
            QVERIFY2(focused->grab().toImage() != opened,
                     "the month opens with no mark of the keys");
            deleteDialogs();
            return;
        }
        QVERIFY2(!qobject_cast<QPushButton*>(focused) ||
                     focused->objectName() == QLatin1String("followUpOperation"),
                 focused->metaObject()->className());
        // The first box of the dialog: nothing that takes the keys comes before it.
        for (QWidget* w = focused->previousInFocusChain(); w != shown.data();
             w = w->previousInFocusChain())
            QVERIFY(!shown->isAncestorOf(w) || !w->isVisible() ||
                    qobject_cast<QAbstractButton*>(w) || !(w->focusPolicy() & Qt::TabFocus));
        deleteDialogs();
    }

    // Closed, the panel's buttons are out of sight and take neither the focus nor a key; open,
    // they do; closing it with the focus on one gives the keys back to the bell.
    void theNotificationPanelTakesKeysOnlyWhenOpen() {
        Registry::instance().put<UpdateInfoController>();
        Registry::instance().put<GetInfoListController>();
        // The desk as it is built: its box and the panel, then shown.
        page->hide();
        auto* before = new QLineEdit(page.get());
        before->move(10, 10);
        auto* panel = new NotificationPanel(page.get(), 5);
        page->show();
        server.setReply(NotificationFixtures::kFetch, 200,
                        NotificationFixtures::assignmentRequests({1, 2, 3}));
        server.setReply(kRemoveNotifications, 200, kSaved);
        auto* notifications = findController<DesktopNotificationController>();
        await(notifications->fetchNotifications());
        server.clearRequests();
        QVERIFY(focusOn(page.get(), before));
        // A walk round the page by Tab, both ways, never stops in the closed panel.
        for (const bool forward : {true, false}) {
            for (int step = 0; step < 12; ++step) {
                press({forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier});
                QVERIFY2(!panel->panel()->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(QApplication::focusWidget()->objectName()));
            }
        }
        QPushButton* clearAll = button(panel->panel(), QStringLiteral("모두지우기"));
        QVERIFY(clearAll);
        QVERIFY(!clearAll->isVisible());

        notifications->isPanelOpen.set(true);
        QTRY_VERIFY(clearAll->isVisible());
        QVERIFY(focusOn(page.get(), clearAll));
        notifications->isPanelOpen.set(false);
        QTRY_VERIFY(!clearAll->isVisible());
        QCOMPARE(QApplication::focusWidget(), panel->button());
        press({Qt::Key_Space, Qt::NoModifier});
        QTRY_VERIFY(notifications->isPanelOpen());
        QTest::qWait(50);
        QCOMPARE(sentPaths(), QStringList{});
    }

    // On every list of the register the highlighted row is the chosen one: the arrows choose,
    // and Space or Enter choose the row the focus is on.
    void theRegisterChoosesTheHighlightedRow_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("row"); // the row highlighted and chosen after the key
        for (const QString& grid : {QStringLiteral("companyGrid"), QStringLiteral("branchGrid"),
                                    QStringLiteral("userGrid")}) {
            QTest::addRow("%s: Down", qPrintable(grid)) << grid << "Down" << 1;
            // Tab frames the first row without choosing it: Down chooses that row.
            QTest::addRow("%s: Down after Tab", qPrintable(grid)) << grid << "Tab, Down" << 0;
            QTest::addRow("%s: Up", qPrintable(grid)) << grid << "Up" << 0;
            for (const QString& key : kPressKeys)
                QTest::addRow("%s: %s", qPrintable(grid), qPrintable(key)) << grid << key << 0;
        }
    }
    void theRegisterChoosesTheHighlightedRow() {
        QFETCH(QString, grid);
        QFETCH(QString, key);
        QFETCH(int, row);
        AddNewCompanyController* c = nullptr;
        const std::unique_ptr<EmployeesPage3> page3 = shownRegister(c);
        QVERIFY(page3);
        EmployeesPage3& registerPage = *page3;
        // The lists under a company show once it is chosen.
        if (grid != QLatin1String("companyGrid")) {
            QVERIFY(clickRow(registerPage.companyGrid(), QStringLiteral("한빛렌터카")));
            QTRY_VERIFY(!cells(registerPage.branchGrid()).isEmpty());
        }
        auto* view = child<GridView>(&registerPage, grid);
        QTRY_VERIFY(view->model()->rowCount() >= 2);
        // Down starts from the first row chosen, Up from the second; Space and Enter from a row
        // the focus is on but that nobody chose yet.
        if (key == QLatin1String("Down") || key == QLatin1String("Up"))
            QVERIFY(clickRow(view, cells(view).at(key == QLatin1String("Down") ? 0 : 1)));
        if (key == QLatin1String("Tab, Down"))
            view->selectionModel()->clear();
        QVERIFY(focusOn(&registerPage, view));
        if (key == QLatin1String("Tab, Down")) {
            press({Qt::Key_Down, Qt::NoModifier});
        } else if (key == QLatin1String("Down") || key == QLatin1String("Up")) {
            press({key == QLatin1String("Down") ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier});
        } else {
            view->selectionModel()->clearSelection();
            view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                    QItemSelectionModel::NoUpdate);
            press(keyNamed(key));
        }
        QCOMPARE(view->currentIndex().row(), row);
        QTRY_VERIFY(view->selectionModel()->isRowSelected(row));
        const QString highlighted = cells(view).at(row);
        const QString shown = grid == QLatin1String("companyGrid")  ? c->companyName()
                              : grid == QLatin1String("branchGrid") ? c->branchName()
                                                                    : c->userName();
        QVERIFY2(!shown.isEmpty() && highlighted.contains(shown),
                 qPrintable(highlighted + QStringLiteral(" / ") + shown));
    }

    // Tab, Shift+Tab and Ctrl+Tab leave a grid for the control after or before it; the arrows
    // move within it.
    void tabLeavesEveryGrid_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const QString& grid : {QStringLiteral("companyGrid"), QStringLiteral("branchGrid"),
                                    QStringLiteral("userGrid")}) {
            QTest::addRow("%s: Tab", qPrintable(grid)) << grid << int(Qt::Key_Tab) << 0;
            QTest::addRow("%s: Shift+Tab", qPrintable(grid))
                << grid << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
            QTest::addRow("%s: Ctrl+Tab", qPrintable(grid))
                << grid << int(Qt::Key_Tab) << int(Qt::ControlModifier);
            QTest::addRow("%s: Ctrl+Shift+Tab", qPrintable(grid))
                << grid << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
        }
    }
    void tabLeavesEveryGrid() {
        QFETCH(QString, grid);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        AddNewCompanyController* c = nullptr;
        const std::unique_ptr<EmployeesPage3> page3 = shownRegister(c);
        QVERIFY(page3);
        EmployeesPage3& registerPage = *page3;
        QVERIFY(clickRow(registerPage.companyGrid(), QStringLiteral("한빛렌터카")));
        QTRY_VERIFY(!cells(registerPage.branchGrid()).isEmpty());
        auto* view = child<GridView>(&registerPage, grid);
        QVERIFY(focusOn(&registerPage, view));
        const QModelIndex current = view->currentIndex();
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(QApplication::focusWidget());
        QVERIFY2(QApplication::focusWidget() != view,
                 qPrintable(QStringLiteral("still in the grid at %1,%2")
                                .arg(view->currentIndex().row())
                                .arg(view->currentIndex().column())));
        QCOMPARE(view->currentIndex(), current);
        const bool back = key == Qt::Key_Backtab;
        QWidget* expected = back ? view->previousInFocusChain() : view->nextInFocusChain();
        while (!expected->isVisible() || !expected->isEnabled() ||
               !(expected->focusPolicy() & Qt::TabFocus) || expected->focusProxy())
            expected = back ? expected->previousInFocusChain() : expected->nextInFocusChain();
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    // Open, the notification panel lies over the desk's pane: the Tab order runs round the bell
    // and the panel, both ways, and what the panel covers takes neither the focus nor a key.
    void theOpenNotificationPanelHoldsTheTabOrder() {
        server.setReply(NotificationFixtures::kFetch, 200,
                        NotificationFixtures::assignmentRequests({1, 2, 3}));
        DeskPage desk;
        EmployeesPage1* desktop = openDesk(desk);
        QVERIFY(desktop);
        desktop->grid()->selectRow(0);
        QTRY_VERIFY(desktop->detailPane()->isVisible());
        await(findController<DesktopNotificationController>()->fetchNotifications());
        auto* bell = child<QToolButton>(desktop, QStringLiteral("notificationButton"));
        auto* panel = child<QWidget>(desktop, QStringLiteral("notificationPanel"));
        QVERIFY(focusOn(desktop, bell));
        press({Qt::Key_Space, Qt::NoModifier});
        QTRY_VERIFY(panel->isVisible());
        QTRY_VERIFY(!panel->findChildren<QWidget*>(QStringLiteral("removeNotification")).isEmpty());
        const QStringList typed = boxTexts(desktop->detailPane());
        server.clearRequests();
        QSet<QWidget*> visited;
        for (const bool forward : {true, false}) {
            for (int step = 0; step < 20; ++step) {
                press({forward ? Qt::Key_Tab : Qt::Key_Backtab,
                       forward ? Qt::NoModifier : Qt::ShiftModifier});
                QWidget* focused = QApplication::focusWidget();
                QVERIFY2(focused == bell || panel->isAncestorOf(focused),
                         qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
                QVERIFY(focused->isVisible());
                visited << focused;
            }
        }
        // The panel's own controls are all reached: its cards' buttons and its header's.
        QVERIFY(visited.contains(bell));
        QVERIFY(visited.contains(child<QPushButton>(panel, QStringLiteral("clearAll"))));
        QVERIFY(visited.contains(child<QToolButton>(panel, QStringLiteral("toggleRemoved"))));
        for (QWidget* remove : panel->findChildren<QWidget*>(QStringLiteral("removeNotification")))
            if (remove->isVisible())
                QVERIFY(visited.contains(remove));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("QQ"));
        QCOMPARE(boxTexts(desktop->detailPane()), typed);
        QCOMPARE(sentPaths(), QStringList{});
    }

    // A dialog closed by a key gives the keys back to the window under it, on the control that
    // opened it: the save road's question and the conflict dialog over it.
    void theKeysComeBackAfterADialog_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("desk save question: 취소") << "정보 수정"
                                                  << "취소";
        QTest::newRow("desk save question: 수정") << "정보 수정"
                                                  << "수정";
        QTest::newRow("conflict: 확인") << "변경된 사항이 있습니다."
                                        << "확인";
        QTest::newRow("conflict: 무시하고 저장") << "변경된 사항이 있습니다."
                                                 << "무시하고 저장";
    }
    void theKeysComeBackAfterADialog() {
        QFETCH(QString, dialog);
        QFETCH(QString, pressed);
        auto* opener = new QPushButton(QStringLiteral("수정"), page.get());
        opener->show();
        QVERIFY(focusOn(page.get(), opener));
        QPointer<QDialog> shown = openQuestion(dialog);
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        QVERIFY(focusOn(shown, button(shown, pressed)));
        press(keyNamed(QStringLiteral("Space")));
        QTRY_VERIFY(!shown || !shown->isVisible());
        const auto dialogsShown = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.cbegin(), windows.cend(), [](QWidget* w) {
                return qobject_cast<QDialog*>(w) && w->isVisible();
            });
        };
        QTRY_VERIFY(!dialogsShown());
        QTRY_COMPARE(QApplication::activeWindow(), page.get());
        QTRY_COMPARE(QApplication::focusWidget(), opener);
    }

    // The sign-in page opens on the box to type into, and after a password change on an empty
    // password box: the new password alone is sent.
    void theSignInPageTakesTheKeysWhereTheyBelong_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("focused");
        QTest::newRow("first start") << ""
                                     << "phoneBox";
        QTest::newRow("number remembered") << "remembered"
                                           << "passwordBox";
        QTest::newRow("after a password change") << "password changed"
                                                 << "passwordBox";
    }
    void theSignInPageTakesTheKeysWhereTheyBelong() {
        QFETCH(QString, start);
        QFETCH(QString, focused);
        QSettings().remove(LoginController::kPhoneNumberKey);
        if (start == QLatin1String("remembered"))
            QSettings().setValue(LoginController::kPhoneNumberKey, QStringLiteral("010-1234-5678"));
        auto* login = Registry::instance().put<LoginController>(true);
        LoginPage signIn(*login);
        signIn.resize(1366, 720);
        signIn.show();
        signIn.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&signIn));
        if (start == QLatin1String("password changed")) {
            server.setReply(kUpdatePassword, 200, R"({"success":true,"message":"ok"})");
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01012345678"));
            QVERIFY(focusOn(&signIn, child<QLineEdit>(&signIn, QStringLiteral("passwordBox"))));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0000"));
            QVERIFY(focusOn(&signIn, button(&signIn, QStringLiteral("비밀번호 변경"))));
            press(keyNamed(QStringLiteral("Space")));
            auto* change = signIn.findChild<ModalDialog*>();
            QVERIFY(change);
            QVERIFY(QTest::qWaitForWindowActive(change));
            login->changePhoneBox.set(QStringLiteral("010-1234-5678"));
            login->isRequested = true;
            login->isVerified = true;
            login->verifiedNumber = QStringLiteral("01012345678");
            login->newPasswordBox.set(QStringLiteral("newpass12!"));
            login->confirmPasswordBox.set(QStringLiteral("newpass12!"));
            QPointer<ModalDialog> guard(change);
            QVERIFY(focusOn(change, button(change, QStringLiteral("변경"))));
            press(keyNamed(QStringLiteral("Enter")));
            QTRY_VERIFY(!guard);
            QTRY_COMPARE(QApplication::activeWindow(), &signIn);
        }
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        if (start == QLatin1String("password changed")) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("newpass12!"));
            QCOMPARE(login->passwordBox(), QStringLiteral("newpass12!"));
        }
    }

    // A date picker opened by Space has the keys on its chosen day: the arrows and Page Down
    // move from it and Enter picks; the reservation flyout takes the day as it moves.
    void aDatePickerTakesTheKeysAsItOpens_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("picked");
        for (const QString& picker : {QStringLiteral("date"), QStringLiteral("reservation")}) {
            QTest::addRow("%s: Right", qPrintable(picker))
                << picker << int(Qt::Key_Right) << "2031-12-18";
            QTest::addRow("%s: Down", qPrintable(picker))
                << picker << int(Qt::Key_Down) << "2031-12-24";
            QTest::addRow("%s: Page Down", qPrintable(picker))
                << picker << int(Qt::Key_PageDown) << "2032-01-17";
        }
        QTest::newRow("date: Enter") << "date" << 0 << "2031-12-17";
    }
    void aDatePickerTakesTheKeysAsItOpens() {
        QFETCH(QString, picker);
        QFETCH(int, key);
        QFETCH(QString, picked);
        Rx<QString> date(QStringLiteral("2031-12-17"));
        Rx<QDateTime> moment(QDateTime(QDate(2031, 12, 17), QTime(9, 0)));
        auto* flyout = new FlyoutController(page.get());
        QPushButton* opener = nullptr;
        if (picker == QLatin1String("date")) {
            opener = buildDateSelector(flyout, date, QStringLiteral("regi"), page.get());
        } else {
            opener = new QPushButton(QStringLiteral("접수요청예약"), page.get());
            connect(opener, &QPushButton::clicked, flyout, [flyout, opener, &moment, &date] {
                const ScheduleFlyout::Spec spec =
                    ScheduleFlyout::reservationSpec(date, moment, [flyout] { flyout->close(); });
                flyout->showFlyout(opener, ScheduleFlyout::content(moment, spec));
            });
        }
        opener->show();
        QVERIFY(focusOn(page.get(), opener));
        press(keyNamed(QStringLiteral("Space")));
        QTRY_VERIFY(flyout->isOpen());
        auto* calendar = flyout->flyout()->findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        QTRY_VERIFY2(calendar->isAncestorOf(QApplication::focusWidget()),
                     QApplication::focusWidget()
                         ? QApplication::focusWidget()->metaObject()->className()
                         : "nothing");
        if (key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        if (picker == QLatin1String("date")) {
            press(keyNamed(QStringLiteral("Enter")));
            QCOMPARE(date(), picked);
            QTRY_VERIFY(!flyout->isOpen());
        } else {
            QCOMPARE(moment().date().toString(Qt::ISODate), picked);
        }
        flyout->close();
    }

    // The password change's code row is greyed and off until a code is asked for: Tab goes from
    // the number's button past it, and reaches it once the code is on its way.
    void theGreyedCodeRowTakesNoTabStop() {
        auto* login = Registry::instance().put<LoginController>(true);
        QPointer<ModalDialog> change = Dialogs::changePasswordDialog(page.get());
        QVERIFY(change);
        QVERIFY(QTest::qWaitForWindowActive(change));
        auto* code = child<QLineEdit>(change, QStringLiteral("codeBox"));
        auto* confirm = child<QPushButton>(change, QStringLiteral("confirmCodeButton"));
        auto* phone = child<QLineEdit>(change, QStringLiteral("changePhoneBox"));
        // The stops after the number box, or none when it took no focus.
        const auto stops = [&] {
            QList<QWidget*> reached;
            if (!focusOn(change, phone))
                return reached;
            for (int step = 0; step < 6; ++step) {
                press({Qt::Key_Tab, Qt::NoModifier});
                reached << QApplication::focusWidget();
            }
            return reached;
        };
        QList<QWidget*> reached = stops();
        QCOMPARE(reached.size(), 6);
        QVERIFY(!reached.contains(code));
        QVERIFY(!reached.contains(confirm));
        login->isRequested = true;
        reached = stops();
        QCOMPARE(reached.mid(1, 2), (QList<QWidget*>{code, confirm}));
    }

    // The car photos by keyboard: each takes the focus, the arrows step through them as they
    // lie (two to a row) and Enter opens the one with the focus.
    void thePhotosStepAndOpenByKeyboard() {
        Registry::instance().lazyPut<ImageController>();
        server.setReply(QStringLiteral("/image/getImage"), 200,
                        QStringLiteral(R"({"success":true,"infoData":[{"image_url":"%1/p/1.png"},)"
                                       R"({"image_url":"%1/p/2.png"},{"image_url":"%1/p/3.png"}]})")
                            .arg(server.baseUrl())
                            .toUtf8());
        auto* tab = new TabPage3(QStringLiteral("7"), page.get());
        tab->resize(650, 600);
        tab->show();
        QTRY_COMPARE(tab->findChildren<RemotePicture*>().size(), 3);
        const QList<RemotePicture*> photos = tab->findChildren<RemotePicture*>();
        QVERIFY(focusOn(page.get(), photos.at(0)));
        press({Qt::Key_Right, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), photos.at(1));
        press({Qt::Key_Left, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), photos.at(0));
        press({Qt::Key_Down, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), photos.at(2));
        press({Qt::Key_Down, Qt::NoModifier}); // no row under it
        QCOMPARE(QApplication::focusWidget(), photos.at(2));
        press(keyNamed(QStringLiteral("Enter")));
        auto* viewer = tab->findChild<QDialog*>(QStringLiteral("photoDialog"));
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->isVisible());
        auto* shown = viewer->findChild<RemotePicture*>();
        QVERIFY(shown);
        QCOMPARE(shown->url().path(), QStringLiteral("/p/3.png"));
    }

    // In the desk's pane Tab runs down it: from the tab strip into the tab's fields, and "수정"
    // only after them.
    void theDeskPaneRunsDownTheTabOrder() {
        DeskPage desk;
        EmployeesPage1* desktop = openDesk(desk);
        QVERIFY(desktop);
        desktop->grid()->selectRow(0);
        QTRY_VERIFY(desktop->detailPane()->isVisible());
        DeskDetailPane* pane = desktop->detailPane();
        QVERIFY(focusOn(desktop, pane->closeButton()));
        press({Qt::Key_Tab, Qt::NoModifier});
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(pane->currentTab()->isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
        QVERIFY(focusOn(desktop, child<QPushButton>(pane, QStringLiteral("detailSave"))));
        press({Qt::Key_Backtab, Qt::ShiftModifier});
        focused = QApplication::focusWidget();
        QVERIFY2(pane->currentTab()->isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
    }

    // The edit tab's stops run as the eye reads it: down the tab, and along each row left to
    // right, a row's box before its buttons; the address buttons come before the memos below.
    void theDeskEditTabRunsTopToBottom_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("changedTo"); // the 운행구분 chosen once the pane is open
        QTest::newRow("stopovers") << QStringLiteral("대리운전") << QString();
        QTest::newRow("two ends") << QStringLiteral("차량탁송") << QString();
        QTest::newRow("stopovers, then two ends")
            << QStringLiteral("대리운전") << QStringLiteral("차량탁송");
        QTest::newRow("two ends, then stopovers")
            << QStringLiteral("차량탁송") << QStringLiteral("대리운전");
    }
    void theDeskEditTabRunsTopToBottom() {
        QFETCH(QString, type);
        QFETCH(QString, changedTo);
        DeskPage desk;
        // A waiting order, whose addresses may still be changed.
        server.setReply(kAdditional, 200, R"({"success":false})");
        EmployeesPage1* desktop = openDesk(
            desk,
            {OrderFixtures::order(
                {{"regi_id", 17}, {"regi_type", type}, {"regi_level", QStringLiteral("0")}})});
        QVERIFY(desktop);
        desktop->grid()->selectRow(0);
        QTRY_VERIFY(desktop->detailPane()->isVisible());
        DeskDetailPane* pane = desktop->detailPane();
        QWidget* tab = pane->currentTab();
        if (!changedTo.isEmpty()) {
            auto* editor = Registry::instance().find<UpdateInfoController>();
            QTRY_COMPARE(editor->serviceTypeField()(), type);
            editor->pickServiceType(changedTo);
        }
        auto* addresses = child<QWidget>(tab, QStringLiteral("editAddressSection"));
        const auto addressesShown = [addresses] {
            for (QWidget* w : addresses->findChildren<QWidget*>())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible())
                    return true;
            return false;
        };
        QTRY_VERIFY(addressesShown());
        QVERIFY(focusOn(desktop, pane->closeButton()));
        // Placed on the scrolled content, which does not move as the focus scrolls it.
        auto* scroll = tab->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QWidget* content = scroll->widget();
        const auto place = [content](QWidget* w) {
            return QRect(w->mapTo(content, QPoint()), w->size());
        };
        // Laid out with its rows, the section and its controls lie above the contacts.
        QWidget* contacts = child<QLineEdit>(tab, QStringLiteral("departContactBox"));
        const auto laidOut = [&] {
            for (QWidget* w : addresses->findChildren<QWidget*>())
                if (w->isVisible() && place(w).bottom() >= place(contacts).top())
                    return false;
            return place(addresses).bottom() < place(contacts).top();
        };
        QTRY_VERIFY(laidOut());
        const auto named = [](QWidget* w) {
            return QStringLiteral("%1 %2 '%3'")
                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                     w->accessibleName());
        };
        // Round the pane's whole cycle: the tab's stops come in one run.
        QList<QWidget*> run;
        bool left = false;
        QStringList against;
        for (int i = 0; i < 300; ++i) {
            press({Qt::Key_Tab, Qt::NoModifier});
            QWidget* now = QApplication::focusWidget();
            if (!now || now == pane->closeButton())
                break;
            if (!content->isAncestorOf(now)) {
                left = left || !run.isEmpty();
                continue;
            }
            if (left)
                against << QStringLiteral("after the tab was left: ") + named(now);
            else if (!run.contains(now))
                run << now;
        }
        for (QWidget* w : content->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(content) && w->isEnabled() &&
                !w->focusProxy() && !run.contains(w))
                against << QStringLiteral("not reached: ") + named(w);
        for (qsizetype i = 1; i < run.size(); ++i) {
            const QRect a = place(run.at(i - 1)), b = place(run.at(i));
            const bool below = b.top() >= a.bottom() - 4;
            const bool alongTheRow =
                b.top() <= a.bottom() && a.top() <= b.bottom() && b.left() >= a.right() - 4;
            if (!below && !alongTheRow)
                against << QStringLiteral("%1 at %2 -> %3 at %4")
                               .arg(named(run.at(i - 1)))
                               .arg(a.top())
                               .arg(named(run.at(i)))
                               .arg(b.top());
        }
        // A screen reader names each stop.
        for (QWidget* w : std::as_const(run))
            if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
                !reader || reader->text(QAccessible::Name).trimmed().isEmpty())
                against << QStringLiteral("unnamed: ") + named(w);
        QVERIFY(!run.isEmpty());
        QVERIFY2(against.isEmpty(), qPrintable(against.join(QLatin1Char('\n'))));
    }

    // A notice row takes the focus as one: a screen reader names it by its kind, title and date.
    void theNoticeRowsAreNamed() {
        const std::unique_ptr<DashBoardPage> board = shownBoard();
        QVERIFY(board);
        QStringList names;
        for (QWidget* row : board->rows())
            if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(row))
                names << reader->text(QAccessible::Name);
        QCOMPARE(names.size(), 3);
        for (const QString& title : {QStringLiteral("공지 1"), QStringLiteral("공지 2")})
            QVERIFY2(names.filter(title).size() == 1, qPrintable(names.join(QLatin1Char('|'))));
    }

    // The manual's pages show that they have the keys, and Home and End go to the first and the
    // last page.
    void theManualsPagesTakeTheKeysVisibly() {
        auto* manual = new NoticeManualDialog(page.get(), DashBoardPage::manualEntry());
        manual->open();
        auto* pages = child<QScrollArea>(manual, QStringLiteral("manualPages"));
        QScrollBar* bar = pages->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QVERIFY(focusOn(page.get(), manual->findChild<QPushButton*>()));
        const QImage without = pages->grab().toImage();
        pages->setFocus(Qt::TabFocusReason);
        QVERIFY(pages->hasFocus());
        QVERIFY(pages->grab().toImage() != without);
        press({Qt::Key_End, Qt::NoModifier});
        QCOMPARE(bar->value(), bar->maximum());
        press({Qt::Key_Home, Qt::NoModifier});
        QCOMPARE(bar->value(), bar->minimum());
    }

    // The collapsed navigation shows icons alone: a screen reader names every item by its title.
    void theCollapsedRailIsNamed() {
        auto* pane = new NavigationPane(true, QColor(0x3E, 0x8A, 0xFB), true, page.get());
        pane->setItems({{QStringLiteral("notice"), QStringLiteral("공지사항")},
                        {QStringLiteral("list"), QStringLiteral("운행정보")},
                        {QStringLiteral("list"), QStringLiteral("운행접수")}});
        pane->setDisplayMode(PaneDisplayMode::Compact);
        pane->show();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(pane->list());
        QVERIFY(list);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i)
            if (QAccessibleInterface* item = list->child(i);
                item && item->role() == QAccessible::ListItem)
                names << item->text(QAccessible::Name);
        names.removeAll(QString()); // the separator
        QCOMPARE(names, pane->titles());
    }

    // The additional information's switch shows no words of its own: a screen reader names it.
    void theAdditionalSwitchIsNamed() {
        loadOrder();
        Rx<bool> has(true), open(false);
        auto* section = new AdditionalInfoSection(*editor, has, open, QString(), page.get());
        section->show();
        auto* toggle = child<QCheckBox>(section, QStringLiteral("additionalSwitch"));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(toggle);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("추가정보 열기"));
    }

    // A button that shows only its icon is named for a screen reader by its tool tip.
    void theIconButtonsAreNamed_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"이전 쪽", "다음 쪽", "공지 작성"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void theIconButtonsAreNamed() {
        QFETCH(QString, name);
        const std::unique_ptr<DashBoardPage> board = shownBoard();
        QVERIFY(board);
        QAbstractButton* named = nullptr;
        for (QAbstractButton* b : board->findChildren<QAbstractButton*>())
            if (b->toolTip() == name)
                named = b;
        QVERIFY(named);
        QCOMPARE(named->accessibleName(), name);
    }

    // The desk's grid by keyboard: Enter on the row reached by Tab opens its pane, as a double
    // click does; the pane's "닫기" gives the keys back to the grid on that row.
    void theDeskPaneOpensAndClosesByKeyboard() {
        DeskPage desk;
        EmployeesPage1* desktop = openDesk(desk);
        QVERIFY(desktop);
        GridView* grid = desktop->grid();
        QVERIFY(focusOn(desktop, grid));
        // The second row reached, not chosen yet.
        const int row = 1;
        grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                                QItemSelectionModel::NoUpdate);
        QVERIFY(!desktop->detailPane()->isVisible());
        press(keyNamed(QStringLiteral("Enter")));
        QTRY_VERIFY(desktop->detailPane()->isVisible());
        QCOMPARE(desk.list->selectedInfo()->regi_id,
                 desk.list->employeeDataSource()
                     .orderAt(grid->sourceRow(grid->currentIndex()))
                     ->regi_id);
        QVERIFY(focusOn(desktop, desktop->detailPane()->closeButton()));
        press(keyNamed(QStringLiteral("Space")));
        QTRY_VERIFY(!desktop->detailPane()->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex().row(), row);
    }

    // A notice opened by Enter and closed gives the keys back to its row, also when the list was
    // built anew meanwhile because the notice was marked read; its edit mode keeps the title to
    // one line, and Enter there goes on to the content.
    void aClosedNoticeGivesTheKeysBackToItsRow() {
        server.setReply(kNotices, 200,
                        "{\"success\":true,\"infoData\":[" + noticeJson(1, 1) + "," +
                            noticeJson(2, 0) + "]}");
        server.setReply(kMakeRead, 200, kSaved);
        server.setReply(kNoticeEdit, 200, "true");
        signInForTest(0, 1);
        DashBoardPage board(page.get());
        board.resize(1200, 800);
        board.show();
        QTRY_COMPARE(board.rows().size(), 3);
        const int unread = 2;
        QVERIFY(focusOn(page.get(), board.rows().at(unread)));
        press(keyNamed(QStringLiteral("Enter")));
        auto* post = page->findChild<NoticePostDialog*>();
        QVERIFY(post && post->isOpen());
        QVERIFY(post->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY(!board.rows().at(unread)->labelInRed());
        QPointer<NoticePostDialog> guard(post);
        post->closeDialog();
        QTRY_VERIFY(!guard);
        QCOMPARE(QApplication::focusWidget(), board.rows().at(unread));

        // The edit mode of the reader's own notice.
        QVERIFY(focusOn(page.get(), board.rows().at(1)));
        press(keyNamed(QStringLiteral("Space")));
        post = page->findChild<NoticePostDialog*>();
        QVERIFY(post);
        post->startEdit();
        auto* title = child<QLineEdit>(post, QStringLiteral("titleBox"));
        QTRY_VERIFY(title->hasFocus());
        QTest::keyClick(title, Qt::Key_End);
        QTest::keyClicks(title, QStringLiteral(" fixed"));
        press(keyNamed(QStringLiteral("Enter")));
        QCOMPARE(QApplication::focusWidget(),
                 child<QPlainTextEdit>(post, QStringLiteral("contentBox")));
        await(post->saveEdit());
        const QList<RecordedRequest> edits = server.requestsTo(kNoticeEdit);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.first().formValue(QStringLiteral("noticeTitle")),
                 QStringLiteral("공지 1 fixed"));
    }

    // "내역삭제" row by row: Tab comes from the header's box to the rows, the arrows move between
    // them and Space ticks the row the keys are on, and only that one; nothing is sent.
    void theDeletionListIsTickedRowByRow_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("the first row") << QStringList{"Space"} << QList<int>{7};
        QTest::newRow("the second row") << QStringList{"Down", "Space"} << QList<int>{6};
        QTest::newRow("two rows") << QStringList{"Down", "Down", "Space", "Up", "Space"}
                                  << QList<int>{5, 6};
        QTest::newRow("ticked and unticked") << QStringList{"Space", "Space"} << QList<int>{};
        QTest::newRow("Down stops at the last row")
            << QStringList{"Down", "Down", "Down", "Space"} << QList<int>{5};
    }
    void theDeletionListIsTickedRowByRow() {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, ticks);
        AdministratorHiddenMenuPage5* deletion = shownDeletion();
        QVERIFY(deletion);
        QVERIFY(focusOn(page.get(), deletion->checkAllBox()));
        press({Qt::Key_Tab, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), deletion->grid());
        for (const QString& key : keys)
            press({key == QLatin1String("Down") ? Qt::Key_Down
                   : key == QLatin1String("Up") ? Qt::Key_Up
                                                : Qt::Key_Space,
                   Qt::NoModifier});
        QCOMPARE(ticked(), ticks);
        QCOMPARE(QApplication::focusWidget(), deletion->grid());
        QCOMPARE(deletion->checkAllBox()->isChecked(), false);
        QTest::qWait(50);
        QCOMPARE(sentPaths(), QStringList{});
    }

    // The deletion's question opens on "취소", and shows it there before any Tab: Enter on it
    // sends nothing.
    void theDeletionQuestionShowsItOpensOnTheWayOut() {
        AdministratorHiddenMenuPage5* deletion = shownDeletion();
        QVERIFY(deletion);
        QVERIFY(focusOn(page.get(), deletion->checkAllBox()));
        press({Qt::Key_Tab, Qt::NoModifier});
        press(keyNamed(QStringLiteral("Space")));
        QCOMPARE(ticked(), QList<int>{7});
        QVERIFY(focusOn(page.get(), child<QPushButton>(deletion, QStringLiteral("deleteOrders"))));
        press(keyNamed(QStringLiteral("Space")));
        QPointer<ModalDialog> asked =
            page->findChild<ModalDialog*>(QStringLiteral("confirmDeletion"));
        QVERIFY(asked);
        QVERIFY(QTest::qWaitForWindowActive(asked));
        QPushButton* wayOut = nullptr;
        for (QPushButton* button : asked->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("취소"))
                wayOut = button;
        QVERIFY(wayOut);
        QTRY_VERIFY(wayOut->hasFocus());
        const QImage opened = wayOut->grab().toImage();
        press({Qt::Key_Tab, Qt::NoModifier});
        QTRY_VERIFY(!wayOut->hasFocus());
        const QImage left = wayOut->grab().toImage();
        QVERIFY2(opened != left, "the question opens on 취소 with no mark of the focus");
        press({Qt::Key_Backtab, Qt::ShiftModifier});
        QTRY_VERIFY(wayOut->hasFocus());
        press(keyNamed(QStringLiteral("Enter")));
        QTRY_VERIFY(!asked || !asked->isVisible());
        QTest::qWait(50);
        QCOMPARE(sentPaths(), QStringList{});
    }

    // The board's rows by the arrows: Up and Down go to the row above or below and stop at the
    // ends; nothing opens. Tab runs down the board as the eye does: row by row, then the pager
    // and the write button in the band under the rows (-1).
    void theBoardsRowsMoveByTheArrows_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Down") << 0 << "Down" << 1;
        QTest::newRow("Down to the last") << 1 << "Down" << 2;
        QTest::newRow("Down at the last") << 2 << "Down" << 2;
        QTest::newRow("Up") << 2 << "Up" << 1;
        QTest::newRow("Up at the first") << 0 << "Up" << 0;
        QTest::newRow("Tab to the next row") << 0 << "Tab" << 1;
        QTest::newRow("Tab after the last row") << 2 << "Tab" << -1;
    }
    void theBoardsRowsMoveByTheArrows() {
        QFETCH(int, from);
        QFETCH(QString, key);
        QFETCH(int, to);
        const std::unique_ptr<DashBoardPage> board = shownBoard();
        QVERIFY(board);
        QVERIFY(focusOn(page.get(), board->rows().at(from)));
        const Qt::Key pressed = key == QLatin1String("Up")     ? Qt::Key_Up
                                : key == QLatin1String("Down") ? Qt::Key_Down
                                                               : Qt::Key_Tab;
        press({pressed, Qt::NoModifier});
        if (to >= 0) {
            QCOMPARE(QApplication::focusWidget(), board->rows().at(to));
        } else {
            for (const QString& below : {QStringLiteral("previousPage"), QStringLiteral("nextPage"),
                                         QStringLiteral("writeButton")}) {
                QCOMPARE(QApplication::focusWidget(), child<QPushButton>(board.get(), below));
                press({Qt::Key_Tab, Qt::NoModifier});
            }
        }
        QVERIFY(!page->findChild<OverlayDialog*>());
    }

    // Escape closes a dialog that holds nothing typed, and the keys go back to what opened it;
    // one being written in stays, with what was typed.
    void escapeClosesWhatHoldsNothingTyped_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the manual") << "manual" << true;
        QTest::newRow("a notice") << "notice" << true;
        QTest::newRow("a notice being edited") << "notice edit" << false;
        QTest::newRow("a new notice") << "new notice" << false;
        QTest::newRow("a new notice with nothing typed") << "empty new notice" << true;
        QTest::newRow("컬럼선택") << "컬럼선택" << true;
        QTest::newRow("the notification panel") << "알림" << true;
        QTest::newRow("신규 업체 추가 with nothing typed") << "신규 업체 추가" << true;
        QTest::newRow("신규 업체 추가 with a name") << "신규 업체 추가 typed" << false;
        QTest::newRow("신규 지점 추가 with nothing typed") << "신규 지점 추가" << true;
        QTest::newRow("신규 유저 추가 with nothing typed") << "신규 유저 추가" << true;
    }
    void escapeClosesWhatHoldsNothingTyped() {
        QFETCH(QString, dialog);
        QFETCH(bool, closes);
        if (dialog == QStringLiteral("알림")) {
            server.setReply(NotificationFixtures::kFetch, 200,
                            NotificationFixtures::assignmentRequests({1, 2}));
            DeskPage desk;
            EmployeesPage1* desktop = openDesk(desk);
            QVERIFY(desktop);
            await(findController<DesktopNotificationController>()->fetchNotifications());
            auto* bell = child<QToolButton>(desktop, QStringLiteral("notificationButton"));
            auto* panel = child<QWidget>(desktop, QStringLiteral("notificationPanel"));
            QVERIFY(focusOn(desktop, bell));
            press({Qt::Key_Space, Qt::NoModifier});
            QTRY_VERIFY(panel->isVisible());
            server.clearRequests();
            // From the bell and from a control inside the panel.
            for (const bool inside : {false, true}) {
                if (!panel->isVisible()) {
                    press({Qt::Key_Space, Qt::NoModifier});
                    QTRY_VERIFY(panel->isVisible());
                }
                if (inside) {
                    press({Qt::Key_Tab, Qt::NoModifier});
                    QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
                }
                press({Qt::Key_Escape, Qt::NoModifier});
                QTRY_VERIFY(!panel->isVisible());
                QCOMPARE(QApplication::focusWidget(), bell);
            }
            QCOMPARE(sentPaths(), QStringList{});
            return;
        }
        if (dialog.startsWith(QStringLiteral("신규"))) {
            AddNewCompanyController* c = nullptr;
            const std::unique_ptr<EmployeesPage3> registerPage = shownRegister(c);
            QVERIFY(registerPage);
            auto* opener = new QPushButton(QStringLiteral("추가"), registerPage.get());
            opener->show();
            QVERIFY(focusOn(registerPage.get(), opener));
            RegisterFields& fields = registerPage->fields();
            QPointer<ModalDialog> shown =
                dialog.contains(QStringLiteral("업체"))
                    ? RegisterDialogs::showAddNewCompanyDialog(registerPage.get(), fields)
                : dialog.contains(QStringLiteral("지점"))
                    ? RegisterDialogs::showAddNewBranchDialog(registerPage.get(), fields)
                    : RegisterDialogs::showAddNewUserDialog(registerPage.get(), fields);
            QVERIFY(shown);
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QTRY_VERIFY(shown->isAncestorOf(QApplication::focusWidget()));
            auto* first = qobject_cast<QLineEdit*>(shown->focusWidget());
            if (dialog.endsWith(QLatin1String("typed"))) {
                QVERIFY(first);
                QTest::keyClicks(first, QStringLiteral("Seohae"));
            }
            server.clearRequests();
            press({Qt::Key_Escape, Qt::NoModifier});
            QCOMPARE(sentPaths(), QStringList{});
            if (!closes) {
                QTest::qWait(50);
                QVERIFY(shown && shown->isVisible());
                QCOMPARE(first->text(), QStringLiteral("Seohae"));
                deleteDialogs();
                return;
            }
            QTRY_VERIFY(!shown || !shown->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), opener);
            return;
        }
        if (dialog == QStringLiteral("컬럼선택")) {
            GridColumnLayout columns(GridColumn::list({"번호", "상태", "고객명"}, {}), {"번호"});
            columns.shown.set({"번호", "상태"});
            auto* opener = new QPushButton(QStringLiteral("컬럼선택"), page.get());
            opener->show();
            QVERIFY(focusOn(page.get(), opener));
            bool confirmed = false;
            QStringList chosen;
            QPointer<ColumnChooserDialog> chooser = new ColumnChooserDialog(
                columns, [&chosen](const QStringList& c) { chosen = c; },
                [&confirmed] { confirmed = true; }, page.get());
            chooser->open();
            QVERIFY(QTest::qWaitForWindowActive(chooser));
            // The chips take the keys; the area round them is no stop of its own.
            QVERIFY(focusOn(chooser, chooser->chips().first()));
            press({Qt::Key_Tab, Qt::NoModifier});
            QVERIFY2(!qobject_cast<QScrollArea*>(QApplication::focusWidget()),
                     "a stop with nothing to show");
            press({Qt::Key_Escape, Qt::NoModifier});
            QTRY_VERIFY(!chooser);
            QVERIFY(confirmed);
            // The window under it takes the keys again, on the control that opened it.
            page->activateWindow();
            QTRY_COMPARE(QApplication::focusWidget(), opener);
            return;
        }
        const std::unique_ptr<DashBoardPage> board = shownBoard();
        QVERIFY(board);
        QWidget* opener = nullptr;
        if (dialog.endsWith(QLatin1String("new notice"))) {
            opener = child<QPushButton>(board.get(), QStringLiteral("writeButton"));
            QVERIFY(focusOn(page.get(), opener));
            press(keyNamed(QStringLiteral("Space")));
        } else {
            opener = board->rows().at(dialog == QLatin1String("manual") ? 0 : 1);
            QVERIFY(focusOn(page.get(), opener));
            press(keyNamed(QStringLiteral("Enter")));
        }
        QPointer<OverlayDialog> shown = page->findChild<OverlayDialog*>();
        QVERIFY(shown && shown->isOpen());
        if (dialog == QLatin1String("notice edit"))
            qobject_cast<NoticePostDialog*>(shown.data())->startEdit();
        if (auto* title = shown->findChild<QLineEdit*>(QStringLiteral("titleBox"));
            title && title->isVisible()) {
            QTRY_VERIFY(title->hasFocus());
            if (!dialog.startsWith(QLatin1String("empty")))
                QTest::keyClicks(title, QStringLiteral(" typed"));
        }
        press({Qt::Key_Escape, Qt::NoModifier});
        if (!closes) {
            QTest::qWait(50);
            QVERIFY(shown && shown->isOpen());
            QVERIFY(shown->findChild<QLineEdit*>(QStringLiteral("titleBox"))
                        ->text()
                        .endsWith(QStringLiteral(" typed")));
            return;
        }
        QTRY_VERIFY(!shown);
        QCOMPARE(QApplication::focusWidget(), opener);
    }

    // A notice posted by its "등록" gives the keys back to the button that opened the dialog.
    void aPostedNoticeGivesTheKeysBackToTheWriteButton() {
        server.setReply(kNoticePost, 200, kSaved);
        const std::unique_ptr<DashBoardPage> board = shownBoard();
        QVERIFY(board);
        auto* write = child<QPushButton>(board.get(), QStringLiteral("writeButton"));
        QVERIFY(focusOn(page.get(), write));
        press(keyNamed(QStringLiteral("Space")));
        QPointer<NoticeWriteDialog> dialog = page->findChild<NoticeWriteDialog*>();
        QVERIFY(dialog);
        QTRY_COMPARE(QApplication::focusWidget(),
                     child<QLineEdit>(dialog, QStringLiteral("titleBox")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Maintenance"));
        press(keyNamed(QStringLiteral("Enter")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tomorrow."));
        QVERIFY(focusOn(page.get(), child<QPushButton>(dialog, QStringLiteral("postButton"))));
        press(keyNamed(QStringLiteral("Space")));
        QTRY_VERIFY(!dialog);
        QCOMPARE(server.requestsTo(kNoticePost).size(), 1);
        QCOMPARE(QApplication::focusWidget(), write);
    }

    // Every Tab stop is a control that shows it has the keys: no area round other controls takes
    // one of its own, and a window opens on its first field.
    // A button drawn in colours of its own shows that it has the focus, as every other control
    // does: Tab stops on it, and Space presses it, so the user must see where the keys are.
    void aColouredButtonShowsItsFocus_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("검색 of the administrator's lists") << "grey";
        QTest::newRow("검색 of the order lists") << "fetch";
        QTest::newRow("내역삭제's level") << "level";
        QTest::newRow("컬럼선택's column") << "chip";
    }
    void aColouredButtonShowsItsFocus() {
        QFETCH(QString, button);
        QWidget* window = page.get();
        QPushButton* shown = nullptr;
        QPointer<ColumnChooserDialog> chooser;
        GridColumnLayout columns(GridColumn::list({"번호", "상태"}, {}), {"번호"});
        if (button == QLatin1String("grey")) {
            shown = buildGreyButton(QStringLiteral("검색"), page.get());
        } else if (button == QLatin1String("fetch")) {
            shown = buildFetchButton(QStringLiteral("fetch"), page.get());
        } else if (button == QLatin1String("level")) {
            AdministratorHiddenMenuPage5* deletion = shownDeletion();
            QVERIFY(deletion);
            for (QPushButton* b : deletion->findChildren<QPushButton*>())
                if (b->isCheckable() && !shown)
                    shown = b;
        } else {
            chooser = new ColumnChooserDialog(
                columns, [](const QStringList&) {}, [] {}, window);
            chooser->open();
            window = chooser;
            shown = chooser->chips().first();
        }
        QVERIFY(shown);
        shown->show();
        QVERIFY(focusOn(window, shown));
        const QImage focused = shown->grab().toImage();
        QPushButton* other = new QPushButton(QStringLiteral("다른 곳"), window);
        other->show();
        QVERIFY(focusOn(window, other));
        QTRY_VERIFY(!shown->hasFocus());
        const QImage unfocused = shown->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        QVERIFY2(focused != unfocused, "the focus leaves no mark on the button");
        if (chooser)
            chooser->close();
    }

    void noTabStopShowsNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("문자전송") << "문자전송";
        QTest::newRow("새창접수") << "새창접수";
        QTest::newRow("고객 새창접수") << "고객 새창접수";
        QTest::newRow("레벨별딜레이시간") << "레벨별딜레이시간";
        QTest::newRow("카드결제") << "카드결제";
        QTest::newRow("the desk's pane") << "desk";
        QTest::newRow("컬럼선택") << "컬럼선택";
        QTest::newRow("the open notification panel") << "panel";
    }
    void noTabStopShowsNothing() {
        QFETCH(QString, window);
        server.setReply(kDelays, 200,
                        R"([{"id":1,"level":1,"delay":5},{"id":2,"level":2,"delay":10}])");
        std::unique_ptr<QWidget> shown;
        QWidget* top = nullptr;
        DeskPage desk;
        GridColumnLayout columns(GridColumn::list({"번호", "상태", "고객명"}, {}), {"번호"});
        if (window.contains(QStringLiteral("새창접수"))) {
            pointProvidersAtServer();
            StartupRegistrations::registerSubWindowControllers();
        }
        if (window == QStringLiteral("문자전송")) {
            top = openMessages();
        } else if (window == QStringLiteral("새창접수")) {
            shown = std::make_unique<NewWindowAddInfo>(
                QJsonObject{{"args1", "Sub window"}, {"companyLevel", 0}, {"userId", 17}});
        } else if (window == QStringLiteral("고객 새창접수")) {
            shown = std::make_unique<NewWindowForCustomer>(
                QJsonObject{{"userList", QJsonObject{{"user_id", 31}, {"company_id", 7}}}});
        } else if (window == QStringLiteral("카드결제")) {
            LoginController* login = CustomerFixtures::signInCustomer();
            QJsonArray rows;
            for (int id : {7, 12})
                rows.append(CustomerFixtures::customerOrder(id, QStringLiteral("4"),
                                                            {{"regi_pay_type", "카드결제"}}));
            server.setReply(QStringLiteral("/order/getInfoForCustomerPaymentDesktop"), 200,
                            CustomerFixtures::customerListReply(rows));
            auto* list = Registry::instance().put<GetInfoForCustomerController>();
            shown = std::make_unique<CustomersPage3>(*list, *login);
            shown->resize(1366, 768);
            shown->show();
            QTRY_COMPARE(list->payments.paymentList.size(), 2);
            list->payments.setTicked(QStringLiteral("12"), true);
        } else if (window == QStringLiteral("desk")) {
            EmployeesPage1* desktop = openDesk(desk);
            QVERIFY(desktop);
            desktop->grid()->selectRow(0);
            QTRY_VERIFY(desktop->detailPane()->isVisible());
            top = desktop;
        } else if (window == QStringLiteral("panel")) {
            server.setReply(NotificationFixtures::kFetch, 200,
                            NotificationFixtures::assignmentRequests({1, 2, 3}));
            EmployeesPage1* desktop = openDesk(desk);
            QVERIFY(desktop);
            desktop->grid()->selectRow(0);
            QTRY_VERIFY(desktop->detailPane()->isVisible());
            await(findController<DesktopNotificationController>()->fetchNotifications());
            QVERIFY(focusOn(desktop,
                            child<QToolButton>(desktop, QStringLiteral("notificationButton"))));
            press({Qt::Key_Space, Qt::NoModifier});
            auto* panel = child<QWidget>(desktop, QStringLiteral("notificationPanel"));
            QTRY_VERIFY(panel->isVisible());
            QTRY_VERIFY(
                !panel->findChildren<QWidget*>(QStringLiteral("removeNotification")).isEmpty());
            top = desktop;
        } else if (window == QStringLiteral("컬럼선택")) {
            auto* chooser = new ColumnChooserDialog(
                columns, [](const QStringList&) {}, [] {}, page.get());
            chooser->setAttribute(Qt::WA_DeleteOnClose);
            chooser->open();
            top = chooser;
        } else {
            auto* delays = new AdministratorHiddenMenuPage8;
            shown.reset(delays);
            delays->resize(800, 600);
            delays->show();
            QTRY_COMPARE(delays->delayBoxes().size(), 2);
        }
        if (shown) {
            top = shown.get();
            if (!shown->isVisible()) {
                shown->resize(1366, 768);
                shown->show();
            }
        }
        QVERIFY(top);
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        if (!window.contains(QStringLiteral("새창접수")) && !QApplication::focusWidget())
            QTest::keyClick(top, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget());
        const auto blind = [](QWidget* w) {
            return w->inherits("QScrollArea") || w->objectName() == QLatin1String("routeList");
        };
        // The window opens on a field, with no field before it.
        QWidget* first = QApplication::focusWidget();
        QVERIFY2(!blind(first), first->metaObject()->className());
        if (window.contains(QStringLiteral("새창접수"))) {
            QWidget* firstStop = top->nextInFocusChain();
            while (firstStop != top &&
                   !(firstStop->isVisible() && firstStop->isEnabled() &&
                     (firstStop->focusPolicy() & Qt::TabFocus) && !firstStop->focusProxy()))
                firstStop = firstStop->nextInFocusChain();
            QCOMPARE(first, firstStop);
            QVERIFY2(!first->inherits("QAbstractScrollArea") ||
                         first->inherits("QAbstractItemView"),
                     first->metaObject()->className());
        }
        bool round = false;
        for (int step = 0; step < 200 && !round; ++step) {
            press({Qt::Key_Tab, Qt::NoModifier});
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            round = w == first;
            QVERIFY2(!blind(w),
                     qPrintable(QStringLiteral("stop %1: %2 %3")
                                    .arg(step)
                                    .arg(QString::fromLatin1(w->metaObject()->className()),
                                         w->objectName())));
        }
        QVERIFY2(round, "Tab never came back to the first stop");
        deleteDialogs();
    }

    // "레벨별딜레이시간": the five boxes come before "저장" in the Tab order, top to bottom; Enter
    // in a box goes on to the next and from the last to "저장", sending nothing, and Enter there
    // saves.
    void theDelaysTakeTabAndEnterInOrder() {
        server.setReply(kDelays, 200,
                        R"([{"id":1,"level":1,"delay":5},{"id":2,"level":2,"delay":10},)"
                        R"({"id":3,"level":3,"delay":15}])");
        server.setReply(kDelaysSave, 200, kSaved);
        auto* delays = new AdministratorHiddenMenuPage8(page.get());
        delays->resize(page->size());
        delays->show();
        QTRY_COMPARE(delays->delayBoxes().size(), 3);
        auto* save = child<QPushButton>(delays, QStringLiteral("saveDelays"));
        QVERIFY(focusOn(page.get(), delays->delayBoxes().first()));
        // Rows that come while the page is shown take Tab at once, before the event loop turns
        // again: a Tab pressed as they arrive goes to the next box, not past them to "저장".
        delays->controller().delayTimes.set({{11, 1, 5}, {12, 2, 10}, {13, 3, 15}});
        const QList<QLineEdit*> boxes = delays->delayBoxes();
        QCOMPARE(boxes.size(), 3);
        boxes.first()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), boxes.first());
        for (QWidget* next : {static_cast<QWidget*>(boxes.at(1)),
                              static_cast<QWidget*>(boxes.at(2)), static_cast<QWidget*>(save)}) {
            press({Qt::Key_Tab, Qt::NoModifier});
            QCOMPARE(QApplication::focusWidget(), next);
        }
        server.clearRequests();
        QVERIFY(focusOn(page.get(), boxes.first()));
        for (QWidget* next : {static_cast<QWidget*>(boxes.at(1)),
                              static_cast<QWidget*>(boxes.at(2)), static_cast<QWidget*>(save)}) {
            press(keyNamed(QStringLiteral("Enter")));
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // A save starts at once when asked for: none runs after the boxes' Enters.
        QVERIFY(!delays->controller().isSaving());
        QCOMPARE(sentPaths(), QStringList{});
        press(keyNamed(QStringLiteral("Enter")));
        QVERIFY(delays->controller().isSaving());
        QTRY_VERIFY(!delays->controller().isSaving());
        QCOMPARE(server.requestsTo(kDelaysSave).size(), 1);
    }

    // Every driver of the nearby drivers' list is reached by the keys, Tab through the row's
    // photo and "위치보기", the arrows from row to row, scrolled into sight; Enter shows that
    // driver on the map, or opens the photo.
    // The drivers' photos and buttons come in the Tab order where they stand, between what comes
    // before the tab and what comes after it, though they are made when the drivers arrive.
    void theNearbyDriversComeInTheTabOrderWhereTheyStand_data() {
        QTest::addColumn<QString>("userId"); // the order's driver (one card), or none (the list)
        QTest::addColumn<int>("rows");
        QTest::newRow("the order's driver") << "2" << 1;
        QTest::newRow("every driver") << "null" << 3;
    }
    void theNearbyDriversComeInTheTabOrderWhereTheyStand() {
        QFETCH(QString, userId);
        QFETCH(int, rows);
        QByteArray drivers = "[";
        for (int i = 1; i <= 3; ++i)
            drivers += QStringLiteral(
                           R"(%1{"user_name":"기사%2","user_lat":"37.%2",)"
                           R"("user_long":"127.%2","user_profile":"","user_id":"%2",)"
                           R"("last_modified_time":"09:0%2","user_phone_number":"0101111222%2"})")
                           .arg(i == 1 ? QString() : QStringLiteral(","))
                           .arg(i)
                           .toUtf8();
        server.setReply(QStringLiteral("/naver_map/getDriversLocation"), 200, drivers + "]");
        WebViewControllerForEach* map = Registry::instance().put(
            std::make_unique<WebViewControllerForEach>(std::make_unique<RecordingMap>()));
        auto* before = new QPushButton(QStringLiteral("before"), page.get());
        before->show();
        auto* tab =
            new TabPage4(QStringLiteral("37.1"), QStringLiteral("127.1"), userId, page.get());
        tab->setGeometry(0, 40, 650, 400);
        tab->show();
        // A Tab pressed as the drivers arrive, before the event loop turns again, reaches them:
        // their controls are shown at once.
        bool shownOnArrival = false;
        for (RxBase* arrival : QList<RxBase*>{&map->driversLocationList, &map->selectedDriver})
            connect(arrival, &RxBase::changed, tab, [tab, &shownOnArrival] {
                QList<QWidget*> controls;
                for (QWidget* w : tab->findChildren<QWidget*>())
                    if (w->inherits("RemotePicture") || w->inherits("QPushButton"))
                        controls << w;
                shownOnArrival = !controls.isEmpty() &&
                                 std::all_of(controls.cbegin(), controls.cend(),
                                             [](const QWidget* w) { return w->isVisible(); });
            });
        auto* after = new QPushButton(QStringLiteral("after"), page.get());
        after->move(0, 500);
        after->show();
        const QString rowName = userId == QLatin1String("null") ? QStringLiteral("driverRow")
                                                                : QStringLiteral("driverCard");
        QTRY_COMPARE(tab->findChildren<QWidget*>(rowName).size(), rows);
        QVERIFY(shownOnArrival);
        QVERIFY(focusOn(page.get(), before));
        for (int stop = 0; stop < 2 * rows; ++stop) {
            press({Qt::Key_Tab, Qt::NoModifier});
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(tab->isAncestorOf(focused), focused->metaObject()->className());
            QVERIFY2(stop % 2 == 0 ? focused->inherits("RemotePicture")
                                   : focused->inherits("QPushButton"),
                     qPrintable(QString::number(stop)));
        }
        press({Qt::Key_Tab, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), after);
    }

    void theNearbyDriversAreSteppedThroughAndChosen() {
        QByteArray drivers = "[";
        for (int i = 1; i <= 6; ++i)
            drivers += QStringLiteral(
                           R"(%1{"user_name":"기사%2","user_lat":"37.%2",)"
                           R"("user_long":"127.%2","user_profile":"","user_id":"%2",)"
                           R"("last_modified_time":"09:0%2","user_phone_number":"0101111222%2"})")
                           .arg(i == 1 ? QString() : QStringLiteral(","))
                           .arg(i)
                           .toUtf8();
        server.setReply(QStringLiteral("/naver_map/getDriversLocation"), 200, drivers + "]");
        auto recording = std::make_unique<RecordingMap>();
        RecordingMap* map = recording.get();
        Registry::instance().put(std::make_unique<WebViewControllerForEach>(std::move(recording)));
        auto* tab = new TabPage4(QStringLiteral("37.1"), QStringLiteral("127.1"),
                                 QStringLiteral("null"), page.get());
        tab->resize(650, 400);
        tab->show();
        QTRY_COMPARE(tab->findChildren<QWidget*>(QStringLiteral("driverRow")).size(), 6);
        auto* list = child<QScrollArea>(tab, QStringLiteral("driverList"));
        QCOMPARE(list->focusPolicy() & Qt::TabFocus, 0);
        QList<QWidget*> photos, locates;
        for (QWidget* row : tab->findChildren<QWidget*>(QStringLiteral("driverRow"))) {
            photos << row->findChild<RemotePicture*>();
            locates << button(row, QStringLiteral("위치보기"));
        }
        const auto inSight = [list](QWidget* control) {
            const QRect shown(control->mapTo(list->viewport(), QPoint()), control->size());
            return list->viewport()->rect().contains(shown);
        };
        // Tab: each row's photo, then its button, and on to the next row, each in sight.
        QVERIFY(focusOn(page.get(), photos.first()));
        QTRY_VERIFY(inSight(photos.first())); // once the new list is laid out
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(QApplication::focusWidget(), photos.at(i));
            QVERIFY2(inSight(photos.at(i)), qPrintable(QString::number(i)));
            press({Qt::Key_Tab, Qt::NoModifier});
            QCOMPARE(QApplication::focusWidget(), locates.at(i));
            QVERIFY2(inSight(locates.at(i)), qPrintable(QString::number(i)));
            if (i < 5)
                press({Qt::Key_Tab, Qt::NoModifier});
        }
        // The arrows: up and down the buttons, staying at the first.
        for (int at : {4, 3, 2, 1, 0, 0}) {
            press({Qt::Key_Up, Qt::NoModifier});
            QCOMPARE(QApplication::focusWidget(), locates.at(at));
            QVERIFY(inSight(locates.at(at)));
        }
        press({Qt::Key_Down, Qt::NoModifier});
        press({Qt::Key_Down, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), locates.at(2));
        map->posted.clear();
        press(keyNamed(QStringLiteral("Enter")));
        QCOMPARE(map->posted, QStringList{WebViewControllerForEach::moveMessage(
                                  QStringLiteral("37.3"), QStringLiteral("127.3"))});
        // The photos step alike, and Enter opens the one focused.
        photos.at(2)->setFocus(Qt::TabFocusReason);
        press({Qt::Key_Down, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), photos.at(3));
        press(keyNamed(QStringLiteral("Enter")));
        QDialog* shown = nullptr;
        QTRY_VERIFY((shown = tab->findChild<QDialog*>(QStringLiteral("driverPhotoDialog"))));
        QCOMPARE(shown->findChild<RemotePicture*>()->url(),
                 qobject_cast<RemotePicture*>(photos.at(3))->url());
    }

    // The months of a month picker are one Tab stop, on the marked month; the arrows go from
    // month to month and pick none.
    void tabComesToTheMarkedMonth_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focused"); // the month with the keys after the key
        QTest::newRow("Tab from the year to 12월") << "12" << int(Qt::Key_Tab) << 12;
        QTest::newRow("Tab from the year to 3월") << "3" << int(Qt::Key_Tab) << 3;
        QTest::newRow("Left") << "12" << int(Qt::Key_Left) << 11;
        QTest::newRow("Up") << "12" << int(Qt::Key_Up) << 8;
        QTest::newRow("Right at the last") << "12" << int(Qt::Key_Right) << 12;
    }
    void tabComesToTheMarkedMonth() {
        QFETCH(QString, month);
        QFETCH(int, key);
        QFETCH(int, focused);
        Rx<QString> year(QStringLiteral("2026"));
        Rx<QString> held(month);
        auto* picker = new MonthPicker(year, held, QString(), page.get());
        picker->show();
        auto* next = child<QToolButton>(picker, QStringLiteral("nextYear"));
        QVERIFY(focusOn(page.get(), next));
        press({Qt::Key_Tab, Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), picker->monthButton(month.toInt()));
        if (key != Qt::Key_Tab)
            press({Qt::Key(key), Qt::NoModifier});
        QCOMPARE(QApplication::focusWidget(), picker->monthButton(focused));
        QCOMPARE(held(), month);
    }
};

DD_TEST(TestKeyboard)
} // namespace keyboard

#include "tst_keyboard.moc"
