#pragma once

// Paints a tall scroll bar in bands of at most kBand pixel rows. Qt's raster engine hands a fill
// of more than about a hundred rows (Fusion's gradients of the groove and the handle) to its GUI
// thread pool in pieces and waits for them: on a busy machine the waiting, not the filling, made
// the scroll bar of a long grid cost a fifth of a repaint. A band is filled on the window's thread
// in one go, as a short scroll bar is. What is drawn is the style's own, unchanged.

#include <QProxyStyle>

class BandedFillStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kBand = 64;

    // Over the application's style (by name: a proxy owns its base).
    BandedFillStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
