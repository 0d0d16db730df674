#include "FailureText.h"
#include "TestMain.h"

#include "FakeServer.h"
#include "FaultServer.h"
#include "api/API.h"
#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/BillingStatusController.h"
#include "employees/controller/DelayTimeController.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetPriceListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/RegisterActions.h"
#include "orders/controller/AddInfoController.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "service/FailureMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
        // The server's answer when it takes the write.
        QByteArray ok = R"({"success":true,"status":"success","message":"OK"})";
        // Any text answered with 200 is the server's own word (plain text, or an empty body when
        // it saved): an unreadable answer is none of its faults.
        bool anyTextAnswers = false;
    };
    // What a second press would ask first, after the first one ran, and what it must name.
    struct Repeat {
        std::function<std::optional<QString>()> question;
        QString names;
    };

    std::unique_ptr<AddInfoController> order;
    std::unique_ptr<LoginController> login;
    std::unique_ptr<AddNewCompanyController> register_;
    std::unique_ptr<RegisterActions> registerActions;
    std::unique_ptr<GetInfoListController> orders;
    std::unique_ptr<GetRegionalPayController> fares;
    std::unique_ptr<NoticeController> notices;
    std::unique_ptr<DelayTimeController> delays;
    std::unique_ptr<DesktopNotificationController> notifications;
    std::unique_ptr<GetPriceListController> fareTables;
    // The title of the last failure a press read, and whether it said the outcome is unknown
    // (where the write tells it so).
    QString failureTitle;
    std::optional<bool> unknown;

    // A page action's outcome as the table reads it.
    std::pair<bool, QString> read(const ActionOutcome& outcome) {
        if (outcome.isFailed()) {
            failureTitle = outcome.title;
            unknown = outcome.unknown;
        }
        return {outcome.isDone(), outcome.isFailed() ? outcome.text : QString()};
    }
    std::pair<bool, QString> read(const std::optional<RegisterMessage>& message) {
        if (!message)
            return {false, QString()};
        const bool done = message->kind == RegisterMessage::Kind::Success;
        if (!done) {
            failureTitle = message->title;
            unknown = message->kind == RegisterMessage::Kind::Unknown;
        }
        return {done, done ? QString() : message->text};
    }

    void prepareRegisterEdit(int kind) {
        register_ = std::make_unique<AddNewCompanyController>();
        registerActions = std::make_unique<RegisterActions>(*register_, nullptr);
        register_->editKind.set(kind);
        register_->companyId.set(QStringLiteral("5"));
        register_->companyName.set(QStringLiteral("서해물산A"));
        register_->userId.set(QStringLiteral("41"));
        register_->userName.set(QStringLiteral("김서해"));
        // The lists read after a lost answer cannot be read either: the outcome stays unknown.
        server.answer(pathOf(API::getAllCompanyInfo()), 200, "<html>");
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
            return {
                pathOf(API::addNewCompany()), [this, a]() -> QCoro::Task<std::pair<bool, QString>> {
                    const RegisterSave save = co_await a->saveNewCompany();
                    read(save.message);
                    co_return std::pair{
                        save.closes, save.closes || !save.message ? QString() : save.message->text};
                }};
        }
        if (name == u"내역삭제") {
            orders = std::make_unique<GetInfoListController>();
            orders->checkedRegiIds.set({7, 9});
            GetInfoListController* l = orders.get();
            return {pathOf(API::deleteRegiInfo()),
                    [this, l]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome = co_await l->deleteCheckedOrders();
                        co_return read(outcome);
                    }};
        }
        if (name == u"지역 요금 저장") {
            fares = std::make_unique<GetRegionalPayController>();
            RegionalPayList fare;
            fare.id = 3;
            fare.start_upperAddrName = QStringLiteral("서울");
            fare.end_upperAddrName = QStringLiteral("인천");
            fare.price = QStringLiteral("45000");
            fares->regionalPayList.set({std::make_shared<RegionalPayList>(fare)});
            fares->isEdited.set(true);
            GetRegionalPayController* f = fares.get();
            return {pathOf(API::updateRegionalPay()),
                    [this, f]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome = co_await f->saveEditedPrices();
                        co_return read(outcome);
                    }};
        }
        if (name == u"공지 수정" || name == u"공지 삭제") {
            notices = std::make_unique<NoticeController>();
            notices->editTitle.set(QStringLiteral("휴무 안내"));
            notices->editContent.set(QStringLiteral("12월 25일 휴무"));
            NoticeController* n = notices.get();
            const bool edit = name == u"공지 수정";
            return {pathOf(edit ? API::noticeEdit() : API::deleteNotice()),
                    [this, n, edit]() -> QCoro::Task<std::pair<bool, QString>> {
                        const NoticeReader reader{1, true};
                        QCoro::Task<ActionOutcome> change =
                            edit ? n->saveEdit(3, reader) : n->removeNotice(3, reader);
                        const ActionOutcome outcome = co_await std::move(change);
                        co_return read(outcome);
                    },
                    edit ? QByteArray("true") : QByteArray(R"({"success":true})")};
        }
        if (name == u"딜레이 저장") {
            delays = std::make_unique<DelayTimeController>();
            DelayTimeController* d = delays.get();
            return {pathOf(API::saveLevelDelayTimes()),
                    [this, d]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome = co_await d->saveDelayTimes();
                        co_return read(outcome);
                    }};
        }
        if (name == u"업체 정보수정" || name == u"유저 정보삭제") {
            const bool edit = name == u"업체 정보수정";
            prepareRegisterEdit(edit ? 1 : 3);
            RegisterActions* a = registerActions.get();
            return {pathOf(edit ? API::editCompany() : API::deleteMember()),
                    [this, a, edit]() -> QCoro::Task<std::pair<bool, QString>> {
                        QCoro::Task<std::optional<RegisterMessage>> change =
                            edit ? a->edit() : a->deleteShown();
                        const std::optional<RegisterMessage> message = co_await std::move(change);
                        co_return read(message);
                    },
                    edit ? QByteArray(R"({"success":true})") : QByteArray("true")};
        }
        if (name == u"알림 삭제") {
            notifications = std::make_unique<DesktopNotificationController>();
            DesktopNotificationController* n = notifications.get();
            return {pathOf(API::removeNotification()),
                    [this, n]() -> QCoro::Task<std::pair<bool, QString>> {
                        const QList<int> ids{4, 5};
                        const ActionOutcome outcome = co_await n->removeAndRefresh(1, ids);
                        co_return read(outcome);
                    },
                    QByteArray(R"({"success":true})")};
        }
        if (name == u"지점 추가" || name == u"유저 추가") {
            const bool branch = name == u"지점 추가";
            register_ = std::make_unique<AddNewCompanyController>();
            registerActions = std::make_unique<RegisterActions>(*register_, nullptr);
            AllCompany listed;
            listed.CompanyID = 5;
            listed.CompanyName = QStringLiteral("서해물산");
            listed.CompanyLevel = 1;
            listed.BranchID = 8;
            listed.BranchName = QStringLiteral("인천지점");
            register_->allCompanies = {listed};
            register_->companyId.set(QStringLiteral("5"));
            register_->companyName.set(QStringLiteral("서해물산"));
            register_->branchId.set(QStringLiteral("8"));
            register_->branchName.set(QStringLiteral("인천지점"));
            // The register read after a lost answer cannot be read either.
            server.answer(pathOf(API::getAllCompanyInfo()), 200, "<html>");
            RegisterActions* a = registerActions.get();
            if (branch) {
                registerActions->prepareNewBranch();
                register_->companyId.set(QStringLiteral("5"));
                register_->companyName.set(QStringLiteral("서해물산"));
                register_->branchName.set(QStringLiteral("송도지점"));
            } else {
                registerActions->prepareNewUser();
                register_->userName.set(QStringLiteral("이송도"));
                register_->userPhoneNumber.set(QStringLiteral("010-2222-3333"));
            }
            return {pathOf(branch ? API::addNewBranch() : API::addNewUser()),
                    [this, a, branch]() -> QCoro::Task<std::pair<bool, QString>> {
                        QCoro::Task<RegisterSave> saving =
                            branch ? a->saveNewBranch() : a->saveNewUser();
                        const RegisterSave save = co_await std::move(saving);
                        read(save.message);
                        co_return std::pair{save.closes, save.closes || !save.message
                                                             ? QString()
                                                             : save.message->text};
                    }};
        }
        if (name == u"구간요금 추가") {
            fares = std::make_unique<GetRegionalPayController>();
            fares->startUpperAddrName.set(QStringLiteral("서울"));
            fares->startMiddleAddrName.set(QStringLiteral("강남구"));
            fares->endUpperAddrName.set(QStringLiteral("경기"));
            fares->endMiddleAddrName.set(QStringLiteral("수원시"));
            fares->price.set(QStringLiteral("30000"));
            GetRegionalPayController* f = fares.get();
            return {pathOf(API::addRegionalPay()),
                    [this, f]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome = co_await f->addEnteredFare();
                        co_return read(outcome);
                    }};
        }
        if (name == u"요금표 저장") {
            fareTables = std::make_unique<GetPriceListController>();
            DesignatedDriver row;
            row.id = 1;
            row.distance = 10;
            row.price = QStringLiteral("15000");
            fareTables->designatedDriverList.set({row});
            fareTables->unsavedTables.set({GetPriceListController::kDesignatedDriver});
            GetPriceListController* t = fareTables.get();
            return {pathOf(API::priceListUpdate()),
                    [this, t]() -> QCoro::Task<std::pair<bool, QString>> {
                        const ActionOutcome outcome =
                            co_await t->updatePriceList(GetPriceListController::kDesignatedDriver);
                        co_return read(outcome);
                    }};
        }
        login = std::make_unique<LoginController>();
        if (name == u"인증요청" || name == u"인증확인") {
            const bool request = name == u"인증요청";
            server.answer(pathOf(API::checkExistingUser()), 200, "EXISTING_USER");
            login->changePhoneBox = QStringLiteral("010-1234-5678");
            login->codeBox = QStringLiteral("123456");
            LoginController* c = login.get();
            Write w{pathOf(request ? API::requestSmsAuth() : API::checkAuthCode()),
                    [this, c, request]() -> QCoro::Task<std::pair<bool, QString>> {
                        QCoro::Task<ActionOutcome> step =
                            request ? c->requestPasswordCode() : c->confirmPasswordCode();
                        const ActionOutcome outcome = co_await std::move(step);
                        co_return read(outcome);
                    },
                    QByteArray("OK")};
            w.anyTextAnswers = true;
            return w;
        }
        login->isVerified = true;
        login->verifiedNumber = QStringLiteral("01012345678");
        login->newPasswordBox = QStringLiteral("new-secret-1");
        login->confirmPasswordBox = QStringLiteral("new-secret-1");
        LoginController* c = login.get();
        return {pathOf(API::updatePassword()),
                [this, c]() -> QCoro::Task<std::pair<bool, QString>> {
                    const ActionOutcome outcome = co_await c->changePassword();
                    co_return read(outcome);
                }};
    }

    // The question a second press of the write would ask, from the controller the write used.
    Repeat repeatOf(const QString& name) {
        using Step = LoginController::PasswordStep;
        if (name == u"비밀번호 변경" || name == u"인증요청" || name == u"인증확인") {
            const Step step = name == u"인증요청"   ? Step::Request
                              : name == u"인증확인" ? Step::Confirm
                                                    : Step::Change;
            LoginController* c = login.get();
            return {[c, step] { return c->repeatPasswordStepQuestion(step); },
                    name == u"인증확인" ? u"인증번호 123456"_qs : u"010-1234-5678"_qs};
        }
        if (name == u"업체 등록" || name == u"지점 추가" || name == u"유저 추가") {
            RegisterActions* a = registerActions.get();
            if (name == u"지점 추가")
                return {[a] { return a->newBranch.repeatQuestion(a->newBranchKey()); },
                        u"송도지점"_qs};
            if (name == u"유저 추가")
                return {[a] { return a->newUser.repeatQuestion(a->newUserKey()); }, u"이송도"_qs};
            return {[a] { return a->newCompany.repeatQuestion(a->newCompanyKey()); },
                    u"새싹상사"_qs};
        }
        if (name == u"업체 정보수정") {
            RegisterActions* a = registerActions.get();
            return {[a] { return a->editing.repeatQuestion(a->shownKey()); }, u"서해물산A"_qs};
        }
        if (name == u"유저 정보삭제") {
            RegisterActions* a = registerActions.get();
            return {[a] { return a->deleting.repeatQuestion(a->shownKey()); }, u"김서해"_qs};
        }
        if (name == u"내역삭제") {
            GetInfoListController* l = orders.get();
            return {[l] { return l->repeatDeletionQuestion(); }, u"번호 7, 9"_qs};
        }
        if (name == u"지역 요금 저장") {
            GetRegionalPayController* f = fares.get();
            return {[f] { return f->repeatSaveQuestion(); }, u"요금 1건"_qs};
        }
        if (name == u"구간요금 추가") {
            GetRegionalPayController* f = fares.get();
            return {[f] { return f->repeatAddQuestion(); },
                    u"서울 강남구 → 경기 수원시, 30,000원"_qs};
        }
        if (name == u"요금표 저장") {
            GetPriceListController* t = fareTables.get();
            return {
                [t] { return t->repeatSaveQuestion(GetPriceListController::kDesignatedDriver); },
                u"대리운전 요금표"_qs};
        }
        if (name == u"공지 수정" || name == u"공지 삭제") {
            NoticeController* n = notices.get();
            if (name == u"공지 수정")
                return {[n] { return n->repeatEditQuestion(3); }, u"\"휴무 안내\""_qs};
            return {[n] { return n->repeatDeletionQuestion(3); }, u"3번 공지"_qs};
        }
        if (name == u"딜레이 저장") {
            DelayTimeController* d = delays.get();
            return {[d] { return d->repeatSaveQuestion(); }, u"딜레이 시간"_qs};
        }
        if (name == u"알림 삭제") {
            DesktopNotificationController* n = notifications.get();
            return {[n] { return n->repeatRemovalQuestion({4, 5}); }, u"알림 2건"_qs};
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server.start()); }
    void init() {
        server.reset();
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()},
                           {QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1")}});
    }
    void cleanup() {
        failureTitle.clear();
        unknown.reset();
        notices.reset();
        delays.reset();
        notifications.reset();
        fareTables.reset();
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
        QTest::addColumn<bool>("toldUnknown");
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
        const auto [deletionMayHaveArrived, deletionNotSent] =
            changeTexts({}, u"목록에서 삭제 여부를"_qs);
        const auto [faresMayHaveArrived, faresNotSent] =
            changeTexts({}, u"지역 요금 목록에서 저장 여부를"_qs);
        // The member's registration names itself: the bar says one thing, not a failure too.
        const QString memberMayHaveArrived = FailureMessage::mayHaveArrivedText(
            u"회원 신규등록"_qs, u"등록되었을"_qs, u"등록하기"_qs,
            u"회원정보 탭에서 회원 등록 여부를"_qs);
        const QString memberNotSent = FailureMessage::reason(FailureKind::NoConnection);
        const auto [noticeMayHaveArrived, noticeNotSent] =
            changeTexts({}, u"공지사항 목록에서 반영 여부를"_qs);
        const auto [delaysMayHaveArrived, delaysNotSent] =
            changeTexts({}, u"딜레이 시간을 다시 불러와 저장 여부를"_qs);
        const auto [notificationsMayHaveArrived, notificationsNotSent] =
            changeTexts({}, u"알림 목록에서 삭제 여부를"_qs);
        const QString noConnection = FailureMessage::reason(FailureKind::NoConnection);
        const QString codeMayHaveBeenSent =
            u"인증요청의 응답을 제대로 받지 못했습니다. 인증번호가 발송되었을 수 있으니, 문자를 "
            u"받으셨다면 인증번호를 입력해 주시고, 받지 못하셨다면 다시 인증요청해 주세요."_qs;
        const QString codeMayHaveBeenUsed =
            u"인증확인의 응답을 제대로 받지 못했습니다. 인증번호가 이미 사용되었을 수 있으니, "
            u"다시 인증요청하여 새 인증번호로 확인해 주세요."_qs;
        const struct {
            const char* name;
            QString mayHaveArrived;
            QString notSent;
            // Said as unknown ("… 확인 필요") until the user closes it.
            bool toldUnknown = true;
            bool anyTextAnswers = false;
        } writes[] = {
            {"운행 접수", orderMayHaveArrived, orderNotSent, false},
            {"비밀번호 변경", passwordMayHaveArrived, passwordNotSent},
            // The register read again to look for it answers 404: nothing is said of what it
            // shows, since none was read.
            {"업체 등록", companyChangeText, companyNotSent},
            {"내역삭제", deletionMayHaveArrived, deletionNotSent},
            {"지역 요금 저장", faresMayHaveArrived, faresNotSent},
            {"회원 신규등록", memberMayHaveArrived, memberNotSent, false},
            {"공지 수정", noticeMayHaveArrived,
             u"공지사항을 수정하지 못했습니다. "_qs + noConnection},
            {"공지 삭제", noticeMayHaveArrived,
             u"공지사항을 삭제하지 못했습니다. "_qs + noConnection},
            {"딜레이 저장", delaysMayHaveArrived,
             u"딜레이 시간을 저장에 실패했습니다. "_qs + noConnection, true, true},
            {"업체 정보수정", companyChangeText, companyNotSent},
            // Any text but "true" is its refusal.
            {"유저 정보삭제", companyChangeText, companyNotSent, true, true},
            {"알림 삭제", notificationsMayHaveArrived,
             u"알림을 지우지 못했습니다. "_qs + noConnection},
            {"인증요청", codeMayHaveBeenSent, noConnection, true, true},
            {"인증확인", codeMayHaveBeenUsed, noConnection, true, true},
            // The register's read fails too: nothing is said of what it shows.
            {"지점 추가", companyChangeText, companyNotSent},
            // Nor without a member directory, where no user list is read at all.
            {"유저 추가", companyChangeText, companyNotSent},
            {"구간요금 추가", faresMayHaveArrived, u"에러메세지: "_qs + noConnection},
        };
        for (const auto& w : writes) {
            const QString name = QString::fromUtf8(w.name);
            // A gateway's 502 or 504 said nothing of the server behind it, which may have
            // done the work.
            for (const char* fault :
                 {"closes after reading", "status line cut", "answered after the wait",
                  "unreadable", "gateway 502", "gateway 504 as a page"}) {
                if (w.anyTextAnswers && fault == std::string_view("unreadable"))
                    continue;
                QTest::addRow("%s: %s", w.name, fault)
                    << name << QString::fromLatin1(fault) << 1 << false << w.mayHaveArrived
                    << w.toldUnknown;
            }
            QTest::addRow("%s: idle connection closed just before", w.name)
                << name << "idle connection closed" << 1 << true << QString() << false;
            QTest::addRow("%s: pressed twice", w.name)
                << name << "pressed twice" << 1 << true << QString() << false;
            QTest::addRow("%s: nobody listening", w.name)
                << name << "nobody listening" << 0 << false << w.notSent << false;
        }
    }
    void aWriteReachesTheServerOnce() {
        QFETCH(QString, write);
        QFETCH(QString, fault);
        const Write w = this->write(write);
        const QByteArray ok = w.ok;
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
        // An unknown outcome is said as such, under "… 확인 필요", never as a failure, and
        // stays until the user closes it; what was not sent or was refused is a failure.
        QFETCH(bool, toldUnknown);
        if (unknown)
            QCOMPARE(*unknown, toldUnknown);
        if (toldUnknown)
            QVERIFY2(failureTitle.endsWith(u" 확인 필요"_qs), qPrintable(failureTitle));
        // A second press of a write told as unknown asks first, naming the first; after any
        // other outcome it sends at once.
        const Repeat repeat = repeatOf(write);
        if (!repeat.question)
            return;
        const std::optional<QString> question = repeat.question();
        QCOMPARE(question.has_value(), unknown.value_or(false));
        if (question) {
            QVERIFY2(question->contains(u'(' + repeat.names + u')'), qPrintable(*question));
            QVERIFY2(question->startsWith(u"앞서 "_qs), qPrintable(*question));
        }
    }

    // The question before a second press names the number as the user sees it, with hyphens,
    // however it was typed or stored.
    void aRepeatQuestionNamesTheNumberAsShown_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("question");
        QTest::newRow("인증요청, typed without hyphens")
            << u"인증요청"_qs
            << u"앞서 보낸 인증요청(010-1234-5678)의 응답을 받지 못해 서버에 접수되었을 수 "
               u"있습니다. 받은 문자를 확인하지 않았다면 두 번 발송될 수 있습니다."_qs;
        QTest::newRow("비밀번호 변경, the number verified")
            << u"비밀번호 변경"_qs
            << u"앞서 보낸 비밀번호 변경(010-1234-5678)의 응답을 받지 못해 서버에 변경되었을 수 "
               u"있습니다. 새 비밀번호로 로그인해 먼저 확인해 주세요."_qs;
    }
    void aRepeatQuestionNamesTheNumberAsShown() {
        QFETCH(QString, write);
        QFETCH(QString, question);
        const Write w = this->write(write);
        login->changePhoneBox = QStringLiteral("01012345678");
        server.answer(w.path, 502, "");
        QVERIFY(!await(w.press()).first);
        QCOMPARE(repeatOf(write).question(), std::optional<QString>(question));
    }

    // A fare save or a new fare whose answer was lost (a 502, or the connection cut): the
    // server's table is read again. Holding what was sent, the write is done and the table shows
    // it; not holding it, the save failed and the edits stay to be saved (a new fare stays
    // unknown, since it may show later); unreadable, the outcome is unknown until a read or a
    // second press, which asks first. What the user typed is never lost.
    void aLostFareWriteIsReadAgain_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("read"); // "holds it", "does not", "unreadable"
        for (const char* write : {"요금표 저장", "지역 요금 저장", "구간요금 추가"})
            for (const char* fault : {"502", "cut"})
                for (const char* read : {"holds it", "does not", "unreadable"})
                    QTest::addRow("%s, %s, the table %s", write, fault, read)
                        << QString::fromUtf8(write) << QString::fromLatin1(fault)
                        << QString::fromLatin1(read);
    }
    void aLostFareWriteIsReadAgain() {
        QFETCH(QString, write);
        QFETCH(QString, fault);
        QFETCH(QString, read);
        const Write w = this->write(write);
        const bool holds = read == u"holds it";
        const auto tableReply = [](const QJsonValue& rows) {
            return QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
                .toJson(QJsonDocument::Compact);
        };
        QString readPath;
        QByteArray readReply;
        if (write == u"요금표 저장") {
            readPath = pathOf(API::getPriceList());
            const QJsonArray designated{QJsonObject{{"id", 1},
                                                    {"distance", 10},
                                                    {"price", holds ? "15000" : "12000"},
                                                    {"branch_id", QJsonValue::Null}}};
            readReply = tableReply(QJsonObject{{"delivery", QJsonArray{}},
                                               {"chauffeur", QJsonArray{}},
                                               {"chauffeurTime", QJsonArray{}},
                                               {"designated_driver", designated},
                                               {"carrier_delivery", QJsonArray{}}});
        } else {
            readPath = pathOf(API::getRegionalPay());
            const bool add = write == u"구간요금 추가";
            QJsonObject fare{{"id", add ? 9 : 3},
                             {"start_upperAddrName", "서울"},
                             {"end_upperAddrName", add ? "경기" : "인천"},
                             {"price", holds ? (add ? "30000" : "45000") : "40000"}};
            if (add) {
                fare.insert("start_middleAddrName", "강남구");
                fare.insert("end_middleAddrName", "수원시");
            }
            readReply = tableReply(QJsonArray{fare});
        }
        if (read == u"unreadable")
            server.answer(readPath, 200, "<html>");
        else
            server.answer(readPath, 200, readReply);
        if (fault == u"502")
            server.answer(w.path, 502, "");
        else
            server.cutStatusLine(w.path);

        const std::pair<bool, QString> outcome = await(w.press());
        QCOMPARE(server.requestedPaths().count(w.path), 1);
        QCOMPARE(server.requestedPaths().count(readPath), 1);
        const bool add = write == u"구간요금 추가";
        QCOMPARE(outcome.first, holds);
        const bool toldUnknown = read == u"unreadable" || (add && !holds);
        QCOMPARE(unknown.value_or(false), toldUnknown);
        if (toldUnknown)
            QVERIFY2(failureTitle.endsWith(u" 확인 필요"_qs), qPrintable(failureTitle));
        if (!holds && !toldUnknown)
            QVERIFY2(outcome.second.contains(u"반영되지 않았습니다"_qs),
                     qPrintable(outcome.second));
        QCOMPARE(repeatOf(write).question().has_value(), toldUnknown);

        // What the page shows afterwards: the server's table once it showed the write, and what
        // was typed in every other case.
        if (write == u"요금표 저장") {
            QCOMPARE(fareTables->isLoading(), false);
            QCOMPARE(fareTables->designatedDriverList.at(0).price, u"15000"_qs);
            QCOMPARE(fareTables->hasUnsavedChanges(), !holds);
        } else if (add) {
            QCOMPARE(fares->isAdding(), false);
            QCOMPARE(fares->price().isEmpty(), holds);
            QCOMPARE(fares->startUpperAddrName(), u"서울"_qs);
        } else {
            QCOMPARE(fares->isSaving(), false);
            QCOMPARE(fares->regionalPayList.at(0)->price, u"45000"_qs);
            QCOMPARE(fares->isEdited(), !holds);
        }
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
            QVERIFY(!registerActions->newCompany.repeats(registerActions->newCompanyKey()));
            return;
        }
        QVERIFY(!outcome.first);
        QVERIFY2(outcome.second.startsWith(u"응답을 제대로 받지 못했습니다."_qs),
                 qPrintable(outcome.second));
        QVERIFY(!outcome.second.contains(u"불러오는 중"_qs));
        const std::optional<QString> question =
            registerActions->newCompany.repeatQuestion(registerActions->newCompanyKey());
        QVERIFY(question);
        QVERIFY2(question->contains(u"(새싹상사)"_qs), qPrintable(*question));
        register_->companyName.set(QStringLiteral("다른상사"));
        QVERIFY(!registerActions->newCompany.repeatQuestion(registerActions->newCompanyKey()));
    }

    // A company or branch edit whose answer was lost: the register read again shows in the
    // lists the name the server holds, not the one shown before the edit.
    void anUnclearEditShowsTheNameTheServerHolds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fault");
        for (const char* fault : {"502", "cut"}) {
            QTest::addRow("company, %s", fault) << 1 << QString::fromLatin1(fault);
            QTest::addRow("branch, %s", fault) << 2 << QString::fromLatin1(fault);
        }
    }
    void anUnclearEditShowsTheNameTheServerHolds() {
        QFETCH(int, kind);
        QFETCH(QString, fault);
        prepareRegisterEdit(kind);
        const QString all = pathOf(API::getAllCompanyInfo());
        const auto listing = [](const QString& company, const QString& branch) {
            const QJsonObject row{{"CompanyID", 5},
                                  {"CompanyName", company},
                                  {"CompanyLevel", 1},
                                  {"BranchID", 8},
                                  {"BranchName", branch}};
            return QJsonDocument(QJsonObject{{"success", true}, {"infoData", QJsonArray{row}}})
                .toJson(QJsonDocument::Compact);
        };
        server.answer(all, 200, listing(u"서해물산"_qs, u"인천지점"_qs));
        await(register_->reloadRegister());
        register_->removeDuplicatesAndPrepareUniqueCompanyName(QString());
        register_->removeDuplicatesAndPrepareUniqueBranchName(5, QString());
        register_->branchId.set(QStringLiteral("8"));
        register_->branchName.set(QStringLiteral("인천지점A"));
        const QString path = pathOf(kind == 1 ? API::editCompany() : API::editBranch());
        if (fault == u"cut")
            server.cutStatusLine(path);
        else
            server.answer(path, 502, "");
        server.answer(all, 200,
                      kind == 1 ? listing("서해물산A", "인천지점")
                                : listing("서해물산", "인천지점A"));
        const std::optional<RegisterMessage> message = await(registerActions->edit());
        QVERIFY(message);
        QCOMPARE(message->kind, RegisterMessage::Kind::Unknown);
        QCOMPARE(server.requestedPaths().count(path), 1);
        const auto names = [](const QList<QVariantMap>& rows, const QString& key) {
            QStringList shown;
            for (const QVariantMap& row : rows)
                shown << row.value(key).toString();
            return shown;
        };
        if (kind == 1)
            QCOMPARE(names(register_->uniqueCompanyNames(), QStringLiteral("companyName")),
                     QStringList{u"서해물산A"_qs});
        else
            QCOMPARE(names(register_->uniqueBranchNames(), QStringLiteral("branchName")),
                     QStringList{u"인천지점A"_qs});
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
