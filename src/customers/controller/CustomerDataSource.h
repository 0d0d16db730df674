#pragma once

#include "customers/model/InfoListForCustomer.h"
#include "platform/GridModel.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>

// The rows of a customer's order grid: one row per shown order over the 22 customer columns
// (the grid shows, orders and sizes them through the list controller's column layout), "번호"
// counting down from the number of orders to 1. Only the "배정현황" cell is coloured: it is drawn
// as a badge in the customer's own words; the rows get no background, and a completed order's
// texts are muted.
class CustomerDataSource : public ListGridModel<InfoListForCustomer> {
    Q_OBJECT
public:
    // One status badge: its label, the badge's background and the label's colour (ARGB).
    struct Badge {
        QString label;
        quint32 background;
        quint32 text;
        bool operator==(const Badge&) const = default;
    };

    explicit CustomerDataSource(QObject* parent = nullptr);

    // The 22 titles in their canonical order, and their default widths.
    static const QStringList& allColumns();
    static const QMap<QString, int>& defaultColumnWidths();

    // The badge of a level text; "기타상황" for any text but "0" to "5".
    static Badge badgeFor(const QString& level);
    // Every badge a level can get, by level, and the one for any other text.
    static const QMap<QString, Badge>& badges();
    static const Badge& otherBadge();
    // A cell's text for an order and a title; "번호" and unknown titles are empty.
    static QString valueForColumn(const InfoListForCustomer& order, const QString& title);

    // The first row whose "접수번호" is the id; none when no row is.
    std::optional<int> findRowByRegiId(int regiId) const;

protected:
    QVariant cell(int row, int column, int role) const override;
};
