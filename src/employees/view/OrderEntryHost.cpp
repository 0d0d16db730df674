#include "employees/view/OrderEntryHost.h"

#include "controller/SearchAddressController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CallLogController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/view/LookupTabs.h"
#include "employees/view/OrderForm.h"
#include "employees/view/RecentOrderDetail.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/OrderSubmission.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridView.h"
#include "view/Icons.h"
#include "view/WriteRun.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <qcorotask.h>

namespace {
// A grid cell that shows one icon, centred, and says what it does in its tool tip.
class IconCellDelegate : public QStyledItemDelegate {
public:
    IconCellDelegate(const QString& icon, QString toolTip, QObject* parent)
        : QStyledItemDelegate(parent), m_icon(Icons::icon(icon)), m_toolTip(std::move(toolTip)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const int size = qMin(18, option.rect.height() - 4);
        m_icon.paint(painter,
                     QRect(option.rect.center() - QPoint(size / 2, size / 2), QSize(size, size)));
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem&,
                   const QModelIndex&) override {
        QToolTip::showText(event->globalPos(), m_toolTip, view);
        return true;
    }

private:
    QIcon m_icon;
    QString m_toolTip;
};

// The form's column: its width at first, and the least at which its two-cell rows still show
// their labels and boxes whole.
constexpr int kFormColumnWidth = 650;
constexpr int kFormColumnMinimum = 600;
// The lookup panel: its three tabs and the search box side by side, as narrow as they go beside
// the form's least width in the page of a 1280 window with the navigation open.
constexpr int kLookupPanelMinimum = 420;
// The search box at the end of the tab strip: its width where there is room, and the least it
// gives up for the tabs beside it.
constexpr int kSearchBoxWidth = 200;
constexpr int kSearchBoxMinimum = 110;
constexpr int kLookupTabsHeight = 400;
} // namespace

OrderHostControllers OrderHostControllers::registerForHost() {
    Registry& registry = Registry::instance();
    OrderHostControllers c;
    c.form = registry.find<AddInfoController>();
    c.tabs = registry.put<TabBarController>();
    c.directory = registry.find<CompanyInfoController>();
    c.search = registry.put<SearchAddressController>();
    c.calls = registry.put<CallLogController>();
    c.companies = registry.put<AddNewCompanyController>();
    return c;
}

OrderEntryHost::OrderEntryHost(OrderHostControllers controllers, std::function<QString()> myId,
                               std::function<int()> userLevel, QWidget* parent)
    : QWidget(parent), m_c(controllers), m_myId(std::move(myId)),
      m_userLevel(std::move(userLevel)) {
    build();
}

void OrderEntryHost::build() {
    // The registry keeps the instance of the first build, and with it its user level.
    m_currentList = Registry::instance().put<CurrentListController>(
        std::make_unique<CurrentListController>(m_userLevel ? m_userLevel() : 0));

    auto* column = new QVBoxLayout(this);
    OrderFormCells::addHostHeading(column, QStringLiteral("운행접수"), 18);

    // The form's column and the lookup panel share the width; the user can move the line
    // between them, never so far that either becomes unusable.
    auto* body = new QSplitter(Qt::Horizontal);
    body->setObjectName(QStringLiteral("hostSplitter"));
    body->setChildrenCollapsible(false);
    auto* left = new QFrame;
    left->setObjectName(QStringLiteral("formColumn"));
    left->setMinimumWidth(kFormColumnMinimum);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 4, 0);
    m_orderForm = new OrderForm(*m_c.form, *m_c.search, m_c.companies, *m_currentList, m_userLevel);
    leftColumn->addWidget(m_orderForm, 1);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    leftColumn->addWidget(line);
    leftColumn->addWidget(buildSectionButton());
    QWidget* right = buildRightPanel();
    right->setMinimumWidth(kLookupPanelMinimum);
    body->addWidget(left);
    body->addWidget(right);
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    body->setSizes({kFormColumnWidth, kFormColumnWidth});
    column->addWidget(body, 1);

    // The recent orders keep their rows when a look-up fails; the user is told they are older.
    connect(&m_currentList->loadFailure, &RxBase::changed, this, [this] {
        if (!m_currentList->loadFailure().isEmpty() && isVisible())
            Dialogs::showInfoBar(this, QStringLiteral("최근 운행 조회 실패"),
                                 QStringLiteral("최근 운행을 불러오지 못했습니다. ") +
                                     m_currentList->loadFailure() +
                                     QStringLiteral(" 보이는 목록은 이전에 불러온 것입니다."),
                                 InfoBarSeverity::Error);
    });
    connect(&m_c.form->noPriceInfo, &RxBase::changed, this, &OrderEntryHost::warnWhenNoPrice);
    warnWhenNoPrice();
    connect(&m_currentList->currentList, &RxBase::changed, this,
            [this] { m_c.form->readOrders(m_currentList->currentList()); });
    watchOrderLists();
    // The member directory shows whether a new member whose answer was lost is registered.
    AddInfoController* form = m_c.form;
    if (CompanyInfoController* directory = m_c.directory) {
        form->readMembers(directory->all());
        connect(&directory->all, &RxBase::changed, this,
                [form, directory] { form->readMembers(directory->all()); });
    }
    // An order or a member told as unknown that a later read settled is told here, wherever
    // the user is.
    tellSettledWrites(this, form->ordering);
    tellSettledWrites(this, form->addingMember);
}

void OrderEntryHost::watchOrderLists() {
    AddInfoController* form = m_c.form;
    form->readOrders(m_currentList->currentList());
    auto* desk = Registry::instance().peek<GetInfoListController>();
    if (!desk || desk == m_watchedDesk)
        return;
    // The desk may be built after this host.
    m_watchedDesk = desk;
    form->readOrders(desk->infoList());
    connect(&desk->infoList, &RxBase::changed, this,
            [form, desk = QPointer<GetInfoListController>(desk)] {
                if (desk)
                    form->readOrders(desk->infoList());
            });
}

void OrderEntryHost::warnWhenNoPrice() {
    if (!m_c.form->noPriceInfo())
        return;
    // After the change that raised the flag has run its course.
    QTimer::singleShot(0, this, [this] {
        if (!m_c.form->noPriceInfo())
            return;
        Dialogs::showInfoBar(this, QStringLiteral("요금 정보 없음"),
                             QStringLiteral("요금 정보가 없습니다. 요금을 직접 입력해 주세요."),
                             InfoBarSeverity::Warning);
        m_c.form->noPriceInfo.set(false);
    });
}

QWidget* OrderEntryHost::buildSectionButton() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->addStretch(1);
    auto* submit = new QPushButton(QStringLiteral("운행접수"));
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setDefault(true);
    submit->setStyleSheet(QStringLiteral("background:#2f6fde;color:white;font-weight:bold;"));
    auto* reset = new QPushButton(QStringLiteral("리셋"));
    reset->setObjectName(QStringLiteral("resetButton"));
    for (QPushButton* b : {submit, reset}) {
        b->setFixedSize(120, 45);
        layout->addWidget(b);
    }
    connect(submit, &QPushButton::clicked, this, &OrderEntryHost::submit);
    connect(reset, &QPushButton::clicked, this, [this] { m_c.form->reSet(); });
    return row;
}

void OrderEntryHost::submit() {
    OrderSubmission submission;
    submission.host = this;
    submission.form = m_c.form;
    submission.myId = m_myId;
    submission.formReady = [this] {
        const QStringList missing = OrderFormRules::missingItems(*m_c.form);
        if (missing.isEmpty())
            return true;
        Dialogs::showInfoBar(this, QStringLiteral("정보 입력 필요"),
                             OrderFormRules::missingItemsText(missing), InfoBarSeverity::Warning);
        focusFirstMissing(missing);
        return false;
    };
    submission.beforeSend = [this] { watchOrderLists(); };
    submission.answered = [this](const ActionOutcome& outcome) {
        // An unknown outcome stays said until read, until a list shows the order or until the
        // same order is registered.
        showWriteOutcome(this, m_c.form->ordering, outcome);
        if (outcome.unknown)
            showWhatTheServerHolds();
    };
    m_confirmation = askToSubmit(submission, m_confirmation);
}

void OrderEntryHost::focusFirstMissing(const QStringList& missing) {
    // The box where each missing item is given; the distance comes from the addresses.
    static const QHash<QString, QString> boxes = {
        {QStringLiteral("거리 정보"), QStringLiteral("departAddressBox")},
        {QStringLiteral("의뢰자 정보"), QStringLiteral("customerNameBox")},
        {QStringLiteral("출발지 주소 정보"), QStringLiteral("departAddressBox")},
        {QStringLiteral("도착지 주소 정보"), QStringLiteral("arriveAddressBox")},
        {QStringLiteral("경유지 주소 정보"), QStringLiteral("routeAddressBox")}};
    QSet<QWidget*> wanted;
    for (const QString& item : missing)
        for (QLineEdit* box : findChildren<QLineEdit*>(boxes.value(item)))
            if (box->isVisible() && box->isEnabled() && !box->isReadOnly() &&
                (item != u"경유지 주소 정보" || !box->text().isEmpty()))
                wanted.insert(box);
    // The first of them as the form is read, which is its Tab order.
    QWidget* start = m_orderForm;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
        if (wanted.contains(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void OrderEntryHost::showWhatTheServerHolds() {
    // The order may be there now: the recent orders beside the form (those of its car) and the
    // desk's list ask again, so that the user can see it before pressing "접수" a second time.
    // The desk's editor keeps what it holds. Both are read for the order as they come in.
    AddInfoController* form = m_c.form;
    whenDone(this, form->lookForUnclearOrder(m_currentList), [] {});
    if (auto* desk = Registry::instance().peek<GetInfoListController>())
        whenDone(
            this,
            desk->fetchDataWithSelectedRow(GetInfoListController::kDeskMode, OrderReload::Keep),
            [](bool) {});
}

QCoro::Task<> OrderEntryHost::searchLookups() {
    CompanyInfoController* directory = m_c.directory;
    const QString text = directory->searchBox();
    const int tab = m_c.tabs->lookupTabIndex();
    directory->searchCompanyInfo(text, tab);
    // A new member left unknown is looked for in what the members hold now.
    if (tab == 1)
        m_memberTab->readMembersWhileUnknown(
            [directory, text] { directory->searchCompanyInfo(text, 1); });
    // The call log is fetched here and nowhere else: every search refreshes it.
    const QPointer<OrderEntryHost> self(this);
    CallLogController* calls = m_c.calls;
    co_await calls->fetchCallLogs();
    if (self && !calls->loadFailure().isEmpty())
        Dialogs::showInfoBar(self, QStringLiteral("전화기록 조회 실패"),
                             QStringLiteral("전화기록을 불러오지 못했습니다. ") +
                                 calls->loadFailure() +
                                 QStringLiteral(" 보이는 목록은 이전에 불러온 것입니다."),
                             InfoBarSeverity::Error);
}

QWidget* OrderEntryHost::buildRightPanel() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 0, 0, 0);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("lookupTabs"));
    tabs->setMinimumHeight(220);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 80px; max-width: 240px; }"));

    tabs->addTab(new TabPage0ForPage2(*m_c.form, *m_c.calls, *m_currentList, tabs),
                 QStringLiteral("전화기록"));
    m_memberTab = new TabPage1ForPage2(*m_c.form, *m_c.directory, tabs);
    tabs->addTab(m_memberTab, QStringLiteral("회원정보"));
    tabs->addTab(new TabPage2ForPage2(*m_c.form, *m_c.directory, tabs), QStringLiteral("기사정보"));
    CompanyInfoController* directory = m_c.directory;

    // Search box at the end of the tab strip.
    auto* corner = new QWidget;
    auto* cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 0, 0, 0);
    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("lookupSearchBox"));
    search->setAccessibleName(QStringLiteral("검색어"));
    search->setMinimumWidth(kSearchBoxMinimum);
    search->setMaximumWidth(kSearchBoxWidth);
    search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BoxBinding::bind(search, directory->searchBox);
    QToolButton* searchButton = Icons::button(QStringLiteral("search"), QStringLiteral("검색"));
    searchButton->setObjectName(QStringLiteral("lookupSearchButton"));
    connect(searchButton, &QToolButton::clicked, this, [this] { searchLookups(); });
    cornerRow->addWidget(search);
    cornerRow->addWidget(searchButton);
    tabs->setCornerWidget(corner, Qt::TopRightCorner);
    // Tab as the eye reads the strip: the tabs, the search box and its button beside them, then
    // the list under them.
    QWidget::setTabOrder(tabs->tabBar(), search);
    QWidget::setTabOrder(search, searchButton);

    tabs->setCurrentIndex(std::clamp(m_c.tabs->lookupTabIndex(), 0, 2));
    connect(tabs, &QTabWidget::currentChanged, this,
            [this](int index) { m_c.tabs->lookupTabIndex.set(index); });
    connect(&m_c.tabs->lookupTabIndex, &RxBase::changed, tabs, [this, tabs] {
        if (tabs->currentIndex() != m_c.tabs->lookupTabIndex())
            tabs->setCurrentIndex(m_c.tabs->lookupTabIndex());
    });
    // The tabs and the recent orders share the height; both keep room for a few rows.
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("lookupSplitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(tabs);
    column->addWidget(split, 1);

    // Recent orders.
    auto* recent = new QStackedWidget;
    auto* recentGrid = new GridView(new CurrentDataSource(*m_currentList, recent), recent);
    recentGrid->setObjectName(QStringLiteral("recentGrid"));
    recentGrid->setAccessibleName(QStringLiteral("최근 운행"));
    recentGrid->setSelectionMode(QAbstractItemView::NoSelection);
    // "상세정보" is an information icon in every row, which opens the order's details.
    if (const int info = recentGrid->gridModel()->columnOf(QStringLiteral("상세정보")); info >= 0)
        recentGrid->setItemDelegateForColumn(
            info,
            new IconCellDelegate(QStringLiteral("info"), QStringLiteral("상세정보"), recentGrid));
    auto* ring = new QProgressBar;
    ring->setRange(0, 0);
    recent->addWidget(recentGrid);
    recent->addWidget(ring);
    CurrentListController* list = m_currentList;
    connect(&list->isLoading, &RxBase::changed, recent,
            [list, recent] { recent->setCurrentIndex(list->isLoading() ? 1 : 0); });
    connect(recentGrid, &GridView::rowActivated, this, [this](int row) {
        // The grid counts the header as row 0.
        if (auto order = m_currentList->orderAtGridRow(row + 1))
            OrderFormRules::copyOrder(*m_c.form, *order);
    });
    auto* detailFlyout = new FlyoutController(this);
    connect(recentGrid, &QTableView::clicked, this,
            [this, recentGrid, detailFlyout](const QModelIndex& index) {
                auto* rows = static_cast<CurrentDataSource*>(recentGrid->gridModel());
                if (rows->title(index.column()) != QStringLiteral("상세정보"))
                    return;
                if (const GetInfo* order = rows->recordAt(recentGrid->sourceRow(index)))
                    detailFlyout->showFlyout(
                        recentGrid->viewport(),
                        buildRecentOrderDetail(*order, m_currentList->userLevel), QSize(580, 520));
            });
    recent->setMinimumHeight(120);
    split->addWidget(recent);
    split->setSizes({kLookupTabsHeight, kLookupTabsHeight});
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    return panel;
}
