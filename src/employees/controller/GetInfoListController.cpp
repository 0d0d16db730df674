/*
 * Joins the four list parts into one controller and turns their events into signals for the pages.
 * When the countdown expires, the desk is fetched with OrderReload::Keep and the notifications are
 * announced as due; a failed desk fetch leaves as fetchFailed.
 */
#include "employees/controller/GetInfoListController.h"

// The bases are built in the order the class declares them: Controller first, then the desk and
// the overview before the deletion list and the statements, which take references to them.
GetInfoListController::GetInfoListController()
    : DeskOrderList(static_cast<QObject&>(*this)), OrderOverview(static_cast<QObject&>(*this)),
      OrderDeletionList(*this, static_cast<DeskOrderList&>(*this)),
      BranchStatementList(*this, static_cast<OrderOverview&>(*this)) {
    // Neither is waited for: the countdown starts over while the fetch is on its way.
    connect(&countdown, &RefreshCountdown::expired, this, [this] {
        fetchDesk(OrderReload::Keep);
        Q_EMIT notificationsDue();
    });
}

GetInfoListController::~GetInfoListController() = default;

// The filter is connected after loadPreferences, so a change made during that call does not run
// applyFilter.
void GetInfoListController::onInit() {
    loadPreferences();
    connect(&noDepartureOrArriveData, &RxBase::changed, this, [this] { applyFilter(); });
}

void GetInfoListController::onClose() {
    countdown.stop();
}

QCoro::Task<bool> GetInfoListController::fetchDataWithSelectedRow(ListMode mode,
                                                                  OrderReload reload) {
    switch (mode) {
    case ListMode::Deletion:
        return fetchDeletionList();
    case ListMode::Desk:
        break;
    }
    return fetchDesk(reload);
}

void GetInfoListController::requestNotifications() {
    Q_EMIT notificationsDue();
}

void GetInfoListController::deskFetchFailed(const QString& reason) {
    Q_EMIT fetchFailed(reason);
}
