#pragma once

#include "model/GetInfo.h"

#include "platform/GridModel.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

class DeskOrderList;

// The rows of the dispatch desk's order grid: one row per shown order over the 25 desk columns
// (the grid shows, orders and sizes them through the controller's column layout), "번호" counting
// down from the number of orders to 1. Cells are worked out when the grid asks for them, so a
// grid of fifty thousand orders costs only the rows on screen; the elapsed times are measured
// from the moment the rows were last updated. Orders are known by "regi_id": a new list tells the
// grid which orders came, went, moved or changed (a waiting order's elapsed time included).
//
// A row tells its look through the grid kit's roles: the status code, the status badge, and
// emphasis (a request waiting 30 minutes or more, an unpriced order's number for an
// administrator, the muted texts of a finished order). The view maps them to its colours.
class EmployeeDataSource : public ListGridModel<GetInfo> {
    Q_OBJECT
public:
    static constexpr int kStrongElapsedMinutes = 30;

    explicit EmployeeDataSource(DeskOrderList& controller, QObject* parent = nullptr);

    // Shows `orders`, as of now, working out the change here.
    void updateDataGridRows(const QList<GetInfo>& orders);
    // The same in steps, for a caller that works out the change off the window's thread: prepare
    // (here), run() the work (anywhere), then apply (here; false when the rows changed meanwhile).
    struct Update {
        Work work;
        QDateTime builtAt;
        bool administrator = false;
    };
    Update prepareUpdate(QList<GetInfo> orders) const;
    bool applyUpdate(Update&& update, const GridChange& change);

    // The order a row stands for.
    const GetInfo* orderAt(int row) const { return recordAt(row); }
    // The row number "번호" of a row.
    int rowNumber(int row) const { return rowCount() - row; }
    // The first row of an order id, or none.
    std::optional<int> findRowByRegiId(int regiId) const;
    // Rows built for an administrator mark unpriced orders.
    bool isForAdministrator() const { return m_administrator; }

    // One cell of an order for a column title, with elapsed times measured until `now`; "번호"
    // and unknown titles are empty, "운행상태" is the status code.
    static QString valueForColumn(const GetInfo& order, const QString& title, const QDateTime& now);
    static QString statusLabel(const QString& code);
    // "HH:mm" of the time an order has waited since `since` until `now`: whole hours (two
    // digits at least) and minutes; empty when `since` cannot be read. A time in the future
    // counts as no wait.
    static QString elapsedText(const QString& since, const QDateTime& now);
    // The same against `now` in seconds since the epoch, for many orders against one moment.
    static QString elapsedText(const QString& since, qint64 nowSecs);
    // Minutes of an elapsed text, -1 when it is not one.
    static int elapsedMinutes(const QString& text);
    // "MM-dd HH:mm" of a "yyyy-MM-dd HH:mm:ss" time; empty when it cannot be read.
    static QString postDateText(const QString& postDate);

    // What a column shows, from its title.
    enum class Field;

protected:
    QVariant cell(int row, int column, int role) const override;
    SortCells sortCells() const override;

private:
    // A cell's text and sort key for an order at `row` of `rowCount`, elapsed times as of
    // `builtAt`.
    static QString shownText(const GetInfo& order, Field field, int row, int rowCount,
                             const QDateTime& builtAt);
    static QVariant sortKey(const GetInfo& order, Field field, int row, int rowCount,
                            const QDateTime& builtAt);
    SortCells sortCellsAt(const QDateTime& builtAt) const;

    int emphasis(const GetInfo& order, Field field) const;

    // Whether two orders show the same row, the one's elapsed time taken at `before`, the other's
    // at `after`.
    static Same sameRow(const QDateTime& before, const QDateTime& after);

    DeskOrderList& m_controller;
    QList<Field> m_fields;
    QDateTime m_builtAt;
    bool m_administrator = false;
};
