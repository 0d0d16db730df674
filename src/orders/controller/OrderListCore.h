#pragma once

#include "controller/DataGridController.h"
#include "controller/RefreshCountdown.h"
#include "orders/controller/FetchOrder.h"
#include "platform/GridChange.h"
#include "platform/OffThread.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

// What a fetch or a search does to the selected order's editor once it found the order again.
enum class OrderReload : unsigned char {
    Keep,    // the editor keeps what it holds
    Refresh, // the server's copy goes into every field the user has not changed; typed ones stay
    Full,    // the order is loaded afresh (after a save): what was typed goes
};

// What every order list shares, whatever its record and its grid: the last fetch (`all`), the
// rows the search leaves (`shown`), the selected order kept by its id across every refresh and
// search, the grid's selection, the refresh countdown and the order of the fetches. `Rows` is the
// grid's row source (a ListGridModel of `Record` with `findRowByRegiId` and `recordAt`); the
// controller in front of it gives the search, how its rows are rebuilt and how an order is loaded
// into its editor, and keeps its own names for the parts.
//
// A fetched list can be shown at once (`showNow`) or, for lists long enough to hold up the
// window, searched and compared with the shown rows on the lists' thread (`showOffThread`): the
// window's thread then only applies the change, and a search or filter changed meanwhile is
// worked out again before anything is shown.
template <typename Record, typename Rows> class OrderListCore {
public:
    // How a side treats its selection.
    struct Policy {
        // The selected order stays selected (and `selectedMissing` says so) when no row shows it;
        // otherwise it is dropped.
        bool keepSelectionWhenGone = true;
        // A chosen order is loaded into the editor before it counts as selected (the side's
        // pane builds its tabs from the loaded order when the selection changes).
        bool loadBeforeSelecting = false;
        // A full reload tells the pane about the fresh copy even when it equals the held one, so
        // the pane drops what was typed into it.
        bool renotifyOnReload = false;
    };
    // Narrows a list by the applied search term and, when `filterOn`, the side's own filter.
    // Must own everything it reads: `showOffThread` runs it on the lists' thread.
    using Narrow =
        std::function<QList<Record>(const QList<Record>& all, const QString& term, bool filterOn)>;

    OrderListCore(QObject& owner, Rows& rows, RefreshCountdown::Choices choices,
                  std::function<int(const Record&)> idOf, Policy policy)
        : countdown(std::move(choices)), m_owner(&owner), m_rows(rows), m_idOf(std::move(idOf)),
          m_policy(policy) {
        QObject::connect(&selected, &RxBase::changed, &owner,
                         [this] { selectedMissing.set(false); });
    }

    RxList<Record> all;   // the last fetch, in reply order
    RxList<Record> shown; // what the grid shows
    Rx<std::optional<Record>> selected;
    // The selected order is not among the shown rows (only when the policy keeps it selected).
    Rx<bool> selectedMissing{false};
    DataGridController grid;
    RefreshCountdown countdown;
    FetchOrder fetches;
    QString appliedTerm; // the search the shown rows went through

    // What the side gives: its search, how its grid takes a shown list, and how it loads an order
    // into its editor.
    void setNarrow(Narrow narrow) { m_narrow = std::move(narrow); }
    // Whether the side's own filter is on (read on the window's thread).
    void setFilterOn(std::function<bool()> on) { m_filterOn = std::move(on); }
    void setShowRows(std::function<void(const QList<Record>&)> show) {
        m_showRows = std::move(show);
    }
    void setLoad(std::function<void(const Record&)> load) { m_load = std::move(load); }
    // How the editor takes the server's copy of its order without losing what was typed.
    void setRefresh(std::function<void(const Record&)> refresh) { m_refresh = std::move(refresh); }

    QList<Record> narrowed(const QList<Record>& list, const QString& term) const {
        return m_narrow ? m_narrow(list, term, filterOn()) : list;
    }
    bool filterOn() const { return m_filterOn && m_filterOn(); }

    // Shows `all` through the applied search and selects the selected order again.
    void showNow(OrderReload reload) {
        shown.set(narrowed(all.value(), appliedTerm));
        showRows();
        reselect(reload);
    }
    // A reload asked of a fetch that a newer one overtakes is done by the fetch that is shown:
    // after a save the editor must take the saved order, or its next save meets its own change.
    // `holdReload` when a fetch starts or is overtaken; `takeReload` gives the reload to do with
    // a fetch that is shown.
    void holdReload(OrderReload reload) { m_pendingReload = std::max(m_pendingReload, reload); }
    OrderReload takeReload(OrderReload reload) {
        const OrderReload now = std::max(m_pendingReload, reload);
        m_pendingReload = OrderReload::Keep;
        return now;
    }

    // Builds the grid's rows again over `shown`.
    void showRows() {
        if (m_showRows)
            m_showRows(shown.value());
    }

    // Shows `orders` as fetch `fetch`: the search, the grid's change and the selected order's
    // row are worked out on the lists' thread, the window's thread only applies the change. False
    // when a newer fetch overtook it (or the owner went away); `overtaken` then runs.
    QCoro::Task<bool> showOffThread(QList<Record> orders, OrderReload reload, quint64 fetch,
                                    std::function<void()> overtaken) {
        QPointer<QObject> owner(m_owner);
        {
            // The last of the old list goes on the pool (taken out first, so that the pool
            // cannot drop its copy before this one).
            QList<Record> old = all.value();
            // Compared with the shown rows on the lists' thread below, not here.
            all.assign(orders);
            OffThread::release(std::move(old));
        }
        for (;;) {
            // A search or a filter applied meanwhile has its say on the next round.
            const QString term = appliedTerm;
            const bool filtered = filterOn();
            const int selectedId = selected() ? m_idOf(*selected()) : -1;
            QCoro::Task<Worked> working =
                OffThread::run([orders, term, filtered, selectedId, narrow = m_narrow,
                                idOf = m_idOf, update = m_rows.prepareUpdate({})]() mutable {
                    Worked out;
                    out.orders = narrow ? narrow(orders, term, filtered) : orders;
                    update.work.after = out.orders;
                    out.change = update.work.run();
                    update.work.before = {};
                    out.update = std::move(update);
                    for (qsizetype row = 0; row < out.orders.size(); ++row)
                        if (idOf(out.orders.at(row)) == selectedId) {
                            out.selectedRow = int(row);
                            break;
                        }
                    return out;
                });
            Worked worked = co_await std::move(working);
            if (!owner)
                co_return false;
            if (!fetches.isNewest(fetch)) {
                if (overtaken)
                    overtaken();
                co_return false;
            }
            if (term != appliedTerm || filtered != filterOn() ||
                !m_rows.applyUpdate(std::move(worked.update), worked.change))
                continue;
            QList<Record> oldShown = shown.value();
            shown.assign(worked.orders);
            OffThread::release(std::move(oldShown));
            const bool sameSelection = selected() && m_idOf(*selected()) == selectedId;
            reselect(reload, sameSelection ? std::optional<int>(worked.selectedRow) : std::nullopt);
            co_return true;
        }
    }

    // Selects the selected order again (at `knownRow` when the caller found it already, -1:
    // gone) and tells the grid even when the row is the same: it selects the order unless it
    // holds it already, and never scrolls for it then. The fresh copy of the order goes into the
    // editor as `reload` says; the pane hears of it only when the server's copy changed, so that
    // it is not rebuilt under the user every few seconds.
    void reselect(OrderReload reload, std::optional<int> knownRow = std::nullopt) {
        const std::optional<Record> held = selected();
        // -1: no order selected, or its row is gone. (A plain int: GCC's optimiser takes an
        // optional row for one that may be read unset.)
        int row = -1;
        if (held) {
            row = std::max(-1, knownRow ? *knownRow
                                        : m_rows.findRowByRegiId(m_idOf(*held)).value_or(-1));
            if (m_policy.keepSelectionWhenGone)
                selectedMissing.set(row < 0);
            else if (row < 0)
                selected.set(std::nullopt);
        }
        pointGridAt(row);
        if (row < 0 || reload == OrderReload::Keep)
            return;
        const Record fresh = *m_rows.recordAt(row);
        if (reload == OrderReload::Refresh) {
            if (m_refresh)
                m_refresh(fresh);
            selected.set(fresh);
            return;
        }
        if (m_policy.loadBeforeSelecting)
            load(fresh);
        if (m_policy.renotifyOnReload && selected() == fresh)
            selected.refresh();
        else
            selected.set(fresh);
        if (!m_policy.loadBeforeSelecting)
            load(fresh);
    }

    // The order behind a grid row, or none.
    std::optional<Record> recordAt(int row) const {
        if (const Record* record = m_rows.recordAt(row))
            return *record;
        return std::nullopt;
    }
    // The user selected a row (-1: none): that order is selected and loaded into the editor.
    void selectRow(int row) {
        const std::optional<Record> order = recordAt(row);
        if (order && m_policy.loadBeforeSelecting)
            load(*order);
        grid.selectedIndex.set(order ? row : -1);
        selected.set(order);
        if (order && !m_policy.loadBeforeSelecting)
            load(*order);
    }
    // Nothing selected; the editor keeps what it holds.
    void closeSelection() {
        selected.set(std::nullopt);
        grid.selectedIndex.set(-1);
    }
    // Selects the row of an order id; nothing when no row has it.
    void findReturnRow(int regiId) {
        if (const std::optional<int> row = m_rows.findRowByRegiId(regiId))
            selectRow(*row);
    }
    // The grid's selection to `row` (-1: none), told again even when it holds that row.
    void pointGridAt(int row) {
        grid.selectedIndex.set(row);
        grid.selectedIndex.refresh();
    }

private:
    struct Worked {
        QList<Record> orders;
        typename Rows::Update update;
        GridChange change;
        int selectedRow = -1;
    };

    void load(const Record& order) {
        if (m_load)
            m_load(order);
    }

    QObject* m_owner;
    Rows& m_rows;
    std::function<int(const Record&)> m_idOf;
    Policy m_policy;
    Narrow m_narrow;
    std::function<bool()> m_filterOn;
    std::function<void(const QList<Record>&)> m_showRows;
    std::function<void(const Record&)> m_load;
    std::function<void(const Record&)> m_refresh;
    OrderReload m_pendingReload = OrderReload::Keep;
};
