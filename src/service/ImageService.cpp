#include "service/ImageService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"
#include "service/ServiceSupport.h"

namespace {

CheckImage readImages(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError(QStringLiteral("Failed to load images"));
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        throw ServiceError(QStringLiteral("reply is not a JSON object"));
    return CheckImage::fromJson(*body);
}

FormBody imageForm(const QString& regiId) {
    return {{QStringLiteral("regi_id"), regiId}};
}

} // namespace

QCoro::Task<CheckImage> ImageService::fetchImages(QString regiId) {
    const HttpResponse response = co_await Http::postForm(QUrl(API::getImage()), imageForm(regiId));
    try {
        co_return readImages(response);
    } catch (const std::exception& e) {
        throw ServiceError(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
    }
}
