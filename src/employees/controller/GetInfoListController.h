#pragma once

#include "employees/controller/BranchStatementList.h"
#include "employees/controller/DeskOrderList.h"
#include "employees/controller/OrderDeletionList.h"
#include "employees/controller/OrderOverview.h"
#include "platform/Controller.h"

#include <QCoroTask>
#include <QString>

// The office's order lists, as the pages see them: the dispatch desk (DeskOrderList), the
// administrator's overview (OrderOverview), the deletion list (OrderDeletionList) and the branch
// statements (BranchStatementList). Each part keeps its own state and rules; this controller
// puts them under one name in the registry, ties the desk's countdown to its fetch and the
// notifications, and tells the desk's failures as a signal.
class GetInfoListController : public Controller,
                              public DeskOrderList,
                              public OrderOverview,
                              public OrderDeletionList,
                              public BranchStatementList {
    Q_OBJECT
public:
    // Which list a fetch fills.
    enum class ListMode { Desk, Deletion };
    Q_ENUM(ListMode)
    static constexpr ListMode kDeskMode = ListMode::Desk;
    static constexpr ListMode kDeleteMode = ListMode::Deletion;

    GetInfoListController();
    ~GetInfoListController() override;

    // The desk's countdown, not QObject's timer of the same name.
    using DeskOrderList::startTimer;

    void onInit() override;
    void onClose() override;

    // Fetches the orders of the date range and the level flags. The deletion mode fills the
    // deletion lists (over the deletion date range) and leaves the desk alone; the desk mode
    // fills the desk lists, applies the search text and selects the selected order again,
    // giving it to the order editor as `reload` says (a reload overtaken by a newer fetch is done
    // by the one that is shown; a bool is Full or Keep). False when the fetch failed (the lists
    // keep what they held) or its answer came too late to be shown.
    QCoro::Task<bool> fetchDataWithSelectedRow(ListMode mode, OrderReload reload);
    QCoro::Task<bool> fetchDataWithSelectedRow(ListMode mode, bool reload) {
        return fetchDataWithSelectedRow(mode, fullOrKeep(reload));
    }

    // "검색" fetches by hand: the desktop notifications are due as well.
    void requestNotifications();

Q_SIGNALS:
    // A desk list fetch failed; the shown rows stay. `reason` says why, in Korean.
    void fetchFailed(const QString& reason);
    // The countdown expired or a fetch was asked for by hand: the desktop notifications are due.
    void notificationsDue();

protected:
    void deskFetchFailed(const QString& reason) override;
    void adminListRead() override {
        settleStatementCells();
        settleBilledOrders();
    }
};
