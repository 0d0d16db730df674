/*
 * Drives the customer's order entry form, in its entry page and in its standalone window, against
 * a local test server, and checks the widgets, the form controller's values and the bodies the
 * server received. A typical test opens a host, picks an arrival from a stubbed place search,
 * waits for the distance and fare that follow, presses the submit button and answers the question
 * it brings up. The widgets and the tests meet in the controller that form() looks up in the
 * Registry, which init() rebuilds and cleanup() clears. Server replies have to be set, and
 * requests held, before the click or key that sets off the request. Tests of in-between states
 * hold a reply at the server, look at the form, then release it.
 */
#include "CustomerFixtures.h"
#include "FailureText.h"
#include "LayoutCheck.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "controller/StartArguments.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/view/CustomerOrderForm.h"
#include "customers/view/CustomerOrderHost.h"
#include "customers/view/CustomersPage1.h"
#include "customers/view/CustomersPage2.h"
#include "customers/view/NewWindowForCustomer.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

using namespace OrderPaths;
using namespace ProviderReplies;

namespace {
// openPage() waits for a request on this path, while the entry window must never send one.
const QString kCustomerHasAdditional = QStringLiteral("/companies/checkHasAdditionalInfo");

// The customer's user record: its own address is empty, so its branch's stands in.
QJsonObject customerEntryUser(int userId) {
    // The id is the one value that varies, so a test can tell from the sent order which user it
    // was made for. Coordinates are strings here, as they are in the order that goes out:
    // BranchAddressLat "37.5006" comes back as regi_d_lat "37.5006".
    return QJsonObject{{"user_id", userId},
                       {"user_level", 1},
                       {"CompanyLevel", 1},
                       {"CompanyID", 10},
                       {"BranchID", 11},
                       {"CompanyName", "한빛렌터카"},
                       {"BranchName", "강남지점"},
                       {"BranchType", "일반업체"},
                       {"customer_key", "ck_1"},
                       {"user_name", "박고객"},
                       {"user_phone_number", "01033333333"},
                       {"user_address", ""},
                       {"user_address_lat", ""},
                       {"user_address_long", ""},
                       {"userUpperAddrName", ""},
                       {"userMiddleAddrName", ""},
                       {"userLowerAddrName", ""},
                       {"userDetailAddrName", ""},
                       {"BranchAddress", "서울 강남구 역삼동 823"},
                       {"BranchAddressLat", "37.5006"},
                       {"BranchAddressLong", "127.0364"},
                       {"branchesUpperAddrName", "서울"},
                       {"branchesMiddleAddrName", "강남구"},
                       {"branchesLowerAddrName", "역삼동"},
                       {"branchesDetailAddrName", "823"}};
}

// A place search reply with exactly one place, which is why the tests wait for a result list of
// count 1. The order carries the road address from newAddressList, not the name typed into the
// box: "판교역" is searched for and "경기 성남시 분당구 판교역로 160" is sent, with noorLat as regi_a_lat.
QByteArray customerEntryPois() {
    const QJsonObject poi{
        {"name", "판교역"},
        {"noorLat", "37.3947"},
        {"noorLon", "127.1112"},
        {"upperAddrName", "경기"},
        {"middleAddrName", "성남시 분당구"},
        {"lowerAddrName", "백현동"},
        {"detailAddrName", ""},
        {"mlClass", "1"},
        {"firstNo", "1"},
        {"secondNo", ""},
        {"roadName", "로"},
        {"upperBizName", ""},
        {"newAddressList",
         QJsonObject{
             {"newAddress",
              QJsonArray{QJsonObject{{"fullAddressRoad", "경기 성남시 분당구 판교역로 160"}}}}}}};
    // The place sits three levels down, searchPoiInfo, then pois, then the poi array, and
    // totalCount is a string that has to agree with the length of that array.
    return QJsonDocument(
               QJsonObject{
                   {"searchPoiInfo", QJsonObject{{"totalCount", "1"},
                                                 {"pois", QJsonObject{{"poi", QJsonArray{poi}}}}}}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

// One object serves all the tests, so anything kept in its fields has to be set up again by the
// test that uses it. Slots ending in _data supply the rows of the test of the same name; where a
// row has a "page" column, the same checks run on both hosts.
class TestCustomerOrderEntry : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Not owned here. It belongs with the widget in `window`, so it is valid from showHost() until
    // cleanup() destroys that widget, and a test that fills `window` by itself must not use it.
    CustomerOrderHost* m_host = nullptr;

    // Looked up afresh on each call because init() empties the Registry before every test; a
    // reference kept from one test would not survive into the next. The result is dereferenced
    // unchecked, so init() must have run first.
    AddInfoController& form() { return *Registry::instance().find<AddInfoController>(); }

    // Takes ownership of `w`; `host` is just remembered. The widget is really shown because
    // isVisible() on a child is false as long as its window is hidden, and many checks rest on it.
    // The size is the one StartArguments gives for a customer order window.
    void showHost(QWidget* w, CustomerOrderHost* host) {
        window.reset(w);
        m_host = host;
        window->resize(650, 900);
        window->show();
    }
    // The customer shell's entry page for the signed-in user (id 3), prepared as the sign-in
    // prepares it.
    void openPage() {
        // The order matters: the login controller and its user come first, the form is prepared
        // from that user, and the page is built last, on a form that already holds its values.
        auto* login = Registry::instance().put<LoginController>();
        login->user = User::fromJson(customerEntryUser(3));
        QVERIFY(login->user().has_value());
        form().readyForCustomer(*login->user());
        // Waits until the preparation's own request has reached the server, so that it cannot turn
        // up in the middle of the test that follows.
        QTRY_VERIFY(!server.requestsTo(kCustomerHasAdditional).isEmpty());
        auto* page = new CustomersPage2;
        showHost(page, page->host());
    }
    // Stands for the separately started window: everything comes from the JSON argument and no
    // LoginController is registered. The default id 55 differs from the page's 3, so a user taken
    // from the wrong source shows up in the sent order.
    void openWindow(int userId = 55, int additional = 0) {
        QJsonObject args{
            {"args1", "customer"}, {"companyLevel", 1}, {"numberOfAdditionalName", additional}};
        // All six label keys are present whatever the count, the unused ones empty. With
        // `additional` 3, additionalName1 to additionalName3 are "항목1" to "항목3" and
        // additionalName4 to additionalName6 are "".
        for (int k = 1; k <= 6; ++k)
            args.insert(QStringLiteral("additionalName%1").arg(k),
                        k <= additional ? QStringLiteral("항목%1").arg(k) : QString());
        args.insert("userList", customerEntryUser(userId));
        auto* w = new NewWindowForCustomer(args);
        showHost(w, w->host());
    }
    // Lets a data row choose the host. Afterwards `window`, m_host and form() are used in the same
    // way for both.
    void openHost(bool page) {
        if (page)
            openPage();
        else
            openWindow();
    }
    static void addHosts() {
        QTest::addColumn<bool>("page");
        QTest::newRow("entry page") << true;
        QTest::newRow("entry window") << false;
    }

    // Picks the arrival, so that both ends are set and the route is measured and priced.
    void pickArrival() {
        // The reply must be in place before Return is pressed, since that key starts the search.
        server.setReply(kPois, 200, customerEntryPois());
        auto* box = child<QLineEdit>(window.get(), QStringLiteral("arriveAddressBox"));
        QVERIFY(box);
        typeInto(box, QStringLiteral("판교역"));
        QTest::keyClick(box, Qt::Key_Return);
        QListWidget* list = nullptr;
        // The result list stands in a popup window of its own, so it is searched for among all
        // widgets rather than below `window`. The assignment inside the condition repeats with
        // each retry until the list exists and is filled.
        QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    list->count() == 1);
        // Emitting the signal picks the entry without needing a mouse position on the popup.
        Q_EMIT list->itemClicked(list->item(0));
        // Waiting for both values means the route and price replies have been dealt with when this
        // returns. The stubbed distance "12340" is held as "12", and the fare is the "25000" set
        // for kRegional in init().
        QTRY_COMPARE(form().distance(), QStringLiteral("12"));
        QTRY_COMPARE(form().pay(), QStringLiteral("25000"));
    }
    // Presses the form's submit button and returns the question that opens. Nothing has been sent
    // at this point; the order goes out when the caller presses "접수" in the returned dialog. The
    // form must already hold its required values, or no dialog comes.
    ModalDialog* pressSubmit() {
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        ModalDialog* dialog = nullptr;
        // The QTRY macros leave the enclosing function with a bare return, which a function
        // returning a pointer cannot contain, so the wait runs inside a lambda. If it fails, the
        // failure is recorded and whatever `dialog` holds, possibly null, is still returned.
        [&] { QTRY_VERIFY((dialog = m_host->confirmation()) && dialog->isVisible()); }();
        LayoutCheck::screenshot(dialog, QStringLiteral("customer-confirm-submission"));
        return dialog;
    }
    // "접수" pressed again after the one order went out with no clear answer: the question says
    // `says` of it, and its "취소" sends nothing.
    void submitAgainAndCancel(const QString& says) {
        // The ordinary question comes first even for a repeated order; accepting it brings up the
        // second question instead of a request.
        ModalDialog* confirmation = pressSubmit();
        button(confirmation, QStringLiteral("접수"))->click();
        QDialog* again = nullptr;
        QTRY_VERIFY((again = anywhere<QDialog>(QStringLiteral("confirmRepeatedSubmission"))) &&
                    again->isVisible());
        QCOMPARE(again->windowTitle(), QStringLiteral("같은 운행을 다시 접수하시겠습니까?"));
        const QString text = child<QLabel>(again, QStringLiteral("dialogText"))->text();
        QVERIFY2(text.contains(says), qPrintable(text));
        LayoutCheck::screenshot(again, QStringLiteral("customer-confirm-repeated-submission"));
        button(again, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!again->isVisible());
        // Cancelling the repeat question leaves the first one open, so it has to be cancelled as
        // well. The single request counted below is the original order, from before this helper
        // was called.
        button(confirmation, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!m_host->confirmation());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    // Clearing the Registry has to come before the registrations, which it would otherwise wipe
    // out. The replies set here are defaults for a form without additional fields and with a route
    // that can be priced; a test overrides them where it needs something else. kAdd and kPois get
    // no default here, so tests that send an order or search for a place set their own.
    void init() {
        resetServer();
        pointProvidersAtServer();
        Registry::instance().clear();
        StartupRegistrations::registerSubWindowControllers();
        server.setReply(kCustomerHasAdditional, 200, R"({"success":false})");
        // Both route paths give the same distance, so the expected "12" does not depend on which
        // of them is asked.
        server.setReply(kDriving, 200, distanceReply("12340"));
        server.setReply(kWaypoints, 200, distanceReply("12340"));
        // The two price replies differ on purpose: a fare of 25000 in the form shows that the
        // first was used for it, where 15000 would point to the second.
        server.setReply(kRegional, 200, regionalPriceReply("\"25000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"15000\""));
    }
    // The widgets go before the controllers they were built on. `window` can still be null when a
    // test failed before opening anything, hence the check ahead of hide().
    void cleanup() {
        if (window)
            window->hide();
        window.reset();
        Registry::instance().clear();
    }

    // The rows differ in where the user comes from: the login controller (3) or the window's
    // argument (55). The same id is expected in both my_id and regi_user_id.
    void anOrderIsRegisteredAsEntered_data() {
        QTest::addColumn<bool>("page");
        QTest::addColumn<QString>("myId");
        QTest::newRow("entry page, the signed-in user") << true << "3";
        QTest::newRow("entry window, the argument's user") << false << "55";
    }
    // The full path of a successful order: prepared values, typed values, the body sent, then the
    // emptied form. The expected body mixes values from all three sources: the branch's address
    // from the user record, the arrival from the place picked, the rest from the boxes.
    void anOrderIsRegisteredAsEntered() {
        QFETCH(bool, page);
        QFETCH(QString, myId);
        openHost(page);
        // Prepared: the branch's address stands for the departure, cash for a general company.
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("departAddressBox"))->text(),
                 QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(form().payType(), QStringLiteral("현금결제"));
        QCOMPARE(form().level(), QStringLiteral("1"));
        pickArrival();
        // The label groups the digits, "25,000", while the form and the request keep the plain
        // "25000".
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("fareText"))->text(),
                 QStringLiteral("25,000"));
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("carTypeBox")),
                 QStringLiteral("쏘나타"));
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("carNumBox")),
                 QStringLiteral("12가3456"));
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("departContactBox")),
                 QStringLiteral("01012345678"));
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("customerMemoBox")),
                 QStringLiteral("문앞 대기"));
        server.setReply(kAdd, 200, R"({"success":true})");
        ModalDialog* dialog = pressSubmit();
        button(dialog, QStringLiteral("접수"))->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        const QJsonObject sent = server.requestsTo(kAdd).first().json().object();
        const QList<QPair<QString, QString>> expected{
            {"my_id", myId},
            {"regi_type", "차량탁송"},
            {"regi_car_type", "쏘나타"},
            {"regi_car_num", "12가3456"},
            {"regi_d_address", "서울 강남구 역삼동 823"},
            {"regi_d_lat", "37.5006"},
            {"regi_a_address", "경기 성남시 분당구 판교역로 160"},
            {"regi_a_lat", "37.3947"},
            {"regi_d_contact", "01012345678"},
            {"regi_memo_for_customer", "문앞 대기"},
            {"regi_pay_type", "현금결제"},
            {"regi_pay", "25000"},
            {"distance", "12"},
            {"regi_level", "1"},
            {"regi_program", "드라벨론"},
            {"regi_user_id", myId},
            {"company_id", "10"},
        };
        // The key is appended to both sides so that a mismatch names the field, for example
        // "@regi_pay" against "25000@regi_pay" when the value is absent. Going through QVariant
        // lets a JSON number and a JSON string compare alike, so 10 and "10" both pass for
        // company_id.
        for (const auto& [key, value] : expected)
            QCOMPARE(sent.value(key).toVariant().toString() + u'@' + key, value + u'@' + key);
        // Compared with the form rather than a literal, because this test leaves the clock alone
        // and the time depends on when it runs.
        QCOMPARE(sent.value("regi_reserve_dt").toString(), form().reserveTime());
        QTRY_VERIFY(m_host->successDialog() && m_host->successDialog()->isVisible());
        QCOMPARE(m_host->successDialog()->windowTitle(), QStringLiteral("운행이 접수되었습니다."));
        // "네" empties the order and prepares the form again from the same user.
        button(m_host->successDialog(), QStringLiteral("네"))->click();
        QTRY_VERIFY(!m_host->successDialog());
        QCOMPARE(form().arriveAddress(), QString());
        QCOMPARE(form().carNum(), QString());
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("carNumBox"))->text(), QString());
        // The departure is back although the order was emptied, because it comes from the user
        // record, unlike the arrival and the car number, which the customer entered.
        QCOMPARE(form().departAddress(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(form().requesterId(), page ? QStringLiteral("3") : QStringLiteral("55"));
    }

    // "새창접수" on the order list starts a window of its own with the user and the labels the
    // order entry controller holds; the window takes them from there.
    void theListOpensAWindowOfItsOwn_data() {
        QTest::addColumn<bool>("starts");
        QTest::newRow("started") << true;
        QTest::newRow("could not start") << false;
    }
    void theListOpensAWindowOfItsOwn() {
        QFETCH(bool, starts);
        auto* login = Registry::instance().put<LoginController>();
        login->user = User::fromJson(customerEntryUser(3));
        Registry::instance().put<DatePickerController>();
        form().numberOfAdditionalName.set(2);
        form().additionalName1.set(QStringLiteral("사번"));
        form().additionalName2.set(QStringLiteral("부서"));
        auto* page = new CustomersPage1;
        QByteArray argument;
        // The launcher records the argument instead of starting anything. It writes to a local by
        // reference, so the button may be pressed only while this function is running, even though
        // the page lives on until cleanup().
        page->setWindowLauncher([&argument, starts](const QByteArray& json) {
            argument = json;
            return starts;
        });
        // The list page has no order host, so showHost() is bypassed and m_host stays unset for
        // this test.
        window.reset(page);
        window->resize(1500, 800);
        window->show();
        child<QPushButton>(page, QStringLiteral("newWindow"))->click();
        const QJsonObject args = QJsonDocument::fromJson(argument).object();
        // Ten keys: args1, companyLevel, numberOfAdditionalName, the six labels and userList.
        // openWindow() builds an argument with the same ten, so a key added to one belongs in the
        // other too.
        QCOMPARE(args.keys().size(), 10);
        QCOMPARE(args.value("args1").toString(), QStringLiteral("customer"));
        QCOMPARE(args.value("companyLevel").toInt(), 1);
        QCOMPARE(args.value("numberOfAdditionalName").toInt(), 2);
        QCOMPARE(args.value("additionalName2").toString(), QStringLiteral("부서"));
        QCOMPARE(args.value("additionalName3").toString(), QString());
        QCOMPARE(args.value("userList").toObject().value("user_id").toInt(), 3);
        // Feeds the recorded argument to the start-up side, to prove that what the list writes is
        // recognised there as a customer order window of the right size.
        StartArguments start;
        start.mode = StartMode::SubWindow;
        start.argument = args;
        QCOMPARE(start.form(), SubWindowForm::CustomerOrderEntry);
        QCOMPARE(start.windowSize(), QSize(650, 900));
        // A bar appears exactly when the launcher reports failure; a window that started is not
        // announced.
        QCOMPARE(bool(lastBar(page)), !starts);
        if (!starts)
            QCOMPARE(lastBar(page)->text(), QStringLiteral("접수 창을 열지 못했습니다."));
    }

    // Nothing is asked while one of the nine values is missing, and "취소" reports nothing.
    void theSubmissionNeedsEveryRequiredValue() {
        // A fresh window already has its departure from the branch, but no arrival. The first
        // press therefore opens nothing, and after pickArrival() alone the same button asks, so
        // the arrival with its distance and fare was all that was wanting. Car type, car number
        // and contact are left untyped and do not hold it back.
        openWindow();
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        QVERIFY(!m_host->confirmation());
        QVERIFY(!lastBar(window.get()));
        pickArrival();
        ModalDialog* dialog = pressSubmit();
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!m_host->confirmation());
        QVERIFY(!lastBar(window.get()));
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // An order not registered says why, by the kind of failure, and keeps what was typed.
    void aRefusedOrder_data() {
        // Five failures on two hosts give ten rows. In four of them the server answers, and these
        // all count as a refusal, with the server's own message added where it sent one; the fifth
        // never gets an answer.
        QTest::addColumn<bool>("page");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("reason");
        for (const bool page : {true, false}) {
            const char* host = page ? "entry page" : "entry window";
            QTest::addRow("%s: refused, saying why", host)
                << page << 200 << QByteArray(R"({"success":false,"message":"접수 마감입니다."})")
                << FailureMessage::reason(FailureKind::Refused, u"접수 마감입니다."_qs);
            QTest::addRow("%s: refused without a word", host)
                << page << 200 << QByteArray(R"({"success":false})")
                << FailureMessage::reason(FailureKind::Refused);
            // The demo server's date check answers so.
            QTest::addRow("%s: 400 saying why", host)
                << page << 400
                << QByteArray(
                       R"({"success":false,"message":"예약 접수 시각이 올바르지 않습니다."})")
                << FailureMessage::reason(FailureKind::Refused,
                                          u"예약 접수 시각이 올바르지 않습니다."_qs);
            QTest::addRow("%s: 500 without a word", host)
                << page << 500 << QByteArray("<html>Internal Server Error</html>")
                << FailureMessage::reason(FailureKind::Refused);
            // kClosed is not an HTTP status but a marker that route() understands; the test also
            // uses it to know that no request will arrive.
            QTest::addRow("%s: no reply", host)
                << page << int(kClosed) << QByteArray()
                << FailureMessage::reason(FailureKind::NoConnection);
        }
    }
    void aRefusedOrder() {
        QFETCH(bool, page);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, reason);
        openHost(page);
        pickArrival();
        // Remembered because arranging the failure may change where orders are sent; it is put
        // back before the retry so that the second order reaches the test server.
        const QString apiHost = Config::value(QStringLiteral("API_HOST"));
        route(kAdd, status, reply);
        ModalDialog* dialog = pressSubmit();
        QPushButton* accept = button(dialog, QStringLiteral("접수"));
        accept->click();
        // With a closed connection nothing arrives at the server, so there is no request to wait
        // for and the bar is the first sign of the outcome.
        if (status != kClosed)
            QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        const QString said = u"운행 접수가 실패하였습니다. "_qs + reason;
        // The page and the window alike: the question goes, the form beside the bar keeps
        // everything, and "접수" tries it again with no question about the first, which the
        // server did not take.
        QTRY_VERIFY(!m_host->confirmation());
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("운행 접수 실패"));
        QCOMPARE(lastBar(window.get())->text(), said);
        LayoutCheck::screenshot(window.get(),
                                u"customerOrderRefused-"_qs + QTest::currentDataTag());
        QCOMPARE(LayoutCheck::coveringBars(window.get()), QStringList());
        QCOMPARE(form().arriveAddress(), QStringLiteral("경기 성남시 분당구 판교역로 160"));
        Config::setValue(QStringLiteral("API_HOST"), apiHost);
        server.setReply(kAdd, 200, R"({"success":true})");
        ModalDialog* again = pressSubmit();
        // The object name separates the ordinary question from confirmRepeatedSubmission, which
        // would mean that the form took the failed order for one possibly registered.
        QCOMPARE(again->objectName(), QStringLiteral("confirmSubmission"));
        button(again, QStringLiteral("접수"))->click();
        QTRY_VERIFY(m_host->successDialog());
        // A refused order was received once and its retry makes two; with the connection closed,
        // the retry is the only one the server sees.
        QCOMPARE(server.requestsTo(kAdd).size(), status == kClosed ? 1 : 2);
    }

    // An order whose answer could not be read may have been registered: it is not offered again,
    // the page says where to look, and the customer's list, in the same program as the entry
    // page, asks the server again.
    // The text says the outcome is unknown and stays, whatever the list's re-read comes to; a
    // second press of the same order asks first, naming it.
    void anUnansweredOrderShowsWhatTheServerHolds_data() {
        // Two ways of not knowing the outcome: a 200 whose body cannot be read, and a 504 from a
        // gateway. A 500, by contrast, is treated as a refusal in aRefusedOrder_data().
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("listStatus");
        QTest::newRow("unreadable, the list read") << "unreadable" << 200;
        QTest::newRow("unreadable, the list fails") << "unreadable" << 500;
        QTest::newRow("gateway 504, the list fails") << "gateway" << 500;
    }
    void anUnansweredOrderShowsWhatTheServerHolds() {
        QFETCH(QString, fault);
        QFETCH(int, listStatus);
        // Registered before the order goes out, so that the re-read after a lost answer has a list
        // controller to go through.
        auto* list = Registry::instance().put<GetInfoForCustomerController>();
        openPage();
        pickArrival();
        // Even the successful list is empty, so it says nothing about the order and the warning
        // has to stay in either case.
        server.setReply(CustomerFixtures::kCustomerList, listStatus,
                        R"({"success":true,"infoData":[]})");
        if (fault == u"gateway")
            server.setReply(kAdd, 504, "<html>Gateway Time-out</html>");
        else
            server.setReply(kAdd, 200, "<html>");
        button(pressSubmit(), QStringLiteral("접수"))->click();
        QTRY_VERIFY(!m_host->confirmation());
        const QString title = QStringLiteral("운행 접수 확인 필요");
        QCOMPARE(barTextOnceUp(window.get(), title), FailureText::lostOrder());
        QTRY_COMPARE(server.requestsTo(CustomerFixtures::kCustomerList).size(), 1);
        // The re-read must be over before the bar is examined; otherwise the check could pass
        // before the list's result had a chance to replace or remove it.
        QTRY_VERIFY(!list->isLoading());
        InfoBar* told = barTitled(window.get(), title);
        QVERIFY(told && told->isLasting());
        QVERIFY(!barTitled(window.get(), QStringLiteral("운행 접수 실패")));

        submitAgainAndCancel(QStringLiteral("접수되었을 수 있습니다"));
        // Compares pointers, not just titles: cancelling the second press must leave the very same
        // bar up rather than a new one with equal text.
        QCOMPARE(barTitled(window.get(), title), told);
    }

    // The customer's "검색" that shows the order, after a re-read that could not, ends the
    // warning and says it is there; a second press says so too.
    void aLaterSearchThatShowsTheOrderEndsTheWarning() {
        // The order is answered with 502 and the first re-read with 500, so the warning is up and
        // nothing is known when the later search begins.
        auto* list = Registry::instance().put<GetInfoForCustomerController>();
        openPage();
        pickArrival();
        server.setReply(CustomerFixtures::kCustomerList, 500, QByteArray());
        server.setReply(kAdd, 502, QByteArray());
        button(pressSubmit(), QStringLiteral("접수"))->click();
        // A QPointer, because the bar is expected to be deleted later in the test; it then turns
        // null, which the last wait on it relies on.
        const QPointer<InfoBar> told =
            waitForBarTitled(window.get(), QStringLiteral("운행 접수 확인 필요"));
        QVERIFY(told);
        QTRY_COMPARE(server.requestsTo(CustomerFixtures::kCustomerList).size(), 1);
        QTRY_VERIFY(!list->isLoading());
        QVERIFY(told && told->isVisible());

        // The server holds it, as sent.
        const QJsonObject sent = server.requestsTo(kAdd).first().json().object();
        // The row is built from the request itself, plus an id such as a server would give,
        // because its date and time depend on when the test runs. These fields let the list's row
        // be recognised as the order sent, so a literal here would go stale.
        QJsonObject held{{QStringLiteral("regi_id"), 501}};
        for (const char* key :
             {"regi_date", "regi_reserve_dt", "regi_car_num", "regi_d_address", "regi_a_address",
              "regi_type", "regi_car_type", "regi_pay_type", "regi_memo_for_customer"})
            held.insert(QLatin1String(key), sent.value(QLatin1String(key)));
        server.setReply(CustomerFixtures::kCustomerList, 200,
                        QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                                  {QStringLiteral("infoData"), QJsonArray{held}}})
                            .toJson());
        // No list page is open in this test, so the search is made by calling the list's
        // controller directly.
        await(list->fetchDataWithSelectedRow());
        const QString said = barTextOnceUp(window.get(), QStringLiteral("운행 접수 확인"));
        QVERIFY2(said.endsWith(QStringLiteral("응답을 받지 못했지만 서버에 반영되어 있습니다. "
                                              "다시 보내지 않아도 됩니다.")),
                 qPrintable(said));
        QTRY_VERIFY(!told);
        // Known now: a second press asks only the question before any order.
        QVERIFY(!form().ordering.repeats(form().orderKey()));
    }

    // Holding the reply keeps the order on its way long enough to look at the button. A request
    // counts as received while its reply is held, so the count reaches 1 before the release.
    void theAcceptButtonIsOffWhileTheOrderIsOnItsWay() {
        openPage();
        pickArrival();
        server.setReply(kAdd, 200, R"({"success":true})");
        server.holdNext(kAdd);
        ModalDialog* dialog = pressSubmit();
        QPushButton* accept = button(dialog, QStringLiteral("접수"));
        accept->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        QVERIFY(!accept->isEnabled());
        // click() on a disabled button does nothing, so this second press must not add a request;
        // the count at the end confirms it.
        accept->click();
        server.releaseHeld(kAdd);
        QTRY_VERIFY(m_host->successDialog());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    // "접수" pressed while the route is measured asks, and the question waits for the route,
    // saying so: the order then goes with the measured distance; "취소" meanwhile sends nothing.
    // Once the order is out, "취소" says it cannot be stopped and "닫기" leaves the question, the
    // outcome told on the page.
    void theSubmissionWaitsForTheRoute_data() {
        // Empty means the question is left open to the end, "measured" that it is cancelled while
        // the route is held, and "out" that it is left after the order was sent.
        QTest::addColumn<QString>("leave"); // when the question is left, if at all
        QTest::newRow("waits") << QString();
        QTest::newRow("left while measured") << QStringLiteral("measured");
        QTest::newRow("left once out") << QStringLiteral("out");
    }
    void theSubmissionWaitsForTheRoute() {
        QFETCH(QString, leave);
        openPage();
        server.setReply(kAdd, 200, R"({"success":true})");
        // The route is held before the place is picked, and the picking is written out here
        // because pickArrival() would wait for a distance that cannot arrive yet.
        server.holdNext(kDriving);
        server.setReply(kPois, 200, customerEntryPois());
        auto* box = child<QLineEdit>(window.get(), QStringLiteral("arriveAddressBox"));
        typeInto(box, QStringLiteral("판교역"));
        QTest::keyClick(box, Qt::Key_Return);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    list->count() == 1);
        Q_EMIT list->itemClicked(list->item(0));
        QTRY_COMPARE(server.heldWaiting(kDriving), 1);
        QCOMPARE(form().distance(), QString());
        // The dialog may be deleted once it is left, so it is tracked by a QPointer and the waits
        // below accept either gone or hidden.
        QPointer<ModalDialog> dialog(pressSubmit());
        // Has to be arranged before the accept: the order goes out by itself as soon as the route
        // is released, and its reply must be held by then.
        if (leave == QLatin1String("out"))
            server.holdNext(kAdd);
        button(dialog, QStringLiteral("접수"))->click();
        QVERIFY(waitForBarTitled(dialog, QStringLiteral("거리 계산 중")));
        QVERIFY(button(dialog, QStringLiteral("취소"))->isEnabled());
        if (leave == QLatin1String("measured")) {
            button(dialog, QStringLiteral("취소"))->click();
            QTRY_VERIFY(!dialog || !dialog->isVisible());
        }
        server.releaseHeld(kDriving);
        QTRY_COMPARE(form().distance(), QStringLiteral("12"));
        if (leave == QLatin1String("measured")) {
            // The distance is in, so an order still waiting for it would go now. The short wait
            // gives such a request time to arrive before the server is checked for none.
            QTRY_VERIFY(!form().isAddingInfo());
            QTest::qWait(50);
            QVERIFY(server.requestsTo(kAdd).isEmpty());
            QVERIFY(!m_host->successDialog());
            return;
        }
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        if (leave == QLatin1String("out")) {
            button(dialog, QStringLiteral("취소"))->click();
            QVERIFY(waitForBarTitled(dialog, QStringLiteral("취소할 수 없음")));
            QVERIFY(dialog && dialog->isVisible());
            button(dialog, QStringLiteral("닫기"))->click();
            QTRY_VERIFY(!dialog || !dialog->isVisible());
            // "접수" again while that order has no answer: no second question, and no failure
            // said for an order that may be registered; the page says the first is on its way.
            child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
            QVERIFY(waitForBarTitled(window.get(), QStringLiteral("접수 중")));
            QVERIFY(!m_host->confirmation() || !m_host->confirmation()->isVisible());
            QVERIFY(!barTitled(window.get(), QStringLiteral("운행 접수 실패")));
            server.releaseHeld(kAdd);
        }
        // Reached by the "waits" and "out" rows. In the latter the question was closed long
        // before, so the success dialog shows that leaving it did not abandon the order.
        QTRY_VERIFY(m_host->successDialog());
        const QJsonObject body = server.requestsTo(kAdd).first().json().object();
        // The distance was empty when the question was opened, so "12" proves that the body was
        // put together after the route came in.
        QCOMPARE(body.value("distance").toString(), QStringLiteral("12"));
        QCOMPARE(body.value("regi_pay").toString(), QStringLiteral("25000"));
    }

    // The question's window close button is its way out while the order waits for its route
    // (nothing is sent, and a second "접수" before the route answers asks afresh), and leaves
    // it once the order is out, the outcome told on the page.
    void theQuestionsCloseButtonLeavesIt_data() {
        // Each host is tried in both phases, since closing means opposite things: while waiting it
        // calls the order off, once out it merely hides the question.
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("out");
        for (const bool page : {true, false}) {
            QTest::addRow("%s, waiting", page ? "page" : "window") << page << false;
            QTest::addRow("%s, out", page ? "page" : "window") << page << true;
        }
    }
    void theQuestionsCloseButtonLeavesIt() {
        QFETCH(bool, page);
        QFETCH(bool, out);
        openHost(page);
        server.setReply(kAdd, 200, R"({"success":true})");
        // The "out" rows finish the route first and hold the order; the others hold the route, so
        // the order cannot leave.
        if (out) {
            pickArrival();
            server.holdNext(kAdd);
        } else {
            server.holdNext(kDriving);
            server.setReply(kPois, 200, customerEntryPois());
            auto* box = child<QLineEdit>(window.get(), QStringLiteral("arriveAddressBox"));
            typeInto(box, QStringLiteral("판교역"));
            QTest::keyClick(box, Qt::Key_Return);
            QListWidget* list = nullptr;
            QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                        list->count() == 1);
            Q_EMIT list->itemClicked(list->item(0));
            QTRY_COMPARE(server.heldWaiting(kDriving), 1);
        }
        QPointer<ModalDialog> dialog(pressSubmit());
        button(dialog, QStringLiteral("접수"))->click();
        // The two phases have different signs: a held order at the server, or the dialog's bar
        // about the distance. Closing before the sign appears would test a different moment.
        if (out)
            QTRY_COMPARE(server.heldWaiting(kAdd), 1);
        else
            QVERIFY(waitForBarTitled(dialog, QStringLiteral("거리 계산 중")));
        dialog->close();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        if (out) {
            server.releaseHeld(kAdd);
            QTRY_VERIFY(m_host->successDialog());
            QCOMPARE(server.requestsTo(kAdd).size(), 1);
            return;
        }
        // Checked without a retry: by the time the dialog is gone, the waiting submission must
        // have ended as well, or the next press would be taken for a second one.
        QVERIFY(!form().isAddingInfo());
        // Pressed again before the route answers: a question of its own, and one order.
        QPointer<ModalDialog> second(pressSubmit());
        QVERIFY(!barTitled(window.get(), QStringLiteral("접수 중")));
        button(second, QStringLiteral("접수"))->click();
        server.releaseHeld(kDriving);
        QTRY_VERIFY(m_host->successDialog());
        // Two questions were accepted, but the first was closed while waiting, so releasing the
        // route sends a single order, the second one's, with the measured distance.
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QCOMPARE(server.requestsTo(kAdd).first().json().object().value("distance"),
                 QJsonValue(QStringLiteral("12")));
    }

    // The order window asks before it closes on a typed order not registered: "취소" keeps it
    // with what was typed, "닫기" closes it. One nothing was typed into closes at once.
    void closingTheWindowAsksForATypedOrder_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed") << true;
        QTest::newRow("untouched") << false;
    }
    void closingTheWindowAsksForATypedOrder() {
        QFETCH(bool, typed);
        openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (typed)
            typeInto(child<QLineEdit>(window.get(), QStringLiteral("carNumBox")),
                     QStringLiteral("12가3456"));
        // The untouched window does hold values, such as the departure address, but they were
        // prepared, not typed, so it may close without asking.
        if (!typed) {
            window->close();
            QVERIFY(!window->isVisible());
            return;
        }
        const QString question = QStringLiteral("unregisteredOrderDialog");
        QPointer<QDialog> asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked);
        QVERIFY(window->isVisible());
        QCOMPARE(form().carNum(), QStringLiteral("12가3456"));
        // Asked a second time because keeping the window once must not silence the question for
        // the next close.
        asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        button(asked, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!window->isVisible());
    }

    // The window takes the labels from its argument and never asks the server for them.
    void theWindowShowsTheArgumentsAdditionalFields_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }
    void theWindowShowsTheArgumentsAdditionalFields() {
        QFETCH(int, count);
        openWindow(55, count);
        // Looks for all six boxes: those past the count must not exist at all, rather than being
        // hidden. With a count of 3, additionalInfo1 to additionalInfo3 are found and the other
        // lookups give null.
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(
                bool(child<QLineEdit>(window.get(), QStringLiteral("additionalInfo%1").arg(k))),
                k <= count);
        QCOMPARE(child<QWidget>(window.get(), QStringLiteral("additionalSection"))->isVisible(),
                 count > 0);
        QVERIFY(server.requestsTo(kCustomerHasAdditional).isEmpty());
    }

    // The company's fields arrive after the page was built; in the Tab order they still come
    // where they stand, above the memo, and so before "리셋" and "접수".
    void theTabOrderFollowsTheLayout() {
        // The default reply reports no additional fields, so the labels, count and flag are set on
        // the controller by hand once the page stands. That reproduces fields that appear after
        // the rest of the form was laid out.
        openPage();
        window->activateWindow();
        // Keyboard focus needs an active window; without it focusWidget() can be null and the Tab
        // presses would have no target.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        form().additionalName1.set(QStringLiteral("사고접수번호"));
        form().additionalName2.set(QStringLiteral("담당자 사번"));
        form().numberOfAdditionalName.set(2);
        form().hasAdditionalInfo.set(true);
        auto* first = child<QLineEdit>(window.get(), QStringLiteral("additionalInfo1"));
        QVERIFY(first);
        QTRY_VERIFY(first->isVisible());
        auto* start = child<QLineEdit>(window.get(), QStringLiteral("carTypeBox"));
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());
        QStringList reached;
        // Walks the form from the car type box and notes the name of each widget reached, until
        // the submit button is among them. The limit of 60 ends the loop if the button is never
        // reached. The key goes to whichever widget has the focus at that moment, since each press
        // moves it.
        for (int i = 0; i < 60 && !reached.contains(QStringLiteral("submitButton")); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        const auto at = [&reached](const char* name) {
            return reached.indexOf(QString::fromLatin1(name));
        };
        // indexOf() gives -1 for a widget never reached, and -1 would pass the "comes before"
        // comparison below, so the first field's presence is checked on its own.
        QVERIFY2(at("additionalInfo1") >= 0, qPrintable(reached.join(u' ')));
        QVERIFY2(at("additionalInfo1") < at("additionalInfo2") &&
                     at("additionalInfo2") < at("customerMemoBox") &&
                     at("customerMemoBox") < at("resetButton") &&
                     at("resetButton") < at("submitButton"),
                 qPrintable(reached.join(u' ')));
    }

    // Car delivery drops the stopovers; any other type the round trip.
    void theServiceTypeRules() {
        // The types are run in sequence on one form, each step starting from what the one before
        // left: a round trip ticked under the initial type, then a stopover added under another.
        openWindow();
        auto* roundTrip = child<QCheckBox>(window.get(), QStringLiteral("roundTripCheck"));
        roundTrip->click();
        QVERIFY(form().isRoundTrip());
        QVERIFY(child<QWidget>(window.get(), QStringLiteral("returnCarNumBox"))->isVisible());
        QMenu* menu =
            child<QPushButton>(window.get(), QStringLiteral("serviceTypeSelector"))->menu();
        // The menu is never opened on screen, so aboutToShow is emitted by hand before its actions
        // are read; triggering the matching action then stands for the user's choice.
        const auto choose = [menu](const QString& text) {
            Q_EMIT menu->aboutToShow();
            for (QAction* a : menu->actions())
                if (a->text() == text)
                    a->trigger();
        };
        // No arrival yet: nothing is measured, and the distance is no failure.
        choose(QStringLiteral("대리운전"));
        QTest::qWait(50);
        QVERIFY(server.requestsTo(kDriving).isEmpty());
        QVERIFY(server.requestsTo(kWaypoints).isEmpty());
        QCOMPARE(form().distance(), QString());
        QVERIFY(!form().isRoundTrip());
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("roundTripRow"))->isVisible());
        child<QToolButton>(window.get(), QStringLiteral("addStopover"))->click();
        QCOMPARE(form().stopovers.size(), 1);
        choose(QStringLiteral("셀프카"));
        // The stopover survives a change between two types that are not car delivery; the next
        // choice, car delivery, is what empties the list.
        QCOMPARE(form().stopovers.size(), 1);
        choose(QStringLiteral("차량탁송"));
        QVERIFY(form().stopovers.isEmpty());
        QVERIFY(child<QWidget>(window.get(), QStringLiteral("roundTripRow"))->isVisible());
        // The round trip row is back, but the earlier tick is not: it was dropped with the first
        // change of type and is not restored.
        QVERIFY(!roundTrip->isChecked());
    }

    // Down and Enter in the places found pick one, as a click does: an order can be entered
    // without the mouse.
    void anAddressIsPickedByKeyboard() {
        openWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        server.setReply(kPois, 200, customerEntryPois());
        auto* box = child<QLineEdit>(window.get(), QStringLiteral("arriveAddressBox"));
        box->setFocus();
        typeInto(box, QStringLiteral("판교역"));
        // Sent to the native window rather than to the box, so the key takes the route of a real
        // key press through the focus widget. The later keys go to the popup's own window for the
        // same reason.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    list->count() == 1);
        QWindow* popup = list->window()->windowHandle();
        QVERIFY(popup);
        // An Enter before the arrows chose an entry picks nothing.
        QTest::keyClick(popup, Qt::Key_Return);
        // Nothing should happen here, so there is no event to wait for; a short pause lets a wrong
        // pick show itself before the latitude is checked.
        QTest::qWait(20);
        QCOMPARE(form().arriveLat(), QString());
        QVERIFY(list->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_COMPARE(form().arriveLat(), QStringLiteral("37.3947"));
        QTRY_VERIFY(!anywhere<QListWidget>(QStringLiteral("addressResultList")));
        // The focus has to return to the box when the popup goes, otherwise entry by keyboard
        // would stop here.
        QTRY_VERIFY(box->hasFocus());
    }

    // A typed address no longer has the coordinates of the place picked before: it cannot be
    // sent until a place is picked again.
    void typingAnAddressNeedsAPickAgain() {
        // Starts from a full arrival with route and fare, then types over the address. Everything
        // derived from the old place is emptied with it, so the submit button finds required
        // values absent and opens no question.
        openWindow();
        pickArrival();
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("arriveAddressBox")),
                 QStringLiteral("부산역"));
        QCOMPARE(form().arriveAddress(), QStringLiteral("부산역"));
        QCOMPARE(form().arriveLat(), QString());
        QCOMPARE(form().endUpperAddrName(), QString());
        QCOMPARE(form().distance(), QString());
        QCOMPARE(form().pay(), QString());
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        QVERIFY(!m_host->confirmation());
    }

    // The hour box takes digits only, typed or pasted, as every other time box: a sign or a
    // blank never reaches the order's time, and what the boxes show is the time the order holds.
    void theHourBoxTakesDigitsOnly_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        // Typed, the input is judged key by key: "+" is dropped, "2" and "3" go in, and the box
        // shows "23". Pasted, it is taken or refused whole: "+23" is refused and the 13 entered
        // before remains.
        QTest::newRow("+23 typed") << "+23" << false << "23";
        QTest::newRow("+23 pasted") << "+23" << true << "13";
        QTest::newRow("blank and 23 typed") << " 23" << false << "23";
        QTest::newRow("blank and 23 pasted") << " 23" << true << "13";
        QTest::newRow("23 pasted") << "23" << true << "23";
    }
    void theHourBoxTakesDigitsOnly() {
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        openWindow();
        // The clock is fixed at 09:10 on the same day as the form's date, so 13:30 lies ahead and
        // the result does not depend on when the test runs.
        form().setClock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 10)); });
        form().date.set(QStringLiteral("2025-03-14"));
        auto* hour = child<QLineEdit>(window.get(), QStringLiteral("hourBox"));
        auto* minute = child<QLineEdit>(window.get(), QStringLiteral("minuteBox"));
        typeInto(hour, QStringLiteral("13"));
        typeInto(minute, QStringLiteral("30"));
        // The box is not really left here, so the signal that leaving it would send is emitted by
        // hand; it makes the form take the time over.
        Q_EMIT minute->editingFinished();
        QCOMPARE(form().reserveTime(), QStringLiteral("13:30"));
        if (pasted) {
            // Inserting over a full selection acts as a paste: the whole text arrives in one
            // change, unlike typeInto().
            hour->selectAll();
            hour->insert(input);
        } else {
            typeInto(hour, input);
        }
        Q_EMIT hour->editingFinished();
        QCOMPARE(hour->text(), shown);
        // The minutes stay at 30 in all rows, so the order holds either "23:30" or "13:30",
        // matching what the box shows.
        QCOMPARE(form().reserveTime(), shown + QStringLiteral(":30"));
        // Where something was dropped or refused, the user has to be told; "23" pasted is the one
        // row in which the input and the box agree.
        if (input != shown)
            QVERIFY(barTitled(window.get(), QStringLiteral("입력 확인")));
    }

    // The boxes go through the reserve-time rule when they are left and when the date changes;
    // a date gone by is refused with a message.
    void theTimeBoxesFollowTheRule() {
        // Fixed clock, 09:10 on the form's date. The steps build on each other: 13:00 is accepted
        // first, and it is the value that the refused hour and the refused date are later measured
        // against.
        openWindow();
        form().setClock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 10)); });
        form().date.set(QStringLiteral("2025-03-14"));
        auto* hour = child<QLineEdit>(window.get(), QStringLiteral("hourBox"));
        auto* minute = child<QLineEdit>(window.get(), QStringLiteral("minuteBox"));
        typeInto(hour, QStringLiteral("13"));
        typeInto(minute, QStringLiteral("00"));
        Q_EMIT minute->editingFinished();
        QCOMPARE(form().reserveTime(), QStringLiteral("13:00"));
        QCOMPARE(form().level(), QStringLiteral("0"));
        // The scheduled time lies three hours before the reserved one: 13:00 entered, 10:00 held.
        QCOMPARE(form().scheduledDate(), QStringLiteral("2025-03-14 10:00:00.000"));
        // 7 o'clock is already past at 09:10, so the hour is not taken and the box goes back to
        // the last accepted 13.
        typeInto(hour, QStringLiteral("7"));
        Q_EMIT hour->editingFinished();
        QCOMPARE(hour->text(), QStringLiteral("13"));
        // Changing the date alone recalculates the scheduled time: the day moves on by one and
        // 10:00 stays.
        form().date.set(QStringLiteral("2025-03-15"));
        QCOMPARE(form().scheduledDate(), QStringLiteral("2025-03-15 10:00:00.000"));
        // A day before the clock's own. The message appears and the scheduled time keeps the last
        // accepted date, not the one just set.
        form().date.set(QStringLiteral("2025-03-13"));
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("예약날짜 확인"));
        QCOMPARE(form().scheduledDate(), QStringLiteral("2025-03-15 10:00:00.000"));
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included at the end, after the class is complete; without it the program would not link.
DD_TEST(TestCustomerOrderEntry)
#include "tst_customerorderentry.moc"
