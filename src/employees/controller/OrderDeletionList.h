#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/GetInfo.h"
#include "orders/controller/FetchOrder.h"
#include "platform/BusyScope.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DeskOrderList;
class EmployeeDeleteDataSource;

// Order deletion: the orders of the deletion date range in the desk's status levels, the rows
// its search leaves, and the ticks. Only orders the deletion grid shows stay ticked, across every
// fetch, search and deletion. A fetch raises the desk's loading flag; a fetch that fails keeps
// what is shown and says why in `deleteFetchFailure`, and a reply overtaken by a newer fetch is
// dropped.
class OrderDeletionList {
public:
    static const QStringList& columnsForDelete();
    static constexpr int kCheckColumnWidth = 60;

    OrderDeletionList(QObject& owner, DeskOrderList& desk);

    RxList<GetInfo> infoListForDelete;
    RxList<GetInfo> filteredInfoListForDelete;
    RxList<int> checkedRegiIds; // in tick order
    Rx<bool> allRowsChecked{false};
    // Why the last deletion fetch failed (what was shown before stays); none after a fetch that
    // succeeded.
    Rx<std::optional<Failure>> deleteFetchFailure;
    // 내역삭제's one path: a deletion at a time, its unknown outcome remembered by the orders it
    // named until a deletion list that covers their days and statuses shows them gone or still
    // there, and told then.
    WritePath deleting{WriteId::OrderDeletion};
    const BusyFlag& isDeleting = deleting.isSending;
    // The deletion grid's rows over `filteredInfoListForDelete`; one model for the controller's
    // life.
    EmployeeDeleteDataSource& deleteDataSource();

    // Fetches the orders of the deletion date range into the deletion lists; the desk's lists
    // stay as they are. False when the fetch failed or its answer came too late to be shown.
    QCoro::Task<bool> fetchDeletionList();
    // Shows the fetched orders whose searched text holds `term` (all for an empty term).
    void searchGetInfoForDelete(const QString& term);
    void selectAllRows();
    void deselectAllRows();
    // Ticks or clears one shown order, then updates `allRowsChecked`.
    void setRowChecked(int regiId, bool checked);
    void updateAllRowsCheckedStatus();
    // Deletes the ticked orders for good, then fetches the deletion list again. Ignored while
    // nothing is ticked or a deletion runs; a failed deletion says why.
    QCoro::Task<ActionOutcome> deleteCheckedOrders();
    // What makes a deletion of the ticked orders this deletion: the orders, in any order.
    QString checkedKey() const;

    // The desk's clock, for the cells the deletion grid shares with the desk.
    QDateTime clockNow() const;

private:
    // What a deletion list read covers: its day range and the statuses it asked for.
    struct ReadCover {
        QString start;
        QString end;
        std::array<bool, 6> levels{};
    };
    // Where an order sent in a deletion stood: the day it runs and its status.
    struct SentOrder {
        QString day;
        QString level;
    };
    void _showDeleteList(QList<GetInfo> orders);
    void _keepShownTicks();
    QCoro::Task<WriteAnswer> _sendDeletion(QList<int> ids);
    // Whether `listed`, read over `cover`, shows the deletion of `key` held, lacking, or cannot
    // tell (an order of it outside the days or statuses read).
    WritePath::Shown _shows(const QString& key, const QList<GetInfo>& listed,
                            const ReadCover& cover) const;

    QObject& m_owner;
    DeskOrderList& m_desk;
    EmployeeDeleteDataSource* m_deleteDataSource = nullptr;
    FetchOrder m_fetches;
    // Every order a deletion sent, as it stood then, for the reads that settle a lost answer.
    QHash<int, SentOrder> m_sentOrders;
};
