/*
 * Draws a checkable button as a ring with an optional dot and label, bound to an external boolean.
 * A click flips the flag, and the flag's `changed` signal sets the checked state that painting
 * reads, so changes made elsewhere show as well. The flag is held by reference and must outlive
 * the widget.
 */
#include "orders/view/StatusToggle.h"

#include <QPainter>

namespace {
constexpr int kCircle = 16;
constexpr int kDot = 8;
constexpr int kGap = 5;
constexpr int kPadding = 4;
} // namespace

StatusToggle::StatusToggle(Rx<bool>& flag, const QString& label, const QColor& color,
                           QWidget* parent)
    : QAbstractButton(parent), m_flag(flag), m_color(color) {
    setText(label);
    setToolTip(label);
    setCheckable(true);
    setChecked(flag());
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab but not by mouse, so a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { m_flag.set(!m_flag()); });
    // `setChecked` does not emit `clicked`, so following the flag cannot flip it again.
    connect(&flag, &RxBase::changed, this, [this] { setChecked(m_flag()); });
}

void StatusToggle::setLabelShown(bool shown) {
    if (m_labelShown == shown)
        return;
    m_labelShown = shown;
    // The size hint depends on the label, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize StatusToggle::sizeHint() const {
    int width = kCircle + 2 * kPadding;
    if (m_labelShown)
        width += kGap + fontMetrics().horizontalAdvance(text());
    return {width, std::max(kCircle, fontMetrics().height()) + 2 * kPadding};
}

void StatusToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 0.75 is half the pen's width: the 14.5 wide ellipse with its 1.5 stroke fills
    // exactly 16.
    const QRectF circle(kPadding + 0.75, (height() - kCircle) / 2.0 + 0.75, kCircle - 1.5,
                        kCircle - 1.5);
    p.setPen(QPen(m_color, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(circle.center(), kDot / 2.0, kDot / 2.0);
    }
    if (m_labelShown) {
        p.setPen(palette().color(QPalette::WindowText));
        const QRect label(kPadding + kCircle + kGap, 0, width() - kPadding - kCircle - kGap,
                          height());
        p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // Drops the dot's brush, which would otherwise fill the focus frame over a checked toggle.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 3, 3);
    }
}
