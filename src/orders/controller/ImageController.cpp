/*
 * Loads the photos of one order and writes them to disk as separate files. fetchImages loops until
 * the reply it holds belongs to the order in `m_wanted`, then fills `imageUrls` and `images` from
 * it. saveAllImages copies `imageUrls` and hands each address to saveImage, which downloads it,
 * names it with photoFileName and passes the bytes to writeNewFile. An empty path from
 * writeNewFile becomes false in saveImage and a failed outcome in saveAllImages.
 */
#include "orders/controller/ImageController.h"

#include "platform/Http.h"
#include "service/FailureMessage.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcImages, "dd.controller.images", QtWarningMsg)

QCoro::Task<void> ImageController::fetchImages(QString regiId) {
    // Set before the busy check, so that a fetch already running sees the new order when its reply
    // arrives.
    m_wanted = regiId;
    if (isFetching())
        co_return;
    QPointer self(this);
    const BusyScope busy(isFetching);
    // A request for another order made while a reply was on its way is served here, after it.
    for (QString fetching = regiId;; fetching = m_wanted) {
        clearImages();
        const Result<CheckImage> fetched = co_await imageService.fetchImages(fetching);
        // The controller may be destroyed during the wait; the members used below exist only if
        // this check passes.
        if (!self)
            co_return;
        QString failure;
        if (!fetched.ok()) {
            qCWarning(lcImages) << "photos of order" << fetching
                                << "not loaded:" << fetched.error();
            failure = FailureMessage::text(QStringLiteral("사진을 불러오지 못했습니다."), fetched);
        }
        const CheckImage& reply = fetched.value();
        // With A in flight and B then C requested, `m_wanted` is C: A's reply or failure is
        // dropped, C is fetched next, and B is never asked for.
        if (m_wanted != fetching)
            continue;
        if (!failure.isEmpty())
            Q_EMIT fetchFailed(failure);
        if (reply.success) {
            for (const GetImage& photo : std::as_const(reply.infoData))
                imageUrls.append(photo.image_url);
            images.set(reply.infoData);
        }
        break;
    }
}

void ImageController::clearImages() {
    imageUrls.clear();
    images.clear();
}

QCoro::Task<ActionOutcome> ImageController::saveAllImages(QString folder) {
    if (isSaving() || imageUrls.isEmpty() || folder.isEmpty())
        co_return ActionOutcome::ignored();
    QPointer self(this);
    isSaving.set(true);
    // The save goes over the photos it started with, whatever is fetched meanwhile.
    const QStringList urls = imageUrls;
    bool complete = true;
    for (const QString& url : urls) {
        const bool saved = co_await saveImage(url, folder);
        if (!self)
            co_return ActionOutcome::ignored();
        if (!saved) {
            complete = false;
            break;
        }
    }
    isSaving.set(false);
    if (!complete)
        co_return ActionOutcome::failed(QStringLiteral("저장 실패"),
                                        QStringLiteral("사진을 모두 저장하지 못했습니다."));
    co_return ActionOutcome::done();
}

QCoro::Task<bool> ImageController::saveImage(QString url, QString folder) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::get(endpoint);
    if (response.isTransportFailure()) {
        qCWarning(lcImages) << "photo not downloaded:" << response.transportError;
        co_return false;
    }
    if (response.status != 200)
        co_return true; // skipped: the server has no such photo
    co_return !writeNewFile(folder, photoFileName(url), response.body).isEmpty();
}

QString ImageController::photoFileName(const QString& url) {
    // Without a separator both searches give -1, so the whole text becomes the name; "a/b:1" gives
    // "b_1.jpg".
    const qsizetype cut =
        qMax(url.lastIndexOf(QLatin1Char('/')), url.lastIndexOf(QLatin1Char('\\')));
    QString name = url.mid(cut + 1);
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (QChar& c : name)
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    return name + QStringLiteral(".jpg");
}

QString ImageController::writeNewFile(const QString& folder, const QString& name,
                                      const QByteArray& bytes) {
    const QDir dir(folder);
    // Needs a name of at least four characters, which the ".jpg" added by photoFileName
    // guarantees.
    const QString stem = name.chopped(4); // without ".jpg"
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : stem + QStringLiteral(" (%1).jpg").arg(n);
        QFile file(dir.filePath(candidate));
        // Created only when no file of that name exists: nothing on disk is replaced.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A file that exists means the name is taken, so the next number is tried; any other
            // open error ends the attempt.
            if (file.exists())
                continue;
            qCWarning(lcImages) << "cannot write" << file.fileName() << file.errorString();
            return {};
        }
        // A short write removes the partial file, which also frees its name for a later save.
        if (file.write(bytes) != bytes.size()) {
            qCWarning(lcImages) << "cannot write" << file.fileName() << file.errorString();
            file.remove();
            return {};
        }
        return file.fileName();
    }
    return {};
}
