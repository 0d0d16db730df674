/*
 * Tests sign-in together with the login screen's carousel and the navigation menu. A successful
 * login stores the user and registers a NoticeController, which loads its notices by itself; a
 * failed one leaves a message, no user and no notice board. Controllers live in the shared
 * Registry, which is cleared before each test along with the server reset. Several tests are table
 * driven, with the _data function supplying rows to the function of the same name.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "employees/controller/NavigationController.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"

#include <QSignalSpy>

class TestLoginController : public ServerTestBase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // The registry outlives a single test, and a NoticeController left from an earlier sign-in
        // would break the check that a failed login registers none.
        Registry::instance().clear();
    }

    // The position is rounded first, so 0.6 counts as page 1 and scrolls to 2. From page 2 the
    // carousel returns to 0 by a jump instead of an animation.
    void carouselTick_data() {
        QTest::addColumn<double>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0 scrolls to 1") << 0.0 << "animate 1 in 500";
        QTest::newRow("1 scrolls to 2") << 1.0 << "animate 2 in 500";
        QTest::newRow("2 jumps to 0") << 2.0 << "jump 0";
        QTest::newRow("swiped to 4 scrolls to 2") << 4.0 << "animate 2 in 500";
        QTest::newRow("between pages rounds") << 0.6 << "animate 2 in 500";
    }
    void carouselTick() {
        QFETCH(double, page);
        LoginController c;
        // Both signals write here, so an empty string means that neither was emitted.
        QString seen;
        connect(&c.carousel, &CarouselPosition::animateRequested, this, [&seen](int p, int ms) {
            seen = QStringLiteral("animate %1 in %2").arg(p).arg(ms);
        });
        connect(&c.carousel, &CarouselPosition::jumpRequested, this,
                [&seen](int p) { seen = QStringLiteral("jump %1").arg(p); });
        c.carousel.setPage(page);
        c.advanceCarousel();
        QCOMPARE(seen, QString()); // no carousel on screen: nothing moves
        // Page and call are the same as before; only attaching differs, so it is what lets the
        // tick move the carousel.
        c.carousel.attach();
        c.advanceCarousel();
        QTEST(seen, "expected");
    }

    void carouselTimerRunsFromRegistrationUntilClose() {
        auto* c =
            Registry::instance().put<LoginController>(std::make_unique<LoginController>(), true);
        QVERIFY(c->isCarouselRunning());
        // Registered with true, the controller resists a plain remove, which returns false;
        // passing true to remove overrides that.
        QVERIFY(!Registry::instance().remove<LoginController>()); // permanent
        // QPointer turns null when the object is destroyed, so it can still be checked after the
        // removal, when c would dangle.
        QPointer<LoginController> held = c;
        QVERIFY(Registry::instance().remove<LoginController>(true));
        QVERIFY(!held); // closed and deleted
    }

    // A refusal shows the server's own text, while the other rows show a fixed reason. A 500
    // counts as refused although its body is valid JSON, and a success whose user cannot be read
    // counts as unreadable. The closed port row never uses its status and body.
    void refusalAndFailuresSetTheMessage_data() {
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << false << 200
                                 << QByteArray(R"({"success":false,"message":"비밀번호 오류"})")
                                 << "비밀번호 오류";
        QTest::newRow("500") << false << 500 << QByteArray("{}")
                             << FailureMessage::reason(FailureKind::Refused);
        QTest::newRow("not json") << false << 200 << QByteArray("<html>")
                                  << FailureMessage::reason(FailureKind::Unreadable);
        QTest::newRow("unreadable user")
            << false << 200 << QByteArray(R"({"success":true,"infoData":{"user_level":"1"}})")
            << FailureMessage::reason(FailureKind::Unreadable);
        QTest::newRow("closed port")
            << true << 0 << QByteArray() << FailureMessage::reason(FailureKind::NoConnection);
    }
    void refusalAndFailuresSetTheMessage() {
        QFETCH(bool, closedPort);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Either the address or the reply is in place before login runs; with a closed port no
        // reply can be given at all.
        if (closedPort)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(QStringLiteral("/users/loginByPassword"), status, body);
        auto* c = Registry::instance().put<LoginController>();
        c->phoneNumber = QStringLiteral("010-1234-5678");
        QVERIFY(!await(c->login()));
        QTEST(c->failureMessage(), "message");
        QVERIFY(!c->user());
        QVERIFY(!Registry::instance().isRegistered<NoticeController>());
    }

    void signInKeepsTheUserAndRegistersTheNoticeBoard() {
        server.setReply(QStringLiteral("/users/loginByPassword"), 200,
                        "{\"success\":true,\"infoData\":" + fixture("model/user.json") + "}");
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        auto* c = Registry::instance().put<LoginController>();
        QVERIFY(await(c->login()));
        QCOMPARE(c->user()->user_id, 7);
        QVERIFY(!c->isAdmitted()); // only the welcome dialog admits
        auto* notices = Registry::instance().peek<NoticeController>();
        QVERIFY(notices);
        // The notices load separately from the login, so their arrival is waited for instead of
        // being expected at once.
        QTRY_VERIFY(notices->isLoaded());
        // Compared byte for byte, so the order of the keys counts too. The fixture user has id 7
        // and CompanyLevel 0, which is sent as isOffice true.
        QCOMPARE(server.requestsTo(QStringLiteral("/notice/getNotice")).first().body,
                 QByteArray("{\"isDriver\":false,\"userId\":7,\"isOffice\":true}"));
    }

    // Only a customer's sign-in asks for the order form's customer preparation, with the user.
    void customerSignInIsAnnounced_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::addColumn<bool>("announced");
        QTest::newRow("office") << 0 << false;
        QTest::newRow("customer") << 1 << true;
    }
    void customerSignInIsAnnounced() {
        QFETCH(int, companyLevel);
        QByteArray user = fixture("model/user.json");
        const QByteArray level = "\"CompanyLevel\": " + QByteArray::number(companyLevel);
        // Relies on the fixture spelling the field exactly like this, space included. Without a
        // match replace() changes nothing, and the customer row then fails at the CompanyLevel
        // comparison.
        user.replace("\"CompanyLevel\": 0", level);
        server.setReply(QStringLiteral("/users/loginByPassword"), 200,
                        "{\"success\":true,\"infoData\":" + user + "}");
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        auto* c = Registry::instance().put<LoginController>();
        // A spy records only what is emitted after it is created, so it has to exist before login.
        QSignalSpy announced(c, &LoginController::customerSignedIn);
        QVERIFY(await(c->login()));
        QCOMPARE(c->user()->CompanyLevel, companyLevel);
        QTEST(announced.size() == 1, "announced");
        if (!announced.isEmpty())
            QCOMPARE(announced.first().first().value<User>(), *c->user());
        // Two signals would also make size() == 1 false and so pass as not announced in the office
        // row; this line rules that out.
        QVERIFY(announced.size() <= 1);
    }

    // Both levels have to match: CompanyLevel 0 together with user_level 1. A missing user gets no
    // hot key either.
    void hotKeyOnlyForOfficeAdministrators_data() {
        QTest::addColumn<int>("companyLevel");
        QTest::addColumn<int>("userLevel");
        QTest::addColumn<bool>("granted");
        QTest::newRow("office administrator") << 0 << 1 << true;
        QTest::newRow("office worker") << 0 << 2 << false;
        QTest::newRow("office level 0") << 0 << 0 << false;
        QTest::newRow("customer level 1") << 1 << 1 << false;
    }
    void hotKeyOnlyForOfficeAdministrators() {
        QFETCH(int, companyLevel);
        QFETCH(int, userLevel);
        User u;
        u.CompanyLevel = companyLevel;
        u.user_level = userLevel;
        QTEST(NavigationController::grantsHotKey(u), "granted");
        QVERIFY(!NavigationController::grantsHotKey(std::nullopt));
    }

    void hidingAdministratorItemsKeepsTheSelectionOnScreen() {
        NavigationController c;
        // Four items are shown at first. The toggle adds eight more behind them at indexes 4 to
        // 11, so the first four keep their places.
        QCOMPARE(c.shownItems().size(), 4);
        c.changeIndex(6);
        QCOMPARE(c.selectedIndex(), 0); // not shown yet: refused
        c.toggleHiddenItemVisibility();
        QCOMPARE(c.shownItems().size(), 12);
        QCOMPARE(c.shownItems().at(4).title, QStringLiteral("지역별 고객 요금 수정"));
        QCOMPARE(c.shownItems().at(11).title, QStringLiteral("레벨별딜레이시간"));
        c.changeIndex(9);
        // Index 9 is valid while twelve items are shown, but would point past the end once four
        // remain, so the selection falls back to 0.
        c.toggleHiddenItemVisibility();
        QCOMPARE(c.shownItems().size(), 4);
        QCOMPARE(c.selectedIndex(), 0);
        c.changeIndex(2);
        c.toggleHiddenItemVisibility();
        c.toggleHiddenItemVisibility();
        QCOMPARE(c.selectedIndex(), 2); // a shown item stays selected
    }
};

DD_TEST(TestLoginController)
#include "tst_logincontroller.moc"
