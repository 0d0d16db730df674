/*
 * Shows one of five stacked pages, picked from the order's level and the state of a map controller
 * shared by successive tabs. A query goes out with the order's id; its results are not read back
 * by the caller but arrive as changes of the controller's fields, which make the tab choose its
 * page again. The web view belongs to the run, not to the tab, so building a tab takes the view in
 * and destroying the tab has to let it go first.
 */
#include "customers/view/CustomerTabPage4.h"

#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/WebViewController.h"
#include "platform/Registry.h"
#include "view/Icons.h"
#include "web/WebMessageBridge.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The values are the indexes in the stack, so the pages must be inserted in this order.
// QStackedWidget appends a widget whose index is out of range, so inserting the map page first
// would give it index 0 instead of 4.
enum MapStackPage { kWaitingPage, kDonePage, kLoadingPage, kFailedPage, kMapPage };

// One map controller, with its web view, for the whole run: made by the first tab.
WebViewController* mapControllerOfRun() {
    // A controller already held is reused together with its location, failure and distance, so a
    // new tab can start with values left by an earlier one.
    if (auto* held = Registry::instance().peek<WebViewController>())
        return held;
    return Registry::instance().put(
        std::make_unique<WebViewController>(std::make_unique<WebMessageBridge>()), true);
}

// Gives null when the controller's web view is not a WebMessageBridge; both callers check for that
// before they use it.
WebMessageBridge* customerMapBridge(WebViewController* controller) {
    return qobject_cast<WebMessageBridge*>(controller->webviewController());
}

QLabel* centred(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // a failure quotes the server
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Levels are compared as text. "2" and "3" pass; "0", "4" or an empty level do not. The first
// query and the choice of page both rest on this test.
bool onTheWay(const QString& level) {
    return level == QLatin1String("2") || level == QLatin1String("3");
}
} // namespace

// The pages are built before the first show(), because that call may write to labels which
// buildFailure() and buildMap() create.
CustomerTabPage4::CustomerTabPage4(CustomerUpdateController& order, QWidget* parent)
    : QWidget(parent), m_order(order), m_map(mapControllerOfRun()),
      m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("customerTabPage4"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_stack->insertWidget(kWaitingPage, centred(QStringLiteral("기사님을 배정 중입니다."),
                                                QStringLiteral("waitingText"), m_stack));
    m_stack->insertWidget(
        kDonePage, centred(QStringLiteral("완료된 콜입니다"), QStringLiteral("doneText"), m_stack));
    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* progress = new QProgressBar(loading);
    progress->setObjectName(QStringLiteral("locationProgress"));
    // An equal minimum and maximum of 0 turn the bar into a busy indicator, as no share of the
    // work is known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(240);
    loadingColumn->addStretch();
    loadingColumn->addWidget(progress, 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    m_stack->insertWidget(kLoadingPage, loading);
    m_stack->insertWidget(kFailedPage, buildFailure());
    m_stack->insertWidget(kMapPage, buildMap());

    // The fields have different value types, so they are cast to their common base to be connected
    // in one loop. With the tab as receiver, Qt drops these connections when the tab is destroyed,
    // while the controller lives on.
    for (RxBase* source :
         {static_cast<RxBase*>(&m_map->locationReady), static_cast<RxBase*>(&m_map->failure),
          static_cast<RxBase*>(&m_map->distance), static_cast<RxBase*>(&m_map->isDeparted),
          static_cast<RxBase*>(&m_order.regi_level)})
        connect(source, &RxBase::changed, this, &CustomerTabPage4::show);
    // Connecting delivers no current value, so the first page has to be chosen by hand.
    show();
    if (onTheWay(m_order.regi_level()))
        query();
}

// This body runs before QWidget deletes the child widgets. A view still inside the tab must be
// released here, or it would be deleted along with them.
CustomerTabPage4::~CustomerTabPage4() {
    // The one map view outlives the tab; a newer tab may already have taken it.
    if (WebMessageBridge* bridge = customerMapBridge(m_map); bridge && isAncestorOf(bridge->view()))
        bridge->release();
}

// The id is read at each call, so a retry or refresh asks about the order selected at that moment.
void CustomerTabPage4::query() {
    m_map->sendLocations(m_order.regi_id());
}

QWidget* CustomerTabPage4::buildFailure() {
    auto* failure = new QWidget(m_stack);
    auto* column = new QVBoxLayout(failure);
    column->addStretch();
    // Starts empty; show() fills in the reason just before it turns to this page.
    m_failure = centred(QString(), QStringLiteral("locationFailedText"), failure);
    m_failure->setWordWrap(true);
    column->addWidget(m_failure);
    auto* retry = new QPushButton(QStringLiteral("다시 시도"), failure);
    retry->setObjectName(QStringLiteral("locationRetry"));
    connect(retry, &QPushButton::clicked, this, &CustomerTabPage4::query);
    column->addWidget(retry, 0, Qt::AlignCenter);
    column->addStretch();
    return failure;
}

QWidget* CustomerTabPage4::buildMap() {
    auto* page = new QWidget(m_stack);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    m_mapArea = new QFrame(page);
    m_mapArea->setObjectName(QStringLiteral("mapArea"));
    // The id selector keeps the border on this frame; a rule without a selector would pass down to
    // the child widgets as well.
    m_mapArea->setStyleSheet(
        QStringLiteral("#mapArea { border: 1px solid black; border-radius: 10px; }"));
    auto* mapLayout = new QVBoxLayout(m_mapArea);
    mapLayout->setContentsMargins(1, 1, 1, 1);
    // Adding the view to this layout makes it a child of the frame, which takes it away from an
    // older tab that still had it. Without a bridge the frame stays empty.
    if (WebMessageBridge* bridge = customerMapBridge(m_map)) {
        bridge->setAccessibleName(QStringLiteral("기사 위치 지도"));
        mapLayout->addWidget(bridge->view());
        // Qt hides a widget when its parent changes, so the view is shown again explicitly.
        bridge->view()->show();
    }
    column->addWidget(m_mapArea, 1);

    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("locationCard"));
    card->setStyleSheet(
        QStringLiteral("#locationCard { background: white; border-radius: 8px; }"
                       " #locationStrip { background: #F3F2F1; border-radius: 4px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    card->setGraphicsEffect(shadow);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 8, 12, 8);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("기사 위치정보"), card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titleRow->addWidget(title);
    titleRow->addStretch();
    auto* refresh =
        new QPushButton(Icons::icon(QStringLiteral("refresh")), QStringLiteral("새로고침"), card);
    refresh->setObjectName(QStringLiteral("locationRefresh"));
    connect(refresh, &QPushButton::clicked, this, &CustomerTabPage4::query);
    titleRow->addWidget(refresh);
    cardColumn->addLayout(titleRow);
    auto* strip = new QFrame(card);
    strip->setObjectName(QStringLiteral("locationStrip"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(10, 6, 10, 6);
    // Both labels of the strip stay empty until show() reaches the map page.
    m_heading = new QLabel(strip);
    m_heading->setObjectName(QStringLiteral("locationHeading"));
    m_distance = new QLabel(strip);
    m_distance->setObjectName(QStringLiteral("locationDistance"));
    stripRow->addWidget(m_heading);
    stripRow->addStretch();
    stripRow->addWidget(m_distance);
    cardColumn->addWidget(strip);
    column->addWidget(card);
    return page;
}

QString CustomerTabPage4::headingText() const {
    return m_map->isDeparted() ? QStringLiteral("기사님 도착지로 이동 중")
                               : QStringLiteral("기사님 출발지로 이동 중");
}

// The distance is put in as it stands, without conversion. With "3.2" and a driver who has not
// departed, the text is "출발지와의 거리:  3.2km"; after departure it begins with "도착지".
QString CustomerTabPage4::distanceText() const {
    return (m_map->isDeparted() ? QStringLiteral("도착지") : QStringLiteral("출발지")) +
           QStringLiteral("와의 거리:  ") + m_map->distance() + QStringLiteral("km");
}

// The level is tested before the map state, because the shared controller may still hold another
// order's result. Level "4" gives the done page whatever the map says, and "0" the waiting page.
// Level "2" with no failure and no location gives the loading page, then the map page once
// locationReady turns true. Inside this class the name hides QWidget::show().
void CustomerTabPage4::show() {
    const QString level = m_order.regi_level();
    if (level == QLatin1String("4") || level == QLatin1String("5")) {
        m_stack->setCurrentIndex(kDonePage);
        return;
    }
    if (!onTheWay(level)) {
        m_stack->setCurrentIndex(kWaitingPage);
        return;
    }
    // Tested before locationReady, so a failure is shown even if a location from an earlier answer
    // is still marked ready.
    if (!m_map->failure().isEmpty()) {
        m_failure->setText(QStringLiteral("기사님의 위치를 불러오지 못했습니다.\n") +
                           m_map->failure());
        m_stack->setCurrentIndex(kFailedPage);
        return;
    }
    if (!m_map->locationReady()) {
        m_stack->setCurrentIndex(kLoadingPage);
        return;
    }
    // The texts are set before the page is turned, so the card never appears with old values.
    m_heading->setText(headingText());
    m_distance->setText(distanceText());
    m_stack->setCurrentIndex(kMapPage);
}
