#pragma once

// The grid kit, view half: a read-only QTableView over one long-lived GridModel
// (platform/GridModel.h), with the kit's delegate (view/GridDelegate.h), optional sorting and
// filtering (platform/GridSortFilterProxy.h) and an optional column layout kept in the
// preferences (platform/GridColumnLayout.h).
//
// Contract:
// - Whole rows, one at a time; no editing; no row header; text on one line. Columns start at
//   their GridColumn width and keep a width the user gives them across resets of the model.
// - The model stays the grid's for the grid's life (parent it to the grid or to the page that
//   holds the grid); the grid never takes another (setModel is the kit's own business).
// - A change of the rows (platform/GridModel.h) keeps the selection, the current cell, the sort,
//   the filters and the row at the top of the view; a grid scrolled to the top stays there. Only
//   the user and selectId() of another row scroll.
// - Selection by id: across a reset of the model the row with the same GridRole::RowId is
//   selected again (none when it is gone). rowSelectedByUser() is emitted only for selections
//   the user (or code calling selectRow()/a click) makes; never for what a reset, a sort, a
//   filter or selectId()/clearSelectionQuietly() do.
// - Rows are given to signals and taken by methods as MODEL rows (GridModel rows): a sorted or
//   filtered view maps them itself.
// - bindLayout(): the header shows the layout's `shown` titles in its order with its widths
//   (never narrower than the minimum; a width of 0 hides the column), follows every change of
//   the layout, and writes back: a dragged column through GridColumnLayout::move (which saves),
//   a resize through setWidth while the edge is dragged and save() when it is released.
// - enableSorting(): a tap on the header of a sortable title sorts by it, the next tap reverses
//   it; Ctrl+tap adds the column as a further key (or reverses it when it is one); the header
//   numbers the keys when there are several; other headers do nothing. enableFiltering(): the
//   header's filter icon opens the column's filter pop-up (showColumnFilter); filters can also be
//   set on proxy() directly.
//
// Example:
//     auto* model = new ListGridModel<CombinedInfo>(GridColumn::list(titles, widths), this);
//     model->setText(...);                       // see platform/GridModel.h
//     model->setRowId(...);
//     model->follow(controller.callLogs);
//     auto* grid = new GridView(model, this);
//     connect(grid, &GridView::rowSelectedByUser, this, [this](int row) { open(row); });
//     connect(grid, &GridView::rowActivated, this, [this](int row) { pick(row); });

#include "platform/GridSortFilterProxy.h"
#include "view/GridHeader.h"

#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class GridColumnLayout;
class GridDelegate;
class GridModel;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(GridModel* model, QWidget* parent = nullptr);

    GridModel* gridModel() const { return m_model; }
    GridDelegate* delegate() const { return m_delegate; }
    GridHeader* header() const { return m_header; }
    // Null until enableSorting().
    GridSortFilterProxy* proxy() const { return m_proxy; }

    void enableSorting(const QStringList& sortableTitles);
    // The header of each of these titles gets a filter icon that opens the column's value list.
    void enableFiltering(const QStringList& filterableTitles);
    // Opens the filter pop-up of a column at `at` (global, view/GridFilterPopup.h): every
    // distinct text of the column, each ticked while it is shown (all ticked lifts that filter),
    // and the column's conditions; a change applies at once.
    void showColumnFilter(int column, const QPoint& at);
    void bindLayout(GridColumnLayout& layout, int minimumWidth = 0);

    // The model row of a view index; -1 for an invalid index.
    int sourceRow(const QModelIndex& index) const;
    // The view index of a model row (invalid when the row is filtered out).
    QModelIndex viewIndex(int sourceRow, int column = 0) const;
    int selectedSourceRow() const;
    QVariant selectedId() const;
    // Selects the row with that id (scrolling it into view unless it is selected already), or
    // clears the selection when no row has it; false then. Never emits rowSelectedByUser().
    bool selectId(const QVariant& id);
    void clearSelectionQuietly();

    void setModel(QAbstractItemModel* model) override;

    // Keeps a band of `height` px free under the rows, above the sideways scroll bar: what floats
    // over the grid's foot (the desk's bell) then lies over no row, the last rows scrolling clear
    // of it.
    void setFootRoom(int height);
    int footRoom() const { return m_footRoom; }
    // The same for the information bars laid over the grid's foot (InfoBarLayer): the rows end
    // `height` px above the foot of their room, the larger of this band and the foot room kept.
    void setBarRoom(int height);
    int barRoom() const { return m_barRoom; }
    // Where the rows are drawn when no band is kept under them, in the grid's coordinates.
    QRect rowsRoom() const;

protected:
    void updateGeometries() override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void keyPressEvent(QKeyEvent* event) override;

Q_SIGNALS:
    // The user selected the model row `sourceRow`, or removed the selection (-1).
    void rowSelectedByUser(int sourceRow);
    // A double tap on the model row `sourceRow`, or Enter on it as the current row.
    void rowActivated(int sourceRow);

private:
    GridSortFilterProxy* ensureProxy();
    // Keeps the row at the top through each change announced by `rows` (the model, or the
    // proxy once there is one).
    template <typename Rows> void followChanges(Rows* rows);
    // `keys` with `column` added at the end, or turned round when it is in them already.
    static QList<GridSortKey> withKey(QList<GridSortKey> keys, int column);
    void showSortKeys();
    void applyColumns();
    void applyLayout();
    void userMovedSection(int logical);
    void userResizedSection(int logical, int newSize);
    void restoreSelection();
    void selectQuietly(const QModelIndex& index);
    void keepAnchor();

    GridModel* m_model;
    GridDelegate* m_delegate;
    GridHeader* m_header;
    GridSortFilterProxy* m_proxy = nullptr;
    GridColumnLayout* m_layout = nullptr;
    int m_minimumWidth = 0;
    int m_footRoom = 0;
    int m_barRoom = 0;
    // Above zero while the model (a reset, a sort, a filter) or this class changes the
    // selection, which the user handler must not see.
    int m_quiet = 0;
    bool m_applying = false;
    QVariant m_keptId;
    QPersistentModelIndex m_anchor; // the row at the top while the rows change
    int m_anchorOffset = 0;
    QList<QMetaObject::Connection> m_modelConnections;
    QList<QMetaObject::Connection> m_changeConnections;
};
