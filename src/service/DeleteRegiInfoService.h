#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QList>

// Deletes orders by their numbers.
class DeleteRegiInfoService {
public:
    // Succeeds only when the server answers 200 with `status` "success". Otherwise a failure:
    // no reply, a status or another `status` text (a refusal, with the server's `message`), or
    // a body without a `status` text (unreadable).
    QCoro::Task<Result<bool>> deleteRegiInfo(QList<int> regiIds);
};
