#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/NoticeDatum.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <functional>

// Who is looking at the notice board: the signed-in user's id and whether they are office staff.
struct NoticeReader {
    int userId = 0;
    bool isOffice = false;
};

// The signed-in user's notices, twelve to a page, with the unread count and the state of the
// notice board's post and write dialogs. Registered at sign-in; loads the list at once.
class NoticeController : public Controller {
    Q_OBJECT
public:
    RxList<NoticeDatum> notices; // in the server's order
    Rx<bool> isLoaded{false};
    // Why the last load failed, for the board to say over its empty list; empty after a load
    // that succeeded.
    Rx<QString> loadFailure;
    Rx<int> unreadCount{0};
    Rx<int> currentPage{0};
    Rx<int> pageSize{12};
    Rx<int> totalPages{0};
    Rx<QString> editContent;
    Rx<QString> editTitle;
    Rx<bool> isEditing{false};
    // The board's three writes, each remembered after an unknown outcome until a list read
    // shows it, and told then.
    WritePath posting{WriteId::NoticePost};
    WritePath editing{WriteId::NoticeEdit};
    WritePath deleting{WriteId::NoticeDeletion};
    // A write, edit or delete of a dialog is out (on one of the three paths).
    bool isBusy() const {
        return posting.isSending() || editing.isSending() || deleting.isSending();
    }
    Rx<int> audience{0}; // of the write dialog: 0 customers, 1 drivers, 2 everyone

    void onInit() override;

    // Loads the list unless one is loaded or loading. A failed request gives an empty list that
    // counts as loaded.
    QCoro::Task<> fetchNoticeData(int userId, bool isOffice);
    // Loads the list again even though one is loaded (after a write, edit or delete).
    QCoro::Task<> reloadNoticeData(int userId, bool isOffice);

    // The dialogs' actions. Each is ignored while another one runs; it sends the change, then
    // loads the list again for `reader`. A change refused or not sent keeps what was typed and
    // the mode, and says why.
    // The post dialog's save of `editTitle` and `editContent`; leaves edit mode.
    QCoro::Task<ActionOutcome> saveEdit(int noticeId, NoticeReader reader);
    QCoro::Task<ActionOutcome> removeNotice(int noticeId, NoticeReader reader);
    // What makes each write this write: an edit or deletion told as unknown, that no list read
    // since has told, is asked about (its path's repeatQuestion) before the same again.
    QString editKey(int noticeId) const;
    static QString deletionKey(int noticeId) { return QString::number(noticeId); }
    QString noticeKey(NoticeReader reader) const;
    // The write dialog's new notice of `editTitle` and `editContent` for `audience`. One sent
    // whole without a clear answer is looked for in the list read again: found, it is done and
    // says so; otherwise it is told as unknown and kept, so that posting the same notice again
    // asks first, naming it.
    QCoro::Task<ActionOutcome> postNotice(NoticeReader reader);

    // The number of unread notices (despite the name).
    int readNoticesCount() const;
    void updateReadStatus(int id);
    QCoro::Task<> makeRead(int userId, int noticeId);
    void updateTotalPages();

    // The board's list: row 0 is the fixed manual entry, the rows after it the notices of the
    // current page.
    int rowCount() const;
    // The notice shown in list row `row` (from 1), or nothing for the manual row or past the end.
    std::optional<NoticeDatum> noticeAtRow(int row) const;
    bool hasNextPage() const;
    void nextPage();
    void previousPage();
    QString pagerText() const; // "2/5"

private:
    QCoro::Task<> load(int userId, bool isOffice);
    // Why a change was not taken, for the user, and whether it may have been all the same.
    struct ChangeFailure {
        QString why;
        bool mayHaveArrived = false;
    };
    // Whether the list read again holds the change.
    using ChangeShown = std::function<bool(const QList<NoticeDatum>&)>;
    // Awaits `change` (made under the caller's busy scope); when it is accepted, reloads the list
    // and gives done; when it was refused or not sent, the failure with `failureTitle`, `failed`
    // and why. When its answer was lost the list is read again: the write's held outcome when it
    // shows the change (`name` naming it), and unknown otherwise.
    QCoro::Task<WriteAnswer> changeAndReload(QCoro::Task<std::optional<ChangeFailure>> change,
                                             NoticeReader reader, QString failureTitle,
                                             QString failed, const WritePath* write, QString name,
                                             ChangeShown shown);
    QCoro::Task<WriteAnswer> sendNotice(NoticeReader reader);
    // Sends a change: nothing when the server took it, else why not, for the user (the technical
    // cause goes to the log after `logLine`).
    static QCoro::Task<std::optional<ChangeFailure>> sendChange(QCoro::Task<Result<bool>> change,
                                                                const char* logLine);
    // The title of a listed notice, quoted, to name it by.
    QString quotedTitle(int noticeId, const QString& fallback) const;
    // What the list just read shows of the writes told as unknown.
    void settleWrites(const QList<NoticeDatum>& list);
    // Reads the list for `reader` again once the copy of `key` left unknown on `path` can no
    // longer land, unless something settled it before.
    void readOnceLanded(const WritePath& path, const QString& key, NoticeReader reader);
    BusyFlag m_loading;
};
