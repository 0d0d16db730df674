#include "view/OverlayDialog.h"

#include "view/InfoBar.h"
#include "view/PopupShadow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kBarsGap = 8; // between the card and its bars
} // namespace

OverlayDialog::OverlayDialog(QWidget* context, const QSize& cardSize)
    : QWidget(context->window()), m_card(new QWidget(this)), m_cardLayout(new QVBoxLayout(m_card)),
      m_bars(new InfoBarArea(this)), m_cardSize(cardSize) {
    connect(m_bars, &InfoBarArea::contentChanged, this, &OverlayDialog::place);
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
}

void OverlayDialog::open() {
    m_open = true;
    place();
    show();
    raise();
}

void OverlayDialog::closeDialog() {
    if (!m_open)
        return;
    m_open = false;
    hide();
    Q_EMIT closed();
    deleteLater();
}

void OverlayDialog::paintEvent(QPaintEvent*) {
    // The window behind is dimmed, so that the card reads as modal, and the card casts a shadow.
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 80));
    PopupShadow::paint(p, m_card->geometry());
}

void OverlayDialog::mousePressEvent(QMouseEvent* event) {
    if (!m_card->geometry().contains(event->position().toPoint()))
        closeDialog();
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::place() {
    const QSize window = parentWidget()->size();
    setGeometry(0, 0, window.width(), window.height());
    // The bars go under the card, and the card gives up height for them when the window is
    // short: a message is never over the card nor below the window's edge.
    const int width = qMin(m_cardSize.width(), window.width());
    const int barsHeight =
        m_bars->hasHeightForWidth() ? m_bars->heightForWidth(width) : m_bars->sizeHint().height();
    const int barsRoom = barsHeight > 0 ? barsHeight + kBarsGap : 0;
    const QSize size = m_cardSize.boundedTo(QSize(window.width(), window.height() - barsRoom));
    m_card->setGeometry((window.width() - size.width()) / 2,
                        (window.height() - size.height() - barsRoom) / 2, size.width(),
                        size.height());
    m_bars->setGeometry(m_card->x(), m_card->geometry().bottom() + 1 + kBarsGap, m_card->width(),
                        qMax(0, barsHeight));
    m_bars->raise();
}
