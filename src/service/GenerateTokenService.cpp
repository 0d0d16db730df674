#include "service/GenerateTokenService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ServiceError.h"

#include <QStringDecoder>

namespace {

// Longer than any token the server issues; a longer body is not a token.
constexpr qsizetype kLongestToken = 4096;

// The token as sent, trimmed; nothing when the body is not a token: not UTF-8 (which would reach
// the link as replacement characters), empty, too long, or holding a control character.
std::optional<QString> tokenOf(const QByteArray& body) {
    if (body.size() > kLongestToken)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString token = QString(utf8.decode(body)).trimmed();
    if (utf8.hasError() || token.isEmpty())
        return std::nullopt;
    for (const QChar c : token)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::nullopt;
    return token;
}

QString pageLink(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError::of(response, QStringLiteral("Failed to load data: "));
    // The token goes into a link that is sent by text message, so it must not be able to break
    // out of its query value.
    const std::optional<QString> token = tokenOf(response.body);
    if (!token)
        throw ServiceError(QStringLiteral("the server sent no valid token"),
                           FailureKind::Unreadable);
    return API::hostConnect() + QStringLiteral("/web/index.html?token=") +
           QString::fromLatin1(QUrl::toPercentEncoding(*token));
}

FormBody tokenForm(const QString& regiId) {
    return {{QStringLiteral("regiId"), regiId}};
}

} // namespace

QCoro::Task<Result<QString>> GenerateTokenService::generateToken(QString regiId) {
    const auto endpoint = QUrl(API::generateToken());
    const auto form = tokenForm(regiId);
    const HttpResponse response = co_await Http::queryForm(endpoint, form);
    try {
        co_return Result<QString>::success(pageLink(response));
    } catch (const ServiceError& e) {
        co_return Result<QString>::failure(QStringLiteral("Error sending data: ") + e.text(), {},
                                           e.kind(), e.serverMessage());
    }
}
