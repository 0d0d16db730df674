/*
 * Lets orders be fetched, ticked in a grid and deleted after a confirmation. The state lives in
 * the list controller: toggles, search box, ticks and buttons act on it, and its change signals
 * bring the widgets back in line through showState, applyWidths and the toggles' own handlers.
 * Header and stack are built before those signals are connected, because showState uses the delete
 * button, the stack and the check-all box without testing for null. Column widths travel both
 * ways, and whether the grid's header is pressed decides which way counts. A deletion runs through
 * the write helpers, which get the ticked orders' key.
 */
#include "employees/view/AdministratorHiddenMenuPage5.h"

#include "employees/controller/EmployeeDeleteDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/view/AdministratorCommonWidgets.h"
#include "orders/controller/DatePickerController.h"
#include "orders/view/OrderListParts.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/Ask.h"
#include "view/DateSelector.h"
#include "view/FlyoutController.h"
#include "view/GridDelegate.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"
#include "view/WriteRun.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The level toggles: flag and label, in the order the page shows them.
struct DeletionLevel {
    // A pointer to member, so that the table can be constant and name no controller; buildHeader
    // binds it to the page's controller with m_list.*(level.flag).
    Rx<bool> GetInfoListController::*flag;
    const char* label;
};
const DeletionLevel kDeletionLevels[] = {
    {&GetInfoListController::regiLevel0, "운행대기"},
    {&GetInfoListController::regiLevel1, "접수요청"},
    {&GetInfoListController::regiLevel2, "접수승인"},
    {&GetInfoListController::regiLevel3, "운행 중"},
    {&GetInfoListController::regiLevel4, "운행완료"},
    {&GetInfoListController::regiLevel5, "접수취소"},
};

// The rows' backgrounds by status code; the text stays the view's.
QHash<QString, GridStatusColors> deletionRowColors() {
    // The top byte is the alpha, which fromRgba keeps: 0xFFD2D0CE is opaque with red 210, green
    // 208 and blue 206. Without the leading FF the row's colour would be fully transparent.
    const auto row = [](QRgb background) {
        return GridStatusColors{QColor::fromRgba(background), QColor(Qt::black)};
    };
    return {{QStringLiteral("0"), row(0xFFD2D0CE)}, {QStringLiteral("1"), row(0xFF60ABE4)},
            {QStringLiteral("2"), row(0xFF6AAD6A)}, {QStringLiteral("3"), row(0xFFFA9E68)},
            {QStringLiteral("4"), row(0xFF8A8886)}, {QStringLiteral("5"), row(0xFFEE5865)}};
}

// Ties a button to a flag in both directions. The flag is held by reference and must outlive the
// button; the button is the context of both connections, so they end with it.
QPushButton* levelToggle(Rx<bool>& flag, const QString& label, QWidget* parent) {
    auto* toggle = new QPushButton(label, parent);
    toggle->setCheckable(true);
    toggle->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #787878; border-radius: 4px; padding: 5px 12px;"
        " background: white; color: black; }"
        " QPushButton:checked { background: #787878; color: white; }"
        " QPushButton:focus { border-color: #3E8AFB; }"));
    const auto show = [toggle, &flag] {
        // Without the block, showing a flag changed elsewhere would emit toggled and write the
        // flag a second time from inside its own change signal.
        const QSignalBlocker block(toggle);
        toggle->setChecked(flag());
    };
    show();
    QObject::connect(&flag, &RxBase::changed, toggle, show);
    QObject::connect(toggle, &QPushButton::toggled, toggle, [&flag](bool on) { flag.set(on); });
    return toggle;
}
} // namespace

// The grid is deleted after this page's own part has gone; while it goes, its header resizes
// and would call back into a page that no longer is one.
AdministratorHiddenMenuPage5::~AdministratorHiddenMenuPage5() {
    // Disconnecting by receiver drops all that these two objects call on the page: placeCheckAll
    // from both, and the lambda that records column widths. Child widgets are deleted in the base
    // class's destructor, after this body, so this is still in time.
    m_grid->horizontalHeader()->disconnect(this);
    m_grid->horizontalScrollBar()->disconnect(this);
}

AdministratorHiddenMenuPage5::AdministratorHiddenMenuPage5(QWidget* parent)
    : QWidget(parent), m_list(*Registry::instance().put<GetInfoListController>()),
      m_dates(*Registry::instance().put<DatePickerController>()) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage5"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    column->addWidget(buildHeader());
    column->addWidget(buildDataGridAndDetails(), 1);

    // What a later read of the list settles of a deletion told as unknown is said here.
    tellSettledWrites(this, m_list.deleting);
    // One method serves all these signals: showState works out everything anew from the
    // controller, so neither their order nor how many arrive for one action matters.
    connect(&m_list.isLoading, &RxBase::changed, this, &AdministratorHiddenMenuPage5::showState);
    connect(&m_list.filteredInfoListForDelete, &RxBase::changed, this,
            &AdministratorHiddenMenuPage5::showState);
    connect(&m_list.deleteFetchFailure, &RxBase::changed, this,
            &AdministratorHiddenMenuPage5::showState);
    connect(&m_list.checkedRegiIds, &RxBase::changed, this,
            &AdministratorHiddenMenuPage5::showState);
    connect(&m_list.isDeleting, &RxBase::changed, this, &AdministratorHiddenMenuPage5::showState);
    connect(&m_list.allRowsChecked, &RxBase::changed, this,
            &AdministratorHiddenMenuPage5::showState);
    showState();
}

QWidget* AdministratorHiddenMenuPage5::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (const DeletionLevel& level : kDeletionLevels)
        row->addWidget(levelToggle(m_list.*(level.flag), QString::fromUtf8(level.label), header));
    row->addStretch(1);

    m_delete = buildGreyButton(QStringLiteral("삭제"), header);
    m_delete->setObjectName(QStringLiteral("deleteOrders"));
    connect(m_delete, &QPushButton::clicked, this, &AdministratorHiddenMenuPage5::confirmDeletion);
    row->addWidget(m_delete);
    row->addSpacing(10);
    row->addWidget(buildRangeHeading(header));
    QPushButton* start = buildDateSelector(new FlyoutController(header), m_dates.deletionStartDate,
                                           QString(), header, startRole());
    start->setObjectName(QStringLiteral("deletionStartDate"));
    QPushButton* end = buildDateSelector(new FlyoutController(header), m_dates.deletionEndDate,
                                         QString(), header, endRole());
    end->setObjectName(QStringLiteral("deletionEndDate"));
    row->addWidget(start);
    row->addWidget(new QLabel(QStringLiteral("~"), header));
    row->addWidget(end);
    row->addSpacing(10);

    m_search = new QLineEdit(header);
    m_search->setObjectName(QStringLiteral("deletionSearch"));
    m_search->setAccessibleName(QStringLiteral("검색어"));
    m_search->setFixedWidth(150);
    m_search->setPlaceholderText(QStringLiteral("검색어 입력 후 Enter"));
    m_search->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 2px solid #787878; border-radius: 4px; padding: 3px; }"));
    // Enter alone passes the text on; the fetch button further down does not read this box.
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { m_list.searchGetInfoForDelete(m_search->text()); });
    row->addWidget(m_search);
    QPushButton* search = buildGreyButton(QStringLiteral("검색"), header);
    search->setObjectName(QStringLiteral("deletionFetch"));
    connect(search, &QPushButton::clicked, this, &AdministratorHiddenMenuPage5::fetch);
    row->addWidget(search);
    return header;
}

QWidget* AdministratorHiddenMenuPage5::buildDataGridAndDetails() {
    // The pages' order is fixed by the numbers in showState: 0 is the message, 1 the loading ring,
    // 2 the grid.
    m_area = new QStackedWidget(this);
    m_empty = new QLabel(m_area);
    m_empty->setObjectName(QStringLiteral("noData"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_area->addWidget(m_empty);

    auto* ringPage = new QWidget(m_area);
    auto* centre = new QVBoxLayout(ringPage);
    auto* ring = new QProgressBar(ringPage);
    ring->setObjectName(QStringLiteral("deletionLoading"));
    // A range of 0 to 0 makes Qt show a busy bar without a percentage, as the length of a fetch is
    // not known.
    ring->setRange(0, 0);
    ring->setMaximumWidth(200);
    centre->addStretch(1);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    centre->addStretch(1);
    m_area->addWidget(ringPage);

    m_area->addWidget(buildDataGrid());
    return m_area;
}

QWidget* AdministratorHiddenMenuPage5::buildDataGrid() {
    m_grid = new GridView(&m_list.deleteDataSource(), this);
    m_grid->setObjectName(QStringLiteral("deletionGrid"));
    // Ticks, not the view's selection, say which orders are meant. The current index still works
    // without a selection, and the keys in eventFilter depend on it.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The rows take the keys: the arrows move between them and Space ticks the current one (its
    // box ringed), so that a keyboard user never has to tick every row or none.
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->installEventFilter(this);
    // The whole viewport is repainted, so the ring leaves the old row's box as it appears on the
    // new one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, m_grid->viewport(),
            qOverload<>(&QWidget::update));
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->setDefaultSectionSize(40);
    m_grid->delegate()->setStatusColors(deletionRowColors(),
                                        GridStatusColors{QColor::fromRgba(0xFFF3F2F1), Qt::black});
    QHeaderView* header = m_grid->horizontalHeader();
    header->setFixedHeight(40);
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section { font-weight: bold; color: black; background: #F3F2F1;"
        " border: none; border-right: 1px solid #D2D0CE; border-bottom: 1px solid #D2D0CE; }"));
    header->setSectionsMovable(false);
    // A column dragged narrow stops at 1 and never reaches 0, the width that applyWidths takes to
    // mean hidden.
    header->setMinimumSectionSize(1);

    // The check-all box sits in the header of the check column and moves with it.
    m_checkAll = new QCheckBox(header->viewport());
    m_checkAll->setObjectName(QStringLiteral("checkAllRows"));
    m_checkAll->setToolTip(QStringLiteral("전체 선택"));
    // It has to be clicked and not toggled: showState sets this box from the controller, which
    // emits toggled as well. With three rows ticked and one unticked by hand, the box goes off,
    // and a toggled handler would then clear the other two.
    connect(m_checkAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_list.selectAllRows();
        else
            m_list.deselectAllRows();
    });
    // The header's box comes before the rows under it.
    QWidget::setTabOrder(m_checkAll, m_grid);
    connect(header, &QHeaderView::sectionResized, this,
            &AdministratorHiddenMenuPage5::placeCheckAll);
    connect(header, &QHeaderView::geometriesChanged, this,
            &AdministratorHiddenMenuPage5::placeCheckAll);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &AdministratorHiddenMenuPage5::placeCheckAll);

    // The widths are the desk's: a column resized here is resized on the desk too.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Only a resize made with the header pressed is the user's; those made by applyWidths must
        // not be written back. Dragging a column to 120 stores 120, the stored widths change, and
        // applyWidths returns at once because the header is still pressed. The check column is
        // left out, as its width is a constant.
        const QString title = m_list.deleteDataSource().title(logical);
        if (m_grid->header()->isPressed() && title != EmployeeDeleteDataSource::kCheckTitle)
            m_list.setColumnWidth(title, size);
    });
    // Resizing reports each step of a drag, so the preferences are saved once, when it has ended.
    connect(m_grid->header(), &GridHeader::resizeFinished, this,
            [this] { m_list.savePreferences(); });
    connect(&m_list.columnWidths, &RxBase::changed, this,
            &AdministratorHiddenMenuPage5::applyWidths);
    applyWidths();
    return m_grid;
}

// Watches the grid for two things: focus coming in, which only places the current cell and lets
// the event go on to the grid, and Space or Select, which ticks the current row and is used up
// here.
bool AdministratorHiddenMenuPage5::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_grid)
        return QWidget::eventFilter(watched, event);
    QAbstractItemModel* rows = m_grid->model();
    const int tick = m_list.deleteDataSource().columnOf(EmployeeDeleteDataSource::kCheckTitle);
    // The row count is tested because an empty grid has no first row to start on.
    if (event->type() == QEvent::FocusIn && rows->rowCount() > 0) {
        // Reached by Tab, the keys start on a row's box: the first row, or the one they left.
        const QModelIndex current = m_grid->currentIndex();
        m_grid->setCurrentIndex(rows->index(current.isValid() ? current.row() : 0, tick));
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_grid->currentIndex();
        // With a modifier held, or with no current row, the key goes on to the grid as usual.
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) &&
            key->modifiers() == Qt::NoModifier && current.isValid()) {
            // A held key ticks once: its repeats change nothing, yet are still used up by the
            // return below.
            if (!key->isAutoRepeat()) {
                // The arrows may have moved to another column, so the box is looked up in the same
                // row.
                const QModelIndex box = current.siblingAtColumn(tick);
                const bool ticked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                rows->setData(box, int(ticked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
            }
            // Passed on, the key could reach Qt's own handling of checkable cells, which toggles
            // too and would undo the tick just made.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Brings the header in line with the stored widths. Each resize here also fires the two
// sectionResized handlers: one moves the check-all box, the other ignores it because the header is
// not pressed.
void AdministratorHiddenMenuPage5::applyWidths() {
    QHeaderView* header = m_grid->horizontalHeader();
    if (m_grid->header()->isPressed())
        return; // the user is sizing a column; the header has that width already
    const EmployeeDeleteDataSource& rows = m_list.deleteDataSource();
    for (int logical = 0; logical < rows.columnCount(); ++logical) {
        const QString title = rows.title(logical);
        // A title without a stored width reads as 0, so its column is hidden until a width is set.
        const int width = title == EmployeeDeleteDataSource::kCheckTitle
                              ? GetInfoListController::kCheckColumnWidth
                              : int(m_list.columnWidths.get(title, 0));
        // A width of 0 hides the column ("요금" and "접수번호" ride along unseen).
        header->setSectionHidden(logical, width <= 0);
        if (width > 0)
            header->resizeSection(logical, width);
    }
    // Needed even after the loop, since a section that already has its width reports no resize.
    placeCheckAll();
}

// Centres the check-all box in the check column's header. It is a plain child widget there, in no
// layout, so each resize, geometry change or horizontal scroll has to call this again.
void AdministratorHiddenMenuPage5::placeCheckAll() {
    if (!m_checkAll)
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    const int section = m_list.deleteDataSource().columnOf(EmployeeDeleteDataSource::kCheckTitle);
    m_checkAll->adjustSize();
    // With the section at 0 and 40 wide, a box 16 wide lands at 12. Scrolled right by 30, the
    // section starts at -30 and the box at -18, so it slides out of sight with its column.
    const int x = header->sectionViewportPosition(section) +
                  (header->sectionSize(section) - m_checkAll->width()) / 2;
    m_checkAll->move(x, (header->height() - m_checkAll->height()) / 2);
    m_checkAll->show();
}

// Derives the visible page, its message and both controls from the controller alone; it changes
// nothing there, so it may run at any time once the widgets exist.
void AdministratorHiddenMenuPage5::showState() {
    const bool loading = m_list.isLoading();
    const bool empty = m_list.filteredInfoListForDelete.isEmpty();
    const std::optional<Failure>& failure = m_list.deleteFetchFailure();
    // The failure is named only when there are no rows; with rows left the grid stays up and this
    // label is hidden behind it.
    m_empty->setText(empty && failure ? orderListFailureText(FailureMessage::reason(*failure))
                                      : QStringLiteral("조회된 데이터가 없습니다."));
    // Loading comes first: during a fetch the ring covers even rows that are already listed.
    m_area->setCurrentIndex(loading ? 1 : empty ? 0 : 2);
    m_checkAll->setChecked(m_list.allRowsChecked());
    // While one deletion runs a second cannot be started, even with orders still ticked.
    m_delete->setEnabled(!m_list.checkedRegiIds.isEmpty() && !m_list.isDeleting());
}

// Starts a fetch in delete mode and reports only its failure; rows that arrive show through the
// list's change signal.
void AdministratorHiddenMenuPage5::fetch() {
    QPointer<GetInfoListController> list(&m_list);
    whenDone(this, m_list.fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false),
             [this, list](bool fetched) {
                 // Nothing is said if the controller is gone, if no failure was recorded, or if
                 // the user has left the page. The last argument tells whether rows are still
                 // listed, in which case the message in the empty label would not be seen.
                 if (list && !fetched && list->deleteFetchFailure() && isVisible())
                     showOrderListFailure(this, FailureMessage::reason(*list->deleteFetchFailure()),
                                          !list->filteredInfoListForDelete.isEmpty());
             });
}

// Asks before deleting and hands askWrite three callbacks: the key that identifies the ticked
// orders, the deletion itself, and what to do with its outcome.
void AdministratorHiddenMenuPage5::confirmDeletion() {
    AskQuestion question;
    question.name = QStringLiteral("confirmDeletion");
    question.title = QStringLiteral("정말로 삭제하시겠습니까?");
    question.text = QStringLiteral("한번 삭제된 내역은 복구할 수 없습니다.");
    question.wayOut = QStringLiteral("취소");
    question.action = QStringLiteral("삭제");
    question.actionName = QStringLiteral("confirmDelete");
    // A stalled server must not hold the window: the question can be left while the deletion
    // waits, whose outcome is then told on the page.
    question.leavable = true;
    question.opensOnWayOut = true;
    // The first two callbacks capture the controller and not the page, so they need nothing of
    // this widget; the third reports on the page and does.
    GetInfoListController* list = &m_list;
    // The same orders sent before without an answer are asked about first, naming them.
    ModalDialog* dialog = askWrite(
        this, question, this, m_list.deleting, [list] { return list->checkedKey(); },
        [list] { return list->deleteCheckedOrders(); },
        [this](const ActionOutcome& outcome, ModalDialog* dialog) {
            // The dialog can be null here, as the question may be left while the deletion still
            // runs. If it is open it closes first, so that the outcome shows on a page no longer
            // covered.
            if (dialog)
                dialog->closeByButton();
            showWriteOutcome(this, m_list.deleting, outcome);
        });
    dialog->open();
}
