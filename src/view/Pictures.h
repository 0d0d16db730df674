#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// The program's own pictures (the brand mark, the sign-in slides, the placeholder of a driver
// without a photo), drawn as SVG and compiled into the program's resources. Pages name a picture
// by its asset name ("assets/images/logo.png"); the picture of that name is looked up in the
// resources, whatever the extension the name carries.
namespace Pictures {

// The resource path of a picture, or empty when the program has no such picture.
QString resourcePath(const QString& assetName);
// The picture drawn `width` logical pixels wide (its height kept in proportion), at the screen's
// pixel ratio; a null pixmap when there is no such picture.
QPixmap scaledToWidth(const QString& assetName, int width, qreal devicePixelRatio = 1.0);
// Starts drawing the picture `width` wide at the primary screen's pixel ratio on a worker; the
// next scaledToWidth() of the same picture, width and ratio takes it from there (waiting for it
// if it is not finished yet). For a page built at the start, which would otherwise draw its
// pictures while nothing else can go on.
void prefetchToWidth(const QString& assetName, int width);
// The picture drawn as large as fits into `box` with its own proportions, at the screen's pixel
// ratio; a null pixmap when there is no such picture.
QPixmap fitted(const QString& assetName, QSize box, qreal devicePixelRatio = 1.0);

// A label that shows the picture `width` wide or, when it is missing, `missingText` in its
// place: a user never sees a file name.
QLabel* label(const QString& assetName, int width, const QString& missingText,
              QWidget* parent = nullptr);

} // namespace Pictures
