#pragma once

#include "model/GetInfo.h"
#include "service/Result.h"

#include <QCoroTask>

// The office's order lists. A failure gives an empty list with an error, never an empty success.
class GetInfoListService {
public:
    // The dispatch desk's list: orders of the six levels chosen, between two "yyyy-MM-dd" dates.
    // `shown`, the list this fetch refreshes, lends its data to the orders that did not change.
    static QCoro::Task<Result<QList<GetInfo>>> fetchList(bool level0, bool level1, bool level2,
                                                         bool level3, bool level4, bool level5,
                                                         QString startDate, QString endDate,
                                                         QList<GetInfo> shown = {});
    // The one order a desktop change notification names.
    static QCoro::Task<Result<QList<GetInfo>>> fetchListForNotification(int regiId);
};
