/*
 * Builds the header controls and the content area of an order list page, and words the message for
 * a failed fetch. The builders keep no state of their own: what the user does goes out through the
 * callbacks, flags and observable text passed in, so these must stay valid while the widgets can
 * still fire. Widgets are created under the given parent, and the grid and pane join the content's
 * widget tree when they are laid out.
 */
#include "orders/view/OrderListParts.h"

#include "controller/DeBouncer.h"
#include "orders/view/DetailPane.h"
#include "orders/view/StatusToggle.h"
#include "view/Dialogs.h"
#include "view/GridView.h"
#include "view/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

QPushButton* toolbarButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

QPushButton* buildColumnsButton(std::function<void()> open, QWidget* parent) {
    QPushButton* columns =
        toolbarButton(QStringLiteral("컬럼선택"), QStringLiteral("chooseColumns"), parent);
    columns->setIcon(Icons::icon(QStringLiteral("columns")));
    // `parent` is also the connection's context, so it must not be null, and `open` is no longer
    // called once `parent` is destroyed.
    QObject::connect(columns, &QPushButton::clicked, parent, std::move(open));
    return columns;
}

// Appends to `toggles` without clearing it, so a second call adds its circles after those of the
// first. Each `flag` is dereferenced unchecked and must not be null.
void addStatusCircles(QHBoxLayout* row, const QList<StatusCircle>& circles,
                      QList<StatusToggle*>& toggles, QWidget* parent) {
    for (const StatusCircle& c : circles) {
        auto* toggle = new StatusToggle(*c.flag, c.label, c.color, parent);
        toggles.append(toggle);
        row->addWidget(toggle);
    }
}

QLineEdit* buildSearchBox(const QString& objectName, Rx<QString>& text, DeBouncer* debouncer,
                          std::function<void(const QString&)> search, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setPlaceholderText(QStringLiteral("검색어를 입력해 주세요."));
    box->setAccessibleName(QStringLiteral("검색어"));
    box->setClearButtonEnabled(true);
    box->setMinimumWidth(180);
    // Set before the signal is connected, so showing the stored text does not start a search.
    box->setText(text());
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, &text, debouncer, search = std::move(search)](const QString& typed) {
                         // The text is stored at once on every keystroke; only the search waits
                         // for the debouncer.
                         text.set(typed);
                         // The delayed call can outlive the box, hence the guarded pointer. It
                         // reads the box when it runs, so it searches for the text as it stands
                         // then, not for `typed`.
                         QPointer<QLineEdit> alive(box);
                         debouncer->run([alive, search] {
                             if (alive)
                                 search(alive->text());
                         });
                     });
    return box;
}

QPushButton* buildFetchButton(const QString& objectName, QWidget* parent) {
    QPushButton* search = toolbarButton(QStringLiteral("검색"), objectName, parent);
    search->setDefault(true);
    // Its colours replace the style's focus frame: the border, in the button's colour until
    // the button has the focus, marks it without moving the text.
    search->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0078D4; color: white; border: 2px solid transparent;"
        " border-radius: 4px; padding: 3px 14px; } QPushButton:hover { background: #106EBE; }"
        " QPushButton:focus { border-color: #1B1B1B; }"
        " QPushButton:pressed { background: #005A9E; }"));
    return search;
}

QStackedWidget* buildListContent(GridView* grid, DetailPane* pane, QWidget* parent) {
    // `row` counts source rows while `selectRow` takes the row as displayed. If source row 7 is
    // displayed at position 2, `viewIndex(7)` leads to `selectRow(2)`. A row without a valid view
    // index, or one already selected, is left alone.
    QObject::connect(grid, &GridView::rowActivated, grid, [grid](int row) {
        const QModelIndex index = grid->viewIndex(row);
        if (index.isValid() && grid->selectedSourceRow() != row)
            grid->selectRow(index.row());
    });
    // Closed, the pane takes its focus with it: the keys go back where the order was chosen.
    QObject::connect(pane, &DetailPane::closeRequested, grid, [grid] {
        if (grid->isVisible())
            grid->setFocus(Qt::OtherFocusReason);
    });
    // The order of the `addWidget` calls fixes the page indexes. The stack starts on the label,
    // the first page added, until the caller switches it.
    auto* content = new QStackedWidget(parent);
    auto* empty = new QLabel(QStringLiteral("No data available"), content);
    empty->setObjectName(QStringLiteral("noData"));
    empty->setAlignment(Qt::AlignCenter);
    content->addWidget(empty);

    auto* body = new QWidget(content);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Only the grid has a stretch factor, so it takes the spare width when the pane is hidden or
    // narrow.
    layout->addWidget(grid, 1);
    layout->addWidget(pane);
    content->addWidget(body);
    return content;
}

QString orderListFailureText(const QString& reason) {
    return QStringLiteral("운행 목록을 불러오지 못했습니다. ") + reason;
}

void showOrderListFailure(QWidget* page, const QString& reason, bool rowsKept) {
    QString text = orderListFailureText(reason);
    if (rowsKept)
        text += QStringLiteral(" 마지막으로 불러온 목록을 보여 드립니다.");
    Dialogs::showInfoBar(page, QStringLiteral("조회 실패"), text, InfoBarSeverity::Error);
}
