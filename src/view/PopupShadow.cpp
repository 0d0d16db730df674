/*
 * Paints a popup's shadow on a transparent overlay that is a child of the window underneath.
 * attach() creates the overlay, which then filters the events of both popup and window; showing,
 * moving or resizing either leads to follow(), which covers the window again and repaints. The
 * popup's place is worked out afresh at each paint, so no stored outline can go stale.
 */
#include "view/PopupShadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kBlur = 14;  // how far the shadow reaches
constexpr int kOffset = 4; // the light comes from above
// 14 + 4 = 18 just fits kReach; raising either value alone stops the build until kReach grows too.
static_assert(PopupShadow::kReach >= kBlur + kOffset);
constexpr int kLayerAlpha = 5;
constexpr int kDimAlpha = 60;
} // namespace

PopupShadow* PopupShadow::attach(QWidget* popup, bool dimWindow) {
    if (!popup || !popup->parentWidget())
        return nullptr;
    QWidget* window = popup->parentWidget()->window();
    if (!window || window == popup)
        return nullptr;
    return new PopupShadow(popup, window, dimWindow);
}

PopupShadow::PopupShadow(QWidget* popup, QWidget* window, bool dimWindow)
    : QWidget(window), m_popup(popup), m_dim(dimWindow) {
    setObjectName(QStringLiteral("popupShadow"));
    // The overlay covers the whole window, so without this it would take the clicks meant for the
    // page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    popup->installEventFilter(this);
    window->installEventFilter(this);
    // The window owns the shadow, not the popup, so the popup's end has to remove it explicitly.
    connect(popup, &QObject::destroyed, this, &QObject::deleteLater);
    hide();
    // A popup already on screen has had its Show event before the filter was installed.
    if (popup->isVisible())
        follow();
}

QRect PopupShadow::popupRect() const {
    if (!m_popup)
        return {};
    const QRect frame = m_popup->frameGeometry();
    return {mapFromGlobal(frame.topLeft()), frame.size()};
}

bool PopupShadow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // The popup moves or the window under it changes its size.
        follow();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        // The window's events pass here as well; only the popup's own hiding counts.
        if (watched == m_popup)
            hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PopupShadow::follow() {
    if (!m_popup || !m_popup->isVisible()) {
        hide();
        return;
    }
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void PopupShadow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_dim)
        p.fillRect(rect(), QColor(0, 0, 0, kDimAlpha));
    paint(p, popupRect());
}

void PopupShadow::paint(QPainter& p, const QRect& popup) {
    if (popup.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Layers that grow outwards add up to a soft edge: darkest at the popup, nothing at kBlur.
    for (int i = kBlur; i >= 1; --i) {
        QPainterPath layer;
        layer.addRoundedRect(QRectF(popup.adjusted(-i, -i + kOffset, i, i + kOffset)), 6 + i,
                             6 + i);
        p.fillPath(layer, QColor(0, 0, 0, kLayerAlpha));
    }
    p.restore();
}
