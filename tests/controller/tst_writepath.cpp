#include "RegisterFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/NoticeController.h"
#include "controller/WritePath.h"
#include "employees/controller/DelayTimeController.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/RegisterActions.h"
#include "platform/Registry.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

namespace WritePathTest {
const QString kDelayLoad = QStringLiteral("/users/getLevelDelayTime");
const QString kDelaySave = QStringLiteral("/users/saveLevelDelayTimes");
const QString kNotificationFetch = QStringLiteral("/notification/getDesktopNotification");
const QString kNotificationRemove = QStringLiteral("/notification/removeNotification");
const QString kNotices = QStringLiteral("/notice/getNotice");
const QString kNoticeAdd = QStringLiteral("/notice/addNotice");
const QString kNoticeEdit = QStringLiteral("/notice/noticeEdit");
const QString kNoticeDelete = QStringLiteral("/notice/deleteNotice");

QByteArray notification(int id) {
    return QStringLiteral(
               R"({"id":%1,"modified_time":"2026-12-15T00:30:00.000Z","modified_user":1,)"
               R"("modified_regi_id":%1,"before_modified":"서울","after_modified":"부산",)"
               R"("type":1,"is_removed":0,"CompanyName":"c","BranchName":"b",)"
               R"("modified_user_name":"u"})")
        .arg(id)
        .toUtf8();
}

QByteArray notice(int id, const QString& title, const QString& content) {
    return QStringLiteral(
               R"({"id":%1,"notice_title":"%2","notice_content":"%3","notice_writer":7,)"
               R"("notice_created_date_time":"2024-02-01T09:30:00.000Z","user_name":"김사무",)"
               R"("post_type":0,"isRead":1})")
        .arg(id)
        .arg(title, content)
        .toUtf8();
}

QByteArray listOf(const QByteArrayList& rows) {
    return "{\"success\":true,\"infoData\":[" + rows.join(',') + "]}";
}

WriteAnswer answered(ActionOutcome outcome) {
    return WriteAnswer::of(std::move(outcome));
}

// A register page's message as the outcome the path tells.
ActionOutcome outcomeOf(const std::optional<RegisterMessage>& message) {
    if (!message)
        return ActionOutcome::ignored();
    switch (message->kind) {
    case RegisterMessage::Kind::Success:
        return ActionOutcome::done(message->title, message->text);
    case RegisterMessage::Kind::Unknown:
        return {ActionOutcome::Kind::Failed, message->title, message->text, true};
    default:
        return ActionOutcome::failed(message->title, message->text);
    }
}
QCoro::Task<ActionOutcome> outcomeOf(QCoro::Task<RegisterSave> save) {
    const RegisterSave saved = co_await std::move(save);
    co_return outcomeOf(saved.message);
}
QCoro::Task<ActionOutcome> outcomeOf(QCoro::Task<std::optional<RegisterMessage>> change) {
    const std::optional<RegisterMessage> message = co_await std::move(change);
    co_return outcomeOf(message);
}

// The register's rows with one more.
QByteArray registerWith(const QJsonObject& row) {
    QJsonArray rows = QJsonDocument::fromJson(RegisterFixtures::registerRows())
                          .object()
                          .value(QStringLiteral("infoData"))
                          .toArray();
    rows.append(row);
    return RegisterFixtures::envelope(rows);
}
} // namespace WritePathTest
using namespace WritePathTest;

// The one path every write runs through, and every declared write run through it: a write out
// is sent once; an answer lost is remembered, asked about before a second copy, and told once a
// later read shows what came of it.
class TestWritePath : public ServerTestBase {
    Q_OBJECT

    // One declared write as its page runs it: what it needs before the press, the press, the
    // question a second press asks, and a read that shows the write held.
    struct Driver {
        std::function<void()> prepare;
        std::function<QCoro::Task<ActionOutcome>()> press;
        std::function<std::optional<QString>()> question;
        QString readPath;
        QByteArray holding;
        std::function<QCoro::Task<void>()> read;
        WritePath* path = nullptr;
    };

    std::unique_ptr<RegisterActions> m_register;

    // The company register's writes, against the register and the member directory.
    Driver registerDriverOf(const QString& id) {
        using namespace RegisterFixtures;
        AddNewCompanyController* c = nullptr;
        CompanyInfoController* directory = nullptr;
        if (!registerLoaded(server, c, directory))
            return {};
        m_register = std::make_unique<RegisterActions>(*c, directory);
        RegisterActions* a = m_register.get();
        const auto readRegister = [c]() -> QCoro::Task<void> { co_await c->reloadRegister(); };
        const auto readDirectory = [directory]() -> QCoro::Task<void> {
            co_await directory->fetchCompanyData();
        };
        const QVariantMap customer = entryNamed(c->uniqueCompanyNames, "companyName", "한빛렌터카");
        if (id == u"업체 등록")
            return {[this, a, c] {
                        a->prepareNewCompany();
                        c->companyName.set(QStringLiteral("새싹상사"));
                        server.setReply(kAddCompany, 502, "");
                    },
                    [a] { return outcomeOf(a->saveNewCompany()); },
                    [a] { return a->newCompany.repeatQuestion(a->newCompanyKey()); },
                    kRegisterPath,
                    registerWith(branchRow(20, u"새싹상사"_qs, 1, 21, u"본점"_qs, u"일반계약"_qs)),
                    readRegister,
                    &a->newCompany};
        if (id == u"지점 추가")
            return {[this, a, c, customer] {
                        a->chooseCompany(customer);
                        a->prepareNewBranch();
                        c->branchName.set(QStringLiteral("수원지점"));
                        server.setReply(kAddBranch, 502, "");
                    },
                    [a] { return outcomeOf(a->saveNewBranch()); },
                    [a] { return a->newBranch.repeatQuestion(a->newBranchKey()); },
                    kRegisterPath,
                    registerWith(
                        branchRow(10, u"한빛렌터카"_qs, 1, 13, u"수원지점"_qs, u"계약업체"_qs)),
                    readRegister,
                    &a->newBranch};
        if (id == u"유저 추가") {
            QJsonArray members = QJsonDocument::fromJson(directoryRows())
                                     .object()
                                     .value(QStringLiteral("infoData"))
                                     .toArray();
            members.append(member(42, u"김신입"_qs, u"01077778888"_qs, false));
            return {[this, a, c, customer] {
                        a->chooseCompany(customer);
                        a->prepareNewUser();
                        a->pickBranchForUser(
                            entryNamed(c->uniqueBranchNamesForDialog, "branchName", "강남지점"));
                        c->userName.set(QStringLiteral("김신입"));
                        c->userPhoneNumber.set(QStringLiteral("010-7777-8888"));
                        server.setReply(kAddUser, 502, "");
                    },
                    [a] { return outcomeOf(a->saveNewUser()); },
                    [a] { return a->newUser.repeatQuestion(a->newUserKey()); },
                    kDirectoryPath,
                    envelope(members),
                    readDirectory,
                    &a->newUser};
        }
        if (id == u"정보수정") {
            QByteArray renamed = registerRows();
            renamed.replace("한빛렌터카", "한빛렌터카A");
            return {[this, a, c, customer] {
                        a->chooseCompany(customer);
                        c->companyName.set(QStringLiteral("한빛렌터카A"));
                        server.setReply(QStringLiteral("/companies/editCompany"), 502, "");
                    },
                    [a] { return outcomeOf(a->edit()); },
                    [a] { return a->editing.repeatQuestion(a->shownKey()); },
                    kRegisterPath,
                    renamed,
                    readRegister,
                    &a->editing};
        }
        return {[this, a, c] {
                    a->searchUsers(QStringLiteral("박고객"));
                    a->chooseMember(c->shownUsers.at(0));
                    server.setReply(kDelete, 502, "");
                },
                [a] { return outcomeOf(a->deleteShown()); },
                [a] { return a->deleting.repeatQuestion(a->shownKey()); },
                kDirectoryPath,
                envelope({member(4, u"최현우"_qs, u"01044441001"_qs, false)}),
                readDirectory,
                &a->deleting};
    }

    Driver driverOf(const QString& id) {
        if (QStringList{u"업체 등록"_qs, u"지점 추가"_qs, u"유저 추가"_qs, u"정보수정"_qs,
                        u"정보삭제"_qs}
                .contains(id))
            return registerDriverOf(id);
        if (id == u"딜레이 저장") {
            server.setReply(kDelayLoad, 200, R"([{"id":1,"level":1,"delay":0}])");
            auto* c = Registry::instance().put<DelayTimeController>();
            if (!QTest::qWaitFor([c] { return c->delayTimes.size() == 1; }))
                return {};
            c->setDelayText(0, QStringLiteral("25"));
            return {[this] { server.setReply(kDelaySave, 502, ""); },
                    [c] { return c->saveDelayTimes(); },
                    [c] { return c->repeatSaveQuestion(); },
                    kDelayLoad,
                    R"([{"id":1,"level":1,"delay":25}])",
                    [c]() -> QCoro::Task<void> { co_await c->getDelayTime(); },
                    &c->saving};
        }
        if (id == u"알림 삭제") {
            auto* c = Registry::instance().put<DesktopNotificationController>();
            return {[this] { server.setReply(kNotificationRemove, 502, ""); },
                    [c] {
                        return c->removeAndRefresh(7, {4, 5});
                    },
                    [c] {
                        return c->repeatRemovalQuestion({5, 4});
                    },
                    kNotificationFetch,
                    listOf({notification(6)}),
                    [c]() -> QCoro::Task<void> { co_await c->fetchNotifications(); },
                    &c->removal};
        }
        auto* c = Registry::instance().put<NoticeController>();
        const NoticeReader reader{7, true};
        const auto reread = [c, reader]() -> QCoro::Task<void> {
            co_await c->reloadNoticeData(reader.userId, reader.isOffice);
        };
        c->editTitle.set(QStringLiteral("휴무 안내"));
        c->editContent.set(QStringLiteral("25일 휴무"));
        if (id == u"공지 수정")
            return {[this] { server.setReply(kNoticeEdit, 502, ""); },
                    [c, reader] { return c->saveEdit(3, reader); },
                    [c] { return c->repeatEditQuestion(3); },
                    kNotices,
                    listOf({notice(3, u"휴무 안내"_qs, u"25일 휴무"_qs)}),
                    reread,
                    &c->editing};
        if (id == u"공지 삭제")
            return {[this] { server.setReply(kNoticeDelete, 502, ""); },
                    [c, reader] { return c->removeNotice(3, reader); },
                    [c] { return c->repeatDeletionQuestion(3); },
                    kNotices,
                    listOf({notice(2, u"안내"_qs, u"내용"_qs)}),
                    reread,
                    &c->deleting};
        if (id == u"공지 등록")
            return {[this] { server.setReply(kNoticeAdd, 502, ""); },
                    [c, reader] { return c->postNotice(reader); },
                    [c, reader]() -> std::optional<QString> {
                        if (!c->repeatsUnclearNotice(reader))
                            return std::nullopt;
                        return c->repeatNoticeQuestionText();
                    },
                    kNotices,
                    listOf({notice(9, u"휴무 안내"_qs, u"25일 휴무"_qs)}),
                    reread,
                    &c->posting};
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }
    void cleanup() {
        m_register.reset();
        Registry::instance().clear();
    }

    void aWriteOutIsSentOnce() {
        WritePath path(Writes::declared(QStringLiteral("딜레이 저장")));
        int sends = 0;
        QCoro::Task<ActionOutcome> first =
            path.run(QStringLiteral("k"), QStringLiteral("딜레이 시간"),
                     [&sends]() -> QCoro::Task<WriteAnswer> {
                         ++sends;
                         QTimer later;
                         later.start(20);
                         co_await later;
                         co_return answered(ActionOutcome::done());
                     });
        QVERIFY(path.isSending());
        const ActionOutcome second =
            await(path.run(QStringLiteral("k"), QStringLiteral("딜레이 시간"),
                           [&sends]() -> QCoro::Task<WriteAnswer> {
                               ++sends;
                               co_return answered(ActionOutcome::done());
                           }));
        QVERIFY(second.isIgnored());
        QVERIFY(await(std::move(first)).isDone());
        QCOMPARE(sends, 1);
        QVERIFY(!path.isSending());
    }

    // What a read shows of a copy told as unknown: held or lacking settles it and is told once;
    // a read that does not cover it, or one read while a copy is out, leaves it.
    void aReadSettlesAnUnknownCopy_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("holds") << int(WritePath::Shown::Holds) << u"딜레이 시간 저장 확인"_qs
                               << u"딜레이 시간 저장(딜레이 시간): 응답을 받지 못했지만 서버에 "
                                  u"반영되어 있습니다. 다시 보내지 않아도 됩니다."_qs;
        QTest::newRow("lacks") << int(WritePath::Shown::Lacks) << u"딜레이 시간 저장 실패"_qs
                               << u"딜레이 시간 저장(딜레이 시간): 응답을 받지 못했고, 서버에 "
                                  u"반영되지 않았습니다."_qs;
        QTest::newRow("not covered") << int(WritePath::Shown::NotCovered) << QString() << QString();
    }
    void aReadSettlesAnUnknownCopy() {
        QFETCH(int, shown);
        QFETCH(QString, title);
        WritePath path(Writes::declared(QStringLiteral("딜레이 저장")));
        QSignalSpy told(&path, &WritePath::told);
        const ActionOutcome unknown =
            await(path.run(QStringLiteral("1:25"), QStringLiteral("딜레이 시간"),
                           []() -> QCoro::Task<WriteAnswer> {
                               co_return answered(ActionOutcome::unclear(
                                   QStringLiteral("딜레이 시간 저장"), QStringLiteral("모름")));
                           }));
        QCOMPARE(unknown.title, u"딜레이 시간 저장 확인 필요"_qs);
        QCOMPARE(path.repeatQuestion(QStringLiteral("1:25")),
                 u"앞서 보낸 딜레이 시간 저장(딜레이 시간)의 응답을 받지 못해 서버에 저장되었을 "
                 u"수 있습니다. 딜레이 시간을 다시 불러와 먼저 확인해 주세요."_qs);
        QCOMPARE(path.repeatQuestion(QStringLiteral("1:30")), std::nullopt);
        QString seen;
        path.readShows([&seen, shown](const QString& key) {
            seen = key;
            return WritePath::Shown(shown);
        });
        QCOMPARE(seen, u"1:25"_qs);
        QCOMPARE(path.isUnclear(), title.isEmpty());
        QCOMPARE(told.size(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty())
            return;
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.title, title);
        QTEST(outcome.text, "text");
        // Told once: a later read has nothing left to settle.
        path.readShows([](const QString&) { return WritePath::Shown::Holds; });
        QCOMPARE(told.size(), 1);
    }

    // Every declared write: an answer lost while its read cannot be read either is told as
    // unknown, a second press asks first naming the first copy, and a later read that holds the
    // write says so once, in the words written out here.
    void everyDeclaredWriteIsToldWhenALaterReadShowsIt_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("unknownTitle");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("toldTitle");
        QTest::addColumn<QString>("toldText");
        const QHash<QString, QStringList> expected{
            {u"딜레이 저장"_qs,
             {u"딜레이 시간 저장 확인 필요"_qs, u"(딜레이 시간)"_qs, u"딜레이 시간 저장 확인"_qs,
              u"딜레이 시간 저장(딜레이 시간): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
              u"다시 보내지 않아도 됩니다."_qs}},
            {u"알림 삭제"_qs,
             {u"알림 삭제 확인 필요"_qs, u"(알림 2건)"_qs, u"알림 삭제 확인"_qs,
              u"알림 삭제(알림 2건): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 "
              u"보내지 않아도 됩니다."_qs}},
            {u"공지 등록"_qs,
             {u"공지사항 등록 확인 필요"_qs, u"(\"휴무 안내\")"_qs, u"공지사항 등록 확인"_qs,
              u"공지사항(\"휴무 안내\"): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 "
              u"보내지 않아도 됩니다."_qs}},
            {u"공지 수정"_qs,
             {u"공지사항 수정 확인 필요"_qs, u"(\"휴무 안내\")"_qs, u"공지사항 수정 확인"_qs,
              u"공지사항 수정(\"휴무 안내\"): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
              u"다시 보내지 않아도 됩니다."_qs}},
            {u"공지 삭제"_qs,
             {u"공지사항 삭제 확인 필요"_qs, u"(3번 공지)"_qs, u"공지사항 삭제 확인"_qs,
              u"공지사항 삭제(3번 공지): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 "
              u"보내지 않아도 됩니다."_qs}},
            {u"업체 등록"_qs,
             {u"신규업체 등록 확인 필요"_qs, u"(새싹상사)"_qs, u"신규업체 등록 확인"_qs,
              u"신규업체(새싹상사): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 "
              u"않아도 됩니다."_qs}},
            {u"지점 추가"_qs,
             {u"신규지점 등록 확인 필요"_qs, u"(수원지점)"_qs, u"신규지점 등록 확인"_qs,
              u"신규지점(수원지점): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 "
              u"않아도 됩니다."_qs}},
            {u"유저 추가"_qs,
             {u"신규유저 등록 확인 필요"_qs, u"(김신입)"_qs, u"신규유저 등록 확인"_qs,
              u"신규유저(김신입): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 "
              u"않아도 됩니다."_qs}},
            {u"정보수정"_qs,
             {u"정보수정 확인 필요"_qs, u"(한빛렌터카A)"_qs, u"정보수정 확인"_qs,
              u"정보수정(한빛렌터카A): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 "
              u"보내지 않아도 됩니다."_qs}},
            {u"정보삭제"_qs,
             {u"정보삭제 확인 필요"_qs, u"(박고객)"_qs, u"정보삭제 확인"_qs,
              u"정보삭제(박고객): 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 보내지 "
              u"않아도 됩니다."_qs}},
        };
        for (const WriteDeclaration& write : Writes::all()) {
            const QStringList e = expected.value(write.id);
            if (e.isEmpty())
                QFAIL(qPrintable(u"no expected texts for the write "_qs + write.id));
            QTest::newRow(qPrintable(write.id))
                << write.id << e.at(0) << e.at(1) << e.at(2) << e.at(3);
        }
    }
    void everyDeclaredWriteIsToldWhenALaterReadShowsIt() {
        QFETCH(QString, write);
        QFETCH(QString, names);
        Driver d = driverOf(write);
        QVERIFY2(d.path, qPrintable(u"no driver for the write "_qs + write));
        d.prepare();
        server.setReply(d.readPath, 200, "<html>");
        const ActionOutcome first = await(d.press());
        QVERIFY(first.isFailed() && first.unknown);
        QTEST(first.title, "unknownTitle");
        const std::optional<QString> question = d.question();
        QVERIFY(question);
        QVERIFY2(question->startsWith(u"앞서 "_qs) && question->contains(names),
                 qPrintable(*question));
        QSignalSpy told(d.path, &WritePath::told);
        server.setReply(d.readPath, 200, d.holding);
        await(d.read());
        QCOMPARE(told.size(), 1);
        const auto outcome = told.first().first().value<ActionOutcome>();
        QVERIFY(outcome.isDone());
        QTEST(outcome.title, "toldTitle");
        QTEST(outcome.text, "toldText");
        QCOMPARE(d.question(), std::nullopt);
    }
};

DD_TEST(TestWritePath)
#include "tst_writepath.moc"
