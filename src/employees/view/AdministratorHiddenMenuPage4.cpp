/*
 * Shows one month's billing records in a grid, or a crossed box while the controller's list is
 * empty. The constructor takes the controller from the registry, lays out the month selector and
 * the load button, and has buildContent make the stack; only then is showContent connected and
 * called, since it switches that stack. A press of the button asks the controller to load and
 * reports the outcome, while the grid appears through the list's change signal and not through
 * that outcome.
 */
#include "employees/view/AdministratorHiddenMenuPage4.h"

#include "employees/controller/BillingStatusController.h"
#include "employees/controller/BillingStatusDataSource.h"
#include "employees/view/AdministratorCommonWidgets.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/MonthPicker.h"
#include "view/OutcomeBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The stand-in of a grid without rows: a rectangle with both diagonals.
class EmptyBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xC8, 0xC6, 0xC4), 1));
        // Half a pixel in on each side puts the one-pixel lines on pixel centres: in a widget of
        // 100 by 50 the box runs from 0.5 to 99.5 and from 0.5 to 49.5, so no edge is blurred or
        // cut off.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
};
} // namespace

AdministratorHiddenMenuPage4::AdministratorHiddenMenuPage4(QWidget* parent)
    : QWidget(parent), m_billing(*Registry::instance().put<BillingStatusController>()) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage4"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* heading = new QLabel(QStringLiteral("청구월 | "), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    top->addWidget(heading);
    m_month = buildMonthSelector(new FlyoutController(this), m_billing.billingYear,
                                 m_billing.billingMonth, this);
    m_month->setObjectName(QStringLiteral("billingMonth"));
    top->addWidget(m_month);
    top->addSpacing(10);
    m_load = buildGreyButton(QStringLiteral("조회"), this);
    m_load->setObjectName(QStringLiteral("loadBillingStatus"));
    connect(m_load, &QPushButton::clicked, this, &AdministratorHiddenMenuPage4::load);
    top->addWidget(m_load);
    top->addSpacing(16);
    column->addLayout(top);
    column->addWidget(buildContent(), 1);

    connect(&m_billing.billingStatusList, &RxBase::changed, this,
            &AdministratorHiddenMenuPage4::showContent);
    // The signal tells only of later changes, so the first state is set by hand.
    showContent();
}

QWidget* AdministratorHiddenMenuPage4::buildContent() {
    m_content = new QStackedWidget(this);
    auto* empty = new EmptyBox(m_content);
    empty->setObjectName(QStringLiteral("emptyBillingStatus"));
    m_content->addWidget(empty);
    m_rows = new BillingStatusDataSource(m_billing, this);
    m_grid = new GridView(m_rows, m_content);
    m_grid->setObjectName(QStringLiteral("billingStatusGrid"));
    styleAdminGrid(m_grid);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Single clicks and plain typing are left out, so a stray digit does not replace a cell's
    // value.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    pressCellsThrough(this, m_rows, m_billing.cellSaving);
    m_content->addWidget(m_grid);
    return m_content;
}

bool AdministratorHiddenMenuPage4::showsGrid() const {
    return m_content->currentWidget() == m_grid;
}

void AdministratorHiddenMenuPage4::showContent() {
    // Index 0 is the empty box and 1 the grid, in the order buildContent added them; a page
    // inserted before either would shift these numbers.
    m_content->setCurrentIndex(m_billing.billingStatusList.isEmpty() ? 0 : 1);
}

void AdministratorHiddenMenuPage4::load() {
    whenDone(this, m_billing.loadBillingStatus(),
             [this](const ActionOutcome& outcome) { showOutcome(this, outcome); });
}
