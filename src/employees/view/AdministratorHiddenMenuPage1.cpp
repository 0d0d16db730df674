/*
 * Shows a tree of companies and branches beside editable fare tables, with buttons to save tables
 * and exchange them as CSV files. One controller feeds the tree and the other the tables; the
 * page's handlers call the controllers, whose change signals then update the widgets. A picked
 * branch goes through switchFareSet, which loads it at once, holds it while a save runs, or first
 * asks about unsaved changes. Saves go through pressWrite with the fare controller's write path,
 * and report shows what came of them.
 */
#include "employees/view/AdministratorHiddenMenuPage1.h"

#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/GenericDataGridSource.h"
#include "employees/controller/GetPriceListController.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/FileDialogs.h"
#include "view/FileExplorer.h"
#include "view/GridView.h"
#include "view/ItemKeys.h"
#include "view/OutcomeBar.h"
#include "view/UnsavedChangesDialog.h"
#include "view/WriteRun.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {
constexpr int kBranchIdRole = Qt::UserRole + 1;
constexpr int kBranchTypeRole = Qt::UserRole + 2;
// True on branch items and unset on company items, where the empty QVariant reads as false; the
// handlers tell the two kinds apart by this.
constexpr int kFareTreeBranchRole = Qt::UserRole + 3;

// `own` false marks a table that shows the base fares: "차량탁송" becomes "차량탁송(기본요금)".
QString titleText(const QString& service, bool own) {
    return own ? service : service + QStringLiteral("(기본요금)");
}

// What a screen reader calls a table and its buttons: the service its column stands under.
QString tableName(const QString& key) {
    using C = GetPriceListController;
    // The last arm takes the day driver key and also any key not named before it, so a new table
    // needs an arm of its own.
    const QString service = key == C::kDelivery           ? QStringLiteral("차량탁송")
                            : key == C::kDesignatedDriver ? QStringLiteral("대리운전")
                            : key == C::kCarrierDelivery  ? QStringLiteral("셀프카")
                            : key == C::kChauffeurTime    ? QStringLiteral("일일기사 시간별")
                                                          : QStringLiteral("일일기사");
    return service + QStringLiteral(" 요금표");
}

QLabel* columnTitle() {
    auto* title = new QLabel;
    QFont font = title->font();
    font.setPointSizeF(15);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    return title;
}
} // namespace

// The panels are built before the signals are connected, because the slots use the tree, titles
// and marks without null checks. The four calls at the end bring the widgets in line with what the
// controllers already hold, since a connection reports only later changes.
AdministratorHiddenMenuPage1::AdministratorHiddenMenuPage1(QWidget* parent)
    : QWidget(parent), m_companies(Registry::instance().put<CompanyInfoController>()),
      m_fares(Registry::instance().put<GetPriceListController>(
          std::make_unique<GetPriceListController>(), true)) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage1"));
    // The pickers and the file viewer are function members, so they can be replaced; their users
    // check for an empty one before the call.
    pickFolder = [this] {
        return FileDialogs::pickFolder(this, QStringLiteral("요금표를 저장할 폴더"));
    };
    pickFile = [this] {
        return FileDialogs::pickFile(this, QStringLiteral("올릴 요금표 파일"),
                                     QStringLiteral("CSV (*.csv)"));
    };
    showFile = showFileInExplorer;

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 16, 16, 16);
    m_treePanel = _buildTreePanel();
    // Starting shares only: showTitles sets both factors again before the constructor ends.
    m_row->addWidget(m_treePanel, 1);
    m_row->addWidget(_buildFarePanel(), 4);

    connect(&m_companies->customers, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::rebuildTree);
    // rebuildTree returns early while the directory loads, so the end of loading has to call it
    // again to show the companies that came in meanwhile.
    connect(&m_companies->isLoading, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::rebuildTree);
    // The tree keeps the branches it shows when the directory fails to load; the bar says so.
    connect(m_companies, &CompanyInfoController::loadFailed, this, [this](const QString& why) {
        Dialogs::showInfoBar(this, QStringLiteral("불러오기 실패"), why, InfoBarSeverity::Error);
    });
    connect(&m_companies->expandedNodes, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::applyExpansion);
    // What a later load of the branch shows of a save told as unknown is said here.
    tellSettledWrites(this, m_fares->saving);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (RxBase* flag : {static_cast<RxBase*>(&m_fares->hasOwnDelivery),
                         static_cast<RxBase*>(&m_fares->hasOwnDesignatedDriver),
                         static_cast<RxBase*>(&m_fares->hasOwnChauffeur),
                         static_cast<RxBase*>(&m_fares->hasOwnCarrierDelivery),
                         static_cast<RxBase*>(&m_fares->selectedBranchType)})
        connect(flag, &RxBase::changed, this, &AdministratorHiddenMenuPage1::showTitles);
    connect(&m_fares->isLoading, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::showLoading);
    // Queued: a save clears the flag before it marks its table saved and starts its reload.
    connect(&m_fares->isLoading, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::takeWaitingPick, Qt::QueuedConnection);
    connect(&m_fares->selectedBranchId, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::markSelectedBranch);
    connect(&m_fares->unsavedTables, &RxBase::changed, this,
            &AdministratorHiddenMenuPage1::showUnsaved);
    rebuildTree();
    showTitles();
    showLoading();
    showUnsaved();
}

// Sets every mark both ways, so a table that has left the controller's list loses its mark in the
// same pass.
void AdministratorHiddenMenuPage1::showUnsaved() {
    const QStringList unsaved = m_fares->unsavedTables();
    for (auto it = m_unsavedMarks.cbegin(); it != m_unsavedMarks.cend(); ++it)
        it.value()->setVisible(unsaved.contains(it.key()));
}

// Null for a key under which no table was built.
GridView* AdministratorHiddenMenuPage1::grid(const QString& key) const {
    return m_grids.value(key);
}

QWidget* AdministratorHiddenMenuPage1::_buildTreePanel() {
    auto* panel = new QWidget;
    panel->setMinimumWidth(180);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    // The button and the tree sit in an inner widget, so rebuildTree can hide both during a load
    // while the panel keeps its place in the row.
    m_treeContent = new QWidget;
    auto* column = new QVBoxLayout(m_treeContent);
    column->setContentsMargins(0, 0, 0, 0);
    auto* base = new QPushButton(QStringLiteral("기본요금 수정"));
    base->setObjectName(QStringLiteral("baseFares"));
    column->addWidget(base);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("branchTree"));
    m_tree->setAccessibleName(QStringLiteral("업체와 지점"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A company opens by one click on its name; a double click must not open it a second time.
    m_tree->setExpandsOnDoubleClick(false);
    column->addWidget(m_tree, 1);
    stack->addWidget(m_treeContent);

    connect(base, &QPushButton::clicked, this, [this] {
        // The load is handed over as a function, not as a running task: nothing is requested until
        // switchFareSet has dealt with unsaved changes.
        GetPriceListController* fares = m_fares;
        switchFareSet([fares] { return fares->selectBaseFares(); });
    });
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { treeItemClicked(item); });
    // Enter or Space on the item the arrows came to does what a click on it does.
    ItemKeys::onEnter(m_tree, [this](const QModelIndex&) {
        if (QTreeWidgetItem* item = m_tree->currentItem())
            treeItemClicked(item);
    });
    // The arrow of a company opens and closes it like a click on its name.
    auto follow = [this](QTreeWidgetItem* item, bool expanded) {
        // Expansion signals caused by the page's own updates are skipped, and so are branch items,
        // which have no stored state.
        if (m_rebuildingTree || item->data(0, kFareTreeBranchRole).toBool())
            return;
        // The controller's call flips the state rather than setting it, so it is made only when
        // the two differ. An arrow that opens a company stored as closed compares false with true
        // and toggles; equal values are left alone, or the store would turn against the tree.
        if (m_companies->expandedNodes.get(item->text(0), false) != expanded)
            m_companies->toggleNodeExpansion(item->text(0));
    };
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [follow](QTreeWidgetItem* item) { follow(item, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [follow](QTreeWidgetItem* item) { follow(item, false); });
    return panel;
}

// Replaces all items once the directory is no longer loading. New items carry neither expansion
// nor selection, so both are put back at the end from the controllers; pointers to the old items
// are invalid after the clear.
void AdministratorHiddenMenuPage1::rebuildTree() {
    m_treeContent->setVisible(!m_companies->isLoading());
    if (m_companies->isLoading())
        return;
    m_rebuildingTree = true;
    m_tree->clear();
    for (const GetPriceListController::TreeCompany& company :
         GetPriceListController::branchTree(m_companies->customers.value())) {
        auto* node = new QTreeWidgetItem(m_tree, {company.name});
        for (const GetPriceListController::TreeBranch& branch : company.branches) {
            auto* leaf = new QTreeWidgetItem(node, {branch.name});
            leaf->setData(0, kFareTreeBranchRole, true);
            leaf->setData(0, kBranchIdRole, branch.branchId);
            leaf->setData(0, kBranchTypeRole, branch.type);
        }
    }
    m_rebuildingTree = false;
    applyExpansion();
    markSelectedBranch();
}

// Copies the stored expansion into the tree. setExpanded emits the same signals as a click on the
// arrow, so the flag keeps them from being written back as the user's action. The state is looked
// up by company name, so companies with equal names open and close together.
void AdministratorHiddenMenuPage1::applyExpansion() {
    m_rebuildingTree = true;
    for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* company = m_tree->topLevelItem(c);
        company->setExpanded(m_companies->expandedNodes.get(company->text(0), false));
    }
    m_rebuildingTree = false;
}

// Makes the highlight follow the controller's branch rather than the last click. Called after a
// load, a cancelled question or a failed save, it moves the highlight back when the clicked branch
// was not taken.
void AdministratorHiddenMenuPage1::markSelectedBranch() {
    // The tree's signals stay blocked until the function returns, so restoring the highlight sets
    // off no handler.
    const QSignalBlocker quiet(m_tree);
    m_tree->clearSelection();
    // With 0 no item is marked. The check also matters because toInt() gives 0 for an id that
    // cannot be converted, which would otherwise match.
    const int selected = m_fares->selectedBranchId();
    for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* company = m_tree->topLevelItem(c);
        for (int b = 0; b < company->childCount(); ++b)
            if (selected != 0 && company->child(b)->data(0, kBranchIdRole).toInt() == selected)
                company->child(b)->setSelected(true);
    }
}

void AdministratorHiddenMenuPage1::treeItemClicked(QTreeWidgetItem* item) {
    if (!item->data(0, kFareTreeBranchRole).toBool()) {
        // Only the stored state changes here; its change signal runs applyExpansion, which opens
        // or closes the item.
        m_companies->toggleNodeExpansion(item->text(0));
        return;
    }
    GetPriceListController* fares = m_fares;
    // The id and type are copied out of the item now, because a rebuild of the tree may delete it
    // before the load is called.
    const int branchId = item->data(0, kBranchIdRole).toInt();
    const QString type = item->data(0, kBranchTypeRole).toString();
    switchFareSet([fares, branchId, type] { return fares->selectBranch(branchId, type); });
}

// Decides when a picked fare set may replace the shown one. Without unsaved changes it loads at
// once; with unsaved changes during a load or save the pick is stored for takeWaitingPick;
// otherwise the user is asked. Each call first drops an older stored pick.
void AdministratorHiddenMenuPage1::switchFareSet(std::function<QCoro::Task<ActionOutcome>()> load) {
    // The latest pick is the one the user means.
    m_waitingPick = nullptr;
    if (!m_fares->hasUnsavedChanges()) {
        loadFareSet(std::move(load));
        return;
    }
    // While a save (or the load after it) runs, which tables are still unsaved is not known, and
    // a "저장" chosen now could not be carried out: the pick waits for it, the latest one only.
    if (m_fares->isLoading()) {
        m_waitingPick = std::move(load);
        return;
    }
    // The page can be gone by the time the question is answered, so the callback checks this
    // pointer before it touches anything.
    QPointer<AdministratorHiddenMenuPage1> self(this);
    askAboutUnsavedChanges(this, [self, load](UnsavedChoice choice) {
        if (!self)
            return;
        if (choice == UnsavedChoice::Cancel) {
            // The click has already moved the highlight to the new item, so it goes back to the
            // branch whose tables are still shown.
            self->markSelectedBranch();
            return;
        }
        // Cancel has returned above, so this is the choice to go on without saving.
        if (choice != UnsavedChoice::Save) {
            self->loadFareSet(load);
            return;
        }
        // The tree shows the branch whose tables are shown until they are saved: a question
        // before a second copy that is left leaves the user there, nothing sent.
        self->markSelectedBranch();
        // The load is started only from the completion of the save, and only when the outcome is
        // done. After any other outcome the picked set is not loaded, the highlight returns to the
        // shown branch and the outcome is reported.
        pressWrite(self, self->m_fares->saving, self->m_fares->unsavedSaveKey(), [self, load] {
            whenDone(self.data(), self->m_fares->saveUnsavedTables(),
                     [page = self.data(), load](const ActionOutcome& saved) {
                         if (saved.isDone()) {
                             page->loadFareSet(load);
                             return;
                         }
                         page->markSelectedBranch();
                         page->report(saved);
                     });
        });
    });
}

// Runs after each change of the loading flag. As the call is queued, a reload may have set the
// flag again by then; the pick then stays stored until the next change.
void AdministratorHiddenMenuPage1::takeWaitingPick() {
    if (m_fares->isLoading() || !m_waitingPick)
        return;
    // The exchange empties the member before the pick is used, so it runs once. It goes back
    // through switchFareSet instead of loading directly: after a failed save tables may still be
    // unsaved, and the user must then be asked.
    switchFareSet(std::exchange(m_waitingPick, nullptr));
}

// Starts a load and reports its outcome, whether it succeeded or not. Callers must have settled
// unsaved changes first, as nothing here checks for them.
void AdministratorHiddenMenuPage1::loadFareSet(std::function<QCoro::Task<ActionOutcome>()> load) {
    whenDone(this, std::move(load), [this](const ActionOutcome& outcome) {
        // A set that did not load is not the selected one: the tree says so again.
        markSelectedBranch();
        report(outcome);
    });
}

QWidget* AdministratorHiddenMenuPage1::_buildFarePanel() {
    m_farePanel = new QStackedWidget;
    m_farePanel->setObjectName(QStringLiteral("farePanel"));
    auto* columns = new QWidget;
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // The address of the title member is passed in, and the builder stores the new label there for
    // showTitles.
    m_deliveryColumn = _buildColumn(GetPriceListController::kDelivery, &m_deliveryTitle);
    row->addWidget(m_deliveryColumn, 1);
    row->addWidget(_buildColumn(GetPriceListController::kDesignatedDriver, &m_designatedTitle), 1);
    row->addWidget(_buildDayDriverColumn(), 1);
    row->addWidget(_buildColumn(GetPriceListController::kCarrierDelivery, &m_carrierTitle), 1);
    m_farePanel->addWidget(columns);

    auto* ringPage = new QWidget;
    auto* centre = new QVBoxLayout(ringPage);
    auto* ring = new QProgressBar;
    ring->setObjectName(QStringLiteral("fareLoading"));
    // An equal minimum and maximum of 0 make the bar a busy indicator without a percentage.
    ring->setRange(0, 0);
    ring->setMaximumWidth(200);
    centre->addStretch(1);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    centre->addStretch(1);
    // The order of insertion matters: the tables are index 0 and this page index 1, the numbers
    // showLoading uses.
    m_farePanel->addWidget(ringPage);
    return m_farePanel;
}

// The key ties a table together: it selects the rows of the source, forms the object name, and
// registers the grid for the lookup in grid().
QWidget* AdministratorHiddenMenuPage1::_grid(const QString& key) {
    auto* grid = new GridView(new GenericDataGridSource(*m_fares, key, this));
    grid->setObjectName(key + QStringLiteral("Grid"));
    grid->setAccessibleName(tableName(key));
    // Cell by cell: one cell is current, the keyboard moves between cells, a double tap or a
    // key opens the editor of an editable one.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setMinimumSize(120, 130);
    m_grids.insert(key, grid);
    return grid;
}

// Builds one table with its title above and its buttons below. `title` must point to a label
// member, since the new label is written through it.
QWidget* AdministratorHiddenMenuPage1::_buildColumn(const QString& key, QLabel** title) {
    auto* column = new QWidget;
    column->setObjectName(key + QStringLiteral("Column"));
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    *title = columnTitle();
    (*title)->setObjectName(key + QStringLiteral("Title"));
    stack->addWidget(*title);
    stack->addSpacing(10);
    stack->addWidget(_grid(key), 1);
    stack->addWidget(_buttons(key, true));
    return column;
}

// Puts two tables under one title. The second, by time, has a save button but none for files, so
// it takes no part in download or upload.
QWidget* AdministratorHiddenMenuPage1::_buildDayDriverColumn() {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("chauffeurColumn"));
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_chauffeurTitle = columnTitle();
    stack->addWidget(m_chauffeurTitle);
    stack->addSpacing(10);
    stack->addWidget(_grid(GetPriceListController::kChauffeur), 1);
    stack->addWidget(_buttons(GetPriceListController::kChauffeur, true));
    stack->addSpacing(30);
    stack->addWidget(_grid(GetPriceListController::kChauffeurTime), 1);
    stack->addWidget(_buttons(GetPriceListController::kChauffeurTime, false));
    return column;
}

QWidget* AdministratorHiddenMenuPage1::_buttons(const QString& key, bool withFiles) {
    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(4);
    auto* mark = new QLabel(QStringLiteral("저장하지 않은 변경사항"));
    mark->setObjectName(key + QStringLiteral("Unsaved"));
    mark->setAlignment(Qt::AlignCenter);
    mark->setWordWrap(true);
    mark->setStyleSheet(QStringLiteral("QLabel { color: #C42B1C; font-weight: 600; }"));
    mark->hide();
    // Kept under the table's key, so showUnsaved can match it with the controller's list; it stays
    // hidden until then.
    m_unsavedMarks.insert(key, mark);
    column->addWidget(mark);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addStretch(1);
    // The helper captures by reference because it is used only inside this function. The click
    // handler outlives it and therefore copies the key and the member function pointer.
    const auto add = [&](const QString& text, const QString& name, auto handler) {
        auto* b = new QPushButton(text);
        b->setObjectName(key + name);
        // Three or four tables each have their 저장: a screen reader says whose.
        b->setAccessibleName(tableName(key) + QLatin1Char(' ') + text);
        // Narrower than the style's least button where the window is: four columns of three
        // buttons fit a 1280-pixel screen.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 16);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, key, handler] { (this->*handler)(key); });
    };
    if (withFiles) {
        add(QStringLiteral("다운로드"), QStringLiteral("Download"),
            &AdministratorHiddenMenuPage1::download);
        add(QStringLiteral("업로드"), QStringLiteral("Upload"),
            &AdministratorHiddenMenuPage1::upload);
    }
    add(QStringLiteral("저장"), QStringLiteral("Save"), &AdministratorHiddenMenuPage1::save);
    row->addStretch(1);
    return bar;
}

// Updates the titles and the layout together, as both depend on the loaded branch. It uses all
// four title labels and the delivery column, so the fare panel must have been built.
void AdministratorHiddenMenuPage1::showTitles() {
    const GetPriceListController& c = *m_fares;
    m_deliveryTitle->setText(titleText(QStringLiteral("차량탁송"), c.hasOwnDelivery()));
    m_designatedTitle->setText(titleText(QStringLiteral("대리운전"), c.hasOwnDesignatedDriver()));
    m_chauffeurTitle->setText(titleText(QStringLiteral("일일기사"), c.hasOwnChauffeur()));
    m_carrierTitle->setText(titleText(QStringLiteral("셀프카"), c.hasOwnCarrierDelivery()));
    // The type must match this text exactly; any other, an empty one included, hides the delivery
    // column.
    const bool delivery = c.selectedBranchType() == u"계약업체";
    m_deliveryColumn->setVisible(delivery);
    // Hidden for other branches, its place goes to the tree beside it rather than standing empty
    // between the tree and the tables: the other three keep their widths and places.
    m_row->setStretchFactor(m_treePanel, delivery ? 1 : 2);
    // With the column the shares are 1 and 4, so four tables get about a fifth of the width each;
    // without it they are 2 and 3, and three tables still get a fifth each.
    m_row->setStretchFactor(m_farePanel, delivery ? 4 : 3);
}

void AdministratorHiddenMenuPage1::showLoading() {
    m_farePanel->setCurrentIndex(m_fares->isLoading() ? 1 : 0);
}

void AdministratorHiddenMenuPage1::download(const QString& key) {
    // A missing picker counts as an empty answer, and an empty answer ends the download without a
    // message.
    const QString folder = pickFolder ? pickFolder() : QString();
    if (folder.isEmpty())
        return;
    // For a finished export the outcome's text is used as the path of the file; any other outcome
    // goes to report.
    const ActionOutcome outcome = m_fares->exportListToCsv(key, folder);
    if (outcome.isDone()) {
        // The file is saved either way; a folder that cannot be shown is only worth a note.
        if (showFile && !showFile(outcome.text))
            Dialogs::showInfoBar(this, QStringLiteral("저장 완료"),
                                 QStringLiteral("파일은 %1에 저장되었습니다. 파일 탐색기는 열지 "
                                                "못했습니다.")
                                     .arg(QDir::toNativeSeparators(outcome.text)),
                                 InfoBarSeverity::Information);
        return;
    }
    report(outcome);
}

// The import returns its outcome directly, so it is reported at once, with no task to wait for and
// no pressWrite around it.
void AdministratorHiddenMenuPage1::upload(const QString& key) {
    const QString path = pickFile ? pickFile() : QString();
    if (path.isEmpty())
        return;
    report(m_fares->importAndUpdateList(key, path));
}

// Does not send by itself: pressWrite receives the key of this save and the function that sends
// it, so a question about an earlier save with a lost answer can come first. Calling send directly
// would skip that.
void AdministratorHiddenMenuPage1::save(const QString& key) {
    pressWrite(this, m_fares->saving, m_fares->saveKey(key), [this, key] { send(key); });
}

// Runs the update and reports its outcome once it is there; reached through save.
void AdministratorHiddenMenuPage1::send(const QString& key) {
    whenDone(this, m_fares->updatePriceList(key),
             [this](const ActionOutcome& outcome) { report(outcome); });
}

// The common end for loads, saves, imports and failed exports. It passes the same write path that
// pressWrite uses, so outcomes and later settled saves belong to one path.
void AdministratorHiddenMenuPage1::report(const ActionOutcome& outcome) {
    showWriteOutcome(this, m_fares->saving, outcome);
}
