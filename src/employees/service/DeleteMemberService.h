#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// Deletes a user, a branch or a company of the register.
class DeleteMemberService {
public:
    // `type` is "user", "branch" or "company". True only when the server answers 200 with the
    // body exactly "true". A failure of the transport's kind when no reply arrives, and one that
    // may have been carried out for a gateway's 502 or 504.
    QCoro::Task<Result<bool>> deleteMember(QString id, QString type);
};
