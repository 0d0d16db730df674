#pragma once

#include "orders/view/ColumnChooserDialog.h"
#include "platform/Rx.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class DeBouncer;
class DetailPane;
class GridView;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;
class StatusToggle;

// What the pages that show an order list share: the desk and the customer's list (their header
// line), and with the administrator's overview and deletion pages, how a failed fetch is said.

// A button of a list page's header, named for tests and styles.
QPushButton* toolbarButton(const QString& text, const QString& objectName, QWidget* parent);

// "컬럼선택" with its icon, named "chooseColumns"; a press runs `open`.
QPushButton* buildColumnsButton(std::function<void()> open, QWidget* parent);

// The column chooser over a list controller's `columnLayout`: a choice goes to its
// `setSelectedColumns`, "확인" rebuilds its grid (`refreshDataGrid`).
template <typename List> ColumnChooserDialog* showColumnChooser(List& list, QWidget* parent) {
    List* owner = &list;
    auto* dialog = new ColumnChooserDialog(
        list.columnLayout,
        [owner](const QStringList& chosen) { owner->setSelectedColumns(chosen); },
        [owner] { owner->refreshDataGrid(); }, parent);
    dialog->open();
    return dialog;
}

// A status circle of a list page's header: the level flag a press flips, its label and colour.
struct StatusCircle {
    Rx<bool>* flag;
    QString label;
    QColor color;
};
// One StatusToggle per circle, in order, added to `row` and to `toggles`.
void addStatusCircles(QHBoxLayout* row, const QList<StatusCircle>& circles,
                      QList<StatusToggle*>& toggles, QWidget* parent);

// The search box of a list page: it shows `text` and writes every change there, then runs
// `search` with the box's text once typing pauses (`debouncer`).
QLineEdit* buildSearchBox(const QString& objectName, Rx<QString>& text, DeBouncer* debouncer,
                          std::function<void(const QString&)> search, QWidget* parent);

// "검색" in the list pages' blue, the page's default button.
QPushButton* buildFetchButton(const QString& objectName, QWidget* parent);

// The content of a list page: "No data available" (index 0) or, beside each other, the grid
// and the detail pane (index 1). Both are taken into the content. Enter on the grid's current
// row opens its pane as a click does; the pane's close icon gives the keys back to the grid, on
// the row that was open.
QStackedWidget* buildListContent(GridView* grid, DetailPane* pane, QWidget* parent);

// What a page says when its order list could not be fetched, `reason` being why in Korean
// (FailureMessage): "운행 목록을 불러오지 못했습니다. " and the reason.
QString orderListFailureText(const QString& reason);

// The same as an error bar "조회 실패" on `page`; when the rows of the last fetch stay on screen
// (`rowsKept`), the bar says they are those.
void showOrderListFailure(QWidget* page, const QString& reason, bool rowsKept);
