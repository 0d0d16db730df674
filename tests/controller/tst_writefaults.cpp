#include "TestMain.h"
#include "WidgetTestSupport.h"
#include "WriteDrivers.h"

#include "FakeServer.h"
#include "FaultServer.h"
#include "api/API.h"
#include "controller/LoginController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/BillingStatusController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/GetPriceListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/RegisterActions.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "view/ModalDialog.h"
#include "view/WriteRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>

namespace WriteFaults {
using WriteDrivers::pathOf;

// A send that has nothing to send.
QCoro::Task<ActionOutcome> nothingSent() {
    co_return ActionOutcome::ignored();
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

    std::unique_ptr<AddNewCompanyController> register_;
    std::unique_ptr<RegisterActions> registerActions;
    std::unique_ptr<GetInfoListController> orders;
    std::unique_ptr<GetRegionalPayController> fares;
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
        qFatal("no write named %s", qPrintable(name));
    }

    // The question a second press of the write would ask, from the controller the write used.
    Repeat repeatOf(const QString& name) {
        if (name == u"업체 등록") {
            RegisterActions* a = registerActions.get();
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
        if (name == u"지역 요금 저장") {
            GetRegionalPayController* f = fares.get();
            return {[f] { return f->saving.repeatQuestion(f->pricesKey()); }, u"요금 1건"_qs};
        }
        if (name == u"구간요금 추가") {
            GetRegionalPayController* f = fares.get();
            return {[f] { return f->adding.repeatQuestion(f->newFareKey()); },
                    u"서울 강남구 → 경기 수원시, 30,000원"_qs};
        }
        if (name == u"요금표 저장") {
            GetPriceListController* t = fareTables.get();
            return {[t] {
                        return t->saving.repeatQuestion(
                            t->saveKey(GetPriceListController::kDesignatedDriver));
                    },
                    u"대리운전 요금표"_qs};
        }
        return {};
    }

    // The question a second press would ask now.
    static QString questionOf(const WriteDrivers::Filled& f) {
        return f.path->repeatQuestion(f.key).value_or(u"(none)"_qs);
    }
    std::optional<WriteDrivers::Driver> driverOf(const QString& id) {
        const WriteDrivers::Make make = WriteDrivers::all().value(id);
        if (!make)
            return std::nullopt;
        return make();
    }

    // Presses the write once with its answer lost and a read after it that tells nothing; the
    // server takes what comes after. False where the copy was not told as unknown.
    bool loseOneCopy(const WriteDrivers::Driver& d, WriteDrivers::Filled& f) {
        server.answer(d.readPath, 200, "<html>");
        server.answer(d.path, 502, "");
        const bool unknown = await(f.press()).unknown;
        server.answer(d.path, 200, d.ok);
        return unknown;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(server.start());
        WriteDrivers::setServer(&server);
    }
    void init() {
        server.reset();
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()},
                           {QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1")}});
        // The reads after a lost answer come once it could no longer land, unless a row says.
        WritePath::setLandingWindow(std::chrono::milliseconds(0));
    }
    void cleanup() {
        WritePath::setLandingWindow(std::nullopt);
        failureTitle.clear();
        unknown.reset();
        fareTables.reset();
        registerActions.reset();
        register_.reset();
        orders.reset();
        fares.reset();
    }

    // Every write the program declares is run by this table, through a driver of its own.
    void everyDeclaredWriteHasADriver() {
        QStringList declared;
        for (const WriteDeclaration& write : Writes::all()) {
            declared << write.id;
            QVERIFY2(WriteDrivers::all().contains(write.id),
                     qPrintable(u"no driver for the declared write "_qs + write.id));
        }
        for (auto it = WriteDrivers::all().begin(); it != WriteDrivers::all().end(); ++it)
            QVERIFY2(declared.contains(it.key()),
                     qPrintable(u"a driver for the undeclared write "_qs + it.key()));
    }

    // Each declared write against a server that fails it the ways a dying server or proxy does:
    // it reaches the server at most once, carrying what it should; an answer lost after it went
    // whole is told as unknown, in its own words, and a second press would ask first, naming it;
    // what could not be sent says so; a press while one is out is ignored.
    void aDeclaredWriteMeetsEveryFault_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("fault");
        for (const WriteDeclaration& write : Writes::all()) {
            const WriteDrivers::Make make = WriteDrivers::all().value(write.id);
            const bool anyTextAnswers = make && make().anyTextAnswers;
            for (const char* fault :
                 {"taken", "idle connection closed just before", "pressed again while out",
                  "dropped after reading", "status line cut", "held past the wait", "unreadable",
                  "gateway 502", "gateway 504 as a page", "nobody listening"}) {
                if (anyTextAnswers && fault == std::string_view("unreadable"))
                    continue;
                QTest::addRow("%s: %s", qPrintable(write.id), fault)
                    << write.id << QString::fromLatin1(fault);
            }
        }
    }
    void aDeclaredWriteMeetsEveryFault() {
        QFETCH(QString, write);
        QFETCH(QString, fault);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY2(d, qPrintable(u"no driver for the declared write "_qs + write));
        // The reads' shared connection is open, as in a running program.
        server.answer(QStringLiteral("/read"), 200, "{}");
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 200);
        server.reset();
        WriteDrivers::Filled f = d->fill();
        QVERIFY(f.path && f.press);
        // The read after a lost answer cannot be read either: the outcome stays unknown.
        server.answer(d->readPath, 200, "<html>");
        if (fault == u"dropped after reading")
            server.closeAfterReading(d->path);
        else if (fault == u"status line cut")
            server.cutStatusLine(d->path);
        else if (fault == u"held past the wait")
            server.neverAnswer(d->path);
        else if (fault == u"unreadable")
            server.answer(d->path, 200, "<html>");
        else if (fault == u"gateway 502")
            server.answer(d->path, 502, "");
        else if (fault == u"gateway 504 as a page")
            server.answer(d->path, 504, "<html><body>504 Gateway Time-out</body></html>");
        else if (fault == u"nobody listening")
            Config::setValue(QStringLiteral("API_HOST"), FakeServer::closedBaseUrl());
        else
            server.answer(d->path, 200, d->ok);
        if (fault == u"idle connection closed just before")
            server.closeConnections();

        QCoro::Task<ActionOutcome> first = f.press();
        if (fault == u"pressed again while out") {
            QVERIFY(f.path->isSending());
            QVERIFY(await(f.press()).isIgnored());
        }
        const ActionOutcome outcome = await(std::move(first));
        QVERIFY(!f.path->isSending());
        if (fault == u"nobody listening") {
            QCOMPARE(server.requestedPaths().count(d->path), 0);
            QVERIFY(outcome.isFailed());
            QVERIFY(!outcome.unknown);
            QCOMPARE(outcome.title, d->notSent.title);
            QCOMPARE(outcome.text, d->notSent.text);
            QCOMPARE(questionOf(f), u"(none)"_qs);
            return;
        }
        // A copy sent again behind the program's back would be out before a read started now.
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 404);
        const QList<FaultServer::Received> sent = server.receivedAt(d->path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(WriteDrivers::sentOf(sent.first()), d->sent);
        const bool taken = fault == u"taken" || fault == u"idle connection closed just before" ||
                           fault == u"pressed again while out";
        if (taken) {
            QVERIFY2(outcome.isDone(), qPrintable(outcome.title + u' ' + outcome.text));
            QCOMPARE(questionOf(f), u"(none)"_qs);
            return;
        }
        // Said as unknown ("… 확인 필요"), never as a failure, and remembered until a read or
        // the user settles it.
        QVERIFY(outcome.isFailed());
        QVERIFY(outcome.unknown);
        QCOMPARE(outcome.title, d->unknown.title);
        QCOMPARE(outcome.text, d->unknown.text);
        QVERIFY(f.path->isUnclear());
        QCOMPARE(questionOf(f), d->question.text);
    }

    // A second press of a write told as unknown asks first, naming the first copy. 취소, Escape
    // and the window's close button leave the question, and nothing is sent, whether nothing is
    // out or a copy went out meanwhile (from another page); choosing to send again sends one
    // more copy, unless one is out already.
    void aSecondPressAsksFirst_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("choice"); // "취소", "Escape", "×", "again"
        QTest::addColumn<bool>("copyOut");
        for (const WriteDeclaration& write : Writes::all())
            for (const char* choice : {"취소", "Escape", "×", "again"})
                for (const bool copyOut : {false, true})
                    QTest::addRow("%s: %s, %s", qPrintable(write.id), choice,
                                  copyOut ? "a copy out" : "nothing out")
                        << write.id << QString::fromUtf8(choice) << copyOut;
    }
    void aSecondPressAsksFirst() {
        QFETCH(QString, write);
        QFETCH(QString, choice);
        QFETCH(bool, copyOut);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY2(d, qPrintable(u"no driver for the declared write "_qs + write));
        WriteDrivers::Filled f = d->fill();
        QVERIFY(loseOneCopy(*d, f));

        QWidget page;
        page.resize(600, 400);
        page.show();
        std::optional<QCoro::Task<ActionOutcome>> pressed;
        pressWrite(&page, *f.path, f.key, [&pressed, &f] { pressed.emplace(f.press()); });
        QVERIFY(!pressed);
        const WriteDeclaration& declared = f.path->declaration();
        QPointer<ModalDialog> asked = page.findChild<ModalDialog*>(declared.questionName);
        QVERIFY(asked);
        QTRY_VERIFY(asked->isVisible());
        QCOMPARE(asked->windowTitle(), d->question.title);
        QLabel* text = asked->findChild<QLabel*>(QStringLiteral("dialogText"));
        QVERIFY(text);
        QCOMPARE(text->text(), d->question.text);

        std::optional<QCoro::Task<ActionOutcome>> out;
        if (copyOut) {
            out.emplace(f.press());
            QVERIFY(f.path->isSending());
        }
        if (choice == u"취소")
            button(asked, QStringLiteral("취소"))->click();
        else if (choice == u"Escape")
            QTest::keyClick(asked, Qt::Key_Escape);
        else if (choice == u"×")
            asked->close();
        else
            button(asked, declared.again)->click();
        QTRY_VERIFY(!asked || !asked->isVisible());
        // A send chosen starts as the question closes: none started otherwise.
        const bool sendsAgain = choice == u"again" && !copyOut;
        QCOMPARE(pressed.has_value(), sendsAgain);
        if (pressed)
            QVERIFY(await(std::move(*pressed)).isDone());
        if (out)
            QVERIFY(await(std::move(*out)).isDone());
        QVERIFY(!f.path->isSending());
        // Nothing further comes: a read started now is answered with the copies counted.
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 404);
        QCOMPARE(server.requestedPaths().count(d->path), 1 + int(sendsAgain || copyOut));
    }

    // A read that settles a copy while the question before sending it again is open answers
    // the question: it closes, nothing is sent, and the read's finding is told.
    void aQuestionClosesWhenItsCopySettles_data() {
        QTest::addColumn<QString>("write");
        for (const WriteDeclaration& write : Writes::all()) {
            const std::optional<WriteDrivers::Driver> d = driverOf(write.id);
            if (d && !d->readPath.isEmpty() && !d->held.title.isEmpty())
                QTest::newRow(qPrintable(write.id)) << write.id;
        }
    }
    void aQuestionClosesWhenItsCopySettles() {
        QFETCH(QString, write);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY2(d, qPrintable(u"no driver for the declared write "_qs + write));
        WriteDrivers::Filled f = d->fill();
        QVERIFY(loseOneCopy(*d, f));

        QWidget page;
        page.resize(600, 400);
        page.show();
        bool sent = false;
        pressWrite(&page, *f.path, f.key, [&sent] { sent = true; });
        QPointer<ModalDialog> asked =
            page.findChild<ModalDialog*>(f.path->declaration().questionName);
        QVERIFY(asked);
        QTRY_VERIFY(asked->isVisible());
        QSignalSpy told(f.path, &WritePath::told);
        server.answer(d->readPath, 200, d->holding);
        await(f.read());
        QCOMPARE(told.size(), 1);
        QTRY_VERIFY(!asked || !asked->isVisible());
        QVERIFY(!sent);
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 404);
        QCOMPARE(server.requestedPaths().count(d->path), 1);
    }

    // A question a page asks before a write (askWrite: "정보를 수정하시겠습니까?", the reason
    // of a cancellation) while a copy of that write is unknown closes once a read shows the copy
    // held: what it would send is there, and the page says so. Nothing is sent.
    void anAskedWriteClosesWhenItsCopyIsHeld_data() { aQuestionClosesWhenItsCopySettles_data(); }
    void anAskedWriteClosesWhenItsCopyIsHeld() {
        QFETCH(QString, write);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY2(d, qPrintable(u"no driver for the declared write "_qs + write));
        WriteDrivers::Filled f = d->fill();
        QVERIFY(loseOneCopy(*d, f));

        QWidget page;
        page.resize(600, 400);
        page.show();
        bool sent = false;
        AskQuestion question;
        question.name = QStringLiteral("askedWrite");
        question.title = QStringLiteral("보내시겠습니까?");
        question.wayOut = QStringLiteral("취소");
        question.action = QStringLiteral("보내기");
        const QString key = f.key;
        QPointer<ModalDialog> asked = askWrite(
            &page, question, &page, *f.path, [key] { return key; },
            [&sent] {
                sent = true;
                return nothingSent();
            },
            [](const ActionOutcome&, ModalDialog*) {});
        asked->open();
        QTRY_VERIFY(asked->isVisible());
        server.answer(d->readPath, 200, d->holding);
        await(f.read());
        QTRY_VERIFY(!asked || !asked->isVisible());
        QVERIFY(!sent);
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 404);
        QCOMPARE(server.requestedPaths().count(d->path), 1);
    }

    // A notification removal whose answer was lost, read at once while it may still land: the
    // list is read once more when it no longer can, though nothing else reads it (the desk on
    // "수동"), and what that read shows is told.
    void aLostRemovalIsReadOnceItCanNoLongerLand_data() {
        QTest::addColumn<bool>("holds");
        QTest::newRow("removed meanwhile") << true;
        QTest::newRow("not removed") << false;
    }
    void aLostRemovalIsReadOnceItCanNoLongerLand() {
        QFETCH(bool, holds);
        const std::optional<WriteDrivers::Driver> d = driverOf(QStringLiteral("알림 삭제"));
        QVERIFY(d);
        WriteDrivers::Filled f = d->fill();
        WritePath::setLandingWindow(std::chrono::milliseconds(400));
        server.answer(d->readPath, 200, d->lacking);
        server.answer(d->path, 502, "");
        QSignalSpy told(f.path, &WritePath::told);
        QVERIFY(await(f.press()).unknown);
        QCOMPARE(server.requestedPaths().count(d->readPath), 1);
        QCOMPARE(told.size(), 0);
        server.answer(d->readPath, 200, holds ? d->holding : d->lacking);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 3000);
        QCOMPARE(server.requestedPaths().count(d->readPath), 2);
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.title, holds ? d->held.title : d->lacked.title);
        QCOMPARE(questionOf(f), u"(none)"_qs);
        QCOMPARE(server.requestedPaths().count(d->path), 1);
    }

    // A write whose page the user left while it waited: its answer lost, it is remembered all
    // the same (a second press from anywhere asks first), and a later read that shows it held
    // or lacking tells that once, in its own words; one that cannot tell leaves it.
    void aWriteLeftWhileItWaitsIsToldByALaterRead_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("read"); // "holds it", "lacks it", "" where none can show it
        for (const WriteDeclaration& write : Writes::all()) {
            const std::optional<WriteDrivers::Driver> d = driverOf(write.id);
            if (d && d->readPath.isEmpty()) {
                QTest::addRow("%s: no read shows it", qPrintable(write.id)) << write.id << "";
                continue;
            }
            for (const char* read : {"holds it", "lacks it"})
                QTest::addRow("%s: the read %s", qPrintable(write.id), read)
                    << write.id << QString::fromLatin1(read);
        }
    }
    void aWriteLeftWhileItWaitsIsToldByALaterRead() {
        QFETCH(QString, write);
        QFETCH(QString, read);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY2(d, qPrintable(u"no driver for the declared write "_qs + write));
        WriteDrivers::Filled f = d->fill();
        QCOMPARE(bool(f.read), !read.isEmpty());
        server.answer(d->readPath, 200, "<html>");
        server.neverAnswer(d->path);
        auto page = std::make_unique<QWidget>();
        page->show();
        std::optional<QCoro::Task<ActionOutcome>> pressed;
        pressWrite(page.get(), *f.path, f.key, [&pressed, &f] { pressed.emplace(f.press()); });
        QVERIFY(pressed);
        QTRY_COMPARE(server.requestedPaths().count(d->path), 1);
        page.reset(); // the user went to another page
        QSignalSpy told(f.path, &WritePath::told);
        QSignalSpy settled(f.path, &WritePath::settled);
        const ActionOutcome lost = await(std::move(*pressed));
        QVERIFY(lost.unknown);
        QCOMPARE(questionOf(f), d->question.text);
        QCOMPARE(told.size(), 0);
        QCOMPARE(server.requestedPaths().count(d->path), 1);
        if (read.isEmpty())
            return; // it stays unknown until the user closes it

        const bool holds = read == u"holds it";
        server.answer(d->readPath, 200, holds ? d->holding : d->lacking);
        await(f.read());
        const WriteDrivers::Told expected = holds ? d->held : d->lacked;
        if (expected.title.isEmpty()) {
            QCOMPARE(told.size(), 0);
            if (holds ? d->heldForgets : d->lackedForgets) {
                // Moot now: what said it was unknown goes, without a word.
                QCOMPARE(settled.size(), 1);
                QCOMPARE(questionOf(f), u"(none)"_qs);
            } else {
                // The read cannot tell (a new entry may still come): it stays remembered.
                QCOMPARE(settled.size(), 0);
                QCOMPARE(questionOf(f), d->question.text);
            }
            return;
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(settled.size(), 1);
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.isDone(), holds);
        QCOMPARE(outcome.title, expected.title);
        QCOMPARE(outcome.text, expected.text);
        QCOMPARE(questionOf(f), u"(none)"_qs);
        // Told once: a later read has nothing left to settle.
        await(f.read());
        QCOMPARE(told.size(), 1);
    }

    // A write of the notice board left unknown: the board reads its list only at sign-in and
    // after a write it took, so it reads it once more of its own once the copy can no longer
    // land, and that read settles it (a new notice missing from it may still come) and tells
    // it. Nothing reads the list again after that one read.
    void aNoticeLeftUnknownIsSettledByTheBoardsOwnRead_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("read"); // "holds it", "lacks it"
        for (const char* write : {"공지 등록", "공지 수정", "공지 삭제"})
            for (const char* read : {"holds it", "lacks it"})
                QTest::addRow("%s: the board's read %s", write, read)
                    << QString::fromUtf8(write) << QString::fromLatin1(read);
    }
    void aNoticeLeftUnknownIsSettledByTheBoardsOwnRead() {
        QFETCH(QString, write);
        QFETCH(QString, read);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY(d);
        WritePath::setLandingWindow(std::chrono::milliseconds(400));
        WriteDrivers::Filled f = d->fill();
        // The read made at once cannot be read: it tells nothing.
        server.answer(d->readPath, 200, "<html>");
        server.answer(d->path, 502, "");
        QSignalSpy told(f.path, &WritePath::told);
        QVERIFY(await(f.press()).unknown);
        const qsizetype readsAtOnce = server.requestedPaths().count(d->readPath);
        QCOMPARE(readsAtOnce, 1);
        QVERIFY(!f.path->copy(f.key)->mayLand.hasExpired());
        // The board's read comes once the copy can no longer land, not before.
        std::optional<bool> readAfterTheWindow;
        const WritePath* path = f.path;
        const QString key = f.key;
        QObject watching; // the watch ends with this test
        connect(&server, &FaultServer::requestReceived, &watching,
                [&readAfterTheWindow, path, key, readPath = d->readPath](const QString& at) {
                    if (at == readPath && !readAfterTheWindow)
                        readAfterTheWindow =
                            path->copy(key) && path->copy(key)->mayLand.hasExpired();
                });
        const bool holds = read == u"holds it";
        server.answer(d->readPath, 200, holds ? d->holding : d->lacking);
        const WriteDrivers::Told expected = holds ? d->held : d->lacked;
        if (expected.title.isEmpty()) {
            // Not listed, a new notice may still come: the read leaves it.
            QTRY_COMPARE(server.requestedPaths().count(d->readPath), readsAtOnce + 1);
            QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status,
                     404);
            QCOMPARE(told.size(), 0);
            QCOMPARE(questionOf(f), d->question.text);
        } else {
            QTRY_COMPARE(told.size(), 1);
            const auto outcome = told.first().first().value<ActionOutcome>();
            QCOMPARE(outcome.isDone(), holds);
            QCOMPARE(outcome.title, expected.title);
            QCOMPARE(outcome.text, expected.text);
            QCOMPARE(questionOf(f), u"(none)"_qs);
        }
        QCOMPARE(readAfterTheWindow, std::optional(true));
        // One read of its own, and no more: the next read that comes is this test's.
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 404);
        QCOMPARE(server.requestedPaths().count(d->readPath), readsAtOnce + 1);
        QCOMPARE(server.requestedPaths().count(d->path), 1);
    }

    // The read a write makes at once after its answer was lost may be answered before the
    // server carries the write out (a stalled server answers in any order): it settles the write
    // only when it shows it held. One that lacks it leaves it unknown, for a later read to settle.
    void aReadRightAfterALostAnswerSettlesOnlyWhatItHolds_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("holds");
        for (const WriteDeclaration& write : Writes::all()) {
            const std::optional<WriteDrivers::Driver> d = driverOf(write.id);
            // A check of the code is its own read: no other read is made at once.
            if (!d || d->readPath.isEmpty() || d->readPath == d->path)
                continue;
            QTest::addRow("%s: the read holds it", qPrintable(write.id)) << write.id << true;
            QTest::addRow("%s: the read lacks it", qPrintable(write.id)) << write.id << false;
        }
    }
    void aReadRightAfterALostAnswerSettlesOnlyWhatItHolds() {
        QFETCH(QString, write);
        QFETCH(bool, holds);
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY2(d, qPrintable(u"no driver for the declared write "_qs + write));
        WriteDrivers::Filled f = d->fill();
        const qsizetype readsBefore = server.requestedPaths().count(d->readPath);
        server.answer(d->readPath, 200, holds ? d->holding : d->lacking);
        server.answer(d->path, 502, "");
        QSignalSpy told(f.path, &WritePath::told);
        const ActionOutcome outcome = await(f.press());
        QVERIFY(!f.path->isSending());
        QCOMPARE(told.size(), 0);
        const bool readAtOnce = server.requestedPaths().count(d->readPath) > readsBefore;
        if (holds && readAtOnce) {
            QVERIFY2(outcome.isDone(), qPrintable(outcome.title + u' ' + outcome.text));
            QCOMPARE(questionOf(f), u"(none)"_qs);
            return;
        }
        QVERIFY2(outcome.isFailed() && outcome.unknown,
                 qPrintable(outcome.title + u' ' + outcome.text));
        QCOMPARE(outcome.title, d->unknown.title);
        QVERIFY(f.path->isUnclear());
        QCOMPARE(questionOf(f), d->question.text);
    }

    void anUndeclaredWriteReachesTheServerOnce_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toldUnknown");
        const QString noConnection =
            u"서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요."_qs;
        const QString passwordMayHaveArrived =
            u"비밀번호 변경의 응답을 제대로 받지 못했습니다. 서버에는 변경되었을 수 있으니, 다시 "
            u"변경하기 전에 새 비밀번호로 로그인해 확인해 주세요."_qs;
        const QString passwordNotSent = u"비밀번호 변경에 실패하였습니다. "_qs + noConnection;
        const QString companyChangeText =
            u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 전에 "
            u"목록에서 저장 여부를 확인해 주세요."_qs;
        const QString deletionMayHaveArrived =
            u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 전에 "
            u"목록에서 삭제 여부를 확인해 주세요."_qs;
        const QString faresMayHaveArrived =
            u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 전에 "
            u"지역 요금 목록에서 저장 여부를 확인해 주세요."_qs;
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
            {"비밀번호 변경", passwordMayHaveArrived, passwordNotSent},
            {"내역삭제", deletionMayHaveArrived, noConnection},
            {"지역 요금 저장", faresMayHaveArrived, noConnection},
            {"업체 정보수정", companyChangeText, noConnection},
            // Any text but "true" is its refusal.
            {"유저 정보삭제", companyChangeText, noConnection, true, true},
            {"인증요청", codeMayHaveBeenSent, noConnection, true, true},
            {"인증확인", codeMayHaveBeenUsed, noConnection, true, true},
            {"구간요금 추가", faresMayHaveArrived, u"에러메세지: "_qs + noConnection},
        };
        for (const auto& w : writes) {
            const QString name = QString::fromUtf8(w.name);
            // A declared write is run by its driver (aDeclaredWriteMeetsEveryFault).
            if (std::any_of(Writes::all().begin(), Writes::all().end(),
                            [&name](const WriteDeclaration& d) { return d.id == name; }))
                continue;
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
    void anUndeclaredWriteReachesTheServerOnce() {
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
        // A copy sent again behind the program's back would be out before a read started now.
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 200);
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
        const std::optional<WriteDrivers::Driver> d = driverOf(write);
        QVERIFY(d);
        WriteDrivers::Filled f = d->fill();
        auto* login = qobject_cast<LoginController*>(f.owner.get());
        QVERIFY(login);
        login->changePhoneBox = QStringLiteral("01012345678");
        f.key = write == u"인증요청" ? login->codeRequestKey() : login->passwordChangeKey();
        server.answer(d->path, 502, "");
        QVERIFY(await(f.press()).unknown);
        QCOMPARE(questionOf(f), question);
    }

    // A fare save or a new fare whose answer was lost (a 502, or the connection cut): the
    // server's table is read again. Holding what was sent, the write is done and the table shows
    // it; not holding it, or unreadable, the outcome is unknown (a stalled server may carry the
    // write out after answering that read) until a later read or a second press, which asks
    // first, and the edits stay to be saved. What the user typed is never lost.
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
        QCOMPARE(unknown.value_or(false), !holds);
        if (!holds)
            QCOMPARE(failureTitle, write == u"요금표 저장" ? u"요금표 저장 확인 필요"_qs
                                   : add                   ? u"구간요금 저장 확인 필요"_qs
                                         : u"지역 요금 저장 확인 필요"_qs);
        QCOMPARE(repeatOf(write).question().has_value(), !holds);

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
        QTest::addColumn<bool>("held");
        for (const char* fault : {"502", "cut"})
            for (const bool held : {true, false}) {
                const char* read = held ? "the edit read back" : "the old name read back";
                QTest::addRow("company, %s, %s", fault, read)
                    << 1 << QString::fromLatin1(fault) << held;
                QTest::addRow("branch, %s, %s", fault, read)
                    << 2 << QString::fromLatin1(fault) << held;
            }
    }
    void anUnclearEditShowsTheNameTheServerHolds() {
        QFETCH(int, kind);
        QFETCH(QString, fault);
        QFETCH(bool, held);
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
                      !held       ? listing("서해물산", "인천지점")
                      : kind == 1 ? listing("서해물산A", "인천지점")
                                  : listing("서해물산", "인천지점A"));
        const std::optional<RegisterMessage> message = await(registerActions->edit());
        QVERIFY(message);
        QCOMPARE(server.requestedPaths().count(path), 1);
        // Read back, the edit is done; the old name read back may be answered before a stalled
        // server carries the edit out, so it leaves the outcome unknown.
        if (held) {
            QCOMPARE(message->kind, RegisterMessage::Kind::Success);
            QCOMPARE(message->title, u"정보수정 확인"_qs);
            QCOMPARE(message->text,
                     kind == 1 ? u"정보수정(서해물산A): 응답을 받지 못했지만 서버에 반영되어 "
                                 u"있습니다. 다시 보내지 않아도 됩니다."_qs
                               : u"정보수정(서해물산A 인천지점A): 응답을 받지 못했지만 서버에 "
                                 u"반영되어 있습니다. 다시 보내지 않아도 됩니다."_qs);
        } else {
            QCOMPARE(message->kind, RegisterMessage::Kind::Unknown);
            QCOMPARE(message->title, u"정보수정 확인 필요"_qs);
        }
        const auto names = [](const QList<QVariantMap>& rows, const QString& key) {
            QStringList shown;
            for (const QVariantMap& row : rows)
                shown << row.value(key).toString();
            return shown;
        };
        if (kind == 1)
            QCOMPARE(names(register_->uniqueCompanyNames(), QStringLiteral("companyName")),
                     QStringList{held ? u"서해물산A"_qs : u"서해물산"_qs});
        else
            QCOMPARE(names(register_->uniqueBranchNames(), QStringLiteral("branchName")),
                     QStringList{held ? u"인천지점A"_qs : u"인천지점"_qs});
    }

    // A cell of the statement or of the billing status whose answer was lost: the table is
    // loaded again either way, and the user is told to look there before typing it again, not
    // that it failed: a stalled server may still save it after answering the reload.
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
            QTest::addRow("%s: refused", table)
                << QString::fromUtf8(table) << "refused" << u"서버가 요청을 거절했습니다."_qs;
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
