#pragma once

#include "controller/ActionOutcome.h"
#include "controller/ColumnPreferences.h"
#include "controller/DataGridController.h"
#include "controller/RefreshCountdown.h"
#include "controller/SaveOutcome.h"
#include "controller/WritePath.h"
#include "customers/controller/CustomerPayments.h"
#include "customers/model/InfoListForCustomer.h"
#include "customers/model/NamesData.h"
#include "orders/controller/OrderListCore.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/GridColumnLayout.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class CustomerDataSource;
class CustomerUpdateController;

// The order list of a customer company's user: the orders of the chosen date range and status
// levels, the rows the search leaves, the selected order (kept by its id across every refresh
// and loaded into the selected-order controller, which this controller creates), the labels of
// the company's additional fields, the refresh countdown and the grid's columns with the
// preferences that remember them.
//
// A fetch that fails keeps what is shown and reports `fetchFailed`; the countdown goes on. A
// reply that arrives after a newer fetch was started is dropped.
class GetInfoForCustomerController : public Controller, public ColumnPreferences {
    Q_OBJECT
public:
    GetInfoForCustomerController();
    ~GetInfoForCustomerController() override;

    // Preference keys: the shown columns, and each column's width under the prefix + title.
    static inline const QString kSelectedColumnsKey = QStringLiteral("selectedColumnsForCustomer");
    static inline const QString kColumnWidthKeyPrefix = QStringLiteral("columnWidthsForCustomer_");
    // The columns every row needs: the status badge and the order number the rows are found by.
    static const QStringList& requiredColumns();
    // The refresh box's choices in their order: label and seconds (0 is manual).
    static const RefreshCountdown::Choices& refreshChoices();

private:
    CustomerDataSource* m_dataSource;
    CustomerUpdateController* m_editor;
    OrderListCore<InfoListForCustomer, CustomerDataSource> m_list;

public:
    DataGridController& gridController = m_list.grid;
    CustomerDataSource& customerDataSource() const { return *m_dataSource; }

    // Which status levels the next fetch asks for.
    Rx<bool> level0{true};
    Rx<bool> level1{true};
    Rx<bool> level2{true};
    Rx<bool> level3{true};
    Rx<bool> level4{true};

    Rx<QString> searchController;                        // the page's search box
    RxList<InfoListForCustomer>& allOrders = m_list.all; // the last fetch, in reply order
    // What the grid shows: allOrders narrowed by the search.
    RxList<InfoListForCustomer>& shownOrders = m_list.shown;
    // Dropped when a fetch or search no longer shows it.
    Rx<std::optional<InfoListForCustomer>>& selectedOrder = m_list.selected;
    RxList<NamesData> namesDataList; // after a fetch, the company's six labels
    Rx<int> additionalNameCount{0};  // labels present and not empty
    BusyFlag isLoading{BusyFlag::Holds::Any};
    // The last fetch failed: what is shown is older than the user asked for, or nothing at all.
    Rx<bool> lastFetchFailed{false};

    RefreshCountdown& refreshTimer = m_list.countdown;
    Rx<int>& refreshInterval = refreshTimer.interval; // seconds; 0 is manual
    Rx<int>& countdown = refreshTimer.remaining;

    // The grid's shown columns in shown order and every column's width (`columnLayout`), kept in
    // the preferences "selectedColumnsForCustomer" and "columnWidthsForCustomer_" + title.
    RxList<QString>& visibleColumns = columnLayout.shown;
    RxMap<QString, double>& columnWidths = columnLayout.widths;

    void onInit() override;
    void onClose() override;

    // Fetches the orders of the date range (the registered DatePickerController's first two
    // dates) and the level flags for the signed-in user, then shows them through the search and
    // selects the selected order again. With `reload` the selected order is loaded into the
    // selected-order controller afresh (after a save); otherwise (the countdown, "검색", the
    // refresh icon) every field the user has not changed takes the server's copy and the typed
    // ones stay. A fetch that a newer one overtakes leaves its reload to that one and answers as
    // that one ends. False when the fetch failed (the lists keep what they held).
    QCoro::Task<bool> fetchData(bool reload = true);
    // "검색" and Enter in the search box: a fetch with the search text applied again; what the
    // user typed into the selected order stays.
    QCoro::Task<bool> fetchDataWithSelectedRow() { return fetchData(false); }
    // Narrows the shown orders to those whose addresses, requester, car number, branch, driver
    // or additional fields contain `text`, ignoring case. Nothing is fetched.
    void searchGetInfo(const QString& text);
    // (Re)starts the countdown from `refreshInterval`; for 0 it stops it.
    void startTimer() { refreshTimer.start(); }

    // The column chooser's choice: shown in the canonical order, the needed columns kept. Drops
    // the selection.
    void setSelectedColumns(const QStringList& titles);
    void refreshDataGrid();

    // The order behind a grid row, or none.
    std::optional<InfoListForCustomer> getInfoForCustomerForSelectedRow(int row) const;
    // The user selected a row (-1: none): that order is selected and loaded.
    void selectRow(int row);
    // The detail pane's close button: nothing selected.
    void closeSelection();
    // Selects the row of an order id and loads that order; nothing when no row has it.
    void findReturnRow(int regiId);
    // The order as the last fetch gave it, or none.
    std::optional<InfoListForCustomer> fetchedOrder(const QString& regiId) const;

    CustomerUpdateController& editor() const { return *m_editor; }

    // The card payment list and the ticked orders.
    CustomerPayments payments;
    // Fetches the payment list; its reply's additional-field labels replace this controller's.
    // False when the fetch failed or was overtaken by a later one.
    QCoro::Task<bool> fetchPaymentData(int userLevel, int companyId, int branchId, int userId);

    // The detail pane's actions on the selected order.
    // "수정": refused for a completed order (without a request) and for an order a driver holds
    // (the list is then fetched again); otherwise done, and the page asks before saving.
    // A check belongs to the order selected when it was asked: another order selected before it
    // answers refuses it, saying that the first order's edits were not saved.
    QCoro::Task<ActionOutcome> checkEditable();
    // The selected order's three writes, each on its one path, keyed by the order: one at a
    // time, an answer lost after it went whole remembered and told as unknown, a second press
    // asked about first. Every order list shown is the read that settles them:
    // - 수정: held when the list gives the order holding what was sent; a copy changed by
    //   someone since, without it, is left unknown (the lost answer was most likely the server's
    //   refusal) and keeps the pane and the copy a second save is checked against, so that the
    //   second save meets the change and its dialog.
    // - 접수취소: held when the order is listed cancelled, or, gone from the list, read by its id
    //   as cancelled. A read that shows it as it was is no proof: the server may answer the read
    //   before it gets to the cancellation whose answer was lost.
    // - 추가접수: held when an order not listed before it went is listed with its car, day, time
    //   and ends; a list without it does not cover its day or status, and leaves it unknown.
    WritePath saving{WriteId::CustomerSave};
    WritePath cancelling{WriteId::CustomerCancel};
    WritePath reRegistering{WriteId::CustomerFollowUp};

    // Saves the selected order, then fetches the list with it loaded afresh. The order is
    // checked as for "수정" just before it goes out, and not sent when that refuses it (another
    // order selected meanwhile included). The save's outcome stands whatever the fetch comes to;
    // a failed fetch reports itself.
    QCoro::Task<SaveOutcome> saveSelected();
    // "접수취소": the list is fetched first, so that the order is judged as it now stands;
    // refused when that fetch fails, a driver holds the order or another order was selected
    // meanwhile.
    QCoro::Task<ActionOutcome> checkCancellable();
    // A check of "수정" or "접수취소" is under way: a second press is ignored (the checks above
    // answer it as ignored), so that one intent opens one dialog.
    bool isChecking() const { return m_checking(); }
    // Cancels the selected order with the reason, then fetches the list. Nothing is sent when
    // the order it was asked for is no longer the selected one.
    QCoro::Task<ActionOutcome> cancelSelected(QString reason);

    // Where an order stands on the server, read by its id: in what it was asked for, the day and
    // time and the level the server holds.
    struct Whereabouts {
        enum class Kind { Found, Missing, Unread };
        Kind kind = Kind::Unread;
        QString day;
        QString time;
        QString level;
        bool isCancelled() const { return kind == Kind::Found && level == QLatin1String("5"); }
    };
    QCoro::Task<Whereabouts> whereIsOrder(QString regiId);
    // How the page says where the order `name` (as orderName gives it), no longer listed, went.
    static QString whereaboutsText(const QString& name, const Whereabouts& where);
    // An order as the user finds it in the list: "2024-03-01 14:10 34나7890 운행".
    static QString orderName(const QString& day, const QString& time, const QString& carNum);
    // "추가접수": registers the selected order's way back, then fetches the list (not waited for).
    QCoro::Task<ActionOutcome> reRegister();
    // The key each write of the selected order is pressed with: the order.
    QString writeKey() const;

    // The office's phone number as the refusals quote it.
    static QString officePhone();

Q_SIGNALS:
    // A fetch failed; the shown rows stay. `reason` says why, in Korean, for the page.
    void fetchFailed(const QString& reason);
    // Fetch `fetch`, the newest when its answer came, has been shown or has failed.
    void fetchSettled(quint64 fetch);

private:
    void applySearch(const QString& text, OrderReload reload);
    void settle(quint64 fetch, bool shown);
    // How the first fetch after `fetch` to be shown or to fail ended (true: shown).
    QCoro::Task<bool> settledAfter(quint64 fetch);

    // The check of "수정" without the guard against a second press: the save repeats it.
    QCoro::Task<ActionOutcome> editableNow();
    void lookUpUnclearAnswer();
    QCoro::Task<WriteAnswer> sendSave(std::shared_ptr<SaveOutcome> outcome);
    QCoro::Task<WriteAnswer> sendCancellation(QString reason);
    QCoro::Task<WriteAnswer> sendReRegistration();
    // After a list is shown: what it shows of the writes whose answer was lost; a cancelled
    // order the list no longer has is read by its id.
    void readWrites();
    QCoro::Task<void> readUnclearCancellation();

    quint64 m_settledFetch = 0;
    bool m_settledShown = false;
    BusyFlag m_checking{BusyFlag::Holds::Any};
    // Every order id a list has shown: a re-registration notes them as it goes.
    QSet<QString> m_listedIds;
};
