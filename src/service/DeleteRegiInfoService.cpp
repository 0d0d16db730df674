/*
 * Sends all the order numbers in one delete request and reduces the reply to success or a failure
 * with its kind. deletionBody() builds the JSON, readDeletionReply() judges the answer, and the
 * public method logs a failure before handing the same result to the caller.
 */
#include "service/DeleteRegiInfoService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ServiceSupport.h"

namespace {
// The numbers 12 and 15 become an object whose one member `regi_ids` is the array [12, 15]; an
// empty list still sends an empty array.
QByteArray deletionBody(const QList<int>& regiIds) {
    OrderedJson ids = OrderedJson::array();
    for (int id : regiIds)
        ids.append(id);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("regi_ids"), ids);
    return body.toJson();
}

Result<bool> readDeletionReply(const HttpResponse& response) {
    using R = Result<bool>;
    // The HTTP status is judged before the body, so a body that says "success" under another
    // status still fails.
    if (response.isTransportFailure() || response.status != 200)
        return R::failure(ServiceError::of(response, QStringLiteral("deleteRegiInfo: ")), false);
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    const QJsonValue status = body ? body->value(QStringLiteral("status")) : QJsonValue();
    if (!status.isString())
        return R::failure(QStringLiteral("deleteRegiInfo: reply without a status text"), false);
    // The comparison is exact and case-sensitive. The server's message travels apart from the
    // error text, so the log line does not include it.
    if (status.toString() != QLatin1String("success"))
        return R::failure(QStringLiteral("deleteRegiInfo: refused"), false, FailureKind::Refused,
                          JsonRead::textForm(*body, QStringLiteral("message")));
    return R::success(true);
}
} // namespace

QCoro::Task<Result<bool>> DeleteRegiInfoService::deleteRegiInfo(QList<int> regiIds) {
    const auto endpoint = QUrl(API::deleteRegiInfo());
    const auto body = deletionBody(regiIds);
    const Result<bool> result =
        readDeletionReply(co_await Http::deleteJson(endpoint, body, Http::kJsonUtf8));
    if (!result.ok())
        qCWarning(lcService).noquote() << result.error();
    co_return result;
}
