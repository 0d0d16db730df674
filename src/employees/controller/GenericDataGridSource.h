#pragma once

#include "platform/GridModel.h"

class GetPriceListController;

// The grid of one distance fare table of the fare page: one row per table row, in table order,
// the table's columns (see GetPriceListController::columnsOf), every column but "Distance"
// editable. An edit goes through GetPriceListController::setCell: a text that is not a whole
// number (a price: not a whole number of won) is refused and the cell keeps its value. The
// model lives as long as the page and follows its table.
class GenericDataGridSource : public GridModel {
    Q_OBJECT
public:
    GenericDataGridSource(GetPriceListController& controller, QString key,
                          QObject* parent = nullptr);

    const QString& key() const { return m_key; }
    // The column name (what an edit names) of a grid column.
    QString columnName(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

protected:
    QVariant cell(int row, int column, int role) const override;

private:
    void follow();

    GetPriceListController& m_controller;
    QString m_key;
    QStringList m_names;
    int m_rows = 0;
    // The row this model is editing: its table's change is that row's, not a new table.
    int m_editingRow = -1;
};
