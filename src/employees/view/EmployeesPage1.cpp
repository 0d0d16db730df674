/*
 * Lays out toolbar, order grid, detail pane and notification bell over controllers shared through
 * the registry. The user's actions become calls on those controllers, and their change signals
 * lead back to showContent() and followSelection(), which set the widgets. Fetching, saving and
 * opening messages run asynchronously, with failures told in an info bar. A row the user picks
 * passes through openRow() first, so that unsaved edits are asked about before another order
 * opens. The constructor's order matters: the date controller precedes the toolbar, and the grid
 * and pane precede the bell, which takes room from both.
 */
#include "employees/view/EmployeesPage1.h"

#include "controller/DeBouncer.h"
#include "controller/LoginController.h"
#include "controller/SubWindowArgument.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/DeskDetailPane.h"
#include "employees/view/FollowUpOrderDialog.h"
#include "employees/view/NotificationPanel.h"
#include "employees/view/OrderSaveDialogs.h"
#include "employees/view/SendMessageDialog.h"
#include "orders/controller/DatePickerController.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/EditTabParts.h"
#include "orders/view/OrderListParts.h"
#include "orders/view/StatusToggle.h"
#include "platform/MultiWindow.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridDelegate.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"
#include "view/RefreshBox.h"
#include "view/Scheme.h"
#include "view/UnsavedChangesDialog.h"
#include "view/WindowPlacement.h"
#include "view/WriteRun.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The six status toggles: level, label and the colour of ring and dot.
QList<StatusCircle> levelToggles(GetInfoListController& list) {
    // Each entry holds the address of a level in the list controller, so the controller has to
    // outlive the toggles made from it.
    return {
        {&list.regiLevel0, QStringLiteral("접수대기"), QColor::fromRgba(0xFFD2D0CE)},
        {&list.regiLevel1, QStringLiteral("접수요청"), QColor::fromRgba(0xFF65A1FC)},
        {&list.regiLevel2, QStringLiteral("접수승인"), QColor::fromRgba(0xFF62B593)},
        {&list.regiLevel3, QStringLiteral("운행시작"), QColor::fromRgba(0xFFF2A35A)},
        {&list.regiLevel4, QStringLiteral("운행완료"), QColor::fromRgba(0xFF96989C)},
        {&list.regiLevel5, QStringLiteral("접수취소"), Scheme::withOpacity(0xFFEE5865, 0.5)},
    };
}

// The rows' backgrounds and badge texts by status code.
QHash<QString, GridStatusColors> statusColors() {
    // Each pair is the background, then the badge text. Code "5" uses the red of its toggle, at a
    // fifth of full opacity behind the row and in full for the text.
    return {
        {QStringLiteral("0"), {QColor::fromRgba(0xFFF3F2F1), QColor::fromRgba(0xFF1B1A19)}},
        {QStringLiteral("1"), {QColor::fromRgba(0xFFECF3FF), QColor::fromRgba(0xFF65A1FC)}},
        {QStringLiteral("2"), {QColor::fromRgba(0xFFE4F4EF), QColor::fromRgba(0xFF62B593)}},
        {QStringLiteral("3"), {QColor::fromRgba(0xFFFDF2E6), QColor::fromRgba(0xFFF2A35A)}},
        {QStringLiteral("4"), {QColor::fromRgba(0xFFE8E9EA), QColor::fromRgba(0xFF96989C)}},
        {QStringLiteral("5"), {Scheme::withOpacity(0xFFEE5865, 0.2), QColor::fromRgba(0xFFEE5865)}},
    };
}
// Handed to the delegate beside the table above, for a code outside "0" to "5".
const GridStatusColors kOtherStatus{QColor::fromRgba(0xFFF3F2F1), QColor::fromRgba(0xFFB3B0AD)};

// The height is fixed because a VLine frame would otherwise stretch to the full height of its row.
QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(20);
    return line;
}
} // namespace

// The list, tab and editor controllers are held as references and used without checks. The login
// controller is only looked up and may be null, so each use tests both it and its user.
EmployeesPage1::EmployeesPage1(QWidget* parent)
    : QWidget(parent), m_list(*Registry::instance().put<GetInfoListController>()),
      m_tabs(*Registry::instance().put<TabBarController>()),
      m_editor(*Registry::instance().put<UpdateInfoController>()),
      m_login(Registry::instance().find<LoginController>()), m_debouncer(new DeBouncer(500, this)),
      m_dateFlyout(new FlyoutController(this)), m_launchWindow([this](const QByteArray& argument) {
          // The default launcher, which setWindowLauncher() can replace. The screen is worked out
          // at each call, so a new window goes by where the page is then, not where it was when
          // built.
          return MultiWindow::createWindow(argument, WindowPlacement::screenOf(this));
      }) {
    setObjectName(QStringLiteral("EmployeesPage1"));
    // Must be registered before buildToolbar(), which looks it up and dereferences it for the date
    // range.
    Registry::instance().put<DatePickerController>();
    m_messages = Registry::instance().put<SendMessageController>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(buildToolbar());
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    // Sets m_grid, m_pane and m_content, all of which the bell's setup further down relies on. The
    // stretch of 1 gives the content the height the toolbar and divider leave.
    layout->addWidget(buildContent(), 1);

    connect(&m_list, &GetInfoListController::fetchFailed, this,
            [this](const QString& why) { showOrderListFailure(this, why, true); });
    // The fares are on a tab of their own: a pricing started on the edit tab, or by the save of
    // a round trip switched on, is said where the user is.
    connect(&m_editor.route(), &PricedRoute::repriced, this,
            [this](const QString& before, const QString& after) {
                _showInfoBar(QStringLiteral("요금 변경"), EditTabParts::repricedText(before, after),
                             InfoBarSeverity::Warning);
            });

    // A follow-up or save whose answer was lost, shown made by a later read.
    tellSettledWrites(this, m_editor.followingUp);
    tellSettledWrites(this, m_editor.saving);

    // The notifications follow the list's refreshes; the panel lies over everything.
    m_notificationPanel =
        new NotificationPanel(this, m_login && m_login->user() ? m_login->user()->user_id : 0);
    // The bell floats over the content's lower right corner: the pane leaves its corner free of
    // buttons, and while the grid reaches that corner its rows end above the bell and its scroll
    // bars stop short of it, so that it hides no text and their last arrows stay within reach.
    m_notificationPanel->button()->adjustSize();
    // Right only after adjustSize(): a button that was never shown or laid out still has a default
    // size, unrelated to its content.
    const QSize bell = m_notificationPanel->button()->size();
    m_pane->keepCornerFree(bell.width());
    // Two empty widgets owned by the grid. Until they exist m_bellRoom holds null pointers, which
    // showContent() tests for.
    m_bellRoom = {new QWidget(m_grid), new QWidget(m_grid)};
    // Four pixels more than the bell takes: a bell 40 high gets 44 of room.
    m_bellRoom.first->setFixedHeight(bell.height() + 4);
    m_bellRoom.second->setFixedWidth(bell.width() + 4);
    m_grid->addScrollBarWidget(m_bellRoom.first, Qt::AlignBottom);
    m_grid->addScrollBarWidget(m_bellRoom.second, Qt::AlignRight);
    // Run again because the call in buildContent() came before the bell's room existed and skipped
    // that part.
    showContent();
    // Has to be registered by this point, as the pointer is used at once for the connection and
    // then for its removal path.
    auto* notifications = findController<DesktopNotificationController>();
    // The notification controller is the connection's context, so the connection ends when that
    // controller is destroyed.
    connect(&m_list, &GetInfoListController::notificationsDue, notifications,
            [notifications] { notifications->fetchNotifications(); });
    // The unknown failure is tested first because it also counts as failed and would otherwise end
    // as a plain error. A done outcome without a title, or one neither failed nor done, shows
    // nothing.
    const auto tell = [this, notifications](const ActionOutcome& outcome) {
        // An unknown removal stays said until the user closes it or a refresh settles it.
        if (outcome.isFailed() && outcome.unknown)
            showWriteOutcome(this, notifications->removal, outcome);
        else if (outcome.isFailed())
            _showInfoBar(outcome.title, outcome.text, InfoBarSeverity::Error);
        else if (outcome.isDone() && !outcome.title.isEmpty())
            _showInfoBar(outcome.title, outcome.text, InfoBarSeverity::Success);
    };
    connect(m_notificationPanel, &NotificationPanel::told, this, tell);
    // A removal left unknown that a later refresh settled is told as well.
    connect(&notifications->removal, &WritePath::told, this, tell);
}

EmployeesPage1::~EmployeesPage1() = default;

// Builds both rows and fills m_toggles, m_refresh and m_search. It needs neither grid nor pane, so
// it can run before buildContent().
QWidget* EmployeesPage1::buildToolbar() {
    auto* toolbar = new QWidget(this);
    auto* rows = new QVBoxLayout(toolbar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);

    // First row, at the right: the date range of the next fetch.
    DatePickerController& range = *Registry::instance().find<DatePickerController>();
    rows->addLayout(buildDateRangeRow(m_dateFlyout, range.startDate, range.endDate,
                                      QStringLiteral("운행검색 | "), QStringLiteral("desk"),
                                      toolbar));

    // Second row: columns and filters at the left, refresh and actions at the right.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(buildColumnsButton([this] { _showSelectColumnsDialog(); }, toolbar));
    addStatusCircles(row, levelToggles(m_list), m_toggles, toolbar);
    row->addWidget(separator(toolbar));
    auto* incomplete =
        new StatusToggle(m_list.noDepartureOrArriveData, QStringLiteral("정보미기입"),
                         Scheme::withOpacity(0xFFEE5865, 0.5), toolbar);
    incomplete->setObjectName(QStringLiteral("incompleteToggle"));
    // Added by hand so that resizeEvent() shows and hides its label along with those of the status
    // toggles.
    m_toggles.append(incomplete);
    row->addWidget(incomplete);
    row->addStretch();

    // The callback reloads the orders only; fetchNow(), behind the fetch button, also asks for the
    // notifications.
    m_refresh = new RefreshBox(
        m_list.countdown,
        [this] {
            m_list.fetchDataWithSelectedRow(GetInfoListController::kDeskMode, OrderReload::Refresh);
        },
        toolbar);
    row->addWidget(m_refresh);
    row->addWidget(separator(toolbar));

    QPushButton* followUp =
        toolbarButton(QStringLiteral("추가접수"), QStringLiteral("followUpOrder"), toolbar);
    // Each press makes a flyout controller without a parent. addAdditionalInfoDialog() takes it
    // over and deletes it when it refuses to open the dialog.
    connect(followUp, &QPushButton::clicked, this,
            [this] { addAdditionalInfoDialog(new FlyoutController); });
    QPushButton* newWindow =
        toolbarButton(QStringLiteral("새창접수"), QStringLiteral("newWindow"), toolbar);
    connect(newWindow, &QPushButton::clicked, this, [this] {
        // Without a signed-in user the press does nothing, since the new window's argument is made
        // from that user.
        if (m_login && m_login->user())
            createNewWindow(*m_login->user());
    });
    QPushButton* message =
        toolbarButton(QStringLiteral("문자전송"), QStringLiteral("sendMessage"), toolbar);
    connect(message, &QPushButton::clicked, this, &EmployeesPage1::_openMessages);
    row->addWidget(followUp);
    row->addWidget(newWindow);
    row->addWidget(message);

    GetInfoListController* list = &m_list;
    m_search = buildSearchBox(
        QStringLiteral("deskSearch"), m_list.searchTextController, m_debouncer,
        [list](const QString& text) { list->searchGetInfo(text, OrderReload::Refresh); }, toolbar);
    row->addWidget(m_search);
    QPushButton* search = buildFetchButton(QStringLiteral("deskFetch"), toolbar);
    connect(search, &QPushButton::clicked, this, &EmployeesPage1::fetchNow);
    row->addWidget(search);
    rows->addLayout(row);
    return toolbar;
}

// The grid comes first, then the pane, since buildListContent() needs both. The stack it returns
// has the empty view at index 0 and the list at index 1, as showContent() uses them.
QWidget* EmployeesPage1::buildContent() {
    buildDataGrid();
    m_pane = new DeskDetailPane(m_list, m_tabs, this);
    m_content = buildListContent(m_grid, m_pane, this);
    connect(m_pane, &DeskDetailPane::saveRequested, this, &EmployeesPage1::saveSelectedOrder);
    // A second press while the order is on its way would save it twice.
    const auto showSaving = [this] { m_pane->saveButton()->setEnabled(!m_editor.isSaving()); };
    // The signal reports changes only, so showSaving() also runs once by hand for a save already
    // under way when the page is built.
    connect(&m_editor.isSaving, &RxBase::changed, m_pane, showSaving);
    showSaving();

    // What is on show depends on the rows and on the selection together, so a change of either one
    // works it out anew.
    connect(&m_list.filteredInfoList, &RxBase::changed, this, &EmployeesPage1::showContent);
    connect(&m_list.selectedInfo, &RxBase::changed, this, &EmployeesPage1::showContent);
    showContent();
    return m_content;
}

// Binds the grid to the list controller's data source and column layout, so rows, column order and
// widths live there and not in the view.
void EmployeesPage1::buildDataGrid() {
    m_grid = new GridView(&m_list.employeeDataSource(), this);
    m_grid->setObjectName(QStringLiteral("deskGrid"));
    m_grid->setAccessibleName(QStringLiteral("운행 목록"));
    m_grid->enableSorting(GetInfoListController::sortableColumns());
    m_grid->bindLayout(m_list.columnLayout, kMinimumColumnWidth);
    m_grid->setShowGrid(false);
    m_grid->setAlternatingRowColors(false);
    // Fixed sections take the default size set next, so the view never measures the rows' content
    // to find their height.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setFixedHeight(kRowHeight);
    // A stretched last column would not keep the width the user gave it.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The line under each item stands in for the grid lines switched off above.
    m_grid->setStyleSheet(QStringLiteral(
        "QTableView { border: none; } QTableView::item { border-bottom: 1px solid #E1DFDD; }"
        " QHeaderView::section { border: none; background: white; padding: 0 4px; }"));

    GridDelegate* delegate = m_grid->delegate();
    delegate->setStatusColors(statusColors(), kOtherStatus);
    delegate->textColor = Qt::black;
    delegate->textWeight = QFont::Medium;
    delegate->highlightColor = QColor::fromRgba(0xFFA80000);
    delegate->mutedColor = QColor::fromRgba(0xFF96989C);

    // The sortable columns are filtered from their header.
    m_grid->enableFiltering(GetInfoListController::sortableColumns());

    // The two directions of selection: rowSelectedByUser carries the user's choice to openRow(),
    // and selectedIndex carries the controller's choice back to the grid.
    connect(m_grid, &GridView::rowSelectedByUser, this, &EmployeesPage1::openRow);
    connect(&m_list.dataGridController.selectedIndex, &RxBase::changed, this,
            &EmployeesPage1::followSelection);
}

// Opens the row at once when nothing can be lost; otherwise asks, and then opens the chosen order,
// stays, or saves first. The controller's selection does not move until the answer allows it.
void EmployeesPage1::openRow(int row) {
    const GetInfo* chosen = m_list.employeeDataSource().orderAt(row);
    // The editor keeps its id as text, so an order with regi_id 57 is compared as "57". Choosing
    // the open order again raises no question, even with unsaved edits.
    const bool sameOrder = chosen && m_editor.regiId() == QString::number(chosen->regi_id);
    if (!chosen || sameOrder || !m_editor.hasUnsavedEdits()) {
        m_list.selectRow(row);
        return;
    }
    // The open order stays on show while the user decides; the row chosen is found again by
    // its order afterwards, wherever a refresh has moved it meanwhile.
    followSelection();
    // One move of the keys can choose a row more than once (the view selects, then frames its
    // current row): a second question over the first would take the keys the first waits for.
    if (m_rowQuestion)
        return;
    // The id is copied because chosen points into the data source, whose rows a refresh may
    // replace while the question is open.
    const int chosenId = chosen->regi_id;
    // The page can be destroyed while the question is open; self is then null and the answer is
    // dropped.
    const QPointer<EmployeesPage1> self(this);
    // Cancel needs no further step: followSelection() has already put the grid back on the open
    // order.
    m_rowQuestion = askAboutUnsavedChanges(this, [self, chosenId](UnsavedChoice choice) {
        if (!self || choice == UnsavedChoice::Cancel)
            return;
        // Nothing clears the edits here; moving on to the chosen order is the whole step.
        if (choice == UnsavedChoice::Discard) {
            self->m_list.findReturnRow(chosenId);
            return;
        }
        // The chosen order opens only after the save has succeeded. An ignored outcome ends here
        // without a word, with the open order still selected.
        whenDone(self, self->m_editor.updateInfo(false), [self, chosenId](SaveOutcome outcome) {
            if (outcome.isIgnored())
                return;
            // A conflict gets a title and text of its own that point to the pane's button; other
            // failures show what the outcome says.
            if (!outcome.isSaved()) {
                // The edits stay with the open order; [수정] shows a conflict in full.
                const QString text = outcome.isConflict()
                                         ? QStringLiteral("다른 사용자가 이 운행을 바꿨습니다. "
                                                          "[수정]으로 변경사항을 확인해 주세요.")
                                         : outcome.text;
                self->_showInfoBar(outcome.isConflict() ? QStringLiteral("수정실패")
                                                        : outcome.title,
                                   text, InfoBarSeverity::Error);
                return;
            }
            self->_showInfoBar(outcome.title, outcome.text, InfoBarSeverity::Success);
            GetInfoListController* list = &self->m_list;
            // The list is read again before the move, so the rows come from after the save, and
            // the chosen order is then found by id wherever it now stands. The fetch's result is
            // ignored, so the move is tried even when the reload failed.
            whenDone(
                self,
                list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, OrderReload::Keep),
                [list, chosenId](bool) { list->findReturnRow(chosenId); });
        });
    });
}

// Goes from the controller's index to the order and selects by its id instead of by row number. An
// index with no order behind it, as when nothing is selected, clears the grid's selection.
void EmployeesPage1::followSelection() {
    const int row = m_list.dataGridController.selectedIndex();
    const GetInfo* order = m_list.employeeDataSource().orderAt(row);
    if (order)
        m_grid->selectId(order->regi_id);
    else
        m_grid->clearSelectionQuietly();
}

// Chooses between the empty view and the list, shows the pane, then gives the bell its room. With
// no rows left but an order selected, the list view stays and the pane with it; with neither, the
// empty view shows.
void EmployeesPage1::showContent() {
    // An order still selected keeps its pane even when the list no longer shows any row.
    const bool empty = m_list.filteredInfoList.isEmpty() && !m_list.selectedInfo();
    m_content->setCurrentIndex(empty ? 0 : 1);
    m_pane->setVisible(m_list.selectedInfo().has_value());
    // Null during the first call, from buildContent(), when the bell has not been made yet.
    if (m_bellRoom.first) {
        // Judged after the pane's visibility is set above. isVisibleTo(this) holds even while the
        // page itself is not on screen; isVisible() would then be false and would reserve room
        // beside an open pane.
        const bool underBell = !m_pane->isVisibleTo(this);
        m_bellRoom.first->setVisible(underBell);
        m_bellRoom.second->setVisible(underBell);
        // The rows end above the bell, so that it hides no text of them.
        m_grid->setFootRoom(underBell ? m_bellRoom.first->height() : 0);
    }
}

// Asks for the notifications together with the orders, so that one press brings both up to date.
void EmployeesPage1::fetchNow() {
    m_list.requestNotifications();
    m_list.fetchDataWithSelectedRow(GetInfoListController::kDeskMode, OrderReload::Refresh);
}

void EmployeesPage1::_showSelectColumnsDialog() {
    showColumnChooser(m_list, this);
}

// Turns the user into the JSON argument of an office window and starts it. A launcher that reports
// false is told in an error bar, and the caller gets false as well.
bool EmployeesPage1::createNewWindow(const User& user) {
    if (m_launchWindow(SubWindowArgument::forOffice(user).toJson()))
        return true;
    _showInfoBar(QStringLiteral("새창접수"), QStringLiteral("접수 창을 열지 못했습니다."),
                 InfoBarSeverity::Error);
    return false;
}

// Hands the save road two ways to read the list again, one for reload and one for refresh, and
// leaves it to choose between them; the page itself does nothing after the start.
void EmployeesPage1::saveSelectedOrder() {
    GetInfoListController* list = &m_list;
    OrderSaveDesk desk;
    // A coroutine lambda keeps its captures in the closure, not in the coroutine's frame, so the
    // desk has to stay alive until a task started from it has ended. The same goes for refresh
    // below.
    desk.reload = [list]() -> QCoro::Task<void> {
        co_await list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true);
    };
    desk.refresh = [list]() -> QCoro::Task<void> {
        co_await list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode,
                                                OrderReload::Refresh);
    };
    OrderSaveRoad::start(this, m_editor, std::move(desk));
}

// Owns flyout from the moment of the call: it is deleted on refusal and passed on to the dialog
// otherwise, so the caller must not use it afterwards.
void EmployeesPage1::addAdditionalInfoDialog(FlyoutController* flyout) {
    const std::optional<GetInfo>& selected = m_list.selectedInfo();
    // The empty selection is tested first, since the type can only be read from an order that is
    // there.
    if (!selected || selected->regi_type != QStringLiteral("차량탁송")) {
        delete flyout;
        // A press that does nothing says why.
        _showInfoBar(QStringLiteral("추가접수"),
                     selected ? QStringLiteral("추가접수는 차량탁송 운행만 할 수 있습니다.")
                              : QStringLiteral("추가접수할 운행을 먼저 선택해 주세요."),
                     InfoBarSeverity::Warning);
        return;
    }
    GetInfoListController* list = &m_list;
    // The callback lets the dialog have the list read again without knowing the controller behind
    // it.
    auto* dialog = new FollowUpOrderDialog(
        m_editor, flyout,
        [list]() -> QCoro::Task<void> {
            co_await list->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, true);
        },
        this);
    dialog->open();
}

void EmployeesPage1::_showInfoBar(const QString& title, const QString& text,
                                  InfoBarSeverity severity) {
    Dialogs::showInfoBar(this, title, text, severity);
}

void EmployeesPage1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Strictly wider: at 1500 pixels the labels are hidden, at 1501 they show.
    const bool labels = event->size().width() > kLabelWidth;
    // as_const keeps the loop from detaching, and so copying, the list of toggles.
    for (StatusToggle* toggle : std::as_const(m_toggles))
        toggle->setLabelShown(labels);
}

// The dialog is made only after openMessages() has come back without failure. A failure is told in
// an info bar, and an ignored outcome ends quietly.
void EmployeesPage1::_openMessages() {
    SendMessageController* messages = m_messages;
    whenDone(this, messages->openMessages(), [this, messages](const ActionOutcome& outcome) {
        if (outcome.isIgnored())
            return;
        if (outcome.isFailed()) {
            _showInfoBar(outcome.title, outcome.text, InfoBarSeverity::Error);
            return;
        }
        auto* dialog = new SendMessageDialog(*messages, this);
        // Each press that gets this far makes a new dialog. Without this flag the closed ones
        // would pile up as children of the page until it is destroyed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}
