#pragma once

#include "controller/ActionOutcome.h"
#include "controller/ColumnPreferences.h"
#include "controller/DataGridController.h"
#include "controller/RefreshCountdown.h"
#include "model/GetInfo.h"
#include "orders/controller/OrderListCore.h"
#include "platform/BusyScope.h"
#include "platform/GridColumnLayout.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class EmployeeDataSource;

// The dispatch desk's order list: the orders of the chosen date range and status levels, the
// rows the search and the incomplete-information filter leave, the selected order (kept by its
// id across every refresh and search, also while no row shows it), the refresh countdown and the
// desk grid's columns with the preferences that remember them. Choosing an order, or the reload
// that follows a save, loads the order editor afresh; "검색", the refresh icon and the search
// box give it the server's copy of every field the user has not changed (OrderReload::Refresh),
// the countdown leaves it alone. A bool `reload` says Full (true) or Keep (false).
//
// A fetch that fails keeps what is shown and reports through `deskFetchFailed`; a reply that
// arrives after a newer fetch of the list was started is dropped. A fetched list is read,
// searched and compared with the shown rows on the lists' thread; the window's thread only
// applies what changed (the grid keeps its selection and scroll).
class DeskOrderList : public ColumnPreferences {
public:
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

    // Whether the searched text of an order (addresses, requester, company, car number, branch,
    // driver, joined with blanks) holds `term`, ignoring case: the desk's search and the
    // deletion list's.
    static bool orderMatches(const GetInfo& order, const QString& term);

    explicit DeskOrderList(QObject& owner);
    virtual ~DeskOrderList();

private:
    QObject& m_owner;
    EmployeeDataSource* m_dataSource; // a child of the owner
    OrderListCore<GetInfo, EmployeeDataSource> m_list;

public:
    DataGridController& dataGridController = m_list.grid;
    // The desk grid's rows; one model for the life of the controller, rebuilt on every change.
    EmployeeDataSource& employeeDataSource() const { return *m_dataSource; }

    Rx<bool> regiLevel0{true};
    Rx<bool> regiLevel1{true};
    Rx<bool> regiLevel2{true};
    Rx<bool> regiLevel3{true};
    Rx<bool> regiLevel4{true};
    Rx<bool> regiLevel5{false};
    Rx<bool> noDepartureOrArriveData{false};

    Rx<std::optional<GetInfo>>& selectedInfo = m_list.selected;
    // The selected order is not among the shown rows (a refresh or search no longer lists it);
    // it stays selected, and the editor keeps what was typed, until another is chosen.
    Rx<bool>& selectedOrderMissing = m_list.selectedMissing;
    RxList<GetInfo>& infoList = m_list.all;           // the desk's last fetch, in reply order
    RxList<GetInfo>& filteredInfoList = m_list.shown; // what the desk shows
    // While a desk or deletion list fetch is on its way (never the administrator list's).
    BusyFlag isLoading{BusyFlag::Holds::Any};

    Rx<QString> searchTextController; // the desk's search box; every fetch applies it
    RefreshCountdown& countdown = m_list.countdown;
    Rx<int>& refreshInterval = countdown.interval; // seconds; 0 is manual
    Rx<int>& remainingSeconds = countdown.remaining;

    // The desk grid's shown columns in shown order and every column's width (`columnLayout`),
    // kept in the preferences "selectedColumns" and "columnWidths_" + title. A stored choice is
    // cleaned when read: unknown titles are dropped and the needed ones kept.
    RxList<QString>& selectedColumns = columnLayout.shown;
    RxMap<QString, double>& columnWidths = columnLayout.widths;

    // The clock the elapsed times are measured with; replaceable in tests.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Fetches the desk's orders of the date range and the level flags, applies the search text
    // and selects the selected order again, loading it into the order editor when `reload` is
    // set (a reload overtaken by a newer fetch is done by the one that is shown). False when the
    // fetch failed (the lists keep what they held) or its answer came too late to be shown.
    QCoro::Task<bool> fetchDesk(OrderReload reload);
    QCoro::Task<bool> fetchDesk(bool reload) { return fetchDesk(fullOrKeep(reload)); }
    // Shows a fetched desk list as a fetch would; for callers that already hold the orders.
    void applyFetchedList(QList<GetInfo> orders, OrderReload reload);
    void applyFetchedList(QList<GetInfo> orders, bool reload) {
        applyFetchedList(std::move(orders), fullOrKeep(reload));
    }
    // The same as a fetch shows it: the search, the filter and the grid's change are worked out
    // on the lists' thread, the window's thread only applies the change. It overtakes a fetch on
    // its way; false when it was overtaken in turn (or the controller went away).
    QCoro::Task<bool> applyFetchedListOffThread(QList<GetInfo> orders, OrderReload reload);
    QCoro::Task<bool> applyFetchedListOffThread(QList<GetInfo> orders, bool reload) {
        return applyFetchedListOffThread(std::move(orders), fullOrKeep(reload));
    }
    // Narrows the shown orders to those whose addresses, requester, company, branch, car number or
    // driver contain `term`, ignoring case. Nothing is fetched.
    void searchGetInfo(const QString& term, OrderReload reload);
    void searchGetInfo(const QString& term, bool reload) {
        searchGetInfo(term, fullOrKeep(reload));
    }
    void toggleNoDepartureOrArriveData();
    // Shows `infoList` again through the search and the incomplete-information filter.
    void applyFilter();

    // (Re)starts the countdown from `refreshInterval`; for 0 it stops it. At zero it fetches
    // and starts over (RefreshCountdown).
    void startTimer() { countdown.start(); }
    void tick() { countdown.tick(); }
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

protected:
    static OrderReload fullOrKeep(bool reload) {
        return reload ? OrderReload::Full : OrderReload::Keep;
    }
    // A desk list fetch failed; `reason` says why, in Korean.
    virtual void deskFetchFailed(const QString& reason) = 0;

private:
    static void loadIntoEditor(const GetInfo& order);
    void _rebuildRows(OrderReload reload);
    QCoro::Task<bool> _showFetched(QList<GetInfo> orders, OrderReload reload, quint64 fetch);
};
