#include "FailureText.h"
#include "TestMain.h"

#include "FakeServer.h"
#include "FaultServer.h"
#include "api/API.h"
#include "controller/LoginController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/BillingStatusController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/RegisterActions.h"
#include "orders/controller/AddInfoController.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "service/FailureMessage.h"

namespace WriteFaults {
QString pathOf(const QString& url) {
    return QUrl(url).path();
}

void fillAnOrder(AddInfoController& c) {
    c.date.set(QStringLiteral("2024-03-01"));
    c.requesterId.set(QStringLiteral("31"));
    c.serviceType.set(QStringLiteral("대리운전"));
    c.reserveTime.set(QStringLiteral("14:30"));
    c.departAddress.set(QStringLiteral("서울 강남구 역삼동 1"));
    c.departLat.set(QStringLiteral("37.5006"));
    c.departLong.set(QStringLiteral("127.0364"));
    c.arriveAddress.set(QStringLiteral("경기 성남시 분당구 정자동 2"));
    c.arriveLat.set(QStringLiteral("37.367"));
    c.arriveLong.set(QStringLiteral("127.108"));
    c.distance.set(QStringLiteral("12"));
    c.pay.set(QStringLiteral("25,000"));
}
} // namespace WriteFaults

using namespace WriteFaults;

// Each write, against a server that fails it in the ways a dying server or proxy does, reaches
// the server at most once, and the user reads whether it may have arrived (and where to look
// before trying again) or could not be sent.
class TestWriteFaults : public QObject {
    Q_OBJECT
    FaultServer server;

    // One write as its page runs it: the path it goes to, a run that answers whether it was
    // done and what the user reads, and a second press started while the first runs.
    struct Write {
        QString path;
        std::function<QCoro::Task<std::pair<bool, QString>>()> press;
    };

    std::unique_ptr<AddInfoController> order;
    std::unique_ptr<LoginController> login;
    std::unique_ptr<AddNewCompanyController> register_;
    std::unique_ptr<RegisterActions> registerActions;
    std::unique_ptr<GetInfoListController> orders;
    std::unique_ptr<GetRegionalPayController> fares;

    // A page action's outcome as the table reads it.
    static std::pair<bool, QString> read(const ActionOutcome& outcome) {
        return {outcome.isDone(), outcome.isFailed() ? outcome.text : QString()};
    }

    Write write(const QString& name) {
        if (name == u"운행 접수") {
            order = std::make_unique<AddInfoController>();
            order->onInit();
            fillAnOrder(*order);
            AddInfoController* c = order.get();
            return {pathOf(API::addInfoForDesktop()),
                    [c]() -> QCoro::Task<std::pair<bool, QString>> {
                        const bool added = co_await c->addInfo(QStringLiteral("1"));
                        co_return std::pair{added, added ? QString() : c->addFailureText()};
                    }};
        }
        if (name == u"회원 신규등록") {
            order = std::make_unique<AddInfoController>();
            order->onInit();
            order->companyName.set(QStringLiteral("새싹상사"));
            order->branchName.set(QStringLiteral("본점"));
            order->customerName.set(QStringLiteral("김새싹"));
            order->requesterContact.set(QStringLiteral("01055556666"));
            AddInfoController* c = order.get();
            return {pathOf(API::addNewCustomer()), [c]() -> QCoro::Task<std::pair<bool, QString>> {
                        const bool added = co_await c->addNewCustomer();
                        co_return std::pair{added, added ? QString() : c->newCustomerMessage()};
                    }};
        }
        if (name == u"업체 등록") {
            register_ = std::make_unique<AddNewCompanyController>();
            registerActions = std::make_unique<RegisterActions>(*register_, nullptr);
            registerActions->prepareNewCompany();
            register_->companyName.set(QStringLiteral("새싹상사"));
            RegisterActions* a = registerActions.get();
            return {pathOf(API::addNewCompany()), [a]() -> QCoro::Task<std::pair<bool, QString>> {
                        const RegisterSave save = co_await a->saveNewCompany();
                        co_return std::pair{save.closes, save.closes || !save.message
                                                             ? QString()
                                                             : save.message->text};
                    }};
        }
        if (name == u"내역삭제") {
            orders = std::make_unique<GetInfoListController>();
            orders->checkedRegiIds.set({7, 9});
            GetInfoListController* l = orders.get();
            return {pathOf(API::deleteRegiInfo()), [l]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome = co_await l->deleteCheckedOrders();
                        co_return read(outcome);
                    }};
        }
        if (name == u"지역 요금 저장") {
            fares = std::make_unique<GetRegionalPayController>();
            fares->isEdited.set(true);
            GetRegionalPayController* f = fares.get();
            return {pathOf(API::updateRegionalPay()),
                    [f]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome = co_await f->saveEditedPrices();
                        co_return read(outcome);
                    }};
        }
        login = std::make_unique<LoginController>();
        login->isVerified = true;
        login->verifiedNumber = QStringLiteral("01012345678");
        login->newPasswordBox = QStringLiteral("new-secret-1");
        login->confirmPasswordBox = QStringLiteral("new-secret-1");
        LoginController* c = login.get();
        return {pathOf(API::updatePassword()), [c]() -> QCoro::Task<std::pair<bool, QString>> {
                    const ActionOutcome outcome = co_await c->changePassword();
                    co_return std::pair{outcome.isDone(),
                                        outcome.isFailed() ? outcome.text : QString()};
                }};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server.start()); }
    void init() {
        server.reset();
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()},
                           {QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1")}});
    }
    void cleanup() {
        order.reset();
        login.reset();
        registerActions.reset();
        register_.reset();
        orders.reset();
        fares.reset();
    }

    void aWriteReachesTheServerOnce_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("text");
        const QString orderMayHaveArrived = FailureText::lostOrder();
        const QString orderNotSent =
            u"운행 접수가 실패하였습니다. "_qs + FailureMessage::reason(FailureKind::NoConnection);
        const QString passwordMayHaveArrived = FailureMessage::mayHaveArrivedText(
            u"비밀번호 변경"_qs, u"변경되었을"_qs, u"변경하기"_qs, u"새 비밀번호로 로그인해"_qs);
        const QString passwordNotSent = u"비밀번호 변경에 실패하였습니다. "_qs +
                                        FailureMessage::reason(FailureKind::NoConnection);
        // The other writes say it in the same words, with what to look at.
        const auto changeTexts = [](const QString& failed, const QString& check) {
            const QString mayHaveArrived = failed +
                                           u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 "
                                           u"수 있으니, 다시 시도하기 전에 "_qs +
                                           check + u" 확인해 주세요."_qs;
            const QString notSent = failed + FailureMessage::reason(FailureKind::NoConnection);
            return std::pair{mayHaveArrived, notSent};
        };
        const auto [companyChangeText, companyNotSent] =
            changeTexts({}, u"목록에서 저장 여부를"_qs);
        // The register was read again, and did not show it.
        const QString companyMayHaveArrived =
            companyChangeText + u" 다시 불러온 목록에는 아직 보이지 않습니다."_qs;
        const auto [deletionMayHaveArrived, deletionNotSent] =
            changeTexts({}, u"목록에서 삭제 여부를"_qs);
        const auto [faresMayHaveArrived, faresNotSent] =
            changeTexts({}, u"지역 요금 목록에서 저장 여부를"_qs);
        // The member's registration names itself: the bar says one thing, not a failure too.
        const QString memberMayHaveArrived = FailureMessage::mayHaveArrivedText(
            u"회원 신규등록"_qs, u"등록되었을"_qs, u"등록하기"_qs,
            u"회원정보 탭에서 회원 등록 여부를"_qs);
        const QString memberNotSent = FailureMessage::reason(FailureKind::NoConnection);
        const struct {
            const char* name;
            QString mayHaveArrived;
            QString notSent;
        } writes[] = {{"운행 접수", orderMayHaveArrived, orderNotSent},
                      {"비밀번호 변경", passwordMayHaveArrived, passwordNotSent},
                      {"업체 등록", companyMayHaveArrived, companyNotSent},
                      {"내역삭제", deletionMayHaveArrived, deletionNotSent},
                      {"지역 요금 저장", faresMayHaveArrived, faresNotSent},
                      {"회원 신규등록", memberMayHaveArrived, memberNotSent}};
        for (const auto& w : writes) {
            const QString name = QString::fromUtf8(w.name);
            // A gateway's 502 or 504 said nothing of the server behind it, which may have
            // done the work.
            for (const char* fault :
                 {"closes after reading", "status line cut", "answered after the wait",
                  "unreadable", "gateway 502", "gateway 504 as a page"})
                QTest::addRow("%s: %s", w.name, fault)
                    << name << QString::fromLatin1(fault) << 1 << false << w.mayHaveArrived;
            QTest::addRow("%s: idle connection closed just before", w.name)
                << name << "idle connection closed" << 1 << true << QString();
            QTest::addRow("%s: pressed twice", w.name)
                << name << "pressed twice" << 1 << true << QString();
            QTest::addRow("%s: nobody listening", w.name)
                << name << "nobody listening" << 0 << false << w.notSent;
        }
    }
    void aWriteReachesTheServerOnce() {
        QFETCH(QString, write);
        QFETCH(QString, fault);
        const Write w = this->write(write);
        const QByteArray ok = R"({"success":true,"status":"success","message":"OK"})";
        // The reads' shared connection is open, as in a running program.
        server.answer(QStringLiteral("/read"), 200, "{}");
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 200);
        if (fault == u"closes after reading")
            server.closeAfterReading(w.path);
        else if (fault == u"status line cut")
            server.cutStatusLine(w.path);
        else if (fault == u"answered after the wait")
            server.neverAnswer(w.path);
        else if (fault == u"unreadable")
            server.answer(w.path, 200, "<html>");
        else if (fault == u"gateway 502")
            server.answer(w.path, 502, "");
        else if (fault == u"gateway 504 as a page")
            server.answer(w.path, 504, "<html><body>504 Gateway Time-out</body></html>");
        else if (fault == u"nobody listening")
            Config::setValue(QStringLiteral("API_HOST"), FakeServer::closedBaseUrl());
        else
            server.answer(w.path, 200, ok);
        if (fault == u"idle connection closed")
            server.closeConnections();

        QCoro::Task<std::pair<bool, QString>> first = w.press();
        if (fault == u"pressed twice")
            QVERIFY(!await(w.press()).first);
        const std::pair<bool, QString> outcome = await(std::move(first));
        // Time for a copy sent again behind the program's back to arrive.
        QTest::qWait(300);
        QTEST(int(server.requestedPaths().count(w.path)), "copies");
        QTEST(outcome.first, "done");
        QTEST(outcome.second, "text");
    }

    // A new company whose answer was lost: the register is loaded again and 업체관리 shows
    // what it holds. One that lists it (a company of that name not there before) says it was
    // registered and closes the dialog; otherwise it is told as unknown, and saving the same
    // company again is known for a repeat that names it. An older company of the same name is
    // not it.
    void aRegisterSaveWithoutAnAnswerReloadsTheRegister_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("listed"); // "new", "older", ""
        for (const char* fault : {"late", "cut", "502"})
            for (const char* listed : {"new", "older", ""})
                QTest::addRow("%s, %s", fault, *listed ? listed : "not listed")
                    << QString::fromLatin1(fault) << QString::fromLatin1(listed);
    }
    void aRegisterSaveWithoutAnAnswerReloadsTheRegister() {
        QFETCH(QString, fault);
        QFETCH(QString, listed);
        const Write w = this->write(QStringLiteral("업체 등록"));
        const QString all = pathOf(API::getAllCompanyInfo());
        const QByteArray older = R"({"CompanyID":2,"CompanyName":"새싹상사"})";
        const QByteArray other = R"({"CompanyID":3,"CompanyName":"한빛물류"})";
        const QByteArray before = listed == u"older" ? other + ',' + older : other;
        server.answer(all, 200, R"({"success":true,"infoData":[)" + before + "]}");
        await(register_->reloadRegister());
        register_->companyName.set(QStringLiteral("새싹상사"));
        if (fault == u"late")
            server.neverAnswer(w.path);
        else if (fault == u"cut")
            server.cutStatusLine(w.path);
        else
            server.answer(w.path, 502, "");
        const QByteArray after =
            listed == u"new" ? before + R"(,{"CompanyID":5,"CompanyName":"새싹상사"})" : before;
        server.answer(all, 200, R"({"success":true,"infoData":[)" + after + "]}");
        const std::pair<bool, QString> outcome = await(w.press());
        QCOMPARE(server.requestedPaths().count(w.path), 1);
        QCOMPARE(server.requestedPaths().count(all), 2);
        QCOMPARE(registerActions->isSaving(), false);
        // 업체관리 shows what the register holds now.
        QStringList shown;
        for (const QVariantMap& company : register_->uniqueCompanyNames())
            shown << company.value(QStringLiteral("companyName")).toString();
        QCOMPARE(shown.contains(u"새싹상사"_qs), listed != u""_qs);
        QCOMPARE(shown.contains(u"한빛물류"_qs), true);
        if (listed == u"new") {
            QVERIFY(outcome.first);
            QVERIFY(!registerActions->repeatsUnclearNewCompany());
            return;
        }
        QVERIFY(!outcome.first);
        QVERIFY2(outcome.second.startsWith(u"응답을 제대로 받지 못했습니다."_qs),
                 qPrintable(outcome.second));
        QVERIFY(!outcome.second.contains(u"불러오는 중"_qs));
        QVERIFY(registerActions->repeatsUnclearNewCompany());
        QVERIFY2(registerActions->repeatNewCompanyQuestionText().contains(u"새싹상사"_qs),
                 qPrintable(registerActions->repeatNewCompanyQuestionText()));
        register_->companyName.set(QStringLiteral("다른상사"));
        QVERIFY(!registerActions->repeatsUnclearNewCompany());
    }

    // A cell of the statement or of the billing status whose answer was lost: the table is
    // loaded again either way, and the user is told to look there before typing it again, not
    // that it failed.
    void aCellSaveWithoutAnAnswerPointsToTheReloadedTable_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        const QString mayHaveArrived = u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 "
                                       u"있으니, 다시 시도하기 전에 다시 불러온 표에서 저장 "
                                       u"여부를 확인해 주세요."_qs;
        for (const char* table : {"명세서", "청구현황"}) {
            QTest::addRow("%s: answered after the wait", table)
                << QString::fromUtf8(table) << "late" << mayHaveArrived;
            QTest::addRow("%s: status line cut", table)
                << QString::fromUtf8(table) << "cut" << mayHaveArrived;
            QTest::addRow("%s: refused", table) << QString::fromUtf8(table) << "refused"
                                                << FailureMessage::reason(FailureKind::Refused);
        }
    }
    void aCellSaveWithoutAnAnswerPointsToTheReloadedTable() {
        QFETCH(QString, table);
        QFETCH(QString, fault);
        const bool statement = table == u"명세서";
        const QString cell = pathOf(statement ? API::updateRegiInfoSingleValue()
                                              : API::updateBillingStatusSingleValue());
        const QString reload =
            pathOf(statement ? API::getInfoForDesktop() : API::getBillingStatus());
        server.answer(reload, 200,
                      statement
                          ? R"({"success":true,"infoData":[{"regi_id":4,"branch_id":"11",)"
                            R"("regi_level":"4","regi_pay_type":"업체결제",)"
                            R"("regi_pay":"1000"}]})"
                          : R"({"success":true,"infoData":[{"id":31,"CompanyID":3,"BranchID":8,)"
                            R"("CompanyName":"한빛물류","BranchName":"강남지점"}]})");
        if (fault == u"late")
            server.neverAnswer(cell);
        else if (fault == u"cut")
            server.cutStatusLine(cell);
        else
            server.answer(cell, 500, "{}");

        ActionOutcome outcome;
        if (statement) {
            orders = std::make_unique<GetInfoListController>();
            QVERIFY(await(orders->fetchDataForAdmin(u"2024-03-01"_qs, u"2024-03-31"_qs)));
            orders->getBranchList(u"11"_qs);
            QCOMPARE(orders->branchList.size(), 1);
            outcome = await(orders->updateBranchStatementCell(0, u"잡비"_qs, u"300"_qs));
        } else {
            BillingStatusController billing;
            billing.billingYear.set(u"2024"_qs);
            billing.billingMonth.set(u"3"_qs);
            QVERIFY(await(billing.loadBillingStatus()).isDone());
            outcome = await(billing.updateBillingStatusCell(0, u"입금일"_qs, u"2024-05-01"_qs));
        }
        QVERIFY(outcome.isFailed());
        QTEST(outcome.text, "text");
        QCOMPARE(server.requestedPaths().count(cell), 1);
        QCOMPARE(server.requestedPaths().count(reload), 2); // the first load and the one after
    }
};

DD_TEST(TestWriteFaults)
#include "tst_writefaults.moc"
