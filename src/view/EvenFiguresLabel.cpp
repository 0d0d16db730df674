/*
 * Measures and paints a label's text one character at a time, giving each digit a slot as wide as
 * the widest digit. The size hints and the painting share the same width rule, so the text fits
 * the size the label asks for. QLabel's own painting is replaced, so rich text, pixmaps and word
 * wrap are not drawn.
 */
#include "view/EvenFiguresLabel.h"

#include <QPainter>
#include <QStyle>

namespace {
int figureWidth(const QFontMetrics& metrics) {
    int widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}
} // namespace

EvenFiguresLabel::EvenFiguresLabel(QWidget* parent) : QLabel(parent) {}

// With a widest digit of 8 pixels and a point of 3, "10.5" takes 8 + 8 + 3 + 8 = 27.
int EvenFiguresLabel::textWidth(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const int figure = figureWidth(metrics);
    int width = 0;
    for (const QChar c : text)
        width += c.isDigit() ? figure : metrics.horizontalAdvance(c);
    return width;
}

QSize EvenFiguresLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return QSize(textWidth(text(), font()) + m.left() + m.right() + 2 * margin(),
                 fontMetrics().height() + m.top() + m.bottom() + 2 * margin());
}

QSize EvenFiguresLabel::minimumSizeHint() const {
    return sizeHint();
}

void EvenFiguresLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    const int figure = figureWidth(metrics);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QRect line = QStyle::alignedRect(
        layoutDirection(), alignment(), QSize(textWidth(text(), font()), metrics.height()), room);
    int x = line.left();
    for (const QChar c : text()) {
        // Must stay the same rule as in textWidth, or the characters would drift out of the
        // aligned `line`.
        const int advance = c.isDigit() ? figure : metrics.horizontalAdvance(c);
        // A digit sits in the middle of its even slot.
        painter.drawText(QRect(x, line.top(), advance, line.height()), Qt::AlignCenter, QString(c));
        x += advance;
    }
}
