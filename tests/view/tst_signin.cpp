/*
 * Drives the sign-in page and the password change dialog by key presses and clicks against a test
 * server with scripted replies, then checks what is shown, what was sent and what the controller
 * holds. A test sets the replies first, builds a page on the shared `login` controller, acts, and
 * waits for the dialog or bar that follows. Before a test or data row runs, init() resets the
 * server, forgets the stored phone number and replaces the controller, so nothing is meant to
 * carry over. Functions ending in _data supply the rows which the test of the same name reads with
 * QFETCH.
 */
#include "FailureText.h"
#include "LayoutCheck.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "ViewTestSupport.h"
#include "WidgetTestSupport.h"

#include "app/RootViews.h"
#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "customers/view/CustomersDashboard.h"
#include "employees/view/EmployeeDashboard.h"
#include "platform/JsonReader.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/DashBoardPage.h"
#include "view/Dialogs.h"
#include "view/LoginPage.h"
#include "view/PasswordChangeDialog.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

namespace {
// Shared by the tests that script a reply for this path and those that count the requests made to
// it, so both sides must use the same text.
const QString kLogin = QStringLiteral("/users/loginByPassword");
const QString kNoticeList = QStringLiteral("/notice/getNotice");
// Read and removed directly in QSettings, so it has to equal the key the application stores the
// number under. With another key init() would leave a remembered number in place for the next
// test.
const QString kPhoneKey = QStringLiteral("phoneNumber");

// Searches at every depth below `in` by object name and returns null when there is no such line
// edit. Callers use the result unchecked, so the names passed here must match the ones the views
// set.
QLineEdit* box(QWidget* in, const char* name) {
    return in->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Types by key presses, as the phone boxes see a user type.
void keyInto(QLineEdit* edit, const QString& text) {
    // Emptied first because keyClicks() inserts at the cursor and would otherwise add to the text
    // already there.
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Takes the result of waitForDialog() as it is, so a dialog that never came fails at the first
// check. A failing QVERIFY returns from this helper alone: the test is marked failed, but the
// caller's next lines still run. On success it returns once no dialog of that title is open, so a
// caller can go on to check what the closing caused.
void close(ModalDialog* dialog, const QString& buttonText) {
    QVERIFY(dialog);
    QAbstractButton* b = ViewTest::button(dialog, buttonText);
    QVERIFY2(b, qPrintable(buttonText));
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_VERIFY(!ViewTest::openDialog(dialog->windowTitle()));
}
} // namespace

// Qt Test runs the private slots, with init() and cleanup() around each test function and each
// data row. `login` points at the controller in the registry and is set anew by freshController(),
// so an address kept from before that call must not be used.
class TestSignIn : public ServerTestBase {
    Q_OBJECT
    LoginController* login = nullptr;

    // Starts from the stored user fixture and overwrites two fields, so the other fields stay as
    // in the fixture. The user is wrapped as {"success":true,"infoData":{...}}. In the tests below
    // userReply(0, 1) leads to the office shell, while userReply(0, 0) leads to the prompt for
    // changing the initial password.
    QByteArray userReply(int companyLevel, int changedPwd) {
        QJsonObject u = JsonReader::parse(fixture(QStringLiteral("model/user.json")))->toObject();
        u.insert(QStringLiteral("CompanyLevel"), companyLevel);
        u.insert(QStringLiteral("changed_pwd"), changedPwd);
        QJsonObject reply{{QStringLiteral("success"), true}, {QStringLiteral("infoData"), u}};
        return QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }

    // Types into the page's boxes and presses "Login".
    void signIn(QWidget* page, const QString& phone, const QString& password) {
        keyInto(box(page, "phoneBox"), phone);
        keyInto(box(page, "passwordBox"), password);
        // The click starts the sign-in but does not wait for its reply. Callers have to wait for a
        // dialog before they look at the page or the recorded requests.
        QTest::mouseClick(ViewTest::button(page, QStringLiteral("Login")), Qt::LeftButton);
    }

    // As start-up leaves the registry.
    void freshController() {
        // The order matters: the registry is emptied, the new LoginController goes in, and the
        // main controllers are registered after it. A page built on the earlier controller has to
        // be gone before this runs, because it was given a reference to that object.
        Registry::instance().clear();
        login = Registry::instance().put<LoginController>(true);
        StartupRegistrations::registerMainControllers();
    }

private Q_SLOTS:
    // Runs once, before the first test. If the check fails, Qt Test does not run the test
    // functions at all.
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        // The stored number is removed before the new controller is made, since a page on a new
        // controller starts from what QSettings holds. The other way round, a number kept by an
        // earlier test could still show up in the phone box.
        resetServer();
        QSettings().remove(kPhoneKey);
        freshController();
    }
    void cleanup() {
        // Let the notice loads of a sign-in land before the next test resets the server.
        QTest::qWait(150);
        // Qt Test calls cleanup() after a failed test too, which may have left a dialog open. The
        // next test looks dialogs up by title and could take the old one for its own. They are
        // deleted while the registry still holds its controllers.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w))
                delete w;
        Registry::instance().clear();
    }

    // Two rounds over the same QSettings. The first starts unticked, ticks the box and signs in,
    // after which the number is stored. The second starts ticked with the number filled in,
    // unticks the box and signs in, after which the key is gone. Both sign-ins are refused, so the
    // page stays and can be examined.
    void rememberedPhoneNumberIsSavedAndForgotten() {
        server.setReply(kLogin, 200, R"({"success":false,"message":"비밀번호가 틀렸습니다"})");
        {
            LoginPage page(*login);
            page.resize(1500, 800);
            page.show();
            auto* remember = page.findChild<QCheckBox*>(QStringLiteral("rememberBox"));
            QVERIFY(!remember->isChecked());
            QCOMPARE(box(&page, "phoneBox")->text(), QString());
            remember->click();
            QVERIFY(login->rememberPhoneNumber());
            signIn(&page, QStringLiteral("010-1234-5678"), QStringLiteral("pw"));
            close(ViewTest::waitForDialog(QStringLiteral("로그인 실패")), QStringLiteral("확인"));
            // Stored as shown, hyphens included, although the sign-in failed; sent as digits.
            QCOMPARE(QSettings().value(kPhoneKey).toString(), QStringLiteral("010-1234-5678"));
            QCOMPARE(server.lastRequest().formValue(QStringLiteral("user_phone_number")),
                     QStringLiteral("01012345678"));
        }
        // Replacing the controller plays the part of a restart: what the second page shows can
        // come from QSettings but not from the first controller's memory. The block above ends
        // first so that its page is destroyed before its controller.
        freshController();
        {
            LoginPage page(*login);
            page.resize(1500, 800);
            page.show();
            auto* remember = page.findChild<QCheckBox*>(QStringLiteral("rememberBox"));
            QVERIFY(remember->isChecked());
            QCOMPARE(box(&page, "phoneBox")->text(), QStringLiteral("010-1234-5678"));
            remember->click();
            signIn(&page, QStringLiteral("010-1234-5678"), QStringLiteral("pw"));
            close(ViewTest::waitForDialog(QStringLiteral("로그인 실패")), QStringLiteral("확인"));
            QVERIFY(!QSettings().contains(kPhoneKey));
        }
    }

    // "Login" with the focus takes the keys that press a button, as a click: Enter, the keypad's
    // Enter and Space each send the sign-in once.
    void theFocusedLoginTakesItsKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void theFocusedLoginTakesItsKeys() {
        QFETCH(int, key);
        server.setReply(kLogin, 200, R"({"success":false,"message":"비밀번호가 틀렸습니다"})");
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        page.activateWindow();
        // A widget gets the keyboard focus only while its window is active, so without this wait
        // the hasFocus() check further down could time out.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        keyInto(box(&page, "phoneBox"), QStringLiteral("010-1234-5678"));
        keyInto(box(&page, "passwordBox"), QStringLiteral("pw"));
        QAbstractButton* button = ViewTest::button(&page, QStringLiteral("Login"));
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        // Keyboards report the keypad's Enter as Key_Enter together with KeypadModifier, and the
        // main one as Key_Return without it. The modifier is added for that one row so that the
        // event looks like a real one.
        QTest::keyClick(button, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ModalDialog* failure = ViewTest::waitForDialog(QStringLiteral("로그인 실패"));
        QVERIFY(failure);
        close(failure, QStringLiteral("확인"));
        // Counted after the failure dialog has been closed. A key handled both by the button and
        // by the page around it would show up here as two requests.
        QCOMPARE(server.requestsTo(kLogin).size(), 1);
    }

    // Letters and marks typed into the sign-in name never reach the server: the box keeps the
    // digits, shown with hyphens, and the number it shows goes out as its digits.
    void theSignInNameSendsOnlyThePhoneNumberShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with hyphens") << "010-1234-5678"
                                      << "010-1234-5678";
        QTest::newRow("digits only") << "01012345678"
                                     << "010-1234-5678";
        // Traced: the letters drop out of "010abcd1234x5678", 01012345678 remains, the box shows
        // 010-1234-5678, and the hyphens are removed again for sending.
        QTest::newRow("letters") << "010abcd1234x5678"
                                 << "010-1234-5678";
        QTest::newRow("dots and blanks") << "010.1234 5678"
                                         << "010-1234-5678";
        // No digit is left, so the box is expected to be empty and user_phone_number to be empty
        // as well.
        QTest::newRow("only letters") << "phone"
                                      << "";
    }
    void theSignInNameSendsOnlyThePhoneNumberShown() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        server.setReply(kLogin, 200, R"({"success":false,"message":"no"})");
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        signIn(&page, typed, QStringLiteral("pw"));
        close(ViewTest::waitForDialog(QStringLiteral("로그인 실패")), QStringLiteral("확인"));
        QCOMPARE(box(&page, "phoneBox")->text(), shown);
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("user_phone_number")),
                 QString(shown).remove(u'-'));
    }

    // The start of a number's international form, typed and left, is no sign-in name: the box
    // is emptied with a word, and no "+" goes out, whether the box was left or not.
    void aBarePrefixIsNoSignInName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("left");
        // Every prefix gives two rows, eight in all. addRow() builds the names in printf style,
        // for example "+82, left".
        for (const char* typed : {"+", "+8", "+82", "+1"}) {
            QTest::addRow("%s, left", typed) << QString::fromLatin1(typed) << true;
            QTest::addRow("%s, Login pressed in place", typed)
                << QString::fromLatin1(typed) << false;
        }
    }
    void aBarePrefixIsNoSignInName() {
        QFETCH(QString, typed);
        QFETCH(bool, left);
        server.setReply(kLogin, 200, R"({"success":false,"message":"no"})");
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QLineEdit* phone = box(&page, "phoneBox");
        phone->setFocus();
        QTRY_VERIFY(phone->hasFocus());
        QTest::keyClicks(phone, typed);
        if (left) {
            // Tab moves the focus out of the box, which ends the editing. The text has to be gone
            // and the notice up at that point already, before "Login" is pressed.
            QTest::keyClick(phone, Qt::Key_Tab);
            QCOMPARE(phone->text(), QString());
            QVERIFY(barTitled(&page, QStringLiteral("입력 확인")));
        }
        keyInto(box(&page, "passwordBox"), QStringLiteral("pw"));
        // click() fires the button without moving the focus to it, and the keys for the password
        // box are sent straight to that box. In the rows that are not "left", the press therefore
        // does not take the focus from the phone box first, and the prefix must be held back by
        // the sign-in itself. A mouse click could move the focus and hide the difference.
        ViewTest::button(&page, QStringLiteral("Login"))->click();
        close(ViewTest::waitForDialog(QStringLiteral("로그인 실패")), QStringLiteral("확인"));
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("user_phone_number")), QString());
    }

    void signedInUserReachesTheShellOfTheirCompany_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::addColumn<bool>("office");
        QTest::newRow("office user") << 0 << true;
        QTest::newRow("customer user") << 1 << false;
        // Level 2 is expected to behave like level 1, which pins the rule down as level 0 against
        // the others rather than as a special case for 1.
        QTest::newRow("company level 2") << 2 << false;
    }
    void signedInUserReachesTheShellOfTheirCompany() {
        QFETCH(int, companyLevel);
        QFETCH(bool, office);
        // The second argument is changed_pwd: 1 gives the plain welcome, while 0 would bring up
        // the prompt to change the password instead.
        server.setReply(kLogin, 200, userReply(companyLevel, 1));
        server.setReply(kNoticeList, 200, "{\"success\":true,\"infoData\":[]}");
        MyApp app(*login);
        app.resize(1500, 800);
        app.show();
        // Held in a QPointer because the application destroys this page once the user is admitted.
        // The pointer then turns null, which is what the check near the end waits for; a plain
        // pointer would dangle.
        QPointer<LoginPage> page = app.findChild<LoginPage*>();
        QVERIFY(page);
        keyInto(box(page, "phoneBox"), QStringLiteral("010-1234-5678"));
        keyInto(box(page, "passwordBox"), QStringLiteral("pw"));
        QTest::keyClick(box(page, "passwordBox"), Qt::Key_Return); // Enter signs in too
        ModalDialog* welcome = ViewTest::waitForDialog(QStringLiteral("로그인 성공"));
        QVERIFY(welcome);
        QCOMPARE(ViewTest::dialogText(welcome), QStringLiteral("환영합니다!"));
        QVERIFY(!app.root()); // admitted only by "확인"
        close(welcome, QStringLiteral("확인"));
        QVERIFY(login->isAdmitted());
        QVERIFY(app.root());
        QWidget* home = app.root()->home();
        // Both casts are compared because one is not enough: for a customer user the first line
        // alone would also pass with a home page of neither type.
        QCOMPARE(qobject_cast<EmployeeDashboard*>(home) != nullptr, office);
        QCOMPARE(qobject_cast<CustomersDashboard*>(home) != nullptr, !office);
        QVERIFY(home->findChild<DashBoardPage*>());
        QTRY_VERIFY(!page); // the sign-in page is dropped
        // The requests are read after the notices have loaded. Read too early, the list could
        // still be empty and the loop below would pass without comparing anything.
        QTRY_VERIFY(findController<NoticeController>()->isLoaded());
        for (const RecordedRequest& r : server.requestsTo(kNoticeList))
            QCOMPARE(r.json().object().value("isOffice").toBool(), office);
    }

    // The server accepts this sign-in, but changed_pwd is 0. The controller then holds the user
    // without admitting them, so the shell must not appear, neither at the prompt nor after the
    // change is cancelled, and the sign-in page has to be there still.
    void initialPasswordLeadsToThePasswordChange() {
        server.setReply(kLogin, 200, userReply(0, 0));
        MyApp app(*login);
        app.resize(1500, 800);
        app.show();
        signIn(app.findChild<LoginPage*>(), QStringLiteral("01012345678"), QStringLiteral("init"));
        ModalDialog* prompt = ViewTest::waitForDialog(QStringLiteral("초기 비밀번호로 로그인"));
        QVERIFY(prompt);
        QVERIFY(login->user()); // stored and the notice board registered, but not admitted
        QVERIFY(Registry::instance().isRegistered<NoticeController>());
        close(prompt, QStringLiteral("변경하기"));
        ModalDialog* change = ViewTest::waitForDialog(QStringLiteral("비밀번호 변경"));
        QVERIFY(qobject_cast<PasswordChangeDialog*>(change));
        close(change, QStringLiteral("취소"));
        QVERIFY(!login->isAdmitted());
        QVERIFY(!app.root());
        QVERIFY(app.findChild<LoginPage*>());
    }

    void failedSignInShowsWhyAndKeepsWhatWasTyped_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 200 << R"({"success":false,"message":"등록되지 않은 사용자"})"
                                 << "등록되지 않은 사용자";
        // With no text from the server the dialog falls back to the general reason for a refusal.
        // The expected text comes from FailureMessage, so a new wording there needs no change
        // here.
        QTest::newRow("refused without a text")
            << 200 << R"({"success":false})" << FailureMessage::reason(FailureKind::Refused);
        // An error status is a refusal too, and the server's words are said with it.
        QTest::newRow("400 with a text")
            << 400 << R"({"success":false,"message":"잠긴 계정입니다"})"
            << FailureMessage::reason(FailureKind::Refused, QStringLiteral("잠긴 계정입니다"));
        QTest::newRow("500 with a text")
            << 500 << R"({"message":"점검 중입니다"})"
            << FailureMessage::reason(FailureKind::Refused, QStringLiteral("점검 중입니다"));
        QTest::newRow("not json") << 200 << "<html>"
                                  << FailureMessage::reason(FailureKind::Unreadable);
        // The empty reply is what makes the test use the closed port. The status 0 fills the
        // column and is not sent by any server.
        QTest::newRow("closed port")
            << 0 << QString() << FailureMessage::reason(FailureKind::NoConnection);
    }
    void failedSignInShowsWhyAndKeepsWhatWasTyped() {
        QFETCH(int, status);
        QFETCH(QString, reply);
        // An empty reply stands for a server that cannot be reached: the address is pointed at a
        // closed port instead of scripting an answer. This happens before the page is built and
        // the sign-in sent.
        if (reply.isEmpty())
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(kLogin, status, reply.toUtf8());
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        signIn(&page, QStringLiteral("010-9999-8888"), QStringLiteral("secret"));
        ModalDialog* failure = ViewTest::waitForDialog(QStringLiteral("로그인 실패"));
        QVERIFY(failure);
        // QTEST compares with the "message" column of the current row, which is why that column
        // has no QFETCH.
        QTEST(ViewTest::dialogText(failure), "message");
        // The server's own words of a refusal are shown as they came; anything else is ours.
        if (!reply.contains(QLatin1String("message")))
            QCOMPARE(FailureText::fault(QString(), ViewTest::dialogText(failure)), QString());
        // Closed only by its button, which Escape presses as it does every way out.
        failure->close();
        QVERIFY(failure->isVisible());
        // Closing may delete the dialog or only hide it, and either is accepted. The QPointer
        // turns null on deletion, so the repeated check does not touch a destroyed object.
        QPointer<ModalDialog> shown(failure);
        QTest::keyClick(failure, Qt::Key_Escape);
        QTRY_VERIFY(!shown || !shown->isVisible());
        QCOMPARE(box(&page, "phoneBox")->text(), QStringLiteral("010-9999-8888"));
        QCOMPARE(box(&page, "passwordBox")->text(), QStringLiteral("secret"));
        QVERIFY(!login->isAdmitted());
    }

    // A refusal whose words are markup and a page long: the dialog shows the markup as text,
    // cut to the length of every other message.
    void serverWordsAreShownAsTextAndCut() {
        const QString markup =
            QStringLiteral("<b>관리자 문의</b><img src=\"file:///etc/hostname\">");
        // The markup comes first and is well under 120 characters, so it survives the cut whole
        // and can be compared as a prefix. The 5000 characters after it make sure that a cut is
        // needed.
        const QString said = markup + QString(5000, u'가');
        QJsonObject body{{QStringLiteral("success"), false}, {QStringLiteral("message"), said}};
        server.setReply(kLogin, 200, QJsonDocument(body).toJson(QJsonDocument::Compact));
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        signIn(&page, QStringLiteral("010-9999-8888"), QStringLiteral("secret"));
        ModalDialog* failure = ViewTest::waitForDialog(QStringLiteral("로그인 실패"));
        QVERIFY(failure);
        auto* text = failure->findChild<QLabel*>(QStringLiteral("dialogText"));
        QVERIFY(text);
        // A QLabel left at its default, Qt::AutoText, would take this string for rich text: the
        // tags would vanish, the words would turn bold and the label would try to show the image.
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QVERIFY2(text->text().startsWith(markup), qPrintable(text->text().left(80)));
        QCOMPARE(text->text(), FailureMessage::quoted(said));
        // Checked apart from the comparison with quoted(). If quoted() itself stopped cutting, the
        // line above would still pass, but this one would not.
        QVERIFY(text->text().size() <= 120);
        close(failure, QStringLiteral("확인"));
    }

    // Walks the whole change: number, code, new password. Each step is first given input that must
    // be turned away (a number of ten digits, a code of five, two passwords that differ in their
    // last letter), and the server's record shows that no request went out for it. Only then comes
    // the input that leads on.
    void passwordChangeWithSmsVerification() {
        server.setReply(QStringLiteral("/auth/checkExistingUser"),
                        FakeReply::text("EXISTING_USER"));
        server.setReply(QStringLiteral("/auth/requestSmsAuth"), FakeReply::text("OK"));
        // A handler is used instead of a fixed reply because the answer depends on the code sent:
        // 123456 is accepted and any other code gets "WRONG".
        server.setHandler(QStringLiteral("/auth/checkAuthCode"), [](const RecordedRequest& r) {
            return FakeReply::text(
                r.formValue(QStringLiteral("code")) == QLatin1String("123456") ? "OK" : "WRONG");
        });
        server.setReply(QStringLiteral("/auth/updatePassword"), 200,
                        R"({"success":true,"message":"ok"})");
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // Opened while the keys are on "Login", as after the first sign-in's prompt.
        QAbstractButton* signIn = ViewTest::button(&page, QStringLiteral("Login"));
        signIn->setFocus(Qt::TabFocusReason);
        Dialogs::changePasswordDialog(&page);
        auto* dialog = qobject_cast<PasswordChangeDialog*>(
            ViewTest::waitForDialog(QStringLiteral("비밀번호 변경")));
        QVERIFY(dialog);
        QVERIFY(box(dialog, "codeBox")->isReadOnly());

        keyInto(box(dialog, "changePhoneBox"), QStringLiteral("010-1234-567")); // ten digits
        // Awaited so that the step has ended before the next line. An empty request list right
        // after a mere start would prove nothing.
        await(dialog->requestCode());
        QVERIFY(server.requests().isEmpty());
        keyInto(box(dialog, "changePhoneBox"), QStringLiteral("010-1234-5678"));
        await(dialog->requestCode());
        QVERIFY(login->isRequested());
        QCOMPARE(server.lastRequest().form(),
                 (QList<QPair<QString, QString>>{{"phone", "01012345678"}}));
        QVERIFY(!box(dialog, "codeBox")->isReadOnly());

        keyInto(box(dialog, "codeBox"), QStringLiteral("12345"));
        await(dialog->confirmCode());
        // The path is named here, unlike in the check above, because the server has by now
        // recorded the requests made for the phone number.
        QVERIFY(server.requestsTo(QStringLiteral("/auth/checkAuthCode")).isEmpty());
        keyInto(box(dialog, "codeBox"), QStringLiteral("123456"));
        // The two password rows take the code row's place: "취소" and "변경" stay where they are.
        const auto buttonPlaces = [dialog] {
            QList<QRect> places;
            for (const QString& text : {QStringLiteral("취소"), QStringLiteral("변경")}) {
                QAbstractButton* b = ViewTest::button(dialog, text);
                // Taken in global coordinates, so the comparison notices a button shifted within
                // the dialog as well as a dialog that moved as a whole.
                places << QRect(b->mapToGlobal(QPoint()), b->size());
            }
            return places;
        };
        // Gives pending layout work time to finish. Places recorded before it could differ from
        // the later ones without the row change being the cause.
        QTest::qWait(20);
        const QList<QRect> before = buttonPlaces();
        const QSize size = dialog->size();
        // Pressed as a button rather than awaited through confirmCode(), so the link from the
        // button to the step is tested as well. Nothing is awaited here, hence the QTRY checks
        // that follow.
        QTest::mouseClick(ViewTest::button(dialog, QStringLiteral("인증확인")), Qt::LeftButton);
        QTRY_VERIFY(login->isVerified());
        QTRY_VERIFY(box(dialog, "newPasswordBox")->isVisible());
        QVERIFY(!box(dialog, "codeBox")->isVisible());
        QTest::qWait(20);
        QCOMPARE(buttonPlaces(), before);
        QCOMPARE(dialog->size(), size);

        keyInto(box(dialog, "newPasswordBox"), QStringLiteral("new-pass"));
        keyInto(box(dialog, "confirmPasswordBox"), QStringLiteral("new-pasz"));
        await(dialog->changePassword());
        InfoBar* mismatch = ViewTest::infoBar(dialog, QStringLiteral("오류"));
        QVERIFY(mismatch);
        QCOMPARE(mismatch->text(), QStringLiteral("비밀번호가 일치하지 않습니다."));
        QVERIFY(server.requestsTo(QStringLiteral("/auth/updatePassword")).isEmpty());

        // The update goes to the number whose code was accepted, and the box keeps showing
        // that number: one typed over it would be shown but not the one changed.
        QLineEdit* number = box(dialog, "changePhoneBox");
        number->setFocus();
        // Select all, type over, delete one character: in an editable box this would leave other
        // text. The number has to come through all three unchanged.
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, QStringLiteral("01000000000"));
        QTest::keyClick(number, Qt::Key_Backspace);
        QCOMPARE(number->text(), QStringLiteral("010-1234-5678"));
        keyInto(box(dialog, "confirmPasswordBox"), QStringLiteral("new-pass"));
        // A successful change closes and destroys the dialog, so `dialog` must not be used after
        // the next call. The QPointer is what tells that it is gone.
        QPointer<PasswordChangeDialog> guard = dialog;
        await(dialog->changePassword());
        QTRY_VERIFY(!guard);
        QCOMPARE(server.lastRequest().form(),
                 (QList<QPair<QString, QString>>{{"user_phone_number", "01012345678"},
                                                 {"new_password", "new-pass"}}));
        // The verification state is expected to be empty after a successful change, so that one
        // accepted code does not carry over into another change.
        QVERIFY(!login->isVerified() && !login->isRequested());
        QCOMPARE(login->changePhoneBox(), QString());
        QCOMPARE(login->verifiedNumber, QString());
        InfoBar* done = ViewTest::waitForInfoBar(&page, QStringLiteral("비밀번호 변경 성공"));
        QVERIFY(done);
        // The next step is signing in anew: the keys are on the password box.
        QTRY_COMPARE(QApplication::focusWidget(), box(&page, "passwordBox"));
    }

    // A step told as unknown stays said until the next step shows where it stands: once a code
    // is accepted, neither "인증요청 확인 필요" nor "인증확인 확인 필요" is left over the dialog,
    // and the dialog is as high as before them.
    void anAcceptedCodeTakesAwayTheUnknownSteps() {
        const QString check = QStringLiteral("/auth/checkAuthCode");
        const QString request = QStringLiteral("/auth/requestSmsAuth");
        server.setReply(QStringLiteral("/auth/checkExistingUser"),
                        FakeReply::text("EXISTING_USER"));
        // An empty 502 does not tell whether the request was carried out, so the step counts as
        // unknown rather than failed. The code box still takes input after it, since the message
        // may have been sent all the same.
        server.setReply(request, 502, "");
        server.setReply(check, 502, "");
        LoginPage page(*login);
        page.resize(1500, 800);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        QVERIFY(dialog);
        // Lets the first layout settle, because the height read next is the measure for the end of
        // the test and has to be taken before any bar is shown.
        QTest::qWait(20);
        const int height = dialog->height();
        keyInto(box(dialog, "changePhoneBox"), QStringLiteral("010-1234-5678"));
        await(dialog->requestCode());
        QVERIFY(ViewTest::infoBar(dialog, QStringLiteral("인증요청 확인 필요")));
        keyInto(box(dialog, "codeBox"), QStringLiteral("123456"));
        await(dialog->confirmCode());
        QVERIFY(ViewTest::infoBar(dialog, QStringLiteral("인증확인 확인 필요")));

        // The code that came is typed again and accepted.
        server.setReply(check, FakeReply::text("OK"));
        // Traced: the request ends in a 502 and the first bar, code 123456 ends in a 502 and the
        // second bar, then 654321 gets "OK". Both bars have to go, although the bar about the
        // request belongs to an earlier step.
        keyInto(box(dialog, "codeBox"), QStringLiteral("654321"));
        await(dialog->confirmCode());
        QVERIFY(login->isVerified());
        QTRY_VERIFY(!ViewTest::infoBar(dialog, QStringLiteral("인증요청 확인 필요")));
        QTRY_VERIFY(!ViewTest::infoBar(dialog, QStringLiteral("인증확인 확인 필요")));
        // Polled, because the height falls back only when the bars have gone and the layout has
        // run again.
        QTRY_COMPARE(dialog->height(), height);
    }

    // The code goes to the number in the box when 인증요청 was pressed; one typed while the
    // number was being checked got no code, and a second press names the number that did.
    void aCodeRequestKeepsTheNumberItWasPressedWith() {
        const QString known = QStringLiteral("/auth/checkExistingUser");
        const QString request = QStringLiteral("/auth/requestSmsAuth");
        server.setReply(known, FakeReply::text("EXISTING_USER"));
        server.setReply(request, 502, "");
        // Holds back the answer to the number check. That opens a gap between the press and the
        // SMS request in which the number can be changed.
        server.holdNext(known);
        LoginPage page(*login);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        QVERIFY(dialog);
        QLineEdit* number = box(dialog, "changePhoneBox");
        keyInto(number, QStringLiteral("010-1234-5678"));
        QTest::mouseClick(ViewTest::button(dialog, QStringLiteral("인증요청")), Qt::LeftButton);
        // The new number is typed once the server has the check in hand. Typed earlier, it might
        // still be taken as the number that was pressed with.
        QTRY_COMPARE(server.heldWaiting(known), 1);
        keyInto(number, QStringLiteral("010-9999-8888"));
        server.releaseHeld(known);
        // The 502 set above leaves the outcome of this request unknown, which is what makes a
        // second press for the same number ask first.
        QVERIFY(ViewTest::waitForInfoBar(dialog, QStringLiteral("인증요청 확인 필요")));
        QCOMPARE(server.requestsTo(request).size(), 1);
        QCOMPARE(server.requestsTo(request).first().form(),
                 (QList<QPair<QString, QString>>{{"phone", "01012345678"}}));

        // The number a code went to asks first, naming it.
        keyInto(number, QStringLiteral("010-1234-5678"));
        QTest::mouseClick(ViewTest::button(dialog, QStringLiteral("인증요청")), Qt::LeftButton);
        ModalDialog* asked =
            ViewTest::waitForDialog(QStringLiteral("인증번호를 다시 요청하시겠습니까?"));
        QVERIFY(asked);
        QCOMPARE(ViewTest::dialogText(asked),
                 QStringLiteral("앞서 보낸 인증요청(010-1234-5678)의 응답을 받지 못해 서버에 "
                                "접수되었을 수 있습니다. 받은 문자를 확인하지 않았다면 두 번 "
                                "발송될 수 있습니다."));
        close(asked, QStringLiteral("취소"));
        QCOMPARE(server.requestsTo(request).size(), 1);
        // The one typed meanwhile got none: it is sent at once.
        server.setReply(request, FakeReply::text("OK"));
        keyInto(number, QStringLiteral("010-9999-8888"));
        QTest::mouseClick(ViewTest::button(dialog, QStringLiteral("인증요청")), Qt::LeftButton);
        // Two in all: the first for 010-1234-5678 and this one for 010-9999-8888. The cancelled
        // question in between added none.
        QTRY_COMPARE(server.requestsTo(request).size(), 2);
        QVERIFY(!ViewTest::openDialog(QStringLiteral("인증번호를 다시 요청하시겠습니까?")));
    }

    void smsStepFailuresAreShown_data() {
        // The name has a trailing underscore because `case` is a C++ keyword and QFETCH declares a
        // variable of the column's name.
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("barTitle");
        QTest::newRow("unknown number") << "unknown"
                                        << "등록되지 않은 전화번호 입니다.";
        QTest::newRow("closed port") << "closed"
                                     << "인증요청 실패";
    }
    void smsStepFailuresAreShown() {
        QFETCH(QString, case_);
        if (case_ == QLatin1String("closed"))
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(QStringLiteral("/auth/checkExistingUser"),
                            FakeReply::text("NOT_EXISTING_USER"));
        LoginPage page(*login);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        keyInto(box(dialog, "changePhoneBox"), QStringLiteral("01012345678"));
        // Both rows stop at the first request, the check for an existing user: one is answered
        // that the number is unknown, the other gets no connection. Neither may count as a code
        // having been requested, and the dialog stays open with the number in its box.
        await(dialog->requestCode());
        QFETCH(QString, barTitle);
        QVERIFY(ViewTest::infoBar(dialog, barTitle));
        QVERIFY(!login->isRequested());
        QVERIFY(dialog->isVisible());
        QCOMPARE(box(dialog, "changePhoneBox")->text(), QStringLiteral("010-1234-5678"));
    }

    // Before a code has been sent "인증확인" is off, and its text still reads against its face.
    void theDisabledConfirmButtonReads() {
        LoginPage page(*login);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        QVERIFY(dialog);
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirmCodeButton"));
        QVERIFY(confirm);
        QTRY_VERIFY(confirm->isVisible());
        QVERIFY(!confirm->isEnabled());
        // As the dialog shows it: the face is laid over the dialog's own background.
        const QImage face =
            dialog->grab(QRect(confirm->mapTo(dialog, QPoint()), confirm->size())).toImage();
        // The face is the colour most of the button shows; the text, within the label's box, is
        // the colour that stands out most from it.
        QHash<QRgb, int> counts;
        // Counts how often each colour occurs, to find the most frequent one below.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                ++counts[face.pixel(x, y)];
        // Starts from an arbitrary entry and moves to any colour with a higher count. There has to
        // be at least one entry, which is why the button must be visible before the picture is
        // taken.
        QRgb background = counts.constBegin().key();
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        // Relative luminance as WCAG defines it: each channel is scaled to 0..1, made linear and
        // weighted. The weights add up to 1, so black gives 0 and white gives 1.
        const auto luminance = [](QRgb c) {
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) +
                   0.0722 * channel(qBlue(c));
        };
        // The lighter colour goes on top, so the order of the arguments does not matter. White on
        // black gives (1 + 0.05) / (0 + 0.05) = 21, and a colour against itself gives 1.
        const auto contrast = [&](QRgb a, QRgb b) {
            const double la = luminance(a), lb = luminance(b);
            return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
        };
        const QSize label = confirm->fontMetrics().size(Qt::TextSingleLine, confirm->text());
        // A box of the label's size, centred on the button. Searching it instead of the whole face
        // keeps the border out, whose colour might stand out more than the text and hide that the
        // text is faint.
        const QRect text(confirm->rect().center() - QPoint(label.width() / 2, label.height() / 2),
                         label);
        // 1 is the lowest contrast there can be, so a button whose text cannot be told from its
        // face ends with 1 and fails.
        double best = 1;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                best = qMax(best, contrast(face.pixel(x, y), background));
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("text on %1 at %2:1")
                                             .arg(QColor(background).name())
                                             .arg(best, 0, 'f', 2)));
        // Off, and still a light face rather than a dark one.
        QVERIFY2(QColor(background).lightness() > 200, qPrintable(QColor(background).name()));
    }

    // The phone box shows the number with hyphens however it is typed; the code is asked for the
    // digits alone.
    void thePhoneBoxShowsHyphens_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Both rows end in the same text: hyphens are put into 01022222222 after the third and
        // seventh digits, and hyphens that were typed are not doubled.
        QTest::newRow("mobile digits") << "01022222222"
                                       << "010-2222-2222";
        QTest::newRow("mobile with hyphens") << "010-2222-2222"
                                             << "010-2222-2222";
    }
    void thePhoneBoxShowsHyphens() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        server.setReply(QStringLiteral("/auth/checkExistingUser"),
                        FakeReply::text("EXISTING_USER"));
        server.setReply(QStringLiteral("/auth/requestSmsAuth"), FakeReply::text("OK"));
        LoginPage page(*login);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        QVERIFY(dialog);
        keyInto(box(dialog, "changePhoneBox"), typed);
        QCOMPARE(box(dialog, "changePhoneBox")->text(), shown);
        await(dialog->requestCode());
        // Works on a copy because remove() changes the string in place. 010-2222-2222 becomes
        // 01022222222, the form in which the number is sent.
        QString digits = shown;
        digits.remove(u'-');
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("phone")), digits);
    }

    // A refusal that says why is shown in the server's own words.
    void aRefusedChangeSaysTheServersWords_data() {
        // The same body is sent with both statuses, so the server's words must reach the user
        // whether the refusal is told by the status or just by "success":false.
        QTest::addColumn<int>("status");
        QTest::newRow("success false") << 200;
        QTest::newRow("status 400") << 400;
    }
    void aRefusedChangeSaysTheServersWords() {
        QFETCH(int, status);
        server.setReply(QStringLiteral("/auth/updatePassword"), status,
                        R"({"success":false,"message":"휴대폰 인증이 필요합니다."})");
        LoginPage page(*login);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        // Stands in for the SMS steps by setting what an accepted code leaves in the controller.
        // Both values are set: the flag says that a code was accepted, the number is the one the
        // change is made for.
        login->isVerified = true;
        login->verifiedNumber = QStringLiteral("01012345678");
        keyInto(box(dialog, "newPasswordBox"), QStringLiteral("a"));
        keyInto(box(dialog, "confirmPasswordBox"), QStringLiteral("a"));
        await(dialog->changePassword());
        InfoBar* bar = ViewTest::infoBar(dialog, QStringLiteral("오류"));
        QVERIFY(bar);
        // Looks for the server's words within the text, since the bar can put a sentence of its
        // own in front of the reason.
        QVERIFY2(bar->text().contains(QStringLiteral("휴대폰 인증이 필요합니다.")),
                 qPrintable(bar->text()));
        QVERIFY(dialog->isVisible());
    }

    // Takes one dialog through three failures in a row: nothing filled in, a refusal by the
    // server, and no connection. The dialog stays open and keeps the typed passwords after the
    // latter two. Cancelling then has to clear everything, which is checked on a dialog opened
    // anew.
    void refusedUpdateKeepsTheDialogAndCancelEmptiesIt() {
        server.setReply(QStringLiteral("/auth/updatePassword"), 500, "{}");
        LoginPage page(*login);
        page.show();
        auto* dialog = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        await(dialog->changePassword()); // nothing verified yet
        QCOMPARE(ViewTest::infoBar(dialog, QStringLiteral("오류"))->text(),
                 QStringLiteral("모든 필드를 채워주세요."));
        login->isVerified = true;
        login->verifiedNumber = QStringLiteral("01012345678");
        keyInto(box(dialog, "newPasswordBox"), QStringLiteral("a"));
        keyInto(box(dialog, "confirmPasswordBox"), QStringLiteral("a"));
        await(dialog->changePassword());
        // The body "{}" carries no message, so the general reason for a refusal is expected after
        // the dialog's own sentence.
        QVERIFY(
            ViewTest::infoBarWithText(dialog, QStringLiteral("비밀번호 변경에 실패하였습니다. ") +
                                                  FailureMessage::reason(FailureKind::Refused)));
        QVERIFY(dialog->isVisible());
        QCOMPARE(box(dialog, "newPasswordBox")->text(), QStringLiteral("a"));
        // The server down: said as such, and what was typed stays.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        // Pressed again without typing anything or asking for a new code. Getting as far as the
        // connection shows that the refusal before it kept both the passwords and the verified
        // state.
        await(dialog->changePassword());
        QVERIFY(ViewTest::infoBarWithText(dialog,
                                          QStringLiteral("비밀번호 변경에 실패하였습니다. ") +
                                              FailureMessage::reason(FailureKind::NoConnection)));
        QCOMPARE(box(dialog, "confirmPasswordBox")->text(), QStringLiteral("a"));
        QVERIFY(dialog->isVisible());
        const auto* title = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"));
        QVERIFY(title);
        // Both sizes are read before the first resize. The minimum size is the tighter case, where
        // a bar is most likely to cover something.
        for (const QSize size : {dialog->size(), dialog->minimumSize()}) {
            dialog->resize(size);
            QTest::qWait(50);
            QCOMPARE(LayoutCheck::coveringBars(dialog), QStringList());
            // The newest failure alone shows, and the dialog's title stays in view above it.
            QCOMPARE(bars(dialog).size(), 1);
            // A bar's geometry is relative to its parent, so the title's corner is mapped to the
            // dialog before the two rectangles are compared.
            QVERIFY(!bars(dialog).first()->geometry().intersects(
                QRect(title->mapTo(dialog, QPoint()), title->size())));
            // The size is part of the name, so the picture of the second round does not replace
            // that of the first.
            LayoutCheck::screenshot(dialog, QStringLiteral("password-change-failed-%1x%2")
                                                .arg(size.width())
                                                .arg(size.height()));
        }
        close(dialog, QStringLiteral("취소"));
        QVERIFY(!login->isVerified());
        // After the cancel a new dialog has to begin at the first step: the password box is empty,
        // and the code box is visible and read-only until a code is requested.
        auto* again = qobject_cast<PasswordChangeDialog*>(Dialogs::changePasswordDialog(&page));
        QCOMPARE(box(again, "newPasswordBox")->text(), QString());
        QVERIFY(box(again, "codeBox")->isReadOnly());
        QVERIFY(box(again, "codeBox")->isVisible());
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp file.
// Without that include its meta-object code would not be compiled in, and the program would fail
// to link.
DD_TEST(TestSignIn)
#include "tst_signin.moc"
