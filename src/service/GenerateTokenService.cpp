#include "service/GenerateTokenService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

namespace {

QString pageLink(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw ServiceError(response.transportError);
    if (response.status != 200)
        throw ServiceError(QStringLiteral("Failed to load data: ") + response.text());
    // The token arrives as a bare body, often with a trailing line break; it goes into a link
    // that is sent by text message, so it must not be able to break out of its query value.
    const QString token = response.text().trimmed();
    if (token.isEmpty())
        throw ServiceError(QStringLiteral("the server sent an empty token"));
    return API::hostConnect() + QStringLiteral("/web/index.html?token=") +
           QString::fromLatin1(QUrl::toPercentEncoding(token));
}

FormBody tokenForm(const QString& regiId) {
    return {{QStringLiteral("regiId"), regiId}};
}

} // namespace

QCoro::Task<QString> GenerateTokenService::generateToken(QString regiId) {
    const HttpResponse response =
        co_await Http::postForm(QUrl(API::generateToken()), tokenForm(regiId));
    try {
        co_return pageLink(response);
    } catch (const std::exception& e) {
        throw ServiceError(QStringLiteral("Error sending data: ") + QString::fromUtf8(e.what()));
    }
}
