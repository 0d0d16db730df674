#include "employees/service/RegisterReply.h"

#include "model/JsonRead.h"
#include "platform/Log.h"
#include "service/ReplyReading.h"

namespace {
bool outcome(const HttpResponse& response, QString& line) {
    try {
        ReplyReading::requireReply(response);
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
    } catch (const ServiceError& e) {
        line = QStringLiteral("error: ") + e.text();
        return false;
    }
}
} // namespace

Result<bool> readRegisterReply(const HttpResponse& response, const char* operation) {
    if (response.isTransportFailure())
        return Result<bool>::failure(ServiceError::of(response), false);
    QString line;
    const bool success = outcome(response, line);
    if (operation)
        qCWarning(lcService).noquote()
            << QString::fromLatin1(operation) + QStringLiteral(" ") + line;
    return Result<bool>::success(success);
}
