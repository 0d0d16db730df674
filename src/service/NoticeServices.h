#pragma once

#include "model/NoticeDatum.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The notice board's five operations. Each fails, with its kind, when no reply arrived, a reply is
// not JSON where JSON is read, a `success` that must be a boolean is not, or a notice cannot be
// read. No partial list is returned.

// The notices for one user: an empty list for `success` not true; a refusal, with the body's JSON
// `message`, for a status other than 200.
class GetNoticeService {
public:
    QCoro::Task<Result<QList<NoticeDatum>>> getNotice(int userId, bool isOffice);
};

// Posts a notice; `type` is the audience as decimal text (0, 1 or 2).
class AddNoticeService {
public:
    QCoro::Task<Result<bool>> addNotice(QString writer, QString title, QString content,
                                        QString type);
};

// Marks a notice read for a user: the reply body on status 200, else a refusal.
class MakeReadService {
public:
    QCoro::Task<Result<QString>> makeRead(int userId, int noticeId);
};

class NoticeDeleteService {
public:
    QCoro::Task<Result<bool>> noticeDelete(QString id);
};

// The server answers a bare JSON boolean here.
class NoticeEditService {
public:
    QCoro::Task<Result<bool>> noticeEdit(QString id, QString title, QString content);
};
