#pragma once

#include "controller/ActionOutcome.h"
#include "controller/PhotoClearing.h"
#include "model/GetImage.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"
#include "service/ImageService.h"

#include <QCoroTask>
#include <QStringList>

// The car photos of the order whose photo tab is shown, and their saving into a folder.
//
// One fetch runs at a time. A request for another order while one runs is remembered; the reply
// of the order no longer wanted is dropped and the wanted order's photos are fetched after it,
// so a tab never shows another order's photos. Saving never replaces a file on disk: a name that
// is taken gets a numbered suffix.
class ImageController : public Controller, public PhotoClearing {
    Q_OBJECT
public:
    ImageController() = default;

    QStringList imageUrls; // the save walks these, in reply order
    RxList<GetImage> images;
    BusyFlag isFetching;
    Rx<bool> isSaving{false};

    // Fetches the order's photos; a failure leaves no photos and says why with fetchFailed.
    QCoro::Task<void> fetchImages(QString regiId);
    void clearImages() override;

    // Saves every photo of `imageUrls` into `folder`, one after the other. A photo the server
    // does not give (a status other than 200) is skipped; no connection or a failed write ends
    // the save there, with what was written before kept. Ignored while a save runs or when there
    // is nothing to save.
    QCoro::Task<ActionOutcome> saveAllImages(QString folder);
    // One photo into `folder`; false when it could not be downloaded at all or not written.
    QCoro::Task<bool> saveImage(QString url, QString folder);

    // The file name a photo is saved under: the last segment of its address with the characters
    // a file name cannot hold replaced by "_", followed by ".jpg".
    static QString photoFileName(const QString& url);
    // Writes `bytes` into a new file named `name` (or, when taken, "name (2).jpg" and so on) in
    // `folder`; the path written, or empty when nothing could be written.
    static QString writeNewFile(const QString& folder, const QString& name,
                                const QByteArray& bytes);

Q_SIGNALS:
    // The photos of the order still wanted could not be loaded; `message` says why, in Korean.
    void fetchFailed(const QString& message);

private:
    ImageService imageService;
    QString m_wanted;
};
