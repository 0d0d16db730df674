#include "view/TintedIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace {

// The source at `side` device pixels, every drawn pixel in `color`.
QPixmap tintedPixmap(const QIcon& source, int side, const QColor& color) {
    QPixmap pixmap = source.pixmap(QSize(side, side), 1.0);
    if (pixmap.isNull())
        return pixmap;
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
