#pragma once

#include "model/GetImage.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>

// The photos of an order's car. Held by the photo controller, but keeps nothing between calls.
class ImageService {
public:
    // The photo reply of the order. Every failure (a status other than 200, no connection, a body
    // that cannot be read) fails with "Error: " followed by the cause.
    QCoro::Task<Result<CheckImage>> fetchImages(QString regiId);
};
