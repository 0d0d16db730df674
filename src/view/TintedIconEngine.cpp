#include "view/TintedIconEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <optional>

namespace {

// The largest side at which the theme draws every icon in one colour.
constexpr int kLargestOneColourSide = 22;

// Whether every drawn pixel of `pixmap` is of about one colour (its edges only lighter or
// darker by their coverage).
bool isOneColour(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    std::optional<QColor> first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() < 128)
                continue;
            if (!first)
                first = c;
            else if (qAbs(c.red() - first->red()) + qAbs(c.green() - first->green()) +
                         qAbs(c.blue() - first->blue()) >
                     96)
                return false;
        }
    return true;
}

// The source at `side` device pixels, every drawn pixel in `color`. From 24 px up the theme
// draws some icons (the bars' warning and error) in full colour with their mark in a lighter
// shade, which one colour would wipe out, leaving a plain shape: those are drawn from the
// one-colour drawing, enlarged.
QPixmap tintedPixmap(const QIcon& source, int side, const QColor& color) {
    QPixmap pixmap = source.pixmap(QSize(side, side), 1.0);
    if (pixmap.isNull())
        return pixmap;
    if (side > kLargestOneColourSide && !isOneColour(pixmap)) {
        const QPixmap drawing =
            source.pixmap(QSize(kLargestOneColourSide, kLargestOneColourSide), 1.0);
        if (!drawing.isNull())
            pixmap = drawing.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPainter p(&pixmap);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pixmap.rect(), color);
    return pixmap;
}

QList<int> stepSides() {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QList<int> sides;
    for (int size : TintedIconEngine::kSizes)
        sides << qRound(size * ratio);
    return sides;
}

} // namespace

TintedIconEngine::TintedIconEngine(const QIcon& source, const QColor& normal,
                                   const QColor& selected)
    : m_source(source), m_normal(normal), m_selected(selected) {}

void TintedIconEngine::drawStepFor(const QSize& size) {
    // The smallest step whose area covers the request, else the largest step.
    const QList<int> sides = stepSides();
    const qint64 wanted = qint64(size.width()) * size.height();
    int side = sides.last();
    for (int s : sides) {
        if (qint64(s) * s >= wanted) {
            side = s;
            break;
        }
    }
    if (m_drawnSteps.contains(side))
        return;
    m_drawnSteps << side;
    m_drawn.addPixmap(tintedPixmap(m_source, side, m_normal), QIcon::Normal);
    if (m_selected.isValid())
        m_drawn.addPixmap(tintedPixmap(m_source, side, m_selected), QIcon::Selected);
}

void TintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize TintedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    drawStepFor(size);
    return m_drawn.actualSize(size, mode, state);
}

QPixmap TintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    drawStepFor(size);
    // The ratio is the caller's business: `size` is in device pixels already.
    return m_drawn.pixmap(size, 1.0, mode, state);
}

QList<QSize> TintedIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    const bool drawnInMode =
        mode == QIcon::Normal || (mode == QIcon::Selected && m_selected.isValid());
    QList<QSize> sizes;
    if (state == QIcon::Off && drawnInMode && !m_source.isNull())
        for (int side : stepSides())
            sizes << QSize(side, side);
    return sizes;
}

QIconEngine* TintedIconEngine::clone() const {
    return new TintedIconEngine(*this);
}

QString TintedIconEngine::key() const {
    return QStringLiteral("TintedIconEngine");
}

bool TintedIconEngine::isNull() {
    return m_source.isNull();
}
