/*
 * Sets up posting, editing and deleting a notice, with the notice list as the common read that
 * settles them. The board helper supplies a controller with typed text and no list read, and
 * filled adds the re-read the three have in common. What proves a write differs: a post by a new
 * row with the same text, an edit by the changed text under the same id, a deletion by the id
 * being gone. Posting alone has no text for a write that did not land.
 */
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "controller/NoticeController.h"

// The notice board's three writes, as its dialogs press them for the office user 7.
namespace NoticeDrivers {
using namespace WriteDrivers;

// The id is filled in first, then title and content in one call, so a percent sign with a digit in
// the title is not taken for the content's place. Both go into the JSON unescaped, so pass text
// without quotes or backslashes.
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

// User 7 with the office flag set. The 7 is also the writer in the post request and the
// notice_writer in the rows.
const NoticeReader kReader{7, true};

// A board with nothing read yet, the dialog's title and content typed.
std::shared_ptr<NoticeController> board() {
    // Deleting uses this board too, although its request sends just the id.
    auto c = std::make_shared<NoticeController>();
    c->editTitle.set(QStringLiteral("휴무 안내"));
    c->editContent.set(QStringLiteral("25일 휴무"));
    return c;
}

Filled filled(std::shared_ptr<NoticeController> c, WritePath& path, QString key,
              std::function<QCoro::Task<ActionOutcome>()> press) {
    // The pointer is taken before c is moved into the result, because c is empty after that. The
    // path must belong to this same controller, which the result keeps alive.
    NoticeController* n = c.get();
    return {std::move(c), &path, std::move(key), std::move(press), [n]() -> QCoro::Task<void> {
                co_await n->reloadNoticeData(kReader.userId, kReader.isOffice);
            }};
}

// Shared by editing and deleting; posting warns in its own words.
const QString kCheckList = QStringLiteral(
    "응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 전에 공지사항 "
    "목록에서 반영 여부를 확인해 주세요.");
const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");

const bool posting = add(QStringLiteral("공지 등록"), [] {
    Driver d;
    d.path = pathOf(API::addNotice());
    d.sent = QStringLiteral("POST writer=7&noticeTitle=휴무 안내&noticeContent=25일 휴무&type=0");
    d.readPath = pathOf(API::getNotice());
    // The post carries no id, so the row listed as 9 is recognised by its title and content.
    d.holding = listOf({notice(9, QStringLiteral("휴무 안내"), QStringLiteral("25일 휴무"))});
    // A new notice missing from the list may still come: only one listed tells.
    d.lacking = listOf({notice(2, QStringLiteral("안내"), QStringLiteral("내용"))});
    d.fill = [] {
        auto c = board();
        NoticeController* n = c.get();
        // noticeKey() reads a board whose title and content are already typed, and takes the same
        // reader as the press.
        return filled(c, n->posting, n->noticeKey(kReader), [n] { return n->postNotice(kReader); });
    };
    d.unknown = {QStringLiteral("공지사항 등록 확인 필요"),
                 QStringLiteral("공지사항 등록의 응답을 제대로 받지 못했습니다. 서버에는 "
                                "등록되었을 수 있으니, 다시 등록하기 전에 공지사항 목록에서 등록 "
                                "여부를 확인해 주세요.")};
    d.notSent = {QStringLiteral("등록 실패"),
                 QStringLiteral("공지사항을 등록하지 못했습니다. ") + kNoConnection};
    // A second press could put the notice up twice, which the text says; the questions for editing
    // and deleting carry no such warning.
    d.question = {QStringLiteral("같은 공지사항을 다시 등록하시겠습니까?"),
                  QStringLiteral("앞서 등록한 공지사항(\"휴무 안내\")의 응답을 받지 못해 서버에 "
                                 "등록되었을 수 있습니다. 공지사항 목록에서 확인하지 않았다면 두 "
                                 "번 등록될 수 있습니다.")};
    d.held = {QStringLiteral("공지사항 등록 확인"),
              QStringLiteral("공지사항(\"휴무 안내\"): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    return d;
});

const bool editing = add(QStringLiteral("공지 수정"), [] {
    Driver d;
    d.path = pathOf(API::noticeEdit());
    d.ok = "true";
    d.sent = QStringLiteral("POST id=3&noticeTitle=휴무 안내&noticeContent=25일 휴무");
    d.readPath = pathOf(API::getNotice());
    // Notice 3 is in both replies, so finding the id proves nothing; the new title and content do.
    d.holding = listOf({notice(3, QStringLiteral("휴무 안내"), QStringLiteral("25일 휴무"))});
    d.lacking = listOf({notice(3, QStringLiteral("안내"), QStringLiteral("내용"))});
    d.fill = [] {
        auto c = board();
        NoticeController* n = c.get();
        // The 3 in the key, in the press and in the expected request must stay the same.
        return filled(c, n->editing, n->editKey(3), [n] { return n->saveEdit(3, kReader); });
    };
    d.unknown = {QStringLiteral("공지사항 수정 확인 필요"), kCheckList};
    d.notSent = {QStringLiteral("수정 실패"),
                 QStringLiteral("공지사항을 수정하지 못했습니다. ") + kNoConnection};
    d.question = {QStringLiteral("같은 내용을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 공지사항 수정(\"휴무 안내\")의 응답을 받지 못해 "
                                 "서버에 반영되었을 수 있습니다. 공지사항 목록에서 먼저 확인해 "
                                 "주세요.")};
    d.held = {QStringLiteral("공지사항 수정 확인"),
              QStringLiteral("공지사항 수정(\"휴무 안내\"): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("공지사항 수정 실패"),
                QStringLiteral("공지사항 수정(\"휴무 안내\"): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});

const bool deleting = add(QStringLiteral("공지 삭제"), [] {
    Driver d;
    d.path = pathOf(API::deleteNotice());
    d.sent = QStringLiteral("POST id=3");
    d.readPath = pathOf(API::getNotice());
    // A deletion shows by absence: 3 is gone, and the remaining 2 keeps the list from being empty.
    d.holding = listOf({notice(2, QStringLiteral("안내"), QStringLiteral("내용"))});
    d.lacking = listOf({notice(3, QStringLiteral("휴무 안내"), QStringLiteral("25일 휴무"))});
    d.fill = [] {
        auto c = board();
        NoticeController* n = c.get();
        // The key needs the id alone and no controller state, so the typed title and content play
        // no part in it.
        return filled(c, n->deleting, NoticeController::deletionKey(3),
                      [n] { return n->removeNotice(3, kReader); });
    };
    d.unknown = {QStringLiteral("공지사항 삭제 확인 필요"), kCheckList};
    d.notSent = {QStringLiteral("삭제 실패"),
                 QStringLiteral("공지사항을 삭제하지 못했습니다. ") + kNoConnection};
    // The notice is named by its number, as nothing has been read that could supply its title.
    d.question = {QStringLiteral("공지사항을 다시 삭제하시겠습니까?"),
                  QStringLiteral("앞서 요청한 공지사항 삭제(3번 공지)의 응답을 받지 못해 서버에 "
                                 "삭제되었을 수 있습니다. 공지사항 목록에서 먼저 확인해 주세요.")};
    d.held = {QStringLiteral("공지사항 삭제 확인"),
              QStringLiteral("공지사항 삭제(3번 공지): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("공지사항 삭제 실패"),
                QStringLiteral("공지사항 삭제(3번 공지): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});
} // namespace NoticeDrivers
