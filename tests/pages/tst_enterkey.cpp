/*
 * Presses Return in the text boxes of the password, regional fare and text message dialogs and
 * checks which requests a local test server records and where the focus goes. Before each test or
 * table row, init gives the server its answers and shows an empty page. openDialog then builds a
 * dialog over that page, and reach moves the password dialog on to a later step through its
 * controller. The page, the controllers and the registry are shared by these helpers and emptied
 * again by cleanup. reach must come after openDialog, which registers the controller it changes.
 */
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "controller/LoginController.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/GetRegionalPayForDriverController.h"
#include "employees/controller/SendMessageController.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "employees/view/SendMessageDialog.h"
#include "platform/Registry.h"
#include "view/Dialogs.h"
#include "view/PasswordChangeDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

namespace enterkey {
// Each path serves both as the key for a canned reply in init and as the expected value in the
// table, so the two can't drift apart.
const QString kExisting = QStringLiteral("/auth/checkExistingUser");
const QString kRequestCode = QStringLiteral("/auth/requestSmsAuth");
const QString kCheckCode = QStringLiteral("/auth/checkAuthCode");
const QString kUpdatePassword = QStringLiteral("/auth/updatePassword");
const QString kCustomerFareAdd = QStringLiteral("/price/addRegionalPay");
const QString kDriverFareAdd = QStringLiteral("/price/addRegionalPayForDriver");
const QString kSendSms = QStringLiteral("/sms/sendSMSMessage");
} // namespace enterkey
using namespace enterkey;

// Enter in a dialog's text box takes that box's step, or confirms the dialog from its last step,
// and never a step the user has not reached: the table names the dialog, the box and what went
// to the server.
class TestEnterKey : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> page;
    std::unique_ptr<QObject> keep; // what the dialog works on, when the test made it
    std::unique_ptr<SearchAddressController> search;

    // The dialog named by the row, open over the page with its boxes filled as the row's step
    // has them.
    QDialog* openDialog(const QString& dialog) {
        // This controller goes into the Registry instead of `keep`, and before the dialog is made;
        // reach finds it there later.
        if (dialog == QStringLiteral("비밀번호 변경")) {
            Registry::instance().put<LoginController>(true);
            return qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(page.get()));
        }
        // The first word covers both fare dialogs and the last one picks the controller: "구간요금 기사"
        // gets the driver's, "구간요금 고객" the customer's.
        if (dialog.startsWith(QStringLiteral("구간요금"))) {
            RegionalPayControllerBase* fares = nullptr;
            if (dialog.endsWith(QStringLiteral("기사")))
                fares = new GetRegionalPayForDriverController;
            else
                fares = new GetRegionalPayController;
            // `keep` owns the controller from here on; `fares` stays as a typed pointer for
            // filling it in.
            keep.reset(fares);
            search = std::make_unique<SearchAddressController>();
            // Both ends chosen and a price typed: only "저장" or Enter in the price saves.
            fares->startUpperAddrName.set(QStringLiteral("서울"));
            fares->endUpperAddrName.set(QStringLiteral("경기"));
            fares->price.set(QStringLiteral("45000"));
            auto* add = new RegionalFareAddDialog(*fares, *search, page.get());
            add->setAttribute(Qt::WA_DeleteOnClose);
            // open() returns at once, unlike exec(), so the test can go on to send keys to the
            // dialog.
            add->open();
            return add;
        }
        // Any other name ends up here, so a misspelt dialog name in the table opens the text
        // message dialog.
        auto* messages = new SendMessageController;
        keep.reset(messages);
        messages->regiId.set(QStringLiteral("42"));
        messages->driverNumber.set(QStringLiteral("01012345678"));
        messages->driverMessage.set(QStringLiteral("배정 문자"));
        auto* sms = new SendMessageDialog(*messages, page.get());
        sms->setAttribute(Qt::WA_DeleteOnClose);
        sms->open();
        return sms;
    }

    // Sets the password change's state as the user's earlier steps left it.
    static void reach(const QString& step) {
        // The pointer is used only for a step that isn't empty. Rows of the other dialogs pass an
        // empty step and have no LoginController registered.
        auto* login = Registry::instance().find<LoginController>();
        if (!step.isEmpty())
            login->changePhoneBox.set(QStringLiteral("010-1234-5678"));
        if (step == QLatin1String("code sent")) {
            login->isRequested = true;
        } else if (step.startsWith(QLatin1String("verified"))) {
            // The prefix matches both "verified" and "verified and confirmed"; the second differs
            // only in that the confirmation is filled too.
            login->isRequested = true;
            login->isVerified = true;
            // The same number as in changePhoneBox, digits only: "010-1234-5678" becomes
            // "01012345678".
            login->verifiedNumber = QStringLiteral("01012345678");
            login->newPasswordBox.set(QStringLiteral("새비밀번호"));
            if (step.endsWith(QLatin1String("confirmed")))
                login->confirmPasswordBox.set(QStringLiteral("새비밀번호"));
        }
    }

private Q_SLOTS:
    // If the server doesn't start, this check fails and Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        pointProvidersAtServer();
        Registry::instance().clear();
        // Qt Test calls init before every table row, so a reply that one test replaces, as
        // aRepeatedSearchTakesTheArrows does for kPois, is back to its default for the next.
        server.setReply(kExisting, FakeReply::text("EXISTING_USER"));
        server.setReply(kRequestCode, FakeReply::text("OK"));
        server.setReply(kCheckCode, FakeReply::text("OK"));
        server.setReply(kUpdatePassword, 200, R"({"success":true,"message":"ok"})");
        // By default a search finds no places.
        server.setReply(kPois, 200, R"({"searchPoiInfo":{"pois":{"poi":[]}}})");
        server.setReply(kCustomerFareAdd, 200, R"({"success":true})");
        server.setReply(kDriverFareAdd, 200, R"({"success":true})");
        server.setReply(kSendSms, 200, R"({"success":true})");
        page = std::make_unique<QWidget>();
        page->resize(1200, 800);
        page->show();
    }
    // Runs after a failed test too. The dialogs and their page go first, because the dialogs were
    // built on references to the objects in `keep` and `search`.
    void cleanup() {
        deleteDialogs();
        page.reset();
        keep.reset();
        search.reset();
        Registry::instance().clear();
    }

    void enterTakesOnlyTheStepOfItsBox_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index"); // of the boxes of that name
        QTest::addColumn<QString>("typed");
        // All paths requested, in order; an empty list means that nothing at all may be sent.
        QTest::addColumn<QStringList>("sent");

        // One Enter makes two requests: the number is looked up first, then the code is asked for.
        QTest::newRow("password: phone asks for a code")
            << "비밀번호 변경"
            << ""
            << "changePhoneBox" << 0 << "01012345678" << QStringList{kExisting, kRequestCode};
        QTest::newRow("password: code is checked, no new code")
            << "비밀번호 변경"
            << "code sent"
            << "codeBox" << 0 << "123456" << QStringList{kCheckCode};
        // Nothing is typed where `typed` is empty: Enter meets what reach or openDialog left in
        // the box, here a new password without its confirmation.
        QTest::newRow("password: new password asks for nothing")
            << "비밀번호 변경"
            << "verified"
            << "newPasswordBox" << 0 << "" << QStringList{};
        QTest::newRow("password: confirmation changes it")
            << "비밀번호 변경"
            << "verified and confirmed"
            << "confirmPasswordBox" << 0 << "" << QStringList{kUpdatePassword};
        // Four rows for each of the two fare dialogs, eight in all.
        for (const QString& fares :
             {QStringLiteral("구간요금 고객"), QStringLiteral("구간요금 기사")}) {
            const QString add =
                fares.endsWith(QStringLiteral("기사")) ? kDriverFareAdd : kCustomerFareAdd;
            // openDialog has left this dialog ready to save, so an Enter that also reached "저장"
            // would add the fare path to the list and fail the row.
            QTest::addRow("%s: departure search only searches", qPrintable(fares))
                << fares << ""
                << "departureKeyword" << 0 << "pangyo" << QStringList{kPois};
            QTest::addRow("%s: arrival search only searches", qPrintable(fares))
                << fares << ""
                << "arrivalKeyword" << 0 << "suwon" << QStringList{kPois};
            QTest::addRow("%s: an empty search sends nothing", qPrintable(fares))
                << fares << ""
                << "arrivalKeyword" << 0 << "" << QStringList{};
            QTest::addRow("%s: the price saves", qPrintable(fares))
                << fares << ""
                << "price" << 0 << "" << QStringList{add};
        }
        // Several boxes share the name "number"; index 3 is the fourth of them. The number typed
        // is complete, and still Enter sends nothing.
        QTest::newRow("text messages: an arrival number being typed sends nothing")
            << "문자전송"
            << ""
            << "number" << 3 << "01055556666" << QStringList{};
        QTest::newRow("text messages: an empty requester number sends nothing")
            << "문자전송"
            << ""
            << "number" << 0 << "" << QStringList{};
    }
    void enterTakesOnlyTheStepOfItsBox() {
        QFETCH(QString, dialog);
        QFETCH(QString, step);
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QDialog* shown = openDialog(dialog);
        QVERIFY(shown);
        reach(step);
        const QList<QLineEdit*> boxes = shown->findChildren<QLineEdit*>(box);
        // The index counts from 0, so index 3 needs at least four boxes of that name.
        QVERIFY(boxes.size() > index);
        QLineEdit* edit = boxes.at(index);
        // reach changes the controller while the dialog is already open, so the box of a later
        // step may take a moment to appear.
        QTRY_VERIFY(edit->isVisible());
        shown->activateWindow();
        // A widget gets the keyboard focus only in an active window, so this comes before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(shown));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // A fixed wait, because polling for the expected list would pass at once when it is empty
        // and would miss a surplus request that arrives late.
        QTest::qWait(300);
        QStringList paths;
        for (const RecordedRequest& r : server.requests())
            paths << r.path;
        // Order and number both count: a path sent twice fails as well.
        QCOMPARE(paths, sent);
    }

    // The same word searched for the departure and then for the arrival: each answer hands the
    // arrows to its places, and Down and Enter pick one, also when the places are those shown
    // before.
    void aRepeatedSearchTakesTheArrows_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("customer fares") << "구간요금 고객";
        QTest::newRow("driver fares") << "구간요금 기사";
    }
    void aRepeatedSearchTakesTheArrows() {
        QFETCH(QString, dialog);
        // One place answers both searches, so the arrival's list is the same as the departure's.
        server.setReply(kPois, 200, poiReply(QStringLiteral("부산역"), "35.11", "129.04"));
        QDialog* shown = openDialog(dialog);
        QVERIFY(shown);
        auto* fares = dynamic_cast<RegionalPayControllerBase*>(keep.get());
        QVERIFY(fares);
        // openDialog filled both ends in; emptied here, they can't pass the checks at the end
        // unless a place is picked.
        fares->startUpperAddrName.set(QString());
        fares->endUpperAddrName.set(QString());
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        for (const QString& name :
             {QStringLiteral("departureKeyword"), QStringLiteral("arrivalKeyword")}) {
            auto* box = child<QLineEdit>(shown, name);
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->setText(QStringLiteral("busan"));
            // Counted before Enter, so each round waits for its own request: from 0 to 1 for the
            // departure, from 1 to 2 for the arrival.
            const qsizetype searches = server.requestsTo(kPois).size();
            QTest::keyClick(box, Qt::Key_Return);
            QTRY_COMPARE(server.requestsTo(kPois).size(), searches + 1);
            // The round began with the focus in the search box, so a focused list shows that this
            // answer moved it.
            QTRY_VERIFY2(qobject_cast<QListWidget*>(QApplication::focusWidget()), qPrintable(name));
            auto* places = qobject_cast<QListWidget*>(QApplication::focusWidget());
            QTest::keyClick(places, Qt::Key_Down);
            // Enter goes to whichever widget has the focus after Down, as a user's key would, and
            // not to `places` by name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTRY_COMPARE(fares->startUpperAddrName(), QStringLiteral("서울"));
        QTRY_COMPARE(fares->endUpperAddrName(), QStringLiteral("서울"));
    }

    // The code sent, the code box takes the typing: the code typed straight after Enter in the
    // number is checked, and no second code is asked for.
    void aSentCodeHandsTheFocusToTheCodeBox() {
        QDialog* shown = openDialog(QStringLiteral("비밀번호 변경"));
        QVERIFY(shown);
        auto* phone = child<QLineEdit>(shown, QStringLiteral("changePhoneBox"));
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        phone->setFocus();
        QTRY_VERIFY(phone->hasFocus());
        QTest::keyClicks(phone, QStringLiteral("01012345678"));
        QTest::keyClick(phone, Qt::Key_Return);
        auto* code = child<QLineEdit>(shown, QStringLiteral("codeBox"));
        QTRY_VERIFY(code->hasFocus());
        // The keys follow the focus instead of being sent to `code`; had it stayed in the phone
        // box, the digits would land there and the last check would fail.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(server.requestsTo(kCheckCode).size(), 1);
        QCOMPARE(server.requestsTo(kRequestCode).size(), 1);
        QCOMPARE(code->text(), QStringLiteral("123456"));
    }

    // The checked code makes way for the new password, which takes the typing: "취소" never
    // holds the focus for the next Enter to close the dialog with.
    void aCheckedCodeHandsTheFocusToTheNewPassword() {
        QDialog* shown = openDialog(QStringLiteral("비밀번호 변경"));
        QVERIFY(shown);
        // Starts with the code already sent, so the phone step and its requests are left out.
        reach(QStringLiteral("code sent"));
        auto* code = child<QLineEdit>(shown, QStringLiteral("codeBox"));
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        code->setFocus();
        QTRY_VERIFY(code->hasFocus());
        QTest::keyClicks(code, QStringLiteral("123456"));
        QTest::keyClick(code, Qt::Key_Return);
        auto* password = child<QLineEdit>(shown, QStringLiteral("newPasswordBox"));
        QTRY_VERIFY(password->isVisible());
        QTRY_VERIFY(password->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Gives a close set off by Enter time to take effect before the dialog is checked.
        QTest::qWait(50);
        QVERIFY(shown->isVisible());
        QCOMPARE(password->text(), QStringLiteral("abc"));
    }
};

DD_TEST(TestEnterKey)
#include "tst_enterkey.moc"
