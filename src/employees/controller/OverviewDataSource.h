#pragma once

#include "model/GetInfo.h"
#include "platform/GridModel.h"

class GetInfoListController;

// The rows of the administrator's order overview: one row per order of the controller's
// `infoListForAdmin`, in its order, over the 26 overview columns. "번호" counts down from the
// number of orders to 1; the amounts carry thousands separators; "청구완료", "계산서발행" and
// "결제완료" are read-only check boxes showing the order's flags. The model follows the list for
// its whole life, its orders known by "regi_id": a new fetch tells the grid which orders came,
// went or changed, so the grid keeps its scroll and selection. A row is the index of its order in
// the list.
class OverviewDataSource : public ListGridModel<GetInfo> {
    Q_OBJECT
public:
    explicit OverviewDataSource(GetInfoListController& controller, QObject* parent = nullptr);

protected:
    QVariant cell(int row, int column, int role) const override;
};
