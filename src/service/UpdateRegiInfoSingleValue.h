#pragma once

#include <QCoroTask>
#include <QString>

// Changes one column of one order from an administrator grid cell.
class UpdateRegiInfoSingleValue {
public:
    // The empty text when the server took it. Throws ServiceError for any status other than
    // 200 and TransportError when no reply came; the caller catches both.
    QCoro::Task<QString> updateRegiInfoSingleValue(QString id, QString column, QString value);
};
