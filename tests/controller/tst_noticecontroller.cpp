/*
 * Checks how the notice board controller loads, pages and edits its list by driving it over HTTP
 * against the scripted test server. A test scripts a reply for a path, puts a controller in the
 * Registry, awaits its task and then compares the controller's state with the requests the server
 * recorded. The server, the Registry and the API_HOST setting outlive a single test, so init
 * resets the server and clears the Registry first. A list reply has to be scripted before the
 * controller is registered, because registering can already send the list request.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"

namespace {
const QString kGet = QStringLiteral("/notice/getNotice");

// The arg calls fill the placeholders by number, not by position: %2 is isRead and %3 is postType
// although %3 stands first in the text. The id goes into both the id and the title, so
// noticeJson(3, 0) gives id 3, "공지 3" and isRead 0.
QByteArray noticeJson(int id, int isRead = 1, int postType = 0) {
    return QStringLiteral(
               R"({"id":%1,"notice_title":"공지 %1","notice_content":"내용",)"
               R"("notice_writer":7,"notice_created_date_time":"2024-02-01T09:30:00.000Z",)"
               R"("user_name":"김사무","post_type":%3,"isRead":%2})")
        .arg(id)
        .arg(isRead)
        .arg(postType)
        .toUtf8();
}

// Ids run from 1 to count and the first `unread` of them are unread: listReply(3, 2) makes notices
// 1 and 2 unread and 3 read. A count of 0 gives an empty infoData array, which is still a
// successful reply.
QByteArray listReply(int count, int unread = 0) {
    QByteArrayList rows;
    for (int i = 1; i <= count; ++i)
        rows << noticeJson(i, i <= unread ? 0 : 1);
    return "{\"success\":true,\"infoData\":[" + rows.join(',') + "]}";
}
} // namespace

class TestNoticeController : public ServerTestBase {
    Q_OBJECT

    NoticeController* loaded(int count, int unread = 0) {
        // Scripted before the controller exists, so that whichever call sends the request finds
        // this answer. When the helper returns, the list has been asked for once; dialogAction
        // builds on that count.
        server.setReply(kGet, 200, listReply(count, unread));
        auto* c = Registry::instance().put<NoticeController>();
        await(c->reloadNoticeData(7, true));
        return c;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    // Qt Test runs this before each data row too, so put starts from an empty Registry and the
    // request counts start from zero.
    void init() {
        resetServer();
        Registry::instance().clear();
    }

    void registeringLoadsForTheSignedInUser() {
        server.setReply(kGet, 200, listReply(3, 2));
        // The login and its user have to be in place before the notice controller is registered,
        // since the request sent on registering carries that user's id.
        auto* login = Registry::instance().put<LoginController>();
        User u;
        u.user_id = 9;
        u.CompanyLevel = 1;
        login->user = u;
        auto* c = Registry::instance().put<NoticeController>();
        // Registering hands back no task to await, so the test runs the event loop until the load
        // has finished.
        QTRY_VERIFY(c->isLoaded());
        // Compared byte for byte, so the order of the keys counts as well as their values.
        QCOMPARE(server.lastRequest().body,
                 QByteArray("{\"isDriver\":false,\"userId\":9,\"isOffice\":false}"));
        QCOMPARE(c->notices.size(), 3);
        QCOMPARE(c->unreadCount(), 2);
        QCOMPARE(c->totalPages(), 1);
        // Loaded once: the page's later calls send nothing.
        await(c->fetchNoticeData(9, false));
        QCOMPARE(server.requestsTo(kGet).size(), 1);
    }

    void pager_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pressesOfNext");
        QTest::addColumn<QString>("pager");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastNoticeId");
        // A page holds 12 notices below one manual row. Without notices the pager still stands on
        // page 1, of 0 pages, and the manual row is the one row left; lastNoticeId 0 stands for no
        // notice there.
        QTest::newRow("none") << 0 << 1 << "1/0" << 1 << 0;
        QTest::newRow("exactly 12") << 12 << 1 << "1/1" << 13 << 12;
        QTest::newRow("13, first page") << 13 << 0 << "1/2" << 13 << 12;
        QTest::newRow("13, second page") << 13 << 1 << "2/2" << 2 << 13;
        // The second press finds no further page and changes nothing: 13 notices fill two pages,
        // and the last holds the manual row and notice 13.
        QTest::newRow("13, next twice") << 13 << 2 << "2/2" << 2 << 13;
        // 25 notices make 12 + 12 + 1, so the third page has two rows, the manual one and notice
        // 25.
        QTest::newRow("25, third page") << 25 << 2 << "3/3" << 2 << 25;
    }
    void pager() {
        QFETCH(int, count);
        QFETCH(int, pressesOfNext);
        NoticeController* c = loaded(count);
        for (int i = 0; i < pressesOfNext; ++i)
            c->nextPage();
        QTEST(c->pagerText(), "pager");
        QTEST(c->rowCount(), "rows");
        QFETCH(int, lastNoticeId);
        const auto last = c->noticeAtRow(c->rowCount() - 1);
        QCOMPARE(last ? last->id : 0, lastNoticeId);
        QVERIFY(!c->noticeAtRow(0)); // the manual row
        // The data presses next at most twice, so three presses back also try to go below the
        // first page. currentPage counts from 0, while the pager text counts from 1.
        c->previousPage();
        c->previousPage();
        c->previousPage();
        QCOMPARE(c->currentPage(), 0);
    }

    void readMarkLowersTheUnreadCount() {
        NoticeController* c = loaded(3, 2);
        QCOMPARE(c->unreadCount(), 2);
        // Notices 1 and 2 start unread, so marking 1 takes the count from 2 to 1 and sets isRead
        // on the entry held in the list, without a reload.
        c->updateReadStatus(1);
        QCOMPARE(c->unreadCount(), 1);
        QCOMPARE(c->notices.at(0).isRead, 1);
        c->updateReadStatus(99); // no such notice
        QCOMPARE(c->unreadCount(), 1);
    }

    // A failed load leaves the board empty and loaded, and the controller says why: a board that
    // could not be had (no answer, an unreadable reply, an error status) is no empty board.
    void failedLoadCountsAsLoadedAndEmpty_data() {
        // Status 0 is this table's own mark for a server that cannot be reached; the body is not
        // used then.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("failed");
        QTest::newRow("500") << 500 << QByteArray("{}") << true;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << true;
        // The reply is valid JSON and says success, but its one notice has no fields. That fails
        // the load instead of showing a blank notice.
        QTest::newRow("bad notice")
            << 200 << QByteArray("{\"success\":true,\"infoData\":[{}]}") << true;
        QTest::newRow("server down") << 0 << QByteArray() << true;
    }
    void failedLoadCountsAsLoadedAndEmpty() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        // Starts with two notices, so the empty list further down proves that the failed load
        // removed them.
        NoticeController* c = loaded(2);
        if (status == 0)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(kGet, status, body);
        QCOMPARE(c->loadFailure(), QString());
        await(c->reloadNoticeData(7, true));
        QVERIFY(c->isLoaded());
        QVERIFY(c->notices.isEmpty());
        QCOMPARE(c->pagerText(), QStringLiteral("1/0"));
        QCOMPARE(!c->loadFailure().isEmpty(), failed);
        // A load that succeeds takes the failure back.
        resetServer();
        // The reset drops the scripted replies, so the list needs one again. In the "server down"
        // row this load also depends on API_HOST pointing back at the running server.
        server.setReply(kGet, 200, QByteArray("{\"success\":true,\"infoData\":[]}"));
        await(c->reloadNoticeData(7, true));
        QCOMPARE(c->loadFailure(), QString());
    }

    void dialogAction_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("accepted");
        QTest::addColumn<QByteArray>("refused");
        QTest::addColumn<QString>("failureTitle");
        QTest::addColumn<QString>("failed");
        // The edit path answers with a bare true or false, the other two with an object holding
        // success, so each action gets its own pair of replies.
        QTest::newRow("save an edit")
            << "save"
            << "/notice/noticeEdit" << QByteArray("true") << QByteArray("false") << "수정 실패"
            << "공지사항을 수정하지 못했습니다.";
        QTest::newRow("delete") << "remove"
                                << "/notice/deleteNotice" << QByteArray("{\"success\":true}")
                                << QByteArray("{\"success\":false}") << "삭제 실패"
                                << "공지사항을 삭제하지 못했습니다.";
        QTest::newRow("post") << "post"
                              << "/notice/addNotice" << QByteArray("{\"success\":true}")
                              << QByteArray("{\"success\":false}") << "등록 실패"
                              << "공지사항을 등록하지 못했습니다.";
    }
    // Each dialog action is one controller operation: refused or not sent, it keeps the mode and
    // what was typed and says which of the two; accepted, it loads the list again; the busy flag
    // falls either way, and a second press while one runs sends nothing.
    void dialogAction() {
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(QByteArray, accepted);
        QFETCH(QByteArray, refused);
        QFETCH(QString, failureTitle);
        QFETCH(QString, failed);
        NoticeController* c = loaded(1);
        const NoticeReader reader{7, true};
        // Each call starts a new operation and reads the edit fields as they are at that moment.
        // The three operations must return the same type, or the lambda's return type cannot be
        // deduced.
        const auto run = [&] {
            if (action == QLatin1String("save"))
                return c->saveEdit(1, reader);
            if (action == QLatin1String("remove"))
                return c->removeNotice(1, reader);
            return c->postNotice(reader);
        };
        c->editTitle = QStringLiteral("제목");
        c->editContent = QStringLiteral("내용");
        c->isEditing = true;

        // The refusal comes with status 200: it is the body that says no, not the HTTP status.
        server.setReply(path, 200, refused);
        ActionOutcome outcome = await(run());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, failureTitle);
        QCOMPARE(outcome.text, failed + u' ' + FailureMessage::reason(FailureKind::Refused));
        QVERIFY(!c->isBusy());
        QVERIFY(c->isEditing());
        QCOMPARE(c->editTitle(), QStringLiteral("제목"));
        // Still the one request from loaded: a refused action does not load the list again.
        QCOMPARE(server.requestsTo(kGet).size(), 1);

        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl()); // the server is down
        outcome = await(run());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.text, failed + u' ' + FailureMessage::reason(FailureKind::NoConnection));
        QVERIFY(!c->isBusy());
        QVERIFY(c->isEditing());
        QCOMPARE(c->editContent(), QStringLiteral("내용"));
        // Only the host is put back here; the counts at the end take in the refused attempt as
        // well.
        Config::setValue(QStringLiteral("API_HOST"), server.baseUrl());

        server.setReply(path, 200, accepted);
        server.setReply(kGet, 200, listReply(2));
        // Kept without awaiting it, so the operation is still running when the second press comes.
        auto first = run();
        QVERIFY(c->isBusy());
        QVERIFY(await(run()).isIgnored());
        QVERIFY(await(std::move(first)).isDone());
        // The refused and the accepted attempt make two. The attempt on the closed host and the
        // ignored press never reached this server.
        QCOMPARE(server.requestsTo(path).size(), 2);
        QCOMPARE(server.requestsTo(kGet).size(), 2);
        QCOMPARE(c->notices.size(), 2);
        QVERIFY(!c->isBusy());
        // A saved edit leaves the edit mode; deleting and posting leave the flag as the test set
        // it.
        QCOMPARE(c->isEditing(), action != QLatin1String("save"));
    }

    void aReadMarkThatCannotBeSentIsDroppedQuietly() {
        auto* c = Registry::instance().put<NoticeController>();
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        // The mark fails because the server is down, but loadFailure speaks for the list alone and
        // stays empty.
        await(c->makeRead(7, 1));
        QVERIFY(c->loadFailure().isEmpty());
    }
};

// The moc include below is needed because a Q_OBJECT class is defined in this .cpp rather than in
// a header.
DD_TEST(TestNoticeController)
#include "tst_noticecontroller.moc"
