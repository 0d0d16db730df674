#pragma once

#include "platform/GridModel.h"

class GetPriceListController;

// One row of a distance fare table as its grid shows it: the row's id and its cells' texts.
struct FareTableRow {
    QVariant id;
    QStringList cells;
    bool operator==(const FareTableRow&) const = default;
};

// The grid of one distance fare table of the fare page: one row per table row, in table order,
// the table's columns (see GetPriceListController::columnsOf), every column but "Distance"
// editable. An edit goes through GetPriceListController::setCell: a text that is not a whole
// number (a price: not a whole number of won) is refused and the cell keeps its value. The
// model lives as long as the page and follows its table row by row (known by their ids): an
// edit or a reload redraws the rows that changed only.
class GenericDataGridSource : public ListGridModel<FareTableRow> {
    Q_OBJECT
public:
    GenericDataGridSource(GetPriceListController& controller, QString key,
                          QObject* parent = nullptr);

    const QString& key() const { return m_key; }
    // The column name (what an edit names) of a grid column.
    QString columnName(int column) const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void follow();

    GetPriceListController& m_controller;
    QString m_key;
    QStringList m_names;
};
