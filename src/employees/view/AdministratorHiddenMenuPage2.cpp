#include "employees/view/AdministratorHiddenMenuPage2.h"

#include "employees/controller/CompanySummary.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/OverviewDataSource.h"
#include "employees/view/AdministratorCommonWidgets.h"
#include "orders/controller/DatePickerController.h"
#include "orders/view/OrderListParts.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/GridView.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSummaryRowHeight = 30;
constexpr int kSummaryRowsShown = 6; // at least; the box scrolls only where the page lacks room
constexpr int kSummaryColumnWidth = 100;

// The totals box asks for the height of all its rows: the page gives it that where it has the
// room, and down to its least height (a few rows that scroll) where it has not.
class TotalsTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    QSize sizeHint() const override {
        return {QTableWidget::sizeHint().width(),
                kSummaryRowHeight * (rowCount() + 1) + 2 * frameWidth()};
    }
};
} // namespace

AdministratorHiddenMenuPage2::AdministratorHiddenMenuPage2(QWidget* parent)
    : QWidget(parent), m_dates(*Registry::instance().put<DatePickerController>()),
      m_list(*Registry::instance().put<GetInfoListController>()) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage2"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    column->addWidget(buildHeader(m_dates, m_list, this));
    column->addWidget(buildContent(), 1);

    // The totals always follow the list they are shown with.
    connect(&m_list.infoListForAdmin, &RxBase::changed, this, [this] {
        showContent();
        m_list.calculateSummaries();
    });
    connect(&m_list.adminFetchFailure, &RxBase::changed, this,
            &AdministratorHiddenMenuPage2::showContent);
    connect(&m_list.companySummaries, &RxBase::changed, this,
            &AdministratorHiddenMenuPage2::showSummaries);
    showContent();
    m_list.calculateSummaries();
}

QWidget* AdministratorHiddenMenuPage2::buildContent() {
    m_content = new QStackedWidget(this);
    m_empty = new QLabel(m_content);
    m_empty->setObjectName(QStringLiteral("noData"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_content->addWidget(m_empty);

    auto* body = new QWidget(m_content);
    auto* parts = new QVBoxLayout(body);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(8);
    parts->addWidget(buildDataGridAndDetails(), 1);
    auto* frame = new QFrame(body);
    frame->setObjectName(QStringLiteral("summaryFrame"));
    frame->setStyleSheet(QStringLiteral("#summaryFrame { border: 2px solid black; }"));
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(2, 2, 2, 2);
    inFrame->addWidget(buildSummaryTable());
    parts->addWidget(frame);
    m_content->addWidget(body);
    return m_content;
}

QWidget* AdministratorHiddenMenuPage2::buildDataGridAndDetails() {
    return buildDataGrid();
}

QWidget* AdministratorHiddenMenuPage2::buildDataGrid() {
    m_rows = new OverviewDataSource(m_list, this);
    m_grid = new GridView(m_rows, this);
    m_grid->setObjectName(QStringLiteral("overviewGrid"));
    styleAdminGrid(m_grid);
    // The widths live in the controller for the run, so the statement page takes them too.
    m_grid->bindLayout(m_list.columnLayoutForAdmin, kAdminMinimumColumnWidth);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    // A row of the overview names an order to look at; the desk's editor is no business of it.
    connect(m_grid, &GridView::rowSelectedByUser, this, [this](int row) {
        m_list.selectedInfoForAdmin.set(m_list.getInfoForAdminSelectedRow(row));
    });
    return m_grid;
}

QWidget* AdministratorHiddenMenuPage2::buildSummaryTable() {
    m_summary = new TotalsTable(this);
    m_summary->setObjectName(QStringLiteral("summaryTable"));
    // Tab leaves the totals for the next control, as it leaves every grid.
    m_summary->setTabKeyNavigation(false);
    m_summary->setColumnCount(int(SummaryTable::headers().size()));
    m_summary->setHorizontalHeaderLabels(SummaryTable::headers());
    m_summary->horizontalHeader()->setStyleSheet(adminHeaderStyle());
    m_summary->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_summary->horizontalHeader()->setFixedHeight(kSummaryRowHeight);
    m_summary->verticalHeader()->hide();
    m_summary->verticalHeader()->setDefaultSectionSize(kSummaryRowHeight);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setSelectionMode(QAbstractItemView::NoSelection);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setShowGrid(true);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summary->setStyleSheet(QStringLiteral("QTableWidget { background: #E8E9EA; }"));
    m_summary->setWordWrap(false);
    // Room for an amount in the millions in every column.
    m_summary->setMinimumWidth(kSummaryColumnWidth * m_summary->columnCount());
    return m_summary;
}

void AdministratorHiddenMenuPage2::showContent() {
    const bool empty = m_list.infoListForAdmin.isEmpty();
    const std::optional<Failure>& failure = m_list.adminFetchFailure();
    m_empty->setText(empty && failure ? orderListFailureText(FailureMessage::reason(*failure))
                                      : QStringLiteral("No data available"));
    m_content->setCurrentIndex(empty ? 0 : 1);
}

void AdministratorHiddenMenuPage2::showSummaries() {
    const QList<QStringList> rows = SummaryTable::rows(m_list.companySummaries.value());
    m_summary->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).at(c));
            item->setTextAlignment(Qt::AlignCenter);
            m_summary->setItem(r, c, item);
        }
    const int least = std::min(int(rows.size()), kSummaryRowsShown);
    m_summary->setMinimumHeight(kSummaryRowHeight * (least + 1) + 2 * m_summary->frameWidth());
    m_summary->updateGeometry();
}
