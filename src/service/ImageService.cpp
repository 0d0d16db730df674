/*
 * Fetches the photo record of one order. Reading raises a ServiceError for each kind of failure,
 * and the caller's catch block rebuilds it as a failed result with a prefixed text.
 */
#include "service/ImageService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

namespace {

CheckImage readImages(const HttpResponse& response) {
    // Without a reply there is no meaningful status, so this check comes first and keeps the
    // transport's kind from turning into a refusal.
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError::refusal(response, QStringLiteral("Failed to load images"));
    return ReplyReading::requireRecord<CheckImage>(response);
}

FormBody imageForm(const QString& regiId) {
    return {{QStringLiteral("regi_id"), regiId}};
}

} // namespace

QCoro::Task<Result<CheckImage>> ImageService::fetchImages(QString regiId) {
    const auto endpoint = QUrl(API::getImage());
    const auto form = imageForm(regiId);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    // Caught here rather than through resultOf, because the text must change while the kind and
    // the server's message are carried over.
    try {
        co_return Result<CheckImage>::success(readImages(response));
    } catch (const ServiceError& e) {
        // The technical text gains its prefix; the kind of failure stays what it was.
        co_return Result<CheckImage>::failure(QStringLiteral("Error: ") + e.text(), {}, e.kind(),
                                              e.serverMessage());
    }
}
