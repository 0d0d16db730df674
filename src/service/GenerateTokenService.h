#pragma once

#include <QCoroTask>
#include <QString>

// The per-order page link that ends the driver's dispatch text.
class GenerateTokenService {
public:
    // The server's base address, "/web/index.html?token=" and the token the server issued for the
    // order, trimmed and escaped for the query. Every failure (a status other than 200, an empty
    // token, no connection) throws ServiceError with "Error sending data: " followed by the cause.
    QCoro::Task<QString> generateToken(QString regiId);
};
