#include "employees/view/AdministratorHiddenMenuPage3.h"

#include "employees/controller/BranchStatement.h"
#include "employees/controller/BranchStatementDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/view/AdministratorCommonWidgets.h"
#include "employees/view/StatementDownloadDialog.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/FileDialogs.h"
#include "view/FileExplorer.h"
#include "view/GridView.h"
#include "view/ItemKeys.h"
#include "view/ModalDialog.h"
#include "view/OutcomeBar.h"
#include "view/WindowPlacement.h"
#include "view/WriteRun.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTreeWidth = 250;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kRegionalTreeBranchRole = Qt::UserRole + 2;
} // namespace

AdministratorHiddenMenuPage3::AdministratorHiddenMenuPage3(QWidget* parent)
    : QWidget(parent), m_dates(*Registry::instance().put<DatePickerController>()),
      m_list(*Registry::instance().put<GetInfoListController>()) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage3"));
    pickFolder = [this] {
        return FileDialogs::pickFolder(this, QStringLiteral("청구내역을 저장할 폴더"));
    };
    showFolder = showFolderInExplorer;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(buildHeader(m_dates, m_list, this), 1);
    m_download = buildGreyButton(QStringLiteral("엑셀로 내려받기"), this);
    m_download->setObjectName(QStringLiteral("downloadStatements"));
    m_download->setToolTip(QStringLiteral("왼쪽 목록에서 지점을 선택하세요."));
    connect(m_download, &QPushButton::clicked, this, [this] { openDownloadDialog(); });
    top->addWidget(m_download);
    column->addLayout(top);
    column->addWidget(buildPendingRow());
    column->addWidget(buildContent(), 1);

    connect(&m_list.infoListForAdmin, &RxBase::changed, this,
            &AdministratorHiddenMenuPage3::rebuildTree);
    connect(&m_list.checkedBranchIds, &RxBase::changed, this,
            &AdministratorHiddenMenuPage3::showTicks);
    connect(&m_list.pendingBillingBranches, &RxBase::changed, this,
            &AdministratorHiddenMenuPage3::showPending);
    rebuildTree();
    showPending();
    // What a later read (청구현황확인's month, or this list) shows of a record told as unknown.
    tellSettledWrites(this, m_list.billingRecording);
}

QWidget* AdministratorHiddenMenuPage3::buildPendingRow() {
    m_pending = new QFrame(this);
    m_pending->setObjectName(QStringLiteral("pendingBillings"));
    m_pending->setStyleSheet(QStringLiteral("#pendingBillings { background: #FDE7E9; border: 1px "
                                            "solid #E81123; border-radius: 4px; }"));
    auto* row = new QHBoxLayout(m_pending);
    row->setContentsMargins(10, 4, 10, 4);
    m_pendingText = new QLabel(m_pending);
    m_pendingText->setWordWrap(true);
    m_pendingText->setTextFormat(Qt::PlainText); // the server's company and branch names
    row->addWidget(m_pendingText, 1);
    m_retry = new QPushButton(QStringLiteral("다시 저장"), m_pending);
    m_retry->setObjectName(QStringLiteral("retryBillings"));
    connect(m_retry, &QPushButton::clicked, this, &AdministratorHiddenMenuPage3::retryBillings);
    connect(&m_list.isDownloading, &RxBase::changed, m_retry,
            [this] { m_retry->setEnabled(!m_list.isDownloading()); });
    row->addWidget(m_retry);
    return m_pending;
}

QWidget* AdministratorHiddenMenuPage3::buildContent() {
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(buildTreeView());
    row->addWidget(buildDataGrid(), 1);
    return content;
}

QWidget* AdministratorHiddenMenuPage3::buildTreeView() {
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("branchTree"));
    m_tree->setAccessibleName(QStringLiteral("업체와 지점"));
    // The companies and their ticks keep off the frame around them.
    m_tree->setStyleSheet(QStringLiteral("QTreeWidget#branchTree { padding: 4px; }"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(kTreeWidth);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A tick comes before the click that made it: such a click shows nothing.
    connect(m_tree, &QTreeWidget::itemPressed, this, [this] { m_tickedInClick = false; });
    connect(m_tree, &QTreeWidget::itemChanged, this, [this] { treeTicked(); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (std::exchange(m_tickedInClick, false) ||
            !item->data(0, kRegionalTreeBranchRole).toBool())
            return;
        m_list.getBranchList(item->data(0, kIdRole).toString());
    });
    // Enter on the branch the arrows came to shows it, as a click does; Space stays the tick's.
    ItemKeys::onEnter(
        m_tree,
        [this](const QModelIndex&) {
            const QTreeWidgetItem* item = m_tree->currentItem();
            if (item && item->data(0, kRegionalTreeBranchRole).toBool())
                m_list.getBranchList(item->data(0, kIdRole).toString());
        },
        ItemKeys::Space::ViewsOwn);
    return m_tree;
}

QWidget* AdministratorHiddenMenuPage3::buildDataGrid() {
    m_rows = new BranchStatementDataSource(m_list, this);
    m_grid = new GridView(m_rows, this);
    m_grid->setObjectName(QStringLiteral("statementGrid"));
    m_grid->setAccessibleName(QStringLiteral("청구 내역"));
    styleAdminGrid(m_grid);
    // Cell by cell: the keyboard moves between cells, a double tap opens an editable one.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    pressCellsThrough(this, m_rows, m_list.statementCellSaving);
    // The bank-account and contact lines run from their column to the grid's end.
    connect(m_rows, &GridModel::changeFinished, this, &AdministratorHiddenMenuPage3::spanFooter);
    connect(m_rows, &QAbstractItemModel::modelReset, this,
            &AdministratorHiddenMenuPage3::spanFooter);
    spanFooter();
    return m_grid;
}

void AdministratorHiddenMenuPage3::spanFooter() {
    m_grid->clearSpans();
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        if (!m_rows->isLine(row))
            continue;
        int from = 0;
        while (from < m_rows->columnCount() - 1 && m_rows->cellText(row, from).isEmpty())
            ++from;
        m_grid->setSpan(row, from, 1, m_rows->columnCount() - from);
    }
}

void AdministratorHiddenMenuPage3::rebuildTree() {
    const QList<BranchStatement::CompanyNode> companies =
        BranchStatement::branchTree(m_list.infoListForAdmin.value());
    // A list loaded again (after a cell edit, say) that bills the same branches keeps the tree's
    // items: a press on one that is under way when the list comes is not lost with its item.
    if (companies == m_shownTree) {
        showTicks();
        return;
    }
    m_shownTree = companies;
    m_rebuilding = true;
    m_tree->clear();
    for (const BranchStatement::CompanyNode& company : companies) {
        auto* node = new QTreeWidgetItem(m_tree, {company.name});
        node->setData(0, kIdRole, company.id);
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (const BranchStatement::BranchNode& branch : company.branches) {
            auto* leaf = new QTreeWidgetItem(node, {branch.name});
            leaf->setData(0, kIdRole, branch.id);
            leaf->setData(0, kRegionalTreeBranchRole, true);
            leaf->setFlags(leaf->flags() | Qt::ItemIsUserCheckable);
            leaf->setCheckState(0, Qt::Unchecked);
        }
        node->setExpanded(true);
    }
    m_rebuilding = false;
    showTicks();
}

void AdministratorHiddenMenuPage3::showTicks() {
    const QStringList ticked = m_list.checkedBranchIds.value();
    m_rebuilding = true;
    for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* company = m_tree->topLevelItem(c);
        for (int b = 0; b < company->childCount(); ++b) {
            QTreeWidgetItem* leaf = company->child(b);
            const Qt::CheckState state =
                ticked.contains(leaf->data(0, kIdRole).toString()) ? Qt::Checked : Qt::Unchecked;
            if (leaf->checkState(0) != state)
                leaf->setCheckState(0, state);
        }
    }
    m_rebuilding = false;
    m_download->setEnabled(!ticked.isEmpty());
}

void AdministratorHiddenMenuPage3::treeTicked() {
    if (m_rebuilding)
        return;
    m_tickedInClick = true;
    // The ticks in tick order: those kept stay where they were, new ones go to the end.
    QStringList shown;
    for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
        const QTreeWidgetItem* company = m_tree->topLevelItem(c);
        for (int b = 0; b < company->childCount(); ++b)
            if (company->child(b)->checkState(0) == Qt::Checked)
                shown.append(company->child(b)->data(0, kIdRole).toString());
    }
    QStringList ticks;
    for (const QString& id : m_list.checkedBranchIds)
        if (shown.contains(id))
            ticks.append(id);
    for (const QString& id : shown)
        if (!ticks.contains(id))
            ticks.append(id);
    if (ticks != m_list.checkedBranchIds.value())
        m_list.checkedBranchIds.set(ticks);
}

StatementDownloadDialog* AdministratorHiddenMenuPage3::openDownloadDialog() {
    if (m_list.checkedBranchIds.isEmpty())
        return nullptr;
    auto* dialog = new StatementDownloadDialog(m_list, pickFolder, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<AdministratorHiddenMenuPage3> page(this);
    connect(dialog, &StatementDownloadDialog::alreadyClaimed, this, [this] {
        Dialogs::showInfoBar(
            this, QStringLiteral("이미 청구된 내역 존재"),
            QStringLiteral("청구요청 하신 내역 중 이미 청구된 내역이 있습니다. 확인해 주세요."),
            InfoBarSeverity::Warning);
    });
    connect(dialog, &StatementDownloadDialog::downloaded, this,
            [this](const QString& folder, const StatementDownload& result) {
                // A record whose answer was lost stays said on the page, under the report, until
                // a read shows it or the user closes it.
                if (result.unclearBilling)
                    showWriteOutcome(this, m_list.billingRecording, *result.unclearBilling);
                if (result.outcome.isFailed() || result.charactersReplaced)
                    showReport(result.outcome);
                else
                    showOutcome(this, result.outcome);
                // A download that stopped is read first: the report says what is in the folder.
                if (result.complete && !result.files.isEmpty() && showFolder)
                    showFolder(folder);
            });
    dialog->open();
    return dialog;
}

ModalDialog* AdministratorHiddenMenuPage3::showReport(const ActionOutcome& outcome) {
    // Which branches were written and billed is read and acted on: it stays until "확인".
    ModalDialog* report =
        ModalDialog::message(this, outcome.title, outcome.text, QStringLiteral("확인"));
    report->setObjectName(QStringLiteral("downloadReport"));
    auto* text = report->findChild<QLabel*>(QStringLiteral("dialogText"));
    if (text)
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A wrapped report needs its height for its width; narrower, its last lines would be cut.
    const QSize whole = report->sizeHint();
    report->setMinimumSize(whole);
    // One of many branches may be higher than the screen: it is cut to the screen, and its lines
    // scroll between the title and "확인".
    WindowPlacement::fitDialog(report);
    if (text && report->minimumHeight() < whole.height()) {
        auto* lines = new QScrollArea(report);
        lines->setObjectName(QStringLiteral("reportLines"));
        lines->setFrameShape(QFrame::NoFrame);
        lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lines->setWidgetResizable(true);
        delete report->layout()->replaceWidget(text, lines);
        // As wide as the lines leave it beside their scroll bar: the text wraps the sooner.
        text->setMinimumWidth(0);
        lines->setWidget(text);
        report->resize(report->minimumSize());
    }
    report->open();
    return report;
}

void AdministratorHiddenMenuPage3::showPending() {
    const QStringList branches = m_list.pendingBillingBranches();
    m_pendingText->setText(QStringLiteral("청구 기록이 저장되지 않은 지점: ") +
                           branches.join(QStringLiteral(", ")));
    m_pending->setVisible(!branches.isEmpty());
}

void AdministratorHiddenMenuPage3::retryBillings() {
    pressWrite(this, m_list.billingRecording, m_list.pendingRecordKey(), [this] {
        whenDone(this, m_list.retryBillingRecords(), [this](const ActionOutcome& outcome) {
            showWriteOutcome(this, m_list.billingRecording, outcome);
        });
    });
}
