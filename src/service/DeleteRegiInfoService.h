#pragma once

#include <QCoroTask>
#include <QList>

// Deletes orders by their numbers.
class DeleteRegiInfoService {
public:
    // True only when the server answers 200 with `status` "success"; false otherwise.
    QCoro::Task<bool> deleteRegiInfo(QList<int> regiIds);
};
