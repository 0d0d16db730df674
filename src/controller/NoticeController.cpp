/*
 * Loads the user's notices, pages and counts them, and sends posts, edits, deletions and read
 * marks to the server. Edits and deletions run through sendChange and changeAndReload, new notices
 * through sendNotice; each is handed as a send function to its own WritePath, which gives the
 * dialog's outcome. A list read goes through load, which settles writes left unknown before it
 * publishes the list, so the board and the paths follow the same reply. When an outcome is
 * unknown, readOnceLanded plans one more read. The controller can be removed during a wait, which
 * is why several coroutines hold a QPointer to it.
 */
#include "controller/NoticeController.h"

#include "controller/LoginController.h"
#include "platform/BusyScope.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "service/NoticeServices.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {
// What a new notice sent, with the notices listed when it went: an older one of the same words
// is not it.
struct SentNotice {
    int writer = 0;
    QString title;
    QString content;
    int postType = 0;
    // Ids in the list when the notice was sent. If notice 7 already had the same words and the
    // list read afterwards holds 7 and 9, only 9 can be the one sent.
    QSet<int> listedBefore;

    // The server's reply to a post gives no id here, so the notice is recognised by writer, title,
    // content and audience together, leaving out ids that were listed before.
    bool isListedIn(const QList<NoticeDatum>& list) const {
        return std::any_of(list.begin(), list.end(), [this](const NoticeDatum& n) {
            return !listedBefore.contains(n.id) && n.notice_writer == writer &&
                   n.notice_title == title && n.notice_content == content &&
                   n.post_type == postType;
        });
    }
};
} // namespace

void NoticeController::onInit() {
    // Connected before the first load, so that the list it assigns already updates the page count.
    connect(&notices, &RxBase::changed, this, &NoticeController::updateTotalPages);
    connect(&pageSize, &RxBase::changed, this, &NoticeController::updateTotalPages);
    const LoginController* login = findController<LoginController>();
    if (login && login->user()) {
        const User& u = *login->user();
        // The task is dropped on purpose: a QCoro task starts at once and runs on without being
        // awaited. Company level 0 is what counts as office staff.
        fetchNoticeData(u.user_id, u.CompanyLevel == 0);
    }
}

QCoro::Task<> NoticeController::fetchNoticeData(int userId, bool isOffice) {
    // The sign-in and the notice board both ask for the list; one request serves both.
    if (isLoaded() || m_loading())
        co_return;
    // A failed load sets isLoaded too, so calling this again does not retry; only reloadNoticeData
    // does.
    co_await load(userId, isOffice);
}

QCoro::Task<> NoticeController::reloadNoticeData(int userId, bool isOffice) {
    // The caller keeps the controller alive until the reload is done.
    isLoaded = false;
    co_await load(userId, isOffice);
}

// Shared by the first load and the reloads. The members are written only after the reply and in a
// fixed order: failure text, settled writes, list, loaded flag, unread count.
QCoro::Task<> NoticeController::load(int userId, bool isOffice) {
    const QPointer<NoticeController> self(this);
    const BusyScope busy(m_loading);
    GetNoticeService service;
    const Result<QList<NoticeDatum>> list = co_await service.getNotice(userId, isOffice);
    QString failure;
    if (!list.ok()) {
        qCWarning(lcController).noquote() << "notices not loaded:" << list.error();
        failure = FailureMessage::text(QStringLiteral("공지사항을 불러오지 못했습니다."), list);
    }
    if (!self) // removed from the registry while the request ran
        co_return;
    loadFailure = failure;
    // Only a list that was really read may settle writes. The empty list of a failed request would
    // make each deletion left unknown look carried out.
    if (list.ok())
        settleWrites(list.value());
    notices = list.value();
    isLoaded = true;
    // Counted from the list just assigned, so it has to come after it.
    unreadCount = readNoticesCount();
}

// Turns the server's reply into three cases: true gives nothing, false gives a refusal that surely
// did not take effect, and a failed request gives its reason together with whether the change may
// have reached the server anyway.
QCoro::Task<std::optional<NoticeController::ChangeFailure>>
NoticeController::sendChange(QCoro::Task<Result<bool>> change, const char* logLine) {
    const Result<bool> changed = co_await std::move(change);
    if (!changed.ok()) {
        qCWarning(lcController).noquote() << logLine << changed.error();
        co_return ChangeFailure{
            FailureMessage::changeReason(changed, QStringLiteral("공지사항 목록에서 반영 여부를")),
            FailureMessage::mayHaveArrived(changed)};
    }
    if (changed.value())
        co_return std::nullopt;
    co_return ChangeFailure{FailureMessage::reason(FailureKind::Refused)};
}

// A change that surely failed returns at once without a reload, as the list cannot have changed.
// An accepted one reloads and is done even if that reload fails. One that may have arrived is
// judged by the list read again.
QCoro::Task<WriteAnswer>
NoticeController::changeAndReload(QCoro::Task<std::optional<ChangeFailure>> change,
                                  NoticeReader reader, QString failureTitle, QString failed,
                                  const WritePath* write, QString name, ChangeShown shown) {
    const QPointer<NoticeController> self(this);
    const std::optional<ChangeFailure> failure = co_await std::move(change);
    if (failure && !failure->mayHaveArrived)
        co_return WriteAnswer{ActionOutcome::failed(failureTitle, failed + u' ' + failure->why)};
    const ActionOutcome unknown =
        ActionOutcome::unclear(write->declaration().name, failure ? failure->why : QString());
    if (!self)
        co_return failure ? WriteAnswer::of(unknown) : WriteAnswer{ActionOutcome::done()};
    // The change is made, or may be: the board shows what the server holds (a reload that fails
    // says why over the board).
    co_await reloadNoticeData(reader.userId, reader.isOffice);
    if (!failure)
        co_return WriteAnswer{ActionOutcome::done()};
    // A failed reload leaves an empty list, in which a deleted notice would seem gone. The answer
    // below therefore counts the change as shown only when loadFailure is empty as well.
    if (!self)
        co_return WriteAnswer::of(unknown);
    // Found by the read, it is said: no answer ever told the user.
    co_return readAtOnceAnswer(loadFailure().isEmpty() && shown(notices.value()),
                               write->heldOutcome(name), unknown);
}

// Title and content are copied at the press, so the request, the check of the list and the name in
// the messages keep to the same text even if the boxes change during the wait.
QCoro::Task<ActionOutcome> NoticeController::saveEdit(int noticeId, NoticeReader reader) {
    if (isBusy())
        co_return ActionOutcome::ignored();
    const QPointer<NoticeController> self(this);
    const QString id = QString::number(noticeId);
    const QString title = editTitle();
    const QString content = editContent();
    const ChangeShown edited = [noticeId, title, content](const QList<NoticeDatum>& list) {
        return std::any_of(list.begin(), list.end(), [&](const NoticeDatum& n) {
            return n.id == noticeId && n.notice_title == title && n.notice_content == content;
        });
    };
    const QString key = editKey(noticeId);
    const QString name = u'"' + title + u'"';
    WritePath::Send send = [this, id, title, content, reader, name, edited] {
        NoticeEditService service;
        return changeAndReload(
            sendChange(service.noticeEdit(id, title, content), "notice not edited:"), reader,
            QStringLiteral("수정 실패"), QStringLiteral("공지사항을 수정하지 못했습니다."),
            &editing, name, edited);
    };
    QCoro::Task<ActionOutcome> run = editing.run(key, name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    // Edit mode ends only when the edit is known to be done; after a failure or an unknown outcome
    // the user still has the text open.
    if (self && outcome.isDone())
        isEditing = false;
    if (self && outcome.unknown)
        readOnceLanded(editing, key, reader);
    co_return outcome;
}

QCoro::Task<ActionOutcome> NoticeController::removeNotice(int noticeId, NoticeReader reader) {
    if (isBusy())
        co_return ActionOutcome::ignored();
    const QString id = QString::number(noticeId);
    // Taken before the request, because the notice is no longer in the list once the deletion has
    // gone through. A notice that is not listed is named by its number, such as "12번 공지".
    const QString name = quotedTitle(noticeId, QStringLiteral("%1번 공지").arg(noticeId));
    // The reverse of the edit's check: here the missing id is the proof, which is why it must not
    // be asked of a list that failed to load.
    const ChangeShown gone = [noticeId](const QList<NoticeDatum>& list) {
        return std::none_of(list.begin(), list.end(),
                            [noticeId](const NoticeDatum& n) { return n.id == noticeId; });
    };
    WritePath::Send send = [this, id, reader, name, gone] {
        NoticeDeleteService service;
        return changeAndReload(sendChange(service.noticeDelete(id), "notice not deleted:"), reader,
                               QStringLiteral("삭제 실패"),
                               QStringLiteral("공지사항을 삭제하지 못했습니다."), &deleting, name,
                               gone);
    };
    const QString key = deletionKey(noticeId);
    const QPointer<NoticeController> self(this);
    QCoro::Task<ActionOutcome> run = deleting.run(key, name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    if (self && outcome.unknown)
        readOnceLanded(deleting, key, reader);
    co_return outcome;
}

// Runs on each successful read, before the new list is published. Each path is asked about its
// remembered writes, and the answer is Holds when the list shows the write took effect, Lacks when
// it shows it did not, and NotCovered when it cannot tell.
void NoticeController::settleWrites(const QList<NoticeDatum>& list) {
    const auto listed = [&list](int id) -> const NoticeDatum* {
        for (const NoticeDatum& n : list)
            if (n.id == id)
                return &n;
        return nullptr;
    };
    // The key of a deletion is just the notice's id, so a notice still listed means the deletion
    // has not taken effect.
    deleting.readKeys([&listed](const QString& key) {
        return listed(key.toInt()) ? WritePath::Shown::Lacks : WritePath::Shown::Holds;
    });
    editing.readKeys([&listed](const QString& key) {
        const QStringList parts = key.split(u'\n');
        const NoticeDatum* n = listed(parts.value(0).toInt());
        if (!n)
            return WritePath::Shown::NotCovered; // gone meanwhile
        return n->notice_title == parts.value(1) && n->notice_content == parts.value(2)
                   ? WritePath::Shown::Holds
                   : WritePath::Shown::Lacks;
    });
    // A notice missing from the list may still come; only one found tells.
    posting.readShows([&list](const UnclearCopy& copy) {
        // What sendNotice stored with its unknown answer, including the ids listed at that time;
        // without it nothing can be matched and the copy stays open.
        const SentNotice* sent = copy.sentAs<SentNotice>();
        return sent && sent->isListedIn(list) ? WritePath::Shown::Holds
                                              : WritePath::Shown::NotCovered;
    });
}

void NoticeController::readOnceLanded(const WritePath& path, const QString& key,
                                      NoticeReader reader) {
    const UnclearCopy* copy = path.copy(key);
    if (!copy)
        return;
    // The board reads its list only at sign-in and after a write it took: nothing else would
    // ever show what became of the copy.
    const qint64 wait = std::max<qint64>(0, copy->mayLand.remainingTime());
    // With the controller as context the timer is dropped if the controller goes first. The reload
    // happens only if the path still remembers this key, so a write settled by a read in between
    // costs no request. It fires once: a reload that fails here plans no other.
    QTimer::singleShot(wait, this, [this, path = QPointer<const WritePath>(&path), key, reader] {
        if (path && path->repeats(key))
            reloadNoticeData(reader.userId, reader.isOffice);
    });
}

// The id comes first because settleWrites reads it back from the part before the first line break.
// Changing the typed text gives a different key and so a different write.
QString NoticeController::editKey(int noticeId) const {
    return QStringList{QString::number(noticeId), editTitle(), editContent()}.join(u'\n');
}

QString NoticeController::quotedTitle(int noticeId, const QString& fallback) const {
    for (const NoticeDatum& n : notices)
        if (n.id == noticeId)
            return u'"' + n.notice_title + u'"';
    return fallback;
}

QCoro::Task<ActionOutcome> NoticeController::postNotice(NoticeReader reader) {
    if (isBusy())
        co_return ActionOutcome::ignored();
    const QPointer<NoticeController> self(this);
    const QString key = noticeKey(reader);
    const QString name = u'"' + editTitle() + u'"';
    WritePath::Send send = [this, reader] { return sendNotice(reader); };
    QCoro::Task<ActionOutcome> run = posting.run(key, name, std::move(send));
    const ActionOutcome outcome = co_await std::move(run);
    if (self && outcome.unknown)
        readOnceLanded(posting, key, reader);
    co_return outcome;
}

// The form is copied into locals before the wait, and those copies are both sent and later
// compared with the list.
QCoro::Task<WriteAnswer> NoticeController::sendNotice(NoticeReader reader) {
    const QPointer<NoticeController> self(this);
    AddNoticeService service;
    const QString writer = QString::number(reader.userId);
    const QString title = editTitle();
    const QString content = editContent();
    const int postType = audience();
    const QString type = QString::number(postType);
    SentNotice sent{reader.userId, title, content, postType, {}};
    // Has to be filled before the request goes out, as a reload during the wait could already list
    // the new notice and so hide it from the check.
    for (const NoticeDatum& n : notices)
        sent.listedBefore.insert(n.id);
    const Result<bool> posted = co_await service.addNotice(writer, title, content, type);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (posted.ok() && posted.value()) {
        // The notice is posted; a reload that fails only shows it late (the board says why).
        co_await reloadNoticeData(reader.userId, reader.isOffice);
        co_return WriteAnswer{ActionOutcome::done()};
    }
    const QString failed = QStringLiteral("공지사항을 등록하지 못했습니다.");
    if (!posted.ok())
        qCWarning(lcController).noquote() << "notice not posted:" << posted.error();
    if (!FailureMessage::mayHaveArrived(posted))
        co_return WriteAnswer{
            // A reply of false carries no error of its own, so its reason is given as a refusal; a
            // failed request brings its own reason.
            ActionOutcome::failed(QStringLiteral("등록 실패"),
                                  failed + u' ' +
                                      (posted.ok() ? FailureMessage::reason(FailureKind::Refused)
                                                   : FailureMessage::reason(posted)))};
    // It may be there: the list read again tells.
    const QString name = u'"' + title + u'"';
    co_await reloadNoticeData(reader.userId, reader.isOffice);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // No check of loadFailure is needed here, unlike for a deletion: the empty list of a failed
    // reload cannot show the notice, so the outcome stays unknown.
    if (sent.isListedIn(notices.value()))
        co_return WriteAnswer{posting.heldOutcome(name)};
    // The sent notice travels with the answer, so that settleWrites can look for it in later
    // lists.
    co_return WriteAnswer::of(posting.declaration().unknownOutcome(), std::move(sent));
}

// Reader and audience are part of the key, so the same words for another audience count as another
// notice and not as a repeat.
QString NoticeController::noticeKey(NoticeReader reader) const {
    return QStringList{QString::number(reader.userId), editTitle(), editContent(),
                       QString::number(audience())}
        .join(u'\n');
}

int NoticeController::readNoticesCount() const {
    return int(std::count_if(notices.begin(), notices.end(),
                             [](const NoticeDatum& n) { return n.isRead == 0; }));
}

// Marks the notice in the local list only; makeRead is what tells the server. An id that is not
// listed changes nothing, because the search then ends at the list's size.
void NoticeController::updateReadStatus(int id) {
    const qsizetype at = std::find_if(notices.begin(), notices.end(),
                                      [id](const NoticeDatum& n) { return n.id == id; }) -
                         notices.begin();
    if (at >= notices.size())
        return;
    notices.update([at](QList<NoticeDatum>& list) { list[at].isRead = 1; });
    unreadCount = readNoticesCount();
}

// Touches no member after the wait, so it needs no check that the controller still exists.
QCoro::Task<> NoticeController::makeRead(int userId, int noticeId) {
    MakeReadService service;
    const Result<QString> marked = co_await service.makeRead(userId, noticeId);
    // The board shows the notice read either way; only a request that did not get through is
    // worth a line in the log.
    if (!marked.ok() && marked.kind() != FailureKind::Refused)
        qCWarning(lcController).noquote() << "read mark not sent:" << marked.error();
}

void NoticeController::updateTotalPages() {
    const int size = qMax(1, pageSize());
    // Rounds up: with 12 to a page, 24 notices give 2 pages, 25 give 3 and none give 0. The size
    // is held to at least 1 to avoid dividing by zero.
    totalPages = int((notices.size() + size - 1) / size);
}

// Counts the manual row as well. With 25 notices at 12 to a page, the first two pages have 13 rows
// and the third has 25 - 24 + 1 = 2. A page past the end still has the manual row.
int NoticeController::rowCount() const {
    const int n = int(notices.size());
    const int p = currentPage();
    const int size = pageSize();
    if ((p + 1) * size < n)
        return size + 1;
    return qMax(1, n - p * size + 1);
}

std::optional<NoticeDatum> NoticeController::noticeAtRow(int row) const {
    if (row < 1 || row >= rowCount())
        return std::nullopt;
    // One is taken off because row 0 is the manual entry: row 1 of the third page, currentPage 2,
    // is index 2 * 12 + 1 - 1 = 24.
    const int at = currentPage() * pageSize() + row - 1;
    if (at < 0 || at >= notices.size())
        return std::nullopt;
    return notices.at(at);
}

bool NoticeController::hasNextPage() const {
    // Strictly less, so a last page that is exactly full has no next one: 24 notices end with the
    // second page.
    return (currentPage() + 1) * pageSize() < notices.size();
}

void NoticeController::nextPage() {
    if (hasNextPage())
        currentPage = currentPage() + 1;
}

void NoticeController::previousPage() {
    if (currentPage() > 0)
        currentPage = currentPage() - 1;
}

QString NoticeController::pagerText() const {
    // currentPage counts from 0, while the text shown counts from 1.
    return QStringLiteral("%1/%2").arg(currentPage() + 1).arg(totalPages());
}
