#include "view/Pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <functional>

namespace {
constexpr char kFolder[] = ":/dd/pictures/";
}

QString Pictures::resourcePath(const QString& assetName) {
    const QString base = QFileInfo(assetName).completeBaseName();
    if (base.isEmpty())
        return {};
    const QString path = QLatin1String(kFolder) + base + QStringLiteral(".svg");
    return QFileInfo::exists(path) ? path : QString();
}

namespace {
// The picture drawn at `size` logical pixels (worked out from its natural size).
QPixmap drawn(const QString& assetName, qreal devicePixelRatio,
              const std::function<QSizeF(QSizeF natural)>& size) {
    const QString path = Pictures::resourcePath(assetName);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty())
        return {};
    const QSizeF logical = size(QSizeF(natural));
    if (logical.isEmpty())
        return {};
    // Drawn at the final size, so that the vector picture stays sharp.
    reader.setScaledSize((logical * devicePixelRatio).toSize());
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
} // namespace

QPixmap Pictures::scaledToWidth(const QString& assetName, int width, qreal devicePixelRatio) {
    return drawn(assetName, devicePixelRatio, [width](QSizeF natural) {
        return QSizeF(width, natural.height() * width / natural.width());
    });
}

QPixmap Pictures::fitted(const QString& assetName, QSize box, qreal devicePixelRatio) {
    return drawn(assetName, devicePixelRatio, [box](QSizeF natural) {
        return natural.scaled(QSizeF(box), Qt::KeepAspectRatio);
    });
}

QLabel* Pictures::label(const QString& assetName, int width, const QString& missingText,
                        QWidget* parent) {
    auto* label = new QLabel(parent);
    const QPixmap picture =
        scaledToWidth(assetName, width, parent ? parent->devicePixelRatioF() : 1.0);
    if (picture.isNull()) {
        label->setText(missingText);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(QStringLiteral("missingPicture"));
    } else {
        label->setPixmap(picture);
    }
    return label;
}
