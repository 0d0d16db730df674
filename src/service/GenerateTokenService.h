#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// The per-order page link that ends the driver's dispatch text.
class GenerateTokenService {
public:
    // The server's base address, "/web/index.html?token=" and the token the server issued for the
    // order, trimmed and escaped for the query. Every failure (a status other than 200, a body
    // that is not a token, no connection) fails with "Error sending data: "
    // followed by the cause; the reply's body is never part of it, but a refusal carries the
    // server's JSON `message` for the user.
    QCoro::Task<Result<QString>> generateToken(QString regiId);
};
