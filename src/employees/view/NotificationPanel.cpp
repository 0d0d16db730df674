#include "employees/view/NotificationPanel.h"

#include "employees/controller/DesktopNotificationController.h"
#include "employees/view/DeskTopNotificationUI.h"
#include "platform/Registry.h"
#include "view/Icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolButton>

#include <algorithm>
#include <limits>

NotificationPanel::NotificationPanel(QWidget* page, int userId)
    : QObject(page), m_page(page),
      m_notifications(Registry::instance().put<DesktopNotificationController>()),
      m_button(
          Icons::button(QStringLiteral("notifications"), QStringLiteral("알림"), QColor(), 30)),
      m_panel(new QWidget(page)), m_removed(new DeskTopNotificationUI(true, userId, m_panel)),
      m_open(new DeskTopNotificationUI(false, userId, m_panel)),
      m_slide(new QPropertyAnimation(m_panel, "pos", this)) {
    m_button->setParent(page);
    m_button->setObjectName(QStringLiteral("notificationButton"));
    m_panel->setObjectName(QStringLiteral("notificationPanel"));
    auto* row = new QHBoxLayout(m_panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_removed);
    row->addWidget(m_open);
    m_slide->setDuration(100);
    // Out of sight the panel is hidden, so that its buttons take neither the focus nor a key.
    m_panel->hide();
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_notifications->isPanelOpen())
            m_panel->hide();
    });
    // A panel that closes with the focus in it gives the keys to the bell that opened it, not to
    // whatever control comes next on the page.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && !m_notifications->isPanelOpen() && m_panel->isAncestorOf(old))
            m_button->setFocus(Qt::OtherFocusReason);
    });
    for (DeskTopNotificationUI* box : {m_removed, m_open})
        connect(box, &DeskTopNotificationUI::told, this, &NotificationPanel::told);

    connect(m_button, &QToolButton::clicked, this, [this] {
        // The bell takes no focus from a click: with the keys on it, it was pressed by a key,
        // and the panel it opens takes them, at its first stop.
        const bool byKeys = m_button->hasFocus();
        m_notifications->isPanelOpen.set(!m_notifications->isPanelOpen());
        if (byKeys && m_notifications->isPanelOpen())
            if (const QList<QWidget*> stops = tabStops(); stops.size() > 1)
                stops.at(1)->setFocus(Qt::TabFocusReason);
    });
    connect(&m_notifications->isPanelOpen, &RxBase::changed, this, [this] {
        if (m_notifications->isPanelOpen())
            m_open->showNewest();
        place(true);
    });
    connect(&m_notifications->isRemovedListShown, &RxBase::changed, this, [this] {
        if (m_notifications->isRemovedListShown())
            m_removed->showNewest();
        place();
    });
    connect(&m_notifications->openNotifications, &RxBase::changed, this,
            &NotificationPanel::showBell);
    page->installEventFilter(this);
    qApp->installEventFilter(this);
    showBell();
    place();
}

void NotificationPanel::showBell() {
    const QColor colour = m_notifications->openNotifications.isEmpty() ? Qt::black : Qt::red;
    m_button->setIcon(Icons::tinted(QStringLiteral("notifications"), colour));
    m_button->setProperty("hasOpen", !m_notifications->openNotifications.isEmpty());
}

void NotificationPanel::place(bool animate) {
    const int margin = 10;
    m_button->adjustSize();
    m_button->move(m_page->width() - m_button->width() - margin,
                   m_page->height() - m_button->height() - margin);
    m_removed->setVisible(m_notifications->isRemovedListShown());
    const int boxes = m_notifications->isRemovedListShown() ? 2 : 1;
    const int width = boxes * DeskTopNotificationUI::kWidth + (boxes - 1) * 8;
    const int height = qMax(200, m_page->height() - 100);
    m_panel->resize(width, height);
    const bool open = m_notifications->isPanelOpen();
    const QPoint target(open ? m_page->width() - margin - width : m_page->width() + 800, 50);
    if (open)
        m_panel->show();
    m_panel->raise();
    m_button->raise();
    m_slide->stop();
    if (animate) {
        m_slide->setStartValue(m_panel->pos());
        m_slide->setEndValue(target);
        m_slide->start();
    } else {
        m_panel->move(target);
        if (!open)
            m_panel->hide();
    }
}

QList<QWidget*> NotificationPanel::tabStops() const {
    QList<QWidget*> stops;
    for (QWidget* w = m_panel->nextInFocusChain(); w && w != m_panel; w = w->nextInFocusChain())
        if (m_panel->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus))
            stops << w;
    // A card made by a later refresh joins the end of the focus chain wherever the list shows
    // it: the cards are walked as they stand, top down, each in its own order, after the rest.
    const auto cardOf = [this](QWidget* w) -> QWidget* {
        for (QWidget* at = w; at && at != m_panel; at = at->parentWidget())
            if (at->objectName() == QLatin1String("notificationCard"))
                return at;
        return nullptr;
    };
    const auto topOf = [this, &cardOf](QWidget* w) {
        QWidget* card = cardOf(w);
        return card ? card->mapTo(m_panel, QPoint()).y() : std::numeric_limits<int>::min();
    };
    std::stable_sort(stops.begin(), stops.end(),
                     [&topOf](QWidget* a, QWidget* b) { return topOf(a) < topOf(b); });
    stops.prepend(m_button);
    return stops;
}

bool NotificationPanel::moveFocus(bool forward) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != m_page->window() || !m_page->isVisible())
        return false;
    const QList<QWidget*> stops = tabStops();
    const qsizetype at = stops.indexOf(focused);
    qsizetype next = 0;
    if (at < 0)
        next = forward ? 0 : stops.size() - 1;
    else
        next = (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    stops.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool NotificationPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Resize)
        place();
    // While the panel is open the Tab order runs round the bell and the panel: what the panel
    // covers must not take the keys out of sight.
    if (event->type() == QEvent::KeyPress && m_notifications->isPanelOpen() &&
        watched == QApplication::focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const Qt::KeyboardModifiers other =
            key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (tab && other == Qt::NoModifier &&
            moveFocus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)))
            return true;
        // Escape closes the panel, as a press beside it does, and the keys stay on the bell.
        auto* focused = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && focused &&
            (focused == m_button || m_panel->isAncestorOf(focused))) {
            m_button->setFocus(Qt::OtherFocusReason);
            m_notifications->isPanelOpen.set(false);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && m_notifications->isPanelOpen()) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The press still goes to what it was meant for: the panel only closes.
        if (w && m_page->isAncestorOf(w) && w != m_panel && !m_panel->isAncestorOf(w) &&
            w != m_button)
            m_notifications->isPanelOpen.set(false);
    }
    return false;
}
