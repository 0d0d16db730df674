#pragma once

#include <QCoroTask>
#include <QString>

// A company's additional-field labels. The result is always JSON text with a boolean `success`:
// the server's body on status 200, otherwise {"success":false,"error":...}.
class CheckHasAdditionalInfoService {
public:
    QCoro::Task<QString> checkHasAdditionalInfo(QString companyId);
};
