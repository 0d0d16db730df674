#pragma once

#include "controller/ActionOutcome.h"
#include "controller/ColumnPreferences.h"
#include "controller/DataGridController.h"
#include "controller/RefreshCountdown.h"
#include "employees/controller/CompanySummary.h"
#include "employees/controller/StatementDownload.h"
#include "model/GetInfo.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/GridColumnLayout.h"
#include "platform/OrderedJson.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class EmployeeDataSource;
class EmployeeDeleteDataSource;

// The one order list of the program, as the dispatch desk shows it: the orders of the chosen
// date range and status levels, the rows the search and the incomplete-information filter leave,
// the selected order (kept by its id across every refresh and search, also while no row shows
// it), the refresh countdown and the desk grid's columns with the preferences that remember them.
// Only choosing an order, or the reload that follows a save, loads the order editor: a refresh or
// a search never replaces what the user typed.
//
// A fetch that fails keeps what is shown and reports `fetchFailed`; a reply that arrives after a
// newer fetch of the same list was started is dropped, so an older, slower answer never replaces
// a newer one. A fetched list is read, searched and compared with the shown rows on the thread
// pool; the window's thread only applies what changed (the grid keeps its selection and scroll).
class GetInfoListController : public Controller, public ColumnPreferences {
    Q_OBJECT
public:
    GetInfoListController();
    ~GetInfoListController() override;

    static inline const QString kDeskMode = QStringLiteral("nomal");
    static inline const QString kDeleteMode = QStringLiteral("delete");
    // Preference keys: the shown columns, and each column's width under the prefix + title.
    static inline const QString kSelectedColumnsKey = QStringLiteral("selectedColumns");
    static inline const QString kColumnWidthKeyPrefix = QStringLiteral("columnWidths_");

    // The 25 desk columns in their fixed order, with their default widths.
    static const QStringList& allColumns();
    static const QMap<QString, int>& defaultColumnWidths();
    // The only columns that can be sorted and filtered.
    static const QStringList& sortableColumns();
    // The columns every row needs ("요금", "운행상태", "접수번호"): never offered for removal.
    static const QStringList& requiredColumns();
    // The interval menu in its order: label and seconds (0 is manual).
    static const QList<QPair<QString, int>>& refreshIntervalOptions();

    DataGridController dataGridController;
    // The desk grid's rows; one model for the life of the controller, rebuilt on every change.
    EmployeeDataSource& employeeDataSource() const { return *m_dataSource; }

    Rx<bool> regiLevel0{true};
    Rx<bool> regiLevel1{true};
    Rx<bool> regiLevel2{true};
    Rx<bool> regiLevel3{true};
    Rx<bool> regiLevel4{true};
    Rx<bool> regiLevel5{false};
    Rx<bool> noDepartureOrArriveData{false};

    Rx<std::optional<GetInfo>> selectedInfo;
    // The selected order is not among the shown rows (a refresh or search no longer lists it);
    // it stays selected, and the editor keeps what was typed, until another is chosen.
    Rx<bool> selectedOrderMissing{false};
    RxList<GetInfo> infoList;         // the desk's last fetch, in reply order
    RxList<GetInfo> filteredInfoList; // what the desk shows; its rows are built from it
    RxList<GetInfo> infoListForDelete;
    RxList<GetInfo> filteredInfoListForDelete;
    // While a desk or deletion list fetch is on its way (never the administrator list's).
    BusyFlag isLoading{BusyFlag::Holds::Any};

    Rx<QString> searchTextController; // the desk's search box; every fetch applies it
    RefreshCountdown countdown{refreshIntervalOptions()};
    Rx<int>& refreshInterval = countdown.interval; // seconds; 0 is manual
    Rx<int>& remainingSeconds = countdown.remaining;

    // The desk grid's shown columns in shown order and every column's width (`columnLayout`),
    // kept in the preferences "selectedColumns" and "columnWidths_" + title. A stored choice is
    // cleaned when read: unknown titles are dropped and the needed ones kept.
    RxList<QString>& selectedColumns = columnLayout.shown;
    RxMap<QString, double>& columnWidths = columnLayout.widths;

    // The clock the elapsed times are measured with; replaceable in tests.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    void onInit() override;
    void onClose() override;

    // Fetches the orders of the date range and the level flags. `mode` "delete" fills the
    // deletion lists (over the deletion date range) and leaves the desk alone; any other mode
    // fills the desk lists, applies the search text and selects the selected order again, loading
    // it into the order editor when `reload` is set (a reload overtaken by a newer fetch is done
    // by the one that is shown). False when the fetch failed (the lists keep what they held) or
    // its answer came too late to be shown.
    QCoro::Task<bool> fetchDataWithSelectedRow(QString mode, bool reload);
    // Shows a fetched desk list as a fetch would; for callers that already hold the orders.
    void applyFetchedList(QList<GetInfo> orders, bool reload);
    // The same as a fetch shows it: the search, the filter and the grid's change are worked out
    // on the thread pool, the window's thread only applies the change. It overtakes a fetch on
    // its way; false when it was overtaken in turn (or the controller went away).
    QCoro::Task<bool> applyFetchedListOffThread(QList<GetInfo> orders, bool reload);
    // Narrows the shown orders to those whose addresses, requester, company, branch, car number or
    // driver contain `term`, ignoring case. Nothing is fetched.
    void searchGetInfo(const QString& term, bool reload);
    void toggleNoDepartureOrArriveData();
    // Shows `infoList` again through the search and the incomplete-information filter.
    void applyFilter();

    // (Re)starts the countdown from `refreshInterval`; for 0 it stops it. At zero it fetches
    // and starts over (RefreshCountdown).
    void startTimer() { countdown.start(); }
    void tick() { countdown.tick(); }
    // "검색" fetches by hand: the desktop notifications are due as well.
    void requestNotifications();
    bool isTimerRunning() const { return countdown.isRunning(); }
    // The countdown's period in milliseconds (tests slow it down to drive tick() themselves).
    void setTickInterval(int milliseconds) { countdown.setTickInterval(milliseconds); }

    // The column chooser's choice: shown in the fixed order, the needed columns kept. Drops the
    // selection.
    void setSelectedColumns(const QStringList& titles);
    // Builds the desk rows again over `filteredInfoList`.
    void refreshDataGrid();

    // The order behind a row of the row source, or none.
    std::optional<GetInfo> getInfoForSelectedRow(int row) const;
    // The user selected a row (-1: none): the editor is emptied, then loaded with that order.
    void selectRow(int row);
    // Closes the selected order (the detail pane's close icon): no selection, editor untouched.
    void closeSelection();
    // Selects the row of an order id and loads it into the editor; nothing when no row has it.
    void findReturnRow(int regiId);
    // The jump from a notification: the desk shows that one order alone (no search or filter
    // applied), selected and loaded into the editor, and the countdown is set to manual. An order
    // the server no longer gives leaves an empty grid and no selection; a failed fetch says so.
    QCoro::Task<ActionOutcome> fetchDataForNotification(int regiId);

    // One cell of the desk grid for an order; see EmployeeDataSource.
    QString getValueForColumn(const GetInfo& order, const QString& title) const;

    // ---- The administrator pages' lists (GetInfoListControllerAdmin.cpp) ----------------------

    // The order overview: every order of a period in the levels "1" to "4", its totals per
    // processing program and payment method, its 26 columns and their widths (in memory only).
    static const QStringList& columnsForAdmin();
    // The overview's widths as they start; a title without an entry is 50 wide.
    static const QMap<QString, double>& defaultColumnWidthsForAdmin();
    static constexpr int kAdminColumnWidth = 50;

    RxList<GetInfo> infoListForAdmin;
    Rx<std::optional<GetInfo>> selectedInfoForAdmin;
    RxList<CompanySummary> companySummaries; // in the order the programs first occur
    GridColumnLayout columnLayoutForAdmin{GridColumn::list(columnsForAdmin(), {})};
    RxMap<QString, double>& columnWidthsForAdmin = columnLayoutForAdmin.widths;
    // Why the last overview fetch failed (what was shown before stays); none after a fetch that
    // succeeded.
    Rx<std::optional<Failure>> adminFetchFailure;

    // Replaces the overview's orders with those of the period. False when the fetch failed
    // (the list keeps what it held, `adminFetchFailure` says why) or a newer one overtook it.
    QCoro::Task<bool> fetchDataForAdmin(QString startDate, QString endDate);
    // Regroups `infoListForAdmin` into `companySummaries`; calling it again gives the same.
    void calculateSummaries();
    // One overview cell: a text (amounts with thousands separators), or for "청구완료",
    // "계산서발행" and "결제완료" the order's flag as a bool.
    QVariant getValueForColumnForAdmin(const GetInfo& order, const QString& title) const;
    // The order of an overview row (its index in `infoListForAdmin`), or none.
    std::optional<GetInfo> getInfoForAdminSelectedRow(int row) const;

    // Order deletion: the deletion page's fetch (`fetchDataWithSelectedRow` in mode "delete",
    // over the deletion range), its search, and the ticks. Only orders the deletion grid shows
    // stay ticked, across every fetch, search and deletion.
    static const QStringList& columnsForDelete();
    static constexpr int kCheckColumnWidth = 60;

    RxList<int> checkedRegiIds; // in tick order
    Rx<bool> allRowsChecked{false};
    // Why the last deletion fetch failed (what was shown before stays); none after a fetch that
    // succeeded.
    Rx<std::optional<Failure>> deleteFetchFailure;
    BusyFlag isDeleting;
    // The deletion grid's rows over `filteredInfoListForDelete`; one model for the controller's
    // life.
    EmployeeDeleteDataSource& deleteDataSource();

    // Whether the searched text of an order (addresses, requester, company, car number, branch,
    // driver, joined with blanks) holds `term`, ignoring case: the desk's search and this one.
    static bool orderMatches(const GetInfo& order, const QString& term);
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

    // Branch statements (GetInfoListControllerStatement.cpp): the company-paid ("업체결제")
    // orders of a branch as a statement, one statement file per ticked branch in code page 949,
    // and the billing record of each sent to the server. Everything works on the administrator
    // list and the range it was fetched for, never on dates picked since.
    static const QStringList& columnsForBranchAdmin();

    RxList<GetInfo> branchList;       // the statement grid's orders, of `shownBranchId`
    Rx<QString> shownBranchId;        // the branch the statement grid shows ("": none)
    RxList<QString> checkedBranchIds; // ticked in the branch tree, in tick order
    Rx<QString> billingYear;          // "2026"
    Rx<QString> billingMonth;         // "3", no leading zero
    // The range `infoListForAdmin` holds ("" before the first fetch).
    Rx<QString> adminStartDate;
    Rx<QString> adminEndDate;
    BusyFlag isDownloading;
    // The branches ("company(branch)") whose billing record the server did not take in the last
    // download; retryBillingRecords() sends those again and no others.
    Rx<QStringList> pendingBillingBranches;

    // The company-paid orders of a branch in `infoListForAdmin`, in list order.
    QList<GetInfo> companyPaidOrdersOf(const QString& branchId) const;
    // Shows a branch's statement in the grid; it follows every new administrator list.
    void getBranchList(const QString& branchId);
    // The statement rows of `orders` ("번호" from 1), one text per statement column.
    QList<QStringList> createRowsForBranchAdmin(const QList<GetInfo>& orders) const;
    // The whole statement of `orders`: their rows, then the eight summary rows.
    QList<QStringList> statementRows(const QList<GetInfo>& orders) const;
    // Whether a statement column can be edited, and the order field it changes ("" for none).
    static QString getDatabaseFieldName(const QString& title);
    // Saves a typed statement cell of the order at `row` of `branchList`: a number column takes
    // a whole number (its thousands commas dropped), a text column the text as typed. Then the
    // administrator list of the fetched range is loaded again. Ignored for a text that is the
    // cell's own or a row that is no order.
    QCoro::Task<ActionOutcome> updateBranchStatementCell(int row, QString title, QString typed);
    // Whether none of the ticked branches was billed for the fetched range before.
    QCoro::Task<Result<bool>> checkIsFirstClaimed();
    // Branch by branch in tick order, writes the statement file into `folder` (replacing a file
    // of that name; a second branch of the same file name gets "name (2).csv") and, with
    // `record`, sends its billing record for `billingYear`/`billingMonth` before the next
    // branch. A file that cannot be written or a record that cannot be sent ends the download
    // there; a record the server refuses is kept for retryBillingRecords() and the download
    // goes on. A branch without company-paid orders is skipped. The outcome names which
    // branches were written and billed and which not, and the characters a file had to
    // replace. Ignored while a download runs or nothing is ticked.
    QCoro::Task<StatementDownload> downloadBranchIdListToCsv(bool record, QString folder);
    // Sends again only the billing records named in `pendingBillingBranches`.
    QCoro::Task<ActionOutcome> retryBillingRecords();

Q_SIGNALS:
    // A desk list fetch failed; the shown rows stay. `reason` says why, in Korean.
    void fetchFailed(const QString& reason);
    // The countdown expired or a fetch was asked for by hand: the desktop notifications are due.
    void notificationsDue();

private:
    // The reply to fetch number `fetch` of the list whose newest fetch number is kept in `latest`:
    // none when the controller went away or a newer fetch of that list was started meanwhile (the
    // newer one decides what is shown). A failed reply is logged under `list`.
    QCoro::Task<std::optional<Result<QList<GetInfo>>>>
    _newestReply(quint64 GetInfoListController::*latest, quint64 fetch,
                 QCoro::Task<Result<QList<GetInfo>>> request, const char* list);
    void _rebuildRows(bool reload);
    // Shows a fetched desk list: the search, the filter and the grid's change are worked out on
    // the thread pool, only the change is applied here. False when `fetch` was overtaken.
    QCoro::Task<bool> _showFetched(QList<GetInfo> orders, bool reload, quint64 fetch);
    // Selects the selected order again (at `knownRow` when the caller found it already, -1: gone).
    void _reselect(bool reload, std::optional<int> knownRow = std::nullopt);
    void _loadIntoEditor(const GetInfo& order);

    EmployeeDataSource* m_dataSource;
    QString m_appliedTerm;
    quint64 m_latestDeskFetch = 0;
    bool m_reloadPending = false;
    quint64 m_latestDeleteFetch = 0;

    // The administrator pages' part.
    void _showDeleteList(QList<GetInfo> orders);
    void _keepShownTicks();
    EmployeeDeleteDataSource* m_deleteDataSource = nullptr;
    quint64 m_latestAdminFetch = 0;

    // The statements' part.
    struct Branch {
        QString id;
        QString label; // "company(branch)"
        QList<GetInfo> orders;
    };
    struct PendingBilling {
        QString branch; // "company(branch)"
        QList<int> regiIds;
        OrderedJson info;
    };
    void _followAdminList();
    // Sends one billing record: the empty text when the server took it, otherwise why not;
    // `sent` tells a refusal (the server answered) from a record that never got there.
    struct BillingAnswer {
        bool sent = false;
        QString refusal;
    };
    QCoro::Task<BillingAnswer> _sendBilling(PendingBilling billing);
    void _showPendingBillings();
    QList<PendingBilling> m_pendingBillings;
};
