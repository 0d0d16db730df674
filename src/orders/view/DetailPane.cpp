#include "orders/view/DetailPane.h"

#include "orders/controller/TabBarController.h"
#include "view/Icons.h"
#include "view/PopupShadow.h"
#include "view/TabChain.h"
#include "view/WidgetTreeState.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

DetailPane::DetailPane(const QStringList& labels, TabBarController& tabs, QWidget* parent)
    : QWidget(parent), m_tabs(tabs), m_tabBar(new QTabBar(this)),
      m_close(Icons::button(QStringLiteral("close"), QStringLiteral("닫기"))),
      m_pages(new QStackedWidget(this)), m_buttons(new QHBoxLayout),
      m_tabCount(int(labels.size())) {
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The shadow is painted on the widget the pane stands in (see eventFilter), not made by a
    // graphics effect: an effect draws the pane and its children through a picture of them, and
    // a web view's frames (the map tabs) never reach that picture, so the map stayed white; and
    // it draws the whole pane again whenever anything beside it repaints, as the grid does at
    // every refresh.
    watchParent(parentWidget());

    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setUsesScrollButtons(false);
    for (const QString& label : labels)
        m_tabBar->addTab(label);
    m_tabBar->setCurrentIndex(tabs.detailTabIndex());
    m_close->setParent(this);
    m_close->setObjectName(QStringLiteral("detailClose"));
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(8, 8, 8, 0);
    strip->addWidget(m_tabBar, 1);
    strip->addWidget(m_close);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_buttons->setContentsMargins(12, 4, 12, 12);
    m_buttons->addStretch();

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addLayout(strip);
    m_column->addWidget(m_pages, 1);
    m_column->addWidget(divider);
    m_column->addLayout(m_buttons);

    connect(m_tabBar, &QTabBar::currentChanged, this,
            [this](int index) { m_tabs.setTabIndex(index, TabBarController::kDetailTabs); });
    connect(&tabs.detailTabIndex, &RxBase::changed, this, [this] {
        const QSignalBlocker block(m_tabBar);
        m_tabBar->setCurrentIndex(m_tabs.detailTabIndex());
        rebuildTabs();
    });
    connect(m_close, &QToolButton::clicked, this, [this] {
        Q_EMIT closeRequested();
        m_tabs.reSetTabInfo();
    });
}

void DetailPane::addNote(QWidget* note) {
    note->setParent(this);
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_buttons->insertWidget(0, note, 1);
}

QPushButton* DetailPane::addButton(const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    m_buttons->addWidget(button);
    return button;
}

void DetailPane::keepCornerFree(int width) {
    m_buttons->setContentsMargins(12, 4, 12 + width, 12);
}

QWidget* DetailPane::currentTab() const {
    return m_pages->currentWidget();
}

void DetailPane::rebuildTabs() {
    const bool sameContent = hasOrder() && m_pages->count() > 0 &&
                             selectedOrderKey() == m_shownOrderKey &&
                             m_tabs.detailTabIndex() == m_shownTab;
    const WidgetTreeState kept =
        sameContent ? WidgetTreeState::of(m_pages->currentWidget()) : WidgetTreeState();
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    m_shownOrderKey.clear();
    m_shownTab = -1;
    if (!hasOrder())
        return;
    const int current = m_tabs.detailTabIndex();
    for (int i = 0; i < m_tabCount; ++i)
        m_pages->addWidget(makeTab(i, i == current, m_pages));
    m_pages->setCurrentIndex(current);
    m_shownOrderKey = selectedOrderKey();
    m_shownTab = current;
    orderTabStops();
    kept.applyTo(m_pages->currentWidget());
}

void DetailPane::orderTabStops() {
    // The tabs' contents are made long after the pane's buttons and what the page lays over it:
    // left alone, Tab would reach "수정" before the fields it saves. The order runs down the
    // pane: the strip, the current tab's fields, then the row of buttons. The whole tab moves,
    // also what takes no focus: a route list puts the rows it makes later right after itself.
    QList<QWidget*> stops;
    if (QWidget* page = m_pages->currentWidget())
        stops = TabChain::inChainOrder(page);
    for (int i = 0; i < m_buttons->count(); ++i)
        if (QWidget* w = m_buttons->itemAt(i)->widget(); w && w->focusPolicy() != Qt::NoFocus)
            stops << w;
    TabChain::placeAfter(m_close, stops);
}

QRect DetailPane::shadowArea() const {
    return geometry().adjusted(-PopupShadow::kReach, -PopupShadow::kReach, PopupShadow::kReach,
                               PopupShadow::kReach);
}

void DetailPane::watchParent(QWidget* parent) {
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = parent;
    if (parent)
        parent->installEventFilter(this);
}

bool DetailPane::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        watchParent(parentWidget());
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Where the shadow was and where it is now are painted again.
        if (m_watched) {
            m_watched->update(m_shadowShown);
            m_shadowShown = isVisible() ? shadowArea() : QRect();
            m_watched->update(m_shadowShown);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool DetailPane::eventFilter(QObject* watched, QEvent* event) {
    // The parent's background is painted before this; its children, the pane among them, after.
    // Only a repaint that reaches the shadow paints it: the grid beside the pane repaints often.
    if (watched == m_watched && event->type() == QEvent::Paint && isVisible()) {
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        if (region.intersects(shadowArea())) {
            QPainter painter(m_watched);
            painter.setClipRegion(region);
            PopupShadow::paint(painter, geometry());
        }
    }
    return QWidget::eventFilter(watched, event);
}
