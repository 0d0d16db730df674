#include "employees/service/UpdateRegionalPayService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceSupport.h"

namespace {
QByteArray pricesJson(const QList<RegionalPayList>& rows) {
    OrderedJson list = OrderedJson::array();
    for (const RegionalPayList& row : rows)
        list.append(row.toJson());
    return list.toJson();
}

QCoro::Task<QString> updateRegionalPay(QString url, QByteArray json) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::putJson(endpoint, json);
    ReplyReading::requireReply(response);
    // The body of a refusal by status is no message: it may be a whole page.
    if (response.status != 200)
        throw ServiceError::of(response);
    const QJsonObject body = ReplyReading::requireObject(response);
    if (ServiceSupport::isSuccess(body))
        co_return QStringLiteral("success");
    co_return QStringLiteral("Error: ") + JsonRead::textForm(body, QStringLiteral("message"));
}
} // namespace

QCoro::Task<QString> UpdateRegionalPayService::updateRegionalPay(QList<RegionalPayList> rows) {
    return ::updateRegionalPay(API::updateRegionalPay(), pricesJson(rows));
}

QCoro::Task<QString>
UpdateRegionalPayService::updateRegionalPayForDriver(QList<RegionalPayList> rows) {
    return ::updateRegionalPay(API::updateRegionalPayForDriver(), pricesJson(rows));
}
