#include "service/DeleteRegiInfoService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"
#include "service/ServiceSupport.h"

namespace {
QByteArray deletionBody(const QList<int>& regiIds) {
    OrderedJson ids = OrderedJson::array();
    for (int id : regiIds)
        ids.append(id);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("regi_ids"), ids);
    return body.toJson();
}
} // namespace

QCoro::Task<bool> DeleteRegiInfoService::deleteRegiInfo(QList<int> regiIds) {
    const HttpResponse response = co_await Http::deleteJson(QUrl(API::deleteRegiInfo()),
                                                            deletionBody(regiIds), Http::kJsonUtf8);
    if (response.status != 200)
        co_return false;
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    const QJsonValue status = body ? body->value(QStringLiteral("status")) : QJsonValue();
    co_return status.isString() && status.toString() == QLatin1String("success");
}
