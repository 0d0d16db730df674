#include "FailureText.h"
#include "LayoutCheck.h"
#include "LookupFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "app/StartupRegistrations.h"
#include "controller/InputFormatters.h"
#include "controller/LoginController.h"
#include "employees/controller/CallLogController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/EmployeesPage2.h"
#include "employees/view/NewWindowAddInfo.h"
#include "employees/view/OrderEntryHost.h"
#include "employees/view/OrderForm.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/view/RouteSections.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/GridView.h"
#include "view/InfoBar.h"
#include "view/PageStack.h"
#include "view/PlaceResults.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDragMoveEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace OrderPaths;
using namespace ProviderReplies;

namespace {
using LookupFixtures::callLogReply;
using LookupFixtures::inboundCall;

const QString kDirectory = QStringLiteral("/companies/getCompanyInfo");
const QString kHasAdditional = QStringLiteral("/companies/checkHasAdditionalInfo");

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject entryCustomer() {
    return QJsonObject{{QStringLiteral("user_id"), 31},
                       {QStringLiteral("CompanyID"), 3},
                       {QStringLiteral("BranchID"), 8},
                       {QStringLiteral("CompanyName"), QStringLiteral("한빛물류")},
                       {QStringLiteral("BranchType"), QStringLiteral("일반업체")},
                       {QStringLiteral("BranchName"), QStringLiteral("강남지점")},
                       {QStringLiteral("user_name"), QStringLiteral("이고객")},
                       {QStringLiteral("user_phone_number"), QStringLiteral("01012345678")},
                       {QStringLiteral("CompanyLevel"), 1}};
}

QJsonObject placeJson(const QString& name, const QString& lat, const QString& lon,
                      const QString& upper, const QString& middle, const QString& lower,
                      const QString& road) {
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("noorLat"), lat},
        {QStringLiteral("noorLon"), lon},
        {QStringLiteral("upperAddrName"), upper},
        {QStringLiteral("middleAddrName"), middle},
        {QStringLiteral("lowerAddrName"), lower},
        {QStringLiteral("detailAddrName"), QString()},
        {QStringLiteral("mlClass"), QStringLiteral("1")},
        {QStringLiteral("firstNo"), QStringLiteral("1")},
        {QStringLiteral("secondNo"), QString()},
        {QStringLiteral("roadName"), QStringLiteral("로")},
        {QStringLiteral("upperBizName"), QString()},
        {QStringLiteral("newAddressList"),
         QJsonObject{{QStringLiteral("newAddress"),
                      QJsonArray{QJsonObject{{QStringLiteral("fullAddressRoad"), road}}}}}}};
}

QByteArray poiReply(const QJsonObject& poi) {
    return json(
        QJsonObject{{QStringLiteral("searchPoiInfo"),
                     QJsonObject{{QStringLiteral("totalCount"), QStringLiteral("1")},
                                 {QStringLiteral("pois"),
                                  QJsonObject{{QStringLiteral("poi"), QJsonArray{poi}}}}}}});
}

const QString kCallLog = QStringLiteral("/RestApi/getinboundcall");

// One of the office's own drivers.
QJsonObject officeDriver() {
    return QJsonObject{{QStringLiteral("user_id"), 44},
                       {QStringLiteral("CompanyID"), 1},
                       {QStringLiteral("BranchID"), 1},
                       {QStringLiteral("CompanyName"), QStringLiteral("본사")},
                       {QStringLiteral("BranchType"), QStringLiteral("일반업체")},
                       {QStringLiteral("BranchName"), QStringLiteral("본점")},
                       {QStringLiteral("user_name"), QStringLiteral("박기사")},
                       {QStringLiteral("user_phone_number"), QStringLiteral("010-9999-8888")},
                       {QStringLiteral("CompanyLevel"), 0}};
}

QJsonObject pastOrder(const QString& carType, const QString& pay) {
    return QJsonObject{{QStringLiteral("regi_id"), 5},
                       {QStringLiteral("regi_date"), QStringLiteral("2024-01-02T01:00:00.000Z")},
                       {QStringLiteral("regi_type"), QStringLiteral("차량탁송")},
                       {QStringLiteral("regi_car_type"), carType},
                       {QStringLiteral("regi_car_num"), QStringLiteral("12가3456")},
                       {QStringLiteral("regi_pay"), pay},
                       {QStringLiteral("regi_pay_plus"), QString()},
                       {QStringLiteral("regi_pay_for_driver"), QStringLiteral("10000")}};
}

// The box loses the keyboard focus.
void leave(QLineEdit* box) {
    if (box->hasFocus())
        box->clearFocus();
    else // the offscreen window is not active, so there is no real focus to take away
        Q_EMIT box->editingFinished();
}

} // namespace

class TestOrderEntry : public ServerTestBase {
    Q_OBJECT

    // The order window or the reception page, whichever the test opened.
    std::unique_ptr<QWidget> window;
    OrderEntryHost* m_host = nullptr;

    OrderEntryHost* host() const { return m_host; }
    void show(QWidget* w, OrderEntryHost* h) {
        window.reset(w);
        m_host = h;
        window->resize(1500, 800);
        window->show();
    }
    void open(const QJsonObject& args) {
        auto* w = new NewWindowAddInfo(args);
        show(w, w->host());
    }
    // The office shell's reception page, for a signed-in user.
    void openReception(int userId = 17, int userLevel = 1) {
        auto* login = Registry::instance().put<LoginController>();
        User u;
        u.user_id = userId;
        u.user_name = QStringLiteral("김사무");
        u.CompanyLevel = 0;
        u.user_level = userLevel;
        u.changed_pwd = true;
        login->user = u;
        auto* page = new EmployeesPage2;
        if (!m_besideTheDesk) {
            show(page, page->host());
            return;
        }
        // The office shell's pages: the reception page, and the desk the user goes to.
        Registry::instance().put<UpdateInfoController>()->setSignedInUser(userId, 0);
        auto* shell = new QWidget;
        auto* column = new QVBoxLayout(shell);
        m_pages = new PageStack(shell);
        column->addWidget(m_pages);
        m_pages->addPage([page](QWidget* holder) {
            page->setParent(holder);
            return page;
        });
        m_pages->addPage(PageStack::of<EmployeesPage1>());
        m_pages->showPage(1);
        m_desk = static_cast<EmployeesPage1*>(m_pages->page(1));
        m_pages->showPage(0);
        Registry::instance().find<GetInfoListController>()->setTickInterval(3600 * 1000);
        show(shell, page->host());
    }
    // The reception page opens in a shell beside the desk (openReception).
    bool m_besideTheDesk = false;
    PageStack* m_pages = nullptr;
    EmployeesPage1* m_desk = nullptr;
    // Both hosts of the form, for the tests that go through the whole road.
    static void addHosts() {
        QTest::addColumn<bool>("reception");
        QTest::newRow("order window") << false;
        QTest::newRow("reception page") << true;
    }
    void openHost(bool reception) {
        if (reception)
            openReception();
        else
            openOffice();
    }
    void openOffice(int userId = 17, int userLevel = 1) {
        open(QJsonObject{{QStringLiteral("args1"), QStringLiteral("Sub window")},
                         {QStringLiteral("companyLevel"), 0},
                         {QStringLiteral("userId"), userId},
                         {QStringLiteral("userLevel"), userLevel}});
    }
    AddInfoController& form() { return *Registry::instance().find<AddInfoController>(); }

    // Searches the keyword in an address box and picks the one place the provider offers.
    void searchAndPick(const QString& boxName, const QJsonObject& poi) {
        server.setReply(kPois, 200, poiReply(poi));
        QLineEdit* box = child<QLineEdit>(window.get(), boxName);
        QVERIFY(box);
        typeInto(box, poi.value(QStringLiteral("name")).toString());
        QTest::keyClick(box, Qt::Key_Return);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    list->count() == 1);
        Q_EMIT list->itemClicked(list->item(0));
    }

    void fillWholeOrder(bool reception = false) {
        server.setReply(
            kDirectory, 200,
            json(QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("infoData"), QJsonArray{entryCustomer()}}}));
        server.setReply(kDriving, 200, distanceReply("12340"));
        server.setReply(kWaypoints, 200, distanceReply("12340"));
        server.setReply(kRegional, 200, "{\"success\":true,\"data\":{\"price\":\"25000\"}}");
        server.setReply(kRegionalDriver, 200, "{\"success\":true,\"data\":{\"price\":\"15000\"}}");
        openHost(reception);
        // Pick the member from "회원정보".
        auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
        QVERIFY(members);
        QTRY_COMPARE(members->model() ? members->model()->rowCount() : 0, 1);
        Q_EMIT members->doubleClicked(members->model()->index(0, 0));
        QCOMPARE(form().requesterId(), QStringLiteral("31"));
        // The member tab shows the phone as the directory keeps it.
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("requesterContactBox"))->text(),
                 QStringLiteral("01012345678"));
        // Both addresses.
        searchAndPick(QStringLiteral("departAddressBox"),
                      placeJson(QStringLiteral("강남역"), QStringLiteral("37.4979"),
                                QStringLiteral("127.0276"), QStringLiteral("서울"),
                                QStringLiteral("강남구"), QStringLiteral("역삼동"),
                                QStringLiteral("서울 강남구 강남대로 396")));
        searchAndPick(QStringLiteral("arriveAddressBox"),
                      placeJson(QStringLiteral("판교역"), QStringLiteral("37.3947"),
                                QStringLiteral("127.1112"), QStringLiteral("경기"),
                                QStringLiteral("성남시 분당구"), QStringLiteral("백현동"),
                                QStringLiteral("경기 성남시 분당구 판교역로 160")));
        // Distance and fares arrive.
        QTRY_COMPARE(form().distance(), QStringLiteral("12"));
        QTRY_COMPARE(form().pay(), QStringLiteral("25000"));
        QTRY_COMPARE(form().payForDriver(), QStringLiteral("15000"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("driverPayBox"))->text(),
                 QStringLiteral("15,000"));
        QTRY_COMPARE(child<QLabel>(window.get(), QStringLiteral("distanceText"))->text(),
                     QStringLiteral("12 km"));
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("billedFare"))->text(),
                 QStringLiteral("25,000"));
        // The driver's fare typed with separators, a phone with hyphens.
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("driverPayBox")),
                 QStringLiteral("18000"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("driverPayBox"))->text(),
                 QStringLiteral("18,000"));
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("departContactBox")),
                 QStringLiteral("01099998888"));
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("carTypeBox")),
                 QStringLiteral("소나타"));
    }

    // A read started now reaches the server after anything the program started sending before
    // it: what the server counts once it is answered is all that was sent by then.
    void readAfterwards() {
        const HttpResponse read =
            await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/nothing-follows"))));
        QVERIFY(read.status > 0);
        QCOMPARE(server.requestsTo(QStringLiteral("/nothing-follows")).size(), 1);
    }

    QDialog* pressSubmit() {
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        QDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = host()->confirmation()) && dialog->isVisible()); }();
        LayoutCheck::screenshot(dialog, QStringLiteral("office-confirm-submission"));
        return dialog;
    }
    // "운행접수" and the question's "접수" pressed again while the order sent before has no
    // known outcome: the question that names it, over the first; none when none is asked.
    QDialog* pressSubmitAgain() {
        QDialog* confirmation = pressSubmit();
        button(confirmation, QStringLiteral("접수"))->click();
        QDialog* again = nullptr;
        const bool asked = QTest::qWaitFor([&again] {
            again = anywhere<QDialog>(QStringLiteral("confirmRepeatedSubmission"));
            return again && again->isVisible();
        });
        if (asked)
            LayoutCheck::screenshot(again, QStringLiteral("office-confirm-repeated-submission"));
        return again;
    }
    // The question naming the first is left with "취소", and so is the one under it: nothing
    // further is sent.
    void leaveBothQuestions(QDialog* again) {
        button(again, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!again->isVisible());
        QDialog* confirmation = host()->confirmation();
        QVERIFY(confirmation && confirmation->isVisible());
        button(confirmation, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!host()->confirmation());
    }

    // The office window, active, with a designated drive's route of three rows: the departure,
    // one stopover and the arrival. Its route list; none when the rows did not come.
    QListWidget* openRouteWithAStopover() {
        openOffice();
        form().serviceType.set(QStringLiteral("대리운전"));
        form().addStopover();
        auto* list = child<QListWidget>(window.get(), QStringLiteral("routeList"));
        if (!list || !QTest::qWaitFor([list] { return list->count() == 3; }))
            return nullptr;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get()) ? list : nullptr;
    }

    // The first office line answers with `calls`, the second with none.
    void answerFirstLine(const QJsonArray& calls) {
        server.setHandler(kCallLog, [calls](const RecordedRequest& r) {
            if (r.query.queryItemValue(QStringLiteral("id")) != QStringLiteral("0212345678"))
                return FakeReply::json(callLogReply({}));
            return FakeReply::json(callLogReply(calls));
        });
    }
    // The call log as the search button brings it: the customer, the driver (calling from
    // another phone) and an unknown number, newest first.
    void searchWithCalls() {
        Config::setValue(QStringLiteral("CALL_LOG_HOST"), server.baseUrl());
        Config::setValue(QStringLiteral("CALL_LOG_LINE_1"), QStringLiteral("0212345678"));
        Config::setValue(QStringLiteral("CALL_LOG_LINE_2"), QStringLiteral("0318765432"));
        Config::setValue(QStringLiteral("CALL_LOG_PASSWORD"), QStringLiteral("pw34567890"));
        server.setReply(kDirectory, 200,
                        json(QJsonObject{{QStringLiteral("success"), true},
                                         {QStringLiteral("infoData"),
                                          QJsonArray{entryCustomer(), officeDriver()}}}));
        answerFirstLine(
            {inboundCall(1, QStringLiteral("2024-03-01 09:05:00"), QStringLiteral("01012345678")),
             inboundCall(2, QStringLiteral("2024-03-01 09:10:00"), QStringLiteral("01099998888")),
             inboundCall(3, QStringLiteral("2024-03-01 09:20:00"), QStringLiteral("0299887766"))});
        server.setReply(kCurrent, 200, OrderFixtures::listReply({}));
        openReception();
        QTRY_COMPARE(Registry::instance().find<CompanyInfoController>()->all.size(), 2);
        child<QAbstractButton>(window.get(), QStringLiteral("lookupSearchButton"))->click();
        auto* grid = child<QTableView>(window.get(), QStringLiteral("callGrid"));
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        QVERIFY(grid->isVisible());
    }
    QTableView* callGrid() { return child<QTableView>(window.get(), QStringLiteral("callGrid")); }
    QString callCell(int row, const QString& title) {
        const QStringList titles = Registry::instance().find<CallLogController>()->columns.value();
        return callGrid()->model()->index(row, int(titles.indexOf(title))).data().toString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        pointProvidersAtServer();
        Registry::instance().clear();
        StartupRegistrations::registerSubWindowControllers();
    }
    void cleanup() {
        if (window)
            window->hide();
        window.reset();
        m_besideTheDesk = false;
        m_pages = nullptr;
        m_desk = nullptr;
        Registry::instance().clear();
    }

    void anEmptyFormListsEveryMissingItem() {
        openOffice();
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        InfoBar* bar = lastBar(window.get());
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("정보 입력 필요"));
        QCOMPARE(bar->text(), QStringLiteral("다음 항목을 입력해주세요: 거리 정보, 의뢰자 정보, "
                                             "출발지 주소 정보, 도착지 주소 정보"));
        QVERIFY(!host()->confirmation());
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // After a swap whose route cannot be measured, the other direction's distance is gone and
    // the form asks for the distance instead of submitting; the fare stays as it was.
    void aSwapWhoseRouteFailsIsNotSubmitted() {
        fillWholeOrder();
        server.setReply(kDriving, 500, QByteArray());
        child<QAbstractButton>(window.get(), QStringLiteral("swapButton"))->click();
        QTRY_COMPARE(form().distance(), QStringLiteral("실패"));
        QCOMPARE(form().departAddress(), QStringLiteral("경기 성남시 분당구 판교역로 160"));
        const QString fare = form().pay();
        QVERIFY(!fare.isEmpty());
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("billedFare"))->text(),
                 StringNumberFormatter().format(fare));
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        InfoBar* bar = lastBar(window.get());
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("다음 항목을 입력해주세요: 거리 정보"));
        QVERIFY(!host()->confirmation());
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    void anOrderIsRegisteredEndToEnd_data() { addHosts(); }
    void anOrderIsRegisteredEndToEnd() {
        QFETCH(bool, reception);
        fillWholeOrder(reception);
        server.setReply(kAdd, 200, "{\"success\":true}");
        QDialog* dialog = pressSubmit();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("접수하시겠습니까?"));
        button(dialog, QStringLiteral("접수"))->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        const QJsonObject sent = server.requestsTo(kAdd).first().json().object();
        QCOMPARE(sent.value(QStringLiteral("my_id")).toString(), QStringLiteral("17"));
        QCOMPARE(sent.value(QStringLiteral("regi_user_id")).toString(), QStringLiteral("31"));
        QCOMPARE(sent.value(QStringLiteral("regi_d_address")).toString(),
                 QStringLiteral("서울 강남구 강남대로 396"));
        QCOMPARE(sent.value(QStringLiteral("regi_a_lat")).toString(), QStringLiteral("37.3947"));
        QCOMPARE(sent.value(QStringLiteral("end_middleAddrName")).toString(),
                 QStringLiteral("성남시 분당구"));
        QCOMPARE(sent.value(QStringLiteral("distance")).toString(), QStringLiteral("12"));
        QCOMPARE(sent.value(QStringLiteral("regi_pay")).toString(), QStringLiteral("25000"));
        QCOMPARE(sent.value(QStringLiteral("regi_pay_for_driver")).toString(),
                 QStringLiteral("18000"));
        QCOMPARE(sent.value(QStringLiteral("regi_d_contact")).toString(),
                 QStringLiteral("01099998888"));
        QCOMPARE(sent.value(QStringLiteral("regi_car_type")).toString(), QStringLiteral("소나타"));
        QCOMPARE(sent.value(QStringLiteral("regi_type")).toString(), QStringLiteral("차량탁송"));
        QVERIFY(sent.value(QStringLiteral("stopovers")).toArray().isEmpty());
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("운행 접수 성공"));
        QCOMPARE(lastBar(window.get())->text(), QStringLiteral("운행이 접수되었습니다."));
        QTRY_VERIFY(!host()->confirmation());
        // The form keeps what was entered.
        QCOMPARE(form().distance(), QStringLiteral("12"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("carTypeBox"))->text(),
                 QStringLiteral("소나타"));
    }

    // The office order window asks before it closes on an order typed or picked and not
    // registered: "취소" keeps it with what was entered, "닫기" closes it. One nothing was
    // entered into, or whose order was registered, closes at once.
    void closingTheWindowAsksForATypedOrder_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("asks");
        QTest::newRow("typed") << "typed" << true;
        QTest::newRow("member picked") << "member" << true;
        QTest::newRow("untouched") << "nothing" << false;
        QTest::newRow("registered") << "registered" << false;
    }
    void closingTheWindowAsksForATypedOrder() {
        QFETCH(QString, entered);
        QFETCH(bool, asks);
        if (entered == "registered") {
            fillWholeOrder();
            server.setReply(kAdd, 200, "{\"success\":true}");
            button(pressSubmit(), QStringLiteral("접수"))->click();
            QTRY_VERIFY(lastBar(window.get()) &&
                        lastBar(window.get())->title() == QStringLiteral("운행 접수 성공"));
        } else if (entered == "member") {
            server.setReply(
                kDirectory, 200,
                json(QJsonObject{{QStringLiteral("success"), true},
                                 {QStringLiteral("infoData"), QJsonArray{entryCustomer()}}}));
            openOffice();
            auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
            QTRY_COMPARE(members->model() ? members->model()->rowCount() : 0, 1);
            Q_EMIT members->doubleClicked(members->model()->index(0, 0));
            QCOMPARE(form().requesterId(), QStringLiteral("31"));
        } else {
            openOffice();
            if (entered == "typed")
                typeInto(child<QLineEdit>(window.get(), QStringLiteral("carNumBox")),
                         QStringLiteral("12가3456"));
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QString question = QStringLiteral("unregisteredOrderDialog");
        if (!asks) {
            window->close();
            QVERIFY(!window->isVisible());
            QVERIFY(!window->findChild<QDialog*>(question));
            return;
        }
        const QString carNum = form().carNum();
        const QString requester = form().requesterId();
        QPointer<QDialog> asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        LayoutCheck::screenshot(asked, QStringLiteral("office-window-close-question"));
        button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked);
        QVERIFY(window->isVisible());
        QCOMPARE(form().carNum(), carNum);
        QCOMPARE(form().requesterId(), requester);
        asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        button(asked, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // Closing the window while its order is on its way (the question left with "닫기") asks
    // first, whether or not the form was changed since: closed, the window could no longer tell
    // whether the order was registered. "취소" keeps it, and the answer is told in it.
    void closingTheWindowWhileItsOrderIsOnItsWayAsks_data() {
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("answeredFirst");
        QTest::newRow("kept") << false << false;
        QTest::newRow("closed") << true << false;
        // The answer comes while the question is open: the question goes with what it asked
        // about, the window stays and tells the answer.
        QTest::newRow("answered while asked") << false << true;
    }
    void closingTheWindowWhileItsOrderIsOnItsWayAsks() {
        QFETCH(bool, closes);
        QFETCH(bool, answeredFirst);
        fillWholeOrder();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        server.setReply(kAdd, 200, "{\"success\":true}");
        server.holdNext(kAdd);
        QPointer<QDialog> dialog = pressSubmit();
        button(dialog, QStringLiteral("접수"))->click();
        QTRY_COMPARE(server.heldWaiting(kAdd), 1);
        button(dialog, QStringLiteral("취소"))->click();
        QVERIFY(waitForBarTitled(dialog, QStringLiteral("취소할 수 없음")));
        button(dialog, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // The same order as the form holds it: nothing typed since it went.
        form().markUntyped();

        const QString question = QStringLiteral("orderOnItsWayDialog");
        QPointer<QDialog> asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        QVERIFY(!window->findChild<QDialog*>(QStringLiteral("unregisteredOrderDialog")));
        LayoutCheck::screenshot(asked, QStringLiteral("office-window-close-order-on-its-way"));
        if (answeredFirst) {
            server.releaseHeld(kAdd);
            QVERIFY(waitForBarTitled(window.get(), QStringLiteral("운행 접수 성공")));
            QTRY_VERIFY(!asked || !asked->isVisible());
            QVERIFY(window->isVisible());
            QCOMPARE(server.requestsTo(kAdd).size(), 1);
            return;
        }
        if (closes) {
            button(asked, QStringLiteral("닫기"))->click();
            QTRY_VERIFY(!window->isVisible());
            server.releaseHeld(kAdd);
            return;
        }
        button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked);
        QVERIFY(window->isVisible());
        server.releaseHeld(kAdd);
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("운행 접수 성공"));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        // Registered: the window now closes at once.
        window->close();
        QVERIFY(!window->isVisible());
    }

    // Without the mouse: Enter on the member the arrow keys reached fills the requester, and
    // Enter on the place the arrow keys reached fills the address and closes the results.
    void theMemberAndThePlaceArePickedByKeyboard() {
        server.setReply(
            kDirectory, 200,
            json(QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("infoData"), QJsonArray{entryCustomer()}}}));
        server.setReply(kDriving, 200, distanceReply("12340"));
        openOffice();
        auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
        QVERIFY(members);
        QTRY_COMPARE(members->model() ? members->model()->rowCount() : 0, 1);
        members->setFocus();
        members->setCurrentIndex(members->model()->index(0, 0));
        QTest::keyClick(members, Qt::Key_Return);
        QCOMPARE(form().requesterId(), QStringLiteral("31"));

        server.setReply(kPois, 200,
                        poiReply(placeJson(QStringLiteral("강남역"), QStringLiteral("37.4979"),
                                           QStringLiteral("127.0276"), QStringLiteral("서울"),
                                           QStringLiteral("강남구"), QStringLiteral("역삼동"),
                                           QStringLiteral("서울 강남구 강남대로 396"))));
        QLineEdit* box = child<QLineEdit>(window.get(), QStringLiteral("departAddressBox"));
        typeInto(box, QStringLiteral("강남역"));
        QTest::keyClick(box, Qt::Key_Return);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    list->count() == 1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(form().departAddress(), QStringLiteral("서울 강남구 강남대로 396"));
        QTRY_VERIFY(!anywhere<QListWidget>(QStringLiteral("addressResultList")));
    }

    void aRefusedOrderKeepsEveryValue_data() { addHosts(); }
    void aRefusedOrderKeepsEveryValue() {
        QFETCH(bool, reception);
        fillWholeOrder(reception);
        server.setReply(kAdd, 200, "{\"success\":false}");
        QDialog* dialog = pressSubmit();
        button(dialog, QStringLiteral("접수"))->click();
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("운행 접수 실패"));
        QCOMPARE(lastBar(window.get())->text(), QStringLiteral("운행 접수가 실패하였습니다. ") +
                                                    FailureMessage::reason(FailureKind::Refused));
        QTRY_VERIFY(!host()->confirmation());
        QCOMPARE(form().requesterId(), QStringLiteral("31"));
        QCOMPARE(form().departLat(), QStringLiteral("37.4979"));
        QCOMPARE(form().arriveAddress(), QStringLiteral("경기 성남시 분당구 판교역로 160"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("driverPayBox"))->text(),
                 QStringLiteral("18,000"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("departContactBox"))->text(),
                 QStringLiteral("010-9999-8888"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("companyBox"))->text(),
                 QStringLiteral("한빛물류"));
    }

    // An order whose answer could not be read may have been registered: the page says where to
    // look, and the recent orders beside the form and the desk's list ask the server again, so
    // that the order shows before a second press registers it twice.
    void anUnansweredOrderShowsWhatTheServerHolds_data() { addHosts(); }
    void anUnansweredOrderShowsWhatTheServerHolds() {
        QFETCH(bool, reception);
        auto* desk = Registry::instance().put<GetInfoListController>();
        fillWholeOrder(reception);
        const QJsonObject earlier = pastOrder(QStringLiteral("소나타"), QStringLiteral("1000"));
        server.setReply(kCurrent, 200, OrderFixtures::listReply({earlier}));
        auto* car = child<QLineEdit>(window.get(), QStringLiteral("carNumBox"));
        typeInto(car, QStringLiteral("12가3456"));
        leave(car);
        QTRY_COMPARE(host()->currentList()->currentList.size(), 1);
        QTRY_VERIFY(!host()->currentList()->isLoading());
        server.clearRequests();
        // The server took the order and holds it now.
        server.setReply(kCurrent, 200, OrderFixtures::listReply({earlier, earlier}));
        server.setReply(kList, 200, OrderFixtures::listReply({earlier}));
        server.setReply(kAdd, 200, "<html>");

        button(pressSubmit(), QStringLiteral("접수"))->click();
        QCOMPARE(barTextOnceUp(window.get(), QStringLiteral("운행 접수 확인 필요")),
                 FailureText::lostOrder());
        QTRY_COMPARE(host()->currentList()->currentList.size(), 2);
        QCOMPARE(server.requestsTo(kCurrent).size(), 1);
        QCOMPARE(server.requestsTo(kCurrent).first().formValue(QStringLiteral("type")),
                 QStringLiteral("carNum"));
        QTRY_COMPARE(desk->infoList.size(), 1);
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    // An order without a clear answer (held past the time-out, or a gateway's failure) is told
    // under a title that says the outcome is unknown, and the text stays: a failing re-read of
    // the recent orders says so beside it and keeps the rows, and the bar goes only when the user
    // closes it (here by keyboard). Until then a second press of the same form asks first,
    // naming the order that may be there; the server holds one copy.
    void anUnclearOrderStaysToldUntilRead_data() {
        QTest::addColumn<bool>("reception");
        QTest::addColumn<QString>("fault");
        for (const bool reception : {false, true})
            for (const char* fault : {"held past the time-out", "gateway 502"})
                QTest::addRow("%s, %s", reception ? "reception page" : "order window", fault)
                    << reception << QString::fromLatin1(fault);
    }
    void anUnclearOrderStaysToldUntilRead() {
        QFETCH(bool, reception);
        QFETCH(QString, fault);
        fillWholeOrder(reception);
        server.setReply(kCurrent, 200,
                        OrderFixtures::listReply(
                            {pastOrder(QStringLiteral("소나타"), QStringLiteral("1000"))}));
        auto* car = child<QLineEdit>(window.get(), QStringLiteral("carNumBox"));
        typeInto(car, QStringLiteral("12가3456"));
        leave(car);
        QTRY_COMPARE(host()->currentList()->currentList.size(), 1);
        QTRY_VERIFY(!host()->currentList()->isLoading());
        // The connection is down by the time the lists ask again.
        server.setReply(kCurrent, 500, QByteArray());
        server.setReply(kList, 500, QByteArray());
        if (fault == u"gateway 502") {
            server.setReply(kAdd, 502, QByteArray());
        } else {
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1"));
            server.setReply(kAdd, 200, "{\"success\":true}");
            server.holdNext(kAdd);
        }
        const QString title = QStringLiteral("운행 접수 확인 필요");
        button(pressSubmit(), QStringLiteral("접수"))->click();
        // Guarded: a bar that did not last is gone by the checks below.
        const QPointer<InfoBar> told = waitForBarTitled(window.get(), title, 8000);
        QVERIFY(told);
        QCOMPARE(told->text(), FailureText::lostOrder());
        QVERIFY(!barTitled(window.get(), QStringLiteral("운행 접수 실패")));
        // The recent orders could not be read again: said beside it, and gone after its time.
        QVERIFY(waitForBarTitled(window.get(), QStringLiteral("최근 운행 조회 실패")));
        QTRY_VERIFY_WITH_TIMEOUT(!barTitled(window.get(), QStringLiteral("최근 운행 조회 실패")),
                                 InfoBar::kShowMs + 2000);
        QVERIFY(told && barTitled(window.get(), title) == told.data());
        QVERIFY(told->isVisible() && !told->isLeaving());
        QCOMPARE(host()->currentList()->currentList.size(), 1);

        // A second press asks first and names the order.
        QDialog* again = pressSubmitAgain();
        QVERIFY(again);
        QCOMPARE(again->windowTitle(), QStringLiteral("같은 운행을 다시 접수하시겠습니까?"));
        const QString asked = child<QLabel>(again, QStringLiteral("dialogText"))->text();
        QVERIFY2(asked.startsWith(QStringLiteral("앞서 접수한 운행(12가3456, ")) &&
                     asked.contains(QStringLiteral("접수되었을 수 있습니다")),
                 qPrintable(asked));
        leaveBothQuestions(again);
        QCOMPARE(server.requestsTo(kAdd).size(), 1);

        // Closed by the user, with the keyboard.
        auto* close = told->findChild<QAbstractButton*>(QStringLiteral("infoBarClose"));
        QVERIFY(close && close->focusPolicy() & Qt::TabFocus);
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Space);
        QTRY_VERIFY(!barTitled(window.get(), title));
        // A held answer is dropped with the server's reset: its connection was given up.
    }

    // Every read that shows the order that may have been registered says so and takes the
    // warning back: the re-read after the answer, or the car's look-up later. An older order of
    // the same car, day and route is not it: one that differs in its memo, or one listed before
    // the order went out. A second press then says what is known.
    void aReadThatShowsTheUnclearOrderSaysSo_data() {
        QTest::addColumn<QString>("earlier"); // an order of the same car before: "", memo, same
        QTest::addColumn<QString>("shown");   // what shows it: the re-read, the look-up, nothing
        QTest::addColumn<bool>("found");
        QTest::newRow("the re-read shows it") << ""
                                              << "re-read" << true;
        QTest::newRow("the car's look-up shows it later") << ""
                                                          << "look-up" << true;
        QTest::newRow("an earlier order with another memo") << "memo"
                                                            << "nothing" << false;
        QTest::newRow("an identical earlier order") << "same"
                                                    << "nothing" << false;
        QTest::newRow("an identical earlier order and the new one") << "same"
                                                                    << "re-read" << true;
    }
    void aReadThatShowsTheUnclearOrderSaysSo() {
        QFETCH(QString, earlier);
        QFETCH(QString, shown);
        QFETCH(bool, found);
        fillWholeOrder(true);
        auto* car = child<QLineEdit>(window.get(), QStringLiteral("carNumBox"));
        // The order as a list shows it, from what was sent.
        const auto listed = [](const QJsonObject& sent, int id) {
            QJsonObject held = pastOrder(QStringLiteral("소나타"), QStringLiteral("25000"));
            held.insert(QStringLiteral("regi_id"), id);
            for (const char* key :
                 {"regi_date", "regi_reserve_dt", "regi_car_num", "regi_d_address",
                  "regi_a_address", "regi_type", "regi_car_type", "regi_pay_type",
                  "regi_memo_for_office", "regi_memo_for_customer", "regi_memo_for_driver"})
                held.insert(QLatin1String(key), sent.value(QLatin1String(key)));
            return held;
        };
        QJsonArray before;
        if (!earlier.isEmpty()) {
            // The same order went before and was registered; the car's look-up shows it.
            server.setReply(kAdd, 200, "{\"success\":true}");
            button(pressSubmit(), QStringLiteral("접수"))->click();
            QVERIFY(waitForBarTitled(window.get(), QStringLiteral("운행 접수 성공")));
            before.append(listed(server.requestsTo(kAdd).last().json().object(), 5));
            if (earlier == u"memo")
                child<QPlainTextEdit>(window.get(), QStringLiteral("officeMemoBox"))
                    ->insertPlainText(QStringLiteral(" 두 번째"));
        }
        server.setReply(kCurrent, 200, OrderFixtures::listReply(before));
        typeInto(car, QStringLiteral("12가3456"));
        leave(car);
        QTRY_VERIFY(!host()->currentList()->isLoading());
        QTRY_COMPARE(host()->currentList()->currentList.size(), before.size());
        server.clearRequests();
        server.setReply(kList, 200, OrderFixtures::listReply({}));
        // The answer is lost; the server holds the order or not, as the row says.
        server.setHandler(kAdd, [this, shown, before, listed](const RecordedRequest& r) {
            QJsonArray now = before;
            if (shown != u"nothing")
                now.append(listed(r.json().object(), 77));
            if (shown == u"look-up")
                server.setReply(kCurrent, 500, QByteArray());
            else
                server.setReply(kCurrent, 200, OrderFixtures::listReply(now));
            server.setReply(kList, 200, OrderFixtures::listReply(now));
            return FakeReply::text("<html>");
        });
        button(pressSubmit(), QStringLiteral("접수"))->click();
        const QPointer<InfoBar> told =
            waitForBarTitled(window.get(), QStringLiteral("운행 접수 확인 필요"));
        QVERIFY(told);
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 1);
        QTRY_VERIFY(!host()->currentList()->isLoading());
        if (shown == u"look-up") {
            QVERIFY(waitForBarTitled(window.get(), QStringLiteral("최근 운행 조회 실패")));
            QVERIFY(told && told->isVisible());
            // Later the user looks the car up again, and the server shows the order.
            server.setReply(kCurrent, 200,
                            OrderFixtures::listReply(QJsonArray{
                                listed(server.requestsTo(kAdd).last().json().object(), 77)}));
            car->clear();
            typeInto(car, QStringLiteral("12가3456"));
            leave(car);
            QTRY_COMPARE(server.requestsTo(kCurrent).size(), 2);
        }
        if (found) {
            const QString said = barTextOnceUp(window.get(), QStringLiteral("운행 접수 확인"));
            QVERIFY2(said.startsWith(QStringLiteral("운행(12가3456, ")) &&
                         said.endsWith(QStringLiteral("응답을 받지 못했지만 서버에 반영되어 "
                                                      "있습니다. 다시 보내지 않아도 됩니다.")),
                     qPrintable(said));
            QTRY_VERIFY(!told);
        } else {
            QTRY_COMPARE(host()->currentList()->currentList.size(), before.size());
            QVERIFY(told && told->isVisible() && !told->isLeaving());
            QVERIFY(!barTitled(window.get(), QStringLiteral("운행 접수 확인")));
        }

        // Known to be registered, the order is no longer asked about: the question before any
        // order stands. Unknown, the second press asks first, naming it.
        if (found) {
            QVERIFY(!form().ordering.repeats(form().orderKey()));
            QDialog* plain = pressSubmit();
            QCOMPARE(plain->objectName(), QStringLiteral("confirmSubmission"));
            button(plain, QStringLiteral("취소"))->click();
            QTRY_VERIFY(!host()->confirmation());
        } else {
            QDialog* again = pressSubmitAgain();
            QVERIFY(again);
            const QString asked = child<QLabel>(again, QStringLiteral("dialogText"))->text();
            QVERIFY2(asked.contains(QStringLiteral("접수되었을 수 있습니다")), qPrintable(asked));
            leaveBothQuestions(again);
        }
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    // An order whose answer was lost, and that the server carried out only after the reads made
    // at once: the user goes to the desk and refreshes it. That read lists the order, and the desk
    // says so, lastingly, where the user is; the warning on the reception page goes with it, and
    // a second press there asks nothing.
    void anOrderSettledByTheDesksReadIsToldOnTheDesk() {
        m_besideTheDesk = true;
        fillWholeOrder(true);
        QVERIFY(m_desk);
        auto* car = child<QLineEdit>(host(), QStringLiteral("carNumBox"));
        typeInto(car, QStringLiteral("12가3456"));
        leave(car);
        QTRY_VERIFY(!host()->currentList()->isLoading());
        // The reads made at once do not show it yet.
        server.setReply(kCurrent, 200, OrderFixtures::listReply({}));
        server.setReply(kList, 200, OrderFixtures::listReply({}));
        server.setReply(kAdd, 502, QByteArray());
        server.clearRequests();
        button(pressSubmit(), QStringLiteral("접수"))->click();
        const QPointer<InfoBar> unknown =
            waitForBarTitled(host(), QStringLiteral("운행 접수 확인 필요"));
        QVERIFY(unknown);
        QTRY_COMPARE(server.requestsTo(kList).size(), 1);
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 1);
        auto* desk = Registry::instance().find<GetInfoListController>();
        QTRY_VERIFY(!desk->isLoading() && !host()->currentList()->isLoading());
        QVERIFY(form().ordering.repeats(form().orderKey()));

        // It lands; the user goes to 운행정보 and refreshes it.
        QJsonObject held = pastOrder(QStringLiteral("소나타"), QStringLiteral("25000"));
        held.insert(QStringLiteral("regi_id"), 77);
        const QJsonObject sent = server.requestsTo(kAdd).last().json().object();
        for (const char* key :
             {"regi_date", "regi_reserve_dt", "regi_car_num", "regi_d_address", "regi_a_address",
              "regi_type", "regi_car_type", "regi_pay_type", "regi_memo_for_office",
              "regi_memo_for_customer", "regi_memo_for_driver"})
            held.insert(QLatin1String(key), sent.value(QLatin1String(key)));
        server.setReply(kList, 200, OrderFixtures::listReply({held}));
        m_pages->showPage(1);
        child<QPushButton>(m_desk, QStringLiteral("deskFetch"))->click();
        QTRY_COMPARE(desk->infoList.size(), 1);
        const QPointer<InfoBar> told = waitForBarTitled(m_desk, QStringLiteral("운행 접수 확인"));
        QVERIFY(told);
        QVERIFY2(m_pages->currentWidget()->isAncestorOf(told), "told on a page the user left");
        QVERIFY(told->isVisible() && told->isLasting());
        QVERIFY2(told->text().startsWith(QStringLiteral("운행(12가3456, ")),
                 qPrintable(told->text()));
        QTest::qWait(InfoBar::kShowMs + 500);
        QVERIFY(told && told->isVisible() && !told->isLeaving());
        // Told once: not again on the page the order was entered on.
        m_pages->showPage(0);
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        for (InfoBar* bar : bars(host()))
            QVERIFY2(bar == told || bar->title() != QStringLiteral("운행 접수 확인"), "told twice");
        QVERIFY(!form().ordering.repeats(form().orderKey()));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    // The accept button is off while the order is on its way, so a second press sends nothing.
    void theAcceptButtonWaitsForTheAnswer() {
        fillWholeOrder();
        server.setReply(kAdd, 200, "{\"success\":true}");
        server.holdNext(kAdd);
        QDialog* dialog = pressSubmit();
        QPushButton* accept = button(dialog, QStringLiteral("접수"));
        accept->click();
        QTRY_COMPARE(server.requestsTo(kAdd).size(), 1);
        QVERIFY(!accept->isEnabled());
        accept->click();
        server.releaseHeld(kAdd);
        QTRY_VERIFY(!host()->confirmation());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    void cancelSendsNothing() {
        fillWholeOrder();
        QDialog* dialog = pressSubmit();
        const int barsBefore = int(bars(window.get()).size());
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!host()->confirmation());
        QCOMPARE(int(bars(window.get()).size()), barsBefore);
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // "운행접수" pressed again while its question stands (a second click that reached the page,
    // Enter in a box of the form) meets that question: one question, one order.
    void aSecondPressMeetsTheOpenQuestion_data() { addHosts(); }
    void aSecondPressMeetsTheOpenQuestion() {
        QFETCH(bool, reception);
        fillWholeOrder(reception);
        server.setReply(kAdd, 200, "{\"success\":true}");
        QPointer<QDialog> first = pressSubmit();
        host()->submit();
        QCOMPARE(host()->confirmation(), first.data());
        int open = 0;
        for (const QDialog* d : window->findChildren<QDialog*>(QStringLiteral("confirmSubmission")))
            open += d->isVisible() ? 1 : 0;
        QCOMPARE(open, 1);
        button(first, QStringLiteral("접수"))->click();
        QVERIFY(waitForBarTitled(window.get(), QStringLiteral("운행 접수 성공")));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
    }

    // A requester typed over the member picked is no longer that member: the order is not sent
    // for the member the form no longer shows, "운행접수" asks for the requester, and picking a
    // member again sends the order for them.
    void aTypedRequesterIsNoPickedMember_data() {
        QTest::addColumn<QString>("box");
        for (const char* box :
             {"companyBox", "branchBox", "customerNameBox", "requesterContactBox"})
            QTest::newRow(box) << QString::fromLatin1(box);
    }
    void aTypedRequesterIsNoPickedMember() {
        QFETCH(QString, box);
        fillWholeOrder(true);
        server.setReply(kAdd, 200, "{\"success\":true}");
        auto* typed = child<QLineEdit>(window.get(), box);
        QVERIFY(typed);
        typeInto(typed, box == u"requesterContactBox" ? u"01077776666"_qs : u"새싹"_qs);
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        InfoBar* bar = lastBar(window.get());
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("정보 입력 필요"));
        QCOMPARE(bar->text(), QStringLiteral("다음 항목을 입력해주세요: 의뢰자 정보"));
        QVERIFY(!host()->confirmation());

        auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
        Q_EMIT members->doubleClicked(members->model()->index(0, 0));
        button(pressSubmit(), QStringLiteral("접수"))->click();
        QVERIFY(waitForBarTitled(window.get(), QStringLiteral("운행 접수 성공")));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QCOMPARE(server.requestsTo(kAdd).first().json().object().value("regi_user_id"),
                 QJsonValue(QStringLiteral("31")));
    }

    // A new member whose answer was lost is told as unknown until the member directory read
    // later shows them: then the page says they are registered, whatever the user did since, the
    // order goes for them, and until then "신규등록" pressed again asks first, naming them.
    void aNewMemberWithoutAnAnswerIsToldByTheDirectory() {
        const QString kNewMember = QStringLiteral("/users/addNewCustomer");
        server.setReply(
            kDirectory, 200,
            json(QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("infoData"), QJsonArray{entryCustomer()}}}));
        openReception();
        QTRY_COMPARE(Registry::instance().find<CompanyInfoController>()->all.size(), 1);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("companyBox")), u"새싹상사"_qs);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("branchBox")), u"본점"_qs);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("customerNameBox")), u"김새싹"_qs);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("requesterContactBox")),
                 u"01055556666"_qs);
        server.setReply(kNewMember, 502, QByteArray());
        auto* add = child<QPushButton>(window.get(), QStringLiteral("newCustomerButton"));
        add->click();
        const QPointer<InfoBar> unknown =
            waitForBarTitled(window.get(), QStringLiteral("회원 신규등록 확인 필요"));
        QVERIFY(unknown);
        QCOMPARE(unknown->text(),
                 QStringLiteral("회원 신규등록의 응답을 제대로 받지 못했습니다. 서버에는 "
                                "등록되었을 수 있으니, 다시 등록하기 전에 회원정보 탭에서 회원 "
                                "등록 여부를 확인해 주세요."));
        // The directory read at once cannot tell yet.
        QTRY_COMPARE(server.requestsTo(kDirectory).size(), 2);

        add->click();
        QDialog* again = nullptr;
        QTRY_VERIFY((again = anywhere<QDialog>(QStringLiteral("confirmRepeatedNewCustomer"))) &&
                    again->isVisible());
        QCOMPARE(again->windowTitle(), QStringLiteral("같은 회원을 다시 등록하시겠습니까?"));
        QCOMPARE(child<QLabel>(again, QStringLiteral("dialogText"))->text(),
                 QStringLiteral("앞서 등록한 신규회원(김새싹, 010-5555-6666)의 응답을 받지 못해 "
                                "서버에 등록되었을 수 있습니다. 회원정보 탭에서 확인하지 "
                                "않았다면 두 번 등록될 수 있습니다."));
        QTest::keyClick(again, Qt::Key_Escape);
        QTRY_VERIFY(!again->isVisible());
        QCOMPARE(server.requestsTo(kNewMember).size(), 1);

        // Later the directory is read again, and holds the member.
        QJsonObject registered = entryCustomer();
        registered.insert(QStringLiteral("user_id"), 88);
        registered.insert(QStringLiteral("CompanyID"), 12);
        registered.insert(QStringLiteral("BranchID"), 21);
        registered.insert(QStringLiteral("CompanyName"), QStringLiteral("새싹상사"));
        registered.insert(QStringLiteral("BranchName"), QStringLiteral("본점"));
        registered.insert(QStringLiteral("user_name"), QStringLiteral("김새싹"));
        registered.insert(QStringLiteral("user_phone_number"), QStringLiteral("010-5555-6666"));
        server.setReply(kDirectory, 200,
                        json(QJsonObject{{QStringLiteral("success"), true},
                                         {QStringLiteral("infoData"),
                                          QJsonArray{entryCustomer(), registered}}}));
        await(Registry::instance().find<CompanyInfoController>()->fetchCompanyData());
        QCOMPARE(barTextOnceUp(window.get(), QStringLiteral("회원 신규등록 확인")),
                 QStringLiteral("신규회원(김새싹, 010-5555-6666): 응답을 받지 못했지만 서버에 "
                                "반영되어 있습니다. 다시 보내지 않아도 됩니다."));
        QTRY_VERIFY(!unknown);
        QCOMPARE(form().requesterId(), QStringLiteral("88"));
        QCOMPARE(form().branchId(), QStringLiteral("21"));
        QVERIFY(!form().addingMember.repeats(form().newCustomerKey()));
    }

    // A new member whose answer was lost sends the user to 회원정보 to look: showing that tab,
    // its 검색 and coming back to the page read the members again while the registration is
    // unknown, so the tab lists the member the server holds and the page says they are
    // registered; nothing is read for it otherwise.
    void aNewMemberLeftUnknownIsSettledByTheMemberTab_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("unknown");
        for (const char* how : {"the tab shown", "its 검색", "the page shown again"}) {
            QTest::addRow("%s", how) << QString::fromUtf8(how) << true;
            QTest::addRow("%s, nothing unknown", how) << QString::fromUtf8(how) << false;
        }
    }
    void aNewMemberLeftUnknownIsSettledByTheMemberTab() {
        QFETCH(QString, how);
        QFETCH(bool, unknown);
        const QString kNewMember = QStringLiteral("/users/addNewCustomer");
        const QByteArray before =
            json(QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("infoData"), QJsonArray{entryCustomer()}}});
        server.setReply(kDirectory, 200, before);
        openReception();
        auto* directory = Registry::instance().find<CompanyInfoController>();
        QTRY_COMPARE(directory->all.size(), 1);
        QTRY_VERIFY(!directory->isLoading());
        auto* tabs = child<QTabWidget>(window.get(), QStringLiteral("lookupTabs"));
        auto* members = child<QTableView>(window.get(), QStringLiteral("memberGrid"));
        // The tab to be shown is not shown yet; the others look at it already.
        tabs->setCurrentIndex(how == u"the tab shown" ? 0 : 1);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("companyBox")), u"새싹상사"_qs);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("branchBox")), u"본점"_qs);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("customerNameBox")), u"김새싹"_qs);
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("requesterContactBox")),
                 u"01055556666"_qs);
        if (unknown)
            server.setReply(kNewMember, 502, QByteArray());
        else
            server.setReply(kNewMember, 200,
                            R"({"success":false,"message":"이미 등록된 전화번호입니다."})");
        child<QPushButton>(window.get(), QStringLiteral("newCustomerButton"))->click();
        const QString told = unknown ? u"회원 신규등록 확인 필요"_qs : u"회원 신규등록 실패"_qs;
        const QPointer<InfoBar> warning = waitForBarTitled(window.get(), told);
        QVERIFY(warning);
        QTRY_VERIFY(!form().isAddingCustomer());
        QTRY_VERIFY(!directory->isLoading());
        const qsizetype reads = server.requestsTo(kDirectory).size();

        // The server holds the member now.
        QJsonObject registered = entryCustomer();
        registered.insert(QStringLiteral("user_id"), 88);
        registered.insert(QStringLiteral("CompanyID"), 12);
        registered.insert(QStringLiteral("BranchID"), 21);
        registered.insert(QStringLiteral("CompanyName"), QStringLiteral("새싹상사"));
        registered.insert(QStringLiteral("BranchName"), QStringLiteral("본점"));
        registered.insert(QStringLiteral("user_name"), QStringLiteral("김새싹"));
        registered.insert(QStringLiteral("user_phone_number"), QStringLiteral("010-5555-6666"));
        server.setReply(kDirectory, 200,
                        json(QJsonObject{{QStringLiteral("success"), true},
                                         {QStringLiteral("infoData"),
                                          QJsonArray{entryCustomer(), registered}}}));
        if (how == u"the tab shown") {
            tabs->setCurrentIndex(1);
        } else if (how == u"its 검색") {
            typeInto(child<QLineEdit>(window.get(), QStringLiteral("lookupSearchBox")), u"새싹"_qs);
            child<QAbstractButton>(window.get(), QStringLiteral("lookupSearchButton"))->click();
        } else {
            window->hide();
            window->show();
        }
        QTRY_VERIFY(tabs->currentIndex() == 1 && tabs->isVisible());
        if (!unknown) {
            // A read would be out before one started now; none is.
            QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status,
                     404);
            QCOMPARE(server.requestsTo(kDirectory).size(), reads);
            QCOMPARE(server.requestsTo(kNewMember).size(), 1);
            return;
        }
        QCOMPARE(barTextOnceUp(window.get(), QStringLiteral("회원 신규등록 확인")),
                 QStringLiteral("신규회원(김새싹, 010-5555-6666): 응답을 받지 못했지만 서버에 "
                                "반영되어 있습니다. 다시 보내지 않아도 됩니다."));
        QTRY_VERIFY(!warning);
        QCOMPARE(server.requestsTo(kDirectory).size(), reads + 1);
        // The tab lists them (the search, where one was made, among what it found).
        QCOMPARE(members->model()->rowCount(), how == u"its 검색" ? 1 : 2);
        QCOMPARE(form().requesterId(), QStringLiteral("88"));
        QVERIFY(!form().addingMember.repeats(form().newCustomerKey()));
        QCOMPARE(server.requestsTo(kNewMember).size(), 1);
    }

    // A phone box takes a Korean number in its international form as it is dialled at home, and
    // refuses another country's rather than making another number of its digits.
    void aPhoneBoxTakesAnInternationalKoreanNumber_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        for (const char* how : {"typed", "pasted"}) {
            const QString h = QString::fromLatin1(how);
            QTest::addRow("%s mobile", how) << h << "+82 10 1234 5678"
                                            << "010-1234-5678";
            QTest::addRow("%s with hyphens", how) << h << "+82-10-1234-5678"
                                                  << "010-1234-5678";
            QTest::addRow("%s Seoul", how) << h << "+82 2 123 4567"
                                           << "02-123-4567";
            QTest::addRow("%s with its 0", how) << h << "+82 (0)10 1234 5678"
                                                << "010-1234-5678";
        }
        // Typed, the box holds what it had from the "+" on; pasted, the whole is refused.
        QTest::newRow("typed abroad") << "typed"
                                      << "+1 212 555 0100"
                                      << "+";
        QTest::newRow("pasted abroad") << "pasted"
                                       << "+1 212 555 0100"
                                       << "";
    }
    void aPhoneBoxTakesAnInternationalKoreanNumber() {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        openOffice();
        auto* box = child<QLineEdit>(window.get(), QStringLiteral("departContactBox"));
        QVERIFY(box);
        box->setFocus();
        box->clear();
        typeOrPaste(box, how, input);
        QCOMPARE(box->text(), shown);
        QCOMPARE(removeHyphens(form().departContact()), removeHyphens(shown));
    }

    // An address typed over a picked place, without a search, is no place: the form no longer
    // shows the distance and fare measured for the place, "운행접수" names the address missing,
    // and nothing is sent with the picked place's coordinates.
    void aTypedAddressIsNoPickedPlace_data() {
        QTest::addColumn<bool>("reception");
        QTest::addColumn<QString>("typed"); // the box typed into
        QTest::addColumn<QString>("missing");
        for (const bool reception : {false, true}) {
            const char* host = reception ? "page" : "window";
            QTest::addRow("%s, arrival", host)
                << reception << "arrival" << QStringLiteral("거리 정보, 도착지 주소 정보");
            QTest::addRow("%s, departure", host)
                << reception << "departure" << QStringLiteral("거리 정보, 출발지 주소 정보");
            QTest::addRow("%s, departure row", host)
                << reception << "departure row" << QStringLiteral("거리 정보, 출발지 주소 정보");
            QTest::addRow("%s, stopover", host)
                << reception << "stopover" << QStringLiteral("거리 정보, 경유지 주소 정보");
        }
    }
    void aTypedAddressIsNoPickedPlace() {
        QFETCH(bool, reception);
        QFETCH(QString, typed);
        QFETCH(QString, missing);
        fillWholeOrder(reception);
        server.setReply(kAdd, 200, "{\"success\":true}");
        QLineEdit* box = nullptr;
        if (typed == QLatin1String("arrival") || typed == QLatin1String("departure")) {
            box = child<QLineEdit>(window.get(), typed == QLatin1String("arrival")
                                                     ? QStringLiteral("arriveAddressBox")
                                                     : QStringLiteral("departAddressBox"));
        } else {
            // A designated drive: the route list, with a stopover picked and measured.
            form().serviceType.set(QStringLiteral("대리운전"));
            form().addStopover();
            auto* list = child<QListWidget>(window.get(), QStringLiteral("routeList"));
            QTRY_COMPARE(list->count(), 3);
            const auto rowBox = [list](int row) {
                return list->itemWidget(list->item(row))
                    ->findChild<QLineEdit*>(QStringLiteral("routeAddressBox"));
            };
            server.setReply(kPois, 200,
                            poiReply(placeJson(QStringLiteral("서울역"), QStringLiteral("37.5547"),
                                               QStringLiteral("126.9707"), QStringLiteral("서울"),
                                               QStringLiteral("용산구"), QStringLiteral("동자동"),
                                               QStringLiteral("서울 용산구 한강대로 405"))));
            typeInto(rowBox(1), QStringLiteral("서울역"));
            QTest::keyClick(rowBox(1), Qt::Key_Return);
            QListWidget* places = nullptr;
            QTRY_VERIFY((places = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                        places->count() == 1);
            Q_EMIT places->itemClicked(places->item(0));
            QTRY_VERIFY(form().stopovers.size() == 1 && form().stopovers.at(0)->hasCoordinates());
            QTRY_COMPARE(form().distance(), QStringLiteral("12"));
            box = rowBox(typed == QLatin1String("stopover") ? 1 : 0);
            box->setFocus();
        }
        QVERIFY(box);
        typeInto(box, QStringLiteral("부산역"));
        QCoreApplication::processEvents();
        // The rows made again keep the typed text.
        if (typed == QLatin1String("stopover") || typed == QLatin1String("departure row")) {
            auto* list = child<QListWidget>(window.get(), QStringLiteral("routeList"));
            QTRY_COMPARE(list->itemWidget(list->item(typed == QLatin1String("stopover") ? 1 : 0))
                             ->findChild<QLineEdit*>(QStringLiteral("routeAddressBox"))
                             ->text(),
                         QStringLiteral("부산역"));
        }
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("billedFare"))->text(), QString());
        QVERIFY(!form().route().hasMeasuredDistance());
        // The fare asked for the picked route may still be on its way (its answer is dropped);
        // while it is, the form waits for the route rather than calling the distance missing.
        QTRY_VERIFY(!form().route().isWorking());
        QVERIFY(!form().route().hasMeasuredDistance());
        child<QPushButton>(window.get(), QStringLiteral("submitButton"))->click();
        InfoBar* bar = lastBar(window.get());
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("정보 입력 필요"));
        QCOMPARE(bar->text(), QStringLiteral("다음 항목을 입력해주세요: ") + missing);
        QVERIFY(!host()->confirmation());
        readAfterwards();
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // The question's window close button (and Alt+F4) is its way out, as "취소" and Escape are,
    // at every stage: nothing is sent while nothing is out; once the order is out the close
    // leaves the question at once, and the page tells the outcome.
    void theQuestionIsLeftAtEveryStage_data() {
        QTest::addColumn<QString>("stage"); // "asked", "waiting" (for the route), "out"
        QTest::addColumn<QString>("how");   // "close", "Escape", "취소"
        for (const char* how : {"close", "Escape", "취소"}) {
            QTest::addRow("asked, %s", how) << "asked" << how;
            QTest::addRow("waiting, %s", how) << "waiting" << how;
            QTest::addRow("out, %s", how) << "out" << how;
        }
    }
    void theQuestionIsLeftAtEveryStage() {
        QFETCH(QString, stage);
        QFETCH(QString, how);
        fillWholeOrder();
        server.setReply(kAdd, 200, "{\"success\":true}");
        if (stage == QLatin1String("waiting")) {
            // The arrival moves: the order has its route to wait for.
            server.holdNext(kDriving);
            searchAndPick(QStringLiteral("arriveAddressBox"),
                          placeJson(QStringLiteral("서울역"), QStringLiteral("37.5547"),
                                    QStringLiteral("126.9707"), QStringLiteral("서울"),
                                    QStringLiteral("용산구"), QStringLiteral("동자동"),
                                    QStringLiteral("서울 용산구 한강대로 405")));
            QTRY_COMPARE(server.heldWaiting(kDriving), 1);
        }
        if (stage == QLatin1String("out"))
            server.holdNext(kAdd);
        QPointer<QDialog> dialog = pressSubmit();
        if (stage != QLatin1String("asked"))
            button(dialog, QStringLiteral("접수"))->click();
        if (stage == QLatin1String("waiting"))
            QVERIFY(waitForBarTitled(dialog, QStringLiteral("거리 계산 중")));
        if (stage == QLatin1String("out"))
            QTRY_COMPARE(server.heldWaiting(kAdd), 1);
        if (how == QLatin1String("close"))
            dialog->close();
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            button(dialog, QStringLiteral("취소"))->click();
        if (stage == QLatin1String("out") && how != QLatin1String("close")) {
            // Out already: the way out says so and stays until pressed again.
            QVERIFY(waitForBarTitled(dialog, QStringLiteral("취소할 수 없음")));
            QVERIFY(dialog && dialog->isVisible());
            button(dialog, QStringLiteral("닫기"))->click();
        }
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        if (stage == QLatin1String("out")) {
            server.releaseHeld(kAdd);
            QVERIFY(waitForBarTitled(window.get(), QStringLiteral("운행 접수 성공")));
            QCOMPARE(server.requestsTo(kAdd).size(), 1);
            return;
        }
        if (stage == QLatin1String("waiting")) {
            server.releaseHeld(kDriving);
            QTRY_VERIFY(!form().route().isWorking());
        }
        // The route's answer was the moment the order would have gone.
        readAfterwards();
        QVERIFY(server.requestsTo(kAdd).isEmpty());
        QVERIFY(!barTitled(window.get(), QStringLiteral("운행 접수 성공")));
        QVERIFY(!barTitled(window.get(), QStringLiteral("운행 접수 실패")));
    }

    // "취소" while the order waits for its route drops it at once: a second "운행접수" before the
    // route answers asks afresh and registers the order once, and the window closes on the typed
    // order, not on one said to be on its way.
    void aWithdrawnOrderLeavesNothingPending_data() {
        QTest::addColumn<bool>("pressAgain");
        QTest::newRow("pressed again") << true;
        QTest::newRow("window closed") << false;
    }
    void aWithdrawnOrderLeavesNothingPending() {
        QFETCH(bool, pressAgain);
        fillWholeOrder();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        server.setReply(kAdd, 200, "{\"success\":true}");
        server.holdNext(kDriving);
        searchAndPick(QStringLiteral("arriveAddressBox"),
                      placeJson(QStringLiteral("서울역"), QStringLiteral("37.5547"),
                                QStringLiteral("126.9707"), QStringLiteral("서울"),
                                QStringLiteral("용산구"), QStringLiteral("동자동"),
                                QStringLiteral("서울 용산구 한강대로 405")));
        QTRY_COMPARE(server.heldWaiting(kDriving), 1);
        QPointer<QDialog> first = pressSubmit();
        button(first, QStringLiteral("접수"))->click();
        QVERIFY(waitForBarTitled(first, QStringLiteral("거리 계산 중")));
        button(first, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!first || !first->isVisible());
        QVERIFY(!form().isAddingInfo());
        if (!pressAgain) {
            QPointer<QDialog> asked =
                questionOnClose(window.get(), QStringLiteral("unregisteredOrderDialog"));
            QVERIFY(asked);
            QVERIFY(!window->findChild<QDialog*>(QStringLiteral("orderOnItsWayDialog")));
            button(asked, QStringLiteral("닫기"))->click();
            QTRY_VERIFY(!window->isVisible());
            server.releaseHeld(kDriving);
            // The route's answer is the moment the order would have gone.
            QTRY_VERIFY(!form().route().isWorking());
            readAfterwards();
            QVERIFY(server.requestsTo(kAdd).isEmpty());
            return;
        }
        QPointer<QDialog> second = pressSubmit();
        QVERIFY(second != first);
        QVERIFY(!barTitled(window.get(), QStringLiteral("접수 중")));
        button(second, QStringLiteral("접수"))->click();
        server.releaseHeld(kDriving);
        QVERIFY(waitForBarTitled(window.get(), QStringLiteral("운행 접수 성공")));
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        QCOMPARE(server.requestsTo(kAdd).first().json().object().value("regi_a_address"),
                 QJsonValue(QStringLiteral("서울 용산구 한강대로 405")));
    }

    // Closing the window while its order waits for the route asks as it does once the order is
    // out, saying what the close does then: "닫기" drops the order, which is never sent.
    void closingTheWindowWhileItsOrderWaitsAsks() {
        fillWholeOrder();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        server.setReply(kAdd, 200, "{\"success\":true}");
        server.holdNext(kDriving);
        searchAndPick(QStringLiteral("arriveAddressBox"),
                      placeJson(QStringLiteral("서울역"), QStringLiteral("37.5547"),
                                QStringLiteral("126.9707"), QStringLiteral("서울"),
                                QStringLiteral("용산구"), QStringLiteral("동자동"),
                                QStringLiteral("서울 용산구 한강대로 405")));
        QTRY_COMPARE(server.heldWaiting(kDriving), 1);
        QPointer<QDialog> dialog = pressSubmit();
        button(dialog, QStringLiteral("접수"))->click();
        QVERIFY(waitForBarTitled(dialog, QStringLiteral("거리 계산 중")));
        QPointer<QDialog> asked =
            questionOnClose(window.get(), QStringLiteral("orderOnItsWayDialog"));
        QVERIFY(asked);
        QCOMPARE(asked->windowTitle(), QStringLiteral("접수 중인 운행이 있습니다."));
        QCOMPARE(child<QLabel>(asked, QStringLiteral("dialogText"))->text(),
                 QStringLiteral("거리와 요금을 계산하고 있습니다. 끝나는 대로 보냅니다.\n창을 "
                                "닫으면 운행을 보내지 않습니다."));
        button(asked, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!window->isVisible());
        server.releaseHeld(kDriving);
        QTRY_VERIFY(!form().route().isWorking());
        readAfterwards();
        QVERIFY(server.requestsTo(kAdd).isEmpty());
    }

    // After an order whose answer did not come (502), the window's close says that it may have
    // been registered, never that it was not.
    void closingAfterAnUnclearOrderSaysItMayBeRegistered() {
        fillWholeOrder();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        server.setReply(kAdd, 502, QByteArray());
        server.setReply(kCurrent, 200, OrderFixtures::listReply({}));
        button(pressSubmit(), QStringLiteral("접수"))->click();
        QTRY_VERIFY(form().ordering.isUnclear());
        QTRY_VERIFY(!host()->confirmation());
        QPointer<QDialog> asked =
            questionOnClose(window.get(), QStringLiteral("unregisteredOrderDialog"));
        QVERIFY(asked);
        QCOMPARE(asked->windowTitle(), QStringLiteral("접수되었을 수 있는 운행이 있습니다."));
        const QString text = child<QLabel>(asked, QStringLiteral("dialogText"))->text();
        QVERIFY2(!text.contains(QStringLiteral("접수되지 않았습니다")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("접수되었을 수 있습니다")), qPrintable(text));
        LayoutCheck::screenshot(asked, QStringLiteral("office-window-close-unclear-order"));
        button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked);
        QVERIFY(window->isVisible());
    }

    // A window's user id and level come from its argument, in whatever form it holds them.
    void theArgumentNamesTheUser_data() {
        QTest::addColumn<QJsonValue>("userId");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << QJsonValue(17) << "17";
        QTest::newRow("digits") << QJsonValue(QStringLiteral("23")) << "23";
        QTest::newRow("fraction") << QJsonValue(1.5) << "";
        QTest::newRow("absent") << QJsonValue() << "";
    }
    void theArgumentNamesTheUser() {
        QFETCH(QJsonValue, userId);
        QFETCH(QString, text);
        QJsonObject args{{QStringLiteral("userLevel"), 1}};
        if (!userId.isNull())
            args.insert(QStringLiteral("userId"), userId);
        QCOMPARE(NewWindowAddInfo::userIdText(args), text);
    }

    void theFareRowFollowsTheUserLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("billedShown");
        QTest::newRow("level 1") << 1 << true;
        QTest::newRow("level 0") << 0 << false;
        QTest::newRow("level 2") << 2 << false;
    }
    void theFareRowFollowsTheUserLevel() {
        QFETCH(int, level);
        QFETCH(bool, billedShown);
        openOffice(17, level);
        form().pay.set(QStringLiteral("12000"));
        auto* billed = child<QLabel>(window.get(), QStringLiteral("billedFare"));
        QCOMPARE(billed->isVisibleTo(window.get()), billedShown);
        QCOMPARE(billed->text(), QStringLiteral("12,000"));
        QCOMPARE(host()->currentList()->userLevel, level);
    }

    void aRowMovesToItsDropPlace_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("down lands one above b") << 0 << 2 << "bac d";
        QTest::newRow("down to the end") << 0 << 4 << "bcda";
        QTest::newRow("up lands at b") << 3 << 0 << "dabc";
        QTest::newRow("one up") << 2 << 1 << "acbd";
        QTest::newRow("onto itself") << 1 << 1 << "abcd";
        QTest::newRow("just below itself") << 1 << 2 << "abcd";
    }
    void aRowMovesToItsDropPlace() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        const QList<QChar> list{u'a', u'b', u'c', u'd'};
        const QList<QChar> moved = OrderFormRules::reorder(list, from, to);
        QCOMPARE(QString(moved.constData(), moved.size()), QString(order).remove(u' '));
    }

    // The route rows by keyboard: Tab goes from the fields above the list into the rows, through
    // each row's box and buttons in turn, and on to the fields under the list.
    void routeRowsComeInTheFormsTabOrder() {
        QListWidget* list = openRouteWithAStopover();
        QVERIFY(list);
        QStringList expected;
        QList<QWidget*> firsts;
        for (int row = 0; row < list->count(); ++row) {
            QWidget* fields = list->itemWidget(list->item(row));
            QVERIFY(fields);
            firsts << fields->findChild<QLineEdit*>(QStringLiteral("routeAddressBox"));
            for (QWidget* w : fields->findChildren<QWidget*>())
                if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
                    (qobject_cast<QLineEdit*>(w) || qobject_cast<QToolButton*>(w)))
                    expected << QStringLiteral("%1 %2").arg(row).arg(w->objectName());
        }
        // Each row's box, its search button and its own button, at least.
        QVERIFY(expected.size() >= 3 * 3);
        const auto rowOf = [list](QWidget* w) {
            for (int row = 0; row < list->count(); ++row)
                if (list->itemWidget(list->item(row))->isAncestorOf(w))
                    return row;
            return -1;
        };
        firsts.first()->setFocus(Qt::TabFocusReason);
        QStringList walk{QStringLiteral("0 routeAddressBox")};
        QWidget* after = nullptr;
        for (int step = 0; step < 20 && !after; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            if (rowOf(w) < 0)
                after = w;
            else
                walk << QStringLiteral("%1 %2").arg(rowOf(w)).arg(w->objectName());
        }
        QCOMPARE(walk, expected);
        QVERIFY(after);
        QCOMPARE(after->objectName(), QStringLiteral("departContactBox"));
        // Back from the first row: a field above the list.
        firsts.first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QWidget* before = QApplication::focusWidget();
        QVERIFY(before && rowOf(before) < 0);
        QVERIFY2(before->mapToGlobal(QPoint(0, 0)).y() < list->mapToGlobal(QPoint(0, 0)).y(),
                 qPrintable(before->objectName()));
    }

    // "경유지 추가" and "경유지 삭제" by Space hand the keys to the new row's box, or to the box of
    // the row before the one deleted.
    void stopoverButtonsHandTheKeysOn_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rows");    // after the press
        QTest::addColumn<int>("focused"); // the row whose box has the keys
        QTest::newRow("경유지 추가") << "addStopover" << 4 << 2;
        QTest::newRow("경유지 삭제") << "removeStopover" << 2 << 0;
    }
    void stopoverButtonsHandTheKeysOn() {
        QFETCH(QString, button);
        QFETCH(int, rows);
        QFETCH(int, focused);
        QListWidget* list = openRouteWithAStopover();
        QVERIFY(list);
        auto* pressed = child<QToolButton>(list, button);
        pressed->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(pressed->hasFocus());
        QTest::keyClick(pressed, Qt::Key_Space);
        QTRY_COMPARE(list->count(), rows);
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget(),
                 list->itemWidget(list->item(focused))
                     ->findChild<QLineEdit*>(QStringLiteral("routeAddressBox")));
    }

    // Dragging the arrival to the top makes it the departure and the departure a stopover.
    void aDroppedRowRewritesTheRoute() {
        server.setReply(kWaypoints, 200, distanceReply("7000"));
        server.setReply(kPriceInfo, 200, "{\"success\":true,\"price\":\"9000\"}");
        openOffice();
        AddInfoController& f = form();
        f.serviceType.set(QStringLiteral("대리운전"));
        f.departAddress.set(QStringLiteral("A"));
        f.departLat.set(QStringLiteral("37.1"));
        f.departLong.set(QStringLiteral("127.1"));
        f.arriveAddress.set(QStringLiteral("C"));
        f.arriveLat.set(QStringLiteral("37.3"));
        f.arriveLong.set(QStringLiteral("127.3"));
        f.addStopover();
        f.stopovers.at(0)->address.set(QStringLiteral("B"));
        f.stopovers.at(0)->lat.set(QStringLiteral("37.2"));
        f.stopovers.at(0)->lng.set(QStringLiteral("127.2"));
        QTRY_COMPARE(host()->form()->routeRows().size(), 3);
        host()->form()->moveRouteRow(2, 0);
        QCOMPARE(f.departAddress(), QStringLiteral("C"));
        QCOMPARE(f.departLat(), QStringLiteral("37.3"));
        QCOMPARE(f.arriveAddress(), QStringLiteral("B"));
        QCOMPARE(f.stopovers.size(), 1);
        QCOMPARE(f.stopovers.at(0)->address(), QStringLiteral("A"));
        QTRY_COMPARE(server.requestsTo(kWaypoints).size(), 1);
        QTRY_COMPARE(f.distance(), QStringLiteral("7"));
    }

    // A row dropped on the list's top border goes first, with its fields: the list never copies
    // it and drops the original.
    void aRowDroppedOnTheTopBorderGoesFirst() {
        server.setReply(kWaypoints, 200, distanceReply("7000"));
        server.setReply(kPriceInfo, 200, "{\"success\":true,\"price\":\"9000\"}");
        openOffice();
        AddInfoController& f = form();
        f.serviceType.set(QStringLiteral("대리운전"));
        f.departAddress.set(QStringLiteral("A"));
        f.arriveAddress.set(QStringLiteral("C"));
        f.addStopover();
        f.stopovers.at(0)->address.set(QStringLiteral("B"));
        QTRY_COMPARE(host()->form()->routeRows().size(), 3);
        auto* list = child<QListWidget>(window.get(), QStringLiteral("routeList"));
        QTRY_COMPARE(list->count(), 3);
        QTest::qWait(50);
        list->setCurrentRow(2);
        // On the list's top border, above the first row.
        child<StopoverSection>(window.get(), QStringLiteral("stopoverSection"))->dropAt(0);
        QTRY_COMPARE(f.departAddress(), QStringLiteral("C"));
        QCOMPARE(f.arriveAddress(), QStringLiteral("B"));
        QTRY_COMPARE(list->count(), 3);
        for (int row = 0; row < list->count(); ++row) {
            QWidget* fields = list->itemWidget(list->item(row));
            QVERIFY2(fields && fields->findChild<QLineEdit*>(), qPrintable(QString::number(row)));
        }
    }

    // While a route row is dragged, a thin line between two rows shows where it will go: it hides
    // no row's fields and stays inside the list, at every window size a user meets. The drop puts
    // the row there and the line goes.
    void aDraggedRowShowsItsPlaceWithALine_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("arrival");
        QTest::newRow("arrival to the top, 1920x1080") << QSize(1920, 1080) << 2 << 0 << "C"
                                                       << "B";
        QTest::newRow("departure between, 1366x768") << QSize(1366, 768) << 0 << 2 << "B"
                                                     << "C";
        QTest::newRow("departure to the end, 1280x720") << QSize(1280, 720) << 0 << 3 << "B"
                                                        << "A";
    }
    void aDraggedRowShowsItsPlaceWithALine() {
        QFETCH(QSize, size);
        QFETCH(int, from);
        QFETCH(int, before);
        QFETCH(QString, departure);
        QFETCH(QString, arrival);
        server.setReply(kWaypoints, 200, distanceReply("7000"));
        server.setReply(kPriceInfo, 200, "{\"success\":true,\"price\":\"9000\"}");
        openOffice();
        window->resize(size);
        AddInfoController& f = form();
        f.serviceType.set(QStringLiteral("대리운전"));
        f.departAddress.set(QStringLiteral("A"));
        f.arriveAddress.set(QStringLiteral("C"));
        f.addStopover();
        f.stopovers.at(0)->address.set(QStringLiteral("B"));
        auto* list = child<QListWidget>(window.get(), QStringLiteral("routeList"));
        QTRY_COMPARE(list->count(), 3);
        QTest::qWait(50);
        list->setCurrentRow(from);
        QWidget* viewport = list->viewport();
        const int y = before < list->count()
                          ? list->visualItemRect(list->item(before)).top() + 4
                          : list->visualItemRect(list->item(before - 1)).center().y() + 4;
        const QPointF at(60, y);
        QMimeData dragged;
        // As the list's viewport meets a drag of the list's own row: a drag made here has no
        // source, which the list would refuse before the viewport's watcher sees it.
        QObject* section = child<StopoverSection>(window.get(), QStringLiteral("stopoverSection"));
        const auto deliver = [section, viewport](QEvent* event) {
            return section->eventFilter(viewport, event);
        };
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        deliver(&enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        deliver(&move);
        auto* marker = viewport->findChild<QWidget*>(QStringLiteral("dropMarker"));
        QVERIFY(marker && marker->isVisible());
        LayoutCheck::screenshot(
            window.get(), QStringLiteral("route-drag-%1x%2").arg(size.width()).arg(size.height()));
        LayoutCheck::screenshot(
            list, QStringLiteral("route-drag-list-%1x%2").arg(size.width()).arg(size.height()));
        const QRect line = marker->geometry();
        QVERIFY2(line.height() <= 3, qPrintable(QString::number(line.height())));
        QVERIFY(line.width() >= viewport->width() - 2);
        QVERIFY(viewport->rect().contains(line));
        for (int row = 0; row < list->count(); ++row) {
            const QRect fields = list->itemWidget(list->item(row))->geometry();
            QVERIFY2(!line.intersects(fields), qPrintable(QString::number(row)));
            if (row < before)
                QVERIFY(fields.bottom() < line.top());
            else
                QVERIFY(fields.top() > line.bottom());
        }
        QDropEvent drop(at, Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(deliver(&drop));
        QVERIFY(!marker->isVisible());
        QTRY_COMPARE(f.departAddress(), departure);
        QCOMPARE(f.arriveAddress(), arrival);
    }

    // A drag called off (the row let go where nothing takes it) leaves the route as it was and
    // no row coloured as a chosen one.
    void aCalledOffDragLeavesNoColour() {
        openOffice();
        AddInfoController& f = form();
        f.serviceType.set(QStringLiteral("대리운전"));
        f.departAddress.set(QStringLiteral("A"));
        f.arriveAddress.set(QStringLiteral("C"));
        f.addStopover();
        auto* list = child<QListWidget>(window.get(), QStringLiteral("routeList"));
        QTRY_COMPARE(list->count(), 3);
        QTest::qWait(50);
        QWidget* viewport = list->viewport();
        const QPoint at(8, list->visualItemRect(list->item(1)).center().y());
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QVERIFY(!list->selectedItems().isEmpty()); // the row is taken up
        // Offscreen a drag ends at once, as one let go outside any window does.
        QTest::mouseMove(viewport, at + QPoint(0, 3 * QApplication::startDragDistance()));
        QTest::mouseRelease(viewport, Qt::LeftButton, {},
                            at + QPoint(0, 3 * QApplication::startDragDistance()));
        QTest::qWait(50);
        QCOMPARE(f.departAddress(), QStringLiteral("A"));
        QVERIFY(list->selectedItems().isEmpty());
        const QImage picture = list->grab().toImage();
        const QColor chosen = list->palette().color(QPalette::Highlight);
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (qAbs(c.hue() - chosen.hue()) < 12 && c.saturation() > 100 && c.value() > 150)
                    ++coloured;
            }
        QVERIFY2(coloured < 50,
                 qPrintable(QStringLiteral("%1 px in the chosen row's colour").arg(coloured)));
    }

    void theTimeBoxesSetTheLevel_data() {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("level");
        QTest::newRow("12:30 within three hours") << 0 << "12"
                                                  << "30"
                                                  << "1";
        QTest::newRow("13:00 is not before") << 0 << "13"
                                             << "00"
                                             << "0";
        QTest::newRow("08:00 already passed") << 0 << "08"
                                              << "00"
                                              << "1";
        QTest::newRow("00:00 never") << 0 << "00"
                                     << "00"
                                     << "0";
        QTest::newRow("tomorrow") << 1 << "11"
                                  << "00"
                                  << "0";
    }
    void theTimeBoxesSetTheLevel() {
        QFETCH(int, dayOffset);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, level);
        const QDateTime built(QDate::currentDate(), QTime(10, 0));
        openOffice();
        host()->form()->setClock([built] { return built; });
        form().date.set(built.date().addDays(dayOffset).toString(QStringLiteral("yyyy-MM-dd")));
        form().level.set(QStringLiteral("9"));
        auto* h = child<QLineEdit>(window.get(), QStringLiteral("hourBox"));
        auto* m = child<QLineEdit>(window.get(), QStringLiteral("minuteBox"));
        h->setText(hour);
        leave(h);
        m->setText(minute);
        leave(m);
        QCOMPARE(form().reserveTime(), hour + QStringLiteral(":") + minute);
        QCOMPARE(form().level(), level);
    }

    // The entry form's time boxes, reached and typed into as a user does.
    void typingIntoTheEntryTimeBoxes_data() {
        timeBoxColumns();
        QTest::newRow("a click, 10 into 00") << "hour"
                                             << "click"
                                             << "10"
                                             << "10"
                                             << "10:00";
        QTest::newRow("a click, 30 into 00") << "minute"
                                             << "click"
                                             << "30"
                                             << "30"
                                             << "00:30";
        QTest::newRow("keyboard, one digit") << "hour"
                                             << "tab"
                                             << "7"
                                             << "07"
                                             << "07:00";
        QTest::newRow("caret put at the start") << "hour"
                                                << "home"
                                                << "10"
                                                << "00"
                                                << "00:00";
    }
    void typingIntoTheEntryTimeBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, held);
        openOffice();
        auto* target = child<QLineEdit>(window.get(), box + QStringLiteral("Box"));
        typeIntoTimeBox(target, focus, keys);
        child<QLineEdit>(window.get(), QStringLiteral("customerNameBox"))->setFocus();
        QCOMPARE(target->text(), shown);
        QCOMPARE(form().reserveTime(), held);
    }

    void aBadHourIsPutBack() {
        openOffice();
        auto* h = child<QLineEdit>(window.get(), QStringLiteral("hourBox"));
        h->setText(QStringLiteral("24"));
        leave(h);
        QCOMPARE(h->text(), QStringLiteral("00"));
        QCOMPARE(form().reserveTime(), QStringLiteral("00:00"));
    }

    // The look-up writes the car type only when the orders found name one.
    void theCarLookUpKeepsATypedCarType_data() {
        QTest::addColumn<QString>("foundType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << "그랜저" << 200 << "그랜저";
        QTest::newRow("orders without a type") << "" << 200 << "소나타";
        QTest::newRow("request failed") << "그랜저" << 500 << "소나타";
    }
    void theCarLookUpKeepsATypedCarType() {
        QFETCH(QString, foundType);
        QFETCH(int, status);
        QFETCH(QString, expected);
        server.setReply(kCurrent, status,
                        OrderFixtures::listReply({pastOrder(QString(), QStringLiteral("1000")),
                                                  pastOrder(foundType, QStringLiteral("1000"))}));
        openOffice();
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("carTypeBox")),
                 QStringLiteral("소나타"));
        auto* car = child<QLineEdit>(window.get(), QStringLiteral("carNumBox"));
        typeInto(car, QStringLiteral("12가3456"));
        leave(car);
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 1);
        QTRY_VERIFY(!host()->currentList()->isLoading());
        QCOMPARE(server.requestsTo(kCurrent).first().formValue(QStringLiteral("type")),
                 QStringLiteral("carNum"));
        QCOMPARE(form().carType(), expected);
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("carTypeBox"))->text(), expected);
    }

    // Line breaks pasted into a one-line box become blanks in what it shows and in what the form
    // sends, so that a row of the desk never spills over lines.
    void aPastedLineBreakStaysOffTheLine_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("차량번호") << "carNumBox";
        QTest::newRow("차량종류") << "carTypeBox";
        QTest::newRow("담당기사") << "driverNameBox";
        QTest::newRow("추가정보") << "additionalInfo1";
    }
    void aPastedLineBreakStaysOffTheLine() {
        QFETCH(QString, box);
        openOffice();
        AddInfoController& f = form();
        f.additionalName1.set(QStringLiteral("부서"));
        f.numberOfAdditionalName.set(1);
        f.hasAdditionalInfo.set(true);
        f.showAdditionalInfo.set(true);
        const QHash<QString, Rx<QString>*> fields = {{"carNumBox", &f.carNum},
                                                     {"carTypeBox", &f.carType},
                                                     {"driverNameBox", &f.driverName},
                                                     {"additionalInfo1", &f.additionalInfo1}};
        auto* edit = child<QLineEdit>(window.get(), box);
        QVERIFY(edit);
        QApplication::clipboard()->setText(QStringLiteral("12가\n3456\r\nX"));
        edit->setFocus();
        edit->paste();
        const QString oneLine = QStringLiteral("12가 3456 X");
        QCOMPARE(edit->text(), oneLine);
        QCOMPARE(fields.value(box)->value(), oneLine);
        // A text the program sets is shown on one line too.
        edit->setText(QStringLiteral("a\nb"));
        QCOMPARE(edit->text(), QStringLiteral("a b"));
    }

    // Tab moves on from each memo box, so the keyboard reaches "운행접수" and "리셋" below them
    // and no tab character is typed into a memo.
    void tabMovesOnFromTheMemos_data() { addHosts(); }
    void tabMovesOnFromTheMemos() {
        QFETCH(bool, reception);
        openHost(reception);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* memo = child<QPlainTextEdit>(window.get(), QStringLiteral("officeMemoBox"));
        QVERIFY(memo);
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        QStringList reached;
        for (int i = 0; i < 8 && !reached.contains(QStringLiteral("resetButton")); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached.mid(0, 4),
                 (QStringList{QStringLiteral("customerMemoBox"), QStringLiteral("driverMemoBox"),
                              QStringLiteral("submitButton"), QStringLiteral("resetButton")}));
        QCOMPARE(form().memoForOffice(), QString());
        QCOMPARE(form().memoForDriver(), QString());
    }

    // An address search without a keyword sends nothing: the flyout asks for an address.
    void anEmptyAddressSearchAsksForAnAddress() {
        openOffice();
        auto* box = child<QLineEdit>(window.get(), QStringLiteral("departAddressBox"));
        QVERIFY(box);
        typeInto(box, QStringLiteral("  "));
        QTest::keyClick(box, Qt::Key_Return);
        PlaceResults* results = nullptr;
        QTRY_VERIFY((results = anywhere<PlaceResults>(QStringLiteral("addressResults"))));
        QTest::qWait(50);
        QVERIFY(server.requestsTo(kPois).isEmpty());
        QCOMPARE(results->promptText(), QStringLiteral("검색할 주소를 입력해 주세요."));
        QVERIFY(!results->promptText().contains(PlaceResults::failureText()));
    }

    void anEmptyCarNumberLooksNothingUp() {
        openOffice();
        leave(child<QLineEdit>(window.get(), QStringLiteral("carNumBox")));
        QTest::qWait(50);
        QVERIFY(server.requestsTo(kCurrent).isEmpty());
    }

    // Closing and opening the additional section shows the values that will be sent.
    void theAdditionalSectionShowsWhatWillBeSent() {
        openOffice();
        AddInfoController& f = form();
        f.additionalName1.set(QStringLiteral("부서"));
        f.additionalName2.set(QStringLiteral("사번"));
        f.numberOfAdditionalName.set(2);
        f.hasAdditionalInfo.set(true);
        auto* toggle = child<QCheckBox>(window.get(), QStringLiteral("additionalSwitch"));
        QVERIFY(toggle->isVisibleTo(window.get()));
        toggle->click();
        QVERIFY(f.showAdditionalInfo());
        typeInto(child<QLineEdit>(window.get(), QStringLiteral("additionalInfo2")),
                 QStringLiteral("A-17"));
        QCOMPARE(f.additionalInfo2(), QStringLiteral("A-17"));
        toggle->click();
        toggle->click();
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("additionalInfo2"))->text(),
                 QStringLiteral("A-17"));
        QCOMPARE(f.additionalInfo2(), QStringLiteral("A-17"));
    }

    void theAdditionalTableHoldsTheCountOfFields_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("boxes");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("6") << 6 << 6;
        QTest::newRow("7") << 7 << 0;
    }
    void theAdditionalTableHoldsTheCountOfFields() {
        QFETCH(int, count);
        QFETCH(int, boxes);
        openOffice();
        form().numberOfAdditionalName.set(count);
        auto* table = child<QWidget>(window.get(), QStringLiteral("additionalTable"));
        int found = 0;
        for (int k = 1; k <= 7; ++k)
            found +=
                table->findChild<QLineEdit*>(QStringLiteral("additionalInfo%1").arg(k)) ? 1 : 0;
        QCOMPARE(found, boxes);
    }

    // A fare that is not a whole number counts 0 in the recent-orders grid.
    void theRecentGridShowsZeroForAnUnreadableFare() {
        server.setReply(
            kCurrent, 200,
            OrderFixtures::listReply({pastOrder(QStringLiteral("레이"), QString()),
                                      pastOrder(QStringLiteral("레이"), QStringLiteral("3.5"))}));
        openOffice();
        await(host()->currentList()->getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                                                    QStringLiteral("carNum")));
        auto* grid = child<QTableView>(window.get(), QStringLiteral("recentGrid"));
        const int fareColumn =
            int(host()->currentList()->columns.value().indexOf(QStringLiteral("운행요금")));
        QCOMPARE(grid->model()->rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(grid->model()->index(row, fareColumn).data().toString(), QStringLiteral("0"));
    }

    // A double tap on a recent order copies its route, fares and car into the form.
    void aRecentOrderIsCopiedIntoTheForm() {
        QJsonObject order = pastOrder(QStringLiteral("레이"), QStringLiteral("15000"));
        order.insert(QStringLiteral("regi_d_address"), QStringLiteral("서울 중구"));
        order.insert(QStringLiteral("regi_d_contact"), QStringLiteral("01055556666"));
        order.insert(QStringLiteral("distance"), QStringLiteral("9"));
        server.setReply(kCurrent, 200, OrderFixtures::listReply({order}));
        openOffice();
        await(host()->currentList()->getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                                                    QStringLiteral("carNum")));
        auto* grid = child<QTableView>(window.get(), QStringLiteral("recentGrid"));
        Q_EMIT grid->doubleClicked(grid->model()->index(0, 0));
        QCOMPARE(form().departAddress(), QStringLiteral("서울 중구"));
        QCOMPARE(form().departContact(), QStringLiteral("01055556666"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("departContactBox"))->text(),
                 QStringLiteral("010-5555-6666"));
        QCOMPARE(form().distance(), QStringLiteral("9"));
        QCOMPARE(form().pay(), QStringLiteral("15000"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("carTypeBox"))->text(),
                 QStringLiteral("레이"));
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("driverPayBox"))->text(),
                 QStringLiteral("10,000"));
    }

    void theNoFareWarningShowsOnce() {
        openOffice();
        form().noPriceInfo.set(true);
        QTRY_VERIFY(!form().noPriceInfo());
        InfoBar* bar = lastBar(window.get());
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("요금 정보 없음"));
        QCOMPARE(bar->text(), QStringLiteral("요금 정보가 없습니다. 요금을 직접 입력해 주세요."));
        QCOMPARE(int(bars(window.get()).size()), 1);
    }

    void theRouteSectionFollowsTheServiceType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("addresses");
        QTest::addColumn<bool>("stopovers");
        QTest::newRow("차량탁송") << "차량탁송" << true << false;
        QTest::newRow("셀프카") << "셀프카" << true << false;
        QTest::newRow("대리운전") << "대리운전" << false << true;
        QTest::newRow("일일기사") << "일일기사" << false << true;
        QTest::newRow("other") << "기타" << false << false;
    }
    void theRouteSectionFollowsTheServiceType() {
        QFETCH(QString, type);
        QFETCH(bool, addresses);
        QFETCH(bool, stopovers);
        openOffice();
        form().serviceType.set(type);
        QCOMPARE(child<QWidget>(window.get(), QStringLiteral("addressSection"))
                     ->isVisibleTo(window.get()),
                 addresses);
        QCOMPARE(child<QWidget>(window.get(), QStringLiteral("stopoverSection"))
                     ->isVisibleTo(window.get()),
                 stopovers);
    }
    // The address section's last row ("출발전화", "도착전화", "거리") stays one row high after
    // stopovers came and went with the service type.
    void theLastAddressRowKeepsOneRowsHeight() {
        openOffice();
        const auto distanceRowHeight = [this] {
            for (DistanceRow* row : window->findChildren<DistanceRow*>())
                if (row->isVisible())
                    return row->height();
            return -1;
        };
        QTest::qWait(50);
        const int fresh = distanceRowHeight();
        QVERIFY(fresh > 0);
        AddInfoController& f = form();
        f.serviceType.set(QStringLiteral("대리운전"));
        for (int i = 0; i < 3; ++i)
            f.addStopover();
        QTRY_COMPARE(host()->form()->routeRows().size(), 5);
        QTest::qWait(50);
        QCOMPARE(distanceRowHeight(), fresh);
        f.serviceType.set(QStringLiteral("차량탁송"));
        QTest::qWait(50);
        QCOMPARE(distanceRowHeight(), fresh);
    }

    void theCallLogComesWithTheSearch() {
        searchWithCalls();
        QCOMPARE(callCell(0, QStringLiteral("전화번호")), QStringLiteral("02-9988-7766"));
        QCOMPARE(callCell(0, QStringLiteral("회사")), QStringLiteral("미등록"));
        QCOMPARE(callCell(1, QStringLiteral("이름")), QStringLiteral("박기사"));
        QCOMPARE(callCell(2, QStringLiteral("시간")), QStringLiteral("03-01 09:05"));
        QCOMPARE(callCell(2, QStringLiteral("회사")), QStringLiteral("한빛물류"));
        QCOMPARE(server.requestsTo(kCallLog).size(), 2);
    }

    void selectingACallLoadsTheCallersOrders_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::newRow("unknown caller") << 0 << ""
                                        << "0299887766"
                                        << "unknown";
        QTest::newRow("driver") << 1 << "44"
                                << "01099998888"
                                << "driver";
        QTest::newRow("customer") << 2 << "31"
                                  << "01012345678"
                                  << "customer";
    }
    void selectingACallLoadsTheCallersOrders() {
        QFETCH(int, row);
        searchWithCalls();
        callGrid()->selectRow(row);
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 1);
        const RecordedRequest asked = server.requestsTo(kCurrent).first();
        QTEST(asked.formValue(QStringLiteral("userId")), "userId");
        QTEST(asked.formValue(QStringLiteral("userNumber")), "number");
        QTEST(asked.formValue(QStringLiteral("type")), "type");
        QVERIFY(Registry::instance().find<CallLogController>()->selectedCombinedInfo().has_value());
    }

    // A route that could not be measured reads "실패" in red, without a unit, so that it is not
    // taken for a distance.
    void aFailedRouteReadsFailed() {
        openOffice();
        auto* distance = child<QLabel>(window.get(), QStringLiteral("distanceText"));
        QVERIFY(distance);
        form().distance.set(QStringLiteral("12"));
        QCOMPARE(distance->text(), QStringLiteral("12 km"));
        form().distance.set(QStringLiteral("실패"));
        QCOMPARE(distance->text(), QStringLiteral("실패"));
        QVERIFY(distance->styleSheet().contains(QStringLiteral("#C42B1C")));
    }

    // Each recent order shows the information icon that opens its details, not a text.
    void recentOrdersShowTheDetailIcon() {
        openOffice();
        server.setReply(
            kCurrent, 200,
            OrderFixtures::listReply({pastOrder(QStringLiteral("소나타"), QStringLiteral("1"))}));
        await(host()->currentList()->getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                                                    QStringLiteral("carNum")));
        auto* recent = child<GridView>(window.get(), QStringLiteral("recentGrid"));
        QTRY_COMPARE(recent->model()->rowCount(), 1);
        const int info = recent->gridModel()->columnOf(QStringLiteral("상세정보"));
        QVERIFY(info >= 0);
        QVERIFY(recent->itemDelegateForColumn(info) != recent->itemDelegate());
        recent->scrollTo(recent->model()->index(0, info));
        const QRect cell = recent->visualRect(recent->model()->index(0, info));
        QVERIFY(cell.isValid());
        const QImage picture = recent->viewport()->grab(cell).toImage();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 160)
                    ++dark;
        QVERIFY2(dark > 10, "the icon is drawn in the cell");
    }

    // A later search refreshes the call log under the selected call: the call stays selected
    // (now on the first row) and its caller's orders are not asked for again.
    void theSelectedCallStaysSelectedAcrossARefresh() {
        searchWithCalls();
        callGrid()->selectRow(1);
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 1);
        answerFirstLine(
            {inboundCall(2, QStringLiteral("2024-03-01 09:10:00"), QStringLiteral("01099998888")),
             inboundCall(1, QStringLiteral("2024-03-01 09:05:00"), QStringLiteral("01012345678"))});
        QAbstractItemModel* rows = callGrid()->model();
        child<QAbstractButton>(window.get(), QStringLiteral("lookupSearchButton"))->click();
        QTRY_COMPARE(callGrid()->model()->rowCount(), 2);
        QCOMPARE(callGrid()->model(), rows);
        const QModelIndexList selected = callGrid()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 0);
        QCOMPARE(callCell(0, QStringLiteral("전화번호")), QStringLiteral("010-9999-8888"));
        QTest::qWait(50);
        QCOMPARE(server.requestsTo(kCurrent).size(), 1);
    }

    void anUnknownCallerIsCopiedAtOnce() {
        searchWithCalls();
        form().departAddress.set(QStringLiteral("서울역"));
        Q_EMIT callGrid()->doubleClicked(callGrid()->model()->index(0, 0));
        QVERIFY(!anywhere<QDialog>(QStringLiteral("choiceDialog")));
        QCOMPARE(form().customerName(), QStringLiteral("미등록"));
        QCOMPARE(form().requesterContact(), QStringLiteral("0299887766"));
        QCOMPARE(form().memberType(), QStringLiteral("일반업체"));
        QCOMPARE(form().payType(), QStringLiteral("현금결제"));
        QCOMPARE(form().departAddress(), QString());
        QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("requesterContactBox"))->text(),
                 QStringLiteral("02-9988-7766"));
    }

    // A driver's call asks whether the caller drives or orders.
    void aDriversCallAsksForTheRole_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("driver") << "담당기사";
        QTest::newRow("requester") << "의뢰자";
    }
    void aDriversCallAsksForTheRole() {
        QFETCH(QString, choice);
        searchWithCalls();
        Q_EMIT callGrid()->doubleClicked(callGrid()->model()->index(1, 0));
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = anywhere<QDialog>(QStringLiteral("choiceDialog"))));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("입력유형선택"));
        button(dialog, choice)->click();
        QTRY_VERIFY(!anywhere<QDialog>(QStringLiteral("choiceDialog")));
        if (choice == QStringLiteral("담당기사")) {
            QCOMPARE(form().driverName(), QStringLiteral("박기사"));
            // The registered phone, not the calling number.
            QCOMPARE(form().driverContact(), QStringLiteral("010-9999-8888"));
            QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("driverContactBox"))->text(),
                     QStringLiteral("010-9999-8888"));
            QCOMPARE(form().customerName(), QString());
        } else {
            QCOMPARE(form().customerName(), QStringLiteral("박기사"));
            QCOMPARE(form().requesterContact(), QStringLiteral("01099998888"));
            QCOMPARE(form().payType(), QStringLiteral("현금결제"));
            QCOMPARE(form().driverName(), QString());
        }
    }

    void aFailedCallLogKeepsTheRows() {
        searchWithCalls();
        server.setReply(kCallLog, 500, QByteArray("down"));
        child<QAbstractButton>(window.get(), QStringLiteral("lookupSearchButton"))->click();
        QTRY_COMPARE(server.requestsTo(kCallLog).size(), 4);
        QTRY_VERIFY(!Registry::instance().find<CallLogController>()->isLoading());
        QCOMPARE(callGrid()->model()->rowCount(), 3);
        // Said on screen, with why: the rows shown are the earlier ones.
        QTRY_VERIFY(lastBar(window.get()) &&
                    lastBar(window.get())->title() == QStringLiteral("전화기록 조회 실패"));
        QVERIFY2(
            lastBar(window.get())->text().contains(FailureMessage::reason(FailureKind::Refused)),
            qPrintable(lastBar(window.get())->text()));
    }

    // A search the provider refuses or never answers says so in the flyout, in place of a list.
    void aFailedPlaceSearchSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << 500 << QStringLiteral("서버가 요청을 거절했습니다.");
        QTest::newRow("unreadable") << 200 << QStringLiteral("서버 응답을 읽을 수 없습니다.");
    }
    void aFailedPlaceSearchSaysSo() {
        QFETCH(int, status);
        QFETCH(QString, reason);
        openOffice();
        server.setReply(kPois, status, QByteArray("<html>"));
        QLineEdit* box = child<QLineEdit>(window.get(), QStringLiteral("departAddressBox"));
        typeInto(box, QStringLiteral("서울역"));
        QTest::keyClick(box, Qt::Key_Return);
        PlaceResults* results = nullptr;
        QTRY_VERIFY((results = anywhere<PlaceResults>(QStringLiteral("addressResults"))));
        QTRY_VERIFY(results->promptText().startsWith(PlaceResults::failureText()));
        QVERIFY2(results->promptText().contains(reason), qPrintable(results->promptText()));
        QVERIFY(!results->list()->isVisible());

        // The next search that succeeds lists its places again.
        server.setReply(
            kPois, 200,
            poiReply(placeJson(QStringLiteral("서울역"), "37.5", "126.9", QStringLiteral("서울"),
                               QStringLiteral("중구"), QStringLiteral("봉래동"),
                               QStringLiteral("서울 중구 한강대로 405"))));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY((results = anywhere<PlaceResults>(QStringLiteral("addressResults"))) &&
                    results->list()->count() == 1);
        QVERIFY(results->list()->isVisible());
        QCOMPARE(results->promptText(), QStringLiteral("주소를 선택해주세요"));
    }
    // The member tab tells a failed directory load from a search that matched nobody.
    void theMemberTabTellsAFailedLoad_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("empty directory") << 200 << "데이터가 없습니다";
        QTest::newRow("failed load") << 500 << "회원 정보를 불러오지 못했습니다.";
    }
    void theMemberTabTellsAFailedLoad() {
        QFETCH(int, status);
        server.setReply(kDirectory, status,
                        json(QJsonObject{{QStringLiteral("success"), true},
                                         {QStringLiteral("infoData"), QJsonArray{}}}));
        openOffice();
        QFETCH(QString, notice);
        const QString expected = notice;
        auto* label = child<QLabel>(window.get(), QStringLiteral("memberNotice"));
        QTRY_VERIFY(!Registry::instance().find<CompanyInfoController>()->isLoading());
        QTRY_COMPARE(label->text(), expected);
        QCOMPARE(qobject_cast<QStackedWidget*>(label->parentWidget())->currentWidget(), label);
    }
};

DD_TEST(TestOrderEntry)
#include "tst_orderentry.moc"
