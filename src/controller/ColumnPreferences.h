#pragma once

#include "platform/GridColumnLayout.h"

// The columns of a list controller's grid: which are shown, in what order and how wide, kept in
// the preferences under the layout's keys. The list controllers of the desk and of the customer
// side take these operations from here; what a new choice of columns drops (the selection) and
// rebuilds is each controller's own.
class ColumnPreferences {
public:
    GridColumnLayout columnLayout;

    // Moves a shown column and saves; nothing for equal indexes or an index past the shown
    // columns. The grid moves its header sections after the layout, so the rows' cells stay
    // under their titles without being built again.
    void reorderColumns(int from, int to) { columnLayout.move(from, to); }
    // In memory only; savePreferences keeps it.
    void setColumnWidth(const QString& title, double width) { columnLayout.setWidth(title, width); }
    void loadPreferences() { columnLayout.load(); }
    void savePreferences() const { columnLayout.save(); }

protected:
    ColumnPreferences(QList<GridColumn> allColumns, QStringList required, GridPreferenceKeys keys)
        : columnLayout(std::move(allColumns), std::move(required), std::move(keys)) {}
};
