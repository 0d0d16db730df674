#pragma once

#include "model/GetInfo.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

class GetInfoListController;

// The rows of the dispatch desk's order grid: one row per shown order, one cell per shown column,
// "번호" counting down from the number of orders to 1. Cells are worked out when the grid asks
// for them, so a grid of fifty thousand orders costs only the rows on screen; the elapsed times
// are measured from the moment the rows were built.
//
// The look of a row is given as data, not colours: the status code of the order, and which
// texts are highlighted. The view maps them to its colours and badges.
class EmployeeDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        StatusRole = Qt::UserRole + 1, // the order's status code, "0" to "5" or anything else
        HighlightRole,                 // Highlight of the cell
        SortRole,                      // a value that sorts the column as its meaning says
        ColumnTitleRole,               // the column's title
    };
    enum class Highlight { None, Marked, Strong };
    Q_ENUM(Highlight)
    // What a column shows, from its title.
    enum class Field;

    static constexpr int kStrongElapsedMinutes = 30;

    explicit EmployeeDataSource(GetInfoListController& controller, QObject* parent = nullptr);

    // Builds the rows over `orders` with the controller's shown columns, as of now.
    void updateDataGridRows(const QList<GetInfo>& orders);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QStringList& columns() const { return m_columns; }
    int columnOf(const QString& title) const { return int(m_columns.indexOf(title)); }
    // The text of one cell as the grid shows it ("운행상태": the status label).
    QString cellText(int row, int column) const;
    // The order a row stands for (rows follow the list they were built from).
    const GetInfo* orderAt(int row) const;
    // The row number "번호" of a row.
    int rowNumber(int row) const { return int(m_orders.size()) - row; }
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
    // Minutes of an elapsed text, -1 when it is not one.
    static int elapsedMinutes(const QString& text);
    // "MM-dd HH:mm" of a "yyyy-MM-dd HH:mm:ss" time; empty when it cannot be read.
    static QString postDateText(const QString& postDate);

private:
    QVariant highlight(const GetInfo& order, Field field) const;

    GetInfoListController& m_controller;
    QList<GetInfo> m_orders;
    QStringList m_columns;
    QList<Field> m_fields;
    QDateTime m_builtAt;
    bool m_administrator = false;
};
