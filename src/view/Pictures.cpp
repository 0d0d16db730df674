#include "view/Pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

namespace {
constexpr char kFolder[] = ":/dd/pictures/";
}

QString Pictures::resourcePath(const QString& assetName) {
    QString base = QFileInfo(assetName).completeBaseName();
    // The program's own logo among the order programs' logos is the brand mark.
    if (base == QLatin1String("dravelon"))
        base = QStringLiteral("logo");
    if (base.isEmpty())
        return {};
    const QString path = QLatin1String(kFolder) + base + QStringLiteral(".svg");
    return QFileInfo::exists(path) ? path : QString();
}

QPixmap Pictures::scaledToWidth(const QString& assetName, int width, qreal devicePixelRatio) {
    const QString path = resourcePath(assetName);
    if (path.isEmpty() || width <= 0)
        return {};
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.width() <= 0)
        return {};
    // Drawn at the final size, so that the vector picture stays sharp.
    const QSize target(
        qRound(width * devicePixelRatio),
        qRound(qreal(natural.height()) * width / natural.width() * devicePixelRatio));
    reader.setScaledSize(target);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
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
