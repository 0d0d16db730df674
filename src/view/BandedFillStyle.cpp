/*
 * Draws a tall scroll bar by running the base style's whole drawing once for each band, clipped to
 * that band, so the pieces join up; other controls and short bars go straight through.
 */
#include "view/BandedFillStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

BandedFillStyle::BandedFillStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name().isEmpty()
                                            ? QStringLiteral("Fusion")
                                            : QApplication::style()->name())) {}

void BandedFillStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (control != CC_ScrollBar || option->rect.height() <= kBand) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect whole = option->rect;
    // A bar of 150 rows starting at row 0 gets bands at 0, 64 and 128.
    for (int top = whole.top(); top <= whole.bottom(); top += kBand) {
        painter->save();
        // Intersecting keeps any clip already set on the painter.
        painter->setClipRect(QRect(whole.left(), top, whole.width(), kBand), Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }
}
