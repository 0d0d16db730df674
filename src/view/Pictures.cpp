#include "view/Pictures.h"

#include <QFileInfo>
#include <QFuture>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QPromise>
#include <QScreen>
#include <QThreadPool>
#include <functional>
#include <memory>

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
using SizeRule = std::function<QSizeF(QSizeF natural)>;

// The picture at `path` drawn at `size` logical pixels (worked out from its natural size). Uses
// no pixmap, so that it may run on any thread.
QImage drawnImage(const QString& path, qreal devicePixelRatio, const SizeRule& size) {
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty())
        return {};
    const QSizeF logical = size(QSizeF(natural));
    if (logical.isEmpty())
        return {};
    // Drawn at the final size, so that the vector picture stays sharp.
    reader.setScaledSize((logical * devicePixelRatio).toSize());
    QImage image = reader.read();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

SizeRule toWidth(int width) {
    return [width](QSizeF natural) {
        return QSizeF(width, natural.height() * width / natural.width());
    };
}

QString prefetchKey(const QString& path, int width, qreal devicePixelRatio) {
    return QStringLiteral("%1|%2|%3").arg(path).arg(width).arg(devicePixelRatio);
}

// Pictures being drawn on a worker for a page about to be built; each is taken once. Used on the
// window's thread only.
QHash<QString, QFuture<QImage>>& prefetched() {
    static QHash<QString, QFuture<QImage>> pictures;
    return pictures;
}

QPixmap drawn(const QString& assetName, qreal devicePixelRatio, const SizeRule& size) {
    const QString path = Pictures::resourcePath(assetName);
    return path.isEmpty() ? QPixmap()
                          : QPixmap::fromImage(drawnImage(path, devicePixelRatio, size));
}
} // namespace

void Pictures::prefetchToWidth(const QString& assetName, int width) {
    const QString path = resourcePath(assetName);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (path.isEmpty() || !screen)
        return;
    const qreal ratio = screen->devicePixelRatio();
    const QString key = prefetchKey(path, width, ratio);
    if (prefetched().contains(key))
        return;
    auto promise = std::make_shared<QPromise<QImage>>();
    prefetched().insert(key, promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, path, width, ratio] {
        promise->addResult(drawnImage(path, ratio, toWidth(width)));
        promise->finish();
    });
}

QPixmap Pictures::scaledToWidth(const QString& assetName, int width, qreal devicePixelRatio) {
    const QString path = resourcePath(assetName);
    if (path.isEmpty())
        return {};
    const QFuture<QImage> early = prefetched().take(prefetchKey(path, width, devicePixelRatio));
    // Waits for a picture still being drawn: drawing it again here would take longer.
    if (early.isValid())
        return QPixmap::fromImage(early.result());
    return QPixmap::fromImage(drawnImage(path, devicePixelRatio, toWidth(width)));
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
