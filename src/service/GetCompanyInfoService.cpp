#include "service/GetCompanyInfoService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/ServiceSupport.h"

namespace {
Result<QList<InfoDatum>> readDirectory(const HttpResponse& response) {
    using R = Result<QList<InfoDatum>>;
    if (response.status != 200)
        return R::failure(ServiceError::of(response));
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body)
        return R::failure(QStringLiteral("Reply is not a JSON object"));
    if (!ServiceSupport::isSuccess(*body)) {
        const QString message = JsonRead::textFormOrEmpty(*body, QStringLiteral("message"));
        return R::failure(QStringLiteral("Server refused: ") + message, {}, FailureKind::Refused,
                          message);
    }
    try {
        return R::success(checkCompanyInfoFromJson(response.body).infoData);
    } catch (const JsonReadError& e) {
        return R::failure(QStringLiteral("Unreadable member: ") + e.key() + QStringLiteral(": ") +
                          e.reason());
    }
}
} // namespace

QCoro::Task<Result<QList<InfoDatum>>> GetCompanyInfoService::fetchGetCompanyInfo() {
    co_return readDirectory(co_await Http::get(QUrl(API::getCompanyInfo())));
}
