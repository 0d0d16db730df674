#pragma once

#include "model/NoticeDatum.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The notice board's five operations. None of them catches transport errors (TransportError
// reaches the caller); a reply that is not JSON where JSON is read, a `success` that must be a
// boolean and is not, or an unreadable notice raises ServiceError. No partial list is returned.

// The notices for one user: an empty list for a status other than 200 or `success` not true.
class GetNoticeService {
public:
    QCoro::Task<QList<NoticeDatum>> getNotice(int userId, bool isOffice);
};

// Posts a notice; `type` is the audience as decimal text (0, 1 or 2).
class AddNoticeService {
public:
    QCoro::Task<bool> addNotice(QString writer, QString title, QString content, QString type);
};

// Marks a notice read for a user: the reply body on status 200, else "실패".
class MakeReadService {
public:
    QCoro::Task<QString> makeRead(int userId, int noticeId);
};

class NoticeDeleteService {
public:
    QCoro::Task<bool> noticeDelete(QString id);
};

// The server answers a bare JSON boolean here.
class NoticeEditService {
public:
    QCoro::Task<bool> noticeEdit(QString id, QString title, QString content);
};
