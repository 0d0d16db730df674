#include "employees/service/RegisterReply.h"

#include "model/JsonRead.h"
#include "platform/Log.h"
#include "service/ReplyReading.h"

namespace {
// Raises ServiceError for an answer that cannot be read.
bool outcome(const HttpResponse& response, QString& line) {
    ReplyReading::requireReply(response);
    if (ServiceError::isGatewayFailure(response))
        throw ServiceError::of(response);
    if (response.status != 200) {
        line = QStringLiteral("statusCode %1").arg(response.status);
        return false;
    }
    const QJsonObject body = ReplyReading::requireObject(response);
    const bool success = ReplyReading::requireSuccessFlag(body);
    line = success ? QStringLiteral("success")
                   : QStringLiteral("refused: ") +
                         Log::replyText(JsonRead::textForm(body, QStringLiteral("message")));
    return success;
}
} // namespace

Result<bool> readRegisterReply(const HttpResponse& response, const char* operation) {
    if (response.isTransportFailure())
        return Result<bool>::failure(ServiceError::of(response), false);
    QString line;
    bool success = false;
    try {
        success = outcome(response, line);
    } catch (const ServiceError& e) {
        // Not a refusal: the server may have taken the write and said so in words lost on the way.
        return Result<bool>::failure(e, false);
    }
    if (operation)
        qCWarning(lcService).noquote()
            << QString::fromLatin1(operation) + QStringLiteral(" ") + line;
    return Result<bool>::success(success);
}
