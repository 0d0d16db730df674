#include "view/OverlayDialog.h"

#include "view/InfoBar.h"
#include "view/PopupShadow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

OverlayDialog::OverlayDialog(QWidget* context, const QSize& cardSize)
    : QWidget(context->window()), m_card(new QWidget(this)), m_cardLayout(new QVBoxLayout(m_card)),
      m_cardSize(cardSize), m_context(context) {
    // Its bars lie over the dimmed window, below the card where there is room, never over the
    // card's controls.
    InfoBarLayer::makeHost(this);
    setObjectName(QStringLiteral("overlayBarrier"));
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(
        QStringLiteral("#overlayCard { background: white; border: 1px solid #9A9A9A;"
                       " border-radius: 8px; }"
                       // Scrolling parts of the card are white like the card.
                       "#overlayCard QScrollArea, #overlayCard QScrollArea > QWidget > QWidget"
                       " { background: white; }"));
    m_cardLayout->setContentsMargins(24, 20, 24, 20);
    parentWidget()->installEventFilter(this);
    hide();
    // Taken now: a dialog may give one of its own boxes the focus while it is built, and the
    // control that opened it would be forgotten.
    m_focusBefore = parentWidget()->focusWidget();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event) {
    // Escape reaches the dialog from a control that has no use for it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        closesOnEscape()) {
        closeDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OverlayDialog::open() {
    m_open = true;
    QWidget* before = parentWidget()->focusWidget();
    if (before && !isAncestorOf(before))
        m_focusBefore = before;
    place();
    show();
    raise();
    // The keys must not reach the page under the barrier: a box the dialog gave the focus keeps
    // it, or else its first control takes it.
    QWidget* now = parentWidget()->focusWidget();
    if (!now || !isAncestorOf(now) || !now->isVisible()) {
        const QList<QWidget*> stops = tabStops();
        if (!stops.isEmpty()) {
            stops.first()->setFocus(Qt::ActiveWindowFocusReason);
        } else {
            m_card->setFocusPolicy(Qt::ClickFocus);
            m_card->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

void OverlayDialog::closeDialog() {
    if (!m_open)
        return;
    m_open = false;
    hide();
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    Q_EMIT closed();
    deleteLater();
}

QList<QWidget*> OverlayDialog::tabStops() const {
    QList<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
    }
    return stops;
}

bool OverlayDialog::focusNextPrevChild(bool next) {
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return true;
    const auto at = stops.indexOf(window()->focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OverlayDialog::paintEvent(QPaintEvent*) {
    // The window behind is dimmed, so that the card reads as modal, and the card casts a shadow.
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 80));
    PopupShadow::paint(p, m_card->geometry());
}

void OverlayDialog::mousePressEvent(QMouseEvent* event) {
    if (!m_card->geometry().contains(event->position().toPoint()))
        leave();
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::place() {
    const QSize window = parentWidget()->size();
    setGeometry(0, 0, window.width(), window.height());
    const QSize size = m_cardSize.boundedTo(window);
    m_card->setGeometry((window.width() - size.width()) / 2, (window.height() - size.height()) / 2,
                        size.width(), size.height());
}
