#pragma once

#include "model/GetInfo.h"
#include "platform/GridModel.h"

#include <QList>

class OrderDeletionList;

// The rows of the order deletion grid: one row per order the deletion page shows, over the 24
// deletion columns whatever the desk shows. "선택" is a check box ticked while the controller's
// `checkedRegiIds` holds the order, "번호" counts down from the number of orders to 1, and every
// other cell holds the desk's value of its title ("운행상태" the status code, "접수번호" the id).
// A row tells its status code for the view's row colours. The model follows the controller's
// shown list and ticks for its whole life, its orders known by "regi_id": a new fetch, a search
// or a deletion tells the grid which orders came, went or changed, so the grid keeps its scroll.
class EmployeeDeleteDataSource : public ListGridModel<GetInfo> {
    Q_OBJECT
public:
    static inline const QString kCheckTitle = QStringLiteral("선택");

    explicit EmployeeDeleteDataSource(OrderDeletionList& controller, QObject* parent = nullptr);

    // Shows `orders`, telling the grid what changed.
    void updateDataGridRows(const QList<GetInfo>& orders) { setRecords(orders); }
    const GetInfo* orderAt(int row) const { return recordAt(row); }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Ticking or clearing a "선택" cell ticks or clears its order in the controller.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The "선택" header holds the grid's check-all box instead of a title.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    QVariant cell(int row, int column, int role) const override;

private:
    void showTicks();

    OrderDeletionList& m_controller;
};
