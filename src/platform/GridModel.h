#pragma once

// The grid kit, core half (QtCore only; the view half is view/GridView.h and view/GridDelegate.h).
//
// Contract:
// - A grid has ONE long-lived model for its whole life; it is never replaced by a new model, so a
//   view's header state, selection model and connections stay valid.
// - A new list is taken by key (setRowId): the model tells its views exactly what changed (rows
//   removed, moved, inserted, and dataChanged for the rows whose values changed, nothing for the
//   others; see platform/GridChange.h), never a reset, so views keep their scroll position,
//   selection, current cell, sort and filters. A grid without ids is keyed by row position.
// - Work on the window's thread follows the change, not the list: setRecordsOffThread() (or
//   prepare() and apply() for a caller that does more on the worker) works out the change on the
//   thread pool and only replays it on the model's thread.
// - Columns are named (GridColumn: title, default width, alignment) and fixed for the model's
//   life. A grid that lets the user choose, reorder or resize columns keeps that in a
//   GridColumnLayout and the view hides/moves header sections; the model's columns stay put.
// - Cells are computed when a view asks for them, from the record and the column title; nothing
//   is built for rows that are not shown.
// - The core never names a colour. A row gives its state through the roles below; the view's
//   GridDelegate maps them to its palette.
//
// Example (a controller's list shown by a page):
//
//     auto* model = new ListGridModel<GetInfo>(
//         GridColumn::list(controller.columns.value(), controller.columnWidths.value()), parent);
//     model->setText([&controller](const GetInfo& o, const QString& title) {
//         return controller.getValueForColumn(o, title);
//     });
//     model->setRowId([](const GetInfo& o) { return o.regi_id; }); // the key of the updates
//     model->setRole(GridRole::Status, [](const GetInfo& o, const QString&) {
//         return QVariant(o.regi_level);
//     });
//     model->setRole(GridRole::Badge, [](const GetInfo& o, const QString& title) {
//         return title == u"운행상태" ? QVariant(statusLabel(o.regi_level)) : QVariant();
//     });
//     model->follow(controller.filteredInfoList); // every change: the rows that changed
//     auto* grid = new GridView(model, page);      // view/GridView.h
//
// A list of thousands of rows that arrives from a fetch is better handed over off the window's
// thread: `co_await model->setRecordsOffThread(list)` (guard the caller with a QPointer), or
// `auto work = model->prepare(list)`; `GridChange c = work.run()` on the worker (see
// platform/OffThread.h); `model->apply(work, c)` back on the model's thread (false: the model's
// rows changed meanwhile, prepare again).

#include "platform/GridChange.h"
#include "platform/GridSortOrder.h"
#include "platform/OffThread.h"
#include "platform/Rx.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

// One named column: its title (shown in the header and used to compute the cells), the width
// it starts with, and how its cells and header are aligned.
struct GridColumn {
    QString title;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignCenter;

    // Columns for `titles` in their order, each with its entry of `widths` (or the default).
    static QList<GridColumn> list(const QStringList& titles, const QMap<QString, int>& widths,
                                  Qt::Alignment alignment = Qt::AlignCenter);
    // The titles of `columns`, in their order.
    static QStringList titles(const QList<GridColumn>& columns);
    bool operator==(const GridColumn&) const = default;
};

// What a row or a cell tells the view besides its text. Every role may be absent (invalid).
namespace GridRole {
enum : int {
    RowId = Qt::UserRole + 1, // the row's stable id (same on every column); selection follows it
    Status,                   // a status code (text); the delegate maps it to the row's colours
    Badge,                    // on a cell: the label of a status badge, drawn instead of the text
    Emphasis, // on a cell: GridEmphasis flags, drawn in the view's highlight/strong/muted style
    SortKey,  // on a cell: what sorting compares when the text would sort wrongly (numbers, times)
    EditRule, // on an editable cell: what it takes, in words; told when it refuses a text
};
} // namespace GridRole

namespace GridEmphasis {
enum Flag : int {
    None = 0,
    Highlight = 1, // the view's warning colour (an overdue time, a missing fare)
    Strong = 2,    // bold
    Muted = 4,     // the view's subdued text colour (a finished order)
};
} // namespace GridEmphasis

// The non-template half: columns, header, the roles every grid shares, and the replay of a
// GridChange as row signals. Subclasses provide the rows; most grids use ListGridModel<T> below.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QList<GridColumn> columns, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    QStringList titles() const;
    QString title(int column) const;
    // The column with that title; -1 when none.
    int columnOf(const QString& title) const;

    // The text a cell shows; empty outside the grid.
    QString cellText(int row, int column) const;
    // The row's id (GridRole::RowId); invalid outside the grid or when the grid has no ids.
    QVariant rowId(int row) const;
    // The first row whose id equals `id`; -1 when none does or `id` is invalid.
    int rowOfId(const QVariant& id) const;

    // Counts the changes of the rows applied so far; a change worked out against another count
    // is stale.
    quint64 revision() const { return m_revision; }

    // The sort of the views over this model (GridSortFilterProxy says it): a change worked out
    // off the window's thread carries the new rows in that order where the model can sort them
    // there (ListGridModel::sortCells).
    void setViewSort(const QList<GridSortKey>& keys) { m_viewSort = keys; }
    const QList<GridSortKey>& viewSort() const { return m_viewSort; }
    // A function that sorts the rows as they are now by `keys` on any thread (the model's rows
    // in their sorted order), or none when the model cannot sort off its own thread.
    virtual std::function<QList<int>()> sorterOffThread(const QList<GridSortKey>& keys) const {
        Q_UNUSED(keys);
        return {};
    }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Around the row signals of one change of the list (a view keeps what the user looks at).
    void changeStarting();
    void changeFinished();
    // Right before a layoutAboutToBeChanged that only reorders the rows: row r will be row
    // `placeOf[r]`. What a proxy keeps per row can follow instead of being worked out again.
    void rowsReordering(const QList<int>& placeOf);
    // Before the dataChanged signals of one change: the runs of rows they will name (the
    // rows hold their new values already). A proxy that keeps values per row drops them for all
    // of these at once, since it may compare any row while it handles the first signal.
    void rowsRewritten(const QList<GridChange::Run>& runs);
    // Once the rows of a change are the model's (after rowsRewritten, before the dataChanged
    // signals): the new rows in the order `sortedBy` puts them in when the change carries it
    // (GridChange::sorted), else empty.
    void rowsAdopted(const QList<int>& sorted, const QList<GridSortKey>& sortedBy);

protected:
    // A role of a cell inside the grid: Qt::DisplayRole (the text), Qt::CheckStateRole (a
    // check box cell; the view draws it centred), Qt::AccessibleTextRole (what a screen reader
    // calls a cell whose text does not say it; none: its text), GridRole::RowId and the other
    // GridRole values.
    // The alignment, tool tip and edit text are answered by data().
    virtual QVariant cell(int row, int column, int role) const = 0;

    // Sends `change` as row signals. While the structure changes, rowCount() and the rows are
    // those of the list as it then stands: isReplaying() is true and replayedRow() tells for a
    // row whether it is an old row (>= 0) or the new row ~value. `adopt` then makes the new list
    // the model's, and dataChanged names the changed rows.
    void replay(const GridChange& change, const std::function<void()>& adopt);
    bool isReplaying() const { return m_replaying; }
    int replayedRowCount() const { return int(m_rows.size()); }
    int replayedRow(int row) const { return m_rows[size_t(row)]; }
    // A change that is not a replay (a reset, one row) still counts.
    void countChange() { ++m_revision; }

private:
    // One layout change of the rows being replayed: row r goes to `placeOf[r]`, and every
    // persistent index follows its row.
    void relayoutRows(const QList<int>& placeOf);

    QList<GridColumn> m_columns;
    std::vector<int> m_rows;
    QList<GridSortKey> m_viewSort;
    bool m_replaying = false;
    quint64 m_revision = 0;
};

// A grid over a list of records of type T. Cells are computed on demand by the functions given;
// a role without a function is absent.
template <typename T> class ListGridModel : public GridModel {
public:
    using Text = std::function<QString(const T& record, const QString& title)>;
    using Role = std::function<QVariant(const T& record, const QString& title)>;
    using Same = std::function<bool(const T& a, const T& b)>;
    // Works out a change on any thread: it holds copies of the functions, never the model.
    using Differ = std::function<GridChange(const QList<T>& before, const QList<T>& after)>;
    // What a cell sorts by (its GridRole::SortKey, invalid when none, and its text) for a record
    // at `row` of `rowCount` rows; a pure function, it runs on the lists' thread.
    using SortCells = std::function<std::pair<QVariant, QString>(const T& record, int row,
                                                                 int rowCount, int column)>;
    // Sorts a list by the keys it was made for, on any thread.
    using Sorter = std::function<QList<int>(const QList<T>& records)>;

    explicit ListGridModel(QList<GridColumn> columns, QObject* parent = nullptr)
        : GridModel(std::move(columns), parent) {
        if constexpr (std::equality_comparable<T>)
            m_same = [](const T& a, const T& b) { return a == b; };
        else
            m_same = [](const T&, const T&) { return false; };
        // Without ids a row is known by its place.
        m_differ = [](const QList<T>& before, const QList<T>& after, const Same& same) {
            std::vector<int> partners(size_t(after.size()), -1);
            std::vector<int> changed;
            for (qsizetype row = 0; row < after.size() && row < before.size(); ++row) {
                partners[size_t(row)] = int(row);
                if (!same(before.at(row), after.at(row)))
                    changed.push_back(int(row));
            }
            return GridChange::fromPartners(int(before.size()), partners, changed);
        };
    }

    void setText(Text text) { m_text = std::move(text); }
    void setRole(int role, Role value) { m_roles.insert(role, std::move(value)); }
    // The row's id: its GridRole::RowId and the key by which a new list finds its old row. It
    // must be a pure function of the record (it runs on the pool too): a number, a text or a
    // QVariant of either.
    template <typename Id> void setRowId(Id id) {
        m_id = [id](const T& record) { return QVariant::fromValue(id(record)); };
        m_differ = [id](const QList<T>& before, const QList<T>& after, const Same& same) {
            return GridChange::between(before, after, id, same);
        };
    }
    // When two records with the same id show the same row; `==` by default (every record is
    // changed when T has none). A pure function: it runs on the pool too.
    void setSame(Same same) { m_same = std::move(same); }

    // Shows `list` now and again after each of its changes. Following another list stops
    // following this one.
    void follow(const RxList<T>& list) {
        if (m_followed)
            QObject::disconnect(m_followed, nullptr, this, nullptr);
        m_followed = const_cast<RxList<T>*>(&list);
        QObject::connect(&list, &RxBase::changed, this,
                         [this, l = &list] { setRecords(l->value()); });
        setRecords(list.value());
    }

    // Takes `records` in place of the rows, telling the views what changed (worked out here).
    void setRecords(const QList<T>& records) { replayTo(records, differ()(m_records, records)); }
    // Replaces one row in place; views redraw it and keep their selection.
    void setRecord(int row, const T& record) {
        if (row < 0 || row >= m_records.size())
            return;
        m_records[row] = record;
        countChange();
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    // A change to work out off the model's thread: the rows it starts from, the rows it ends
    // with, and the model's revision it applies to.
    struct Work {
        QList<T> before;
        QList<T> after;
        quint64 revision = 0;
        Differ differ;
        // When the views sort: sorts `after` with the change.
        Sorter sorter;
        QList<GridSortKey> sortedBy;
        GridChange run() const {
            GridChange change = differ(before, after);
            if (sorter) {
                change.sorted = sorter(after);
                change.sortedBy = sortedBy;
            }
            return change;
        }
    };
    Work prepare(QList<T> records) const {
        Work work{m_records, std::move(records), revision(), differ(), {}, {}};
        if (!viewSort().isEmpty())
            if (SortCells cells = sortCells()) {
                work.sorter = sorterOf(std::move(cells), viewSort());
                work.sortedBy = viewSort();
            }
        return work;
    }

    // A sorter by `keys` from the cells' sort values.
    static Sorter sorterOf(SortCells cells, QList<GridSortKey> keys) {
        return [cells = std::move(cells), keys = std::move(keys)](const QList<T>& records) {
            const QCollator collator = GridSortOrder::collator();
            const int count = int(records.size());
            QMap<int, std::vector<GridSortValue>> values;
            for (const GridSortKey& key : keys) {
                if (values.contains(key.column))
                    continue;
                std::vector<GridSortValue>& column = values[key.column];
                column.reserve(size_t(count));
                for (int row = 0; row < count; ++row) {
                    auto [sortKey, shown] = cells(records.at(row), row, count, key.column);
                    column.push_back(GridSortValue::of(sortKey, shown, collator));
                }
            }
            return GridSortOrder::sortedRows(
                count, keys,
                [&values](int row, int column) -> const GridSortValue& {
                    return values.find(column)->at(size_t(row));
                },
                collator);
        };
    }
    std::function<QList<int>()> sorterOffThread(const QList<GridSortKey>& keys) const override {
        SortCells cells = sortCells();
        if (!cells)
            return {};
        return [records = m_records, sorter = sorterOf(std::move(cells), keys)] {
            return sorter(records);
        };
    }
    // Shows `work.after` by `change`; false (and `work` untouched) when the rows changed since
    // prepare().
    bool apply(Work&& work, const GridChange& change) {
        if (work.revision != revision())
            return false;
        work.before = {}; // the old rows are freed with the model's own, off the window's thread
        replayTo(std::move(work.after), change);
        return true;
    }
    // setRecords with the change worked out on the thread pool. False when a later change of the
    // rows overtook it (that change is shown) or the model went away meanwhile.
    QCoro::Task<bool> setRecordsOffThread(QList<T> records) {
        QPointer<GridModel> self(this);
        const quint64 call = ++m_offThreadCalls;
        Work work = prepare(std::move(records));
        for (;;) {
            QCoro::Task<GridChange> running = OffThread::run([work] { return work.run(); });
            const GridChange change = co_await std::move(running);
            if (!self || call != m_offThreadCalls)
                co_return false;
            if (apply(std::move(work), change))
                co_return true;
            work = prepare(std::move(work.after));
        }
    }

    // The function that works out a change for this model, safe to run on any thread.
    Differ differ() const {
        return [d = m_differ, same = m_same](const QList<T>& a, const QList<T>& b) {
            return d(a, b, same);
        };
    }

    const QList<T>& records() const { return m_records; }
    // The record of a row; null outside the grid.
    const T* recordAt(int row) const {
        if (row < 0 || row >= rowCount())
            return nullptr;
        if (!isReplaying())
            return &m_records.at(row);
        const int source = replayedRow(row);
        return source >= 0 ? &m_records.at(source) : &m_next.at(~source);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        return isReplaying() ? replayedRowCount() : int(m_records.size());
    }

protected:
    // What the cells sort by, as a function that may run on the lists' thread (it must give what
    // cell() gives for GridRole::SortKey and Qt::DisplayRole); none: the views sort on the
    // window's thread.
    virtual SortCells sortCells() const { return {}; }

    QVariant cell(int row, int column, int role) const override {
        const T& record = *recordAt(row);
        if (role == Qt::DisplayRole)
            return m_text ? m_text(record, columns().at(column).title) : QString();
        if (role == GridRole::RowId)
            return m_id ? m_id(record) : QVariant();
        const auto it = m_roles.constFind(role);
        return it == m_roles.constEnd() ? QVariant() : (*it)(record, columns().at(column).title);
    }

    // Shows `records` by `change` (worked out from the rows shown now); a large list that goes
    // is freed on the thread pool.
    void replayTo(QList<T> records, const GridChange& change) {
        ++m_offThreadCalls; // whatever was on its way is older than this
        m_next = std::move(records);
        replay(change, [this] {
            QList<T> old = std::exchange(m_records, std::exchange(m_next, {}));
            if (old.size() >= kReleasedOffThread)
                OffThread::release(std::move(old));
        });
    }

private:
    static constexpr qsizetype kReleasedOffThread = 1000;

    QList<T> m_records;
    QList<T> m_next; // the list being taken, while a change is replayed
    Text m_text;
    std::function<QVariant(const T&)> m_id;
    std::function<GridChange(const QList<T>&, const QList<T>&, const Same&)> m_differ;
    Same m_same;
    QMap<int, Role> m_roles;
    QPointer<QObject> m_followed;
    quint64 m_offThreadCalls = 0;
};
